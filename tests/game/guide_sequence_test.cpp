/*
 * Plays the new-player tutorial inside the real game scene and checks it from outside, through the
 * mask, the pages and the guide service. Once the game reaches PLAYING, each hide_guide() call
 * ends the current step and brings up the next in the same call, so the tests walk the sequence by
 * repeating it. After the last step the pages appear, and closing them sets the completed flag.
 * The remaining cases cover blocked neighbours, absent targets, a return to PLAYING, leaving the
 * scene, and a flag that is already set.
 */
#include <gtest/gtest.h>

#include "board/card_node.h"
#include "board/clue.h"
#include "board/grid.h"
#include "board/grid_node.h"
#include "engine/texture_rect.h"
#include "guide_test_support.h"
#include "play/new_user_tutorial.h"
#include "services/save_manager.h"

using guide_test::GuideGameApp;

namespace {

// The element the screen registers for a key.
eng::Control* expected_target(GameUi& ui, const std::string& key) {
    // Several keys share one element, so a target alone does not identify its step. A "gezi_" key
    // carries its cell number after the five-character prefix: "gezi_12" asks for guide_grid(12).
    // An unknown key gives nullptr.
    if (key == "quyu_1") return ui.card_node;
    if (key == "quyu_2" || key == "quyu_4" || key == "quyu_5") return ui.zhengju_background_node;
    if (key == "quyu_3" || key == "quyu_6") return ui.grid_node;
    if (key == "quyu_7" || key == "quyu_8") return ui.quick_mark_button;
    if (key == "touxiang_1") return ui.grid_node->guide_avatar_1;
    if (key == "touxiang_2") return ui.grid_node->guide_avatar_2;
    if (key.rfind("gezi_", 0) == 0) return ui.grid_node->guide_grid(std::stoi(key.substr(5)));
    return nullptr;
}

// Looks at direct children of the game only; a sequence nested deeper would not be counted.
int sequences(const Game& game) {
    int n = 0;
    for (const auto& c : game.children()) n += dynamic_cast<NewUserTutorial*>(c.get()) ? 1 : 0;
    return n;
}

}  // namespace

TEST(GuideSequenceTest, NewPlayerGetsTheStepsInOrderOnTheirTargetsThenThePagesThenTheFlagIsSaved) {
    GuideGameApp a(1, false);
    a.play_to_playing();
    GuideMask& mask = a.mask();
    EXPECT_EQ(sequences(a.game()), 1);
    // GUIDE_KEYS sets the expected order: if a step were skipped or swapped, the mask would point
    // at another key's target, unless both share one.
    for (const char* key : Game::GUIDE_KEYS) {
        SCOPED_TRACE(key);
        const GuideStepConfig* step = a.guide().find_guide_step(key);
        ASSERT_NE(step, nullptr);
        ASSERT_TRUE(mask.is_visible());
        eng::Control* target = expected_target(a.ui(), key);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(mask.target(), target);
        EXPECT_EQ(mask.mode,
                  step->mode == 1 ? GuideMask::Mode::FULL_SCREEN_CLICK : GuideMask::Mode::BUTTON_CLICK);
        EXPECT_EQ(mask.finger_node()->is_visible(), step->jiantou == 1);
        EXPECT_EQ(a.guide().get_registered_target(key), target);
        a.frames(1);
        a.guide().hide_guide();  // what the step's press does
    }
    // The steps alone do not complete the tutorial: the flag stays false until the pages are
    // closed.
    EXPECT_FALSE(mask.is_visible());
    EXPECT_TRUE(a.pages().is_visible());
    EXPECT_FALSE(a.guide().get_is_new_user_tutorial());
    // The pages accept a closing press only after their timer's last tick, 5 x 0.8 s = 4.0 s with
    // four pictures; a shorter wait would leave them open.
    a.wait(4.1);
    a.press_at({960, 540});
    EXPECT_FALSE(a.pages().is_visible());
    EXPECT_TRUE(a.guide().get_is_new_user_tutorial());
    EXPECT_EQ(a.services().save->load_game()["other"]["new_user_tutorial"], true);
    for (const char* key : Game::GUIDE_KEYS) EXPECT_FALSE(a.guide().has_registered_key(key)) << key;
    a.frames(1);
    EXPECT_EQ(sequences(a.game()), 0);
    EXPECT_FALSE(a.game().is_tutorial_running());
    // Free play goes on untouched by the tutorial.
    EXPECT_EQ(a.game().current_phase, GamePhase::PLAYING);
}

