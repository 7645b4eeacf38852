/*
 * Plain values with public fields and no shared state; operators return new values, and only the
 * compound assignments change their operand. Transform2D builds on Vec2: its product and its
 * inverse are both made from xform() and basis_xform(). Equality compares floats exactly, so
 * computed results may differ by rounding.
 */
#pragma once
// Small value types of the 2D layer: vectors, colours, rectangles, affine transforms.

#include <algorithm>
#include <cmath>

namespace eng {

constexpr float PI = 3.14159265358979323846f;
constexpr float TAU = 2.0f * PI;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator/(Vec2 o) const { return {x / o.x, y / o.y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Multiplies channel by channel, alpha included, so white leaves a colour unchanged.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // "#rrggbb" or "#rrggbbaa"; white when the text is not a colour.
    static Color from_hex(const char* hex);
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
};

struct Rect2 {
    Vec2 position;
    Vec2 size;

    constexpr Rect2() = default;
    constexpr Rect2(Vec2 p, Vec2 s) : position(p), size(s) {}
    constexpr Rect2(float x, float y, float w, float h) : position(x, y), size(w, h) {}

    constexpr Vec2 end() const { return position + size; }
    constexpr Vec2 center() const { return position + size * 0.5f; }
    // The left and top edges belong to the rectangle, the right and bottom ones don't. Of two
    // rectangles that meet at x = 10, only the right one has a point there, and an empty rectangle
    // has none.
    constexpr bool has_point(Vec2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
               p.y < position.y + size.y;
    }
    Rect2 intersection(const Rect2& o) const {
        const float x0 = std::max(position.x, o.position.x);
        const float y0 = std::max(position.y, o.position.y);
        const float x1 = std::min(end().x, o.end().x);
        const float y1 = std::min(end().y, o.end().y);
        // Rectangles that don't overlap give a negative difference, which is raised to 0. For (0,
        // 0, 10, 10) and (20, 5, 10, 10) the result is (20, 5, 0, 5), which contains no point.
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    constexpr bool operator==(const Rect2&) const = default;
};

// Affine 2D transform: p' = x * p.x + y * p.y + origin (column vectors x, y).
struct Transform2D {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{0, 0};

    Vec2 xform(Vec2 p) const { return {x.x * p.x + y.x * p.y + origin.x, x.y * p.x + y.y * p.y + origin.y}; }
    // Leaves out the origin, for directions and sizes that must not move with the transform.
    Vec2 basis_xform(Vec2 v) const { return {x.x * v.x + y.x * v.y, x.y * v.x + y.y * v.y}; }
    // The right-hand transform is applied first. translation({10, 0}) * scaling({2, 2}) takes (3,
    // 0) to (16, 0); the other order gives (26, 0).
    Transform2D operator*(const Transform2D& o) const {
        Transform2D t;
        t.x = basis_xform(o.x);
        t.y = basis_xform(o.y);
        t.origin = xform(o.origin);
        return t;
    }
    float determinant() const { return x.x * y.y - x.y * y.x; }
    Transform2D affine_inverse() const {
        const float det = determinant();
        // A transform that flattens the plane has determinant 0 and no inverse. The factor 0 then
        // gives an all-zero result that sends every point to (0, 0), instead of a division by
        // zero.
        const float inv = det != 0.0f ? 1.0f / det : 0.0f;
        Transform2D t;
        t.x = Vec2(y.y * inv, -x.y * inv);
        t.y = Vec2(-y.x * inv, x.x * inv);
        // Uses the inverted basis, so t.x and t.y must be set first. For scale 2 and origin (10,
        // 0) the inverse has scale 0.5 and origin (-5, 0), which takes 16 back to 3.
        t.origin = t.basis_xform(-origin);
        return t;
    }

    static Transform2D translation(Vec2 t) {
        Transform2D r;
        r.origin = t;
        return r;
    }
    static Transform2D scaling(Vec2 s) {
        Transform2D r;
        r.x = {s.x, 0};
        r.y = {0, s.y};
        return r;
    }
    // A quarter turn takes (1, 0) to about (0, 1) and (0, 1) to about (-1, 0).
    static Transform2D rotation(float radians) {
        const float c = std::cos(radians), s = std::sin(radians);
        Transform2D r;
        r.x = {c, s};
        r.y = {-s, c};
        return r;
    }
};

// t isn't clamped: from 0 to 10, t = 1.5 gives 15.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
inline Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace eng
