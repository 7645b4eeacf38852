#include "engine/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/texture.h"

namespace eng {
namespace {

Color clamp_color(Color c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool has_neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool has_pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(has_neg && has_pos);
}

// Ear clipping: polygons here are small (masks, shapes), so O(n^2) is fine and concave outlines
// come out right, which a fan would not.
std::vector<int> triangulate(const std::vector<Vec2>& pts) {
    const int n = static_cast<int>(pts.size());
    std::vector<int> out;
    if (n < 3) return out;
    float area = 0.0f;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i) idx[i] = area >= 0 ? i : n - 1 - i;  // counter-clockwise in y-down maths
    out.reserve(static_cast<size_t>(n - 2) * 3);
    int guard = 0;
    while (idx.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        const int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            const Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (cross(a, b, c) <= 0.0f) continue;  // reflex or degenerate
            bool ear = true;
            for (int j = 0; j < m && ear; ++j) {
                const int k = idx[j];
                if (k == ia || k == ib || k == ic) continue;
                if (inside_triangle(pts[k], a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting or degenerate: fan the rest
    }
    for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

// The edges of one run of pieces (left to right or top to bottom, in local units) moved onto
// whole output pixels, for an axis with the given scale and offset to output pixels. SDL's
// software renderer copies an axis-aligned textured quad as a rectangle whose position and size
// it cuts to whole pixels each on its own, so pieces ending between pixels leave a pixel
// uncovered or covered twice. Each piece starts a quarter pixel after its first whole pixel and
// ends half a pixel after its last edge, which any cut (and any GPU's pixel-centre rule) reads as
// exactly those pixels, with room for the rounding of the transforms that follow.
struct SnappedRun {
    float start[3], end[3];
    bool empty[3];
};
SnappedRun snap_run(const float (&edges)[4], float scale, float offset) {
    SnappedRun run{};
    float px[4];
    for (int i = 0; i < 4; ++i) px[i] = std::round(edges[i] * scale + offset);
    for (int i = 0; i < 3; ++i) {
        const float lo = std::min(px[i], px[i + 1]), hi = std::max(px[i], px[i + 1]);
        run.empty[i] = hi <= lo;
        const float first = (lo + 0.25f - offset) / scale, last = (hi + 0.5f - offset) / scale;
        // A mirrored axis runs the other way in output pixels.
        run.start[i] = scale > 0 ? first : last;
        run.end[i] = scale > 0 ? last : first;
    }
    return run;
}

}  // namespace

void Canvas::push(const Transform2D& local, Color modulate) {
    stack_.emplace_back(transform_, modulate_);
    transform_ = transform_ * local;
    modulate_ = modulate_ * modulate;
}

void Canvas::pop() {
    if (stack_.empty()) return;
    transform_ = stack_.back().first;
    modulate_ = stack_.back().second;
    stack_.pop_back();
}

void Canvas::push_clip_local(const Rect2& r) {
    const Vec2 p[4] = {transform_.xform(r.position), transform_.xform({r.end().x, r.position.y}),
                       transform_.xform(r.end()), transform_.xform({r.position.x, r.end().y})};
    Vec2 lo = p[0], hi = p[0];
    for (const Vec2& q : p) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    list_.push_clip(Rect2(lo, hi - lo));
}

void Canvas::pop_clip() {
    list_.pop_clip();
}

void Canvas::draw_rect(const Rect2& rect, Color color) {
    const Color c = clamp_color(color * modulate_);
    if (c.a <= 0.0f) return;
    const Vec2 corners[4] = {transform_.xform(rect.position),
                             transform_.xform({rect.end().x, rect.position.y}), transform_.xform(rect.end()),
                             transform_.xform({rect.position.x, rect.end().y})};
    static constexpr Vec2 UVS[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list_.add_quad(nullptr, corners, UVS, c);
}

void Canvas::draw_texture(const Texture* texture, const Rect2& dest, Color color, Rect2 src, bool flip_h,
                          bool flip_v) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    const Color c = clamp_color(color * modulate_);
    if (c.a <= 0.0f) return;
    if (src.size.x <= 0.0f || src.size.y <= 0.0f) {
        src = Rect2(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    }
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    float u0 = src.position.x / tw, v0 = src.position.y / th;
    float u1 = src.end().x / tw, v1 = src.end().y / th;
    if (flip_h) std::swap(u0, u1);
    if (flip_v) std::swap(v0, v1);
    const Vec2 corners[4] = {transform_.xform(dest.position),
                             transform_.xform({dest.end().x, dest.position.y}), transform_.xform(dest.end()),
                             transform_.xform({dest.position.x, dest.end().y})};
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    list_.add_quad(texture, corners, uvs, c);
}

void Canvas::draw_nine_patch(const Texture* texture, const Rect2& dest, float left, float top, float right,
                             float bottom, Color color) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    left = std::clamp(left, 0.0f, tw);
    right = std::clamp(right, 0.0f, tw - left);
    top = std::clamp(top, 0.0f, th);
    bottom = std::clamp(bottom, 0.0f, th - top);
    // Margins shrink together when the destination is smaller than they are.
    float dl = left, dr = right, dt = top, db = bottom;
    if (dl + dr > dest.size.x && dl + dr > 0) {
        const float k = std::max(dest.size.x, 0.0f) / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > dest.size.y && dt + db > 0) {
        const float k = std::max(dest.size.y, 0.0f) / (dt + db);
        dt *= k;
        db *= k;
    }
    const float sx[4] = {0, left, tw - right, tw};
    const float sy[4] = {0, top, th - bottom, th};
    const float dx[4] = {dest.position.x, dest.position.x + dl, dest.end().x - dr, dest.end().x};
    const float dy[4] = {dest.position.y, dest.position.y + dt, dest.end().y - db, dest.end().y};
    SnappedRun cols{}, rows{};
    bool snapped = false;
    if (pixel_grid_) {
        const Transform2D full = *pixel_grid_ * transform_;
        // Only an upright, unsheared piece lands on the grid as a rectangle.
        snapped = full.x.y == 0.0f && full.y.x == 0.0f && full.x.x != 0.0f && full.y.y != 0.0f;
        if (snapped) {
            cols = snap_run(dx, full.x.x, full.origin.x);
            rows = snap_run(dy, full.y.y, full.origin.y);
        }
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (sx[i + 1] <= sx[i] || sy[j + 1] <= sy[j] || dx[i + 1] <= dx[i] || dy[j + 1] <= dy[j])
                continue;
            Rect2 piece(dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
            if (snapped) {
                if (cols.empty[i] || rows.empty[j]) continue;
                piece = Rect2(cols.start[i], rows.start[j], cols.end[i] - cols.start[i],
                              rows.end[j] - rows.start[j]);
            }
            draw_texture(texture, piece, color, {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]});
        }
    }
}

void Canvas::draw_polygon(const std::vector<Vec2>& points, Color color) {
    const Color c = clamp_color(color * modulate_);
    if (points.size() < 3 || c.a <= 0.0f) return;
    const std::vector<int> indices = triangulate(points);
    if (indices.empty()) return;
    std::vector<Vertex> v;
    v.reserve(points.size());
    for (const Vec2& p : points) v.push_back({transform_.xform(p), c, {}});
    list_.add_triangles(nullptr, v.data(), v.size(), indices.data(), indices.size());
}

void Canvas::draw_circle(Vec2 center, float radius, Color color, int segments) {
    const Color c = clamp_color(color * modulate_);
    if (radius <= 0.0f || c.a <= 0.0f) return;
    segments = std::clamp(segments, 3, 1024);
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(static_cast<size_t>(segments) + 1);
    idx.reserve(static_cast<size_t>(segments) * 3);
    v.push_back({transform_.xform(center), c, {}});
    for (int i = 0; i < segments; ++i) {
        const float a = TAU * static_cast<float>(i) / static_cast<float>(segments);
        v.push_back({transform_.xform(center + Vec2(std::cos(a), std::sin(a)) * radius), c, {}});
        idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % segments});
    }
    list_.add_triangles(nullptr, v.data(), v.size(), idx.data(), idx.size());
}

void Canvas::draw_triangles(const Texture* texture, const std::vector<Vertex>& local_vertices,
                            const std::vector<int>& indices) {
    if (local_vertices.empty() || indices.size() < 3) return;
    std::vector<Vertex> v;
    v.reserve(local_vertices.size());
    for (const Vertex& lv : local_vertices) {
        v.push_back({transform_.xform(lv.position), clamp_color(lv.color * modulate_), lv.uv});
    }
    list_.add_triangles(texture, v.data(), v.size(), indices.data(), indices.size());
}

}  // namespace eng
