// The game screen controller: its label, the puzzle popup hooks and the puzzle each case names, the reward
// outcomes by context, the quick-mark and quick pass buttons, the safe area, the tutorial targets and the
// panels' events through the popup queue.
#include <gtest/gtest.h>

#include "board/card.h"
#include "board/card_node.h"
#include "board/clue.h"
#include "board/grid.h"
#include "briefing/duibai_node.h"
#include "briefing/previously_on_node.h"
#include "briefing/zhengju_node.h"
#include "engine/files.h"
#include "engine/skeleton_figure.h"
#include "engine/texture_rect.h"
#include "front/tips.h"
#include "game_test_support.h"
#include "play/lose.h"
#include "puzzles/miti_popup_base.h"
#include "services/ads_manager.h"
#include "services/tips_manager.h"

using game_test::CaseSetup;
using game_test::GameApp;

namespace {

// Walks the direct children of the tips service. The cast skips children of other types, and the
// text must match exactly, so a toast that merely contains the wording does not count.
bool has_toast(GameApp& g, const std::string& text) {
    for (const auto& child : g.services().tips->children())
        if (auto* tips = dynamic_cast<Tips*>(child.get()); tips && tips->tips_text() == text) return true;
    return false;
}

// A puzzle popup of the frame's own kind, put where load_miti_resources puts one.
MitiPopupBase* give_puzzle(GameApp& g) {
    auto popup = std::make_unique<MitiPopupBase>();
    // Starts hidden, so a later visible AdButton can only be the work of the code under test.
    popup->make_child<eng::Button>("AdButton")->hide();
    // The parent node takes ownership here. The raw pointer stays usable only while the node
    // lives, which a retry ends.
    auto* raw = static_cast<MitiPopupBase*>(g.ui().miti_parent_node->add_child(std::move(popup)));
    // Replaces the controller's pointer only. A popup the case loaded for itself stays a child of
    // the parent node, but the controller no longer reaches it through miti_node.
    g.ui().miti_node = raw;
    // A popup built by hand needs its two signals wired by hand too, otherwise emitting them would
    // reach no handler. The lambdas hold g by reference, so g has to outlive the connections.
    raw->miti_finished.connect(g.ui().lifetime(), [&g] { g.ui()._on_miti_finished(); });
    raw->close_button_pressed.connect(g.ui().lifetime(), [&g] { g.ui()._on_miti_close_button_pressed(); });
    return raw;
}

}  // namespace

TEST(GameUi, TheLevelLabelReadsGuanqiaAndTheNumber) {
    GameApp g;
    g.open_game();
    EXPECT_EQ(g.ui().level_num_text->text(), "关卡1");
    // Zero is in the table to show that the number is printed as given, with no lower bound
    // applied.
    for (const auto& [n, text] :
         std::vector<std::pair<int, std::string>>{{12, "关卡12"}, {7, "关卡7"}, {0, "关卡0"}}) {
        g.ui().set_level_num_text(n);
        EXPECT_EQ(g.ui().level_num_text->text(), text);
    }
}

TEST(GameUi, EachCaseLoadsThePuzzleItsRecordNames) {
    // The shipped cases: the record's kind picks whether the case has a popup, and the popup
    // loaded from the case's path plays that kind.
    const std::vector<std::pair<int, PuzzleKind>> table = {
        {1, PuzzleKind::NONE},          {5, PuzzleKind::NONE},      {6, PuzzleKind::SLIDING_TILE},
        {7, PuzzleKind::PATTERN_ORDER}, {8, PuzzleKind::RUNE_FLIP}, {9, PuzzleKind::COMBINATION_LOCK},
        {10, PuzzleKind::PHOTO_JIGSAW}, {11, PuzzleKind::NONE},     {12, PuzzleKind::NONE},
    };
    // One app serves the whole table, so each row also checks the change from the puzzle of the
    // row before.
    GameApp g;
    g.open_game();
    for (const auto& [index, kind] : table) {
        g.level().set_current_level_index(index);
        // Must come before the load: going from case 10 to case 11, a popup left over from 10
        // would make the null check fail for a case that has none.
        g.ui().clear_miti_resources();
        g.ui().load_miti_resources();
        ASSERT_EQ(g.ui().miti_node != nullptr, kind != PuzzleKind::NONE) << index;
        if (g.ui().miti_node) {
            EXPECT_EQ(g.ui().miti_node->kind(), kind) << index;
        }
    }
    // The path is the prefix plus the case index. The kind matters only in being NONE or not:
    // index 11 with RUNE_FLIP still gives miti_11, although case 11's own record names no puzzle,
    // while index 6 with NONE gives an empty path.
    EXPECT_EQ(g.ui().miti_resources_path(6, PuzzleKind::SLIDING_TILE), "Scenes/miti/miti_6");
    EXPECT_EQ(g.ui().miti_resources_path(11, PuzzleKind::RUNE_FLIP), "Scenes/miti/miti_11");
    EXPECT_EQ(g.ui().miti_resources_path(6, PuzzleKind::NONE), "");
}

