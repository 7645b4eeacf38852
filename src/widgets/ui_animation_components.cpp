#include "widgets/ui_animation_components.h"

#include "engine/animation_player.h"
#include "engine/log.h"

void UIAnimationComponents::set_animation(eng::AnimationPlayer* player) {
    if (player_ && !player_life_.expired())
        player_->animation_finished.disconnect(lifetime(), "ui_animation");
    player_ = player;
    player_life_ = player ? player->lifetime().weak() : std::weak_ptr<void>();
    if (is_ready()) listen();
}

eng::AnimationPlayer* UIAnimationComponents::animation() const {
    return player_ && !player_life_.expired() ? player_ : nullptr;
}

void UIAnimationComponents::ready() {
    if (!player_ && !animation_path_.empty()) {
        auto* found = find_as<eng::AnimationPlayer>(animation_path_);
        if (!found) eng::log_warn("UIAnimationComponents: 找不到动画播放器 " + animation_path_);
        set_animation(found);
        return;
    }
    listen();
}

void UIAnimationComponents::listen() {
    if (eng::AnimationPlayer* p = animation())
        p->animation_finished.connect_unique(
            lifetime(), [this](const std::string& n) { on_animation_finished(n); }, "ui_animation");
}

void UIAnimationComponents::on_animation_finished(const std::string& name) {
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
    if (eng::AnimationPlayer* p = animation()) p->play(ui_animation_hide_name);
}

bool UIAnimationComponents::set_property(std::string_view name, const eng::Variant& value) {
    if (name == "animation") {
        animation_path_ = eng::to_string(value);
        if (is_ready()) set_animation(find_as<eng::AnimationPlayer>(animation_path_));
        return true;
    }
    if (name == "ui_animation_show_name") {
        ui_animation_show_name = eng::to_string(value);
        return true;
    }
    if (name == "ui_animation_hide_name") {
        ui_animation_hide_name = eng::to_string(value);
        return true;
    }
    return eng::Node::set_property(name, value);
}

eng::Variant UIAnimationComponents::get_property(std::string_view name) const {
    if (name == "animation") return animation_path_;
    if (name == "ui_animation_show_name") return ui_animation_show_name;
    if (name == "ui_animation_hide_name") return ui_animation_hide_name;
    return eng::Node::get_property(name);
}

bool UIAnimationComponents::call_method(std::string_view method, const std::vector<eng::Variant>& args) {
    if (method == "play_ui_animation_show") {
        play_ui_animation_show();
        return true;
    }
    if (method == "play_ui_animation_hide") {
        play_ui_animation_hide();
        return true;
    }
    return eng::Node::call_method(method, args);
}

bool UIAnimationComponents::has_method(std::string_view method) const {
    return method == "play_ui_animation_show" || method == "play_ui_animation_hide" ||
           eng::Node::has_method(method);
}
