// Tween curves at known points, and tweens and timers on the fixed clock.
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas_item.h"
#include "engine/easing.h"
#include "engine/scene_tree.h"

using namespace eng;

namespace {
// Checks easing curves against hand-computed values, then runs tweens and timers by stepping a
// SceneTree a whole number of fixed frames. Thirty frames make half a second, so the expected
// values and finish times follow from the frame count and not from the wall clock. Tweens are
// created from a node and advance only when the tree is stepped. Callbacks write to locals of the
// test, which are read after the stepping.
void step_frames(SceneTree& tree, int n) {
    for (int i = 0; i < n; ++i) tree.step(FIXED_STEP);
}
}  // namespace

TEST(Easing, KnownPoints) {
    struct Case {
        Trans trans;
        Ease mode;
        float t;
        float expected;
    };
    // Used by the BACK row, t * t * ((s + 1) * t - s), which is about -0.0877 at t = 0.5.
    const float s = 1.70158f;
    // Some values worked out: QUAD OUT is 1 - 0.5^2 = 0.75, CUBIC IN_OUT at 0.25 is 4 * 0.25^3 =
    // 0.0625, and CIRC IN at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    const Case cases[] = {
        {Trans::LINEAR, Ease::IN_OUT, 0.3f, 0.3f},
        {Trans::SINE, Ease::IN, 0.5f, 1.0f - std::cos(PI / 4.0f)},
        {Trans::SINE, Ease::OUT, 0.5f, std::sin(PI / 4.0f)},
        {Trans::SINE, Ease::IN_OUT, 0.5f, 0.5f},
        {Trans::QUAD, Ease::OUT, 0.5f, 0.75f},
        {Trans::CUBIC, Ease::IN, 0.5f, 0.125f},
        {Trans::CUBIC, Ease::IN_OUT, 0.25f, 0.0625f},
        {Trans::QUART, Ease::IN, 0.5f, 0.0625f},
        {Trans::QUINT, Ease::OUT, 0.5f, 1.0f - 0.03125f},
        {Trans::EXPO, Ease::IN, 0.5f, std::pow(2.0f, -5.0f)},
        {Trans::CIRC, Ease::IN, 0.6f, 0.2f},
        {Trans::BACK, Ease::IN, 0.5f, 0.25f * ((s + 1.0f) * 0.5f - s)},
        {Trans::BOUNCE, Ease::OUT, 0.5f, 0.765625f},
        {Trans::ELASTIC, Ease::OUT, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ease(c.trans, c.mode, c.t), c.expected, 1e-4)
            << "trans " << static_cast<int>(c.trans) << " ease " << static_cast<int>(c.mode) << " t " << c.t;
    // Every curve starts at 0 and ends at 1 exactly; BACK dips below 0 on the way in.
    for (int tr = 0; tr <= static_cast<int>(Trans::BOUNCE); ++tr)
        for (int m = 0; m <= static_cast<int>(Ease::OUT_IN); ++m) {
            // The loops walk the enums by number up to BOUNCE and OUT_IN, so an enumerator added
            // after either of these is not covered until the bounds move.
            EXPECT_FLOAT_EQ(ease(static_cast<Trans>(tr), static_cast<Ease>(m), 0.0f), 0.0f);
            EXPECT_FLOAT_EQ(ease(static_cast<Trans>(tr), static_cast<Ease>(m), 1.0f), 1.0f);
        }
    EXPECT_LT(ease(Trans::BACK, Ease::IN, 0.2f), 0.0f);
}

TEST(TweenTest, PropertyTweenOnTheFixedClock) {
    SceneTree tree;
    auto* item = tree.root()->make_child<Node2D>("Item");
    int finished = 0;
    auto tween = item->create_tween();
    tween->tween_property(item, "scale", Vec2(2, 2), 0.5);
    tween->finished.connect(item->lifetime(), [&] { ++finished; });
    step_frames(tree, 15);
    // Half of the 0.5 s has passed, so the scale is halfway from its default 1 to 2.
    EXPECT_NEAR(item->scale().x, 1.5f, 1e-4);
    step_frames(tree, 15);
    EXPECT_FLOAT_EQ(item->scale().x, 2.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tween->is_running());
    // Extra frames after the end show that finished is not emitted a second time.
    step_frames(tree, 5);
    EXPECT_EQ(finished, 1);
}

