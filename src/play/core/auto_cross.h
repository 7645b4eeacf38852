#pragma once
// Auto cross-out: a true mark also marks false every other open cell of its row and of its
// column inside its block. Each card has exactly one partner per category, so once the partner
// is known the rest of that line cannot be it. Cells already marked keep their marks, so the
// player's own contradictions stay visible instead of being overwritten.

#include <vector>

#include "play/core/board_state.h"

namespace play_core {

// When the cell at id holds a true mark, crosses out the open displayed cells of its block row
// and block column and returns them, row by row; nothing otherwise.
std::vector<GridId> auto_cross(BoardState& board, GridId id);

}  // namespace play_core
