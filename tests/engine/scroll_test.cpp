/*
 * Checks that a horizontal scroll view shares the pointer correctly with the buttons inside it.
 * Simulated presses, drags and wheel turns enter through the tree; a short movement stays a button
 * press, while a longer one becomes a scroll and cancels the press. The fixture records what the
 * buttons and the view's signals report, so the tests compare the offset with the presses and
 * changes that came with it. The offset is a whole number kept between 0 and the content width
 * less the view width, also when it is set by code, by a tween or by a change of content.
 */
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/scroll_container.h"
#include "engine/tween.h"
#include "ui_test_util.h"

namespace eng {
namespace {

using test::drag;
using test::press;
using test::release;

// A 400x200 view at (100, 100) over a row of ten 100-wide buttons: content 1000, maximum 600.
class ScrollTest : public ::testing::Test {
protected:
    SceneTree tree;
    ScrollContainer* view = nullptr;
    HBoxContainer* row = nullptr;
    std::vector<Button*> buttons;
    std::vector<int> presses = std::vector<int>(10, 0);
    std::vector<int> changes;
    int started = 0, ended = 0;

    void SetUp() override {
        view = tree.root()->make_child<ScrollContainer>("CardNode");
        view->set_position({100, 100});
        view->set_size({400, 200});
        row = view->make_child<HBoxContainer>("Row");
        row->set_separation(0);
        for (int i = 0; i < 10; ++i) {
            auto* b = row->make_child<Button>("Card" + std::to_string(i));
            b->set_custom_minimum_size({100, 200});
            b->pressed.connect(tree.root()->lifetime(), [this, i] { ++presses[static_cast<size_t>(i)]; });
            buttons.push_back(b);
        }
        view->scroll_changed.connect(tree.root()->lifetime(), [this](int v) { changes.push_back(v); });
        view->scroll_started.connect(tree.root()->lifetime(), [this] { ++started; });
        view->scroll_ended.connect(tree.root()->lifetime(), [this] { ++ended; });
        // One step lays out the row, so each test starts with the content at its full width.
        tree.step();
    }
    int total_presses() const {
        int n = 0;
        for (int p : presses) n += p;
        return n;
    }
};

TEST_F(ScrollTest, OffsetIsClampedToTheContent) {
    EXPECT_EQ(view->get_max_scroll(), 600);
    // From 0, setting -50 clamps to 0 and changes nothing, and the second 300 repeats the first,
    // so neither is reported; 10000 stops at 1000 - 400 = 600.
    const std::pair<int, int> cases[] = {{-50, 0}, {300, 300}, {300, 300}, {10000, 600}, {599, 599}};
    for (const auto& [set, expect] : cases) {
        view->set_scroll_horizontal(set);
        EXPECT_EQ(view->scroll_horizontal(), expect) << set;
        EXPECT_FLOAT_EQ(row->position().x, static_cast<float>(-expect)) << "the content moves at once";
    }
    EXPECT_EQ(changes, (std::vector<int>{300, 600, 599})) << "reported only when it changes";
}

TEST_F(ScrollTest, ATapWithinTheDeadZoneStillPressesTheChild) {
    press(tree, {150, 200});
    // A move of (6, 3) is under the 10 pixels that the drag test below finds to be lost before
    // scrolling starts.
    test::move(tree, {156, 203});
    release(tree, {156, 203});
    EXPECT_EQ(presses[0], 1);
    EXPECT_EQ(view->scroll_horizontal(), 0);
    EXPECT_EQ(started, 0);
}

TEST_F(ScrollTest, ADragScrollsAndCancelsTheChildPress) {
    drag(tree, {350, 200}, {150, 200});
    EXPECT_EQ(view->scroll_horizontal(), 200 - 10) << "follows the pointer from the dead zone's edge";
    EXPECT_EQ(total_presses(), 0);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(view->is_dragging());
    // The press began on a button at content x = 250, so the view has to take it away when the
    // drag starts, or that button would stay held.
    for (Button* b : buttons) EXPECT_FALSE(b->is_held());

    // The drag left no pointer capture behind: the next tap presses what is under it now.
    test::click(tree, {150, 200});  // content x = 50 + 190 = 240: the third card
    EXPECT_EQ(presses[2], 1);
    EXPECT_EQ(total_presses(), 1);
}

TEST_F(ScrollTest, DragAndWheelStopAtTheEnds) {
    // The pointer ends far outside the view and still drives the drag; the 2450 pixels travelled
    // are cut to the maximum of 600.
    drag(tree, {450, 200}, {-2000, 200});
    EXPECT_EQ(view->scroll_horizontal(), 600);
    drag(tree, {150, 200}, {2000, 200});
    EXPECT_EQ(view->scroll_horizontal(), 0);
    test::wheel(tree, {300, 200}, {0, -1});
    EXPECT_EQ(view->scroll_horizontal(), 80);
    // One notch is worth 80, so three back from 80 would give -160, which is clamped to 0.
    test::wheel(tree, {300, 200}, {0, 3});
    EXPECT_EQ(view->scroll_horizontal(), 0);
    test::wheel(tree, {50, 50}, {0, -1});  // outside the view
    EXPECT_EQ(view->scroll_horizontal(), 0);
}

TEST_F(ScrollTest, ACoveringPanelTakesThePointer) {
    // Added after the view, the popup lies over it and takes the pointer with its default mouse
    // filter. Set to IGNORE below, it lets the same drag through.
    auto* popup = tree.root()->make_child<Control>("Popup");
    popup->set_position({0, 0});
    popup->set_size({1920, 1080});
    drag(tree, {350, 200}, {150, 200});
    test::wheel(tree, {300, 200}, {0, -1});
    EXPECT_EQ(view->scroll_horizontal(), 0);
    EXPECT_EQ(started, 0);
    popup->set_mouse_filter(MouseFilter::IGNORE);
    drag(tree, {350, 200}, {150, 200});
    EXPECT_EQ(view->scroll_horizontal(), 190);
}

TEST_F(ScrollTest, WithChildrenUnclickableTheViewTakesEveryPress) {
    view->set_children_clickable(false);
    test::click(tree, {150, 200});
    EXPECT_EQ(total_presses(), 0);
    EXPECT_FALSE(buttons[0]->is_held());
    drag(tree, {350, 200}, {150, 200});
    EXPECT_EQ(view->scroll_horizontal(), 190);
    view->set_children_clickable(true);
    // Children can be pressed again at once; the offset of 190 puts content x = 240 under the
    // pointer, and exactly one press is counted.
    test::click(tree, {150, 200});
    EXPECT_EQ(total_presses(), 1);
}

TEST_F(ScrollTest, ShrinkingContentPullsTheOffsetBack) {
    view->set_scroll_horizontal(600);
    for (int i = 5; i < 10; ++i) buttons[static_cast<size_t>(i)]->hide();
    // The layout runs in this step. Five visible cards leave 500 - 400 = 100 to scroll, so the old
    // offset of 600 is pulled back and reported like any other change.
    tree.step();
    EXPECT_EQ(view->get_max_scroll(), 100);
    EXPECT_EQ(view->scroll_horizontal(), 100);
    EXPECT_EQ(changes.back(), 100);
}

TEST_F(ScrollTest, ATweenGlidesTheOffsetInWholeNumbers) {
    auto tween = view->create_tween();
    tween->tween_property(view, "scroll_horizontal", 123.7f, 0.2).set_trans(Trans::SINE).set_ease(Ease::OUT);
    for (int i = 0; i < 12; ++i) tree.step();
    // The fraction is dropped and not rounded: 123.7 ends as the integer 123.
    EXPECT_EQ(view->get_property("scroll_horizontal"), Variant(123));
    EXPECT_GT(changes.size(), 3u);
    // Strictly rising values show that steps landing on the same whole number are not reported
    // twice and that the glide never turns back.
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_GT(changes[i], changes[i - 1]);
}

TEST_F(ScrollTest, ContentFillsTheViewHeightAndTheViewClips) {
    EXPECT_EQ(row->size(), Vec2(1000, 200));
    EXPECT_TRUE(view->clips_children());
    // The view asks for no width, because it can scroll that way, but for the full height of its
    // content.
    EXPECT_EQ(view->minimum_size(), Vec2(0, 200));
    // A card scrolled out of the view cannot be clicked through the clip.
    EXPECT_EQ(tree.control_at({550, 200}), nullptr);
}

}  // namespace
}  // namespace eng
