/*
 * Keeps which of the fifteen runes lie on their back and turns whole groups over. Flipping a group
 * twice cancels out and the order of flips does not matter, which is why a start made only of
 * flips can be undone by presses. A press that leaves no rune on its back locks the board, as does
 * solve(); reset() and make_start() unlock it.
 */
#include "puzzles/rune_flip_board.h"

#include <algorithm>

// Row n - 1 belongs to rune n. A link stands in both rows: rune 1 lists 2 and 6, and rows 2 and 6
// list 1, so a change needs both ends edited.
const std::array<std::vector<int>, RuneFlipBoard::RUNE_COUNT>& RuneFlipBoard::neighbors() {
    static const std::array<std::vector<int>, RUNE_COUNT> table = {{
        {2, 6},                  // 1
        {1, 3, 6, 7, 8},         // 2
        {2, 4, 8},               // 3
        {3, 5, 8, 9, 10},        // 4
        {4, 10},                 // 5
        {1, 2, 7, 11},           // 6
        {2, 6, 8, 11, 12, 13},   // 7
        {2, 3, 4, 7, 9, 13},     // 8
        {4, 8, 10, 13, 14, 15},  // 9
        {4, 5, 9, 15},           // 10
        {6, 7, 12},              // 11
        {7, 11, 13},             // 12
        {7, 8, 9, 12, 14},       // 13
        {9, 13, 15},             // 14
        {9, 10, 14},             // 15
    }};
    return table;
}

std::vector<int> RuneFlipBoard::flip_group(int rune) {
    // An empty group makes flip_group_of() a no-op for a number outside 1..15.
    if (rune < 1 || rune > RUNE_COUNT) return {};
    std::vector<int> group = {rune};
    const auto& n = neighbors()[static_cast<size_t>(rune - 1)];
    group.insert(group.end(), n.begin(), n.end());
    return group;
}

int RuneFlipBoard::back_count() const {
    return static_cast<int>(std::count(is_back_.begin(), is_back_.end(), true));
}

void RuneFlipBoard::reset() {
    is_back_.fill(false);
    start_runes_.clear();
    solved_ = false;
}

// Each rune must occur once in its group, since a repeated number would turn it back again. Rune 5
// toggles 5, 4 and 10.
void RuneFlipBoard::flip_group_of(int rune) {
    for (int r : flip_group(rune))
        is_back_[static_cast<size_t>(r - 1)] = !is_back_[static_cast<size_t>(r - 1)];
}

void RuneFlipBoard::make_start(eng::Random& random) {
    do {
        // Clears the flips and start runes of a rejected attempt, so start_runes_ lists just the
        // groups behind the final position.
        reset();
        std::vector<int> order(RUNE_COUNT);
        for (int i = 0; i < RUNE_COUNT; ++i) order[static_cast<size_t>(i)] = i;
        random.shuffle(order);
        const int count = std::min(INIT_SEED_COUNT, RUNE_COUNT);
        for (int i = 0; i < count; ++i) {
            start_runes_.push_back(order[static_cast<size_t>(i)] + 1);
            flip_group_of(start_runes_.back());
        }
    } while (is_all_front());
}

RuneFlipBoard::Press RuneFlipBoard::press(int rune) {
    // Once solved, presses change nothing, so SOLVED is reported once per start.
    if (solved_ || rune < 1 || rune > RUNE_COUNT) return Press::IGNORED;
    flip_group_of(rune);
    if (!is_all_front()) return Press::FLIPPED;
    solved_ = true;
    return Press::SOLVED;
}

bool RuneFlipBoard::solve() {
    // start_runes_ keeps its old content here; only the faces and the lock change.
    if (solved_) return false;
    is_back_.fill(false);
    solved_ = true;
    return true;
}
