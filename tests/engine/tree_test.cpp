// Pointer dispatch: layers, mouse filters, custom hit tests, clipping, capture, hover and the
// input-before-UI phase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas_item.h"
#include "engine/control.h"
#include "engine/scene_tree.h"

using namespace eng;

namespace {

// Each test builds a small SceneTree, sends pointer events through dispatch_input and compares a
// shared log of control names with the expected order. The probe helper places a logging control
// under a parent, and press sends a down and an up at one point. Grabber stands for the phase that
// sees events ahead of the controls and may consume them. A probing control writes to the log
// without a null check, so the pointer must be set before an event can reach it, which the helper
// does. The anchor tests send no events and check only the resulting rectangles.
struct Probe : Control {
    using Control::Control;
    std::vector<std::string>* log = nullptr;
    bool accept = false;
    void gui_input(InputEvent& e) override {
        if (e.type == InputType::POINTER_DOWN) log->push_back(name());
        if (accept) e.handled = true;
        Control::gui_input(e);
    }
};

struct Round : Probe {
    using Probe::Probe;
    // The point is in the control's own coordinates. For a 100x100 control, (5, 5) lies about 63.6
    // from the centre (50, 50), beyond the radius of 50, so it misses. The radius comes from the
    // width alone, so the circle fits the rect only when the control is square.
    bool has_point(Vec2 p) const override { return (p - size() * 0.5f).length() <= size().x * 0.5f; }
};

struct Grabber : Node {
    using Node::Node;
    bool grab = false;
    int seen = 0;
    // Counts each event it is given, also those it consumes, so one press() adds two.
    void input(InputEvent& e) override {
        ++seen;
        if (grab) e.handled = true;
    }
};

// T must have a log member, as Probe and its subclasses do. The rect is in the parent's
// coordinates, and siblings made later lie above earlier ones.
template <class T = Probe>
T* probe(Node* parent, const char* name, Rect2 r, std::vector<std::string>& log,
         MouseFilter f = MouseFilter::STOP) {
    auto* p = parent->make_child<T>(name);
    p->log = &log;
    p->set_position(r.position);
    p->set_size(r.size);
    p->set_mouse_filter(f);
    return p;
}

void press(SceneTree& tree, Vec2 at) {
    InputEvent e;
    e.type = InputType::POINTER_DOWN;
    e.button = BUTTON_LEFT;
    e.position = at;
    tree.dispatch_input(e);
    e.type = InputType::POINTER_UP;
    // The same event object is sent twice. Without this reset, a press that a control consumed
    // would make the release arrive already marked as handled.
    e.handled = false;
    tree.dispatch_input(e);
}

}  // namespace

TEST(PointerDispatch, TopmostWantingControlWinsByFilter) {
    struct Case {
        MouseFilter overlay;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {MouseFilter::STOP, {"Overlay"}},
        {MouseFilter::PASS, {"Overlay"}},  // PASS goes up to the parent, not to a sibling below
        {MouseFilter::IGNORE, {"Below"}},
    };
    for (const Case& c : cases) {
        // A fresh tree and log for each filter, so entries of one case cannot leak into the next.
        SceneTree tree;
        std::vector<std::string> log;
        probe(tree.root(), "Below", {0, 0, 100, 100}, log);
        probe(tree.root(), "Overlay", {0, 0, 100, 100}, log, c.overlay);
        press(tree, {50, 50});
        EXPECT_EQ(log, c.expected) << static_cast<int>(c.overlay);
    }
}

TEST(PointerDispatch, PassHandsTheEventToTheParentControl) {
    SceneTree tree;
    std::vector<std::string> log;
    Probe* parent = probe(tree.root(), "Parent", {0, 0, 200, 200}, log);
    // (20, 20) lies in both rects. The child passes the event on and the parent has the default
    // STOP, so the log shows both, child first.
    probe(parent, "Child", {10, 10, 50, 50}, log, MouseFilter::PASS);
    press(tree, {20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"Child", "Parent"}));
}

TEST(PointerDispatch, HigherCanvasLayerReceivesFirstAndHiddenOnesNever) {
    SceneTree tree;
    std::vector<std::string> log;
    probe(tree.root(), "Scene", {0, 0, 1920, 1080}, log);
    auto* layer = tree.root()->make_child<CanvasLayer>("Block");
    layer->set_layer(1000);
    // Added to the tree before the scene's layer-0 content, but drawn and hit above it.
    tree.root()->move_child(layer, 0);
    probe(layer, "Blocker", {0, 0, 1920, 1080}, log);
    press(tree, {500, 500});
    // Hides the layer, not the control on it: the second press must fall through to the scene
    // although Blocker itself was left visible.
    layer->hide();
    press(tree, {500, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"Blocker", "Scene"}));
}

