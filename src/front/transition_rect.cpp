#include "front/transition_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/animation_player.h"
#include "engine/effects/transition_pattern_effect.h"
#include "engine/log.h"

namespace {

// Past this many seconds the scroll clock starts again; the pattern repeats long before.
constexpr double TIME_WRAP = 3600.0;

}  // namespace

TransitionRect::TransitionRect() : eng::Control("TransitionRect") {
    set_effect(std::make_shared<eng::TransitionPatternEffect>());
    // The overlay takes every press while it is up, so nothing is pressed behind a switch.
    set_mouse_filter(eng::MouseFilter::STOP);
    set_base_color(base_color_);
    set_factor(factor_);
    set_width(width_);
    set_gradient_texture(gradient_texture_);
    set_gradient_fixed(gradient_fixed_);
    set_shape_texture(shape_texture_);
    set_shape_tiling(shape_tiling_);
    set_shape_rotation(shape_rotation_);
    set_shape_scroll(shape_scroll_);
    set_shape_feathering(shape_feathering_);
    set_shape_treshold(shape_treshold_);
}

eng::TransitionPatternEffect* TransitionRect::pattern_effect() const {
    return dynamic_cast<eng::TransitionPatternEffect*>(effect().get());
}

void TransitionRect::set_base_color(eng::Color color) {
    base_color_ = color;
    set_shader_parameter("base_color", color);
}

void TransitionRect::set_factor(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    set_shader_parameter("factor", factor_);
}

void TransitionRect::set_width(float width) {
    width_ = width;
    set_shader_parameter("width", width);
}

void TransitionRect::set_gradient_texture(const std::string& path) {
    gradient_texture_ = path;
    set_shader_parameter("gradient_texture", path.empty() ? eng::Variant() : eng::Variant(path));
}

void TransitionRect::set_gradient_fixed(bool fixed) {
    gradient_fixed_ = fixed;
    set_shader_parameter("gradient_fixed", fixed);
}

void TransitionRect::set_shape_texture(const std::string& path) {
    shape_texture_ = path;
    set_shader_parameter("shape_texture", path.empty() ? eng::Variant() : eng::Variant(path));
}

void TransitionRect::set_shape_tiling(float tiling) {
    shape_tiling_ = tiling;
    set_shader_parameter("shape_tiling", tiling);
}

void TransitionRect::set_shape_rotation(float degrees) {
    shape_rotation_ = degrees;
    set_shader_parameter("shape_rotation", degrees);
}

void TransitionRect::set_shape_scroll(eng::Vec2 scroll) {
    shape_scroll_ = scroll;
    set_shader_parameter("shape_scroll", scroll);
}

void TransitionRect::set_shape_feathering(float feathering) {
    shape_feathering_ = feathering;
    set_shader_parameter("shape_feathering", feathering);
}

void TransitionRect::set_shape_treshold(float threshold) {
    shape_treshold_ = threshold;
    set_shader_parameter("shape_treshold", threshold);
}

void TransitionRect::update_node_resolution() {
    set_shader_parameter("node_resolution", size());
}

void TransitionRect::on_resized() {
    update_node_resolution();
}

void TransitionRect::enter_tree() {
    update_node_resolution();
}

eng::AnimationPlayer* TransitionRect::animation_player() const {
    return player_life_.expired() ? nullptr : player_;
}

void TransitionRect::ready() {
    update_node_resolution();
    player_ = find_as<eng::AnimationPlayer>("AnimationPlayer");
    if (!player_) {
        for (const auto& c : children())
            if (auto* p = dynamic_cast<eng::AnimationPlayer*>(c.get())) {
                player_ = p;
                break;
            }
    }
    player_life_ = player_ ? player_->lifetime().weak() : std::weak_ptr<void>();
    if (!player_) {
        eng::log_warn("TransitionRect: 没有动画播放器");
        return;
    }
    player_->animation_finished.connect_unique(
        lifetime(),
        [this](const std::string& name) {
            eng::log_info("动画播放完毕，动画名字：" + name);
            animation_finished.emit();
        },
        "transition_finished");
}

