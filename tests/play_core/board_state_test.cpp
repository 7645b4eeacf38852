// The live board on tables: clicks and their cycle, quick marks beside the matrix, completeness
// over the displayed cells only, the matrix copy and the comparison with the solution.
#include "play/core/board_state.h"

#include <gtest/gtest.h>

namespace {

using play_core::BoardState;

// 1 or -1 at every displayed entry of a board with d categories, `undisplayed` elsewhere.
PlayerMatrix filled(int d, int undisplayed = 0) {
    // The side includes the header line, which the matrix lacks: 7 - 1 = 6 for three categories.
    const int m = board_rules::grid_num_for(d) - 1;
    PlayerMatrix out = board_rules::zero_matrix(m);
    // Odd i + j gives 1 and even gives -1, so no displayed entry is left at 0 and both marks
    // occur.
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j)
            out[static_cast<size_t>(i)][static_cast<size_t>(j)] =
                board_rules::is_displayed(d, {i, j}) ? ((i + j) % 2 ? 1 : -1) : undisplayed;
    return out;
}

TEST(BoardState, AFreshBoardIsUnmarkedAndOfTheCategoriesSide) {
    // Two categories have no layout but still get a 2 by 2 matrix; zero categories give an empty
    // one.
    const struct { int d, side; } table[] = {{3, 6}, {4, 12}, {0, 0}, {2, 2}};
    for (const auto& c : table) {
        const BoardState board = play_core::make_board(c.d);
        EXPECT_EQ(play_core::side_of(board), c.side) << c.d;
        EXPECT_EQ(board.player, board_rules::zero_matrix(c.side)) << c.d;
        ASSERT_EQ(board.quick_marks.size(), static_cast<size_t>(c.side)) << c.d;
        for (const auto& row : board.quick_marks) EXPECT_EQ(row.size(), static_cast<size_t>(c.side)) << c.d;
    }
}

TEST(BoardState, AClickCyclesUnmarkedTrueFalseAndTouchesOnlyItsCell) {
    BoardState board = play_core::make_board(3);
    // The fourth click starts the cycle again and leaves the cell true, which is the single 1
    // expected in the matrix below.
    const GridState cycle[] = {GridState::RIGHT, GridState::WRONG, GridState::NONE, GridState::RIGHT};
    for (GridState expected : cycle) {
        EXPECT_TRUE(play_core::click(board, {2, 5}));
        EXPECT_EQ(play_core::mark_at(board, {2, 5}), expected);
    }
    PlayerMatrix expected = board_rules::zero_matrix(6);
    expected[2][5] = 1;
    EXPECT_EQ(board.player, expected);
    // A value that is no mark (a hand-made matrix) reads as unmarked and clicks on to true.
    board.player[0][0] = 7;
    EXPECT_EQ(play_core::mark_at(board, {0, 0}), GridState::NONE);
    play_core::click(board, {0, 0});
    EXPECT_EQ(board.player[0][0], 1);
}

TEST(BoardState, ClicksOutsideTheMatrixChangeNothing) {
    BoardState board = play_core::make_board(3);
    // 6 is the first index past a side of 6, so these ids lie one step beyond each edge, plus one
    // far away.
    for (GridId id : {GridId{-1, 0}, GridId{0, -1}, GridId{6, 0}, GridId{0, 6}, GridId{100, 100}}) {
        EXPECT_FALSE(play_core::click(board, id)) << id.i << "," << id.j;
        EXPECT_EQ(play_core::click_quick_mark(board, id), QuickMarkState::NONE);
        EXPECT_EQ(play_core::mark_at(board, id), GridState::NONE);
        EXPECT_EQ(play_core::quick_mark_at(board, id), QuickMarkState::NONE);
    }
    EXPECT_EQ(board.player, board_rules::zero_matrix(6));
    // With no rows at all even {0, 0} is outside, so the bounds check must come before any
    // indexing.
    BoardState none = play_core::make_board(0);
    EXPECT_FALSE(play_core::click(none, {0, 0}));
}

