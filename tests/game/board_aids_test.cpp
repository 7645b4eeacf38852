// The game screen's aids to the board: the auto cross-out switch, and what a hint leaves on
// screen and when it goes.
#include <gtest/gtest.h>

#include "board/clue.h"
#include "board/grid.h"
#include "briefing/zhengju_node.h"
#include "engine/files.h"
#include "front/tips.h"
#include "game_test_support.h"
#include "services/ads_manager.h"
#include "services/save_manager.h"
#include "services/tips_manager.h"

using game_test::CaseSetup;
using game_test::GameApp;

namespace {

// Drives the whole game screen through GameApp, mostly by clicks on its real buttons and cells,
// and then compares the player's marks, the hint text, the log and the toasts. In the marks matrix
// 1 is a tick, -1 a cross and 0 an empty cell. Tests that click the board first open the game and
// then play on to the playing phase. The tutorial test instead enables input itself and calls the
// click handler.
Grid* cell(GameApp& g, GridId id) {
    return g.grid().grid_at(id);
}

}  // namespace

TEST(AutoCrossButton, OffByDefaultThenATickCrossesItsBlockLinesAsOneUndoStepAndTheSwitchIsSaved) {
    GameApp g;
    g.open_game();
    eng::Button* toggle = g.ui().auto_cross_button;
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->is_visible());
    EXPECT_FALSE(toggle->is_pressed());
    g.play_to_playing();

    // Off: a tick is only a tick.
    g.click(cell(g, {0, 0}));
    PlayerMatrix expected = board_rules::zero_matrix(6);
    expected[0][0] = 1;
    EXPECT_EQ(g.grid().get_player_grid_array(), expected);
    // Takes the tick back, so that the later check for an empty undo history concerns only the
    // step made with the switch on.
    g.click(g.ui().undo_button);

    eng::LogCapture log;
    g.click(toggle);
    EXPECT_TRUE(log.contains("自动划除：开"));
    EXPECT_TRUE(toggle->is_pressed());
    EXPECT_TRUE(g.level().get_is_auto_cross());
    // Switching is enough to write the save file; no case has to be finished first.
    EXPECT_TRUE(g.save_file_exists());

    g.click(cell(g, {1, 4}));
    expected = board_rules::zero_matrix(6);
    expected[1][4] = 1;
    // The tick at (1, 4) lies in the block of rows 0-2 and columns 3-5. Crosses go to its column,
    // (0, 4) and (2, 4), and its row, (1, 3) and (1, 5). The block's corners and the cells outside
    // it stay empty.
    for (GridId id : {GridId{0, 4}, GridId{2, 4}, GridId{1, 3}, GridId{1, 5}})
        expected[static_cast<size_t>(id.i)][static_cast<size_t>(id.j)] = -1;
    EXPECT_EQ(g.grid().get_player_grid_array(), expected);
    // The matrix is compared at once, but the state of the cell on screen is read only after half
    // a second.
    g.wait(0.5);
    EXPECT_EQ(cell(g, {0, 4})->grid_state, GridState::WRONG);
    g.click(g.ui().undo_button);
    EXPECT_EQ(g.grid().get_player_grid_array(), board_rules::zero_matrix(6));
    // One undo emptied the board and nothing is left to undo, which proves that the tick and its
    // four crosses were a single step.
    EXPECT_FALSE(g.grid().history().can_undo());

    // What the next start reads.
    EXPECT_EQ(g.services().save->load_game()["settings"]["auto_cross_switch"], true);
}

