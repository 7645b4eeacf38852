#include "guide/guide_mask.h"

#include <algorithm>

#include "engine/animation_player.h"
#include "engine/effects/effects.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "guide/guide_text_node.h"
#include "services/guide_manager.h"
#include "services/services.h"

namespace {

// The text box and the finger never take a press: in full-screen mode a press on them must
// close the step, and in button mode the finger lies over the cut-out.
void ignore_pointer(eng::Node& node) {
    for (const auto& c : node.children()) {
        if (auto* control = dynamic_cast<eng::Control*>(c.get()))
            control->set_mouse_filter(eng::MouseFilter::IGNORE);
        ignore_pointer(*c);
    }
}

}  // namespace

void GuideMask::ready() {
    set_mouse_filter(eng::MouseFilter::STOP);
    padding = eng::to_vec2(get_meta("padding"), padding);
    is_circle = eng::to_bool(get_meta("is_circle"), is_circle);
    y_offset = eng::to_float(get_meta("y_offset"), y_offset);
    if (!effect()) {
        const std::string shader = eng::to_string(get_meta("shader", std::string("guide_mask")));
        set_effect(eng::create_effect(shader.empty() ? "guide_mask" : shader));
    }
    set_shader_parameter("is_circle", is_circle ? 1.0f : 0.0f);
    set_shader_parameter("mask_color", color());
    if (!eng::is_nil(get_meta("edge_softness")))
        set_shader_parameter("edge_softness", get_meta("edge_softness"));

    text_node_ = eng::find_by_name_as<GuideTextNode>(*this, "GuideTextNode");
    finger_node_ = eng::find_by_name_as<eng::Control>(*this, "FingerNode");
    if (finger_node_)
        finger_animation_ = eng::find_by_name_as<eng::AnimationPlayer>(*finger_node_, "AnimationPlayer");
    if (!text_node_) eng::log_warn("GuideMask: 缺少引导文本框 GuideTextNode");
    if (!finger_node_)
        eng::log_warn("GuideMask: 缺少手指 FingerNode");
    else if (!finger_animation_ || !finger_animation_->has_animation(FINGER_ANIMATION))
        eng::log_warn("GuideMask: 手指缺少动画 active");
    ignore_pointer(*this);
    hide_guide();
}

void GuideMask::show_guide(eng::Control* target_control, const std::string& text, int jiantou) {
    set_target(target_control, text, jiantou);
    show();
}

void GuideMask::set_target(eng::Control* target_control, const std::string& text, int jiantou) {
    target_ = target_control;
    target_life_ = target_control ? target_control->lifetime().weak() : std::weak_ptr<void>();
    has_target_ = target_control != nullptr;
    follow_target();
    if (text_node_) text_node_->set_guide_text(text);
    // The box's height follows its text: place it again now that it is known.
    follow_target();
    set_jiantou(jiantou);
}

void GuideMask::hide_guide() {
    if (text_node_) text_node_->hide_guide_text();
    hide();
    if (target()) {
        previous_target_ = target_;
        previous_target_life_ = target_life_;
    }
    target_ = nullptr;
    target_life_.reset();
    has_target_ = false;
}

void GuideMask::set_jiantou(int jiantou) {
    if (finger_node_) finger_node_->set_visible(jiantou == 1);
}

void GuideMask::set_hole(eng::Vec2 pos, eng::Vec2 half_size) {
    hole_set_ = true;
    hole_pos_ = pos;
    hole_size_ = half_size;
    set_shader_parameter("hole_pos", pos);
    set_shader_parameter("hole_size", half_size);
}

void GuideMask::follow_target() {
    eng::Control* t = target();
    const eng::Vec2 screen = size();
    if (!t || screen.x <= 0.0f || screen.y <= 0.0f) return;
    // The mask covers the screen; its own origin is the screen's top-left corner.
    const eng::Vec2 origin = global_position();
    const eng::Rect2 r = t->global_rect();
    set_hole((r.center() - origin) / screen, (r.size + padding) / screen * 0.5f);
    const eng::Vec2 c = t->global_position() - origin + t->size() * 0.5f;
    set_text_node_position(c, t->size());
    set_finger_node_position(c, t->size());
}

std::optional<eng::Rect2> GuideMask::previous_target_rect() const {
    if (previous_target_life_.expired() || !previous_target_ || previous_target_ == target() ||
        !previous_target_->is_visible_in_tree())
        return std::nullopt;
    eng::Rect2 r = previous_target_->global_rect();
    r.position -= global_position();
    return r;
}

void GuideMask::set_text_node_position(eng::Vec2 target_position, eng::Vec2 target_size) {
    if (!text_node_) return;
    const eng::Vec2 screen = size();
    const eng::Vec2 box = text_node_->size();
    const float half_h = target_size.y * 0.5f;
    const float x = screen.x * 0.5f - box.x * 0.5f;
    const float below = target_position.y + half_h + y_offset;
    const float above = target_position.y - half_h - y_offset - box.y;
    const bool below_fits = below + box.y <= screen.y;
    const std::optional<eng::Rect2> keep_clear = previous_target_rect();
    auto covers_previous = [&](float y) {
        if (!keep_clear) return false;
        const eng::Rect2& r = *keep_clear;
        return x < r.end().x && x + box.x > r.position.x && y < r.end().y && y + box.y > r.position.y;
    };
    // Below where it fits; above when it does not, or when below would hide the last mark.
    text_below_ = below_fits && !(covers_previous(below) && above >= 0.0f && !covers_previous(above));
    float y = text_below_ ? below : above;
    // A target as tall as the screen leaves room on neither side: the box then stays on the
    // screen over the target rather than running off its top edge.
    y = std::clamp(y, 0.0f, std::max(0.0f, screen.y - box.y));
    text_node_->set_position({screen.x * 0.5f - box.x * 0.5f, y});
}