TEST(GameUi, ACaseListNamingABadOrAWrongPuzzleKindPlaysTheCaseWithoutAPuzzle) {
    // The bad lists are made by editing one field of the shipped text, so everything else in them
    // remains a valid case list.
    const std::string shipped =
        eng::read_file(std::string(CASENOTES_TEST_ASSETS) + "/Scripts/Config/LevelConfig.json",
                       eng::FileKind::CONFIG)
            .bytes;
    // Has to match the file's spacing exactly. The assertion below stops the test if the file is
    // reformatted, because replacing at npos would throw.
    const std::string named = R"("mitiKind": "sliding_tile")";
    ASSERT_NE(shipped.find(named), std::string::npos);
    struct Case {
        const char* kind;
        const char* log_line;  // the line that says why case 6 has no puzzle
    };
    const std::vector<Case> table = {
        {R"("mitiKind": "sliding-tile")", "mitiKind 无效"},  // no such kind
        {R"("mitiKind": 3)", "mitiKind 无效"},
        // A kind the case's popup does not play.
        {R"("mitiKind": "rune_flip")", "Scenes/miti/miti_6 的谜题不是本关的 rune_flip"},
    };
    for (const Case& c : table) {
        CaseSetup setup;
        setup.level_index = 6;
        GameApp g(setup);
        std::string text = shipped;
        // Replaces the first match only, so case 6 must be the first record naming this kind. Each
        // pass edits a new copy of the shipped text.
        text.replace(text.find(named), named.size(), c.kind);
        // Opened before the list is loaded, so the capture covers both reading the record and
        // building the scene, whichever of them logs the reason.
        eng::LogCapture log;
        // The list still loads with a bad kind: the damage is limited to one case losing its
        // puzzle. It has to be loaded before open_game, which builds the puzzle from the record.
        ASSERT_TRUE(g.level().load_level_list_text(text));
        g.open_game();
        EXPECT_EQ(g.ui().miti_node, nullptr) << c.kind;
        EXPECT_TRUE(log.contains(c.log_line)) << c.kind;
        EXPECT_TRUE(log.contains("本关没有谜题")) << c.kind;
    }
}

TEST(GameUi, ACaseWhosePuzzleLayoutIsMissingStillPlaysAndShowsNoPuzzle) {
    CaseSetup setup;
    setup.level_index = 6;
    setup.highest_level_index = 5;
    GameApp g(setup);
    g.open_game();
    // The shipped case has its layout; a retry that finds none plays on without the puzzle.
    g.ui().miti_resources_path_prefix = "Scenes/miti/missing_";
    eng::LogCapture log;
    // Opening the scene already loaded miti_6, so the attempt is set up again to make the
    // controller look under the changed prefix. The phase machine is still in its initial wait,
    // which lets play_to_playing run from the start afterwards.
    g.ui().init_game_ui();
    EXPECT_EQ(g.ui().miti_node, nullptr);
    EXPECT_TRUE(log.contains(eng::LogLevel::ERROR, "Scenes/miti/missing_6"));
    g.play_to_playing();
    // Drops the messages of the setup and the briefing, so the two lines checked next must come
    // from the signal.
    log.clear();
    g.ui().zhengju_node->show_miti_signal.emit();
    EXPECT_TRUE(log.contains("展示谜题信号"));
    EXPECT_TRUE(log.contains("谜题节点为空，无法显示"));
    EXPECT_FALSE(g.popup().has_active_popup());
}

