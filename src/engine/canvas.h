#pragma once
// What a node draws with: the current transform and modulate over a DrawList.
// Nodes push their own transform/modulate while their subtree draws.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/draw_list.h"
#include "engine/math.h"

namespace eng {

class Texture;
class Font;

enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, CENTER, BOTTOM };

class Canvas {
public:
    explicit Canvas(DrawList& list) : list_(list) {}

    DrawList& list() { return list_; }
    // Design space to output pixels, when the frame is drawn for a known output: the pieces of
    // a nine-patch then meet on whole pixels (see draw_nine_patch). Unset, nothing is snapped.
    void set_pixel_grid(const std::optional<Transform2D>& design_to_output) {
        pixel_grid_ = design_to_output;
    }
    const Transform2D& transform() const { return transform_; }
    Color modulate() const { return modulate_; }

    // Transform/modulate stack; push multiplies onto the current one. Colours are clamped to 0..1
    // and fully transparent shapes are skipped.
    void push(const Transform2D& local, Color modulate);
    void pop();
    // Clip to a local rectangle (its axis-aligned bounds in design space).
    void push_clip_local(const Rect2& local_rect);
    void pop_clip();

    void draw_rect(const Rect2& rect, Color color);
    // src in texture pixels; an empty src means the whole texture.
    void draw_texture(const Texture* texture, const Rect2& dest, Color color = Color::white(), Rect2 src = {},
                      bool flip_h = false, bool flip_v = false);
    // Nine-patch: margins in texture pixels (left, top, right, bottom). With a pixel grid and no
    // rotation or shear, the nine pieces are cut on whole output pixels, so no seam opens
    // between them at a fractional scale.
    void draw_nine_patch(const Texture* texture, const Rect2& dest, float left, float top, float right,
                         float bottom, Color color = Color::white());
    // Any simple polygon, convex or not (ear clipping).
    void draw_polygon(const std::vector<Vec2>& points, Color color);
    void draw_circle(Vec2 center, float radius, Color color, int segments = 48);
    // Raw local-space triangles.
    void draw_triangles(const Texture* texture, const std::vector<Vertex>& local_vertices,
                        const std::vector<int>& indices);

private:
    DrawList& list_;
    Transform2D transform_;
    Color modulate_ = Color::white();
    std::vector<std::pair<Transform2D, Color>> stack_;
    std::optional<Transform2D> pixel_grid_;
};

}  // namespace eng
