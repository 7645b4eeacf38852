// The skeletal runtime: keys, tracks and loops, bone chains, rig faults, the figure element and
// a label carried by a bone.
#include "engine/skeleton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/draw_list.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/scene_tree.h"
#include "engine/skeleton_figure.h"
#include "ui_test_util.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Loose enough for expected values rounded to four decimals, such as 1.4645, and for the float
// rounding of sines and cosines.
constexpr float EPS = 1e-3f;

// Each axis is checked on its own, so a failure shows which one is off, with the same note on
// both.
void expect_near(Vec2 a, Vec2 b, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, EPS) << what;
    EXPECT_NEAR(a.y, b.y, EPS) << what;
}

// Malformed JSON throws from json::parse before the loader runs, while a rig the loader refuses
// comes back null with the reason in error. The check is an EXPECT because gtest's ASSERT macros
// can't be used in a function that returns a value, so a caller still gets the null ref.
SkeletonDataRef parse(const std::string& text) {
    std::string error;
    SkeletonDataRef rig = skeleton_from_json(nlohmann::json::parse(text), "test rig", error, false);
    EXPECT_NE(rig, nullptr) << error;
    return rig;
}

// A hand in miniature: arm -> hand -> note, a linear 4 s animation, and a one-shot "wave".
const char* const HAND_RIG = R"({
  "size": [400, 300],
  "bones": [
    {"name": "root", "parent": null, "pivot": [0, 0]},
    {"name": "arm", "parent": "root", "pivot": [100, 100]},
    {"name": "hand", "parent": "arm", "pivot": [200, 100]},
    {"name": "note", "parent": "hand", "pivot": [250, 100]}
  ],
  "slots": [
    {"name": "thumb", "bone": "hand", "image": "t.png", "x": 200, "y": 90, "w": 40, "h": 20, "z": 3},
    {"name": "paper", "bone": "note", "image": "p.png", "x": 220, "y": 60, "w": 120, "h": 80, "z": 2}
  ],
  "animations": {
    "animation": {"duration": 4, "loop": true, "curve": "linear",
      "bones": {"arm": {"rotate": [[0, 0], [2, 90], [4, 0]]},
                "note": {"translate": [[0, [0, 0]], [4, [40, -20]]]}},
      "slots": {"paper": {"alpha": [[0, 1], [4, 0]]}}},
    "wave": {"duration": 1, "loop": false, "curve": "linear",
      "bones": {"hand": {"rotate": [[0, 0], [1, 30]]}, "arm": {"scale": [[0, 1], [1, 2]]}}}
  }
})";

// Times outside the keys clamp to the nearest end: -1 reads the first key and 9 the last. Between
// keys, u is the share of the gap covered. At 3.5, u = (3.5 - 2) / (4 - 2) = 0.75, so the linear
// value is 10 - 7.5 = 2.5, and the sine eases u to 0.8536, which gives 1.464.
TEST(SkeletonKeys, SampleAtKnownTimes) {
    const std::vector<FloatKey> keys = {{0, 0}, {2, 10}, {4, 0}};
    struct Case {
        float t;
        KeyCurve curve;
        float expected;
    };
    // Sine in-out: 0.5 - 0.5 cos(pi u); at u = 0.25 that is 0.14645.
    const Case cases[] = {
        {-1, KeyCurve::LINEAR, 0}, {0, KeyCurve::LINEAR, 0},        {0.5f, KeyCurve::LINEAR, 2.5f},
        {1, KeyCurve::LINEAR, 5},  {2, KeyCurve::LINEAR, 10},       {3.5f, KeyCurve::LINEAR, 2.5f},
        {9, KeyCurve::LINEAR, 0},  {0.5f, KeyCurve::SINE, 1.4645f}, {1, KeyCurve::SINE, 5},
        {2, KeyCurve::SINE, 10},   {3.5f, KeyCurve::SINE, 1.4645f},
    };
    for (const Case& c : cases) EXPECT_NEAR(sample_keys(keys, c.t, c.curve), c.expected, EPS) << "t " << c.t;

    // The first key sits at 1, not 0, so time 2 is halfway, (2 - 1) / (3 - 1) = 0.5, and time 0
    // falls before the track begins.
    const std::vector<Vec2Key> moves = {{1, {0, 0}}, {3, {40, -20}}};
    expect_near(sample_keys(moves, 2, KeyCurve::LINEAR), {20, -10});
    expect_near(sample_keys(moves, 0, KeyCurve::LINEAR), {0, 0}, "before the first key");
    EXPECT_FLOAT_EQ(sample_keys(std::vector<FloatKey>{{1, 7}}, 5, KeyCurve::SINE), 7) << "one key holds";
    // An empty track has no key to hold, so it yields zero.
    EXPECT_FLOAT_EQ(sample_keys(std::vector<FloatKey>{}, 5, KeyCurve::SINE), 0);
}

