/*
 * Checks undo and redo of board changes, for marks as well as quick marks. A step is made by
 * copying the board, changing it and handing both states to record; undo and redo then alter the
 * board in place and return the touched cells, or an empty list when there is nothing left. The
 * tests also cover what discards steps: a new move drops the redo side, and clear or a board of
 * another size drops the undo side.
 */
#include "play/core/board_history.h"

#include <gtest/gtest.h>

using namespace play_core;

namespace {

// A board after the given presses: a cell id, and whether it is the quick mark.
struct Press {
    GridId id;
    bool quick = false;
};

// Works on its own copy of the board but on the caller's history, recording one step per press;
// the caller gets the new board only through the return value.
BoardState pressed(BoardState board, BoardHistory& history, const std::vector<Press>& presses) {
    for (const Press& p : presses) {
        const BoardState before = board;
        if (p.quick)
            click_quick_mark(board, p.id);
        else
            click(board, p.id);
        history.record(before, board);
    }
    return board;
}

}  // namespace

TEST(BoardHistory, UndoAllThenRedoAllRoundTrips) {
    const std::vector<std::vector<Press>> cases = {
        {{{0, 0}}},
        {{{0, 0}}, {{0, 0}}, {{0, 0}}},                        // true, false, unmarked again
        {{{1, 2}}, {{1, 2}, true}, {{5, 0}}, {{3, 1}, true}},  // marks and quick marks mixed
    };
    for (const auto& presses : cases) {
        BoardHistory history;
        const BoardState empty = make_board(3);
        BoardState board = pressed(empty, history, presses);
        const BoardState full = board;
        // Steps are counted because the board alone can't show them: three presses on one cell end
        // at the empty board, yet must give three undos.
        size_t undone = 0;
        while (!history.undo(board).empty()) ++undone;
        EXPECT_EQ(undone, presses.size());
        EXPECT_EQ(board.player, empty.player);
        EXPECT_EQ(board.quick_marks, empty.quick_marks);
        EXPECT_FALSE(history.can_undo());
        while (!history.redo(board).empty()) {
        }
        EXPECT_EQ(board.player, full.player);
        EXPECT_EQ(board.quick_marks, full.quick_marks);
    }
}

TEST(BoardHistory, AMoveOfManyCellsIsOneStepAndANewMoveDropsTheRedo) {
    BoardHistory history;
    BoardState board = make_board(3);
    // A tick with its crossing-out: one record, four cells.
    const BoardState before = board;
    board.player[0][0] = 1;
    board.player[0][1] = -1;
    board.player[0][2] = -1;
    board.player[1][0] = -1;
    history.record(before, board);
    EXPECT_EQ(history.undo(board).size(), 4u);
    EXPECT_EQ(board.player, before.player);
    EXPECT_TRUE(history.can_redo());
    // The returned board is dropped on purpose of the check: only the history matters here, and
    // the new step in it must clear the redo.
    pressed(board, history, {{{2, 2}}});
    EXPECT_FALSE(history.can_redo());
    // An unchanged board records nothing.
    history.record(board, board);
    // The step from the press on {2, 2} is still there, so recording an unchanged board neither
    // added to the history nor emptied it.
    EXPECT_TRUE(history.can_undo());
    history.clear();
    EXPECT_FALSE(history.can_undo());
    EXPECT_TRUE(history.undo(board).empty());
}

TEST(BoardHistory, BoardsOfAnotherShapeClearTheHistory) {
    BoardHistory history;
    BoardState board = pressed(make_board(3), history, {{{0, 0}}});
    // A 6 by 6 board against a 12 by 12 one has no cell-by-cell difference to store, so the
    // earlier step goes as well.
    history.record(board, make_board(4));
    EXPECT_FALSE(history.can_undo());
}

TEST(BoardHistory, UndoAndRedoTellWhetherAMarkChangedOrOnlyAQuickMark) {
    BoardHistory history;
    BoardState board = pressed(make_board(3), history, {{{0, 0}}, {{1, 1}, true}});
    // Starts as true so that the first check passes only if undo itself writes false.
    bool marks_changed = true;
    history.undo(board, &marks_changed);  // the quick mark
    EXPECT_FALSE(marks_changed);
    history.undo(board, &marks_changed);  // the tick
    EXPECT_TRUE(marks_changed);
    // Redo runs in the order of the presses, so the tick returns first and the quick mark second,
    // the reverse of the undos above.
    history.redo(board, &marks_changed);
    EXPECT_TRUE(marks_changed);
    history.redo(board, &marks_changed);
    EXPECT_FALSE(marks_changed);
    history.redo(board, &marks_changed);  // nothing left to redo
    EXPECT_FALSE(marks_changed);
}
