// The skeletal figures on the screens: the main screen's character and hand play their looping
// animation and the death-cause label stays fixed to the hand's note; the game screen's lamp plays
// its animation on track 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/skeleton_figure.h"
#include "services/scene_manager.h"

namespace {

Options headless_options(const std::string& tag) {
    Options o;
    o.headless = true;
    o.data_dir = CASENOTES_TEST_ASSETS;
    o.user_dir = (std::filesystem::temp_directory_path() /
                  ("casenotes_figures_" + tag + "_" + std::to_string(::getpid())))
                     .string();
    std::filesystem::remove_all(o.user_dir);
    return o;
}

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
    eng::set_log_echo(false);
    Options o = headless_options("main");
    App app(o);
    ASSERT_TRUE(app.init());
    app.step_frame();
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
    const eng::Transform2D on_bone = bone0.affine_inverse() * label->global_transform();
    float bone_travel = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        app.step_frame();
        eng::Transform2D bone;
        ASSERT_TRUE(hand->bone_global_transform("note", bone));
        const eng::Transform2D now = bone.affine_inverse() * label->global_transform();
        EXPECT_NEAR(now.origin.x, on_bone.origin.x, 0.01f) << frame;
        EXPECT_NEAR(now.origin.y, on_bone.origin.y, 0.01f) << frame;
        EXPECT_NEAR(now.x.y, on_bone.x.y, 1e-4f) << frame;
        bone_travel = std::max(bone_travel, std::abs(bone.x.y - bone0.x.y));
    }
    EXPECT_GT(bone_travel, 0.01f) << "the note turns";
    eng::set_log_echo(true);
}

TEST(FiguresTest, TheGameScreenLampPlaysOnTrackZero) {
    eng::set_log_echo(false);
    Options o = headless_options("game");
    o.open_case = 1;
    App app(o);
    ASSERT_TRUE(app.init());
    eng::SkeletonFigure* deng = nullptr;
    for (int frame = 0; frame < 600 && !deng; ++frame) {
        app.step_frame();
        eng::Node* scene = app.services().scene->current_scene();
        if (eng::Node* node = scene ? eng::find_by_name(*scene, "DengNode") : nullptr)
            deng = eng::find_by_name_as<eng::SkeletonFigure>(*node, "Deng");
    }
    expect_playing_loop(deng, "Deng");
    ASSERT_NE(deng, nullptr);
    eng::Transform2D before, after;
    ASSERT_TRUE(deng->bone_global_transform("shade", before));
    for (int frame = 0; frame < 60; ++frame) app.step_frame();
    ASSERT_TRUE(deng->bone_global_transform("shade", after));
    EXPECT_GT((after.origin - before.origin).length(), 0.1f) << "the lamp sways";
    eng::set_log_echo(true);
}
