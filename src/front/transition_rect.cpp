/*
 * Draws the scene-switch wipe by mirroring its settings into the parameters of a pattern effect,
 * and runs the animations that move it. Values from a layout or an animation track come in through
 * the property table, which filters them and calls the setters; each setter stores the value and
 * passes it on at once. ready() has to find the animation player before a show or hide can really
 * play. The end of an animation, or the lack of one, is reported through the same
 * animation_finished signal, so a listener handles both cases alike.
 */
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

// The effect is attached before the setters run, because they write into it. The fields already
// hold their defaults here, so handing each one to its own setter changes no value and only brings
// the effect in line with them.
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

// Null when the attached effect is of another type or there is none.
eng::TransitionPatternEffect* TransitionRect::pattern_effect() const {
    return dynamic_cast<eng::TransitionPatternEffect*>(effect().get());
}

void TransitionRect::set_base_color(eng::Color color) {
    base_color_ = color;
    set_shader_parameter("base_color", color);
}

// The clamped value is both stored and sent, so the getter and the effect agree: 1.2 becomes 1 in
// both places.
void TransitionRect::set_factor(float factor) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    set_shader_parameter("factor", factor_);
}

void TransitionRect::set_width(float width) {
    width_ = width;
    set_shader_parameter("width", width);
}

// An empty path reaches the effect as a nil value rather than as an empty string, which is how "no
// picture" is expressed; the field itself keeps the empty string.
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

// The constructor does not send this parameter, so entering the tree, ready() and each resize do.
void TransitionRect::update_node_resolution() {
    set_shader_parameter("node_resolution", size());
}

void TransitionRect::on_resized() {
    update_node_resolution();
}

void TransitionRect::enter_tree() {
    update_node_resolution();
}

// The player is held as a raw pointer, so its lifetime token is checked before every use. The
// token is also expired before ready() has run and when no player was found, so callers get null
// in those cases too.
eng::AnimationPlayer* TransitionRect::animation_player() const {
    return player_life_.expired() ? nullptr : player_;
}

