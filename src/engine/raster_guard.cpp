#include "engine/raster_guard.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A quarter of the 32-bit range: room for the sum of the rasteriser's three products and for
// the rounding of positions to its fixed-point grid.
constexpr double SAFE_PRODUCT = 536870912.0;  // 2^29
// Four times per split level; 12 levels cut any triangle within the band far enough.
constexpr int MAX_SPLIT_DEPTH = 12;

bool finite(const SDL_Vertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.tex_coord.x) &&
           std::isfinite(v.tex_coord.y);
}

Uint8 lerp_byte(Uint8 a, Uint8 b, float t) {
    return static_cast<Uint8>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

SDL_Vertex lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    SDL_Vertex v;
    v.position = {a.position.x + (b.position.x - a.position.x) * t,
                  a.position.y + (b.position.y - a.position.y) * t};
    v.color = {lerp_byte(a.color.r, b.color.r, t), lerp_byte(a.color.g, b.color.g, t),
               lerp_byte(a.color.b, b.color.b, t), lerp_byte(a.color.a, b.color.a, t)};
    v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                   a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
    return v;
}

// The same midpoint whichever way round the edge is given, so neighbours split alike.
SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    const bool swap =
        a.position.x > b.position.x || (a.position.x == b.position.x && a.position.y > b.position.y);
    return swap ? lerp(b, a, 0.5f) : lerp(a, b, 0.5f);
}

// One side of the band: a vertex is inside where distance() <= 0.
struct Edge {
    bool on_x;
    float sign;
    float limit;
    float distance(const SDL_Vertex& v) const { return sign * (on_x ? v.position.x : v.position.y) - limit; }
};

// Sutherland-Hodgman against one side; `out` receives the clipped polygon.
void clip(const std::vector<SDL_Vertex>& in, const Edge& edge, std::vector<SDL_Vertex>& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % in.size()];
        const float da = edge.distance(a), db = edge.distance(b);
        if (da <= 0.0f) out.push_back(a);
        if ((da <= 0.0f) != (db <= 0.0f)) out.push_back(lerp(a, b, da / (da - db)));
    }
}

bool outside_frame(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const GuardBand& band) {
    const auto all = [&](auto beyond) {
        return beyond(a.position) && beyond(b.position) && beyond(c.position);
    };
    return all([](const SDL_FPoint& p) { return p.x < 0.0f; }) ||
           all([](const SDL_FPoint& p) { return p.y < 0.0f; }) ||
           all([&](const SDL_FPoint& p) { return p.x > band.width; }) ||
           all([&](const SDL_FPoint& p) { return p.y > band.height; });
}

bool same_point(const SDL_FPoint& a, const SDL_FPoint& b) {
    return a.x == b.x && a.y == b.y;
}

bool same_colour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Two consecutive triangles that SDL copies as one rectangle: one colour, an axis-aligned
// rectangle whose diagonal runs from the first triangle's first corner (top left) to its third
// (bottom right), shared by the second. Only this form, the one DrawList::add_quad makes, is
// taken on trust; every other pair is treated as two triangles.
bool copied_as_rectangle(const SDL_Vertex* t0[3], const SDL_Vertex* t1[3]) {
    const SDL_FPoint& tl = t0[0]->position;
    const SDL_FPoint& br = t0[2]->position;
    const SDL_FPoint& mid = t0[1]->position;
    if (!(tl.x < br.x && tl.y < br.y)) return false;
    const bool mid_is_corner = (mid.x == br.x && mid.y == tl.y) || (mid.x == tl.x && mid.y == br.y);
    if (!mid_is_corner) return false;
    int shared = 0;
    const SDL_Vertex* other = nullptr;
    for (int i = 0; i < 3; ++i) {
        if (same_point(t1[i]->position, tl) || same_point(t1[i]->position, br))
            ++shared;
        else
            other = t1[i];
    }
    if (shared != 2 || !other) return false;
    const SDL_FPoint& o = other->position;
    const bool opposite = (mid.x == br.x) ? (o.x == tl.x && o.y == br.y) : (o.x == br.x && o.y == tl.y);
    if (!opposite) return false;
    const SDL_Color& colour = t0[0]->color;
    for (int i = 0; i < 3; ++i)
        if (!same_colour(t0[i]->color, colour) || !same_colour(t1[i]->color, colour)) return false;
    return true;
}

