/*
 * Runs one board cell, which holds two separate states: a result, shown by one of two images that
 * spin in, and a quick mark, shown by two others without animation. A press changes neither state
 * here; it is emitted as a quick-mark click or a grid click, depending on the level service, and
 * listeners act on it. ready() finds the parts and shows whatever state was stored earlier, so
 * states may be set before the cell is on screen.
 */
#include "board/grid.h"

#include <memory>

#include "engine/animation_player.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/texture_rect.h"
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/services.h"
#include "services/sound_manager.h"

Grid::Grid() {
    set_mouse_filter(eng::MouseFilter::PASS);
}

void Grid::init_grid(GridId new_grid_id) {
    grid_id = new_grid_id;
}

void Grid::ready() {
    button_ = eng::find_by_name_as<eng::Button>(*this, "Button");
    dui_ = eng::find_by_name_as<eng::TextureRect>(*this, "Dui");
    cuo_ = eng::find_by_name_as<eng::TextureRect>(*this, "Cuo");
    biaoji_dui_ = eng::find_by_name_as<eng::TextureRect>(*this, "BiaojiDui");
    biaoji_cuo_ = eng::find_by_name_as<eng::TextureRect>(*this, "BiaojiCuo");
    animation_player_ = eng::find_by_name_as<eng::AnimationPlayer>(*this, "AnimationPlayer");
    // Both result images exist or both pointers are null, so later code can test dui_ alone before
    // it uses cuo_ as well.
    if (!dui_ || !cuo_) {
        eng::log_error("Grid: the cell layout lacks its Dui or Cuo image");
        dui_ = cuo_ = nullptr;
    }
    if (button_)
        button_->pressed.connect(
            lifetime(), [this] { _on_button_pressed(); }, "grid_press");
    // A state stored before the cell was on screen shows now, without the spin-in.
    if (dui_) {
        settle(dui_);
        settle(cuo_);
        dui_->set_visible(grid_state == GridState::RIGHT);
        cuo_->set_visible(grid_state == GridState::WRONG);
    }
    show_quick_mark();
}

void Grid::_on_button_pressed() {
    Services* services = services_of(*this);
    // During the new-user tutorial a press leaves the guide on screen.
    if (services && services->guide && !services->guide->get_is_new_user_tutorial())
        services->guide->hide_guide();
    // Taken before either emit, since a listener may destroy this cell and the check must not read
    // a member.
    const std::weak_ptr<void> life = lifetime().weak();
    // Quick marking replaces the normal click: grid_clicked, the press sound and the flash are all
    // skipped.
    if (services && services->level && services->level->is_quick_mark) {
        quick_mark_clicked.emit(grid_id);
        if (life.expired()) return;
        eng::log_info("快速标记点击");
        return;
    }
    grid_clicked.emit(grid_id);
    if (life.expired()) return;  // a listener discarded the board
    if (services && services->sound) services->sound->play_sfx("UIPress");
    play_flash_animation();
}

// The frame is built the first time a conflict is switched on and only shown or hidden after that.
// Switching it off before then does nothing.
void Grid::set_conflict(bool on) {
    if (!conflict_) {
        if (!on) return;
        auto frame = std::make_unique<eng::Control>("Conflict");
        frame->set_anchors(0.0f, 0.0f, 1.0f, 1.0f);
        frame->set_anchor_offsets(0.0f, 0.0f, 0.0f, 0.0f);
        // Frame and bars ignore the mouse, or they could take presses meant for the cell's button.
        frame->set_mouse_filter(eng::MouseFilter::IGNORE);
        // Four bars: the outline reads without colour too.
        constexpr float T = 0.08f;
        // Each row holds left, top, right and bottom anchors as fractions of the cell. With T at
        // 0.08, a cell 100 high has its top bar from 0 to 8 and its bottom bar from 92 to 100, so
        // the outline scales with the cell.
        const float bars[4][4] = {{0, 0, 1, T}, {0, 1 - T, 1, 1}, {0, 0, T, 1}, {1 - T, 0, 1, 1}};
        for (const auto& b : bars) {
            auto bar = std::make_unique<eng::ColorRect>("Bar");
            bar->set_color(eng::Color{0.75f, 0.12f, 0.1f, 1.0f});
            bar->set_anchors(b[0], b[1], b[2], b[3]);
            bar->set_anchor_offsets(0.0f, 0.0f, 0.0f, 0.0f);
            bar->set_mouse_filter(eng::MouseFilter::IGNORE);
            frame->add_child(std::move(bar));
        }
        conflict_ = static_cast<eng::Control*>(add_child(std::move(frame)));
    }
    conflict_->set_visible(on);
}

