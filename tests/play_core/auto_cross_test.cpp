/*
 * Checks that a tick crosses out the other cells in its row and column of the same block, and
 * nothing else. A table sets up boards, runs auto_cross on a pressed cell and compares both the
 * returned cells and the whole matrix afterwards. The second test joins click, auto_cross and
 * BoardHistory, where the order of snapshot, changes and record decides what one undo takes back.
 */
#include "play/core/auto_cross.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "play/core/board_history.h"

using namespace play_core;

namespace {

// Writes values straight into the matrix instead of clicking, so a false mark needs no click
// cycle; ids outside the matrix are skipped.
BoardState board_with(int d, const std::vector<std::pair<GridId, int>>& marks) {
    BoardState board = make_board(d);
    for (const auto& [id, v] : marks)
        if (contains(board, id)) board.player[static_cast<size_t>(id.i)][static_cast<size_t>(id.j)] = v;
    return board;
}

}  // namespace

TEST(AutoCross, TableOfBoards) {
    struct Row {
        const char* name;
        int d;
        std::vector<std::pair<GridId, int>> marks;
        GridId pressed;
        std::vector<GridId> crossed;
    };
    // A tick on an otherwise empty block of d by d cells crosses 2 * (d - 1) others: four for d =
    // 3, six for d = 4.
    const Row rows[] = {
        {"weapon x character corner", 3, {{{0, 0}, 1}}, {0, 0}, {{0, 1}, {0, 2}, {1, 0}, {2, 0}}},
        // The tick's matrix row runs on into the place block: another category, left alone.
        {"weapon x place middle", 3, {{{1, 4}, 1}}, {1, 4}, {{0, 4}, {1, 3}, {1, 5}, {2, 4}}},
        {"place x character", 3, {{{4, 1}, 1}}, {4, 1}, {{3, 1}, {4, 0}, {4, 2}, {5, 1}}},
        {"marked cells keep their marks",
         3,
         {{{0, 0}, 1}, {{0, 1}, 1}, {{1, 0}, -1}},
         {0, 0},
         {{0, 2}, {2, 0}}},
        {"a false mark crosses nothing", 3, {{{0, 0}, -1}}, {0, 0}, {}},
        {"an open cell crosses nothing", 3, {}, {0, 0}, {}},
        {"place x motive on four categories",
         4,
         {{{5, 6}, 1}},
         {5, 6},
         {{4, 6}, {5, 4}, {5, 5}, {5, 7}, {6, 6}, {7, 6}}},
        {"a cell the layout never displays", 3, {{{3, 4}, 1}}, {3, 4}, {}},
        {"outside the matrix", 3, {}, {6, 0}, {}},
        {"a board without a layout", 5, {{{0, 0}, 1}}, {0, 0}, {}},
    };
    for (const Row& row : rows) {
        BoardState board = board_with(row.d, row.marks);
        const BoardState before = board;
        // Vectors compare in order, so the crossed cells must come row by row, then by column.
        EXPECT_EQ(auto_cross(board, row.pressed), row.crossed) << row.name;
        // The scan covers the cells outside the block too, so a stray change anywhere in the
        // matrix fails the row.
        for (int i = 0; i < side_of(board); ++i)
            for (int j = 0; j < side_of(board); ++j) {
                const bool was_crossed =
                    std::find(row.crossed.begin(), row.crossed.end(), GridId{i, j}) != row.crossed.end();
                EXPECT_EQ(mark_at(board, {i, j}), was_crossed ? GridState::WRONG : mark_at(before, {i, j}))
                    << row.name << " at " << i << "," << j;
            }
    }
}

TEST(AutoCross, ATickWithItsCrossOutIsOneUndoStep) {
    BoardHistory history;
    BoardState board = make_board(3);
    const BoardState empty = board;
    const BoardState before = board;
    click(board, {1, 1});
    auto_cross(board, {1, 1});
    // Recorded once, after both changes; a record between click and auto_cross would split them
    // into two steps.
    history.record(before, board);
    const BoardState ticked = board;
    // The tick and its four crosses come back in one step.
    const std::vector<GridId> touched = {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}};
    EXPECT_EQ(history.undo(board), touched);
    EXPECT_EQ(board.player, empty.player);
    EXPECT_FALSE(history.can_undo());
    history.redo(board);
    EXPECT_EQ(board.player, ticked.player);
}