void TransitionRect::ready() {
    update_node_resolution();
    player_ = find_as<eng::AnimationPlayer>("AnimationPlayer");
    if (!player_) {
        // The fallback takes the first player among the direct children, whatever its name; deeper
        // ones are not searched.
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
    // The end of any animation on this player is passed on, not just "show" and "hide", and the
    // name is dropped. A listener has to know for itself which one it asked for.
    player_->animation_finished.connect_unique(
        lifetime(),
        [this](const std::string& name) {
            eng::log_info("动画播放完毕，动画名字：" + name);
            animation_finished.emit();
        },
        "transition_finished");
}

// With no usable animation the finished signal is emitted before this call returns. A caller must
// therefore be connected before it asks for the animation, or it misses the signal.
void TransitionRect::play(const char* name) {
    eng::AnimationPlayer* p = animation_player();
    if (!p || !p->has_animation(name)) {
        eng::log_warn(std::string("TransitionRect: 缺少动画 ") + name);
        animation_finished.emit();
        return;
    }
    // Stopping first makes a request that arrives in the middle of the same animation start over
    // instead of carrying on.
    p->stop();
    p->play(name);
}

void TransitionRect::play_show_animation() {
    play(SHOW_ANIMATION);
}

void TransitionRect::play_hide_animation() {
    play(HIDE_ANIMATION);
}

// Only a scrolling pattern needs the clock; with a zero scroll it stands still and resumes from
// the same value later. Wrapping keeps the number small enough for the float sent to the effect to
// resolve single frames: 3599.99 plus 0.02 becomes 0.01.
void TransitionRect::process(double dt) {
    if (shape_scroll_ == eng::Vec2()) return;
    time_ = std::fmod(time_ + dt, TIME_WRAP);
    set_shader_parameter("time", static_cast<float>(time_));
}

// Integers are accepted as well, since a layout may write 1 for 1.0. On false, out is left
// untouched.
bool TransitionRect::finite_float(const eng::Variant& value, float& out) {
    if (!std::holds_alternative<float>(value) && !std::holds_alternative<int>(value)) return false;
    const float f = eng::to_float(value);
    if (!std::isfinite(f)) return false;
    out = f;
    return true;
}

const eng::ClassInfo& TransitionRect::static_class_info() {
    // A number that is not finite keeps the old value, with a warning.
    auto real = [](void (TransitionRect::*setter)(float), const char* name) {
        // The setter and the name are captured by value because the returned function is stored in
        // the class info and outlives this call.
        return [setter, name](TransitionRect& self, const eng::Variant& value) {
            float f = 0.0f;
            // The finite check has to come before the setter: the clamp in set_factor would let a
            // NaN through, while an ordinary 1.5 passes here and is then clamped to 1.
            if (finite_float(value, f))
                (self.*setter)(f);
            else
                eng::log_warn(std::string("TransitionRect: ") + name + " 的值无效，保持原值");
        };
    };
    static const eng::ClassInfo info =
        eng::ClassBuilder<TransitionRect>("TransitionRect", &eng::Control::static_class_info())
            .property(
                "base_color", [](const TransitionRect& self) { return self.base_color_; },
                [](TransitionRect& self, const eng::Variant& value) {
                    // The current colour serves as the fallback, so a value that cannot be
                    // converted leaves it as it was; unlike the numeric settings, no warning is
                    // logged here.
                    self.set_base_color(eng::to_color(value, self.base_color_));
                })
            .property(
                "factor", [](const TransitionRect& self) { return self.factor_; },
                real(&TransitionRect::set_factor, "factor"))
            .property(
                "width", [](const TransitionRect& self) { return self.width_; },
                real(&TransitionRect::set_width, "width"))
            .property(
                "gradient_texture", [](const TransitionRect& self) { return self.gradient_texture_; },
                [](TransitionRect& self, const eng::Variant& value) {
                    // Nil is turned into the empty path first, so clearing the setting removes the
                    // picture.
                    self.set_gradient_texture(eng::is_nil(value) ? std::string() : eng::to_string(value));
                })
            .property(
                "gradient_fixed", [](const TransitionRect& self) { return self.gradient_fixed_; },
                [](TransitionRect& self, const eng::Variant& value) {
                    self.set_gradient_fixed(eng::to_bool(value, self.gradient_fixed_));
                })
            .property(
                "shape_texture", [](const TransitionRect& self) { return self.shape_texture_; },
                [](TransitionRect& self, const eng::Variant& value) {
                    self.set_shape_texture(eng::is_nil(value) ? std::string() : eng::to_string(value));
                })
            .property(
                "shape_tiling", [](const TransitionRect& self) { return self.shape_tiling_; },
                real(&TransitionRect::set_shape_tiling, "shape_tiling"))
            .property(
                "shape_rotation", [](const TransitionRect& self) { return self.shape_rotation_; },
                real(&TransitionRect::set_shape_rotation, "shape_rotation"))
            .property(
                "shape_scroll", [](const TransitionRect& self) { return self.shape_scroll_; },
                [](TransitionRect& self, const eng::Variant& value) {
                    self.set_shape_scroll(eng::to_vec2(value, self.shape_scroll_));
                })
            .property(
                "shape_feathering", [](const TransitionRect& self) { return self.shape_feathering_; },
                real(&TransitionRect::set_shape_feathering, "shape_feathering"))
            .property(
                "shape_treshold", [](const TransitionRect& self) { return self.shape_treshold_; },
                real(&TransitionRect::set_shape_treshold, "shape_treshold"))
            .read_only("node_resolution", [](const TransitionRect& self) { return self.size(); })
            .method("play_show_animation", [](TransitionRect& self) { self.play_show_animation(); })
            .method("play_hide_animation", [](TransitionRect& self) { self.play_hide_animation(); })
            .build();
    return info;
}
