#include "engine/raster_guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/draw_list.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace eng {
namespace {

SDL_Vertex vertex(float x, float y, float u, float v, Uint8 red = 255) {
    return {{x, y}, {red, 255, 255, 255}, {u, v}};
}

Uint32 pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// An opaque white picture, so a drawn triangle shows as white on black.
TextureRef white_page(int size) {
    TextureRef page = Texture::create_blank(size, size);
    SDL_FillRect(page->surface(), nullptr, SDL_MapRGBA(page->surface()->format, 255, 255, 255, 255));
    return page;
}

TEST(RasterGuard, KnowsWhereTheSoftwareRasteriserOverflows) {
    // A right triangle with legs of n pixels over a whole 1024-texel page: SDL 2.26 reads past
    // the picture from about n = 730 on; the guard splits well before.
    const auto may_overflow = [](float n, float u_max) {
        return triangle_may_overflow(vertex(0, 0, 0, 0), vertex(0, n, 0, u_max), vertex(n, n, u_max, u_max),
                                     1024, 1024);
    };
    EXPECT_FALSE(may_overflow(300, 1.0f));
    EXPECT_TRUE(may_overflow(730, 1.0f));
    EXPECT_FALSE(may_overflow(730, 0.1f));  // the texel coordinates count, not only the area
    EXPECT_FALSE(
        triangle_may_overflow(vertex(0, 0, 0, 0), vertex(0, 5000, 0, 1), vertex(5000, 5000, 1, 1), 0, 0))
        << "solid fills are safe at any size";
}

TEST(RasterGuard, TrianglesAreKeptCutSplitOrDropped) {
    const GuardBand band{1920, 1080};
    struct Case {
        const char* name;
        std::vector<SDL_Vertex> corners;
        bool textured;
        bool kept_as_given;  // the same three indices come out
        bool dropped;
    };
    const Case cases[] = {
        {"small", {vertex(10, 10, 0, 0), vertex(100, 10, 1, 0), vertex(100, 100, 1, 1)}, true, true, false},
        {"outside the frame",
         {vertex(-90, 10, 0, 0), vertex(-10, 10, 1, 0), vertex(-10, 100, 1, 1)},
         true,
         false,
         true},
        {"not finite",
         {vertex(NAN, 10, 0, 0), vertex(100, 10, 1, 0), vertex(100, 100, 1, 1)},
         false,
         false,
         true},
        {"thrown far away",
         {vertex(-7.5e7f, -9e5f, 0.14f, 0.15f), vertex(5e5f, 1.2e4f, 0.16f, 0.18f),
          vertex(500, 500, 0.15f, 0.16f)},
         true,
         false,
         false},
        {"large textured",
         {vertex(0, 0, 0, 0), vertex(0, 1000, 0, 1), vertex(1900, 1000, 1, 1)},
         true,
         false,
         false},
        {"large solid",
         {vertex(0, 0, 0, 0), vertex(0, 1000, 0, 1), vertex(1900, 1000, 1, 1)},
         false,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SDL_Vertex> vertices = c.corners;
        const int indices[3] = {0, 1, 2};
        std::vector<int> kept;
        guard_triangles(vertices, indices, 3, band, c.textured ? 1024 : 0, c.textured ? 1024 : 0, kept);
        if (c.dropped) {
            EXPECT_TRUE(kept.empty());
            continue;
        }
        ASSERT_FALSE(kept.empty());
        ASSERT_EQ(kept.size() % 3, 0u);
        EXPECT_EQ(kept == std::vector<int>({0, 1, 2}), c.kept_as_given);
        for (size_t t = 0; t < kept.size(); t += 3) {
            const SDL_Vertex& a = vertices[kept[t]];
            const SDL_Vertex& b = vertices[kept[t + 1]];
            const SDL_Vertex& d = vertices[kept[t + 2]];
            for (const SDL_Vertex* v : {&a, &b, &d}) EXPECT_TRUE(band.inside(v->position));
            EXPECT_FALSE(triangle_may_overflow(a, b, d, c.textured ? 1024 : 0, c.textured ? 1024 : 0));
        }
    }

    // The two halves of an axis-aligned quad of one colour stay as they are: SDL copies them as a
    // rectangle however large. A second colour makes them triangles, which are split.
    for (Uint8 red : {Uint8(255), Uint8(10)}) {
        std::vector<SDL_Vertex> quad = {vertex(0, 0, 0, 0), vertex(1900, 0, 1, 0),
                                        vertex(1900, 1000, 1, 1, red), vertex(0, 1000, 0, 1)};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        std::vector<int> kept;
        guard_triangles(quad, indices, 6, band, 1024, 1024, kept);
        EXPECT_EQ(kept == std::vector<int>(indices, indices + 6), red == 255) << int(red);
    }
}

TEST(RasterGuard, AWarpedGiantTriangleRastersWithoutReadingPastItsPicture) {
    // The triangle that crashed a screenshot: a glyph of a 250-character card name, thrown by the
    // card tilt's perspective to tens of millions of pixels.
    TextureRef page = white_page(1024);
    DrawList list;
    const Vertex corners[3] = {{{-2048, -2048}, Color(1, 1, 1, 1), {0.1419f, 0.1657f}},
                               {{-2048, 480}, Color(1, 1, 1, 1), {0.1422f, 0.1846f}},
                               {{3968, 611}, Color(1, 1, 1, 1), {0.1421f, 0.1846f}}};
    const int indices[3] = {0, 1, 2};
    list.add_triangles(page.get(), corners, 3, indices, 3);
    SDL_Surface* frame = raster_to_surface(list, 1920, 1080, Color(0, 0, 0, 1));
    ASSERT_NE(frame, nullptr);
    // Split into pieces, it still covers its whole area, and nothing else.
    Uint8 r = 0, g = 0, b = 0, a = 0;
    for (const auto& [x, y, inked] : {std::tuple{10, 470, true}, {1900, 100, true}, {10, 1070, false}}) {
        SDL_GetRGBA(pixel(frame, x, y), frame->format, &r, &g, &b, &a);
        EXPECT_EQ(r, inked ? 255 : 0) << x << "," << y;
    }
    SDL_FreeSurface(frame);

    list.clear();
    const Vertex far[3] = {{{-7.5e7f, -9.0e5f}, Color(1, 1, 1, 1), {0.14f, 0.15f}},
                           {{5.3e5f, 1.2e4f}, Color(1, 1, 1, 1), {0.17f, 0.18f}},
                           {{-1052, 492}, Color(1, 1, 1, 1), {0.15f, 0.16f}}};
    list.add_triangles(page.get(), far, 3, indices, 3);
    frame = raster_to_surface(list, 1920, 1080, Color(0, 0, 0, 1));
    ASSERT_NE(frame, nullptr);
    SDL_FreeSurface(frame);
}

}  // namespace
}  // namespace eng