TEST(AutoCrossButton, WhileTheTutorialRunsTheSwitchIsHiddenAndATickCrossesNothing) {
    CaseSetup setup;
    setup.tutorial_completed = false;
    GameApp g(setup);
    g.level().is_auto_cross = true;  // from a save, say
    g.open_game();
    EXPECT_FALSE(g.ui().auto_cross_button->is_visible());
    // The test skips the way to the playing phase, so input has to be enabled by hand before the
    // handler is called.
    g.grid().set_can_input(true);
    g.grid()._on_grid_clicked({1, 1});
    PlayerMatrix expected = board_rules::zero_matrix(6);
    // Only the tick. With the switch in effect, (0, 1), (2, 1), (1, 0) and (1, 2) would be crossed
    // as well.
    expected[1][1] = 1;
    EXPECT_EQ(g.grid().get_player_grid_array(), expected);
}

namespace {

// Looks through the direct children of the tips manager and skips those that are not Tips. The
// text must match exactly.
bool has_toast(GameApp& g, const std::string& text) {
    for (const auto& child : g.services().tips->children())
        if (auto* tips = dynamic_cast<Tips*>(child.get()); tips && tips->tips_text() == text) return true;
    return false;
}

// Pairs a global position with the control's own size, so the result is the area on screen only
// for a control shown at scale 1.
eng::Rect2 rect_of(const eng::Control* c) {
    return {c->global_position(), c->size()};
}

// Boxes that merely share an edge do not overlap: {0, 0, 10, 10} and {10, 0, 10, 10} meet in a
// strip of width 0. Both sides must be positive, since one alone would still mean no common area.
bool overlap(const eng::Rect2& a, const eng::Rect2& b) {
    const eng::Rect2 both = a.intersection(b);
    return both.size.x > 0.0f && both.size.y > 0.0f;
}

}  // namespace

TEST(HintText, StaysWhileTheMarksStandAndGoesWhenTheyChangeOrTheBoardIsSubmitted) {
    CaseSetup setup;
    setup.level_index = 2;
    GameApp g(setup);
    g.open_game();
    g.play_to_playing();
    eng::Label* text = g.ui().hint_text;
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->is_visible());

    g.click(g.ui().hint_button);
    ASSERT_TRUE(text->is_visible());
    // A copy, because the label's text is compared with it after further hints.
    const std::string first = text->text();
    // Reading the evidence it cites, a pencil note, a header: the marks stand, so it stays.
    g.click(eng::find_by_name_as<eng::Button>(*g.ui().zhengju_node, "RButton"));
    // Turned on for one click and off again below, so (0, 0) gets a note and no mark, while the
    // later click on (2, 4) sets a real mark.
    g.click(g.ui().quick_mark_button);
    g.click(cell(g, {0, 0}));
    g.click(g.ui().quick_mark_button);
    g.click(g.grid().row_header({0, 0}));
    EXPECT_TRUE(text->is_visible());
    EXPECT_EQ(text->text(), first);

    // Marking the cell it named: the board moved on.
    g.click(cell(g, {2, 4}));
    EXPECT_FALSE(text->is_visible());

    g.click(g.ui().hint_button);
    EXPECT_TRUE(text->is_visible());
    EXPECT_NE(text->text(), first);
    // Undo changes the marks too, so it takes the hint away just as a new mark does.
    g.click(g.ui().undo_button);
    EXPECT_FALSE(text->is_visible());

    g.click(g.ui().hint_button);
    EXPECT_TRUE(text->is_visible());
    g.click(g.ui().answer_button);
    EXPECT_FALSE(text->is_visible());
}