void TransitionRect::play(const char* name) {
    eng::AnimationPlayer* p = animation_player();
    if (!p || !p->has_animation(name)) {
        eng::log_warn(std::string("TransitionRect: 缺少动画 ") + name);
        animation_finished.emit();
        return;
    }
    p->stop();
    p->play(name);
}

void TransitionRect::play_show_animation() {
    play(SHOW_ANIMATION);
}

void TransitionRect::play_hide_animation() {
    play(HIDE_ANIMATION);
}

void TransitionRect::process(double dt) {
    if (shape_scroll_ == eng::Vec2()) return;
    time_ = std::fmod(time_ + dt, TIME_WRAP);
    set_shader_parameter("time", static_cast<float>(time_));
}

bool TransitionRect::finite_float(const eng::Variant& value, float& out) {
    if (!std::holds_alternative<float>(value) && !std::holds_alternative<int>(value)) return false;
    const float f = eng::to_float(value);
    if (!std::isfinite(f)) return false;
    out = f;
    return true;
}

bool TransitionRect::set_property(std::string_view name, const eng::Variant& value) {
    auto real = [&](void (TransitionRect::*setter)(float)) {
        float f = 0.0f;
        if (finite_float(value, f))
            (this->*setter)(f);
        else
            eng::log_warn("TransitionRect: " + std::string(name) + " 的值无效，保持原值");
        return true;
    };
    if (name == "base_color") {
        set_base_color(eng::to_color(value, base_color_));
        return true;
    }
    if (name == "factor") return real(&TransitionRect::set_factor);
    if (name == "width") return real(&TransitionRect::set_width);
    if (name == "gradient_texture") {
        set_gradient_texture(eng::is_nil(value) ? std::string() : eng::to_string(value));
        return true;
    }
    if (name == "gradient_fixed") {
        set_gradient_fixed(eng::to_bool(value, gradient_fixed_));
        return true;
    }
    if (name == "shape_texture") {
        set_shape_texture(eng::is_nil(value) ? std::string() : eng::to_string(value));
        return true;
    }
    if (name == "shape_tiling") return real(&TransitionRect::set_shape_tiling);
    if (name == "shape_rotation") return real(&TransitionRect::set_shape_rotation);
    if (name == "shape_scroll") {
        set_shape_scroll(eng::to_vec2(value, shape_scroll_));
        return true;
    }
    if (name == "shape_feathering") return real(&TransitionRect::set_shape_feathering);
    if (name == "shape_treshold") return real(&TransitionRect::set_shape_treshold);
    return eng::Control::set_property(name, value);
}

eng::Variant TransitionRect::get_property(std::string_view name) const {
    if (name == "base_color") return base_color_;
    if (name == "factor") return factor_;
    if (name == "width") return width_;
    if (name == "gradient_texture") return gradient_texture_;
    if (name == "gradient_fixed") return gradient_fixed_;
    if (name == "shape_texture") return shape_texture_;
    if (name == "shape_tiling") return shape_tiling_;
    if (name == "shape_rotation") return shape_rotation_;
    if (name == "shape_scroll") return shape_scroll_;
    if (name == "shape_feathering") return shape_feathering_;
    if (name == "shape_treshold") return shape_treshold_;
    if (name == "node_resolution") return size();
    return eng::Control::get_property(name);
}

bool TransitionRect::call_method(std::string_view method, const std::vector<eng::Variant>& args) {
    if (method == "play_show_animation") {
        play_show_animation();
        return true;
    }
    if (method == "play_hide_animation") {
        play_hide_animation();
        return true;
    }
    return eng::Control::call_method(method, args);
}

bool TransitionRect::has_method(std::string_view method) const {
    return method == "play_show_animation" || method == "play_hide_animation" ||
           eng::Control::has_method(method);
}