// Before the cell is set up the state is only stored, and ready() shows it later.
void Grid::set_grid_state(GridState state) {
    if (!is_set_up()) {
        grid_state = state;
        return;
    }
    // Setting the same state again must not replay the spin-in.
    if (state == grid_state) return;
    grid_state = state;
    // Must come before the images are settled, or the running tween would overwrite their scale
    // and rotation at its next step.
    stop_mark_animation();
    switch (state) {
        case GridState::NONE:
            settle(dui_);
            settle(cuo_);
            dui_->hide();
            cuo_->hide();
            break;
        case GridState::RIGHT:
            cuo_->hide();
            // An image hidden in the middle of its animation would otherwise keep a partial scale
            // and turn.
            settle(cuo_);
            play_mark_animation(dui_);
            break;
        case GridState::WRONG:
            dui_->hide();
            settle(dui_);
            play_mark_animation(cuo_);
            break;
    }
}

// This is the pose in which the spin-in ends: full size and no turn.
void Grid::settle(eng::TextureRect* image) {
    image->set_scale({1.0f, 1.0f});
    image->set_rotation(0.0f);
}

void Grid::stop_mark_animation() {
    if (mark_tween_) mark_tween_->kill();
    mark_tween_.reset();
}

void Grid::play_mark_animation(eng::TextureRect* image) {
    image->show();
    // Turns and scales the image about its centre instead of its corner.
    image->set_pivot_offset(image->size() * 0.5f);
    const float start_rotation = RESULT_START_ROTATION_DEG * eng::PI / 180.0f;
    // The starting pose is set at once, so the image is not seen at full size before the tween's
    // first step.
    image->set_scale({RESULT_START_SCALE, RESULT_START_SCALE});
    image->set_rotation(start_rotation);
    // Scale and rotation share one back-out curve; the pivot follows the image's size, which a
    // board built this frame learns only at the frame's layout pass.
    const std::weak_ptr<void> image_life = image->lifetime().weak();
    mark_tween_ = create_tween();
    mark_tween_
        ->tween_method(
            [image, image_life, start_rotation](float t) {
                // The tween may still step after the image is gone, so the raw pointer is used
                // only while the image lives.
                if (image_life.expired()) return;
                image->set_pivot_offset(image->size() * 0.5f);
                // t passes 1 for a moment on the back-out curve, so the image overshoots and
                // swings back. With a start scale of 2, t = 1.1 gives 0.9 and a small turn the
                // other way; t = 1 gives exactly 1 and no turn.
                const float s = RESULT_START_SCALE + (1.0f - RESULT_START_SCALE) * t;
                image->set_scale({s, s});
                image->set_rotation(start_rotation * (1.0f - t));
            },
            0.0f, 1.0f, RESULT_ANIM_DURATION)
        .set_trans(eng::Trans::BACK)
        .set_ease(eng::Ease::OUT);
}

// State NONE hides both marks. Each image is tested on its own, so a layout may lack either.
void Grid::show_quick_mark() {
    if (biaoji_dui_) biaoji_dui_->set_visible(quick_mark_state == QuickMarkState::RIGHT);
    if (biaoji_cuo_) biaoji_cuo_->set_visible(quick_mark_state == QuickMarkState::WRONG);
}

void Grid::set_quick_mark_state(QuickMarkState state) {
    quick_mark_state = state;
    show_quick_mark();
}

// Clears the result and the quick mark at once, without animation. It writes the state directly
// because set_grid_state() does nothing when the state is unchanged. The conflict frame is left as
// it is.
void Grid::reset_grid_state() {
    stop_mark_animation();
    if (dui_) {
        settle(dui_);
        settle(cuo_);
        dui_->hide();
        cuo_->hide();
    }
    grid_state = GridState::NONE;
    quick_mark_state = QuickMarkState::NONE;
    show_quick_mark();
}

void Grid::play_flash_animation() {
    // A layout without an animation player simply shows no flash.
    if (animation_player_) animation_player_->play("flash");
}

void Grid::play_pre_result_animation() {
    play_flash_animation();
}

const eng::ClassInfo& Grid::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<Grid>("Grid", &eng::Control::static_class_info())
            .method("play_flash_animation", [](Grid& self) { self.play_flash_animation(); })
            .method("play_pre_result_animation", [](Grid& self) { self.play_pre_result_animation(); })
            .method(
                "set_quick_mark_state",
                [](Grid& self, const eng::MethodArgs& args) {
                    // By name, 1 means RIGHT and 2 means WRONG; another number clears the mark.
                    const int value = eng::to_int(args[0], 0);
                    self.set_quick_mark_state(value == 1   ? QuickMarkState::RIGHT
                                              : value == 2 ? QuickMarkState::WRONG
                                                           : QuickMarkState::NONE);
                },
                1)
            .method("reset_grid_state", [](Grid& self) { self.reset_grid_state(); })
            .build();
    return info;
}
