#include "engine/text_layout.h"

#include <gtest/gtest.h>

#include "engine/font.h"
#include "support/test_font.h"

namespace eng {
namespace {

using test_support::test_font;

// Ideographs are exactly one em (EM pixels) wide, so widths below are in whole characters.
constexpr int EM = 20;

class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = test_font();
        if (path.empty()) GTEST_SKIP() << "no CJK font installed";
        font_ = Font::get(EM, path);
        ASSERT_NE(font_, nullptr);
    }
    // The text of each line, from the laid-out glyphs.
    static std::vector<std::u32string> lines_of(const TextLayout& layout) {
        std::vector<std::u32string> lines(static_cast<size_t>(layout.line_count()));
        for (const LaidGlyph& g : layout.glyphs) lines[static_cast<size_t>(g.line)] += g.code_point;
        return lines;
    }
    Font* font_ = nullptr;
};

TEST(Utf8, DecodesEncodesAndReplacesBadBytes) {
    struct Case {
        std::string utf8;
        std::u32string expected;
    };
    const Case cases[] = {
        {"谜案笔记", U"谜案笔记"},
        {"a\xff"
         "b",
         U"a\uFFFDb"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong "/"
        {"\xE4\xB8", U"\uFFFD\uFFFD"},            // cut short
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xF0\x9F\x94\x8D!", U"\U0001F50D!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(utf8_to_u32(c.utf8), c.expected);
    }
    EXPECT_EQ(u32_to_utf8(U"谜案 \U0001F50D"), "谜案 \xF0\x9F\x94\x8D");
    EXPECT_EQ(u32_to_utf8(std::u32string(1, char32_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(LineBreaks, IdeographsBreakAnywhereButNotAroundPunctuation) {
    const std::u32string text = U"他说：「你好，世界。」\n好";
    std::vector<char> mandatory;
    const std::vector<char> allowed = line_break_opportunities(text, &mandatory);
    // Never before a line break either: the break comes after it.
    //                              他 说 ： 「 你 好 ， 世 界 。 」 \n 好
    const std::vector<char> expected{1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 1, 1};
    EXPECT_EQ(allowed, expected);
    const std::vector<char> hard{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(mandatory, hard);
}

TEST_F(Layout, ChineseWrapKeepsPunctuationOffLineEdges) {
    // Five characters fit; the natural cut would put "，" first on the second line, and the
    // greedy one would leave "步。" alone on the last.
    TextLayout layout = layout_text(font_, U"我们今天去，公园散步。", {5.0f * EM});
    EXPECT_EQ(lines_of(layout), (std::vector<std::u32string>{U"我们今天", U"去，公园", U"散步。"}));

    const std::u32string starts = U"，。！？；：、）」』》";
    const std::u32string ends = U"（「『《";
    const char32_t* texts[] = {
        U"他说：「今天的案子，我们必须在天黑之前解决！」然后转身离开了房间。",
        U"线索一（关键）：管家在案发时「不在」厨房；线索二：《日记》里写着『午夜』。",
        U"侦探问道：“你昨晚在哪里？”她回答：“我一直在书房里看书，哪儿也没去。”",
        U"请在第3步之前，把所有的A类证据、B类证据和C类证据都放进证物袋里。",
    };
    for (const char32_t* text : texts) {
        for (int chars = 3; chars <= 12; ++chars) {
            SCOPED_TRACE(u32_to_utf8(text) + " @ " + std::to_string(chars));
            const float max_width = static_cast<float>(chars * EM);
            layout = layout_text(font_, std::u32string_view(text), {max_width});
            const auto lines = lines_of(layout);
            std::u32string joined;
            for (size_t i = 0; i < lines.size(); ++i) {
                ASSERT_FALSE(lines[i].empty());
                joined += lines[i];
                EXPECT_LE(layout.line_widths[i], max_width);
                if (i > 0) {
                    EXPECT_EQ(starts.find(lines[i].front()), std::u32string::npos) << u32_to_utf8(lines[i]);
                }
                if (i + 1 < lines.size()) {
                    EXPECT_EQ(ends.find(lines[i].back()), std::u32string::npos) << u32_to_utf8(lines[i]);
                }
            }
            EXPECT_EQ(joined, text);  // nothing lost or repeated
        }
    }
}

TEST_F(Layout, AParagraphNeverEndsOnALoneCharacterWhereTheBoxAllows) {
    struct Case {
        const char32_t* text;
        int chars;  // box width in characters
        std::vector<std::u32string> lines;
    };
    const Case cases[] = {
        {U"笑起来眼睛眯成一条缝", 9, {U"笑起来眼睛", U"眯成一条缝"}},
        {U"戴老花镜，算盘打得飞快", 9, {U"戴老花镜，", U"算盘打得飞快"}},
        // Only the last two lines of a paragraph move, and a cut after punctuation wins.
        {U"他们都说自己是清白的，各执一词，互不相让，谁也不服谁。",
         12,
         {U"他们都说自己是清白的，各", U"执一词，互不相让，", U"谁也不服谁。"}},
        // Each paragraph on its own: the first ends on a line break, not on the short line.
        {U"第一段一共十个字整整\n第二段到此为止", 9, {U"第一段一共", U"十个字整整", U"第二段到此为止"}},
        // Three characters on the last line are left alone.
        {U"一二三四五六七八九十甲乙", 9, {U"一二三四五六七八九", U"十甲乙"}},
        // Too narrow a box: balancing would only move the short line up, so the greedy one stays.
        {U"一二三四", 3, {U"一二三", U"四"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(u32_to_utf8(c.text));
        const TextLayout layout =
            layout_text(font_, std::u32string_view(c.text), {static_cast<float>(c.chars * EM)});
        std::vector<std::u32string> lines = lines_of(layout);
        for (auto& line : lines) std::erase(line, U'\n');
        EXPECT_EQ(lines, c.lines);
        for (float w : layout.line_widths) EXPECT_LE(w, static_cast<float>(c.chars * EM));
    }
}

TEST_F(Layout, OverlongRunBreaksBetweenCharactersAndNewlinesAlwaysBreak) {
    const TextStyle narrow{3.0f * EM};
    TextLayout layout = layout_text(font_, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", narrow);
    ASSERT_GT(layout.line_count(), 2);
    std::u32string joined;
    for (const auto& line : lines_of(layout)) joined += line;
    EXPECT_EQ(joined, U"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    for (float w : layout.line_widths) EXPECT_LE(w, narrow.max_width);

    // A word wraps whole when it fits on its own line; spaces hang and are not measured.
    layout = layout_text(font_, "aa bbbb", {font_->glyph(U'b').advance * 4.5f});
    EXPECT_EQ(lines_of(layout), (std::vector<std::u32string>{U"aa ", U"bbbb"}));
    EXPECT_FLOAT_EQ(layout.line_widths[0], 2.0f * font_->glyph(U'a').advance);

    layout = layout_text(font_, "第一行\r\n第二行\n", {});
    EXPECT_EQ(lines_of(layout), (std::vector<std::u32string>{U"第一行", U"第二行", U""}));
    EXPECT_FLOAT_EQ(layout.size.x, 3.0f * EM);
    EXPECT_FLOAT_EQ(layout.size.y, 3.0f * font_->line_height());
}

TEST_F(Layout, AlignsEachLineInItsBox) {
    struct Case {
        HAlign align;
        float max_width;
        float box_width;
        float first_x, second_x;  // pen x of each line's first glyph
    };
    // Lines of two and four characters.
    const Case cases[] = {
        {HAlign::LEFT, 0, 0, 0, 0},
        {HAlign::CENTER, 0, 0, 1.0f * EM, 0},
        {HAlign::RIGHT, 0, 0, 2.0f * EM, 0},
        {HAlign::CENTER, 10.0f * EM, 0, 4.0f * EM, 3.0f * EM},
        {HAlign::RIGHT, 10.0f * EM, 0, 8.0f * EM, 6.0f * EM},
        {HAlign::RIGHT, 0, 6.0f * EM, 4.0f * EM, 2.0f * EM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        TextStyle style{c.max_width, c.align, 5.0f, c.box_width};
        const TextLayout layout = layout_text(font_, "一二\n一二三四", style);
        ASSERT_EQ(layout.glyphs.size(), 6u);
        EXPECT_FLOAT_EQ(layout.glyphs[0].pen.x, c.first_x);
        EXPECT_FLOAT_EQ(layout.glyphs[2].pen.x, c.second_x);
        EXPECT_FLOAT_EQ(layout.glyphs[3].pen.x - layout.glyphs[2].pen.x, EM);
        EXPECT_FLOAT_EQ(layout.glyphs[0].pen.y, font_->ascent());
        EXPECT_FLOAT_EQ(layout.glyphs[2].pen.y, font_->ascent() + font_->line_height() + 5.0f);
        EXPECT_EQ(layout.glyphs[2].char_index, 3u);  // the "\n" counts in the source indices
        EXPECT_EQ(layout.size, Vec2(4.0f * EM, 2.0f * font_->line_height() + 5.0f));
    }
    EXPECT_EQ(measure_text(font_, "一二\n一二三四"), Vec2(4.0f * EM, 2.0f * font_->line_height()));
}

TEST_F(Layout, DrawsOneBatchOfGlyphQuadsWithEffects) {
    const TextLayout layout = layout_text(font_, "谜 案", {});
    DrawList list;
    Canvas canvas(list);
    const std::vector<Vec2> offsets{{0, 0}, {0, 0}, {0, -7}};
    draw_text_layout(canvas, font_, layout, {100, 200}, Color(1, 0, 0, 1), &offsets);
    ASSERT_EQ(list.commands().size(), 1u);  // the space draws nothing; both glyphs share a page
    EXPECT_EQ(list.commands()[0].index_count, 12u);
    const Glyph& an = font_->glyph(U'案');
    const Vec2 expected = Vec2(100, 200) + layout.glyphs[2].pen + an.offset + Vec2(0, -7);
    EXPECT_EQ(list.vertices()[4].position, expected);
    EXPECT_EQ(list.vertices()[4].color, Color(1, 0, 0, 1));
}

TEST(LayoutWithoutFont, IsEmpty) {
    const TextLayout layout = layout_text(nullptr, "谜案", {100});
    EXPECT_EQ(layout.line_count(), 0);
    EXPECT_EQ(layout.size, Vec2());
    DrawList list;
    Canvas canvas(list);
    draw_text_layout(canvas, nullptr, layout, {}, Color::white());
    EXPECT_TRUE(list.commands().empty());
}

}  // namespace
}  // namespace eng
