#include "engine/effects/guide_mask_effect.h"

#include <cmath>
#include <vector>

#include "engine/canvas.h"

namespace eng {
namespace {

constexpr Color DEFAULT_MASK_COLOR{0.0f, 0.0f, 0.0f, 0.6f};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    int add(Vec2 p, Color c) {
        vertices.push_back({p, c, {}});
        return static_cast<int>(vertices.size()) - 1;
    }
    void tri(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    void rect(float x0, float y0, float x1, float y1, Color c) {
        const int i = add({x0, y0}, c), j = add({x1, y0}, c), k = add({x1, y1}, c), l = add({x0, y1}, c);
        tri(i, j, k);
        tri(i, k, l);
    }
};

// The ring between an outer box and an inner box (inner inside outer), as one mesh with shared
// corners: a software rasteriser leaves hairlines between quads that merely touch.
// Inner corners and mids: top-left, top, top-right, right, bottom-right, bottom, bottom-left, left.
void ring(Mesh& m, Vec2 outer_lo, Vec2 outer_hi, const int inner[8], Color c) {
    const int o[4] = {m.add(outer_lo, c), m.add({outer_hi.x, outer_lo.y}, c), m.add(outer_hi, c),
                      m.add({outer_lo.x, outer_hi.y}, c)};
    for (int k = 0; k < 4; ++k) {
        const int a = o[k], b = o[(k + 1) % 4];
        const int ca = inner[2 * k], mid = inner[2 * k + 1], cb = inner[(2 * k + 2) % 8];
        m.tri(a, b, mid);
        m.tri(a, mid, ca);
        m.tri(b, cb, mid);
    }
}

// Corners and mids of a box, in ring order.
void box_points(Mesh& m, Vec2 lo, Vec2 hi, Color c, int out[8]) {
    const Vec2 mid = (lo + hi) * 0.5f;
    const Vec2 p[8] = {lo, {mid.x, lo.y}, {hi.x, lo.y}, {hi.x, mid.y},
                       hi, {mid.x, hi.y}, {lo.x, hi.y}, {lo.x, mid.y}};
    for (int i = 0; i < 8; ++i) out[i] = m.add(p[i], c);
}

}  // namespace

GuideMaskEffect::GuideMaskEffect() {
    params_["is_circle"] = 0.0f;
    params_["mask_color"] = DEFAULT_MASK_COLOR;
    params_["edge_softness"] = 0.0f;
}

std::shared_ptr<Effect> GuideMaskEffect::duplicate() const {
    auto copy = std::make_shared<GuideMaskEffect>();
    copy->params_ = params_;
    return copy;
}

bool GuideMaskEffect::hole_contains(Vec2 hole_pos, Vec2 hole_size, bool is_circle, Vec2 uv) {
    if (is_circle) return (uv - hole_pos).length() < hole_size.x;
    return std::abs(uv.x - hole_pos.x) < hole_size.x && std::abs(uv.y - hole_pos.y) < hole_size.y;
}

bool GuideMaskEffect::has_hole() const {
    return !is_nil(get_shader_parameter("hole_pos")) && !is_nil(get_shader_parameter("hole_size"));
}

bool GuideMaskEffect::is_circle() const {
    return param_float("is_circle") >= 0.5f;
}

float GuideMaskEffect::edge_softness() const {
    const float s = param_float("edge_softness");
    return std::isfinite(s) ? std::clamp(s, 0.0f, 512.0f) : 0.0f;
}

bool GuideMaskEffect::point_in_hole(Vec2 local_point, const Rect2& rect) const {
    if (!has_hole() || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return false;
    const Vec2 uv = (local_point - rect.position) / rect.size;
    return hole_contains(to_vec2(get_shader_parameter("hole_pos")),
                         to_vec2(get_shader_parameter("hole_size")), is_circle(), uv);
}

void GuideMaskEffect::draw_effect(Canvas& canvas, const CanvasItem& item, const Rect2& rect) {
    (void)item;
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
    const Color color = to_color(get_shader_parameter("mask_color"), DEFAULT_MASK_COLOR);
    Color clear = color;
    clear.a = 0.0f;
    Mesh m;
    const Vec2 pos = to_vec2(get_shader_parameter("hole_pos"));
    const Vec2 half_frac = to_vec2(get_shader_parameter("hole_size"));
    const bool finite = std::isfinite(pos.x) && std::isfinite(pos.y) && std::isfinite(half_frac.x) &&
                        std::isfinite(half_frac.y);
    const Vec2 centre = rect.position + pos * rect.size;
    const float soft = edge_softness();

    if (!has_hole() || !finite || half_frac.x <= 0.0f || (!is_circle() && half_frac.y <= 0.0f)) {
        m.rect(rect.position.x, rect.position.y, rect.end().x, rect.end().y, color);
    } else {
        // The dim fills a box around both the item and the cut-out, and the clip trims it to the
        // item, so a cut-out that runs off the edge needs no special case.
        Vec2 half, solid;  // half extent of the clear box, and of the box the solid dim starts at
        const bool circle = is_circle();
        const int n = CIRCLE_SEGMENTS;
        // A circle's polygon circumscribes the ellipse, so it never covers a point that the hit
        // test lets through.
        const float grow = circle ? 1.0f / std::cos(PI / static_cast<float>(n)) : 1.0f;
        half = (circle ? Vec2(half_frac.x * rect.size.x, half_frac.x * rect.size.y) : half_frac * rect.size) *
               grow;
        solid = half + Vec2(soft, soft) * grow;
        const Vec2 lo(std::min(rect.position.x, centre.x - solid.x) - 1.0f,
                      std::min(rect.position.y, centre.y - solid.y) - 1.0f);
        const Vec2 hi(std::max(rect.end().x, centre.x + solid.x) + 1.0f,
                      std::max(rect.end().y, centre.y + solid.y) + 1.0f);
        int box[8];
        box_points(m, centre - solid, centre + solid, color, box);
        ring(m, lo, hi, box, color);
        if (!circle) {
            if (soft > 0.0f) {
                int inner[8];
                box_points(m, centre - half, centre + half, clear, inner);
                for (int k = 0; k < 8; ++k) {
                    const int a = box[k], b = box[(k + 1) % 8], ia = inner[k], ib = inner[(k + 1) % 8];
                    m.tri(a, b, ib);
                    m.tri(a, ib, ia);
                }
            }
        } else {
            auto on = [&](Vec2 r, int i) {
                const float a = TAU * static_cast<float>(i % n) / static_cast<float>(n);
                return centre + Vec2(std::cos(a) * r.x, std::sin(a) * r.y);
            };
            // The outer polygon, sharing the box's mids at 0°, 90°, 180° and 270°.
            std::vector<int> outer(static_cast<size_t>(n));
            const int q = n / 4;
            const int mid_at[4] = {box[3], box[5], box[7], box[1]};     // right, bottom, left, top
            const int corner_of[4] = {box[4], box[6], box[0], box[2]};  // the quarter's box corner
            for (int i = 0; i < n; ++i)
                outer[static_cast<size_t>(i)] = i % q == 0 ? mid_at[i / q] : m.add(on(solid, i), color);
            for (int k = 0; k < 4; ++k)
                for (int i = k * q; i < (k + 1) * q; ++i)
                    m.tri(corner_of[k], outer[static_cast<size_t>(i)],
                          outer[static_cast<size_t>((i + 1) % n)]);
            if (soft > 0.0f) {
                std::vector<int> inner(static_cast<size_t>(n));
                for (int i = 0; i < n; ++i) inner[static_cast<size_t>(i)] = m.add(on(half, i), clear);
                for (int i = 0; i < n; ++i) {
                    const size_t a = static_cast<size_t>(i), b = static_cast<size_t>((i + 1) % n);
                    m.tri(outer[a], outer[b], inner[b]);
                    m.tri(outer[a], inner[b], inner[a]);
                }
            }
        }
    }
    canvas.push_clip_local(rect);
    canvas.draw_triangles(nullptr, m.vertices, m.indices);
    canvas.pop_clip();
}

}  // namespace eng
