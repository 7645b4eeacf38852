#pragma once
// Case 7: the pattern order puzzle on its rules in PatternOrderBoard. Five slots "Yuanpan1"..
// "Yuanpan5" on the disc "YuanpanBg" (each a label shown while empty and a picture shown once
// filled) and five pattern buttons "Btn1".."Btn5" in a row (each with a picture of its pattern;
// the number in its name is its pattern id, kept as "pattern_id").

#include <array>

#include "puzzles/miti_popup_base.h"
#include "puzzles/pattern_order_board.h"

namespace eng {
class Button;
class Label;
class TextureRect;
}  // namespace eng

class PatternOrderPuzzle : public MitiPopupBase {
public:
    static constexpr const char* WRONG_ANSWER_TIPS = "答案错误";

    ENG_CLASS_INFO()

    void show_node() override;
    void quick_complete() override;
    PuzzleKind kind() const override { return PuzzleKind::PATTERN_ORDER; }
    const PatternOrderBoard& board() const { return board_; }

    void ready() override;

private:
    struct Slot {
        eng::Control* node = nullptr;
        eng::Label* label = nullptr;
        eng::TextureRect* picture = nullptr;
    };
    struct PatternButton {
        eng::Button* button = nullptr;
        eng::TextureRect* picture = nullptr;
    };

    void _on_pattern_button_pressed(int pattern_id);
    void fill_slot(int slot_index, int pattern_id);
    // Slots empty, buttons enabled: the display of a board without placed patterns.
    void reset_display();
    void place_row();
    // A used-up button shows its pattern faded.
    void set_button_used(int pattern_id, bool used);

    PatternOrderBoard board_;
    std::array<Slot, PatternOrderBoard::PATTERN_COUNT> slots_{};
    std::array<PatternButton, PatternOrderBoard::PATTERN_COUNT> buttons_{};
};
