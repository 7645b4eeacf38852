/*
 * Checks the text field through simulated clicks, typing and keys sent to a scene tree, as a
 * player would use it. The fixture places one field in the tree and records what its two signals
 * report, so tests can compare both the text and the number of notifications. Input reaches the
 * field only while it has focus, so a test first clicks it or calls grab_focus().
 */
#include "engine/line_edit.h"

#include <gtest/gtest.h>

#include "ui_test_util.h"

namespace eng {
namespace {

class LineEditTest : public ::testing::Test {
protected:
    test::DataRootScope root;
    SceneTree tree;
    LineEdit* edit = nullptr;
    std::vector<std::string> changed, submitted;

    // The field covers x 100 to 500 and y 100 to 160, so the clicks at (200, 130) in the tests
    // land inside it.
    void SetUp() override {
        edit = tree.root()->make_child<LineEdit>("Input");
        edit->set_position({100, 100});
        edit->set_size({400, 60});
        edit->text_changed.connect(tree.root()->lifetime(),
                                   [this](const std::string& t) { changed.push_back(t); });
        edit->text_submitted.connect(tree.root()->lifetime(),
                                     [this](const std::string& t) { submitted.push_back(t); });
    }
};

TEST_F(LineEditTest, TypingNeedsFocusFromAClick) {
    test::type_text(tree, "ignored");
    EXPECT_EQ(edit->text(), "");
    test::click(tree, {200, 130});
    ASSERT_TRUE(edit->has_focus());
    test::type_text(tree, "ab");
    test::type_text(tree, "谜案");
    EXPECT_EQ(edit->text(), "ab谜案");
    // One report per piece of typed text, carrying the whole content and not just the addition.
    EXPECT_EQ(changed, (std::vector<std::string>{"ab", "ab谜案"}));
}

TEST_F(LineEditTest, BackspaceRemovesOneCharacterAndEnterSubmits) {
    edit->grab_focus();
    // These characters take three bytes each in UTF-8, so removing a single byte would leave a
    // broken string.
    test::type_text(tree, "密码口令");
    test::key(tree, "Backspace");
    EXPECT_EQ(edit->text(), "密码口");
    test::key(tree, "Return");
    EXPECT_EQ(submitted, (std::vector<std::string>{"密码口"}));
    EXPECT_TRUE(edit->has_focus());
    for (int i = 0; i < 5; ++i) test::key(tree, "Backspace");
    EXPECT_EQ(edit->text(), "");
    // One report for the typing, one for the first Backspace and three for the remaining
    // characters make 5; the last two presses find nothing to delete.
    EXPECT_EQ(changed.size(), 5u) << "deleting from an empty field reports nothing";
}

TEST_F(LineEditTest, PressElsewhereOrEscapeEndsEditing) {
    // Covers x 600 to 700, clear of the field's right edge at 500, so the click at (650, 150) hits
    // only this control.
    auto* other = tree.root()->make_child<Control>("Other");
    other->set_position({600, 100});
    other->set_size({100, 100});
    edit->grab_focus();
    test::click(tree, {650, 150});
    EXPECT_FALSE(edit->has_focus());
    test::type_text(tree, "x");
    EXPECT_EQ(edit->text(), "");
    edit->grab_focus();
    test::key(tree, "Escape");
    EXPECT_FALSE(edit->has_focus());
}

TEST_F(LineEditTest, LengthLimitAndControlCharacters) {
    edit->set_max_length(4);
    edit->grab_focus();
    // The newline and tab are dropped and do not use up the limit: a, b, c, d fill the four places
    // and "ef" is cut off.
    test::type_text(tree, "ab\ncd\tef");
    EXPECT_EQ(edit->text(), "abcd");
    test::type_text(tree, "g");
    EXPECT_EQ(changed, (std::vector<std::string>{"abcd"}));
    edit->set_text("12345678");  // from code: clipped, not reported
    EXPECT_EQ(edit->text(), "1234");
    EXPECT_EQ(changed.size(), 1u);
    // Switching editing off also takes the focus away, and a click no longer brings it back.
    edit->set_editable(false);
    EXPECT_FALSE(edit->has_focus());
    test::click(tree, {200, 130});
    EXPECT_FALSE(edit->has_focus());
}

TEST_F(LineEditTest, PropertiesByName) {
    EXPECT_TRUE(edit->set_property("text", std::string("abc")));
    EXPECT_TRUE(edit->set_property("placeholder_text", std::string("输入密文")));
    // Set after the text on purpose: the limit of 2 does not shorten the "abc" already there, as
    // the next check shows.
    EXPECT_TRUE(edit->set_property("max_length", 2));
    EXPECT_EQ(edit->get_property("text"), Variant(std::string("abc")));
    EXPECT_EQ(edit->get_property("placeholder_text"), Variant(std::string("输入密文")));
    EXPECT_EQ(edit->get_property("max_length"), Variant(2));
    EXPECT_GT(edit->content_minimum_size().y, 0.0f);
}

}  // namespace
}  // namespace eng
