/*
 * Converts, blends and adds the values that named properties carry, and reads them from JSON. The
 * readers test which kind a Variant holds and return the caller's fallback when no conversion
 * fits, while to_string gives empty text instead. interpolate and add first look for a pair of
 * kinds they can combine, using to_float to mix whole and fractional numbers, and otherwise pass
 * on one of their inputs.
 */
#include "engine/variant.h"

#include <nlohmann/json.hpp>

namespace eng {

float to_float(const Variant& v, float fallback) {
    if (auto f = std::get_if<float>(&v)) return *f;
    if (auto i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
    return fallback;
}

// A float is cut toward zero, so 2.9 gives 2 and -2.9 gives -2; interpolate rounds instead.
int to_int(const Variant& v, int fallback) {
    if (auto i = std::get_if<int>(&v)) return *i;
    if (auto f = std::get_if<float>(&v)) return static_cast<int>(*f);
    if (auto b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return fallback;
}

// A float counts as true unless it is exactly zero: 0.4 is true here although to_int turns it into
// 0.
bool to_bool(const Variant& v, bool fallback) {
    if (auto b = std::get_if<bool>(&v)) return *b;
    if (auto i = std::get_if<int>(&v)) return *i != 0;
    if (auto f = std::get_if<float>(&v)) return *f != 0.0f;
    return fallback;
}

// Floats come out with six decimals, 1.5 as "1.500000". Nil and colours have no text form and give
// an empty string.
std::string to_string(const Variant& v) {
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto f = std::get_if<float>(&v)) return std::to_string(*f);
    if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto p = std::get_if<Vec2>(&v)) return "(" + std::to_string(p->x) + ", " + std::to_string(p->y) + ")";
    return {};
}

Vec2 to_vec2(const Variant& v, Vec2 fallback) {
    if (auto p = std::get_if<Vec2>(&v)) return *p;
    // A single number fills both axes, so a scale of 2 can stand for (2, 2). A bool is not
    // accepted here.
    if (std::holds_alternative<float>(v) || std::holds_alternative<int>(v)) {
        const float f = to_float(v);
        return {f, f};
    }
    return fallback;
}

Color to_color(const Variant& v, Color fallback) {
    if (auto c = std::get_if<Color>(&v)) return *c;
    if (auto s = std::get_if<std::string>(&v)) {
        if (!s->empty() && (*s)[0] == '#') return Color::from_hex(s->c_str());
    }
    return fallback;
}

Variant interpolate(const Variant& from, const Variant& to, float t) {
    // One float is enough to make the result a float, provided the other side is a number: int 1
    // to float 2 at t = 0.5 gives 1.5. A float paired with any other kind falls through to the
    // switch at the end.
    if (std::holds_alternative<float>(to) || std::holds_alternative<float>(from)) {
        if ((std::holds_alternative<float>(from) || std::holds_alternative<int>(from)) &&
            (std::holds_alternative<float>(to) || std::holds_alternative<int>(to)))
            return lerp(to_float(from), to_float(to), t);
    }
    if (std::holds_alternative<int>(from) && std::holds_alternative<int>(to)) {
        const float f =
            lerp(static_cast<float>(std::get<int>(from)), static_cast<float>(std::get<int>(to)), t);
        // Rounds to the nearest whole number so an int property stays an int: 0 to 5 at t = 0.5 is
        // 2.5 and gives 3.
        return static_cast<int>(std::lround(f));
    }
    if (std::holds_alternative<Vec2>(from) && std::holds_alternative<Vec2>(to))
        return lerp(std::get<Vec2>(from), std::get<Vec2>(to), t);
    if (std::holds_alternative<Color>(from) && std::holds_alternative<Color>(to))
        return lerp(std::get<Color>(from), std::get<Color>(to), t);
    return t >= 1.0f ? to : from;
}

Variant add(const Variant& a, const Variant& b) {
    // Tested before the mixed case so that two ints stay an int; 1 plus 0.5 goes on to the next
    // test and gives the float 1.5.
    if (std::holds_alternative<int>(a) && std::holds_alternative<int>(b))
        return std::get<int>(a) + std::get<int>(b);
    if ((std::holds_alternative<float>(a) || std::holds_alternative<int>(a)) &&
        (std::holds_alternative<float>(b) || std::holds_alternative<int>(b)))
        return to_float(a) + to_float(b);
    if (std::holds_alternative<Vec2>(a) && std::holds_alternative<Vec2>(b))
        return std::get<Vec2>(a) + std::get<Vec2>(b);
    if (std::holds_alternative<Color>(a) && std::holds_alternative<Color>(b)) {
        const Color x = std::get<Color>(a), y = std::get<Color>(b);
        // Channels are summed without a clamp, so 0.8 plus 0.5 gives 1.3.
        return Color{x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    // Kinds that cannot be added, such as text or bools, yield b unchanged.
    return b;
}

Variant variant_from_json(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Must come before is_number(), which is also true for whole numbers and would turn them into
    // floats.
    if (value.is_number_integer()) return static_cast<int>(value.get<long long>());
    if (value.is_number()) return static_cast<float>(value.get<double>());
    if (value.is_string()) return value.get<std::string>();
    if (value.is_array()) {
        // An empty array leaves this true, but its size matches neither form below, so it ends as
        // nil, like arrays of other lengths or with a non-number in them.
        bool numeric = true;
        for (const auto& e : value) numeric = numeric && e.is_number();
        if (numeric && value.size() == 2) return Vec2(value[0].get<float>(), value[1].get<float>());
        if (numeric && (value.size() == 3 || value.size() == 4))
            return Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                         value.size() == 4 ? value[3].get<float>() : 1.0f);
    }
    return {};
}

}  // namespace eng