// Writing to bone_pose changes just the local pose. bone_world gives the new result after
// update_world_transforms, which is why the update is repeated after each group of edits.
TEST(SkeletonPose, BoneChainsTurnAndScaleAboutTheirPivotsAfterTheirParents) {
    SkeletonDataRef rig = parse(HAND_RIG);
    Skeleton s(rig);
    const int root = rig->find_bone("root"), arm = rig->find_bone("arm"), hand = rig->find_bone("hand");
    s.update_world_transforms();
    expect_near(s.bone_world(hand).xform({300, 100}), {300, 100}, "the setup pose is the identity");

    // The arm turns 90 degrees clockwise about (100, 100): (200, 100) goes to (100, 200).
    s.bone_pose(arm).rotation = 90;
    s.update_world_transforms();
    expect_near(s.bone_world(arm).xform({200, 100}), {100, 200});
    // The hand also turns 90 about its own pivot (200, 100): (300, 100) -> (200, 200), then the
    // arm carries it to (0, 200).
    s.bone_pose(hand).rotation = 90;
    s.update_world_transforms();
    expect_near(s.bone_world(hand).xform({300, 100}), {0, 200});
    expect_near(s.bone_world(hand).xform({200, 100}), {100, 200}, "the pivot moves with the parent only");

    // The root scaled by 2 about (0, 0) and offset by (10, 0) doubles the whole chain.
    s.bone_pose(root).scale = {2, 2};
    s.bone_pose(root).offset = {10, 0};
    s.update_world_transforms();
    // The chain so far gives (0, 200); the root scales it to (0, 400) and then adds its offset.
    // Were the offset scaled as well, x would be 20 instead of 10.
    expect_near(s.bone_world(hand).xform({300, 100}), {10, 400});
    // -1 is also the parent index a root bone carries, so asking for the world transform of "no
    // bone" has to work.
    expect_near(s.bone_world(-1).xform({5, 5}), {5, 5}, "an unknown bone is the identity");
}

