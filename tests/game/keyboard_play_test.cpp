// Keyboard play on the game screen through the real key dispatch: the focus over the board's
// headers and cells, Tab through the board, the evidence and the buttons, Space and Enter as
// presses, and a focus that shows only once a key is used.
#include <gtest/gtest.h>

#include "board/clue.h"
#include "board/grid.h"
#include "briefing/zhengju_node.h"
#include "game_test_support.h"
#include "widgets/focus_frame.h"

using game_test::CaseSetup;
using game_test::GameApp;
using play_core::FocusGroup;

namespace {

void key(GameApp& g, const char* name, bool shift = false, bool ctrl = false) {
    eng::InputEvent e;
    e.type = eng::InputType::KEY_DOWN;
    e.pressed = true;
    e.key_name = name;
    e.shift = shift;
    e.ctrl = ctrl;
    g.tree().dispatch_input(e);
    g.frames(1);
}

bool frame_shown(GameApp& g) {
    return g.ui().key_focus_frame && g.ui().key_focus_frame->is_visible_in_tree();
}

// The frame sits round the element the focus is on.
void expect_frame_round(GameApp& g, const eng::Control* target) {
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(frame_shown(g));
    EXPECT_EQ(g.ui().key_focus_control(), target);
    const eng::Rect2 r = target->global_rect();
    const eng::Rect2 f = g.ui().key_focus_frame->global_rect();
    EXPECT_FLOAT_EQ(f.position.x, r.position.x - FocusFrame::MARGIN);
    EXPECT_FLOAT_EQ(f.position.y, r.position.y - FocusFrame::MARGIN);
    EXPECT_FLOAT_EQ(f.size.x, r.size.x + 2 * FocusFrame::MARGIN);
}

}  // namespace

TEST(KeyboardPlay, ArrowsWalkTheBoardAndSpaceOrEnterPressesTheCellOrHeader) {
    CaseSetup setup;
    setup.level_index = 2;
    GameApp g(setup);
    g.open_game();
    g.play_to_playing();
    EXPECT_FALSE(frame_shown(g));  // nothing until a key is used

    // The first key only shows where the focus is: the first cell.
    key(g, "Right");
    expect_frame_round(g, g.grid().grid_at({0, 0}));
    key(g, "Space");
    EXPECT_EQ(g.grid().get_player_grid_array()[0][0], 1);
    key(g, "Right");
    key(g, "Return");
    key(g, "Return");
    EXPECT_EQ(g.grid().get_player_grid_array()[0][1], -1);
    expect_frame_round(g, g.grid().grid_at({0, 1}));

    // Up onto the top header of character 2: Enter centres the card row on that card.
    key(g, "Up");
    const Clue* header = g.grid().column_header({0, 1});
    expect_frame_round(g, header);
    eng::LogCapture log;
    key(g, "Keypad Enter");
    EXPECT_TRUE(log.contains("线索点击事件，线索类型：" + std::to_string(static_cast<int>(CLUE_TYPE::JUESE)) +
                             "，线索id：2"));
    // Fillers are stepped over, edges hold: the corner is a filler, so Left stays.
    key(g, "Left");
    key(g, "Left");
    key(g, "Left");
    expect_frame_round(g, g.grid().column_header({0, 0}));

    // Quick-mark mode: Space cycles the pencil mark as a tap does, the matrix is untouched.
    key(g, "Down");
    key(g, "Q");
    const PlayerMatrix marks = g.grid().get_player_grid_array();
    key(g, "Space");
    EXPECT_EQ(g.grid().board().quick_marks[0][0], QuickMarkState::RIGHT);
    EXPECT_EQ(g.grid().get_player_grid_array(), marks);
    key(g, "Q");

    // Undo with the keys still works beside the focus.
    key(g, "Z", false, true);
    EXPECT_EQ(g.grid().board().quick_marks[0][0], QuickMarkState::NONE);
}

