#pragma once
// The board's staircase in the solver's terms: the game's own layout rules (board/board_layout.h)
// give the categories and the displayed entries; here they become items and a solution matrix.

#include <vector>

#include "deduction/clue_logic.h"

namespace deduction {

using Matrix = std::vector<std::vector<int>>;

// Side of the player matrix: (d - 1) * d.
int matrix_side(int d);
// The category and card index behind matrix row i (left headers) and column j (top headers).
Item row_item(int d, int i);
Item column_item(int d, int j);
// Whether the board shows a cell at [i][j]: block row + block column <= d - 2.
bool displayed(int d, int i, int j);
// 1 where the row's and the column's cards belong to one character, -1 elsewhere on the board,
// 0 at the entries the board never displays.
Matrix solution_matrix(const Assignment& assignment);

}  // namespace deduction
