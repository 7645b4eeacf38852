#include "engine/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/canvas.h"
#include "engine/font.h"
#include "engine/log.h"
#include "engine/png_codec.h"
#include "engine/text_layout.h"
#include "engine/texture.h"
#include "support/test_font.h"

namespace eng {
namespace {

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

Rgba pixel(SDL_Surface* s, int x, int y) {
    const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

bool near(Rgba a, Rgba b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

TEST(ViewportMapping, KeepsAspectAndExpands) {
    struct Case {
        Vec2 output;
        float scale;
        Vec2 offset, visible_size, visible_origin;
    };
    const Case cases[] = {
        {{1920, 1080}, 1.0f, {0, 0}, {1920, 1080}, {0, 0}},
        {{1280, 720}, 2.0f / 3.0f, {0, 0}, {1920, 1080}, {0, 0}},
        {{2560, 1080}, 1.0f, {320, 0}, {2560, 1080}, {-320, 0}},  // wider: bars left and right
        {{960, 720}, 0.5f, {0, 90}, {1920, 1440}, {0, -180}},     // taller: bars top and bottom
        // Beyond 4:3 and 2.4:1 the expansion stops and the rest is letterbox.
        {{1080, 1920}, 0.5625f, {0, 656.25f}, {1920, 1440}, {0, -180}},  // portrait phone
        {{3840, 1080}, 1.0f, {960, 0}, {2592, 1080}, {-336, 0}},         // 32:9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.output.x) + "x" + std::to_string(c.output.y));
        const ViewportMapping m = ViewportMapping::fit(c.output);
        EXPECT_FLOAT_EQ(m.scale, c.scale);
        EXPECT_NEAR(m.offset.x, c.offset.x, 1e-3);
        EXPECT_NEAR(m.offset.y, c.offset.y, 1e-3);
        EXPECT_NEAR(m.visible_size.x, c.visible_size.x, 1e-2);
        EXPECT_NEAR(m.visible_size.y, c.visible_size.y, 1e-2);
        EXPECT_NEAR(m.visible_origin.x, c.visible_origin.x, 1e-2);
        EXPECT_NEAR(m.visible_origin.y, c.visible_origin.y, 1e-2);
        const Vec2 p = m.to_design(m.to_output({123, 456}));
        EXPECT_NEAR(p.x, 123, 1e-3);
        EXPECT_NEAR(p.y, 456, 1e-3);
        EXPECT_EQ(m.to_output({0, 0}), m.offset);
    }
    const ViewportMapping none = ViewportMapping::fit({0, 0});  // a minimised window
    EXPECT_FLOAT_EQ(none.scale, 1.0f);
}

TEST(Raster, SolidTexturedClippedAndBlendedPixels) {
    TextureRef checker = Texture::create_blank(2, 2);
    {
        SDL_Surface* s = checker->surface();
        auto* px = static_cast<Uint32*>(s->pixels);
        const int stride = s->pitch / 4;
        px[0] = px[stride + 1] = SDL_MapRGBA(s->format, 0, 0, 255, 255);
        px[1] = px[stride] = SDL_MapRGBA(s->format, 255, 255, 0, 255);
    }

    DrawList list;
    Canvas canvas(list);
    canvas.draw_rect({100, 100, 200, 100}, Color(1, 0, 0, 1));  // red
    canvas.push_clip_local({400, 100, 100, 100});
    canvas.draw_rect({350, 100, 200, 200}, Color(0, 1, 0, 1));  // green, clipped to 400..500
    canvas.pop_clip();
    canvas.draw_texture(checker.get(), {600, 100, 200, 200});      // 2x2 checker, 100 px cells
    canvas.draw_rect({100, 100, 100, 100}, Color(1, 1, 1, 0.5f));  // half white over red
    canvas.push(Transform2D::translation({0, 400}), Color(1, 1, 1, 1));
    canvas.draw_circle({200, 200}, 100, Color(0, 0, 1, 1));
    canvas.pop();

    // Half size, and a wider output so the letterbox shows.
    SDL_Surface* frame = raster_to_surface(list, 1160, 540, Color(0, 0, 0, 1));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->w, 1160);
    const int ox = 100;  // (1160 - 960) / 2
    auto at = [&](float x, float y) {
        return pixel(frame, ox + static_cast<int>(x / 2), static_cast<int>(y / 2));
    };
    const Rgba black{0, 0, 0, 255};
    EXPECT_EQ(at(250, 150), (Rgba{255, 0, 0, 255}));  // red, not under the white
    EXPECT_TRUE(near(at(150, 150), {255, 128, 128, 255}, 3)) << at(150, 150);
    EXPECT_EQ(at(90, 150), black);
    EXPECT_EQ(at(310, 150), black);
    EXPECT_EQ(at(250, 210), black);
    EXPECT_EQ(at(450, 150), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(380, 150), black);  // cut by the clip
    EXPECT_EQ(at(450, 250), black);
    // Textures are filtered linearly, so texel centres come out within a few levels.
    EXPECT_TRUE(near(at(650, 150), {0, 0, 255, 255}, 6)) << at(650, 150);
    EXPECT_TRUE(near(at(750, 150), {255, 255, 0, 255}, 6)) << at(750, 150);
    EXPECT_TRUE(near(at(650, 250), {255, 255, 0, 255}, 6)) << at(650, 250);
    EXPECT_EQ(at(200, 600), (Rgba{0, 0, 255, 255}));  // circle centre
    EXPECT_EQ(at(110, 510), black);                   // circle's bounding-box corner
    EXPECT_EQ(pixel(frame, 50, 270), black);          // letterbox bar
    SDL_FreeSurface(frame);
}

// A nine-patch at fractional places and scales, drawn for the output's pixel grid: every pixel
// inside it is covered, none is left to the background between two pieces.
TEST(Raster, NinePatchPiecesLeaveNoSeamAtFractionalScales) {
    TextureRef white = Texture::create_blank(30, 30);
    SDL_FillRect(white->surface(), nullptr, SDL_MapRGBA(white->surface()->format, 255, 255, 255, 255));
    struct Case {
        int width, height;
        float scale;  // of the panel's own transform, as a panel's show animation sets it
        Rect2 dest;
    };
    for (const Case& c : {Case{1280, 720, 1.0f, {401.3f, 117.7f, 301.1f, 207.45f}},
                          Case{1280, 720, 0.83f, {18.4f, 130.6f, 523.3f, 611.9f}},
                          Case{2400, 1080, 1.03f, {360.5f, 140.25f, 1200.0f, 800.0f}},
                          Case{1920, 1080, 1.0f, {100.5f, 100.5f, 77.3f, 41.1f}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.scale));
        const ViewportMapping mapping = ViewportMapping::fit({float(c.width), float(c.height)});
        DrawList list;
        Canvas canvas(list);
        canvas.set_pixel_grid(mapping.design_to_output());
        canvas.push(Transform2D::translation({3.3f, 1.7f}) * Transform2D::scaling({c.scale, c.scale}),
                    Color(1, 1, 1, 1));
        canvas.draw_nine_patch(white.get(), c.dest, 10, 10, 10, 10);
        canvas.pop();
        SDL_Surface* frame = raster_to_surface(list, c.width, c.height, Color(0, 0, 0, 1));
        ASSERT_NE(frame, nullptr);
        const Transform2D local_to_output = mapping.design_to_output() *
                                            Transform2D::translation({3.3f, 1.7f}) *
                                            Transform2D::scaling({c.scale, c.scale});
        const Vec2 a = local_to_output.xform(c.dest.position), b = local_to_output.xform(c.dest.end());
        int uncovered = 0;
        for (int y = static_cast<int>(std::ceil(a.y)) + 1; y < static_cast<int>(b.y) - 1; ++y)
            for (int x = static_cast<int>(std::ceil(a.x)) + 1; x < static_cast<int>(b.x) - 1; ++x)
                uncovered += pixel(frame, x, y).r < 250;
        EXPECT_EQ(uncovered, 0);
        SDL_FreeSurface(frame);
    }
}

TEST(Raster, APortraitOutputKeepsItsLetterboxBarsClear) {
    // A background far larger than the screen (as a covering one is) still ends at the
    // expanded area: 1080x1920 shows design y -180..1260 at scale 0.5625, bars outside.
    DrawList list;
    Canvas canvas(list);
    canvas.draw_rect({-2000, -2000, 6000, 6000}, Color(1, 0, 0, 1));
    SDL_Surface* frame = raster_to_surface(list, 1080, 1920, Color(0, 0, 0, 1));
    ASSERT_NE(frame, nullptr);
    const Rgba red{255, 0, 0, 255}, black{0, 0, 0, 255};
    // Shown from 960 - 0.5625 * 720 = 555 to 1365.
    EXPECT_EQ(pixel(frame, 540, 560), red);
    EXPECT_EQ(pixel(frame, 540, 1360), red);
    EXPECT_EQ(pixel(frame, 540, 545), black);
    EXPECT_EQ(pixel(frame, 540, 1375), black);
    EXPECT_EQ(pixel(frame, 10, 100), black);
    SDL_FreeSurface(frame);
}

TEST(Raster, TextInkAndPngRoundTrip) {
    const std::string font_path = test_support::test_font();
    if (font_path.empty()) GTEST_SKIP() << "no CJK font installed";
    Font* font = Font::get(64, font_path);
    ASSERT_NE(font, nullptr);
    DrawList list;
    Canvas canvas(list);
    const TextLayout layout = layout_text(font, "一", {});
    draw_text_layout(canvas, font, layout, {0, 0}, Color(1, 1, 1, 1));
    SDL_Surface* frame = raster_to_surface(list, 1920, 1080, Color(0, 0, 0, 1));
    ASSERT_NE(frame, nullptr);
    // The stroke of 一 crosses the middle of the em box; above and below it stay dark.
    const Glyph& g = font->glyph(U'一');
    const int mid_y = static_cast<int>(layout.glyphs[0].pen.y + g.offset.y + g.src.size.y / 2);
    EXPECT_GT(pixel(frame, 32, mid_y).r, 200);
    EXPECT_EQ(pixel(frame, 32, mid_y - 12).r, 0);
    EXPECT_EQ(pixel(frame, 32, mid_y + 12).r, 0);

    // Named by process: other builds on the machine run this test at the same time.
    const std::string png = (std::filesystem::temp_directory_path() /
                             ("casenotes_raster_test_" + std::to_string(::getpid()) + ".png"))
                                .string();
    ASSERT_TRUE(save_png(frame, png));
    std::string png_error;
    SDL_Surface* back = eng::decode_png_file(png, png_error);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 1920);
    EXPECT_EQ(back->h, 1080);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(pixel(rgba, 32, mid_y), pixel(frame, 32, mid_y));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(back);
    SDL_FreeSurface(frame);
    std::filesystem::remove(png);
    set_log_echo(false);
    EXPECT_FALSE(save_png(nullptr, png));
    set_log_echo(true);
}

}  // namespace
}  // namespace eng