struct Splitter {
    std::vector<SDL_Vertex>& vertices;
    std::vector<int>& kept;
    int texture_w, texture_h;

    int add(const SDL_Vertex& v) {
        vertices.push_back(v);
        return static_cast<int>(vertices.size()) - 1;
    }
    void emit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth) {
        if (depth < MAX_SPLIT_DEPTH && triangle_may_overflow(a, b, c, texture_w, texture_h)) {
            const SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            emit(a, ab, ca, depth + 1);
            emit(ab, b, bc, depth + 1);
            emit(ca, bc, c, depth + 1);
            emit(ab, bc, ca, depth + 1);
            return;
        }
        kept.insert(kept.end(), {add(a), add(b), add(c)});
    }
};

}  // namespace

bool triangle_may_overflow(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texture_w,
                           int texture_h) {
    if (texture_w <= 0 || texture_h <= 0) return false;  // solid fills use wide arithmetic
    const double cross =
        std::abs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                 static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
    double texel = 0.0;
    for (const SDL_Vertex* v : {&a, &b, &c}) {
        texel = std::max(texel, std::abs(static_cast<double>(v->tex_coord.x) * texture_w));
        texel = std::max(texel, std::abs(static_cast<double>(v->tex_coord.y) * texture_h));
    }
    // The rasteriser's positions carry one fractional bit each: four times the doubled area.
    return 4.0 * cross * (texel + 1.0) > SAFE_PRODUCT;
}

void guard_triangles(std::vector<SDL_Vertex>& vertices, const int* indices, std::size_t count,
                     const GuardBand& band, int texture_w, int texture_h, std::vector<int>& kept) {
    const float m = GuardBand::MARGIN;
    const Edge edges[4] = {
        {true, -1.0f, m}, {true, 1.0f, band.width + m}, {false, -1.0f, m}, {false, 1.0f, band.height + m}};
    Splitter splitter{vertices, kept, texture_w, texture_h};
    std::vector<SDL_Vertex> polygon, scratch;
    const auto corner = [&](std::size_t i) -> const SDL_Vertex& {
        return vertices[static_cast<std::size_t>(indices[i])];
    };
    const auto within_band = [&](std::size_t t) {
        return band.inside(corner(t).position) && band.inside(corner(t + 1).position) &&
               band.inside(corner(t + 2).position);
    };
    for (std::size_t t = 0; t + 2 < count; t += 3) {
        if (t + 5 < count && within_band(t) && within_band(t + 3)) {
            const SDL_Vertex* t0[3] = {&corner(t), &corner(t + 1), &corner(t + 2)};
            const SDL_Vertex* t1[3] = {&corner(t + 3), &corner(t + 4), &corner(t + 5)};
            if (copied_as_rectangle(t0, t1)) {
                kept.insert(kept.end(), indices + t, indices + t + 6);
                t += 3;
                continue;
            }
        }
        // Copies: appending corners below may move the vertices.
        const SDL_Vertex a = corner(t), b = corner(t + 1), c = corner(t + 2);
        if (!finite(a) || !finite(b) || !finite(c) || outside_frame(a, b, c, band)) continue;
        if (band.inside(a.position) && band.inside(b.position) && band.inside(c.position)) {
            if (triangle_may_overflow(a, b, c, texture_w, texture_h))
                splitter.emit(a, b, c, 0);
            else
                kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
            continue;
        }
        polygon.assign({a, b, c});
        for (const Edge& edge : edges) {
            clip(polygon, edge, scratch);
            polygon.swap(scratch);
            if (polygon.size() < 3) break;
        }
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k)
            splitter.emit(polygon[0], polygon[k], polygon[k + 1], 0);
    }
}

}  // namespace eng