// Runs the cycle a figure depends on: update moves the track times and reports ends through the
// callback, then apply writes the sampled values into the skeleton. Poses are read after apply,
// since update alone leaves the skeleton as it was.
TEST(SkeletonTracks, LoopsWrapOneShotsHoldAndHigherTracksOverride) {
    SkeletonDataRef rig = parse(HAND_RIG);
    Skeleton s(rig);
    AnimationState state(rig);
    const int arm = rig->find_bone("arm"), hand = rig->find_bone("hand"), note = rig->find_bone("note");
    const int paper = rig->find_slot("paper");
    ASSERT_TRUE(state.play("animation", true, 0));
    // A refused play, for an unknown name or a negative track, returns false and leaves the
    // animation already on track 0 running, as the poses below confirm.
    EXPECT_FALSE(state.play("nope", true, 0));
    EXPECT_FALSE(state.play("animation", true, -1));

    std::vector<std::string> ended;
    // Joins track and name into one string, such as "0animation", so a single vector comparison
    // checks who ended, in what order and how often.
    auto on_end = [&](int track, const SkeletonAnimation& a) {
        ended.push_back(std::to_string(track) + a.name);
    };
    // One second in, the arm is halfway to its 90 degrees at 2 s, the note has covered a quarter
    // of (40, -20), and the paper has lost a quarter of its opacity.
    state.update(1.0, on_end);
    state.apply(s);
    EXPECT_NEAR(s.bone_pose(arm).rotation, 45, EPS);
    expect_near(s.bone_pose(note).offset, {10, -5});
    EXPECT_NEAR(s.slot_alpha(paper), 0.75f, EPS);

    // 5 s in is 1 s into the second loop: the same pose, one wrap heard.
    state.update(4.0, on_end);
    state.apply(s);
    // The track keeps the wrapped time, 5 - 4 = 1, rather than the total time played.
    EXPECT_NEAR(state.track(0)->time, 1.0, 1e-6);
    EXPECT_NEAR(s.bone_pose(arm).rotation, 45, EPS);
    EXPECT_EQ(ended, std::vector<std::string>{"0animation"});

    // A one-shot on track 1 overrides what it keys (the arm's scale, the hand) and leaves the rest.
    ASSERT_TRUE(state.play("wave", false, 1));
    // Both tracks advance by the same step. The wave reaches 0.5 of its 1 s, giving 15 degrees and
    // scale 1.5, while track 0 goes on to 1.5 s, where the arm is at 90 * 0.75 = 67.5.
    state.update(0.5, on_end);
    state.apply(s);
    EXPECT_NEAR(s.bone_pose(hand).rotation, 15, EPS);
    expect_near(s.bone_pose(arm).scale, {1.5f, 1.5f});
    EXPECT_NEAR(s.bone_pose(arm).rotation, 67.5f, EPS) << "track 0 still turns the arm";
    // The wave passes its end in the first of these two updates and must stay silent in the
    // second. Track 0 wraps again meanwhile and adds its own entry, so the check below counts
    // "1wave" instead of comparing the whole list.
    state.update(2.0, on_end);
    state.update(2.0, on_end);
    state.apply(s);
    EXPECT_TRUE(state.track(1)->complete);
    EXPECT_NEAR(s.bone_pose(hand).rotation, 30, EPS) << "an ended one-shot holds its last pose";
    EXPECT_EQ(std::count(ended.begin(), ended.end(), "1wave"), 1) << "a one-shot ends once";

    // A pose without length holds when looping and ends at once as a one-shot.
    SkeletonDataRef posed = parse(R"({"bones": [{"name": "a"}],
        "animations": {"pose": {"bones": {"a": {"rotate": [[0, 12]]}}}}})");
    AnimationState pose_state(posed);
    Skeleton pose_skeleton(posed);
    int pose_ends = 0;
    auto count = [&](int, const SkeletonAnimation&) { ++pose_ends; };
    ASSERT_TRUE(pose_state.play("pose", true, 0));
    // With its one key at time 0 the pose has zero length, so wrapping by the duration has nothing
    // to divide by. Several updates show that no end is reported, neither at once nor later.
    for (int i = 0; i < 3; ++i) pose_state.update(0.5, count);
    pose_state.apply(pose_skeleton);
    EXPECT_FLOAT_EQ(pose_skeleton.bone_pose(0).rotation, 12);
    EXPECT_EQ(pose_ends, 0);
    // Playing on a track in use replaces its entry, here the looping pose with a one-shot of the
    // same name. The counter is still 0, so the single end counted below belongs to the one-shot.
    ASSERT_TRUE(pose_state.play("pose", false, 0));
    for (int i = 0; i < 3; ++i) pose_state.update(0.5, count);
    EXPECT_EQ(pose_ends, 1);

    // The hand still stands at 30 degrees from the last apply. With no track keying it any more,
    // the next apply has to put it back to 0 rather than leave the old value.
    state.clear_track(1);
    state.apply(s);
    EXPECT_FLOAT_EQ(s.bone_pose(hand).rotation, 0) << "a cleared track gives the setup pose back";
    EXPECT_EQ(state.track(1), nullptr);
}

