#pragma once
// A frame's drawing as plain data: triangles grouped by texture and clip rectangle, in
// draw order, in design coordinates (1920x1080). Building it costs no rasterising; the
// rasteriser turns it into SDL_RenderGeometry calls only for frames that are shown.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace eng {

class Texture;

struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;  // normalised texture coordinates (0..1)
};

struct DrawCommand {
    const Texture* texture = nullptr;  // nullptr: solid colour
    bool clipped = false;
    Rect2 clip;  // design coordinates, when clipped
    uint32_t first_index = 0;
    uint32_t index_count = 0;
};

class DrawList {
public:
    void clear();

    // Appends triangles; indices are relative to the given vertices. Merges into the previous
    // command when texture and clip match. Nothing is added inside an empty clip, and a batch
    // with an index out of range is dropped (logged).
    void add_triangles(const Texture* texture, const Vertex* vertices, size_t vertex_count,
                       const int* indices, size_t index_count);
    // A quad given by four corners (top-left, top-right, bottom-right, bottom-left) and their uvs.
    void add_quad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color);

    void push_clip(const Rect2& rect);  // intersected with the current clip
    void pop_clip();                    // an unmatched pop is ignored
    bool clipped() const { return !clip_stack_.empty(); }
    const Rect2& current_clip() const;  // meaningful when clipped()

    std::vector<Vertex>& vertices() { return vertices_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<Rect2> clip_stack_;
};

}  // namespace eng
