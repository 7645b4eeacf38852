/*
 * Writes a false mark into each open cell that shares a block line with a true mark, directly in
 * the player matrix, and returns just the cells it changed.
 */
#include "play/core/auto_cross.h"

namespace play_core {

std::vector<GridId> auto_cross(BoardState& board, GridId id) {
    const int d = board.different_clues_num;
    if (d < 2 || mark_at(board, id) != GridState::RIGHT || !board_rules::is_displayed(d, id)) return {};
    // The block is d x d, aligned on multiples of d.
    const int bi = id.i / d * d;
    // Integer division drops the offset inside the block: with d = 3, j = 5 gives 5 / 3 * 3 = 3,
    // so columns 3 to 5.
    const int bj = id.j / d * d;
    std::vector<GridId> crossed;
    auto cross = [&](GridId cell) {
        if (cell == id || !contains(board, cell) || mark_at(board, cell) != GridState::NONE) return;
        board.player[static_cast<size_t>(cell.i)][static_cast<size_t>(cell.j)] =
            board_rules::value_for_state(GridState::WRONG);
        crossed.push_back(cell);
    };
    for (int i = bi; i < bi + d; ++i) {
        // Walking only the marked row in full gives row-by-row order and visits no cell twice.
        if (i == id.i)
            for (int j = bj; j < bj + d; ++j) cross({i, j});
        else
            cross({i, id.j});
    }
    return crossed;
}

}  // namespace play_core
