// The game screen's aids to the board: the auto cross-out switch, and what a hint leaves on
// screen and when it goes.
#include <gtest/gtest.h>

#include "board/grid.h"
#include "game_test_support.h"
#include "services/save_manager.h"

using game_test::CaseSetup;
using game_test::GameApp;

namespace {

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
    g.click(g.ui().undo_button);

    eng::LogCapture log;
    g.click(toggle);
    EXPECT_TRUE(log.contains("自动划除：开"));
    EXPECT_TRUE(toggle->is_pressed());
    EXPECT_TRUE(g.level().get_is_auto_cross());
    EXPECT_TRUE(g.save_file_exists());

    g.click(cell(g, {1, 4}));
    expected = board_rules::zero_matrix(6);
    expected[1][4] = 1;
    for (GridId id : {GridId{0, 4}, GridId{2, 4}, GridId{1, 3}, GridId{1, 5}})
        expected[static_cast<size_t>(id.i)][static_cast<size_t>(id.j)] = -1;
    EXPECT_EQ(g.grid().get_player_grid_array(), expected);
    g.wait(0.5);
    EXPECT_EQ(cell(g, {0, 4})->grid_state, GridState::WRONG);
    g.click(g.ui().undo_button);
    EXPECT_EQ(g.grid().get_player_grid_array(), board_rules::zero_matrix(6));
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
    g.grid().set_can_input(true);
    g.grid()._on_grid_clicked({1, 1});
    PlayerMatrix expected = board_rules::zero_matrix(6);
    expected[1][1] = 1;
    EXPECT_EQ(g.grid().get_player_grid_array(), expected);
}
