/*
 * Re-places and rescales a target element whenever the visible area changes. ready() picks the
 * target, reads the design size and lets remember() record the element's starting position and
 * scale; later updates start from those recorded values, not from the last result, so repeated
 * resizes do not add up. The setters store their values at once but touch the element only after
 * is_initialized is set. Changes to the element go through update_transform(), which first checks
 * that the target still exists.
 */
#include "front/auto_scale_position.h"

#include <algorithm>

#include "engine/canvas_item.h"
#include "engine/renderer.h"
#include "engine/scene_tree.h"

// The raw pointer is returned only while its lifetime handle is alive, so a destroyed target reads
// as null.
eng::CanvasItem* AutoScalePosition::target_node() const {
    return target_ && !target_life_.expired() ? target_ : nullptr;
}

void AutoScalePosition::ready() {
    // A target set beforehand is kept; otherwise the parent is used, or null if it is not a
    // CanvasItem. is_initialized is still false, so this call stores the target and changes
    // nothing else.
    if (!target_node()) set_target_node(dynamic_cast<eng::CanvasItem*>(parent()));
    // Must precede remember(), which divides by the design size.
    read_design_size();
    remember();
    if (tree())
        tree()->size_changed.connect(lifetime(), [this] {
            if (is_initialized) update_transform();
        });
    update_transform();
    is_initialized = true;
}

void AutoScalePosition::read_design_size() {
    // The project's design viewport; the fallback stays for a project that has none.
    design_width = eng::DESIGN_WIDTH > 0.0f ? eng::DESIGN_WIDTH : FALLBACK_DESIGN_WIDTH;
    design_height = eng::DESIGN_HEIGHT > 0.0f ? eng::DESIGN_HEIGHT : FALLBACK_DESIGN_HEIGHT;
}

void AutoScalePosition::remember() {
    eng::CanvasItem* t = target_node();
    if (!t) return;
    original_position_ = eng::to_vec2(t->get_property("position"));
    // Falls back to (1, 1) instead of zero, so a target whose scale cannot be read is not shrunk
    // to nothing.
    original_scale_ = eng::to_vec2(t->get_property("scale"), {1.0f, 1.0f});
    // Position as a share of the design size: x = 180 in a width of 720 is stored as 0.25.
    calculated_relative_position_ = {original_position_.x / design_width,
                                     original_position_.y / design_height};
}

// The new target's present position and scale become its base values. The former target keeps
// whatever was last applied to it.
void AutoScalePosition::set_target_node(eng::CanvasItem* target) {
    target_ = target;
    target_life_ = target ? target->lifetime().weak() : std::weak_ptr<void>();
    if (is_initialized) {
        remember();
        update_transform();
    }
}

void AutoScalePosition::refresh_design_window_size() {
    read_design_size();
    if (is_initialized) {
        remember();
        update_transform();
    }
}

void AutoScalePosition::set_scale_limits(float new_min_scale, float new_max_scale) {
    min_scale = new_min_scale;
    max_scale = new_max_scale;
    if (is_initialized) update_transform();
}

// Switching off leaves the last applied scale in place; nothing puts the original back.
void AutoScalePosition::set_auto_scale_enabled(bool enabled) {
    enable_auto_scale = enabled;
    if (is_initialized) update_transform();
}

void AutoScalePosition::set_auto_position_enabled(bool enabled) {
    enable_auto_position = enabled;
    if (is_initialized) update_transform();
}

void AutoScalePosition::update_transform() {
    if (!target_node()) return;
    if (enable_auto_scale) apply_scale();
    if (enable_auto_position) apply_position();
}

// Relies on update_transform() having checked the target, since target_ is used here without a
// test.
void AutoScalePosition::apply_scale() {
    const eng::Rect2 visible =
        tree() ? tree()->visible_rect() : eng::Rect2(0, 0, design_width, design_height);
    // Limits given the wrong way round still give a usable range.
    const float lo = std::min(min_scale, max_scale), hi = std::max(min_scale, max_scale);
    // Only the width counts, and both axes get the same factor. With a design width of 720 and
    // limits 0.1 to 3, a visible width of 1080 gives 1.5, and 3600 gives 5, cut to 3. std::clamp
    // requires lo <= hi, hence the ordering above.
    const float factor = std::clamp(visible.size.x / design_width, lo, hi);
    target_->set_property("scale", original_scale_ * factor);
}

void AutoScalePosition::apply_position() {
    const eng::Rect2 visible =
        tree() ? tree()->visible_rect() : eng::Rect2(0, 0, design_width, design_height);
    // A stored share of 0.25 in a visible width of 1080 gives 270, shifted by the visible area's
    // own origin. Without a tree the area is the design rectangle, which leads back to the
    // original position.
    target_->set_property("position", visible.position + visible.size * calculated_relative_position_);
}

// These setters write the field alone; a change made after ready() shows at the next
// update_transform(). An unreadable value keeps the present setting.
const eng::ClassInfo& AutoScalePosition::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<AutoScalePosition>("AutoScalePosition", &eng::Node::static_class_info())
            .property(
                "min_scale", [](const AutoScalePosition& self) { return self.min_scale; },
                [](AutoScalePosition& self, const eng::Variant& value) {
                    self.min_scale = eng::to_float(value, self.min_scale);
                })
            .property(
                "max_scale", [](const AutoScalePosition& self) { return self.max_scale; },
                [](AutoScalePosition& self, const eng::Variant& value) {
                    self.max_scale = eng::to_float(value, self.max_scale);
                })
            .property(
                "enable_auto_scale", [](const AutoScalePosition& self) { return self.enable_auto_scale; },
                [](AutoScalePosition& self, const eng::Variant& value) {
                    self.enable_auto_scale = eng::to_bool(value, self.enable_auto_scale);
                })
            .property(
                "enable_auto_position",
                [](const AutoScalePosition& self) { return self.enable_auto_position; },
                [](AutoScalePosition& self, const eng::Variant& value) {
                    self.enable_auto_position = eng::to_bool(value, self.enable_auto_position);
                })
            .build();
    return info;
}
