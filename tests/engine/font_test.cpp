#include "engine/font.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/log.h"
#include "support/test_font.h"

namespace eng {
namespace {

using test_support::test_font;

TEST(Font, MissingFontLogsOncePerPathAndYieldsNull) {
    set_log_echo(false);
    LogCapture log;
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
    EXPECT_LT(font->descent(), 0.0f);
    EXPECT_GE(font->line_height(), font->ascent() - font->descent());

    // An ideograph is a full em wide; the stroke of 一 sits above the baseline, inside the em box.
    const Glyph& yi = font->glyph(U'一');
    ASSERT_NE(yi.page, nullptr);
    EXPECT_FLOAT_EQ(yi.advance, 32.0f);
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
    EXPECT_EQ(font->glyph(0x10FFFC).src, missing.src);
}

TEST(Font, ManyGlyphsPackIntoSeveralPagesWithoutOverlap) {
    const std::string path = test_font();
    if (path.empty()) GTEST_SKIP() << "no CJK font installed";
    Font::clear_cache();  // the atlas pages are shared by every face: start from none
    Font* font = Font::get(100, path);
    ASSERT_NE(font, nullptr);
    std::vector<const Glyph*> glyphs;
    for (char32_t cp = 0x4E00; cp < 0x9FA6 && glyphs.size() < 300; ++cp) {
        if (font->has_glyph(cp)) glyphs.push_back(&font->glyph(cp));
    }
    ASSERT_EQ(glyphs.size(), 300u);
    EXPECT_GE(font->page_count(), 3);

    std::set<const Texture*> used;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& a = *glyphs[i];
        ASSERT_NE(a.page, nullptr);
        used.insert(a.page);
        EXPECT_EQ(a.page->width(), ATLAS_PAGE_SIZE);
        EXPECT_GE(a.src.position.x, 1.0f);
        EXPECT_GE(a.src.position.y, 1.0f);
        EXPECT_LE(a.src.end().x, ATLAS_PAGE_SIZE - 1.0f);
        EXPECT_LE(a.src.end().y, ATLAS_PAGE_SIZE - 1.0f);
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            const Glyph& b = *glyphs[j];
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
                if (row[x * 4 + 3] > 128) {
                    ink = true;
                    break;
                }
            }
        }
        EXPECT_TRUE(ink) << "glyph " << i;
    }
    EXPECT_EQ(static_cast<int>(used.size()), font->page_count());
    // A glyph asked for again is not packed again.
    const int pages = font->page_count();
    const Glyph* again = &font->glyph(U'一');
    EXPECT_EQ(again, glyphs[0]);
    EXPECT_EQ(font->page_count(), pages);
}

}  // namespace
}  // namespace eng
