// The skeletal figures on the screens: the main screen's character and hand play their looping
// animation and the death-cause label stays fixed to the hand's note and fits it for every case;
// the game screen's lamp plays its animation on track 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/skeleton_figure.h"
#include "front/main_ui.h"
#include "services/level_manager.h"
#include "services/scene_manager.h"
#include "support/headless_app.h"

namespace {

// An ASSERT in here leaves only this helper, so a caller that goes on to use the figure has to
// check the pointer again itself. The text in what tells the figures apart in a failure.
void expect_playing_loop(const eng::SkeletonFigure* figure, const char* what) {
    ASSERT_NE(figure, nullptr) << what;
    EXPECT_TRUE(figure->has_rig()) << what;
    EXPECT_TRUE(figure->is_playing()) << what;
    const eng::TrackEntry* track = figure->animation_state().track(0);
    ASSERT_NE(track, nullptr) << what;
    EXPECT_EQ(track->animation->name, "animation") << what;
    EXPECT_TRUE(track->loop) << what;
}

}  // namespace

TEST(FiguresTest, MainScreenFiguresPlayAndTheDeathLabelRidesTheNote) {
    test_support::HeadlessApp app("figures_main");
    app.frames(1);
    eng::Node* scene = app.services().scene->current_scene();
    ASSERT_NE(scene, nullptr);
    auto* character = eng::find_by_name_as<eng::SkeletonFigure>(*scene, "CharacterFigure");
    auto* hand = eng::find_by_name_as<eng::SkeletonFigure>(*scene, "HandFigure");
    expect_playing_loop(character, "CharacterFigure");
    expect_playing_loop(hand, "HandFigure");
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->is_visible());
    auto* label = eng::find_by_name_as<eng::Label>(*scene, "DeathLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(hand->is_ancestor_of(label));

    // Seen from the note bone the label never moves, while the bone itself does.
    eng::Transform2D bone0;
    ASSERT_TRUE(hand->bone_global_transform("note", bone0));
    // The label as seen from the bone. If the label is carried along, its global transform is bone
    // * on_bone in each frame, so inverse(bone) * label gives on_bone again however the hand
    // moves.
    const eng::Transform2D on_bone = bone0.affine_inverse() * label->global_transform();
    float bone_travel = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        app.frames(1);
        eng::Transform2D bone;
        ASSERT_TRUE(hand->bone_global_transform("note", bone));
        const eng::Transform2D now = bone.affine_inverse() * label->global_transform();
        EXPECT_NEAR(now.origin.x, on_bone.origin.x, 0.01f) << frame;
        EXPECT_NEAR(now.origin.y, on_bone.origin.y, 0.01f) << frame;
        // x.y changes with rotation, so this catches a label that follows the note's position but
        // not its turn. It is a ratio and not a length in pixels, hence the tighter tolerance.
        EXPECT_NEAR(now.x.y, on_bone.x.y, 1e-4f) << frame;
        bone_travel = std::max(bone_travel, std::abs(bone.x.y - bone0.x.y));
    }
    // Without this the loop would also pass on a figure that stands still, where nothing can drift
    // apart.
    EXPECT_GT(bone_travel, 0.01f) << "the note turns";
}

TEST(FiguresTest, EveryCauseOfDeathFitsTheNoteClearOfTheThumb) {
    test_support::HeadlessApp app("figures_death");
    app.frames(1);
    auto* main = dynamic_cast<MainUi*>(app.services().scene->current_scene());
    ASSERT_NE(main, nullptr);
    auto* hand = eng::find_by_name_as<eng::SkeletonFigure>(*main, "HandFigure");
    auto* label = eng::find_by_name_as<eng::Label>(*main, "DeathLabel");
    ASSERT_TRUE(hand && hand->has_rig() && label);
    const eng::SkeletonData& rig = *hand->data();
    const int note = rig.find_slot("note"), thumb = rig.find_slot("thumb");
    ASSERT_GE(note, 0);
    ASSERT_GE(thumb, 0);
    // The label's box in the rig's setup-pose pixels: on the paper and not under the thumb.
    const eng::Rect2 box(label->position(), label->size());
    const eng::Rect2 paper = rig.slots[static_cast<size_t>(note)].rect;
    // The overlap equals the box only if the box lies wholly on the paper. Against the thumb, an
    // overlap of width 0 means the two do not cover each other.
    EXPECT_EQ(box.intersection(paper), box);
    EXPECT_EQ(box.intersection(rig.slots[static_cast<size_t>(thumb)].rect).size.x, 0.0f);

    LevelManager& level = app.level();
    // Case indices start at 1 and include the maximum. The label changes only with
    // update_select_level_ui, so that call must come between setting the index and measuring the
    // text.
    for (int n = 1; n <= level.get_max_level_index(); ++n) {
        level.set_current_level_index(n);
        main->update_select_level_ui();
        const eng::TextLayout& laid = label->text_layout();
        EXPECT_LE(laid.size.x, box.size.x) << n << ": " << label->text();
        EXPECT_LE(laid.size.y, box.size.y) << n << ": " << label->text();
        // The size check alone would let three small lines through; the note is meant to hold two
        // at most.
        EXPECT_LE(laid.line_count(), 2) << n << ": " << label->text();
    }
}

TEST(FiguresTest, TheGameScreenLampPlaysOnTrackZero) {
    Options o = test_support::headless_options("figures_game");
    o.open_case = 1;
    test_support::HeadlessApp app(o);
    eng::SkeletonFigure* deng = nullptr;
    // The game screen is not there from the first frame, so this steps until the lamp turns up and
    // gives up after 600 frames. A lamp that is never found leaves deng null, which the checks
    // below report.
    for (int frame = 0; frame < 600 && !deng; ++frame) {
        app.frames(1);
        eng::Node* scene = app.services().scene->current_scene();
        if (eng::Node* node = scene ? eng::find_by_name(*scene, "DengNode") : nullptr)
            deng = eng::find_by_name_as<eng::SkeletonFigure>(*node, "Deng");
    }
    expect_playing_loop(deng, "Deng");
    ASSERT_NE(deng, nullptr);
    eng::Transform2D before, after;
    ASSERT_TRUE(deng->bone_global_transform("shade", before));
    // Two samples of the bone 60 frames apart must differ, which shows that the animation really
    // moves the rig and is not merely marked as playing.
    app.frames(60);
    ASSERT_TRUE(deng->bone_global_transform("shade", after));
    EXPECT_GT((after.origin - before.origin).length(), 0.1f) << "the lamp sways";
}
