// The phase machine of one play: its transitions, the verdict's progress rules, the save, the
// retries and the next case, driven through the real screen on the fixed clock.
#include <gtest/gtest.h>

#include "front/tips.h"
#include "game_test_support.h"
#include "play/lose.h"
#include "play/win.h"
#include "services/tips_manager.h"

using game_test::CaseSetup;
using game_test::GameApp;

namespace {

// Finds the first line at or after from whose whole text matches, and returns SIZE_MAX if there is
// none. Passing the last hit as from lets a test check the order of lines.
size_t index_of(const eng::LogCapture& log, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < log.lines().size(); ++i)
        if (log.lines()[i].text == text) return i;
    return SIZE_MAX;
}

}  // namespace

TEST(GamePhase, DealsShowsThePreviouslyOnAndTheDialogueThenPlays) {
    GameApp g;
    // Capturing starts before the game opens, because the first of the expected lines are written
    // while it opens.
    eng::LogCapture log;
    Game* game = g.open_game();
    ASSERT_NE(game, nullptr);
    // The card row deals inside init_game_ui, so the dealing phase has begun by now.
    EXPECT_EQ(game->current_phase, GamePhase::INITIALIZING);
    EXPECT_FALSE(g.ui().answer_button->is_visible());
    EXPECT_TRUE(g.ui().is_card_node_sliding());
    g.wait(0.5);
    EXPECT_EQ(game->current_phase, GamePhase::INITIALIZING);
    g.play_to_playing();
    EXPECT_TRUE(g.ui().answer_button->is_visible());
    EXPECT_TRUE(g.grid().can_input);
    EXPECT_FALSE(g.ui().is_card_node_sliding());
    // Once dealt, the card row must rest exactly at its stored position, not merely near it.
    EXPECT_EQ(g.ui().card_node->position().x, g.ui().card_node_position.x);

    size_t at = 0;
    for (const char* line : {"初始化", "游戏未开始", "!!!!!!!!隐藏答案按钮!!!!!!!!", "卡片发牌完成",
                             "ui初始化完成", "游戏初始化", "游戏前情提要", "显示前情提要界面", "开始初始化",
                             "游戏对白", "对白完成", "游戏进行中", "!!!!!!!!显示答案按钮!!!!!!!!"}) {
        // Each search starts at the previous hit, so the lines must come in this order, though
        // others may stand between them. Neighbouring entries differ, so a hit cannot count for
        // two of them.
        at = index_of(log, line, at);
        ASSERT_NE(at, SIZE_MAX) << line;
    }
    EXPECT_EQ(log.count("对白完成"), 2);  // the controller's line, then the phase machine's
}

TEST(GamePhase, AnIncompleteBoardShowsTheToastAndPlayGoesOn) {
    GameApp g;
    g.open_game();
    g.play_to_playing();
    PlayerMatrix almost = g.answer();
    // A single unmarked cell is enough to make the board incomplete, so it is neither right nor
    // wrong and no verdict is reached.
    almost[1][1] = 0;  // one displayed cell left unmarked
    g.grid().set_player_grid_array(almost);
    eng::LogCapture log;
    g.click(g.ui().answer_button);
    EXPECT_EQ(g.game().current_phase, GamePhase::PLAYING_PRE_RESULT);
    // The wave takes 0.84 s and PRE_RESULT_WAIT follows it. This stops 0.1 s before the end of
    // both, and the next wait of 0.2 s lands 0.1 s after it.
    g.wait(0.84 + Game::PRE_RESULT_WAIT - 0.1);
    EXPECT_EQ(g.game().current_phase, GamePhase::PLAYING_PRE_RESULT);
    g.wait(0.2);
    EXPECT_EQ(g.game().current_phase, GamePhase::PLAYING);
    EXPECT_TRUE(g.grid().can_input);
    EXPECT_TRUE(g.ui().answer_button->is_visible());
    // One submission writes this line twice, so 2 here does not mean that the board was submitted
    // twice.
    EXPECT_EQ(log.count("游戏进行中前置结果"), 2);
    EXPECT_TRUE(log.contains("判断结果"));
    EXPECT_FALSE(log.contains("答案列表正确"));
    EXPECT_FALSE(log.contains("答案列表错误"));
    EXPECT_FALSE(log.contains("存档成功"));
    EXPECT_EQ(g.level().get_highest_level_index(), 0);
    EXPECT_EQ(g.level().get_current_star_level(), 0);
    bool toast = false;
    // Toasts are children of the tips service, which may hold other nodes too, so each child is
    // tested for its type before its text is compared.
    for (const auto& child : g.services().tips->children())
        if (auto* tips = dynamic_cast<Tips*>(child.get());
            tips && tips->tips_text() == "请填充完整推理！！！")
            toast = true;
    EXPECT_TRUE(toast);
}