// Faults come in two grades: without a usable bone there is no rig at all, while a fault in one
// bone, slot, track or key costs just that part. Either way something must be said, in the error
// string or in the log.
TEST(SkeletonRig, FaultsAreLoggedAndLeftOut) {
    struct Case {
        // Must be well-formed JSON, since the faults under test are in its content and a syntax
        // error would throw before the loader sees it.
        const char* rig;
        // True when a rig is still returned in spite of the fault.
        bool usable;
        const char* logged;  // a fragment of the error, or of a logged line
    };
    const Case cases[] = {
        {R"([1, 2])", false, "not an object"},
        {R"({"size": [10, 10]})", false, "no list of bones"},
        {R"({"bones": [{"pivot": [1, 1]}, 7]})", false, "no usable bone"},
        {R"({"bones": [{"name": "a", "parent": "zzz"}]})", true, "unknown parent"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", true, "second bone named a"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", true,
         "slot s on unknown bone b"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"q": {"rotate": [[0, 1]]}}}}})", true,
         "unknown bone q"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [[0], "k", [1, 2]]}}}}})",
         true, "left out"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"loop": "yes", "curve": "bouncy", "duration": "long"}}})",
         true, "unknown curve"},
    };
    test::DataRootScope quiet;
    for (const Case& c : cases) {
        // A fresh capture and error string for each case, so a message from an earlier rig can't
        // satisfy a later check.
        LogCapture log;
        std::string error;
        SkeletonDataRef rig = skeleton_from_json(nlohmann::json::parse(c.rig), "bad rig", error, false);
        EXPECT_EQ(rig != nullptr, c.usable) << c.rig;
        EXPECT_TRUE(error.find(c.logged) != std::string::npos || log.contains(c.logged))
            << c.rig << " / " << error;
    }
    // What survives is sound: an unknown parent makes a root, bad keys drop out, the duration
    // falls back to the last key, a non-boolean loop to looping.
    std::string error;
    LogCapture log;
    // Of the three keys, [1, "k"] has no numeric value and is dropped. The others arrive out of
    // order and are sorted to 1.5 and 3, and the missing duration becomes 3, the time of the last
    // key.
    SkeletonDataRef rig =
        skeleton_from_json(nlohmann::json::parse(R"({"bones": [{"name": "a", "parent": "zzz"}],
        "animations": {"x": {"loop": "yes", "bones": {"a": {"rotate": [[3, 5], [1, "k"], [1.5, 2]]}}}}})"),
                           "bad rig", error, false);
    ASSERT_NE(rig, nullptr);
    // -1 is the parent index of a root.
    EXPECT_EQ(rig->bones[0].parent, -1);
    const SkeletonAnimation* x = rig->find_animation("x");
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(x->loop);
    EXPECT_FLOAT_EQ(x->duration, 3);
    ASSERT_EQ(x->bones.size(), 1u);
    ASSERT_EQ(x->bones[0].rotate.size(), 2u);
    EXPECT_FLOAT_EQ(x->bones[0].rotate[0].time, 1.5f) << "keys are sorted by time";
}

// A data root of its own, for rigs and layouts on disk.
class SkeletonFigureTest : public ::testing::Test {
protected:
    fs::path dir;
    // Held by pointer so that TearDown can end the scope before the directory is deleted.
    std::unique_ptr<test::DataRootScope> root;
    SceneTree tree;

