/*
 * Exercises the font cache from loading a face to text on the screen: metrics, packing of glyphs
 * into atlas pages, a font file that shrinks while in use, and redrawing after pages have grown.
 * The faces and their atlas pages are state shared by the whole process, so tests that depend on
 * page numbers clear the cache first and fetch the font again, since earlier font and glyph
 * pointers no longer count. Drawing is checked by rastering the same text in two ways and
 * comparing the pixels. Tests that need a real face skip themselves when none is found.
 */
#include "engine/font.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "engine/canvas.h"
#include "engine/draw_list.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/text_layout.h"
#include "support/temp_dir.h"
#include "support/test_font.h"

namespace eng {
namespace {

using test_support::test_font;

TEST(Font, MissingFontLogsOncePerPathAndYieldsNull) {
    // The errors are expected, so their echo is turned off and turned on again afterwards; the
    // setting outlives this test. The capture still sees the messages.
    set_log_echo(false);
    LogCapture log;
    // The same path is asked for three times, in two sizes, yet may be logged once: failures are
    // remembered by path and not by size.
    for (int size : {16, 16, 24}) EXPECT_EQ(Font::get(size, "Fonts/NoSuchFont.otf"), nullptr);
    EXPECT_EQ(Font::get(16, "/no/such/dir/face.ttf"), nullptr);
    set_log_echo(true);
    EXPECT_EQ(log.count("Fonts/NoSuchFont.otf"), 1);
    EXPECT_EQ(log.count("/no/such/dir/face.ttf"), 1);
}

TEST(Font, CachedBySizeWithSaneMetrics) {
    const std::string path = test_font();
    if (path.empty()) GTEST_SKIP() << "no CJK font installed";
    Font* font = Font::get(32, path);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Font::get(32, path), font);
    EXPECT_NE(Font::get(33, path), font);
    EXPECT_GT(font->ascent(), 0.0f);
    // Ascent is positive and descent negative, so ascent - descent adds the two extents. A line
    // may be taller than that by a gap, hence the comparison with >= below.
    EXPECT_LT(font->descent(), 0.0f);
    EXPECT_GE(font->line_height(), font->ascent() - font->descent());