// The progress rules of a correct verdict, for the open case and for a case solved before.
struct SolveCase {
    const char* name;
    int level_index;
    int highest_before;
    int star_before;
    int highest_after;
    int star_after;
    bool new_star;
    // gtest uses this to print the parameter by name; otherwise it would dump the bytes of the
    // struct.
    friend void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }
};

class GamePhaseSolve : public ::testing::TestWithParam<SolveCase> {};

// A solve is a first one when the case index is above the highest solved index. Case 3 with
// highest 2 gives highest 3 and one more star; case 2 with highest 5 changes neither counter but
// is still saved.
TEST_P(GamePhaseSolve, RaisesTheCountersOnlyOnAFirstSolveAndAlwaysSaves) {
    const SolveCase& c = GetParam();
    CaseSetup setup;
    setup.level_index = c.level_index;
    setup.highest_level_index = c.highest_before;
    setup.star_level = c.star_before;
    GameApp g(setup);
    g.open_game();
    g.play_to_playing();
    g.grid().set_player_grid_array(g.answer());
    eng::LogCapture log;
    g.submit();
    EXPECT_EQ(g.game().current_phase, GamePhase::FINISHED);
    EXPECT_TRUE(log.contains("答案列表正确"));
    EXPECT_TRUE(log.contains("当前关卡索引：" + std::to_string(c.level_index)));
    // The highest solved case before and after the update, one line each.
    const size_t before = index_of(log, "最高破解关卡索引：" + std::to_string(c.highest_before));
    ASSERT_NE(before, SIZE_MAX);
    // The search starts one line further on because, for a case solved before, both lines have the
    // same text. Without the + 1 the first line would be found again and a missing second one
    // would go unnoticed.
    EXPECT_NE(index_of(log, "最高破解关卡索引：" + std::to_string(c.highest_after), before + 1), SIZE_MAX);
    EXPECT_EQ(g.level().get_highest_level_index(), c.highest_after);
    EXPECT_EQ(g.level().get_is_show_new_star_level(), c.new_star);
    // The win screen turns ten stars into a title level when it shows; below ten it keeps them.
    EXPECT_EQ(g.level().get_current_star_level(), c.star_after);
    EXPECT_EQ(log.count("存档成功"), 1);
    // The save has to come before the finished phase begins, so the progress is on disk by the
    // time the win screen is up.
    EXPECT_LT(index_of(log, "存档成功"), index_of(log, "游戏结束"));
    EXPECT_TRUE(g.save_file_exists());
    EXPECT_TRUE(g.is_current_popup(g.ui().win_node));
    EXPECT_TRUE(g.ui().win_node->is_visible());
    EXPECT_FALSE(g.ui().answer_button->is_visible());
    EXPECT_FALSE(g.grid().can_input);
}

