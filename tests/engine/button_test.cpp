/*
 * Sends made-up pointer events through a SceneTree and checks what a button makes of them: the
 * signals it raises, its hover and pressed state, and the batches it adds to the draw list. Most
 * tests build their button with make_button, which wires its four signals to a Counts record.
 * Events go to the tree and not to the button itself, so hit testing, mouse filters and the
 * release that follows a press elsewhere are covered too. The last test uses a button outside any
 * tree for its text size and properties.
 */
#include "engine/button.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/draw_list.h"
#include "ui_test_util.h"

namespace eng {
namespace {

using test::click;
using test::move;
using test::press;
using test::release;

struct Counts {
    int pressed = 0, down = 0, up = 0;
    // Keeps each reported value in order, so a missing, doubled or swapped report shows up.
    std::vector<bool> toggled;
};

// By default the button covers (100, 100) to (300, 180). The handlers hold counts by reference, so
// it has to be alive whenever a signal is raised.
Button* make_button(SceneTree& tree, Counts& counts, Rect2 rect = {100, 100, 200, 80}) {
    auto* b = tree.root()->make_child<Button>("Btn");
    b->set_position(rect.position);
    b->set_size(rect.size);
    b->pressed.connect(tree.root()->lifetime(), [&counts] { ++counts.pressed; });
    b->button_down.connect(tree.root()->lifetime(), [&counts] { ++counts.down; });
    b->button_up.connect(tree.root()->lifetime(), [&counts] { ++counts.up; });
    b->toggled.connect(tree.root()->lifetime(), [&counts](bool on) { counts.toggled.push_back(on); });
    return b;
}

// One run of pointer events and the number of each signal it should raise.
struct PointerCase {
    const char* name;
    std::vector<std::pair<InputType, Vec2>> events;  // primary button
    bool disabled;
    int pressed, down, up;
};

TEST(Button, PointerSequences) {
    // The first two points lie inside the default button, at different spots, and the third lies
    // outside it.
    const Vec2 in{150, 130}, in2{290, 170}, out{50, 50};
    // A click needs both the press and the release on the button. Once pressed, it still reports
    // the release when that happens outside, so down and up stay paired in these cases while
    // pressed stays at 0.
    const PointerCase cases[] = {
        {"click inside", {{InputType::POINTER_DOWN, in}, {InputType::POINTER_UP, in}}, false, 1, 1, 1},
        {"release outside", {{InputType::POINTER_DOWN, in}, {InputType::POINTER_UP, out}}, false, 0, 1, 1},
        {"press outside", {{InputType::POINTER_DOWN, out}, {InputType::POINTER_UP, in}}, false, 0, 0, 0},
        {"out and back in",
         {{InputType::POINTER_DOWN, in},
          {InputType::POINTER_MOTION, out},
          {InputType::POINTER_MOTION, in2},
          {InputType::POINTER_UP, in2}},
         false,
         1,
         1,
         1},
        {"disabled", {{InputType::POINTER_DOWN, in}, {InputType::POINTER_UP, in}}, true, 0, 0, 0},
        {"release without press", {{InputType::POINTER_UP, in}}, false, 0, 0, 0},
    };
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case, so no hover or held state carries over from the one before.
        SceneTree tree;
        Counts counts;
        Button* b = make_button(tree, counts);
        b->set_disabled(c.disabled);
        for (const auto& [type, at] : c.events) tree.dispatch_input(test::pointer_event(type, at));
        EXPECT_EQ(counts.pressed, c.pressed);
        EXPECT_EQ(counts.down, c.down);
        EXPECT_EQ(counts.up, c.up);
        // Whatever the sequence, no case may leave the button held.
        EXPECT_FALSE(b->is_held());
    }
}

TEST(Button, OnlyThePrimaryButtonPresses) {
    SceneTree tree;
    Counts counts;
    make_button(tree, counts);
    press(tree, {150, 130}, BUTTON_RIGHT);
    release(tree, {150, 130}, BUTTON_RIGHT);
    EXPECT_EQ(counts.pressed, 0);
    EXPECT_EQ(counts.down, 0);
}

TEST(Button, ToggleModeFlipsOnEachClickAndReportsIt) {
    SceneTree tree;
    Counts counts;
    Button* b = make_button(tree, counts);
    b->set_toggle_mode(true);
    click(tree, {150, 130});
    EXPECT_TRUE(b->is_pressed());
    click(tree, {150, 130});
    EXPECT_FALSE(b->is_pressed());
    EXPECT_EQ(counts.toggled, (std::vector<bool>{true, false}));
    // Toggle mode adds its own signal; pressed is still raised for each click.
    EXPECT_EQ(counts.pressed, 2);

    b->set_pressed(true);  // from code: reported
    b->set_pressed(true);  // no change: not reported
    // Turns the button off without a report, so the later set_property call is a real change and
    // adds the fourth entry.
    b->set_pressed_no_signal(false);
    EXPECT_EQ(counts.toggled, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(b->set_property("button_pressed", true));
    EXPECT_EQ(b->get_property("button_pressed"), Variant(true));
    EXPECT_EQ(counts.toggled.size(), 4u);
}

TEST(Button, DrawModeFollowsHoverPressAndDisable) {
    SceneTree tree;
    Counts counts;
    Button* b = make_button(tree, counts);
    EXPECT_EQ(b->draw_mode(), Button::DrawMode::NORMAL);
    move(tree, {150, 130});
    EXPECT_TRUE(b->is_hovered());
    EXPECT_EQ(b->draw_mode(), Button::DrawMode::HOVER);
    press(tree, {150, 130});
    EXPECT_EQ(b->draw_mode(), Button::DrawMode::PRESSED);
    move(tree, {50, 50});  // still held, pointer outside
    EXPECT_EQ(b->draw_mode(), Button::DrawMode::NORMAL);
    release(tree, {50, 50});
    EXPECT_FALSE(b->is_hovered());
    // The pointer then moves back over the button, but being disabled takes precedence over
    // hovering.
    b->set_disabled(true);
    move(tree, {150, 130});
    EXPECT_EQ(b->draw_mode(), Button::DrawMode::DISABLED);
}

struct OverlayCase {
    const char* name;
    MouseFilter filter;
    bool child_of_button;  // an icon on the button rather than a sibling over it
    int pressed;
};

// Clicks a spot where an overlay covers the button. STOP takes the event, PASS hands it to the
// overlay's own parent, and IGNORE lets it through to what lies beneath. PASS therefore reaches
// the button just when the overlay is its child.
TEST(Button, OverlaysBlockOrPassByMouseFilter) {
    const OverlayCase cases[] = {
        {"sibling STOP", MouseFilter::STOP, false, 0},
        {"sibling PASS goes to its own parent", MouseFilter::PASS, false, 0},
        {"sibling IGNORE", MouseFilter::IGNORE, false, 1},
        {"child STOP", MouseFilter::STOP, true, 0},
        {"child PASS bubbles to the button", MouseFilter::PASS, true, 1},
        {"child IGNORE", MouseFilter::IGNORE, true, 1},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneTree tree;
        Counts counts;
        Button* b = make_button(tree, counts);
        // The cast gives both branches of the conditional the same type.
        Node* parent = c.child_of_button ? static_cast<Node*>(b) : tree.root();
        auto* overlay = parent->make_child<Control>("Overlay");
        // Positions are relative to the parent: (0, 0) on the button and (100, 100) on the root
        // are the same place, so both overlays cover the button exactly.
        overlay->set_position(c.child_of_button ? Vec2(0, 0) : Vec2(100, 100));
        overlay->set_size({200, 80});
        overlay->set_mouse_filter(c.filter);
        click(tree, {150, 130});
        EXPECT_EQ(counts.pressed, c.pressed);
    }
}

// A round button: only the disc takes the pointer.
class RoundButton : public Button {
public:
    // The point is relative to the button. At size 100 the centre is (50, 50) and the radius 50;
    // the corner point (5, 5) is about 64 away and so outside.
    bool has_point(Vec2 p) const override { return (p - size() * 0.5f).length() <= size().x * 0.5f; }
};

TEST(Button, CustomHitTestDecidesWhatIsInside) {
    SceneTree tree;
    auto* b = tree.root()->make_child<RoundButton>();
    b->set_position({0, 0});
    b->set_size({100, 100});
    int pressed = 0;
    b->pressed.connect(tree.root()->lifetime(), [&] { ++pressed; });
    click(tree, {5, 5});  // the square's corner, outside the disc
    EXPECT_EQ(pressed, 0);
    // The tree's own lookup uses the same test, so the corner belongs to no control at all.
    EXPECT_EQ(tree.control_at({5, 5}), nullptr);
    click(tree, {50, 50});
    EXPECT_EQ(pressed, 1);
    // Release at the corner after a press on the disc does not count.
    press(tree, {50, 50});
    release(tree, {5, 5});
    EXPECT_EQ(pressed, 1);
}

TEST(Button, PressHandlerMayFreeItsButton) {
    SceneTree tree;
    Counts counts;
    Button* b = make_button(tree, counts);
    // Connected after the counting handler. It removes the button while the button is still
    // raising its signal, so the code after that signal must not touch the button again.
    b->pressed.connect(tree.root()->lifetime(), [&] { tree.root()->remove_child(b); });
    click(tree, {150, 130});
    EXPECT_EQ(counts.pressed, 1);
    EXPECT_EQ(counts.up, 0);  // the button was gone before it could report the release
    EXPECT_EQ(tree.root()->child_count(), 0);
    click(tree, {150, 130});  // nothing left to press, nothing dangling
    EXPECT_EQ(counts.pressed, 1);
}

TEST(Button, CancelledPressDoesNotFire) {
    SceneTree tree;
    Counts counts;
    Button* b = make_button(tree, counts);
    press(tree, {150, 130});
    // Cancelling while the pointer is down drops the click, though the release comes over the
    // button. One button_up is still reported to match the button_down.
    b->cancel_press();
    release(tree, {150, 130});
    EXPECT_EQ(counts.pressed, 0);
    EXPECT_EQ(counts.up, 1);
}

// Which picture each state draws: the draw list names the texture of each batch.
TEST(Button, DrawsThePictureOfItsStateOrAFlatFallback) {
    SceneTree tree;
    Counts counts;
    Button* b = make_button(tree, counts);
    DrawList list;
    tree.build_draw_list(list);
    ASSERT_FALSE(list.commands().empty()) << "an art-less button must still show";
    // Without art the button draws a flat shape, seen as a first batch that has no texture.
    EXPECT_EQ(list.commands()[0].texture, nullptr);

    auto normal = Texture::create_blank(8, 8, "normal");
    auto pressed_tex = Texture::create_blank(8, 8, "pressed");
    auto disabled = Texture::create_blank(8, 8, "disabled");
    b->set_texture(Button::TEXTURE_NORMAL, normal);
    b->set_texture(Button::TEXTURE_PRESSED, pressed_tex);
    b->set_texture(Button::TEXTURE_DISABLED, disabled);
    // The list is a snapshot, so it is built again for each look. The first batch is the button's,
    // as nothing else in the tree draws.
    auto drawn = [&] {
        tree.build_draw_list(list);
        return list.commands().empty() ? nullptr : list.commands()[0].texture;
    };
    EXPECT_EQ(drawn(), normal.get());
    move(tree, {150, 130});
    EXPECT_EQ(drawn(), normal.get()) << "no hover picture: the normal one";
    press(tree, {150, 130});
    EXPECT_EQ(drawn(), pressed_tex.get());
    release(tree, {150, 130});
    // Disabled while the pointer still hovers, so the disabled picture has to win over the hover
    // state.
    b->set_disabled(true);
    EXPECT_EQ(drawn(), disabled.get());
    // The property gives back the texture's name, not the texture.
    EXPECT_EQ(b->get_property("texture_normal"), Variant(std::string("normal")));
}

TEST(Button, NinePatchMarginsDrawNineQuads) {
    SceneTree tree;
    Counts counts;
    Button* b = make_button(tree, counts);
    b->set_texture(Button::TEXTURE_NORMAL, Texture::create_blank(30, 30, "panel"));
    // Margins of 10 cut the 30 x 30 picture into three columns and three rows, which makes nine
    // quads of four vertices each.
    b->set_patch_margins(10, 10, 10, 10);
    DrawList list;
    tree.build_draw_list(list);
    EXPECT_EQ(list.vertices().size(), 9u * 4u);
}

TEST(Button, TextSetsMinimumSizeAndPropertiesRoundTrip) {
    test::DataRootScope root;
    // No tree is needed to set properties or measure the text.
    Button b;
    EXPECT_EQ(b.content_minimum_size(), Vec2());
    ASSERT_TRUE(b.set_property("text", std::string("开始游戏")));
    ASSERT_TRUE(b.set_property("font_size", 32));
    const Vec2 m = b.content_minimum_size();
    // Four characters at size 32 would be 128 wide if each were as wide as the font size. The
    // factor 0.8 leaves room for the font and asks for more than 102.4.
    EXPECT_GT(m.x, 4 * 32 * 0.8f);
    EXPECT_GT(m.y, 32.0f);
    EXPECT_EQ(b.get_property("text"), Variant(std::string("开始游戏")));
    EXPECT_EQ(b.get_property("font_size"), Variant(32));
    EXPECT_TRUE(b.set_property("disabled", true));
    EXPECT_TRUE(b.is_disabled());
    EXPECT_TRUE(b.set_property("position", Vec2(3, 4)));  // base class names still work
    EXPECT_EQ(b.position(), Vec2(3, 4));
    // An unknown name is refused by returning false, so a caller can notice a misspelt property.
    EXPECT_FALSE(b.set_property("no_such_property", 1));
}

}  // namespace
}  // namespace eng
