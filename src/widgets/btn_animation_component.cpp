/*
 * Scales the parent control when the pointer enters, presses, releases or leaves. Setup takes two
 * steps: ready() connects the signals, and a deferred step reads the size and scale that the
 * layout has set by then. The handlers only choose an animation name; play() checks the state,
 * builds the animations if needed and starts one. Leaving the tree sets a flag that silences
 * whatever is still pending.
 */
#include "widgets/btn_animation_component.h"

#include "engine/animation_player.h"
#include "engine/button.h"
#include "engine/control.h"

namespace {

eng::Animation scale_animation(eng::Vec2 from, eng::Vec2 to, double length) {
    eng::Animation anim;
    anim.length = length;
    eng::AnimationTrack& track = anim.add_value_track(".:scale");
    eng::Animation::insert_key(track, {0.0, from, {}, {}});
    eng::Animation::insert_key(track, {length, to, {}, {}});
    return anim;
}

// A scale of exactly (0, 0) is taken as not set and replaced by normal size.
eng::Vec2 one_if_zero(eng::Vec2 s) {
    return s == eng::Vec2() ? eng::Vec2(1.0f, 1.0f) : s;
}

}  // namespace

eng::Control* BtnAnimationComponent::target() const {
    return target_alive() ? target_ : nullptr;
}

bool BtnAnimationComponent::target_disabled() const {
    // A parent that is a control but no button never counts as disabled.
    auto* button = dynamic_cast<eng::Button*>(target_);
    return button && button->is_disabled();
}

void BtnAnimationComponent::ready() {
    target_ = dynamic_cast<eng::Control*>(parent());
    // Under a parent that is not a Control no player is made and no signal connected.
    if (!target_) return;
    target_life_ = target_->lifetime().weak();
    player_ = make_child<eng::AnimationPlayer>("AnimationPlayer");
    player_->set_root_node("../..");  // player -> component -> button
    // The key "btn_animation" has to match the one in exit_tree(), which disconnects by it.
    target_->mouse_entered.connect(
        lifetime(), [this] { _on_mouse_entered(); }, "btn_animation");
    target_->mouse_exited.connect(
        lifetime(), [this] { _on_mouse_exited(); }, "btn_animation");
    target_->gui_input_signal.connect(
        lifetime(), [this](eng::InputEvent& e) { _on_gui_input(e); }, "btn_animation");
    // At the end of the frame the layout has given the button its size and scale.
    call_deferred([this] { setup(); });
}

void BtnAnimationComponent::setup() {
    // The component may have left the tree, or the button may be gone, between ready() and this
    // deferred call.
    if (!target_alive() || is_destroyed_) return;
    // Scaling works around the pivot: for a 200x80 button it becomes (100, 40), so the button
    // grows evenly to all sides instead of away from its corner.
    if (from_center) target_->set_pivot_offset(target_->size() * 0.5f);
    default_scale_ = target_->scale();
    if (default_scale_ == eng::Vec2()) {
        default_scale_ = {1.0f, 1.0f};
        target_->set_scale(default_scale_);
    }
    build_animations();
}

void BtnAnimationComponent::build_animations() {
    // The three animations are added together, so finding "hover" means all exist and a second
    // call does nothing.
    if (!player_ || !target_alive() || player_->has_animation("hover")) return;
    if (target_->scale() == eng::Vec2()) target_->set_scale({1.0f, 1.0f});
    default_scale_ = one_if_zero(default_scale_);
    // Every animation starts from the scale at build time, which is the default scale.
    const eng::Vec2 from = target_->scale();
    player_->add_animation("default", scale_animation(from, default_scale_, time));
    player_->add_animation("hover", scale_animation(from, hover_scale, time));
    // A click takes half the time of a hover: with time at 0.2 it lasts 0.1 s.
    player_->add_animation("click", scale_animation(from, click_scale, time * 0.5));
}

void BtnAnimationComponent::play(const std::string& name) {
    if (!target_alive() || !target_->is_visible_in_tree() || is_destroyed_ || !player_) return;
    // A pointer event can arrive before the deferred setup has run; the animations are then built
    // here.
    if (!player_->has_animation(name)) build_animations();
    // Still absent after building means the name is not one of the three.
    if (!player_->has_animation(name)) return;
    player_->stop();
    player_->play(name);
}

void BtnAnimationComponent::_on_mouse_entered() {
    if (is_destroyed_ || target_disabled()) return;
    // Noted even if play() then declines, because a later release reads it to choose the scale to
    // return to.
    is_hovered_ = true;
    play("hover");
}

void BtnAnimationComponent::_on_mouse_exited() {
    if (is_destroyed_) return;
    is_hovered_ = false;
    play("default");  // also for a disabled button, so it never stays grown
}

void BtnAnimationComponent::_on_gui_input(eng::InputEvent& event) {
    // A disabled button gives no press feedback, and its release is ignored as well.
    if (target_disabled()) return;
    if (event.is_primary_press())
        play("click");
    else if (event.is_primary_release())
        play(is_hovered_ ? "hover" : "default");
}

void BtnAnimationComponent::exit_tree() {
    // Set first: the deferred setup, the hover handlers and play() test it and return from here
    // on.
    is_destroyed_ = true;
    if (player_) player_->stop(true);
    // Disconnecting touches the button's signals, so it has to be skipped once the button is gone.
    if (target_alive()) {
        target_->mouse_entered.disconnect(lifetime(), "btn_animation");
        target_->mouse_exited.disconnect(lifetime(), "btn_animation");
        target_->gui_input_signal.disconnect(lifetime(), "btn_animation");
    }
}

const eng::ClassInfo& BtnAnimationComponent::static_class_info() {
    // The scales and the time are copied into the animations when these are built, and from_center
    // is read once in setup(). Values set later do not reach animations that already exist. Each
    // setter passes the present value along as the fallback for the conversion.
    static const eng::ClassInfo info =
        eng::ClassBuilder<BtnAnimationComponent>("BtnAnimationComponent", &eng::Node::static_class_info())
            .property(
                "from_center", [](const BtnAnimationComponent& self) { return self.from_center; },
                [](BtnAnimationComponent& self, const eng::Variant& value) {
                    self.from_center = eng::to_bool(value, self.from_center);
                })
            .property(
                "hover_scale", [](const BtnAnimationComponent& self) { return self.hover_scale; },
                [](BtnAnimationComponent& self, const eng::Variant& value) {
                    self.hover_scale = eng::to_vec2(value, self.hover_scale);
                })
            .property(
                "click_scale", [](const BtnAnimationComponent& self) { return self.click_scale; },
                [](BtnAnimationComponent& self, const eng::Variant& value) {
                    self.click_scale = eng::to_vec2(value, self.click_scale);
                })
            .property(
                "time", [](const BtnAnimationComponent& self) { return self.time; },
                [](BtnAnimationComponent& self, const eng::Variant& value) {
                    self.time = eng::to_float(value, self.time);
                })
            .build();
    return info;
}
