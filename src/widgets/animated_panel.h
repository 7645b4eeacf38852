#pragma once
// A modal panel whose show and hide animations are played by its UIAnimationComponents child:
// show_node makes it visible and plays "show"; hide_node plays "hide", and the panel becomes
// invisible when that ends. The popup queue calls show_node/hide_node by name.

#include <string>

#include "engine/control.h"

class UIAnimationComponents;

class AnimatedPanel : public eng::Control {
public:
    using eng::Control::Control;
    ENG_CLASS_INFO()

    virtual void show_node();
    virtual void hide_node();

    UIAnimationComponents* ui_animation_components = nullptr;

    void ready() override;

protected:
    void play_show();
    // Hides the panel at once when the layout has no hide animation, so it never stays stuck.
    void play_hide();
    void _on_show_animation_finished();
    void _on_hide_animation_finished();
};
