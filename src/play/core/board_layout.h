#pragma once
// The board's rules as plain data: which of the (d - 1) * d + 1 squared positions is a filler,
// a header or a cell, the matrix values of the marks, completeness over the displayed cells and
// the batches of the diagonal flash wave. No nodes here, so all of it is tested directly.

#include <cstdint>
#include <string>
#include <vector>

#include "play/core/clue_type.h"

// The mark of a cell; matrix values 0, 1, -1.
enum class GridState { NONE = 0, RIGHT = 1, WRONG = 2 };

// A cell's place in the player matrix: i the row (left header), j the column (top header).
struct GridId {
    int i = 0;
    int j = 0;
    bool operator==(const GridId&) const = default;
};

using PlayerMatrix = std::vector<std::vector<int>>;

namespace board_rules {

// Beyond this side a matrix is never built: a bad case record must not allocate without bound.
inline constexpr int64_t MAX_MATRIX_SIDE = 64;

// (d - 1) * d + 1: 7 for d = 3, 13 for d = 4; computed without overflow and clamped to
// 1 .. MAX_MATRIX_SIDE + 1 for nonsense values of d.
int grid_num_for(int different_clues_num);
// Only d = 3 and d = 4 have a layout.
bool has_layout(int different_clues_num);

// Header categories along the top (columns) and down the left side (rows), in block order.
const std::vector<CLUE_TYPE>& top_categories(int different_clues_num);
const std::vector<CLUE_TYPE>& left_categories(int different_clues_num);

struct BoardPosition {
    enum class Kind { FILLER, HEADER, CELL };
    Kind kind = Kind::FILLER;
    CLUE_TYPE clue_type = CLUE_TYPE::NONE;  // headers
    int clue_id = 0;                        // headers: card number from 1
    GridId cell;                            // cells
    bool operator==(const BoardPosition&) const = default;
};

// The position at layout row r, column c of a board with d categories (d = 3 or 4).
BoardPosition position_at(int different_clues_num, int row, int column);
// Every position row by row, left to right; empty when d has no layout.
std::vector<BoardPosition> board_positions(int different_clues_num);
// Whether the layout displays matrix entry [i][j].
bool is_displayed(int different_clues_num, GridId id);

// The mark for a matrix value: 1 RIGHT, -1 WRONG, anything else NONE.
GridState state_for_value(int value);
int value_for_state(GridState state);
// A click moves the mark on: unmarked -> true -> false -> unmarked (as matrix values).
int value_after_click(GridState current);

PlayerMatrix zero_matrix(int side);
// A side x side copy of rows: missing entries read as 0, surplus ones are dropped.
// shape_ok tells whether rows already had exactly that shape.
PlayerMatrix shaped_copy(const PlayerMatrix& rows, int side, bool* shape_ok = nullptr);

// The flash wave: cells grouped by i + j in increasing order, each group ordered by i, then j.
std::vector<std::vector<GridId>> pre_result_batches(std::vector<GridId> cells);

// "[[0, 1], [-1, 0]]" for the log.
std::string matrix_to_string(const PlayerMatrix& matrix);
// "W2", "J1", "(0,3)", "-": the board tables' notation, for tests and the log.
std::string position_to_string(const BoardPosition& position);

}  // namespace board_rules
