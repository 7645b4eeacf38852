/*
 * Parses hex colour text into float channels.
 */
#include "engine/math.h"

#include <cstring>

namespace eng {
namespace {
// Returns -1 for anything but a hex digit.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color Color::from_hex(const char* hex) {
    if (!hex) return white();
    if (*hex == '#') ++hex;
    const size_t n = std::strlen(hex);
    if (n != 6 && n != 8) return white();
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        const int hi = hex_digit(hex[2 * i]);
        const int lo = hex_digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return white();
        // "#ff8000" gives 255, 128 and 0, so about (1, 0.502, 0); with six digits alpha keeps its
        // preset 1.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace eng