    // The test's name in the path keeps tests out of each other's files, and removing the
    // directory first clears what an interrupted run left behind. The caches are emptied after the
    // root changes, so a rig or layout loaded earlier under the same relative path isn't served
    // here.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("casenotes_skeleton_" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        root = std::make_unique<test::DataRootScope>(dir.string());
        clear_skeleton_cache();
        clear_layout_cache();
    }
    // Undoes the setup in an order that matters: cached data from this directory goes first, then
    // the data root, and the files last, once nothing points at them.
    void TearDown() override {
        clear_skeleton_cache();
        clear_layout_cache();
        root.reset();
        fs::remove_all(dir);
    }
    // An ofstream doesn't create directories, so the parents are made first. The stream is a
    // temporary that closes at the end of its statement, which puts the text on disk before the
    // next line of a test reads it.
    void write(const std::string& path, const std::string& text) {
        const fs::path file = dir / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Builds a fresh draw list from the tree; a slot with a picture adds four vertices, so 0 means
    // that nothing was drawn.
    size_t drawn_vertices() {
        DrawList list;
        tree.build_draw_list(list);
        return list.vertices().size();
    }
};

TEST_F(SkeletonFigureTest, AMissingRigLogsOnceAndDrawsNothing) {
    LogCapture log;
    auto* a = tree.root()->make_child<SkeletonFigure>("A");
    auto* b = tree.root()->make_child<SkeletonFigure>("B");
    auto* follower = a->make_child<BoneFollower>("Follow");
    follower->set_bone("note");
    follower->set_position({5, 6});
    // Three requests for one path, from two figures and then again from the first, to show that
    // the single log line belongs to the path and not to the figure or the call.
    a->set_rig("Textures/figures/gone/rig.json");
    b->set_rig("Textures/figures/gone/rig.json");
    a->set_rig("Textures/figures/gone/rig.json");
    // The direct call reports that nothing could start, yet the request through set_animation
    // below is accepted without a rig.
    EXPECT_FALSE(a->play("animation", true, 0));
    EXPECT_TRUE(a->call_method("set_animation", {0, std::string("animation"), true}));
    for (int i = 0; i < 10; ++i) tree.step(FIXED_STEP);
    EXPECT_EQ(drawn_vertices(), 0u);
    EXPECT_EQ(log.count("gone/rig.json"), 1) << "one line for the path, however often it is asked for";
    // The total is checked too: the failed play and the ten steps must not add lines of their own
    // under other wording.
    EXPECT_EQ(log.lines().size(), 1u);
    Transform2D t;
    EXPECT_FALSE(a->bone_global_transform("note", t));
    expect_near(follower->global_transform().origin, {5, 6},
                "a follower without a bone stays where it is put");
    EXPECT_TRUE(a->is_playing()) << "the request is kept for a rig that arrives later";
}

TEST_F(SkeletonFigureTest, ALabelFollowsTheNoteBone) {
    auto* figure = tree.root()->make_child<SkeletonFigure>("Hand");
    figure->set_position({300, 200});
    figure->set_scale({0.5f, 0.5f});
    auto* follower = figure->make_child<BoneFollower>("NoteBone");
    follower->set_bone("note");
    auto* label = follower->make_child<Label>("DeathLabel");
    label->set_position({230, 70});
    // The rig arrives after the follower has named its bone and the label has its place, so the
    // follower must find the bone later rather than when set_bone is called.
    figure->set_data(parse(HAND_RIG));
    EXPECT_EQ(figure->size(), Vec2(400, 300)) << "the figure takes the rig's box";
    ASSERT_TRUE(figure->play("animation", true, 0));

    const Vec2 setup = label->global_transform().origin;
    // Play alone moves nothing yet. The figure's scale halves the label's offset, so it stands at
    // (300 + 115, 200 + 35) = (415, 235).
    expect_near(setup, Vec2(300, 200) + Vec2(230, 70) * 0.5f, "setup pose: where the layout put it");
    for (int frame = 1; frame <= 150; ++frame) {
        tree.step(FIXED_STEP);
        // Compares every 30th frame, which gives five checks along the way instead of one at the
        // end.
        if (frame % 30 != 0) continue;
        Transform2D bone;
        ASSERT_TRUE(figure->bone_global_transform("note", bone));
        // The label's position is put through the whole bone transform, so a follower that took
        // over the bone's origin but not its turn would fail here.
        expect_near(label->global_transform().origin, bone.xform({230, 70}), "the label rides the bone");
    }
    // Six seconds in (two into the second loop) the note has moved (20, -10), to (250, 60), and the
    // arm has turned 90 degrees clockwise about (100, 100), which takes it to (140, 250).
    for (int frame = 150; frame < 360; ++frame) tree.step(FIXED_STEP);
    // Under the figure's half scale, (140, 250) becomes (70, 125), so the label ends at (370,
    // 325).
    expect_near(label->global_transform().origin, Vec2(300, 200) + Vec2(140, 250) * 0.5f, "two seconds in");
}

