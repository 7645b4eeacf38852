#include "engine/canvas_item.h"

namespace eng {

Transform2D CanvasItem::global_transform() const {
    Transform2D t = local_transform();
    for (const Node* n = parent(); n; n = n->parent()) {
        if (n->is_canvas_layer()) break;
        if (n->is_canvas_item()) t = static_cast<const CanvasItem*>(n)->local_transform() * t;
    }
    return t;
}

bool CanvasItem::set_property(std::string_view name, const Variant& value) {
    if (name == "modulate") {
        modulate_ = to_color(value, modulate_);
        return true;
    }
    if (name == "self_modulate") {
        self_modulate_ = to_color(value, self_modulate_);
        return true;
    }
    if (name == "modulate:a") {
        modulate_.a = to_float(value, modulate_.a);
        return true;
    }
    if (name == "self_modulate:a") {
        self_modulate_.a = to_float(value, self_modulate_.a);
        return true;
    }
    return Node::set_property(name, value);
}

Variant CanvasItem::get_property(std::string_view name) const {
    if (name == "modulate") return modulate_;
    if (name == "self_modulate") return self_modulate_;
    if (name == "modulate:a") return modulate_.a;
    if (name == "self_modulate:a") return self_modulate_.a;
    return Node::get_property(name);
}

Transform2D Node2D::local_transform() const {
    return Transform2D::translation(position_) * Transform2D::rotation(rotation_) *
           Transform2D::scaling(scale_);
}

Vec2 Node2D::global_position() const {
    return global_transform().origin;
}

void Node2D::set_global_position(Vec2 p) {
    Transform2D parent_t;
    if (auto item = dynamic_cast<const CanvasItem*>(parent())) parent_t = item->global_transform();
    position_ = parent_t.affine_inverse().xform(p);
}

bool Node2D::set_property(std::string_view name, const Variant& value) {
    if (name == "position") {
        position_ = to_vec2(value, position_);
        return true;
    }
    if (name == "position:x") {
        position_.x = to_float(value, position_.x);
        return true;
    }
    if (name == "position:y") {
        position_.y = to_float(value, position_.y);
        return true;
    }
    if (name == "rotation") {
        rotation_ = to_float(value, rotation_);
        return true;
    }
    if (name == "rotation_degrees") {
        rotation_ = to_float(value) * PI / 180.0f;
        return true;
    }
    if (name == "scale") {
        scale_ = to_vec2(value, scale_);
        return true;
    }
    return CanvasItem::set_property(name, value);
}

Variant Node2D::get_property(std::string_view name) const {
    if (name == "position") return position_;
    if (name == "position:x") return position_.x;
    if (name == "position:y") return position_.y;
    if (name == "rotation") return rotation_;
    if (name == "rotation_degrees") return rotation_ * 180.0f / PI;
    if (name == "scale") return scale_;
    return CanvasItem::get_property(name);
}

bool CanvasLayer::set_property(std::string_view name, const Variant& value) {
    if (name == "layer") {
        layer_ = to_int(value, layer_);
        return true;
    }
    return Node::set_property(name, value);
}

Variant CanvasLayer::get_property(std::string_view name) const {
    if (name == "layer") return layer_;
    return Node::get_property(name);
}

}  // namespace eng
