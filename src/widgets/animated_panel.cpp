/*
 * Ties a panel's visibility to the animations of a child component. Showing makes the panel
 * visible before the animation starts; hiding waits for the component's signal, whose handler does
 * the actual hiding. Without the component, both take effect at once.
 */
#include "widgets/animated_panel.h"

#include "engine/layout.h"
#include "engine/log.h"
#include "widgets/ui_animation_components.h"

void AnimatedPanel::ready() {
    // Comes before the lookup, so a panel without the component starts hidden too.
    hide();
    ui_animation_components = eng::find_by_name_as<UIAnimationComponents>(*this, "UIAnimationComponents");
    if (!ui_animation_components) {
        eng::log_warn(name() + ": 缺少 UIAnimationComponents，面板不播放动画");
        return;
    }
    // The keyed connection keeps a repeated ready() from running the handler twice per signal.
    ui_animation_components->show_animation_finished.connect_unique(
        lifetime(), [this] { _on_show_animation_finished(); }, "show_animation_finished");
    ui_animation_components->hide_animation_finished.connect_unique(
        lifetime(), [this] { _on_hide_animation_finished(); }, "hide_animation_finished");
}

void AnimatedPanel::show_node() {
    show();
    play_show();
}

void AnimatedPanel::hide_node() {
    play_hide();
}

void AnimatedPanel::play_show() {
    if (ui_animation_components) ui_animation_components->play_ui_animation_show();
}

void AnimatedPanel::play_hide() {
    if (ui_animation_components &&
        ui_animation_components->can_play(ui_animation_components->ui_animation_hide_name)) {
        ui_animation_components->play_ui_animation_hide();
        return;
    }
    hide();
}

void AnimatedPanel::_on_show_animation_finished() {
    eng::log_info("显示动画播放完毕");
}

void AnimatedPanel::_on_hide_animation_finished() {
    eng::log_info("隐藏动画播放完毕");
    hide();
}

const eng::ClassInfo& AnimatedPanel::static_class_info() {
    // Both methods are virtual, so a call by name reaches a subclass's override as well.
    static const eng::ClassInfo info =
        eng::ClassBuilder<AnimatedPanel>("AnimatedPanel", &eng::Control::static_class_info())
            .method("show_node", [](AnimatedPanel& self) { self.show_node(); })
            .method("hide_node", [](AnimatedPanel& self) { self.hide_node(); })
            .build();
    return info;
}