    // An ideograph is a full em wide; the stroke of 一 sits above the baseline, inside the em box.
    const Glyph& yi = font->glyph(U'一');
    ASSERT_NE(yi.page, nullptr);
    EXPECT_FLOAT_EQ(yi.advance, 32.0f);
    // Offsets run downwards from the baseline: a negative y lies above it, and offset plus height
    // is the glyph's lower edge.
    EXPECT_LT(yi.offset.y, 0.0f);
    EXPECT_GT(yi.offset.y, -font->ascent());
    EXPECT_LT(yi.src.size.y, 8.0f);  // only the inked rows are packed
    // A descender reaches below the baseline.
    const Glyph& g = font->glyph(U'g');
    EXPECT_GT(g.offset.y + g.src.size.y, 0.0f);
    // Space and line breaks have no pixels; space still advances.
    EXPECT_EQ(font->glyph(U' ').page, nullptr);
    EXPECT_GT(font->glyph(U' ').advance, 0.0f);
    EXPECT_EQ(font->glyph(U'\n').advance, 0.0f);
    // Code points the face lacks share its replacement box.
    EXPECT_FALSE(font->has_glyph(0x10FFFD));
    const Glyph& missing = font->glyph(0x10FFFD);
    EXPECT_NE(missing.page, nullptr);
    // Equal source rectangles mean the box is packed once and reused instead of taking new atlas
    // space for each absent code point.
    EXPECT_EQ(font->glyph(0x10FFFC).src, missing.src);
}

TEST(Font, ManyGlyphsPackIntoSeveralPagesWithoutOverlap) {
    const std::string path = test_font();
    if (path.empty()) GTEST_SKIP() << "no CJK font installed";
    Font::clear_cache();  // the atlas pages are shared by every face: start from none
    Font* font = Font::get(100, path);
    ASSERT_NE(font, nullptr);
    // Keeps pointers into the font while it goes on adding glyphs, so cached glyphs must not move.
    // The check of glyphs[0] at the end relies on the same rule.
    std::vector<const Glyph*> glyphs;
    for (char32_t cp = 0x4E00; cp < 0x9FA6 && glyphs.size() < 300; ++cp) {
        // Skipping code points the face lacks matters: they would share one replacement box and
        // the overlap check below would fail.
        if (font->has_glyph(cp)) glyphs.push_back(&font->glyph(cp));
    }
    ASSERT_EQ(glyphs.size(), 300u);
    EXPECT_GE(font->page_count(), 3);

    std::set<const Texture*> used;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& a = *glyphs[i];
        ASSERT_NE(a.page, nullptr);
        used.insert(a.page);
        const float size = static_cast<float>(a.page->width());
        EXPECT_EQ(a.page->height(), a.page->width());
        // At least one texel stays free along each page border.
        EXPECT_GE(a.src.position.x, 1.0f);
        EXPECT_GE(a.src.position.y, 1.0f);
        EXPECT_LE(a.src.end().x, size - 1.0f);
        EXPECT_LE(a.src.end().y, size - 1.0f);
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            const Glyph& b = *glyphs[j];
            // Glyphs on different pages cannot collide. On one page they may touch, which gives an
            // intersection of zero width or height.
            if (a.page != b.page) continue;
            const Rect2 overlap = a.src.intersection(b.src);
            ASSERT_TRUE(overlap.size.x == 0.0f || overlap.size.y == 0.0f) << i << " overlaps " << j;
        }
        // The packed rectangle holds the glyph's ink.
        SDL_Surface* s = a.page->surface();
        bool ink = false;
        for (int y = static_cast<int>(a.src.position.y); y < static_cast<int>(a.src.end().y) && !ink; ++y) {
            const auto* row = reinterpret_cast<const Uint8*>(s->pixels) + y * s->pitch;
            for (int x = static_cast<int>(a.src.position.x); x < static_cast<int>(a.src.end().x); ++x) {
                // The fourth byte of a pixel is its alpha. One texel more than half opaque is
                // enough, and both loops stop there.
                if (row[x * 4 + 3] > 128) {
                    ink = true;
                    break;
                }
            }
        }
        EXPECT_TRUE(ink) << "glyph " << i;
    }
    // No page may be without a glyph from this set, so pages are not opened needlessly.
    EXPECT_EQ(static_cast<int>(used.size()), font->page_count());
    // Pages start small and double up to the largest.
    EXPECT_EQ(font->page(0)->width(), ATLAS_FIRST_PAGE_SIZE);
    for (int i = 1; i < font->page_count(); ++i)
        EXPECT_EQ(font->page(i)->width(), std::min(2 * font->page(i - 1)->width(), ATLAS_PAGE_SIZE));
    EXPECT_EQ(font->page(font->page_count() - 1)->width(), ATLAS_PAGE_SIZE);
    // A glyph asked for again is not packed again.
    const int pages = font->page_count();
    const Glyph* again = &font->glyph(U'一');
    // The loop began at U+4E00, which is this character, so the same address must come back.
    EXPECT_EQ(again, glyphs[0]);
    EXPECT_EQ(font->page_count(), pages);
}

TEST(Font, AFileCutShortWhileInUseGivesNoNewGlyphsAndNeverFaults) {
    const std::string path = test_font();
    if (path.empty()) GTEST_SKIP() << "no CJK font installed";
    if (!files_can_be_mapped()) GTEST_SKIP() << "fonts are read into memory here";
    test_support::TempDir dir("font");
    // Works on a copy, because the test cuts the file to nothing and must not touch the installed
    // font.
    const std::filesystem::path copy = dir.file("face.otf");
    std::filesystem::copy_file(path, copy);
    Font::clear_cache();
    Font* font = Font::get(40, copy.string());
    ASSERT_NE(font, nullptr);
    // This glyph has to be packed before the file is cut; it stands for those that must survive.
    EXPECT_NE(font->glyph(U'谜').page, nullptr);
    std::filesystem::resize_file(copy, 0);
    set_log_echo(false);
    LogCapture log;
    // Glyphs made before stay; new ones come with no pixels and no advance, logged once.
    EXPECT_NE(font->glyph(U'谜').page, nullptr);
    // One character is repeated to see that asking again after a failure gives the same empty
    // glyph and no second message.
    for (char32_t cp : {U'案', U'笔', U'案'}) {
        EXPECT_EQ(font->glyph(cp).page, nullptr);
        EXPECT_EQ(font->glyph(cp).advance, 0.0f);
    }
    EXPECT_FALSE(font->has_glyph(U'记'));
    set_log_echo(true);
    EXPECT_EQ(log.count("Font file changed while in use"), 1);
    // Drops the face whose file was emptied, so that later tests do not meet it in the cache.
    Font::clear_cache();
}

