#pragma once
// One clickable square of the deduction board. It shows the player's mark (true, false or
// nothing) with a short spin-in, a second independent layer of quick marks that never reaches the
// player matrix, and a "flash". An ordinary click only reports the cell's coordinates; the
// board answers by setting the new state.

#include "engine/control.h"
#include "engine/tween.h"
#include "play/core/board_layout.h"
#include "play/core/board_state.h"

namespace eng {
class AnimationPlayer;
class Button;
class TextureRect;
}  // namespace eng

class Grid : public eng::Control {
public:
    static constexpr double RESULT_ANIM_DURATION = 0.35;
    static constexpr float RESULT_START_SCALE = 0.2f;
    static constexpr float RESULT_START_ROTATION_DEG = -180.0f;

    Grid();
    ENG_CLASS_INFO()

    void init_grid(GridId new_grid_id);
    void set_grid_state(GridState state);
    void play_pre_result_animation();
    void play_flash_animation();
    void set_quick_mark_state(QuickMarkState state);
    // A frame around a mark that cannot be right together with others (a shape, not a tint).
    void set_conflict(bool on);
    // Back to unmarked without any animation, quick mark included.
    void reset_grid_state();
    void _on_button_pressed();

    // Read by the board; changed only through the operations above.
    GridId grid_id;
    GridState grid_state = GridState::NONE;
    QuickMarkState quick_mark_state = QuickMarkState::NONE;

    eng::Signal<GridId> grid_clicked;
    eng::Signal<GridId> quick_mark_clicked;

    // Whether the cell is on screen with its images found.
    bool is_set_up() const { return dui_ != nullptr; }
    bool is_mark_animating() const { return mark_tween_ && mark_tween_->is_valid(); }
    eng::Button* button() const { return button_; }
    eng::AnimationPlayer* animation_player() const { return animation_player_; }

    void ready() override;

private:
    void stop_mark_animation();
    void play_mark_animation(eng::TextureRect* image);
    static void settle(eng::TextureRect* image);
    void show_quick_mark();

    eng::Control* conflict_ = nullptr;
    eng::Button* button_ = nullptr;
    eng::TextureRect* dui_ = nullptr;
    eng::TextureRect* cuo_ = nullptr;
    eng::TextureRect* biaoji_dui_ = nullptr;
    eng::TextureRect* biaoji_cuo_ = nullptr;
    eng::AnimationPlayer* animation_player_ = nullptr;
    eng::TweenRef mark_tween_;
};
