/*
 * Checks the path from BBCode source to coloured, moving glyphs. The parser strips the tags it
 * knows and returns the plain text with one style for each character; the label lays that text out
 * and combines the styles with its own colours and the tree's time. The parser is tested alone
 * first, then the label inside a scene tree, where stepping the tree drives the wave and the draw
 * list shows what is really drawn.
 */
#include <gtest/gtest.h>

#include "engine/draw_list.h"
#include "engine/font.h"
#include "engine/rich_text_label.h"
#include "ui_test_util.h"

namespace eng {
namespace {

TEST(BBCode, TagsAreRemovedAndUnknownOnesShowAsText) {
    struct Case {
        const char* source;
        const char* plain;
    };
    // A known tag is removed even when its value is unusable (zzz, amp=abc) or when it closes
    // nothing. An unknown name, an empty pair of brackets or a bracket that is never closed stays
    // as text, and in "[[wave]x" just the first bracket does.
    const Case cases[] = {
        {"[wave]整段都在动", "整段都在动"},
        {"[wave amp=50 freq=2]波[/wave]平", "波平"},
        {"[color=#ff0000]红[/color]黑", "红黑"},
        {"[b]粗[/b][i]斜[/i]", "粗斜"},
        {"[unknown]x[/unknown]", "[unknown]x[/unknown]"},
        {"a[b", "a[b"},
        {"[lb]x[rb]", "[x]"},
        {"[/wave][/color]x", "x"},
        {"[color=zzz]x[/color]", "x"},
        {"[[wave]x", "[x"},
        {"[]", "[]"},
        {"[wave amp=abc]x", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(u32_to_utf8(parse_bbcode(c.source).text), c.plain) << c.source;
}

TEST(BBCode, StylesFollowNesting) {
    // The tags close in the wrong order on purpose: [/color] must end the colour without ending
    // the wave opened inside it, so d still waves but has no colour.
    const RichText r = parse_bbcode("a[color=#00ff00]b[wave amp=30 freq=2]c[/color]d[/wave]e");
    ASSERT_EQ(u32_to_utf8(r.text), "abcde");
    ASSERT_EQ(r.styles.size(), 5u);
    EXPECT_FALSE(r.styles[0].color.has_value());
    EXPECT_EQ(r.styles[1].color, Color(0, 1, 0));
    EXPECT_FALSE(r.styles[1].wave);
    EXPECT_EQ(r.styles[2].color, Color(0, 1, 0));
    EXPECT_TRUE(r.styles[2].wave);
    EXPECT_FLOAT_EQ(r.styles[2].wave_amp, 30.0f);
    EXPECT_FLOAT_EQ(r.styles[2].wave_freq, 2.0f);
    EXPECT_FALSE(r.styles[3].color.has_value());
    EXPECT_TRUE(r.styles[3].wave);
    EXPECT_FALSE(r.styles[4].wave);
    EXPECT_EQ(parse_bbcode("[color=#f00]x").styles[0].color, Color(1, 0, 0));
    EXPECT_EQ(parse_bbcode("[color=red]x").styles[0].color, Color(1, 0, 0));
}

// The root is declared before the tree, so it is set up first and outlives it. When the font is
// missing, the skip in SetUp keeps the test bodies from running with a null label.
class RichTextTest : public ::testing::Test {
protected:
    test::DataRootScope root;
    SceneTree tree;
    RichTextLabel* label = nullptr;
    void SetUp() override {
        if (!Font::get(24)) GTEST_SKIP() << "shipped font missing";
        label = tree.root()->make_child<RichTextLabel>("ZhengjuTxt");
        label->set_font_size(24);
        label->set_size({600, 200});
    }
};

TEST_F(RichTextTest, WaveMovesGlyphsOverTreeTime) {
    label->set_text("[wave]死者倒在书房[/wave]里");
    ASSERT_TRUE(label->has_wave());
    std::vector<Vec2> a, b;
    label->wave_offsets(tree.time(), a);
    for (int i = 0; i < 10; ++i) tree.step();
    label->wave_offsets(tree.time(), b);
    // Six glyphs inside the tag and one after it; offsets are given for still glyphs too.
    ASSERT_EQ(a.size(), 7u);
    bool moved = false;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, 0.0f);
        // The default amplitude of 20 moves a glyph by at most a tenth of that, 2 pixels.
        EXPECT_LE(std::abs(b[i].y), 20.0f / 10.0f + 1e-4f) << "default amplitude";
        // One moving glyph is enough, since some may be at nearly the same height at both times.
        if (i < 6) moved = moved || std::abs(a[i].y - b[i].y) > 0.1f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(a[6].y, 0.0f);
    EXPECT_EQ(b[6].y, 0.0f) << "text after [/wave] stays still";

    // The drawn glyphs move too.
    DrawList list;
    tree.build_draw_list(list);
    const float y0 = list.vertices().at(0).position.y;
    for (int i = 0; i < 7; ++i) tree.step();
    tree.build_draw_list(list);
    EXPECT_NE(list.vertices().at(0).position.y, y0);
}

TEST_F(RichTextTest, ColorTagsAndTheDefaultColour) {
    label->set_default_color(Color(0.2f, 0.2f, 0.2f));
    label->set_text("[color=#ff0000]红[/color]字");
    std::vector<Color> c = label->glyph_colors();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0], Color(1, 0, 0));
    EXPECT_EQ(c[1], Color(0.2f, 0.2f, 0.2f));

