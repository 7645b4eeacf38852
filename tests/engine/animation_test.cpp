// Animation keys, method tracks and the finished event.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation_player.h"
#include "engine/canvas_item.h"
#include "engine/log.h"
#include "engine/scene_tree.h"

using namespace eng;

namespace {

// The target of the method tracks: its registered "bump" method counts the calls and keeps the
// last argument, so a test can tell how often a key fired and which key it was.
struct Counter : Node2D {
    using Node2D::Node2D;
    ENG_CLASS_INFO()
    int calls = 0;
    int last_arg = 0;
};

const ClassInfo& Counter::static_class_info() {
    // The function-local static builds the table once, on the first call. Passing Node2D's info as
    // the base keeps inherited names such as rotation reachable on a Counter.
    static const ClassInfo info = ClassBuilder<Counter>("Counter", &Node2D::static_class_info())
                                      .method("bump",
                                              [](Counter& self, const MethodArgs& args) {
                                                  ++self.calls;
                                                  // A call without arguments stores 0, which differs
                                                  // from the 1 and 2 that the keys pass.
                                                  self.last_arg = args.empty() ? 0 : to_int(args[0]);
                                              })
                                      .build();
    return info;
}

// The player is a child of the node it animates, and the track paths "." and ".:rotation" reach
// that parent. The finished handler captures this, so a Fixture must stay where it was built.
struct Fixture {
    SceneTree tree;
    Counter* target = nullptr;
    AnimationPlayer* player = nullptr;
    std::vector<std::string> finished;

    Fixture() {
        target = tree.root()->make_child<Counter>("Target");
        player = target->make_child<AnimationPlayer>("Player");
        Animation fade;
        fade.length = 1.0;
        auto& track = fade.add_value_track(".:rotation");
        Animation::insert_key(track, {0.0, 0.0f, {}, {}});
        // Rotation runs from 0 to 4 over one second, so at time t it is 4t: 1 at 0.25 s and 3 at
        // 0.75 s.
        Animation::insert_key(track, {1.0, 4.0f, {}, {}});
        auto& calls = fade.add_method_track(".");
        Animation::insert_key(calls, {0.0, {}, "bump", {Variant(1)}});
        Animation::insert_key(calls, {0.5, {}, "bump", {Variant(2)}});
        player->add_animation("fade", fade);
        // A copy with the same tracks, so "spin" differs from "fade" in looping alone.
        Animation spin = fade;
        spin.loop = true;
        player->add_animation("spin", spin);
        player->animation_finished.connect(target->lifetime(),
                                           [this](const std::string& n) { finished.push_back(n); });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.step(FIXED_STEP);
    }
};

}  // namespace

TEST(AnimationPlayerTest, LinearKeysMethodKeysAndOneFinishedEvent) {
    Fixture f;
    f.player->play("fade");
    // 15 frames of 1/60 s make 0.25 s, a quarter of the way from 0 to 4.
    f.frames(15);
    EXPECT_NEAR(f.target->rotation(), 1.0f, 1e-4);
    EXPECT_EQ(f.target->calls, 1);  // the key at 0 fires on the first frame
    // 30 frames in all reach 0.5 s, where the second key passes 2.
    f.frames(15);
    EXPECT_EQ(f.target->calls, 2);
    EXPECT_EQ(f.target->last_arg, 2);
    // 70 frames run past the one-second end: the rotation stays on its last key and the event is
    // raised once, not on each frame after the end.
    f.frames(40);
    EXPECT_FLOAT_EQ(f.target->rotation(), 4.0f);
    EXPECT_EQ(f.finished, std::vector<std::string>{"fade"});
    EXPECT_FALSE(f.player->is_playing());
}

TEST(AnimationPlayerTest, LoopingFiresMethodKeysEveryLoopAndNeverFinishes) {
    Fixture f;
    f.player->play("spin");
    f.frames(140);  // 2.33 loops: keys at 0, 0.5, 1, 1.5, 2
    EXPECT_EQ(f.target->calls, 5);
    EXPECT_TRUE(f.finished.empty());
}

TEST(AnimationPlayerTest, PlayingTheSameAnimationGoesOnStopRewinds) {
    Fixture f;
    f.player->play("fade");
    f.frames(30);
    // Playing the animation that already runs must not rewind it: 30 frames in, the position stays
    // at 0.5 s.
    f.player->play("fade");
    EXPECT_NEAR(f.player->current_animation_position(), 0.5, 1e-6);
    f.player->stop();
    f.player->play("fade");
    EXPECT_DOUBLE_EQ(f.player->current_animation_position(), 0.0);
    // The second argument applies the tracks at once, so the rotation is 4 x 0.75 = 3 without a
    // step.
    f.player->seek(0.75, true);
    EXPECT_NEAR(f.target->rotation(), 3.0f, 1e-4);
}

TEST(AnimationPlayerTest, FreeingTheTargetFromAMethodKeyIsSafe) {
    SceneTree tree;
    auto* target = tree.root()->make_child<Node2D>("T");
    auto* player = target->make_child<AnimationPlayer>("P");
    Animation a;
    a.length = 0.5;
    // The key frees the player's own parent, so the player goes too, with 0.4 s of its animation
    // still to run. The remaining steps must cope with both being gone.
    Animation::insert_key(a.add_method_track("."), {0.1, {}, "queue_free", {}});
    player->add_animation("bye", a);
    player->play("bye");
    for (int i = 0; i < 60; ++i) tree.step();
    EXPECT_EQ(tree.root()->child_count(), 0);
}

TEST(AnimationPlayerTest, FromJsonReadsTracksAndRejectsMalformed) {
    // Keys may be arrays led by the time or objects with named fields; the first track mixes both
    // forms.
    const auto good = nlohmann::json::parse(R"({
        "length": 0.3, "loop": false,
        "tracks": [
            {"type": "value", "path": "Panel:scale", "keys": [[0, [0.5, 0.5]], {"time": 0.3, "value": [1, 1]}]},
            {"type": "method", "path": ".", "keys": [[0.3, "update_select_level_ui", [1]]]}
        ]})");
    Animation anim;
    std::string error;
    // An assertion that ends the test, since the lines below index into the tracks.
    ASSERT_TRUE(Animation::from_json(good, anim, error)) << error;
    ASSERT_EQ(anim.tracks.size(), 2u);
    EXPECT_EQ(std::get<Vec2>(anim.tracks[0].keys[1].value), Vec2(1, 1));
    EXPECT_EQ(anim.tracks[1].keys[0].method, "update_select_level_ui");
    // In turn: a root that is no object, tracks that are no array, a track without a path, an
    // unknown type, and a key that is a bare string.
    for (const char* bad : {R"([1])", R"({"tracks": 3})", R"({"tracks": [{"type": "value"}]})",
                            R"({"tracks": [{"type": "spline", "path": "."}]})",
                            R"({"tracks": [{"path": ".:x", "keys": ["oops"]}]})"}) {
        EXPECT_FALSE(Animation::from_json(nlohmann::json::parse(bad), anim, error)) << bad;
    }
}

TEST(AnimationPlayerTest, UnknownAnimationLogsAndDoesNothing) {
    Fixture f;
    LogCapture log;
    // Echo is off so the expected message stays out of the test output; the capture still receives
    // it.
    set_log_echo(false);
    f.player->play("missing");
    set_log_echo(true);
    EXPECT_TRUE(log.contains("missing"));
    EXPECT_FALSE(f.player->is_playing());
}