TEST_F(SkeletonFigureTest, LayoutPropertiesOperationsAndDrawOrder) {
    write("Rigs/hand.json", HAND_RIG);  // its pictures are not there
    // Rig and layout are both named without ".json", though the files on disk have it, so the
    // loaders must complete the path themselves.
    write("Scenes/figure.json", R"({"type": "Control", "name": "Scene", "children": [
        {"type": "SkeletonFigure", "name": "Hand",
         "props": {"animation": "animation", "loop": false, "rig": "Rigs/hand", "position": [10, 20]},
         "children": [{"type": "BoneFollower", "name": "NoteBone", "props": {"bone": "note"}}]}]})");
    LogCapture log;
    tree.root()->add_child(instantiate_layout("Scenes/figure"));
    auto* hand = find_by_name_as<SkeletonFigure>(*tree.root(), "Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->has_rig()) << "an animation named before the rig waits for it";
    EXPECT_EQ(hand->get_property("animation"), Variant(std::string("animation")));
    EXPECT_EQ(hand->get_property("playing"), Variant(false)) << "naming an animation does not start it";
    EXPECT_EQ(hand->get_property("loop"), Variant(false));
    EXPECT_EQ(hand->mouse_filter(), MouseFilter::IGNORE);
    // A whole second passes while the figure isn't playing, and the time on track 0 must stay at
    // zero.
    tree.step(1.0);
    EXPECT_DOUBLE_EQ(hand->animation_state().track(0)->time, 0.0);

    // What the game screen asks of its lamp: (track, name, loop).
    ASSERT_TRUE(hand->has_method("set_animation"));
    std::vector<std::string> ended;
    // The signal carries the same pair as the state's end callback, recorded in the same
    // "0animation" form.
    hand->animation_completed.connect(tree.root()->lifetime(), [&](int track, const std::string& n) {
        ended.push_back(std::to_string(track) + n);
    });
    hand->call_method("set_animation", {0, std::string("animation"), true});
    EXPECT_TRUE(hand->is_playing());
    EXPECT_TRUE(hand->is_loop());
    for (int i = 0; i < 300; ++i) tree.step(FIXED_STEP);  // 5 s: one wrap
    EXPECT_NEAR(hand->animation_state().track(0)->time, 1.0, 1e-3);
    EXPECT_EQ(ended, std::vector<std::string>{"0animation"});

    // Here the order is name, loop, track, unlike set_animation, which takes the track first. The
    // calls below leave out the last two arguments.
    hand->call_method("play", {std::string("wave"), false, 1});
    hand->call_method("play", {std::string("nope")});
    hand->call_method("play", {std::string("nope")});
    EXPECT_EQ(log.count("has no animation nope"), 1) << "an unknown animation is logged once";
    hand->call_method("stop", {});
    EXPECT_FALSE(hand->is_playing());
    // Setting the property starts playback again after stop, without naming an animation.
    hand->set_property("playing", true);
    EXPECT_TRUE(hand->is_playing());
    // The capture began before the layout was built, so this covers loading as well as the 300
    // steps. The two are t.png and p.png.
    EXPECT_EQ(log.count("Texture not found"), 2) << "the missing pictures, once each";
    EXPECT_EQ(drawn_vertices(), 0u) << "slots without pictures draw nothing";
}