TEST(HintText, EveryExplanationOfEveryShippedCaseFitsItsBoxBesideTheBoardAndTheSubmitButton) {
    GameApp g;
    const int cases = g.level().get_max_level_index();
    ASSERT_GT(cases, 0);
    // 0 matches no board size, so the first case opens the screen.
    int last_size = 0;
    for (int index = 1; index <= cases; ++index) {
        g.level().set_current_level_index(index);
        const int d = g.level().get_current_level_different_clues_num();
        // One screen per board size is enough to check the boxes; every case's texts are checked.
        if (d != last_size) {
            g.open_game();
            g.play_to_playing();
            last_size = d;
        }
        GameUi& ui = g.ui();
        const eng::Rect2 box = rect_of(ui.hint_text);
        EXPECT_FALSE(overlap(box, rect_of(ui.grid_node->clue_grid))) << index;
        EXPECT_FALSE(overlap(box, rect_of(ui.answer_button))) << index;
        EXPECT_FALSE(overlap(box, rect_of(ui.hint_button))) << index;
        EXPECT_LE(box.position.y + box.size.y, 1080.0f) << index;  // on the design screen

        CaseHint hint;
        hint.load(g.level().get_current_level());
        ASSERT_TRUE(hint.usable()) << index;
        // Starts each case from an empty board. The loop then fills in every hint's cell, so the
        // next call explains the next deduction, until no cell is left to name.
        PlayerMatrix marks = board_rules::zero_matrix(board_rules::grid_num_for(d) - 1);
        // The limit ends the loop even if hints never run out.
        for (int step = 0; step < 200; ++step) {
            const CaseHint::Hint h = hint.hint(marks, ~uint64_t{0});
            if (!h.has_cell()) break;
            ui.hint_text->set_text(h.text);
            // Compares the height of the text as laid out, line wraps included, with the height of
            // the box.
            EXPECT_LE(ui.hint_text->text_layout().size.y, box.size.y) << index << ": " << h.text;
            marks[static_cast<size_t>(h.cell.i)][static_cast<size_t>(h.cell.j)] = h.mark_true ? 1 : -1;
        }
    }
}

TEST(HintButton, ACaseWithoutUsableLogicAnswersWithAToastAndOneWarningAndChangesNothing) {
    for (const std::string platform : {"Linux", "Android"}) {
        CaseSetup setup;
        setup.platform = platform;
        GameApp g(setup);
        // Case 1 loses its pages' logic, case 2's does not parse.
        eng::FileData file = eng::read_data_file(LevelManager::LEVEL_CONFIG_PATH, eng::FileKind::CONFIG);
        ASSERT_TRUE(file.ok);
        nlohmann::json list = nlohmann::json::parse(file.bytes);
        for (auto& page : list[0]["zhengjuList"]) page.erase("logic");
        // Cases count from 1 but the list from 0, so this is case 2. Its unbalanced brackets
        // cannot be parsed, and pages that had no logic are left as they are.
        for (auto& page : list[1]["zhengjuList"])
            if (page.contains("logic")) page["logic"] = {"WUQI(1) == (("};
        // The changed list must be loaded before a level is chosen and the game opened, so that
        // both work on it.
        ASSERT_TRUE(g.level().load_level_list_text(list.dump()));
        for (const int index : {1, 2}) {
            g.level().set_current_level_index(index);
            g.open_game();
            g.play_to_playing();
            // Sets a mark first, so that the comparison after the hints is not made on an empty
            // board.
            g.click(g.grid().grid_at({0, 0}));
            const PlayerMatrix before = g.grid().get_player_grid_array();
            // Opened anew for each case, so the count covers this case alone: two clicks on the
            // hint button may log the warning once only.
            eng::LogCapture log;
            g.click(g.ui().hint_button);
            g.wait(0.2);
            g.click(g.ui().hint_button);
            EXPECT_EQ(log.count("推理提示：本案的证据没有可用的推理逻辑"), 1) << platform << " " << index;
            EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "推理提示：本案的证据没有可用的推理逻辑"));
            EXPECT_TRUE(has_toast(g, CaseHint::NO_HINT_TEXT)) << platform << " " << index;
            EXPECT_EQ(g.grid().get_player_grid_array(), before);
            EXPECT_FALSE(g.ui().hint_text->is_visible());
            // Nothing is asked of the store for a hint there is not.
            EXPECT_EQ(g.services().ads->_pending_context, "") << platform;
            EXPECT_EQ(g.game().current_phase, GamePhase::PLAYING);
        }
    }
}
