/*
 * Composes item transforms up the tree and publishes item fields as properties that can be read
 * and written by name. Each static_class_info builds one description on its first call and links
 * it to the base class's, so a name looked up on Node2D also reaches those of CanvasItem. The
 * setters write straight into the fields that drawing and global_transform read, so a changed
 * position shows in the next transform computed; nothing is cached.
 */
#include "engine/canvas_item.h"

namespace eng {

// Walks up from the item, skipping plain nodes without breaking the chain. A canvas layer ends the
// walk, so the result is relative to the nearest layer above.
Transform2D CanvasItem::global_transform() const {
    Transform2D t = local_transform();
    for (const Node* n = parent(); n; n = n->parent()) {
        if (n->is_canvas_layer()) break;
        // The parent goes on the left so that the child's transform applies first: a child at x 10
        // under a parent at x 100 with scale 2 lands at 120.
        if (n->is_canvas_item()) t = static_cast<const CanvasItem*>(n)->local_transform() * t;
    }
    return t;
}

const ClassInfo& CanvasItem::static_class_info() {
    static const ClassInfo info =
        ClassBuilder<CanvasItem>("CanvasItem", &Node::static_class_info())
            .property(
                "modulate", [](const CanvasItem& self) { return self.modulate_; },
                [](CanvasItem& self, const Variant& value) {
                    self.modulate_ = to_color(value, self.modulate_);
                })
            .property(
                "self_modulate", [](const CanvasItem& self) { return self.self_modulate_; },
                [](CanvasItem& self, const Variant& value) {
                    self.self_modulate_ = to_color(value, self.self_modulate_);
                })
            .property(
                "modulate:a", [](const CanvasItem& self) { return self.modulate_.a; },
                [](CanvasItem& self, const Variant& value) {
                    // Writes alpha alone, so a fade keeps the red, green and blue set through
                    // modulate.
                    self.modulate_.a = to_float(value, self.modulate_.a);
                })
            .property(
                "self_modulate:a", [](const CanvasItem& self) { return self.self_modulate_.a; },
                [](CanvasItem& self, const Variant& value) {
                    self.self_modulate_.a = to_float(value, self.self_modulate_.a);
                })
            .build();
    return info;
}

// Scales, then rotates, then moves. With scale 2, a half turn and position (10, 0), the local
// point (1, 0) goes to (2, 0), (-2, 0) and finally (8, 0).
Transform2D Node2D::local_transform() const {
    return Transform2D::translation(position_) * Transform2D::rotation(rotation_) *
           Transform2D::scaling(scale_);
}

Vec2 Node2D::global_position() const {
    return global_transform().origin;
}

const ClassInfo& Node2D::static_class_info() {
    // rotation and rotation_degrees share one field held in radians: writing 90 degrees stores
    // about 1.571.
    static const ClassInfo info =
        ClassBuilder<Node2D>("Node2D", &CanvasItem::static_class_info())
            .property(
                "position", [](const Node2D& self) { return self.position_; },
                [](Node2D& self, const Variant& value) { self.position_ = to_vec2(value, self.position_); })
            .property(
                "position:x", [](const Node2D& self) { return self.position_.x; },
                [](Node2D& self, const Variant& value) {
                    self.position_.x = to_float(value, self.position_.x);
                })
            .property(
                "position:y", [](const Node2D& self) { return self.position_.y; },
                [](Node2D& self, const Variant& value) {
                    self.position_.y = to_float(value, self.position_.y);
                })
            .property(
                "rotation", [](const Node2D& self) { return self.rotation_; },
                [](Node2D& self, const Variant& value) { self.rotation_ = to_float(value, self.rotation_); })
            .property(
                "rotation_degrees", [](const Node2D& self) { return self.rotation_ * 180.0f / PI; },
                [](Node2D& self, const Variant& value) { self.rotation_ = to_float(value) * PI / 180.0f; })
            .property(
                "scale", [](const Node2D& self) { return self.scale_; },
                [](Node2D& self, const Variant& value) { self.scale_ = to_vec2(value, self.scale_); })
            .build();
    return info;
}

// The base is Node, not CanvasItem, so lookups on a layer never pass through CanvasItem's
// properties.
const ClassInfo& CanvasLayer::static_class_info() {
    static const ClassInfo info =
        ClassBuilder<CanvasLayer>("CanvasLayer", &Node::static_class_info())
            .property(
                "layer", [](const CanvasLayer& self) { return self.layer_; },
                [](CanvasLayer& self, const Variant& value) { self.layer_ = to_int(value, self.layer_); })
            .build();
    return info;
}

}  // namespace eng