TEST(GuideSequenceTest, NeighboursOfAPointedCellOrHeaderCannotBePressedThroughTheCutOut) {
    GuideGameApp a(1, false);
    a.play_to_playing();
    // The visibility test ends the loop if the target never comes up, so the assertion below fails
    // instead of the test hanging.
    while (a.mask().is_visible() && a.mask().target() != a.ui().grid_node->guide_avatar_2)
        a.guide().hide_guide();
    ASSERT_TRUE(a.mask().is_visible());  // touxiang_2: header J2, between J1 and J3
    a.frames(1);
    auto check_edges = [&](const eng::Control* target) {
        const eng::Rect2 r = target->global_rect();
        EXPECT_NE(a.tree().control_at(r.center()), &a.mask());
        // One pixel into the gap beside the target is still the cut-out; the neighbour beyond is not.
        for (eng::Vec2 beyond :
             {eng::Vec2(r.position.x - 7, r.center().y), eng::Vec2(r.end().x + 7, r.center().y),
              eng::Vec2(r.center().x, r.position.y - 7), eng::Vec2(r.center().x, r.end().y + 7)})
            EXPECT_EQ(a.tree().control_at(beyond), &a.mask()) << beyond.x << "," << beyond.y;
    };
    check_edges(a.ui().grid_node->guide_avatar_2);
    // Carries on from the header step, so this relies on gezi_1 coming later in the sequence than
    // touxiang_2.
    while (a.mask().is_visible() && a.mask().target() != a.ui().grid_node->guide_grid(1))
        a.guide().hide_guide();
    ASSERT_TRUE(a.mask().is_visible());  // gezi_1: cell 1,1 with a cell on every side
    a.frames(1);
    check_edges(a.ui().grid_node->guide_grid(1));
}

TEST(GuideSequenceTest, StepsWithoutATargetAreSkippedSoAFourCategoryCaseStillEnds) {
    GuideGameApp a(7, false);  // a four-category board: no header or cell targets
    // Must exist before play starts, or warnings logged from then on could be missed.
    eng::LogCapture log;
    a.play_to_playing();
    std::vector<std::string> shown;
    // The guard caps the walk at 30 steps, in case the mask never goes away.
    for (int guard = 0; guard < 30 && a.mask().is_visible(); ++guard) {
        for (const char* key : Game::GUIDE_KEYS)
            if (a.mask().target() == expected_target(a.ui(), key) && a.guide().get_registered_target(key)) {
                // Shared targets can record an earlier key's name, for example quyu_2 while quyu_4
                // is up, so only the number of entries is checked.
                shown.push_back(key);
                break;
            }
        a.guide().hide_guide();
    }
    EXPECT_EQ(shown.size(), 8u);  // quyu_1 .. quyu_8
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "GuideManager: key \"touxiang_1\" 未注册，无法显示引导"));
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "GuideManager: key \"gezi_12\" 未注册，无法显示引导"));
    ASSERT_TRUE(a.pages().is_visible());
    // Closes the pages directly, without waiting for their timer; completion follows from the
    // hiding itself.
    a.guide().hide_guide_step();
    EXPECT_TRUE(a.guide().get_is_new_user_tutorial());
    EXPECT_FALSE(a.game().is_tutorial_running());
}

TEST(GuideSequenceTest, ReturningToPlayAfterAnIncompleteBoardStartsNoSecondSequence) {
    GuideGameApp a(1, false);
    a.play_to_playing();
    a.guide().hide_guide();                                        // quyu_1
    a.guide().hide_guide();                                        // touxiang_1
    ASSERT_EQ(a.mask().target(), a.ui().zhengju_background_node);  // quyu_2
    // An incomplete submission: the verdict returns to PLAYING, which tests the flag again.
    a.game()._on_answer_button_clicked();
    a.wait(2.0);
    ASSERT_EQ(a.game().current_phase, GamePhase::PLAYING);
    // A second sequence would also point the mask back at the card node, the target of quyu_1.
    EXPECT_EQ(sequences(a.game()), 1);
    EXPECT_EQ(a.mask().target(), a.ui().zhengju_background_node);
    a.guide().hide_guide();
    EXPECT_EQ(a.mask().target(),
              static_cast<eng::Control*>(a.ui().grid_node->guide_avatar_2));  // touxiang_2, not quyu_1 again
}

TEST(GuideSequenceTest, LeavingTheSceneMidTutorialTakesTheStepOffTheScreen) {
    GuideGameApp a(1, false);
    a.play_to_playing();
    ASSERT_TRUE(a.mask().is_visible());
    // The game and its ui are reached through a raw pointer to the scene replaced here, so the
    // checks below use only the guide service, its mask and its pages.
    a.services().scene->set_current_scene(std::make_unique<eng::Node>("Elsewhere"));
    a.frames(2);
    EXPECT_FALSE(a.mask().is_visible());
    EXPECT_FALSE(a.pages().is_visible());
    // Leaving midway does not count as completion.
    EXPECT_FALSE(a.guide().get_is_new_user_tutorial());
    EXPECT_FALSE(a.guide().has_registered_key("quyu_1"));
}

TEST(GuideSequenceTest, ACompletedTutorialIsNotShown) {
    GuideGameApp a(1, true);
    a.play_to_playing();
    a.frames(2);
    EXPECT_FALSE(a.mask().is_visible());
    EXPECT_EQ(sequences(a.game()), 0);
    // Board targets for the cells are only assigned while the tutorial is still to come.
    EXPECT_EQ(a.ui().grid_node->guide_grid(1), nullptr);
    // The header targets, unlike the cell targets, are set whatever the flag says.
    EXPECT_NE(a.ui().grid_node->guide_avatar_1, nullptr);
}