TEST(GameUi, APuzzlePopupOpensThroughTheQueueAndItsFinishUnlocksThePuzzlePage) {
    CaseSetup setup;
    setup.level_index = 6;
    GameApp g(setup);
    g.open_game();
    g.play_to_playing();
    MitiPopupBase* popup = give_puzzle(g);
    // Hidden by hand so that the visibility check proves the handler shows the parent as well as
    // queueing the popup.
    g.ui().miti_parent_node->hide();
    g.ui()._on_show_miti_signal();
    EXPECT_TRUE(g.ui().miti_parent_node->is_visible());
    EXPECT_TRUE(g.is_current_popup(popup));
    eng::LogCapture log;
    // Runs the lambda from give_puzzle into _on_miti_finished, which both marks the puzzle as
    // completed on the evidence panel and takes the popup off the queue.
    popup->miti_finished.emit();
    EXPECT_TRUE(log.contains("谜题完成"));
    EXPECT_TRUE(g.ui().zhengju_node->is_miti_completed);
    EXPECT_FALSE(g.popup().has_active_popup());

    // The same popup object opens a second time: finishing closed it without destroying it. This
    // round ends through the close button instead.
    g.ui()._on_show_miti_signal();
    popup->close_button_pressed.emit();
    EXPECT_TRUE(log.contains("关闭谜题信号"));
    EXPECT_FALSE(g.popup().has_active_popup());
    // A retry discards the popup with the rest of the attempt and builds the case's own anew.
    g.ui().init_game_ui();
    // Deletion is deferred, which is why the old pointer can still be read here. Running a frame
    // before this line could leave it dangling.
    EXPECT_TRUE(popup->is_queued_for_deletion());
    EXPECT_NE(g.ui().miti_node, popup);
    EXPECT_FALSE(g.ui().zhengju_node->is_miti_completed);
}

// What each reward outcome does, by context (off Android, so nothing else asks for rewards).
struct RewardCase {
    const char* name;
    bool earned;
    std::string context;
    bool with_puzzle;
    // Makes a failing case print its name; gtest would otherwise dump the bytes of the struct.
    friend void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }
};

class GameUiReward : public ::testing::TestWithParam<RewardCase> {};

// Each expectation is computed from the case's fields, so every row also checks that the effects
// of the other contexts did not happen.
TEST_P(GameUiReward, ActsByContextAndAFailureAlwaysShowsTheToast) {
    const RewardCase& c = GetParam();
    GameApp g;
    g.open_game();
    g.play_to_playing();
    // The default case 1 loads no puzzle of its own, so without give_puzzle the controller's
    // miti_node is null and the puzzle context has nothing to act on.
    MitiPopupBase* popup = c.with_puzzle ? give_puzzle(g) : nullptr;
    eng::LogCapture log;
    if (c.earned)
        g.services().ads->ad_reward_verify.emit(c.context);
    else
        g.services().ads->ad_get_fail.emit(c.context);
    g.frames(3);

    EXPECT_EQ(log.contains("广告成功信号"), c.earned);
    EXPECT_EQ(log.contains("广告获取失败信号"), !c.earned);
    EXPECT_EQ(has_toast(g, "广告没准备好"), !c.earned);
    const bool tips = c.earned && c.context == "主界面线索解锁";
    EXPECT_EQ(g.ui().zhengju_node->is_tip_unlocked, tips);
    // Needs all three: reward earned, puzzle context, popup present. PuzzleEarnedWithoutPopup
    // meets the first two and must not log a quick finish.
    EXPECT_EQ(log.contains("快速完成"), c.earned && c.context == "谜题快速完成" && c.with_puzzle);
    const bool hint = c.earned && c.context == "推理提示";
    EXPECT_EQ(log.contains("推理提示：("), hint);
    EXPECT_EQ(g.ui().hint_text->is_visible(), hint);
    if (popup) {
        auto* ad_button = eng::find_by_name(*popup, "AdButton");
        // Only PuzzleFailed brings the button back. PuzzleEarned leaves it hidden, and so does
        // UnknownFailed, whose failure belongs to another context.
        EXPECT_EQ(ad_button->is_visible(), !c.earned && c.context == "谜题快速完成");
    }
    EXPECT_EQ(g.game().current_phase, GamePhase::PLAYING);
}

