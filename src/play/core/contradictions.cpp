/*
 * Checks the rows and columns of each displayed block, flags the cells concerned in a grid as
 * large as the board, then reads that grid out row by row. The grid removes duplicates: a cell
 * flagged by both its row and its column is returned once.
 */
#include "play/core/contradictions.h"

namespace play_core {

std::vector<GridId> contradicting_cells(const BoardState& board) {
    const int d = board.different_clues_num;
    const int side = side_of(board);
    std::vector<std::vector<bool>> hit(static_cast<size_t>(side),
                                       std::vector<bool>(static_cast<size_t>(side)));
    // With d = 0 the block loops below would never advance.
    if (d < 2) return {};
    // One line of a block: d cells along a row (horizontal) or a column.
    auto check_line = [&](int i0, int j0, bool horizontal) {
        std::vector<GridId> line;
        for (int k = 0; k < d; ++k) line.push_back(horizontal ? GridId{i0, j0 + k} : GridId{i0 + k, j0});
        std::vector<GridId> trues;
        int falses = 0;
        for (GridId id : line) {
            const GridState mark = mark_at(board, id);
            if (mark == GridState::RIGHT) trues.push_back(id);
            if (mark == GridState::WRONG) ++falses;
        }
        const std::vector<GridId>* concerned = nullptr;
        // Here only the true cells are flagged, not the whole line. The two conditions cannot both
        // hold, since d false marks leave no room for a true one.
        if (trues.size() >= 2) concerned = &trues;
        if (falses == d) concerned = &line;
        if (concerned)
            for (GridId id : *concerned) hit[static_cast<size_t>(id.i)][static_cast<size_t>(id.j)] = true;
    };
    for (int bi = 0; bi + d <= side; bi += d)
        for (int bj = 0; bj + d <= side; bj += d) {
            // Display is decided per block, so the top-left cell answers for all d x d cells.
            if (!board_rules::is_displayed(d, {bi, bj})) continue;
            for (int k = 0; k < d; ++k) {
                check_line(bi + k, bj, true);
                check_line(bi, bj + k, false);
            }
        }
    std::vector<GridId> cells;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            if (hit[static_cast<size_t>(i)][static_cast<size_t>(j)]) cells.push_back({i, j});
    return cells;
}

}  // namespace play_core
