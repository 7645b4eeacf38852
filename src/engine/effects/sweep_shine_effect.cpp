/*
 * Draws a soft-edged band of light over an item as plain coloured triangles, with no texture.
 * build_band projects the rectangle onto the sweep direction, sets a centre line along that
 * projection and clips the rectangle to the strip on either side of it. draw_overlay submits the
 * result and skips the canvas call when nothing is left.
 */
#include "engine/effects/sweep_shine_effect.h"

#include <cmath>

#include "engine/canvas.h"

namespace eng {
namespace {

constexpr Color DEFAULT_COLOR{1.0f, 1.0f, 0.95f, 0.65f};

float finite_or(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Keeps the part of a convex polygon where dot(p, dir) lies in [lo, hi].
std::vector<Vec2> clip_strip(std::vector<Vec2> poly, Vec2 dir, float lo, float hi) {
    // One half-plane cut: sign 1 keeps dot >= limit, sign -1 keeps dot <= limit. An edge with ends
    // on different sides adds its crossing point; da - db cannot be zero there, since exactly one
    // of the two is negative.
    auto clip = [&](const std::vector<Vec2>& in, float sign, float limit) {
        std::vector<Vec2> out;
        const size_t n = in.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = in[i], b = in[(i + 1) % n];
            const float da = sign * (a.dot(dir) - limit), db = sign * (b.dot(dir) - limit);
            if (da >= 0) out.push_back(a);
            if ((da >= 0) != (db >= 0)) out.push_back(lerp(a, b, da / (da - db)));
        }
        return out;
    };
    poly = clip(poly, 1.0f, lo);
    if (poly.size() < 3) return {};
    poly = clip(poly, -1.0f, hi);
    if (poly.size() < 3) return {};
    return poly;
}

}  // namespace

SweepShineEffect::SweepShineEffect() {
    params_["progress"] = -0.5f;
    params_["color"] = DEFAULT_COLOR;
    params_["width"] = 0.25f;
    params_["angle"] = 30.0f;
}

std::shared_ptr<Effect> SweepShineEffect::duplicate() const {
    auto copy = std::make_shared<SweepShineEffect>();
    copy->params_ = params_;
    return copy;
}

void SweepShineEffect::build_band(const Rect2& rect, std::vector<Vertex>& vertices,
                                  std::vector<int>& indices) const {
    vertices.clear();
    indices.clear();
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
    const float progress = finite_or(param_float("progress", -0.5f), -0.5f);
    const float width = std::clamp(finite_or(param_float("width", 0.25f), 0.25f), 0.0f, 4.0f);
    const float angle = finite_or(param_float("angle", 30.0f), 30.0f) * PI / 180.0f;
    const Color color = to_color(get_shader_parameter("color"), DEFAULT_COLOR);
    if (width <= 0.0f || color.a <= 0.0f) return;

    const Vec2 dir(std::cos(angle), std::sin(angle));
    const std::vector<Vec2> corners = {
        rect.position, {rect.end().x, rect.position.y}, rect.end(), {rect.position.x, rect.end().y}};
    // The corner projections bound the sweep. A 100 x 50 rectangle at the origin with angle 0
    // gives 0 and 100, so progress 0.5 and width 0.25 put the centre at 50 and half at 12.5.
    float lo = corners[0].dot(dir), hi = lo;
    for (const Vec2& c : corners) {
        lo = std::min(lo, c.dot(dir));
        hi = std::max(hi, c.dot(dir));
    }
    const float span = hi - lo;
    const float centre = lo + progress * span;
    const float half = width * span * 0.5f;
    Color edge = color;
    edge.a = 0.0f;
    // Two halves, each fading linearly from the centre line out to its edge.
    for (int side = -1; side <= 1; side += 2) {
        // Cutting at the centre line puts vertices on it. A single strip would have vertices at
        // full colour only by chance, and interpolation would lose the bright middle.
        const float a = side < 0 ? centre - half : centre, b = side < 0 ? centre : centre + half;
        const std::vector<Vec2> poly = clip_strip(corners, dir, a, b);
        if (poly.empty()) continue;
        const int base = static_cast<int>(vertices.size());
        for (const Vec2& p : poly) {
            const float t = std::clamp(std::abs(p.dot(dir) - centre) / half, 0.0f, 1.0f);
            vertices.push_back({p, lerp(color, edge, t), {}});
        }
        // A fan from the first vertex is enough because a clipped convex polygon stays convex.
        for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
            indices.insert(indices.end(), {base, base + i, base + i + 1});
    }
}

void SweepShineEffect::draw_overlay(Canvas& canvas, const CanvasItem& item, const Rect2& rect) {
    (void)item;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    build_band(rect, vertices, indices);
    if (!indices.empty()) canvas.draw_triangles(nullptr, vertices, indices);
}

}  // namespace eng