// The name becomes the last part of the test's name, so it may contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GamePhaseSolve,
                         ::testing::Values(SolveCase{"OpenCase", 3, 2, 2, 3, 3, true},
                                           SolveCase{"SolvedBefore", 2, 5, 4, 5, 4, false},
                                           SolveCase{"FirstCase", 1, 0, 0, 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GamePhase, AWrongBoardLosesWithoutChangeAndTheRetryWithDeductionTakesAStarAndSaves) {
    CaseSetup setup;
    setup.level_index = 2;
    setup.highest_level_index = 1;
    setup.star_level = 2;
    GameApp g(setup);
    g.open_game();
    g.play_to_playing();
    g.grid().set_player_grid_array(g.wrong_answer());
    eng::LogCapture log;
    g.submit();
    EXPECT_EQ(g.game().current_phase, GamePhase::LOSE);
    EXPECT_TRUE(log.contains("答案列表错误"));
    EXPECT_FALSE(log.contains("存档成功"));
    // Losing by itself costs nothing and writes nothing. The star is taken only when the retry
    // button is pressed, where 2 becomes 1 and the save follows.
    EXPECT_EQ(g.level().get_current_star_level(), 2);
    EXPECT_EQ(g.level().get_highest_level_index(), 1);
    ASSERT_TRUE(g.is_current_popup(g.ui().lose_node));

    g.wait(0.5);
    g.click(g.ui().lose_node->retry_button);
    EXPECT_TRUE(log.contains("重试信号"));
    EXPECT_TRUE(log.contains("重置游戏阶段"));
    EXPECT_EQ(g.level().get_current_star_level(), 1);
    EXPECT_EQ(log.count("存档成功"), 1);
    // A fresh play of the same case: dealt again, with a fresh board.
    EXPECT_EQ(g.game().current_phase, GamePhase::INITIALIZING);
    EXPECT_EQ(g.level().get_current_level_index(), 2);
    // All marks of the lost attempt must be gone, or the new play would start with the wrong
    // answer already on the board.
    EXPECT_EQ(g.grid().get_player_grid_array(), board_rules::zero_matrix(6));
}

// The default setup has 0 stars, so the deduction has nothing to take and must stop at 0, not
// reach -1. The save is still written once.
TEST(GamePhase, TheRetryWithDeductionNeverGoesBelowZeroStars) {
    GameApp g;
    g.play_to_verdict(g.wrong_answer());
    ASSERT_EQ(g.game().current_phase, GamePhase::LOSE);
    g.wait(0.5);
    eng::LogCapture log;
    g.click(g.ui().lose_node->retry_button);
    EXPECT_EQ(g.level().get_current_star_level(), 0);
    EXPECT_EQ(log.count("存档成功"), 1);
    EXPECT_EQ(g.game().current_phase, GamePhase::INITIALIZING);
}

TEST(GamePhase, TheRetryWithoutDeductionKeepsTheStarAndSavesNothing) {
    CaseSetup setup;
    setup.star_level = 3;
    GameApp g(setup);
    g.play_to_verdict(g.wrong_answer());
    ASSERT_EQ(g.game().current_phase, GamePhase::LOSE);
    g.wait(0.5);
    eng::LogCapture log;
    // Off Android the reward completes at once; the retry follows two frames later.
    g.click(g.ui().lose_node->ad_retry_button);
    // Three frames cover the two that the retry needs, with one to spare.
    g.frames(3);
    EXPECT_TRUE(log.contains("广告重试信号"));
    EXPECT_TRUE(log.contains("免扣除重置游戏阶段"));
    EXPECT_EQ(g.level().get_current_star_level(), 3);
    // Nothing has changed that would need saving: the stars stay at 3 and the retry only restarts
    // the case.
    EXPECT_FALSE(log.contains("存档成功"));
    EXPECT_EQ(g.game().current_phase, GamePhase::INITIALIZING);
}

TEST(GamePhase, NextCaseOpensTheFollowingCaseFromTheStart) {
    CaseSetup setup;
    setup.level_index = 6;
    setup.highest_level_index = 6;
    GameApp g(setup);
    g.play_to_verdict(g.answer());
    ASSERT_EQ(g.game().current_phase, GamePhase::FINISHED);
    g.wait(0.5);
    eng::LogCapture log;
    g.click(g.ui().win_node->next_level_button);
    EXPECT_TRUE(log.contains("下一关信号"));
    EXPECT_TRUE(log.contains("下一关"));
    EXPECT_EQ(g.level().get_current_level_index(), 7);
    EXPECT_EQ(g.game().current_phase, GamePhase::INITIALIZING);
    EXPECT_FALSE(g.level().get_is_show_new_star_level());
    // Case 7 has four categories: a 13-column board and sixteen cards, sliding in again.
    EXPECT_EQ(g.grid().grid_num, 13);
    EXPECT_TRUE(g.ui().is_card_node_sliding());
    EXPECT_EQ(g.ui().level_num_text->text(), "关卡7");
    // Runs the new case on to its playing phase, so the move to the next case is tried beyond the
    // first deal.
    g.play_to_playing();
}

TEST(GamePhase, NextCaseOnTheLastCasePlaysItAgain) {
    CaseSetup setup;
    GameApp g(setup);
    const int last = g.level().get_max_level_index();
    // The last index is known only once the app has loaded its cases, so the case is chosen here
    // and not in the setup. It must be set before the game opens.
    g.level().set_current_level_index(last);
    g.level().set_highest_level_index(last);
    g.play_to_verdict(g.answer());
    ASSERT_EQ(g.game().current_phase, GamePhase::FINISHED);
    // There is no case after the last one, so the index must stay at last instead of moving to
    // last + 1, and the same case is dealt again.
    g.game()._on_next_level_signal();
    EXPECT_EQ(g.level().get_current_level_index(), last);
    EXPECT_EQ(g.game().current_phase, GamePhase::INITIALIZING);
}

TEST(GamePhase, PressesAfterTheFirstSubmissionAreIgnoredUntilTheVerdict) {
    GameApp g;
    g.open_game();
    g.play_to_playing();
    g.grid().set_player_grid_array(g.wrong_answer());
    eng::LogCapture log;
    g.click(g.ui().answer_button);
    g.wait(0.5);
    // The wave runs until 0.84 s and the wait until about 1.34 s, so the extra presses at 0.5 s
    // and 1.0 s fall into one each. Calling the handler directly means that the refusal cannot
    // come from a button that merely takes no clicks.
    g.ui()._on_answer_button_pressed();  // during the wave
    g.wait(0.5);
    g.ui()._on_answer_button_pressed();  // during the 0.5 s wait
    g.wait(3.0);
    EXPECT_EQ(g.game().current_phase, GamePhase::LOSE);
    EXPECT_EQ(log.count("判断结果"), 1);
    EXPECT_EQ(log.count("答案列表错误"), 1);
    EXPECT_EQ(log.count("游戏失败"), 1);
    EXPECT_EQ(log.count("游戏进行中前置结果"), 2);
    // A second verdict would leave another popup waiting behind the first, so the queue must be
    // empty while the lose screen is up.
    EXPECT_TRUE(g.popup().popup_queue.empty());
    EXPECT_TRUE(g.is_current_popup(g.ui().lose_node));
}

TEST(GamePhase, OneCorrectSubmissionSavesOnceEvenWhenPressedAgain) {
    GameApp g;
    g.open_game();
    g.play_to_playing();
    g.grid().set_player_grid_array(g.answer());
    eng::LogCapture log;
    g.click(g.ui().answer_button);
    // Comes in straight after the click with no time between. If it counted, the star would be
    // given twice and the save written twice.
    g.ui()._on_answer_button_pressed();
    g.wait(3.0);
    EXPECT_EQ(log.count("答案列表正确"), 1);
    EXPECT_EQ(log.count("存档成功"), 1);
    EXPECT_EQ(g.level().get_current_star_level(), 1);
    EXPECT_TRUE(g.popup().popup_queue.empty());
}

TEST(GamePhase, ACaseWithoutAnAnswerIsJudgedWrongWithOneErrorLine) {
    GameApp g;
    // Removed before the game opens, so the whole play runs without an answer for the case.
    g.services().answer->remove_answer(g.level().get_current_level_answer_id());
    g.open_game();
    g.play_to_playing();
    // Every cell is marked, so the board passes the completeness check and really reaches the
    // judgement instead of ending in the toast.
    g.grid().set_player_grid_array(PlayerMatrix(6, std::vector<int>(6, 1)));  // complete
    eng::LogCapture log;
    g.submit();
    EXPECT_EQ(g.game().current_phase, GamePhase::LOSE);
    int errors = 0;
    for (const auto& line : log.lines()) errors += line.level == eng::LogLevel::ERROR ? 1 : 0;
    // The missing answer is to be reported once and then treated as a wrong board, not reported
    // again for each cell or row.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.contains("答案列表错误"));
    EXPECT_FALSE(log.contains("答案列表："));
}

TEST(GamePhase, EveryPlayBeginsWithTheNewStarFlagCleared) {
    CaseSetup setup;
    GameApp g(setup);
    // Set before the game opens, so the opening itself has to clear the flag; otherwise a star
    // from an earlier solve would be announced again.
    g.level().set_is_show_new_star_level(true);
    g.open_game();
    EXPECT_FALSE(g.level().get_is_show_new_star_level());
}

TEST(GamePhase, TheBackButtonReturnsToTheMainSceneInAnyPhaseAndChangesNothing) {
    // The three stops are the dealing phase, the playing phase and the lose screen.
    for (int stop = 0; stop < 3; ++stop) {
        CaseSetup setup;
        setup.star_level = 4;
        setup.highest_level_index = 3;
        GameApp g(setup);
        g.open_game();
        if (stop >= 1) g.play_to_playing();
        if (stop >= 2) {
            g.grid().set_player_grid_array(g.wrong_answer());
            g.submit();
        }
        // The lose screen is modal and covers the button; its press is the same call.
        if (stop == 2)
            g.ui()._on_back_button_pressed();
        else
            g.click(g.ui().back_button);
        EXPECT_EQ(g.services().scene->current_scene_type, Scene_Type::MAIN) << stop;
        // Gives timers and animations of the play that was left time to run out. None of them may
        // still change a counter or write a save after the scene is gone.
        g.wait(3.0);
        // Holds even after the loss at stop 2, because a star is taken by the retry and not by the
        // loss.
        EXPECT_EQ(g.level().get_current_star_level(), 4);
        EXPECT_EQ(g.level().get_highest_level_index(), 3);
        EXPECT_FALSE(g.save_file_exists());
    }
}

TEST(GamePhase, APhaseGivenByNumberOutsideTheEnumerationIsRefused) {
    GameApp g;
    g.open_game();
    eng::LogCapture log;
    // Calling by name takes a plain number, so the enum type cannot keep 42 out. The call itself
    // still returns true; the refusal shows only in the unchanged phase and the warning.
    EXPECT_TRUE(g.game().call_method("game_process", {42}));
    EXPECT_EQ(g.game().current_phase, GamePhase::INITIALIZING);
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "无效的游戏阶段"));
}
