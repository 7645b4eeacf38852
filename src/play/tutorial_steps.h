#pragma once
// The first case's tutorial: its 22 steps in the order they are shown (and their targets are
// registered), each with the element its cut-out shows. The keys name the steps' texts in the
// tutorial configuration.

#include <array>

enum class TutorialTarget { CARD_ROW, ZHENGJU_BG, BOARD, QUICK_MARK, AVATAR_1, AVATAR_2, GRID };

struct TutorialStep {
    const char* key;
    TutorialTarget target;
    int grid_number = 0;  // GRID: which of the board's guide cells, 1 .. 12
};

inline constexpr std::array<TutorialStep, 22> TUTORIAL_STEPS = {{
    {"quyu_1", TutorialTarget::CARD_ROW},   {"touxiang_1", TutorialTarget::AVATAR_1},
    {"quyu_2", TutorialTarget::ZHENGJU_BG}, {"touxiang_2", TutorialTarget::AVATAR_2},
    {"quyu_3", TutorialTarget::BOARD},      {"quyu_4", TutorialTarget::ZHENGJU_BG},
    {"quyu_5", TutorialTarget::ZHENGJU_BG}, {"gezi_1", TutorialTarget::GRID, 1},
    {"gezi_2", TutorialTarget::GRID, 2},    {"gezi_3", TutorialTarget::GRID, 3},
    {"gezi_4", TutorialTarget::GRID, 4},    {"gezi_5", TutorialTarget::GRID, 5},
    {"gezi_6", TutorialTarget::GRID, 6},    {"gezi_7", TutorialTarget::GRID, 7},
    {"gezi_8", TutorialTarget::GRID, 8},    {"gezi_9", TutorialTarget::GRID, 9},
    {"quyu_6", TutorialTarget::BOARD},      {"quyu_7", TutorialTarget::QUICK_MARK},
    {"gezi_10", TutorialTarget::GRID, 10},  {"gezi_11", TutorialTarget::GRID, 11},
    {"gezi_12", TutorialTarget::GRID, 12},  {"quyu_8", TutorialTarget::QUICK_MARK},
}};

// The steps' keys alone, in the same order.
constexpr std::array<const char*, TUTORIAL_STEPS.size()> tutorial_keys() {
    std::array<const char*, TUTORIAL_STEPS.size()> keys{};
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = TUTORIAL_STEPS[i].key;
    return keys;
}
