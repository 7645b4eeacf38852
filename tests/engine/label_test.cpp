/*
 * Checks how a label turns text and box size into lines, a minimum size and quads. Tests change a
 * property and read the layout back, which must already reflect the change; those with a container
 * step the tree first so that sizes are settled. Fixture tests run with the data root in place and
 * skip when the default font cannot be loaded. The last test stands outside the fixture, because
 * it needs no working font.
 */
#include "engine/label.h"

#include <gtest/gtest.h>

#include "engine/containers.h"
#include "engine/draw_list.h"
#include "engine/font.h"
#include "ui_test_util.h"

namespace eng {
namespace {

class LabelTest : public ::testing::Test {
protected:
    // As a member it is constructed before SetUp runs, so the data root is already set when the
    // font is asked for.
    test::DataRootScope root;
    void SetUp() override {
        if (!Font::get(24)) GTEST_SKIP() << "shipped font missing";
    }
};

TEST_F(LabelTest, MinimumSizeGrowsWithText) {
    Label label;
    label.set_font_size(24);
    EXPECT_EQ(label.content_minimum_size(), Vec2());
    Vec2 last;
    for (const char* text : {"案", "案件", "案件笔记", "案件笔记：第一案"}) {
        label.set_text(text);
        const Vec2 m = label.content_minimum_size();
        EXPECT_GT(m.x, last.x) << text;
        // On the first round there is no earlier height to compare with. After that the height
        // must stay the same, since all the texts are one line.
        if (last.y > 0) {
            EXPECT_EQ(m.y, last.y) << text;
        }
        last = m;
    }
    label.set_text("案件\n笔记");
    EXPECT_GT(label.content_minimum_size().y, last.y * 1.5f);
}

TEST_F(LabelTest, AutowrapKeepsLinesInsideTheWidthAndOwesOnlyHeight) {
    Label label;
    label.set_font_size(24);
    label.set_autowrap(true);
    label.set_text("侦探在雨夜里推开了那扇门，屋里的灯还亮着，桌上放着一封没有写完的信。");
    label.set_size({200, 10});
    const TextLayout& laid = label.text_layout();
    ASSERT_GT(laid.line_count(), 2);
    // At 24 px, eight full-width characters make 192, so a ninth would pass the limit of 200.
    for (float w : laid.line_widths) EXPECT_LE(w, 200.0f);
    // A copy, so it still holds the height for 200 when the label is laid out again at 400. The
    // tiny width lets a parent make the label narrower and pay for it in height.
    const Vec2 m = label.content_minimum_size();
    EXPECT_LE(m.x, 1.0f);
    EXPECT_FLOAT_EQ(m.y, laid.size.y);
    label.set_size({400, 10});
    EXPECT_LT(label.content_minimum_size().y, m.y) << "a wider box needs fewer lines";
}

TEST_F(LabelTest, MaxLinesShrinksTheFontUntilTheTextFitsAndNoFurther) {
    Label label;
    label.set_autowrap(true);
    label.set_font_size(24);
    label.set_property("max_lines", 1);
    label.set_size({24.0f * 8.0f, 40.0f});
    label.set_text("戴老花镜");  // fits at the set size
    EXPECT_EQ(label.line_count(), 1);
    EXPECT_EQ(label.font_size(), 24);
    // Eleven characters need 264 of the 192 available. At one em each they fit from 17 px down, as
    // 11 * 17 = 187.
    label.set_text("戴老花镜，算盘打得飞快");  // eleven at 24 px would take two lines
    EXPECT_EQ(label.line_count(), 1);
    EXPECT_LT(label.font_size(), 24);
    EXPECT_GE(label.font_size(), static_cast<int>(24 * Label::MIN_FIT_SCALE));
    // Beyond the smallest size the text wraps rather than shrinking into illegibility.
    label.set_text("这一行字实在太长了，无论怎么缩小字号都放不进一行之内的");
    // font_size() gives the fitted size, not the one that was set. The cast drops the fraction, as
    // the label must do too.
    EXPECT_EQ(label.font_size(), static_cast<int>(24 * Label::MIN_FIT_SCALE));
    EXPECT_GT(label.line_count(), 1);
}

TEST_F(LabelTest, AlignmentPlacesTheLineInTheBox) {
    Label label;
    label.set_font_size(24);
    label.set_text("居中");
    label.set_size({300, 100});
    // If the text is 48 wide, the line starts at 0, 126 or 252 for left, centre and right.
    const float width = label.content_minimum_size().x;
    struct Case {
        HAlign align;
        float first_x;
    };
    for (const Case& c : {Case{HAlign::LEFT, 0.0f}, Case{HAlign::CENTER, (300 - width) / 2},
                          Case{HAlign::RIGHT, 300 - width}}) {
        label.set_horizontal_alignment(c.align);
        ASSERT_FALSE(label.text_layout().glyphs.empty());
        EXPECT_NEAR(label.text_layout().glyphs[0].pen.x, c.first_x, 0.5f);
    }
}

TEST_F(LabelTest, InAVBoxTheBoxMakesRoomForTheText) {
    SceneTree tree;
    auto* box = tree.root()->make_child<VBoxContainer>();
    auto* label = box->make_child<Label>();
    label->set_font_size(24);
    label->set_text("一行");
    tree.step();
    const float one_line = box->size().y;
    label->set_text("一行\n两行\n三行");
    tree.step();
    // Three lines should give about three times the height; 2.5 leaves room for spacing that does
    // not grow with the line count.
    EXPECT_GT(box->size().y, one_line * 2.5f);
    EXPECT_EQ(label->size().y, box->size().y);
}

TEST_F(LabelTest, PropertiesByName) {
    Label label;
    struct Case {
        const char* name;
        Variant value;
        Variant expected;
    };
    // The value read back may differ in type from the one set: a colour string comes back as a
    // Color, and "center" as the number 1.
    const Case cases[] = {
        {"text", std::string("线索"), std::string("线索")},
        {"font_size", 40, 40},
        {"font_color", Color(1, 0, 0, 1), Color(1, 0, 0, 1)},
        {"font_color", std::string("#00ff00"), Color(0, 1, 0, 1)},
        {"horizontal_alignment", std::string("center"), 1},
        {"vertical_alignment", 2, 2},
        {"autowrap", true, true},
        {"outline_size", 3, 3},
        {"clip_text", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(label.set_property(c.name, c.value));
        EXPECT_EQ(label.get_property(c.name), c.expected);
    }
    EXPECT_EQ(label.mouse_filter(), MouseFilter::IGNORE);
}

TEST_F(LabelTest, DrawsOneQuadPerVisibleGlyphAndAnOutlineUnderIt) {
    SceneTree tree;
    auto* label = tree.root()->make_child<Label>();
    label->set_font_size(24);
    label->set_text("a b");
    label->set_size({200, 40});
    DrawList list;
    tree.build_draw_list(list);
    EXPECT_EQ(list.vertices().size(), 2u * 4u);  // the space has no pixels
    label->set_outline(2, Color::black());
    tree.build_draw_list(list);
    // Nine quads for each of the two visible glyphs, 72 vertices: the glyph itself and eight more
    // for the outline.
    EXPECT_EQ(list.vertices().size(), 9u * 2u * 4u);
}

TEST(Label, MissingFontShowsNothingAndDoesNotCrash) {
    test::DataRootScope root;
    LogCapture log;
    SceneTree tree;
    auto* label = tree.root()->make_child<Label>();
    label->set_font_path("Fonts/NoSuchFace.otf");
    label->set_text("文字");
    EXPECT_EQ(label->content_minimum_size(), Vec2());
    DrawList list;
    // Builds twice, so a message logged on each frame would be counted twice below.
    tree.build_draw_list(list);
    tree.build_draw_list(list);
    EXPECT_TRUE(list.vertices().empty());
    EXPECT_EQ(log.count("Fonts/NoSuchFace.otf"), 1);
}

}  // namespace
}  // namespace eng
