#pragma once
// The tutorial's dimming layer: a full-screen rectangle of one colour with a cut-out around the
// target, the guide text box just below (or, near the bottom edge, above) the target, and the
// finger on the target's centre. It follows the target every frame. In button mode a press
// inside the cut-out goes through to the target and every other press is swallowed; in
// full-screen mode every press is swallowed and closes the step through the tutorial service.

#include <memory>
#include <optional>
#include <string>

#include "engine/color_rect.h"
#include "services/guide_views.h"

namespace eng {
class AnimationPlayer;
}
class GuideTextNode;

class GuideMask : public eng::ColorRect, public GuideMaskView {
public:
    enum class Mode { BUTTON_CLICK = 0, FULL_SCREEN_CLICK = 1 };
    static constexpr const char* FINGER_ANIMATION = "active";
    // How far the finger picture reaches beyond its tip.
    static constexpr float FINGER_REACH = 130.0f;

    GuideMask() : eng::ColorRect("GuideMask") {}
    ENG_CLASS_INFO()

    // --- GuideMaskView ---
    // set_target with the three values, then the mask becomes visible.
    void show_guide(eng::Control* target_control, const std::string& text, int jiantou) override;
    // Hides the text box and the mask and forgets the target.
    void hide_guide() override;
    void set_step_mode(int step_mode) override {
        mode = step_mode == 1 ? Mode::FULL_SCREEN_CLICK : Mode::BUTTON_CLICK;
    }

    // Stores the target, follows it once at once, shows the text and sets the finger.
    void set_target(eng::Control* target_control, const std::string& text, int jiantou);
    // The finger shows for 1 only.
    void set_jiantou(int jiantou);
    // target_position: the target's screen position plus half its own size; target_size: its own size.
    void set_text_node_position(eng::Vec2 target_position, eng::Vec2 target_size);
    void set_finger_node_position(eng::Vec2 target_position);
    // The fingertip on the target's edge and the hand beyond it, away from the text box and the
    // previous step's target, so the finger points at the target without covering it.
    void set_finger_node_position(eng::Vec2 target_position, eng::Vec2 target_size);
    // One step of following: cut-out, text box and finger from the target's present rectangle.
    void follow_target();

    eng::Control* target() const { return target_life_.expired() ? nullptr : target_; }
    bool has_hole() const { return hole_set_; }
    eng::Vec2 hole_pos() const { return hole_pos_; }
    eng::Vec2 hole_size() const { return hole_size_; }
    GuideTextNode* text_node() const { return text_node_; }
    eng::Control* finger_node() const { return finger_node_; }
    // Whether the text box was last placed below the target (else above it).
    bool is_text_below() const { return text_below_; }
    eng::AnimationPlayer* finger_animation() const { return finger_animation_; }

    Mode mode = Mode::BUTTON_CLICK;
    // Added to the target's size for the cut-out: 10 px beyond each side by default.
    eng::Vec2 padding{20.0f, 20.0f};
    bool is_circle = false;
    // Gap between the target's edge and the text box.
    float y_offset = 20.0f;

    // Whether a point (local, i.e. screen coordinates for a full-screen mask) belongs to the mask.
    bool has_point(eng::Vec2 local_point) const override;
    void gui_input(eng::InputEvent& event) override;
    void ready() override;
    void process(double dt) override;

private:
    void set_hole(eng::Vec2 pos, eng::Vec2 half_size);

    // The rectangle (mask coordinates) of the previous step's target while it is still on
    // screen: the text box keeps off it, so the mark just made stays in view.
    std::optional<eng::Rect2> previous_target_rect() const;

    eng::Control* target_ = nullptr;
    std::weak_ptr<void> target_life_;
    eng::Control* previous_target_ = nullptr;
    std::weak_ptr<void> previous_target_life_;
    bool has_target_ = false;
    bool text_below_ = true;
    bool hole_set_ = false;
    eng::Vec2 hole_pos_;
    eng::Vec2 hole_size_;
    GuideTextNode* text_node_ = nullptr;
    eng::Control* finger_node_ = nullptr;
    eng::AnimationPlayer* finger_animation_ = nullptr;
};
