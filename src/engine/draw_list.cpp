/*
 * Collects triangles into shared vertex and index arrays, with commands that each cover one
 * contiguous run of indices. A batch either extends the last command or opens a new one, so draw
 * order is kept. The clip stack's top is applied to each batch as it is added; later pushes and
 * pops do not alter earlier commands.
 */
#include "engine/draw_list.h"

#include "engine/log.h"

namespace eng {

void DrawList::clear() {
    // Keeps capacity: the next frame is usually the same size.
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clip_stack_.clear();
}

// The reference points into the stack, so use it before the next push, pop or clear.
const Rect2& DrawList::current_clip() const {
    static const Rect2 none;
    return clip_stack_.empty() ? none : clip_stack_.back();
}

void DrawList::add_triangles(const Texture* texture, const Vertex* vertices, size_t vertex_count,
                             const int* indices, size_t index_count) {
    if (vertex_count == 0 || index_count < 3 || !vertices || !indices) return;
    const bool clip_on = !clip_stack_.empty();
    if (clip_on) {
        const Rect2& c = clip_stack_.back();
        if (c.size.x <= 0.0f || c.size.y <= 0.0f) return;
    }
    // Checked before anything is appended, so a rejected batch leaves the list as it was.
    for (size_t i = 0; i < index_count; ++i) {
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertex_count) {
            log_error("Draw list: triangle index " + std::to_string(indices[i]) + " out of range");
            return;
        }
    }
    index_count -= index_count % 3;

    // With 4 vertices already stored, a quad's 0, 1, 2, 0, 2, 3 become 4, 5, 6, 4, 6, 7.
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertex_count);
    const auto first = static_cast<uint32_t>(indices_.size());
    for (size_t i = 0; i < index_count; ++i) indices_.push_back(base + indices[i]);

    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        // Only the last command can grow: its indices end where the new ones start.
        if (last.texture == texture && last.clipped == clip_on &&
            (!clip_on || last.clip == clip_stack_.back())) {
            last.index_count += static_cast<uint32_t>(index_count);
            return;
        }
    }
    DrawCommand cmd;
    cmd.texture = texture;
    cmd.clipped = clip_on;
    if (clip_on) cmd.clip = clip_stack_.back();
    cmd.first_index = first;
    cmd.index_count = static_cast<uint32_t>(index_count);
    commands_.push_back(cmd);
}

void DrawList::add_quad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
    static constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
    const Vertex v[4] = {{corners[0], color, uvs[0]},
                         {corners[1], color, uvs[1]},
                         {corners[2], color, uvs[2]},
                         {corners[3], color, uvs[3]}};
    add_triangles(texture, v, 4, QUAD_INDICES, 6);
}

void DrawList::push_clip(const Rect2& rect) {
    Rect2 r = rect;
    if (r.size.x < 0.0f) r.size.x = 0.0f;
    if (r.size.y < 0.0f) r.size.y = 0.0f;
    // Stored already intersected, so the top entry alone is the whole effective clip. Even an
    // empty one is pushed, to keep pops paired.
    if (!clip_stack_.empty()) r = clip_stack_.back().intersection(r);
    clip_stack_.push_back(r);
}

void DrawList::pop_clip() {
    if (!clip_stack_.empty()) clip_stack_.pop_back();
}

}  // namespace eng