TEST_F(SkeletonFigureTest, SlotsDrawInZOrderOnTheirBonesWithTheirOpacity) {
    // Copies the parsed rig into one the test owns, so its slots can be given textures.
    auto rig = std::make_shared<SkeletonData>(*parse(HAND_RIG));
    // A separate texture for each slot keeps the two quads in separate draw commands, which lets
    // the order be read from the commands.
    for (SlotData& slot : rig->slots) slot.texture = Texture::create_blank(4, 4, slot.name);
    auto* figure = tree.root()->make_child<SkeletonFigure>("Hand");
    figure->set_position({1000, 0});
    figure->set_data(rig);
    figure->play("animation", true, 0);
    figure->advance(2.0);  // arm at 90 degrees, note moved (20, -10), paper half faded

    DrawList list;
    tree.build_draw_list(list);
    // Two quads of four vertices: 0 to 3 are the paper, 4 to 7 the thumb. The asserts stop the
    // test before the indexing below could run past the end.
    ASSERT_EQ(list.vertices().size(), 8u);
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].texture, rig->slots[0].texture.get());
    // The JSON lists the thumb first, so the slots must have been sorted by z on loading.
    EXPECT_EQ(rig->slots[0].name, "paper") << "z 2 before z 3";
    // The paper's corner (220, 60) moves to (240, 50) on the note, then the arm turns it about
    // (100, 100) to (150, 240).
    expect_near(list.vertices()[0].position, {1150, 240});
    // The paper's alpha runs from 1 to 0 over 4 s and is at 0.5 after 2 s. The thumb has no alpha
    // keys and stays opaque.
    EXPECT_NEAR(list.vertices()[0].color.a, 0.5f, EPS);
    EXPECT_NEAR(list.vertices()[4].color.a, 1.0f, EPS);
    // The thumb's corner (200, 90) on the hand: turned to (110, 200).
    expect_near(list.vertices()[4].position, {1110, 200});
}

// Checks the rigs that ship with the game against their real pictures, so a changed name, duration
// or image in those files shows up here.
TEST(SkeletonShipped, TheThreeFiguresLoadPlayAndDraw) {
    test::DataRootScope assets;
    clear_skeleton_cache();
    struct Case {
        const char* rig;
        float duration;
        // A bone that must visibly move within the first 60 steps.
        const char* carried_bone;
    };
    const Case cases[] = {
        {"Textures/figures/detective/rig.json", 4, "head"},
        {"Textures/figures/hand/rig.json", 5, "note"},
        {"Textures/figures/lamp/rig.json", 6, "shade"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        SceneTree tree;
        auto* figure = tree.root()->make_child<SkeletonFigure>("Figure");
        figure->set_rig(c.rig);
        ASSERT_TRUE(figure->has_rig()) << c.rig;
        // Turns anything logged while loading into a failure that shows its text.
        for (const LogLine& l : log.lines()) ADD_FAILURE() << l.text;
        const SkeletonAnimation* anim = figure->data()->find_animation("animation");
        ASSERT_NE(anim, nullptr) << c.rig;
        EXPECT_TRUE(anim->loop);
        EXPECT_FLOAT_EQ(anim->duration, c.duration);
        for (const SlotData& slot : figure->data()->slots) EXPECT_NE(slot.texture, nullptr) << slot.image;
        ASSERT_TRUE(figure->play("animation"));

        Transform2D start, later;
        ASSERT_TRUE(figure->bone_transform(c.carried_bone, start));
        for (int i = 0; i < 60; ++i) tree.step(FIXED_STEP);
        ASSERT_TRUE(figure->bone_transform(c.carried_bone, later));
        // Adds the shift of the origin to the change in the x axis's y component, so a bone that
        // mostly turns counts as moving just as one that slides does.
        EXPECT_GT((later.origin - start.origin).length() + std::abs(later.x.y - start.x.y), 1e-3f)
            << c.rig << " moves";

        DrawList list;
        tree.build_draw_list(list);
        // Holds only if no slot is skipped, so it also shows that each picture reached the draw
        // list.
        EXPECT_EQ(list.vertices().size(), 4 * figure->data()->slots.size()) << "one quad per slot";
    }
    clear_skeleton_cache();
}

}  // namespace
}  // namespace eng