INSTANTIATE_TEST_SUITE_P(
    Contexts, GameUiReward,
    ::testing::Values(RewardCase{"TipsEarned", true, "主界面线索解锁", false},
                      RewardCase{"TipsFailed", false, "主界面线索解锁", false},
                      RewardCase{"PuzzleEarned", true, "谜题快速完成", true},
                      RewardCase{"PuzzleFailed", false, "谜题快速完成", true},
                      RewardCase{"PuzzleFailedWithoutPopup", false, "谜题快速完成", false},
                      RewardCase{"PuzzleEarnedWithoutPopup", true, "谜题快速完成", false},
                      RewardCase{"HintEarned", true, "推理提示", false},
                      RewardCase{"HintFailed", false, "推理提示", false},
                      RewardCase{"UnknownEarned", true, "别的什么", true},
                      RewardCase{"UnknownFailed", false, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameUi, AnEarnedRetryRewardRestartsTheLostCaseWithoutTakingAStar) {
    CaseSetup setup;
    setup.star_level = 2;
    setup.platform = "Android";
    GameApp g(setup);
    // Opens the scene itself, so open_game is not called first. The negated answer fills the board
    // completely but wrongly, which leads to LOSE.
    g.play_to_verdict(g.wrong_answer());
    ASSERT_EQ(g.game().current_phase, GamePhase::LOSE);
    eng::LogCapture log;
    g.services().ads->ad_reward_verify.emit("免扣除重试");
    g.frames(3);
    EXPECT_TRUE(log.contains("广告重试完成"));
    EXPECT_TRUE(log.contains("免扣除重置游戏阶段"));
    // Still the 2 set up above, so neither the defeat nor this restart has lowered it.
    EXPECT_EQ(g.level().get_current_star_level(), 2);
    // Checked after only a few frames: once INITIALIZING_WAIT has passed the phase would move on
    // to PREVIOUSLY_ON.
    EXPECT_EQ(g.game().current_phase, GamePhase::INITIALIZING);
}

TEST(GameUi, TheQuickMarkToggleShowsTheModeWhenTheScreenOpensAndTurnsItOver) {
    for (const bool mode : {false, true}) {
        CaseSetup setup;
        setup.quick_mark = mode;
        GameApp g(setup);
        g.open_game();
        eng::Button* toggle = g.ui().quick_mark_button;
        ASSERT_NE(toggle, nullptr);
        // The constructor sets the mode before the scene exists, so this checks that the button
        // takes its state from the level service on opening.
        EXPECT_EQ(toggle->is_pressed(), mode);
        eng::LogCapture log;
        g.click(toggle);
        EXPECT_TRUE(log.contains("快速标记按钮点击事件"));
        // Service and button are checked separately, since either could change without the other.
        EXPECT_EQ(g.level().get_is_quick_mark(), !mode);
        EXPECT_EQ(toggle->is_pressed(), !mode);
    }
}

TEST(GameUi, TheQuickMarkButtonClosesTheTutorialStepOnlyWhileTheTutorialRuns) {
    for (const bool completed : {true, false}) {
        CaseSetup setup;
        setup.tutorial_completed = completed;
        GameApp g(setup);
        g.open_game();
        int hidden = 0;
        g.services().guide->guide_hidden.connect(g.ui().lifetime(), [&hidden] { ++hidden; });
        // Called directly, so the press does not depend on whether the guide mask would let a
        // click through.
        g.ui()._on_quick_mark_button_pressed();
        const bool has_mask = g.services().guide->get_guide_layer() != nullptr;
        // The conditional applies to the whole conjunction: 1 when the tutorial is running and a
        // guide layer exists, otherwise 0. With the tutorial completed the count must stay 0 even
        // if the layer is there.
        EXPECT_EQ(hidden, !completed && has_mask ? 1 : 0) << completed;
    }
}

TEST(GameUi, TheQuickPassButtonShowsOnlyInQuickPassModeAndFillsTheBoardWithTheAnswer) {
    {
        // The inner block destroys this app before the second one is built.
        GameApp g;
        g.open_game();
        EXPECT_FALSE(g.ui().quick_pass_button->is_visible());
    }
    CaseSetup setup;
    setup.quick_pass = true;
    setup.level_index = 8;
    GameApp g(setup);
    g.open_game();
    ASSERT_TRUE(g.ui().quick_pass_button->is_visible());
    g.play_to_playing();
    eng::LogCapture log;
    g.click(g.ui().quick_pass_button);
    EXPECT_TRUE(log.contains("快速通关按钮点击事件"));
    // Compared before submitting, so it is the button that filled the board and not the verdict.
    EXPECT_EQ(g.grid().get_player_grid_array(), g.answer());
    EXPECT_TRUE(g.grid().is_player_fill_complete_grid());
    // The player still submits it.
    EXPECT_EQ(g.game().current_phase, GamePhase::PLAYING);
    g.submit();
    EXPECT_EQ(g.game().current_phase, GamePhase::FINISHED);
}

TEST(GameUi, WithoutAnAnswerTheQuickPassButtonOnlyLogs) {
    CaseSetup setup;
    setup.quick_pass = true;
    GameApp g(setup);
    const int answer_id = g.level().get_current_level_answer_id();
    // Removed before the scene opens, so no part of the screen has seen the answer. The id is read
    // first because the error line is expected to name it.
    g.services().answer->remove_answer(answer_id);
    g.open_game();
    g.play_to_playing();
    eng::LogCapture log;
    g.ui()._on_quick_pass_button_pressed();
    EXPECT_TRUE(log.contains("快速通关按钮点击事件"));
    EXPECT_TRUE(log.contains(eng::LogLevel::ERROR, std::to_string(answer_id)));
    // The board of case 1 stays as it was dealt: a missing answer must not write an empty or
    // partial matrix into it.
    EXPECT_EQ(g.grid().get_player_grid_array(), board_rules::zero_matrix(6));
}

TEST(GameUi, OnAndroidTheCornerElementsAndTheCardRowMoveByTheSafeArea) {
    const eng::Vec2 offset{64.0f, 28.0f};
    eng::Vec2 plain_back, plain_label, plain_rest;
    // Linux has to come first: its pass stores the plain positions that the Android pass is
    // measured against.
    for (const char* platform : {"Linux", "Android"}) {
        CaseSetup setup;
        setup.platform = platform;
        GameApp g(setup);
        // Set on both platforms and before the scene is built, so the platform is the only
        // difference between the two passes.
        g.tree().set_safe_area_offset(offset);
        g.open_game();
        g.wait(1.2);  // the card row has slid in
        const eng::Vec2 back = g.ui().back_button->position();
        const eng::Vec2 label = g.ui().level_num_text->position();
        const eng::Vec2 rest = g.ui().card_node_position;
        // The row slides in, so its live position is compared with the stored resting place only
        // after the wait. The shift itself is then checked on the resting place.
        EXPECT_FLOAT_EQ(g.ui().card_node->position().x, rest.x);
        EXPECT_FLOAT_EQ(g.ui().card_node->position().y, rest.y);
        if (std::string(platform) == "Linux") {
            plain_back = back;
            plain_label = label;
            plain_rest = rest;
            continue;
        }
        // With the offset (64, 28), a button at x = 20 on Linux would have to be at x = 84 on
        // Android.
        EXPECT_FLOAT_EQ(back.x, plain_back.x + offset.x);
        EXPECT_FLOAT_EQ(back.y, plain_back.y + offset.y);
        EXPECT_FLOAT_EQ(label.x, plain_label.x + offset.x);
        EXPECT_FLOAT_EQ(rest.x, plain_rest.x + offset.x);
        EXPECT_FLOAT_EQ(rest.y, plain_rest.y + offset.y);
    }
}

TEST(GameUi, RegistersAndRemovesTheTwentyTwoTutorialTargets) {
    CaseSetup setup;
    setup.tutorial_completed = false;
    GameApp g(setup);
    g.open_game();
    GameUi& ui = g.ui();
    GuideManager& guide = *g.services().guide;
    ui.register_guide_target();
    const eng::Control* zhengju_bg = ui.zhengju_background_node;
    ASSERT_NE(zhengju_bg, nullptr);
    // Ten keys share six elements, because several tutorial steps point at the same one. With the
    // twelve cell keys below they make 22.
    const std::vector<std::pair<std::string, const eng::Control*>> expected = {
        {"quyu_1", ui.card_node},         {"touxiang_1", g.grid().guide_avatar_1},
        {"quyu_2", zhengju_bg},           {"touxiang_2", g.grid().guide_avatar_2},
        {"quyu_3", ui.grid_node},         {"quyu_4", zhengju_bg},
        {"quyu_5", zhengju_bg},           {"quyu_6", ui.grid_node},
        {"quyu_7", ui.quick_mark_button}, {"quyu_8", ui.quick_mark_button}};
    for (const auto& [key, target] : expected) {
        // Checked apart from the equality: a key can be registered with a null target, and two
        // nulls would compare equal.
        EXPECT_NE(target, nullptr) << key;
        EXPECT_EQ(guide.get_registered_target(key), target) << key;
    }
    for (int n = 1; n <= 12; ++n) {
        const std::string key = "gezi_" + std::to_string(n);
        EXPECT_NE(g.grid().guide_grid(n), nullptr) << key;
        EXPECT_EQ(guide.get_registered_target(key), static_cast<eng::Control*>(g.grid().guide_grid(n)))
            << key;
    }
    int keys = 0;
    // Counts over the game's own key list, so a key listed there and registered beyond the 22
    // compared above would show up as a higher total.
    for (const char* key : Game::GUIDE_KEYS) keys += guide.has_registered_key(key) ? 1 : 0;
    EXPECT_EQ(keys, 22);
    ui.unregister_all_guide_target();
    for (const char* key : Game::GUIDE_KEYS) EXPECT_FALSE(guide.has_registered_key(key)) << key;
}

TEST(GameUi, OnAFourCategoryBoardTheHeaderAndCellKeysPointAtNothing) {
    CaseSetup setup;
    setup.tutorial_completed = false;
    setup.level_index = 9;
    GameApp g(setup);
    g.open_game();
    g.ui().register_guide_target();
    GuideManager& guide = *g.services().guide;
    // The key itself is registered even though its target is null. Testing the target alone could
    // not tell this from a key that was never registered.
    EXPECT_TRUE(guide.has_registered_key("touxiang_1"));
    EXPECT_EQ(guide.get_registered_target("touxiang_1"), nullptr);
    EXPECT_EQ(guide.get_registered_target("gezi_5"), nullptr);
    // Keys for whole areas of the screen do not depend on the board's shape and keep their
    // targets.
    EXPECT_EQ(guide.get_registered_target("quyu_1"), g.ui().card_node);
}

TEST(GameUi, AHeaderClickGlidesTheCardRowToItsCard) {
    GameApp g;
    g.open_game();
    g.play_to_playing();
    g.wait(0.5);
    auto* header = eng::find_by_name_as<Clue>(g.grid(), "Clue_W3_left");
    ASSERT_NE(header, nullptr);
    eng::LogCapture log;
    g.click(header);
    // The type and the id are both 3 for this header, matching the W3 in its node name and the
    // card checked after the glide.
    EXPECT_TRUE(log.contains("线索点击事件，线索类型：3，线索id：3"));
    // The card row moves over time, so the selected card is read only after the glide has had half
    // a second to end.
    g.wait(0.5);
    ASSERT_NE(g.ui().card_node->selected_card_node, nullptr);
    EXPECT_EQ(g.ui().card_node->selected_card_node->current_card_type, CardType::WUQI);
    EXPECT_EQ(g.ui().card_node->selected_card_node->card_id, 3);
}

TEST(GameUi, ASecondConfirmDuringTheHideAnimationDoesNotCloseTheDialogue) {
    GameApp g;
    g.open_game();
    // The extra 0.6 s lets the panel finish its show animation, so the button can take the click.
    g.wait(Game::INITIALIZING_WAIT + 0.6);
    ASSERT_EQ(g.game().current_phase, GamePhase::PREVIOUSLY_ON);
    auto* yes = eng::find_by_name_as<eng::Button>(*g.ui().previously_on_node, "YesBtn");
    g.click(yes);
    ASSERT_EQ(g.game().current_phase, GamePhase::CONVERSE);
    ASSERT_TRUE(g.ui().previously_on_node->is_visible());  // still fading out
    // Emitted directly to stand for a second press while the panel fades. By now the dialogue is
    // the current popup, so a handler that simply closed the current one would close the dialogue
    // instead of the panel.
    g.ui().previously_on_node->confirm_button_clicked.emit();
    EXPECT_EQ(g.game().current_phase, GamePhase::CONVERSE);
    EXPECT_TRUE(g.is_current_popup(g.ui().duibai_node));
    EXPECT_TRUE(g.ui().duibai_node->is_visible());
}

TEST(GameUi, TheLampPlaysItsAnimationInALoopOnTrackZero) {
    GameApp g;
    g.open_game();
    // The scene exposes the lamp as a more general node; the cast also proves that the layout
    // built a skeleton figure there.
    auto* lamp = dynamic_cast<eng::SkeletonFigure*>(g.ui().deng);
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(lamp->has_rig());
    EXPECT_TRUE(lamp->is_playing());
    EXPECT_TRUE(lamp->is_loop());
    EXPECT_EQ(lamp->animation(), "animation");
}
