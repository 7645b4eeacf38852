#pragma once
// Press feedback for a button: placed as a child of the button, it grows the button a little
// while the pointer is over it and shrinks it while it is held down.
// The game screen's buttons carry one in their layouts (a "BtnAnimationComponent" child); no code
// calls it.

#include <memory>
#include <string>

#include "engine/node.h"

namespace eng {
class AnimationPlayer;
class Control;
struct InputEvent;
}  // namespace eng

class BtnAnimationComponent : public eng::Node {
public:
    BtnAnimationComponent() : eng::Node("BtnAnimationComponent") {}
    ENG_CLASS_INFO()

    // Settings (per button, from the layout).
    bool from_center = true;
    eng::Vec2 hover_scale{1.1f, 1.1f};
    eng::Vec2 click_scale{0.9f, 0.9f};
    float time = 0.1f;  // hover and return; the press takes half of it

    eng::Control* target() const;
    eng::Vec2 default_scale() const { return default_scale_; }
    bool is_hovered() const { return is_hovered_; }
    bool is_destroyed() const { return is_destroyed_; }
    eng::AnimationPlayer* animation_player() const { return player_; }

    void ready() override;
    void exit_tree() override;

private:
    void setup();
    void build_animations();
    void play(const std::string& name);
    bool target_alive() const { return target_ && !target_life_.expired(); }
    bool target_disabled() const;
    void _on_mouse_entered();
    void _on_mouse_exited();
    void _on_gui_input(eng::InputEvent& event);

    eng::Control* target_ = nullptr;
    std::weak_ptr<void> target_life_;
    eng::AnimationPlayer* player_ = nullptr;
    eng::Vec2 default_scale_{1.0f, 1.0f};
    bool is_hovered_ = false;
    bool is_destroyed_ = false;
};