    // The override stands in for the default colour where no tag sets one. Clearing it below takes
    // effect without setting the text again.
    label->set_color_override(Color(1, 0, 0));
    label->set_text("[wave]字");
    EXPECT_EQ(label->glyph_colors()[0], Color(1, 0, 0));
    label->clear_color_override();
    EXPECT_EQ(label->glyph_colors()[0], Color(0.2f, 0.2f, 0.2f)) << "the layout's colour applies again";

    DrawList list;
    tree.build_draw_list(list);
    ASSERT_FALSE(list.vertices().empty());
    EXPECT_NEAR(list.vertices()[0].color.r, 0.2f, 1e-3f);
}

TEST_F(RichTextTest, MinimumHeightIsMeasuredAtTheCurrentWidth) {
    label->set_text("短");
    const float one = label->content_minimum_size().y;
    EXPECT_GT(one, 0.0f);
    // At about 24 pixels a character, a 600-pixel line holds 25, so these 59 characters need three
    // lines. The factor 2.5 below rules out two lines without fixing the exact line spacing.
    label->set_text(
        "[wave]"
        "这是一段很长的证据文字，它会在六百像素宽的框里换行好几次，所以它需要的高度比一行要多得多。再加上一句"
        "话，确保至少三行。");
    EXPECT_GT(label->content_minimum_size().y, one * 2.5f);
    EXPECT_EQ(label->get_parsed_text().find('['), std::string::npos);
    // The switch applies to the text already set; rfind at position 0 tests that it now starts
    // with the tag.
    label->set_bbcode_enabled(false);
    EXPECT_EQ(label->get_parsed_text().rfind("[wave]", 0), 0u) << "without BBCode the tags are text";
}

TEST_F(RichTextTest, PropertiesByName) {
    EXPECT_TRUE(label->set_property("text", std::string("[wave]x")));
    EXPECT_EQ(label->get_property("text"), Variant(std::string("[wave]x")));
    EXPECT_TRUE(label->set_property("default_color", std::string("#6a1d1d")));
    EXPECT_TRUE(label->set_property("default_color_override", Color(1, 0, 0)));
    EXPECT_EQ(label->default_color(), Color(1, 0, 0));
    // An empty Variant removes the override, so default_color() goes back to the colour set by
    // name above.
    EXPECT_TRUE(label->set_property("default_color_override", Variant()));
    EXPECT_NEAR(label->default_color().r, 0x6a / 255.0f, 1e-4f);
    // Without fit_content the label asks for no space, whatever its text.
    EXPECT_TRUE(label->set_property("fit_content", false));
    EXPECT_EQ(label->content_minimum_size(), Vec2());
}

}  // namespace
}  // namespace eng
