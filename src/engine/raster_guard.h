#pragma once
// Keeps triangles within what SDL's software rasteriser can take. SDL 2.26 fills a textured
// triangle by weighing its texture coordinates with edge functions in fixed point, and the
// products (four times the triangle's doubled pixel area, times a texel coordinate) are 32-bit:
// a textured triangle of about 730 by 730 pixels on a 1024-texel page already overflows, and the
// rasteriser then reads far outside the picture and crashes. Such triangles arise when the card
// tilt's perspective meets a label much wider than its card: the glyphs far beyond the face are
// thrown to millions of pixels. Axis-aligned quads of one colour never meet the problem (SDL
// copies them as rectangles), every other triangle may.
//
// So in the software raster every triangle is first cut to a guard band around the frame (or
// dropped when wholly outside the frame or not finite), and a textured one whose products could
// overflow is split at its edge midpoints until they cannot. Shared edges split at the same
// midpoints, so no crack opens between neighbours.

#include <SDL.h>

#include <vector>

namespace eng {

struct GuardBand {
    float width = 0.0f, height = 0.0f;  // the output frame in pixels
    static constexpr float MARGIN = 2048.0f;
    bool inside(const SDL_FPoint& p) const {
        return p.x >= -MARGIN && p.y >= -MARGIN && p.x <= width + MARGIN && p.y <= height + MARGIN;
    }
};

// Appends the triangles indices[0, count) to `kept`, guarded: as they are, cut to the band, split,
// or left out; new corners are appended to `vertices`. texture_w and texture_h are the texture's
// size in texels, 0 for solid triangles.
void guard_triangles(std::vector<SDL_Vertex>& vertices, const int* indices, std::size_t count,
                     const GuardBand& band, int texture_w, int texture_h, std::vector<int>& kept);

// Whether SDL could overflow on this textured triangle (for tests).
bool triangle_may_overflow(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texture_w,
                           int texture_h);

}  // namespace eng
