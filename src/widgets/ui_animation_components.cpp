/*
 * Links a panel to an AnimationPlayer and turns the player's single finished signal into separate
 * show and hide signals. The player comes from code or from a layout path, which is resolved once
 * the node is ready. It is not owned here, so a weak lifetime handle is kept beside the raw
 * pointer and checked before use; with no live player the play calls do nothing.
 */
#include "widgets/ui_animation_components.h"

#include "engine/animation_player.h"
#include "engine/log.h"

void UIAnimationComponents::set_animation(eng::AnimationPlayer* player) {
    // The old player may already be gone, so its signal is touched only while its lifetime handle
    // holds.
    if (player_ && !player_life_.expired())
        player_->animation_finished.disconnect(lifetime(), "ui_animation");
    player_ = player;
    // A null player gets an empty handle, which reads as expired.
    player_life_ = player ? player->lifetime().weak() : std::weak_ptr<void>();
    // Before the node is ready nothing is connected; ready() does it then.
    if (is_ready()) listen();
}

eng::AnimationPlayer* UIAnimationComponents::animation() const {
    return player_ && !player_life_.expired() ? player_ : nullptr;
}

void UIAnimationComponents::ready() {
    // A player set from code before this point takes precedence over the layout's path.
    if (!player_ && !animation_path_.empty()) {
        auto* found = find_as<eng::AnimationPlayer>(animation_path_);
        if (!found) eng::log_warn("UIAnimationComponents: 找不到动画播放器 " + animation_path_);
        set_animation(found);
        return;
    }
    listen();
}

void UIAnimationComponents::listen() {
    // The tag must match the one set_animation() disconnects, or a replaced player would go on
    // reporting here.
    if (eng::AnimationPlayer* p = animation())
        p->animation_finished.connect_unique(
            lifetime(), [this](const std::string& n) { _on_animation_finished(n); }, "ui_animation");
}

void UIAnimationComponents::_on_animation_finished(const std::string& name) {
    // Other animations of the same player are ignored. If both names are equal, only the show
    // signal is emitted.
    if (name == ui_animation_show_name)
        show_animation_finished.emit();
    else if (name == ui_animation_hide_name)
        hide_animation_finished.emit();
}

bool UIAnimationComponents::can_play(const std::string& name) const {
    eng::AnimationPlayer* p = animation();
    return p && p->has_animation(name);
}

void UIAnimationComponents::play_ui_animation_show() {
    eng::AnimationPlayer* p = animation();
    if (!p) return;
    p->play(ui_animation_show_name);
    // play() goes on with an animation already running; the show always starts from its first frame.
    p->seek(0.0);
}

void UIAnimationComponents::play_ui_animation_hide() {
    // Unlike the show, the hide is not rewound, so a repeated call lets a running hide go on.
    if (eng::AnimationPlayer* p = animation()) p->play(ui_animation_hide_name);
}

const eng::ClassInfo& UIAnimationComponents::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<UIAnimationComponents>("UIAnimationComponents", &eng::Node::static_class_info())
            .property(
                "animation", [](const UIAnimationComponents& self) { return self.animation_path_; },
                [](UIAnimationComponents& self, const eng::Variant& value) {
                    self.animation_path_ = eng::to_string(value);
                    // Before ready the path is only stored. Afterwards it is resolved at once, and
                    // a path that finds nothing clears the player.
                    if (self.is_ready())
                        self.set_animation(self.find_as<eng::AnimationPlayer>(self.animation_path_));
                })
            .property(
                "ui_animation_show_name",
                [](const UIAnimationComponents& self) { return self.ui_animation_show_name; },
                [](UIAnimationComponents& self, const eng::Variant& value) {
                    self.ui_animation_show_name = eng::to_string(value);
                })
            .property(
                "ui_animation_hide_name",
                [](const UIAnimationComponents& self) { return self.ui_animation_hide_name; },
                [](UIAnimationComponents& self, const eng::Variant& value) {
                    self.ui_animation_hide_name = eng::to_string(value);
                })
            .method("play_ui_animation_show",
                    [](UIAnimationComponents& self) { self.play_ui_animation_show(); })
            .method("play_ui_animation_hide",
                    [](UIAnimationComponents& self) { self.play_ui_animation_hide(); })
            .build();
    return info;
}