TEST(PointerDispatch, CustomHitTestAndClippingAndScale) {
    SceneTree tree;
    std::vector<std::string> log;
    probe(tree.root(), "Back", {0, 0, 400, 400}, log);
    probe<Round>(tree.root(), "Round", {0, 0, 100, 100}, log);
    press(tree, {5, 5});  // the round button's corner is not the button
    press(tree, {50, 50});
    // IGNORE keeps the clipping parent itself out of the log, so an entry can come only from its
    // child or from Back.
    Probe* clip = probe(tree.root(), "Clip", {200, 200, 50, 50}, log, MouseFilter::IGNORE);
    clip->set_clip_contents(true);
    // The child reaches to 200 + 150 = 350 on both axes, but its parent ends at 250. So (300, 300)
    // goes to Back, and (210, 210), inside both, goes to the child.
    probe(clip, "Inside", {0, 0, 150, 150}, log);
    press(tree, {300, 300});  // inside the child's rect but outside its clipping parent
    press(tree, {210, 210});
    Probe* scaled = probe(tree.root(), "Scaled", {0, 300, 50, 50}, log);
    // Scaling grows the rect from its top left corner, to (0, 300)-(100, 400). The press at (90,
    // 390) would miss the unscaled rect, which ends at (50, 350), and land on Back.
    scaled->set_scale({2, 2});
    press(tree, {90, 390});
    EXPECT_EQ(log, (std::vector<std::string>{"Back", "Round", "Back", "Inside", "Scaled"}));
}

TEST(PointerDispatch, ReleaseGoesToThePressedControlAndHoverEntersAndLeaves) {
    SceneTree tree;
    std::vector<std::string> log;
    Probe* a = probe(tree.root(), "A", {0, 0, 100, 100}, log);
    probe(tree.root(), "B", {200, 0, 100, 100}, log);
    int enters = 0, exits = 0, releases_on_a = 0;
    a->mouse_entered.connect(a->lifetime(), [&] { ++enters; });
    a->mouse_exited.connect(a->lifetime(), [&] { ++exits; });
    // The log records presses only, so the release has to be counted through the signal.
    a->gui_input_signal.connect(a->lifetime(), [&](InputEvent& e) {
        if (e.type == InputType::POINTER_UP) ++releases_on_a;
    });
    InputEvent e;
    e.type = InputType::POINTER_MOTION;
    e.position = {50, 50};
    tree.dispatch_input(e);
    // Resetting the whole event drops the handled flag and any other field left from the motion
    // before it.
    e = {};
    e.type = InputType::POINTER_DOWN;
    e.button = BUTTON_LEFT;
    e.position = {50, 50};
    tree.dispatch_input(e);
    e = {};
    e.type = InputType::POINTER_UP;
    e.button = BUTTON_LEFT;
    // A was pressed, so it gets this release although the pointer is outside its rect. The pointer
    // has also left A, which gives the one exit.
    e.position = {250, 50};  // released over B
    tree.dispatch_input(e);
    EXPECT_EQ(releases_on_a, 1);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(log, std::vector<std::string>{"A"});
}

TEST(PointerDispatch, InputPhaseRunsFirstAndCanConsume) {
    SceneTree tree;
    std::vector<std::string> log;
    probe(tree.root(), "Button", {0, 0, 100, 100}, log);
    auto* grabber = tree.root()->make_child<Grabber>("Grabber");
    grabber->set_process_input(true);
    press(tree, {50, 50});
    grabber->grab = true;
    press(tree, {50, 50});
    EXPECT_EQ(log, std::vector<std::string>{"Button"});
    // Two presses of two events each: the grabber sees all four, while the button logs only the
    // first press.
    EXPECT_EQ(grabber->seen, 4);
}

