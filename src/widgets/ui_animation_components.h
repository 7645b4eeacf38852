#pragma once
// Plays a panel's "show" and "hide" animations (kept in an AnimationPlayer of the panel's
// layout) and reports when each has finished.
// A panel plays the show animation in show_node (after making itself visible), the hide animation
// in hide_node, and hides itself on hide_animation_finished.

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/signal.h"

namespace eng {
class AnimationPlayer;
}

class UIAnimationComponents : public eng::Node {
public:
    UIAnimationComponents() : eng::Node("UIAnimationComponents") {}
    ENG_CLASS_INFO()

    std::string ui_animation_show_name = "show";
    std::string ui_animation_hide_name = "hide";

    // The player that holds the panel's animations; in a layout, the setting "animation" is its
    // path relative to the component.
    void set_animation(eng::AnimationPlayer* player);
    eng::AnimationPlayer* animation() const;

    // Plays the show animation from its first frame, even when it is already half-way.
    void play_ui_animation_show();
    void play_ui_animation_hide();
    // Whether a player is set and holds the animation of that name.
    bool can_play(const std::string& name) const;

    void ready() override;

    eng::Signal<> show_animation_finished;
    eng::Signal<> hide_animation_finished;

private:
    void listen();
    void _on_animation_finished(const std::string& name);

    eng::AnimationPlayer* player_ = nullptr;
    std::weak_ptr<void> player_life_;
    std::string animation_path_;
};
