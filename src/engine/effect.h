#pragma once
// Effects with named parameters stand in for shaders. An effect is attached to a canvas item;
// it may draw in place of the item (masks, wipes) and may reshape the vertices that the item's
// subtree produced (the card tilt), all with SDL_RenderGeometry-ready triangles.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/draw_list.h"
#include "engine/variant.h"

namespace eng {

class Canvas;
class CanvasItem;

class Effect {
public:
    virtual ~Effect() = default;
    virtual const char* effect_name() const = 0;

    void set_shader_parameter(std::string_view name, const Variant& value) {
        params_[std::string(name)] = value;
    }
    Variant get_shader_parameter(std::string_view name) const {
        auto it = params_.find(name);
        return it == params_.end() ? Variant() : it->second;
    }
    bool has_shader_parameter(std::string_view name) const { return params_.find(name) != params_.end(); }
    float param_float(std::string_view name, float fallback = 0.0f) const {
        return to_float(get_shader_parameter(name), fallback);
    }

    // A private copy with the same parameters, so two items never share values.
    virtual std::shared_ptr<Effect> duplicate() const = 0;

    // When true, the item's own draw() is replaced by draw_effect().
    virtual bool replaces_draw() const { return false; }
    // Draws in the item's local space; rect is the item's local rectangle.
    virtual void draw_effect(Canvas& canvas, const CanvasItem& item, const Rect2& rect) {
        (void)canvas;
        (void)item;
        (void)rect;
    }
    // Draws over the item and its children (a shine band), in the item's local space.
    virtual void draw_overlay(Canvas& canvas, const CanvasItem& item, const Rect2& rect) {
        (void)canvas;
        (void)item;
        (void)rect;
    }
    // Reshapes the vertices [first, last) that the item and its subtree produced, in design space.
    // global_rect is the item's rectangle mapped to design space (axis-aligned bounds).
    virtual void post_process(DrawList& list, size_t first_vertex, size_t last_vertex,
                              const Rect2& global_rect) {
        (void)list;
        (void)first_vertex;
        (void)last_vertex;
        (void)global_rect;
    }

protected:
    std::map<std::string, Variant, std::less<>> params_;
};

using EffectRef = std::shared_ptr<Effect>;

}  // namespace eng