TEST(TweenTest, SequenceTakesTheSumParallelTakesTheLongest) {
    SceneTree tree;
    auto* a = tree.root()->make_child<Node2D>("A");
    // -1 stays in place if a tween never finishes, so that case cannot be mistaken for a real
    // time.
    double seq_end = -1, par_end = -1;
    auto seq = a->create_tween();
    seq->tween_property(a, "position", Vec2(10, 0), 0.25);
    seq->tween_property(a, "rotation", 1.0f, 0.25);
    seq->finished.connect(a->lifetime(), [&] { seq_end = tree.time(); });
    auto* b = tree.root()->make_child<Node2D>("B");
    auto par = b->create_tween();
    // Set before the tweeners are added, so both start together and the longer one, 0.5 s, decides
    // the end.
    par->set_parallel(true);
    par->tween_property(b, "position", Vec2(10, 0), 0.25);
    par->tween_property(b, "rotation", 1.0f, 0.5);
    par->finished.connect(b->lifetime(), [&] { par_end = tree.time(); });
    // A full second leaves room for a wrong result to show: run one after the other, the parallel
    // pair would end at 0.75.
    step_frames(tree, 60);
    EXPECT_NEAR(seq_end, 0.5, 1e-9);
    EXPECT_NEAR(par_end, 0.5, 1e-9);
}

TEST(TweenTest, TimerFiresOnItsFrameNotBefore) {
    SceneTree tree;
    Node* n = tree.root()->make_child<Node>("N");
    // 0 means not fired yet. The check after 29 frames relies on it.
    uint64_t fired_at = 0;
    n->after(0.5, [&] { fired_at = tree.frame(); });
    step_frames(tree, 29);
    EXPECT_EQ(fired_at, 0u);
    step_frames(tree, 1);
    EXPECT_EQ(fired_at, 30u);
}

TEST(TweenTest, LoopsAndKill) {
    SceneTree tree;
    Node* n = tree.root()->make_child<Node>("N");
    int counted = 0;
    auto three = n->create_tween();
    three->set_loops(3);
    three->tween_interval(0.1);
    // Comes after the interval, so each pass counts once at its end. Three passes take about 0.3
    // s, and the rest of the second would reveal a fourth.
    three->tween_callback([&] { ++counted; });
    int endless_hits = 0;
    auto endless = n->create_tween();
    // Without a count the tween repeats until it is killed. Its callback comes first in each 0.1 s
    // pass, so one second gives about ten hits, and the check for nine leaves room for rounding.
    endless->set_loops();
    endless->tween_callback([&] { ++endless_hits; });
    endless->tween_interval(0.1);
    step_frames(tree, 60);
    EXPECT_EQ(counted, 3);
    EXPECT_GE(endless_hits, 9);
    endless->kill();
    const int before = endless_hits;
    step_frames(tree, 30);
    EXPECT_EQ(endless_hits, before);
}

TEST(TweenTest, ZeroLengthEndlessLoopDoesNotHang) {
    SceneTree tree;
    Node* n = tree.root()->make_child<Node>("N");
    int hits = 0;
    auto t = n->create_tween();
    t->set_loops();
    // With no interval a pass takes no time, so endlessly many would fit into one frame. The
    // bounds below allow at most two per frame over three frames.
    t->tween_callback([&] { ++hits; });
    step_frames(tree, 3);
    EXPECT_GE(hits, 1);
    EXPECT_LE(hits, 6);
}

TEST(TweenTest, MethodTweenWithTransitionAndRelativeProperty) {
    SceneTree tree;
    auto* item = tree.root()->make_child<Node2D>("Item");
    item->set_position({100, 0});
    float seen = -1;
    auto t = item->create_tween();
    t->set_parallel(true);
    t->tween_method([&](float v) { seen = v; }, 0.0f, 1.0f, 0.5).set_trans(Trans::SINE).set_ease(Ease::OUT);
    // Relative means 50 is added to the start at 100, ending at 150. An absolute tween would end
    // at 50.
    t->tween_property(item, "position", Vec2(50, 0), 0.5).as_relative();
    step_frames(tree, 15);
    EXPECT_NEAR(seen, std::sin(PI / 4.0f), 1e-3);
    step_frames(tree, 15);
    EXPECT_FLOAT_EQ(seen, 1.0f);
    EXPECT_FLOAT_EQ(item->position().x, 150.0f);
}

TEST(TweenTest, TweenOfAFreedTargetStopsQuietly) {
    SceneTree tree;
    Node* owner = tree.root()->make_child<Node>("Owner");
    auto* target = tree.root()->make_child<Node2D>("Target");
    bool after_called = false;
    auto t = owner->create_tween();
    // The tween belongs to owner and only animates target, so freeing target does not take the
    // tween with it.
    t->tween_property(target, "rotation", 1.0f, 0.2);
    t->tween_callback([&] { after_called = true; });
    // Three frames are 0.05 s of the 0.2 s, so the target is freed in the middle of its animation.
    step_frames(tree, 3);
    target->queue_free();
    step_frames(tree, 30);
    EXPECT_TRUE(after_called);  // the tween goes on; the freed target is simply skipped
}
