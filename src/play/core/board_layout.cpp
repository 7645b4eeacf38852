/*
 * Maps layout positions to headers, cells and fillers, converts between marks and matrix values,
 * and shapes, groups and prints matrix data. Layout row 0 and column 0 hold the headers, so matrix
 * entry [i][j] sits at layout row i + 1, column j + 1. The decision on what is displayed is made
 * in position_at alone; board_positions and is_displayed both ask it.
 */
#include "play/core/board_layout.h"

#include <algorithm>

namespace board_rules {

int grid_num_for(int different_clues_num) {
    const int64_t d = different_clues_num;
    const int64_t n = (d - 1) * d + 1;  // fits: |d| < 2^31
    // The clamp works on the 64-bit value before the narrowing cast, so a large d cannot wrap: d =
    // 9 gives 8 * 9 + 1 = 73, which becomes 65.
    return static_cast<int>(std::clamp<int64_t>(n, 1, MAX_MATRIX_SIDE + 1));
}

bool has_layout(int different_clues_num) {
    return different_clues_num == 3 || different_clues_num == 4;
}

const std::vector<CLUE_TYPE>& top_categories(int different_clues_num) {
    // The lists are static so that the returned reference stays valid after the call; a d without
    // a layout gets the empty one, which must not be indexed.
    static const std::vector<CLUE_TYPE> three{CLUE_TYPE::JUESE, CLUE_TYPE::DIDIAN};
    static const std::vector<CLUE_TYPE> four{CLUE_TYPE::JUESE, CLUE_TYPE::DONGJI, CLUE_TYPE::DIDIAN};
    static const std::vector<CLUE_TYPE> none;
    return different_clues_num == 3 ? three : different_clues_num == 4 ? four : none;
}

const std::vector<CLUE_TYPE>& left_categories(int different_clues_num) {
    static const std::vector<CLUE_TYPE> three{CLUE_TYPE::WUQI, CLUE_TYPE::DIDIAN};
    static const std::vector<CLUE_TYPE> four{CLUE_TYPE::WUQI, CLUE_TYPE::DIDIAN, CLUE_TYPE::DONGJI};
    static const std::vector<CLUE_TYPE> none;
    return different_clues_num == 3 ? three : different_clues_num == 4 ? four : none;
}

BoardPosition position_at(int d, int r, int c) {
    BoardPosition p;
    if (!has_layout(d)) return p;
    const int n = d;
    const int side = grid_num_for(d);
    // The corner belongs to neither header strip and stays a filler, as does anything out of
    // range.
    if (r < 0 || c < 0 || r >= side || c >= side || (r == 0 && c == 0)) return p;
    if (r == 0) {
        p.kind = BoardPosition::Kind::HEADER;
        // With d = 3, column 5 gives (5 - 1) / 3 = 1, the second category, and (5 - 1) % 3 + 1 =
        // 2, its second card. The range check above keeps the index inside the list.
        p.clue_type = top_categories(d)[static_cast<size_t>((c - 1) / n)];
        p.clue_id = (c - 1) % n + 1;
        return p;
    }
    if (c == 0) {
        p.kind = BoardPosition::Kind::HEADER;
        p.clue_type = left_categories(d)[static_cast<size_t>((r - 1) / n)];
        p.clue_id = (r - 1) % n + 1;
        return p;
    }
    const int a = (r - 1) / n;
    const int b = (c - 1) / n;
    // The displayed blocks form a staircase: for d = 3 the block rows show 2 and 1 blocks, for d =
    // 4 they show 3, 2 and 1. Positions beyond it stay fillers.
    if (a + b <= d - 2) {
        p.kind = BoardPosition::Kind::CELL;
        p.cell = {r - 1, c - 1};
    }
    return p;
}

std::vector<BoardPosition> board_positions(int d) {
    std::vector<BoardPosition> out;
    if (!has_layout(d)) return out;
    const int side = grid_num_for(d);
    out.reserve(static_cast<size_t>(side * side));
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) out.push_back(position_at(d, r, c));
    return out;
}

bool is_displayed(int d, GridId id) {
    // Adding 1 steps over the headers. An index of -1 lands in the header strip, which is not a
    // cell, so it counts as not displayed.
    return position_at(d, id.i + 1, id.j + 1).kind == BoardPosition::Kind::CELL;
}

GridState state_for_value(int value) {
    return value == 1 ? GridState::RIGHT : value == -1 ? GridState::WRONG : GridState::NONE;
}

int value_for_state(GridState state) {
    return state == GridState::RIGHT ? 1 : state == GridState::WRONG ? -1 : 0;
}

int value_after_click(GridState current) {
    switch (current) {
        case GridState::NONE:
            return 1;
        case GridState::RIGHT:
            return -1;
        case GridState::WRONG:
            return 0;
    }
    // Reached only by a value outside the enumeration, which leaves the cell unmarked.
    return 0;
}

PlayerMatrix zero_matrix(int side) {
    // A negative side would become a huge size in the casts below, so it is raised to 0 first.
    side = std::max(0, side);
    return PlayerMatrix(static_cast<size_t>(side), std::vector<int>(static_cast<size_t>(side), 0));
}

PlayerMatrix shaped_copy(const PlayerMatrix& rows, int side, bool* shape_ok) {
    PlayerMatrix out = zero_matrix(side);
    bool ok = rows.size() == out.size();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].size() != out.size()) ok = false;
        if (i >= out.size()) continue;
        // Copies only what fits both widths. Rows {{1}, {1, -1, 1}} with side 2 become {{1, 0},
        // {1, -1}}, and shape_ok reports false.
        const size_t n = std::min(rows[i].size(), out.size());
        std::copy_n(rows[i].begin(), n, out[i].begin());
    }
    if (shape_ok) *shape_ok = ok;
    return out;
}

std::vector<std::vector<GridId>> pre_result_batches(std::vector<GridId> cells) {
    // Sorting by i + j first puts the cells of one diagonal next to each other, which the single
    // grouping pass below relies on. Cells (1,0), (0,0), (0,1) end up as the batches {(0,0)} and
    // {(0,1), (1,0)}.
    std::sort(cells.begin(), cells.end(), [](const GridId& a, const GridId& b) {
        const int ka = a.i + a.j, kb = b.i + b.j;
        if (ka != kb) return ka < kb;
        return a.i != b.i ? a.i < b.i : a.j < b.j;
    });
    std::vector<std::vector<GridId>> batches;
    for (const GridId& id : cells) {
        // All cells of a batch share one sum, so its front cell can stand for it. A batch is
        // created only when a cell is about to go in, hence front() always has something to read.
        if (batches.empty() || batches.back().front().i + batches.back().front().j != id.i + id.j)
            batches.emplace_back();
        batches.back().push_back(id);
    }
    return batches;
}

std::string matrix_to_string(const PlayerMatrix& matrix) {
    std::string s = "[";
    for (size_t i = 0; i < matrix.size(); ++i) {
        if (i) s += ", ";
        s += "[";
        for (size_t j = 0; j < matrix[i].size(); ++j) {
            if (j) s += ", ";
            s += std::to_string(matrix[i][j]);
        }
        s += "]";
    }
    return s + "]";
}

std::string position_to_string(const BoardPosition& position) {
    switch (position.kind) {
        case BoardPosition::Kind::FILLER:
            return "-";
        case BoardPosition::Kind::HEADER:
            return std::string(clue_letter(position.clue_type)) + std::to_string(position.clue_id);
        case BoardPosition::Kind::CELL:
            return std::to_string(position.cell.i) + "," + std::to_string(position.cell.j);
    }
    return "?";
}

}  // namespace board_rules
