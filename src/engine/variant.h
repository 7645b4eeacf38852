#pragma once
// The one value type of named properties: layouts, tweens and animation tracks all set
// properties through it.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>

#include "engine/math.h"

namespace eng {

using Variant = std::variant<std::monostate, bool, int, float, std::string, Vec2, Color>;

inline bool is_nil(const Variant& v) {
    return std::holds_alternative<std::monostate>(v);
}

// Lenient readers: numbers convert between int/float/bool; a hex text reads as a colour;
// anything else yields the fallback.
float to_float(const Variant& v, float fallback = 0.0f);
int to_int(const Variant& v, int fallback = 0);
bool to_bool(const Variant& v, bool fallback = false);
std::string to_string(const Variant& v);
Vec2 to_vec2(const Variant& v, Vec2 fallback = {});
Color to_color(const Variant& v, Color fallback = Color::white());

// Interpolation for tweens and animation tracks: numbers, vectors and colours blend;
// other kinds switch to `to` at t >= 1 (or at t > 0.5 for discrete keys).
Variant interpolate(const Variant& from, const Variant& to, float t);
// from + delta, for relative tweens.
Variant add(const Variant& a, const Variant& b);

// JSON in layouts: numbers, booleans and strings map directly; [x, y] is a Vec2;
// [r, g, b] or [r, g, b, a] (0..1) is a Color; "#rrggbb" stays a string (to_color reads it).
Variant variant_from_json(const nlohmann::json& value);

}  // namespace eng