TEST(KeyboardPlay, TabGoesBoardEvidenceButtonsAndBackWithShiftTab) {
    CaseSetup setup;
    setup.level_index = 2;
    GameApp g(setup);
    g.open_game();
    g.play_to_playing();
    ZhengjuNode& evidence = *g.ui().zhengju_node;
    key(g, "Tab");  // shows the focus on the board
    EXPECT_EQ(g.ui().key_focus_group(), FocusGroup::BOARD);

    key(g, "Tab");
    EXPECT_EQ(g.ui().key_focus_group(), FocusGroup::EVIDENCE);
    expect_frame_round(g, eng::find_by_name_as<eng::Control>(evidence, "LButton"));
    key(g, "Right");
    expect_frame_round(g, eng::find_by_name_as<eng::Control>(evidence, "RButton"));
    key(g, "Space");
    EXPECT_EQ(evidence.current_zhengju_index, 1);

    key(g, "Tab");
    EXPECT_EQ(g.ui().key_focus_group(), FocusGroup::BUTTONS);
    expect_frame_round(g, g.ui().quick_mark_button);
    key(g, "Right");
    expect_frame_round(g, g.ui().auto_cross_button);
    key(g, "Space");
    EXPECT_TRUE(g.level().get_is_auto_cross());
    key(g, "Down");
    expect_frame_round(g, g.ui().answer_button);
    key(g, "Left");
    expect_frame_round(g, g.ui().hint_button);
    eng::LogCapture log;
    key(g, "Return");
    EXPECT_TRUE(log.contains("推理提示：(2, 4) 对"));

    key(g, "Tab", true);
    EXPECT_EQ(g.ui().key_focus_group(), FocusGroup::EVIDENCE);
    key(g, "Tab", true);
    EXPECT_EQ(g.ui().key_focus_group(), FocusGroup::BOARD);
    expect_frame_round(g, g.grid().grid_at({0, 0}));
    key(g, "Tab", true);
    EXPECT_EQ(g.ui().key_focus_group(), FocusGroup::BUTTONS);
    expect_frame_round(g, g.ui().hint_button);  // each group keeps its place
}

TEST(KeyboardPlay, ATapPutsTheFocusAwayAndTheNextKeyOnlyBringsItBack) {
    GameApp g;
    g.open_game();
    g.play_to_playing();
    key(g, "Down");
    key(g, "Down");
    ASSERT_TRUE(frame_shown(g));
    const eng::Control* focused = g.ui().key_focus_control();
    g.click(g.grid().grid_at({5, 2}));
    EXPECT_FALSE(frame_shown(g));
    const PlayerMatrix marks = g.grid().get_player_grid_array();
    key(g, "Space");
    expect_frame_round(g, focused);
    EXPECT_EQ(g.grid().get_player_grid_array(), marks);  // not pressed unseen
    key(g, "Space");
    EXPECT_NE(g.grid().get_player_grid_array(), marks);
}

TEST(KeyboardPlay, KeysLeaveTheTutorialAloneAndOnAPanelNeverReachTheBoard) {
    CaseSetup setup;
    setup.tutorial_completed = false;
    GameApp g(setup);
    g.open_game();
    g.play_to_playing();
    const PlayerMatrix marks = g.grid().get_player_grid_array();
    for (const char* k : {"Right", "Space", "Tab", "Return", "Down", "Space"}) key(g, k);
    EXPECT_FALSE(frame_shown(g));
    EXPECT_EQ(g.grid().get_player_grid_array(), marks);

    // A panel up (the lose screen without a star to lose: its one retry button): the keys go to
    // the panel, never to the board; the arrows have nothing to move to, Space retries.
    GameApp lost;
    lost.play_to_verdict(lost.wrong_answer());
    ASSERT_EQ(lost.game().current_phase, GamePhase::LOSE);
    key(lost, "Right");
    key(lost, "Left");
    EXPECT_FALSE(frame_shown(lost));
    EXPECT_FALSE(lost.ui().panel_focus_frame->is_visible_in_tree());
    EXPECT_EQ(lost.grid().get_player_grid_array(), lost.wrong_answer());
    eng::LogCapture log;
    key(lost, "Space");
    EXPECT_TRUE(log.contains("重试按钮点击事件"));
}