TEST(BoardState, QuickMarksCycleBesideTheMatrixAndNeverCompleteIt) {
    BoardState board = play_core::make_board(3);
    const QuickMarkState cycle[] = {QuickMarkState::RIGHT, QuickMarkState::WRONG, QuickMarkState::NONE};
    // Three clicks bring {1, 1} back to NONE, so the sweep that follows marks it like the other
    // cells.
    for (QuickMarkState expected : cycle) EXPECT_EQ(play_core::click_quick_mark(board, {1, 1}), expected);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) play_core::click_quick_mark(board, {i, j});
    EXPECT_EQ(play_core::quick_mark_at(board, {4, 2}), QuickMarkState::RIGHT);
    EXPECT_EQ(board.player, board_rules::zero_matrix(6));
    // Each cell now carries a quick mark, yet the matrix is still zero and completeness looks at
    // the matrix alone.
    EXPECT_FALSE(play_core::is_complete(board));
}

TEST(BoardState, CompleteWhenEveryDisplayedCellIsMarkedWhateverTheHiddenOnesHold) {
    for (int d : {3, 4}) {
        BoardState board = play_core::make_board(d);
        EXPECT_FALSE(play_core::is_complete(board)) << d;
        // Hidden entries are 0 in this fill and 1 in the next; both must count as complete, so
        // hidden entries can neither block nor help.
        play_core::set_player_matrix(board, filled(d));
        EXPECT_TRUE(play_core::is_complete(board)) << d;
        play_core::set_player_matrix(board, filled(d, 1));
        EXPECT_TRUE(play_core::is_complete(board)) << d;
        // One displayed cell back to unmarked, at either end of the staircase.
        const int m = play_core::side_of(board);
        // For d = 3 these are {0, 0} and {5, 0}, the first and the last row of the matrix.
        for (GridId id : {GridId{0, 0}, GridId{m - 1, 0}}) {
            BoardState one_short = board;
            // Clearing a hidden cell would leave the board complete, so the test has to be sure
            // that this one is displayed.
            ASSERT_TRUE(board_rules::is_displayed(d, id)) << d;
            one_short.player[static_cast<size_t>(id.i)][static_cast<size_t>(id.j)] = 0;
            EXPECT_FALSE(play_core::is_complete(one_short)) << d << " " << id.i;
        }
    }
}

TEST(BoardState, ABoardWithoutDisplayedCellsIsNeverComplete) {
    // With nothing displayed, "no displayed cell is unmarked" would hold trivially; such boards
    // must report false all the same.
    for (int d : {0, 1, 2, 5, -4}) EXPECT_FALSE(play_core::is_complete(play_core::make_board(d))) << d;
}

TEST(BoardState, TheMatrixIsCopiedToTheBoardsShapeAndComparedEntryForEntry) {
    BoardState board = play_core::make_board(3);
    EXPECT_TRUE(play_core::set_player_matrix(board, filled(3)));
    EXPECT_TRUE(play_core::matches(board, filled(3)));
    EXPECT_FALSE(play_core::matches(board, filled(3, 1)));  // hidden entries count too
    PlayerMatrix other = filled(3);
    // Entry {5, 0} has an odd sum and so holds 1; the negation makes it -1, a single difference
    // that must break the match.
    other[5][0] = -other[5][0];
    EXPECT_FALSE(play_core::matches(board, other));
    EXPECT_FALSE(play_core::matches(board, {}));
    // A short matrix reads missing entries as 0 and says so.
    EXPECT_FALSE(play_core::set_player_matrix(board, {{1, -1}, {-1}}));
    ASSERT_EQ(play_core::side_of(board), 6);
    EXPECT_EQ(board.player[0][1], -1);
    EXPECT_EQ(board.player[1][1], 0);
    // The given row 1 had a single entry, so this click works only because the row was widened to
    // the full side.
    EXPECT_TRUE(play_core::click(board, {1, 5}));
    EXPECT_EQ(board.player[1][5], 1);
}

}  // namespace