TEST(PointerDispatch, FreedPressedControlIsForgotten) {
    SceneTree tree;
    std::vector<std::string> log;
    Probe* a = probe(tree.root(), "A", {0, 0, 100, 100}, log);
    InputEvent e;
    e.type = InputType::POINTER_DOWN;
    e.button = BUTTON_LEFT;
    e.position = {50, 50};
    tree.dispatch_input(e);
    a->queue_free();
    // queue_free only marks the control. The step removes it while the button is still down, so
    // the release below finds its pressed control gone.
    tree.step();
    e = {};
    e.type = InputType::POINTER_UP;
    e.button = BUTTON_LEFT;
    e.position = {50, 50};
    tree.dispatch_input(e);  // must not touch the freed control
    EXPECT_EQ(tree.hovered_control(), nullptr);
}

TEST(Anchors, FullRectFollowsTheVisibleArea) {
    SceneTree tree;
    auto* c = tree.root()->make_child<Control>("Full");
    c->set_full_rect();
    tree.step();
    EXPECT_EQ(c->size(), Vec2(1920, 1080));
    // No step follows: the new position and size must be readable right after the visible area
    // changes.
    tree.set_visible_rect({-100, 0, 2120, 1080});
    EXPECT_EQ(c->position(), Vec2(-100, 0));
    EXPECT_EQ(c->size(), Vec2(2120, 1080));
}

TEST(ScreenAnchors, FollowTheVisibleAreaInTheParentsFrame) {
    // A design-sized scene in a 2400x1080 window (visible area from x -240): its background
    // covers the window, and a corner holder keeps design positions against the right edge,
    // also inside a moved and scaled parent.
    SceneTree tree;
    auto* scene = tree.root()->make_child<Control>("Scene");
    scene->set_size({1920, 1080});
    auto* background = scene->make_child<Control>("Background");
    background->set_full_rect();
    background->set_screen_anchors(true);
    auto* right = scene->make_child<Control>("TopRight");
    right->set_screen_anchors(true);
    right->set_anchors(1, 0, 1, 0);
    // Both horizontal anchors sit on the right edge, so the offsets give a holder 1920 wide that
    // ends there. With the visible area from -240 to 2160 its x is 2160 - 1920 = 240.
    right->set_anchor_offsets(-1920, 0, 0, 1080);
    auto* panel = scene->make_child<Control>("Panel");
    panel->set_position({460, 190});
    // To cover the window from inside this parent, the child needs local x (-240 - 460) / 0.5 =
    // -1400 and local width 2400 / 0.5 = 4800.
    panel->set_scale({0.5f, 0.5f});
    auto* dim = panel->make_child<Control>("Dim");
    dim->set_full_rect();
    dim->set_screen_anchors(true);
    auto* plain = panel->make_child<Control>("Plain");
    // The same anchors without screen anchors follow the parent, whose size was never set, hence
    // the expected zero size.
    plain->set_full_rect();
    tree.set_visible_rect({-240, 0, 2400, 1080});
    EXPECT_EQ(scene->position(), Vec2(0, 0));
    EXPECT_EQ(background->position(), Vec2(-240, 0));
    EXPECT_EQ(background->size(), Vec2(2400, 1080));
    EXPECT_EQ(right->position(), Vec2(240, 0));
    EXPECT_EQ(dim->global_rect().position, Vec2(-240, 0));
    EXPECT_EQ(dim->global_rect().size, Vec2(2400, 1080));
    EXPECT_EQ(plain->size(), Vec2(0, 0));
    // A 4:3 window: the same holder stays at the top, the background grows downwards too.
    tree.set_visible_rect({0, -180, 1920, 1440});
    EXPECT_EQ(right->position(), Vec2(0, -180));
    EXPECT_EQ(background->size(), Vec2(1920, 1440));
}

TEST(PointerDispatch, AReleaseConsumedBeforeTheUiStillEndsTheCapture) {
    SceneTree tree;
    std::vector<std::string> log;
    probe(tree.root(), "A", {0, 0, 100, 100}, log);
    probe(tree.root(), "B", {200, 0, 100, 100}, log);
    auto* grabber = tree.root()->make_child<Grabber>("Grabber");
    grabber->set_process_input(true);
    InputEvent e;
    e.type = InputType::POINTER_DOWN;
    e.button = BUTTON_LEFT;
    e.position = {50, 50};
    tree.dispatch_input(e);
    // Set only after the down event, so that A has really been pressed and holds the capture.
    grabber->grab = true;  // the release is taken by the input phase
    e = {};
    e.type = InputType::POINTER_UP;
    e.button = BUTTON_LEFT;
    e.position = {50, 50};
    tree.dispatch_input(e);
    grabber->grab = false;
    press(tree, {250, 50});  // must reach B, not the control of the old press
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
}