// One frame of text at design scale (1920x1080 output: one texel is one pixel).
struct TextFrame {
    static constexpr int W = 1920, H = 1080;
    DrawList list;
    TextFrame(Font* font, std::string_view text) {
        Canvas canvas(list);
        TextStyle style;
        style.max_width = 1800.0f;
        draw_text_layout(canvas, font, layout_text(font, text, style), {40.0f, 40.0f}, Color::white());
    }
};

// Compares only the w * 4 bytes of visible pixels in each row, since padding up to the pitch may
// hold anything. A null surface or a different size counts as unequal, so two failed rasters do
// not pass as a match.
bool same_pixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    }
    return true;
}

// The caller owns the returned surface and has to free it.
SDL_Surface* raster(const TextFrame& frame) {
    return raster_to_surface(frame.list, TextFrame::W, TextFrame::H, Color(0.1f, 0.1f, 0.1f, 1.0f));
}

constexpr std::string_view PHRASE = "谜案笔记：谁在午夜之前离开了书房？";

// Ideographs that the phrase does not use, enough to fill the first pages at this size.
std::string filler(Font* font, int count) {
    // Leaves out the phrase's characters so that they are still unpacked when the phrase is drawn.
    // The search starts at a fixed code point, so a longer filler begins with the shorter one, and
    // it returns fewer than count if the face runs out.
    std::u32string text;
    for (char32_t cp = 0x5000; cp < 0x9FA6 && static_cast<int>(text.size()) < count; ++cp)
        if (font->has_glyph(cp) && utf8_to_u32(PHRASE).find(cp) == std::u32string::npos) text.push_back(cp);
    return u32_to_utf8(text);
}

TEST(Font, TextOnALaterLargerPageDrawsAsOnTheFirst) {
    const std::string path = test_font();
    if (path.empty()) GTEST_SKIP() << "no CJK font installed";
    Font::clear_cache();
    Font* font = Font::get(48, path);
    ASSERT_NE(font, nullptr);
    SDL_Surface* first = raster(TextFrame(font, PHRASE));
    ASSERT_EQ(font->glyph(U'谜').page, font->page(0));

    Font::clear_cache();
    font = Font::get(48, path);
    // Asking for each glyph packs it, which pushes the phrase's own characters onto a later page.
    for (const LaidGlyph& g : layout_text(font, filler(font, 60), {}).glyphs) font->glyph(g.code_point);
    ASSERT_GE(font->page_count(), 2);
    const Texture* later = font->glyph(U'谜').page;
    ASSERT_NE(later, font->page(0));
    EXPECT_GT(later->width(), ATLAS_FIRST_PAGE_SIZE);
    SDL_Surface* again = raster(TextFrame(font, PHRASE));
    // A larger page changes the texture coordinates of a glyph, but must not change one pixel of
    // the result.
    EXPECT_TRUE(same_pixels(first, again));
    SDL_FreeSurface(first);
    SDL_FreeSurface(again);
}

TEST(Font, GlyphsPackedAfterAnUploadReachTheRenderersCopy) {
    const std::string path = test_font();
    if (path.empty()) GTEST_SKIP() << "no CJK font installed";
    Font::clear_cache();
    Font* font = Font::get(48, path);
    ASSERT_NE(font, nullptr);
    // A renderer that keeps its copies of the pages from frame to frame, as a window's does.
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, TextFrame::W, TextFrame::H, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* kept = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(kept, nullptr);
    const ViewportMapping mapping = ViewportMapping::fit(Vec2(TextFrame::W, TextFrame::H));
    // Each frame adds glyphs: on the first page, then past it onto larger ones.
    std::string text(PHRASE.substr(0, 6));
    // Byte 6 falls between characters, as each takes three bytes in UTF-8. The frames show the
    // whole phrase, then 20 more ideographs, then 160 of which the first 20 repeat.
    for (const std::string& more : {std::string(PHRASE.substr(6)), filler(font, 20), filler(font, 160)}) {
        text += more;
        const TextFrame frame(font, text);
        raster_draw_list(kept, frame.list, mapping, Color(0.1f, 0.1f, 0.1f, 1.0f));
        // SDL queues drawing commands, so they must be carried out before the target's pixels are
        // read.
        SDL_RenderFlush(kept);
        SDL_Surface* fresh = raster(frame);
        EXPECT_TRUE(same_pixels(target, fresh)) << font->page_count() << " pages";
        SDL_FreeSurface(fresh);
    }
    EXPECT_GE(font->page_count(), 3);
    // Order matters: textures are released while their renderer exists, and the surface goes last
    // because the renderer draws into it.
    release_gpu_textures(kept);
    SDL_DestroyRenderer(kept);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace eng
