/*
 * Checks which marks on a board contradict each other: two ticks in one row or column of a block,
 * or a line of a block with nothing but false marks, while quick marks and boards without a layout
 * yield none.
 */
#include "play/core/contradictions.h"

#include <gtest/gtest.h>

using namespace play_core;

TEST(Contradictions, TableOfMarks) {
    struct Row {
        const char* name;
        int d;
        std::vector<std::pair<GridId, int>> marks;
        std::vector<GridId> expected;
    };
    // A line counts as all false only with d false marks in it, so two of three pass. With two
    // ticks, just the ticks are reported: the false mark at {0, 4} in the column case is left out.
    const Row rows[] = {
        {"empty board", 3, {}, {}},
        {"one tick per line", 3, {{{0, 0}, 1}, {{1, 1}, 1}, {{0, 3}, 1}}, {}},
        {"two ticks in a row of a block", 3, {{{0, 0}, 1}, {{0, 2}, 1}}, {{0, 0}, {0, 2}}},
        {"two ticks in a column of a block", 3, {{{1, 4}, 1}, {{2, 4}, 1}, {{0, 4}, -1}}, {{1, 4}, {2, 4}}},
        // Ticks in one matrix row but different blocks belong to different categories.
        {"ticks in one row, two blocks", 3, {{{0, 0}, 1}, {{0, 3}, 1}}, {}},
        {"a row of a block all false",
         3,
         {{{2, 0}, -1}, {{2, 1}, -1}, {{2, 2}, -1}},
         {{2, 0}, {2, 1}, {2, 2}}},
        {"two of three false is fine", 3, {{{2, 0}, -1}, {{2, 1}, -1}}, {}},
        {"a column of a block all false",
         3,
         {{{3, 0}, -1}, {{4, 0}, -1}, {{5, 0}, -1}},
         {{3, 0}, {4, 0}, {5, 0}}},
        {"four categories", 4, {{{4, 4}, 1}, {{4, 5}, 1}}, {{4, 4}, {4, 5}}},
        {"a board without a layout", 5, {{{0, 0}, 1}, {{0, 1}, 1}}, {}},
    };
    for (const auto& row : rows) {
        BoardState board = make_board(row.d);
        for (const auto& [id, v] : row.marks)
            if (contains(board, id)) board.player[static_cast<size_t>(id.i)][static_cast<size_t>(id.j)] = v;
        // The order of the cells is compared too, row by row and then by column.
        EXPECT_EQ(contradicting_cells(board), row.expected) << row.name;
    }
}

TEST(Contradictions, QuickMarksNeverCount) {
    BoardState board = make_board(3);
    // Set directly beside the matrix, these two would be a contradiction in row 0 if they were
    // ticks.
    board.quick_marks[0][0] = QuickMarkState::RIGHT;
    board.quick_marks[0][1] = QuickMarkState::RIGHT;
    EXPECT_TRUE(contradicting_cells(board).empty());
}
