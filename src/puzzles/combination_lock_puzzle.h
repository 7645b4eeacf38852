#pragma once
// Case 9: the combination lock on its rules in CombinationLockBoard. Three columns "Mima_1"..
// "Mima_3", each with an up button "Button", a down button "Button2" and a label that shows the
// digit; the chest "Baoxiang" shakes at every accepted press and, when the picture has the
// setting "open_texture", opens once the lock is solved. TARGET_PASSWORD is the case's own
// "mitiPassword" in the case list, beside the evidence that leads to it.

#include <array>
#include <string>

#include "engine/tween.h"
#include "puzzles/combination_lock_board.h"
#include "puzzles/miti_popup_base.h"

namespace eng {
class Button;
class Label;
}  // namespace eng

class CombinationLockPuzzle : public MitiPopupBase {
public:
    static constexpr float SHAKE_ANGLE = 0.12f;
    static constexpr double SHAKE_STEP = 0.04;

    ENG_CLASS_INFO()

    void show_node() override;
    void quick_complete() override;
    PuzzleKind kind() const override { return PuzzleKind::COMBINATION_LOCK; }
    const CombinationLockBoard& board() const { return board_; }
    eng::Control* chest() const { return chest_; }

    void ready() override;

private:
    struct Column {
        eng::Button* up = nullptr;
        eng::Button* down = nullptr;
        eng::Label* label = nullptr;
    };

    void _on_turn_button_pressed(int column, int step);
    void shake_chest();
    void stop_shake();
    void show_digits();
    void set_buttons_disabled(bool disabled);
    void show_chest_open(bool open);

    CombinationLockBoard board_;
    std::array<Column, CombinationLockBoard::DIGIT_COUNT> columns_{};
    eng::Control* chest_ = nullptr;
    eng::TweenRef shake_;
    std::string closed_texture_;
    std::string open_texture_;
};
