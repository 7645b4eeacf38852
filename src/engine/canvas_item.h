#pragma once
// Things that draw: a local transform, modulate (inherited by children) and self_modulate
// (this item only), an optional effect, and clipping of children.

#include "engine/effect.h"
#include "engine/math.h"
#include "engine/node.h"

namespace eng {

class Canvas;

class CanvasItem : public Node {
public:
    using Node::Node;
    ENG_CLASS_INFO()
    bool is_canvas_item() const override { return true; }

    virtual Transform2D local_transform() const { return {}; }
    // The item's own rectangle in local space (controls: 0..size; sprites: their picture).
    virtual Rect2 local_rect() const { return {}; }
    virtual bool clips_children() const { return false; }
    // Draws this item only; children are drawn by the tree.
    virtual void draw(Canvas& canvas) { (void)canvas; }

    Transform2D global_transform() const;

    Color modulate() const { return modulate_; }
    void set_modulate(Color c) { modulate_ = c; }
    Color self_modulate() const { return self_modulate_; }

    const EffectRef& effect() const { return effect_; }
    void set_effect(EffectRef effect) { effect_ = std::move(effect); }
    // Convenience for the shader-parameter contract; a no-op without an effect.
    void set_shader_parameter(std::string_view name, const Variant& value) {
        if (effect_) effect_->set_shader_parameter(name, value);
    }

private:
    Color modulate_ = Color::white();
    Color self_modulate_ = Color::white();
    EffectRef effect_;
};

// A 2D element placed by position, rotation and scale (figures, sprites, markers).
class Node2D : public CanvasItem {
public:
    using CanvasItem::CanvasItem;
    ENG_CLASS_INFO()
    Transform2D local_transform() const override;

    Vec2 position() const { return position_; }
    void set_position(Vec2 p) { position_ = p; }
    float rotation() const { return rotation_; }
    void set_rotation(float radians) { rotation_ = radians; }
    Vec2 scale() const { return scale_; }
    void set_scale(Vec2 s) { scale_ = s; }
    Vec2 global_position() const;

private:
    Vec2 position_;
    float rotation_ = 0.0f;
    Vec2 scale_{1, 1};
};

// Draws its subtree in its own pass, ordered by layer: scenes 0, toasts/tutorial/transition 100,
// the input block 1000. A higher layer is drawn later and receives pointer input first.
class CanvasLayer : public Node {
public:
    using Node::Node;
    ENG_CLASS_INFO()
    bool is_canvas_layer() const override { return true; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

private:
    int layer_ = 1;
};

}  // namespace eng