void GuideMask::set_finger_node_position(eng::Vec2 target_position, eng::Vec2 target_size) {
    if (!finger_node_) return;
    // The hand lies beyond one edge of the target, its tip on that edge. Of the four sides the
    // first whose hand keeps off the text box and the previous step's target wins: first the
    // side away from the text, then the other side, then right and left.
    const eng::Vec2 half = target_size * 0.5f;
    struct Side {
        eng::Vec2 tip;
        float rotation;
        float flip;
        eng::Rect2 hand;
    };
    const float reach = FINGER_REACH, across = FINGER_REACH * 0.5f;
    const eng::Vec2 top = target_position - eng::Vec2(0.0f, half.y),
                    bottom = target_position + eng::Vec2(0.0f, half.y);
    const eng::Vec2 right = target_position + eng::Vec2(half.x, 0.0f),
                    left = target_position - eng::Vec2(half.x, 0.0f);
    const Side from_above{top, 0.0f, -1.0f, eng::Rect2(top.x - across, top.y - reach, reach, reach)};
    const Side from_below{bottom, 0.0f, 1.0f, eng::Rect2(bottom.x - across, bottom.y, reach, reach)};
    const Side from_right{right, -1.5707964f, 1.0f, eng::Rect2(right.x, right.y - across, reach, reach)};
    const Side from_left{left, 1.5707964f, 1.0f, eng::Rect2(left.x - reach, left.y - across, reach, reach)};
    const Side order[] = {text_below_ ? from_above : from_below, text_below_ ? from_below : from_above,
                          from_right, from_left};
    const std::optional<eng::Rect2> previous = previous_target_rect();
    const eng::Rect2 box = text_node_ ? eng::Rect2(text_node_->position(), text_node_->size()) : eng::Rect2();
    auto overlaps = [](const eng::Rect2& a, const eng::Rect2& b) {
        return a.position.x < b.end().x && a.end().x > b.position.x && a.position.y < b.end().y &&
               a.end().y > b.position.y;
    };
    const Side* chosen = &order[0];
    for (const Side& side : order) {
        if (!overlaps(side.hand, box) && !(previous && overlaps(side.hand, *previous))) {
            chosen = &side;
            break;
        }
    }
    finger_node_->set_rotation(chosen->rotation);
    finger_node_->set_scale({1.0f, chosen->flip});
    finger_node_->set_position(chosen->tip);
    if (finger_animation_ && finger_animation_->has_animation(FINGER_ANIMATION))
        finger_animation_->play(FINGER_ANIMATION);
}

void GuideMask::set_finger_node_position(eng::Vec2 target_position) {
    if (!finger_node_) return;
    finger_node_->set_rotation(0.0f);
    finger_node_->set_position(target_position);
    // The fingertip stays on the target; the hand comes from the side away from the text box,
    // so it never covers the text.
    finger_node_->set_scale({1.0f, text_below_ ? -1.0f : 1.0f});
    if (finger_animation_ && finger_animation_->has_animation(FINGER_ANIMATION))
        finger_animation_->play(FINGER_ANIMATION);
}

bool GuideMask::has_point(eng::Vec2 local_point) const {
    const eng::Vec2 s = size();
    if (s.x <= 0.0f || s.y <= 0.0f) return false;
    if (mode == Mode::FULL_SCREEN_CLICK) return true;
    if (!hole_set_) return true;
    return !eng::GuideMaskEffect::hole_contains(hole_pos_, hole_size_, is_circle, local_point / s);
}

void GuideMask::gui_input(eng::InputEvent& event) {
    eng::Control::gui_input(event);
    // Whatever reaches the mask goes no further.
    event.handled = true;
    if (mode != Mode::FULL_SCREEN_CLICK || event.type != eng::InputType::POINTER_DOWN) return;
    Services* s = services_of(*this);
    if (s && s->guide)
        s->guide->hide_guide();
    else
        hide_guide();
}

void GuideMask::process(double dt) {
    (void)dt;
    if (!has_target_ || !is_visible()) return;
    if (!target()) {
        // The element under the cut-out is gone: the step closes like any other, so whoever
        // waits for it goes on instead of waiting for good.
        eng::log_warn("GuideMask: 引导目标已不存在，关闭当前引导");
        Services* s = services_of(*this);
        if (s && s->guide && s->guide->get_guide_layer() == this)
            s->guide->hide_guide();
        else
            hide_guide();
        return;
    }
    follow_target();
}

const eng::ClassInfo& GuideMask::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<GuideMask>("GuideMask", &eng::ColorRect::static_class_info())
            .method("hide_guide", [](GuideMask& self) { self.hide_guide(); })
            .method("set_jiantou",
                    [](GuideMask& self, const eng::MethodArgs& args) {
                        self.set_jiantou(args.empty() ? 0 : eng::to_int(args[0]));
                    })
            .build();
    return info;
}
