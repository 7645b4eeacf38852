#pragma once
// Marks that cannot all be right, read from the player's own marks only (never the answer):
// two true marks in one row or one column of a block, or a row or column of a block whose
// every cell is marked false. Each card has exactly one partner per category, so either shows
// a slip the player can see without being told the solution.

#include <vector>

#include "play/core/board_state.h"

namespace play_core {

// The cells concerned, row by row, each once; empty on a board without such marks.
std::vector<GridId> contradicting_cells(const BoardState& board);

}  // namespace play_core
