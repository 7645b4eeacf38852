/*
 * Works out where a control lies and how large it is, and offers those values to layouts as
 * properties. layout_pass turns anchors and offsets into position and size when the parent's
 * rectangle has changed, then lets the control sort its children. Changing anchors or offsets
 * clears the remembered parent rectangle, so the next pass applies them. Size changes here go
 * through set_size, which tells the control first and the listeners of resized after it.
 */
#include "engine/control.h"

#include <algorithm>

namespace eng {

// Read from right to left: move the pivot to the origin, scale, rotate, then move it to its place
// in the parent. With position (100, 50), pivot (20, 10) and scale 2, the pivot stays at (120, 60)
// while the top-left corner moves to (80, 40).
Transform2D Control::local_transform() const {
    return Transform2D::translation(position_ + pivot_offset_) * Transform2D::rotation(rotation_) *
           Transform2D::scaling(scale_) * Transform2D::translation(-pivot_offset_);
}

void Control::set_size(Vec2 s) {
    // Clamped before the comparison, so asking for -5 on an axis that is already 0 counts as no
    // change and emits nothing.
    s.x = std::max(0.0f, s.x);
    s.y = std::max(0.0f, s.y);
    if (s == size_) return;
    size_ = s;
    on_resized();
    resized.emit();
}

Vec2 Control::global_position() const {
    return global_transform().origin;
}

Rect2 Control::global_rect() const {
    // All four corners are needed: a square turned by 45 degrees has two opposite corners straight
    // above each other, and a box around just those would have no width.
    const Transform2D t = global_transform();
    const Vec2 c[4] = {t.xform({0, 0}), t.xform({size_.x, 0}), t.xform(size_), t.xform({0, size_.y})};
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 Control::global_center() const {
    return global_transform().xform(size_ * 0.5f);
}

bool Control::has_point(Vec2 p) const {
    // Takes a point in the control's own coordinates, as to_local gives. The right and bottom
    // edges are outside, so a width of 100 holds 99.9 but not 100, and an empty control holds no
    // point.
    return p.x >= 0 && p.y >= 0 && p.x < size_.x && p.y < size_.y;
}

void Control::gui_input(InputEvent& event) {
    gui_input_signal.emit(event);
}

Vec2 Control::to_local(Vec2 global_point) const {
    return global_transform().affine_inverse().xform(global_point);
}

Vec2 Control::minimum_size() const {
    const Vec2 c = content_minimum_size();
    return {std::max(c.x, custom_minimum_size_.x), std::max(c.y, custom_minimum_size_.y)};
}

void Control::set_anchors(float left, float top, float right, float bottom) {
    anchors_enabled_ = true;
    anchors_[0] = left;
    anchors_[1] = top;
    anchors_[2] = right;
    anchors_[3] = bottom;
    // A negative size cannot come from set_size, so this value differs from a real parent
    // rectangle and forces the next layout_pass to recompute.
    last_parent_rect_ = {-1, -1, -1, -1};
}

void Control::set_anchor_offsets(float left, float top, float right, float bottom) {
    offsets_[0] = left;
    offsets_[1] = top;
    offsets_[2] = right;
    offsets_[3] = bottom;
    last_parent_rect_ = {-1, -1, -1, -1};
}

void Control::set_full_rect() {
    set_anchors(0, 0, 1, 1);
    set_anchor_offsets(0, 0, 0, 0);
}

void Control::layout_pass(const Rect2& parent_rect) {
    // While the parent's rectangle stays the same, a position or size set elsewhere, such as by a
    // tween, is left alone; it is replaced once the parent moves or resizes.
    if (anchors_enabled_ && !(parent_rect == last_parent_rect_)) {
        last_parent_rect_ = parent_rect;
        const Vec2 ps = parent_rect.size;
        // Anchors are fractions of the parent's size, offsets are added lengths. In a parent of
        // 800x600 at (0, 0), anchors of 0.5 with offsets -100, -50, 100 and 50 run from (300, 250)
        // to (500, 350), a size of 200x100.
        const Vec2 begin =
            parent_rect.position + Vec2(ps.x * anchors_[0] + offsets_[0], ps.y * anchors_[1] + offsets_[1]);
        const Vec2 end =
            parent_rect.position + Vec2(ps.x * anchors_[2] + offsets_[2], ps.y * anchors_[3] + offsets_[3]);
        position_ = begin;
        set_size(end - begin);
    }
    // Runs on each pass, even with an unchanged rectangle, because children may have changed. It
    // follows set_size so that a container arranges them in its new size.
    sort_children();
}

namespace {
MouseFilter filter_from(const Variant& v, MouseFilter fallback) {
    if (auto s = std::get_if<std::string>(&v)) {
        if (*s == "stop") return MouseFilter::STOP;
        if (*s == "pass") return MouseFilter::PASS;
        if (*s == "ignore") return MouseFilter::IGNORE;
        return fallback;
    }
    // The range check keeps the cast from making a value outside the three filters.
    const int i = to_int(v, static_cast<int>(fallback));
    return i >= 0 && i <= 2 ? static_cast<MouseFilter>(i) : fallback;
}
}  // namespace

const ClassInfo& Control::static_class_info() {
    // Both rotation properties share one field in radians, so 90 written to "rotation_degrees"
    // reads back from "rotation" as about 1.571.
    static const ClassInfo info =
        ClassBuilder<Control>("Control", &CanvasItem::static_class_info())
            .property(
                "position", [](const Control& self) { return self.position_; },
                [](Control& self, const Variant& value) { self.position_ = to_vec2(value, self.position_); })
            .property(
                "position:x", [](const Control& self) { return self.position_.x; },
                [](Control& self, const Variant& value) {
                    self.position_.x = to_float(value, self.position_.x);
                })
            .property(
                "position:y", [](const Control& self) { return self.position_.y; },
                [](Control& self, const Variant& value) {
                    self.position_.y = to_float(value, self.position_.y);
                })
            .property(
                "size", [](const Control& self) { return self.size_; },
                [](Control& self, const Variant& value) { self.set_size(to_vec2(value, self.size_)); })
            .property(
                "scale", [](const Control& self) { return self.scale_; },
                [](Control& self, const Variant& value) { self.scale_ = to_vec2(value, self.scale_); })
            .property(
                "rotation", [](const Control& self) { return self.rotation_; },
                [](Control& self, const Variant& value) { self.rotation_ = to_float(value, self.rotation_); })
            .property(
                "rotation_degrees", [](const Control& self) { return self.rotation_ * 180.0f / PI; },
                [](Control& self, const Variant& value) { self.rotation_ = to_float(value) * PI / 180.0f; })
            .property(
                "pivot_offset", [](const Control& self) { return self.pivot_offset_; },
                [](Control& self, const Variant& value) {
                    self.pivot_offset_ = to_vec2(value, self.pivot_offset_);
                })
            .property(
                "mouse_filter", [](const Control& self) { return static_cast<int>(self.mouse_filter_); },
                [](Control& self, const Variant& value) {
                    self.mouse_filter_ = filter_from(value, self.mouse_filter_);
                })
            .property(
                "clip_contents", [](const Control& self) { return self.clip_contents_; },
                [](Control& self, const Variant& value) {
                    self.clip_contents_ = to_bool(value, self.clip_contents_);
                })
            .property(
                "custom_minimum_size", [](const Control& self) { return self.custom_minimum_size_; },
                [](Control& self, const Variant& value) {
                    self.custom_minimum_size_ = to_vec2(value, self.custom_minimum_size_);
                })
            .property(
                "size_flags_horizontal", [](const Control& self) { return self.size_flags_h_; },
                [](Control& self, const Variant& value) {
                    self.size_flags_h_ = to_int(value, self.size_flags_h_);
                })
            .property(
                "size_flags_vertical", [](const Control& self) { return self.size_flags_v_; },
                [](Control& self, const Variant& value) {
                    self.size_flags_v_ = to_int(value, self.size_flags_v_);
                })
            .write_only("anchors_preset", PropertyKind::STRING,
                        [](Control& self, const Variant& value) {
                            const std::string preset = to_string(value);
                            if (preset == "full_rect")
                                self.set_full_rect();
                            else if (preset == "center") {
                                // Offsets are kept, and with all anchors on one point they alone
                                // give the size; "full_rect" above resets them to 0.
                                self.set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
                            }
                        })
            .write_only("anchors", PropertyKind::COLOR,
                        [](Control& self, const Variant& value) {
                            // The Color carries left, top, right and bottom in r, g, b and a; a
                            // value of another type is ignored.
                            if (auto c = std::get_if<Color>(&value)) self.set_anchors(c->r, c->g, c->b, c->a);
                        })
            .write_only("offsets", PropertyKind::COLOR,
                        [](Control& self, const Variant& value) {
                            if (auto c = std::get_if<Color>(&value))
                                self.set_anchor_offsets(c->r, c->g, c->b, c->a);
                        })
            .write_only("screen_anchors", PropertyKind::BOOL,
                        [](Control& self, const Variant& value) {
                            self.screen_anchors_ = to_bool(value, self.screen_anchors_);
                        })
            .build();
    return info;
}

}  // namespace eng
