#pragma once
// The live board of one play: the player matrix, the quick marks beside it, a click, completeness
// over the cells the layout displays and the comparison with the case's solution. The board
// nodes draw this state and forward their clicks here; nothing else holds the matrix.

#include <vector>

#include "play/core/board_layout.h"

// The second, independent mark of a cell; it never reaches the player matrix.
enum class QuickMarkState { NONE = 0, RIGHT = 1, WRONG = 2 };

namespace play_core {

struct BoardState {
    int different_clues_num = 0;
    PlayerMatrix player;  // side x side
    std::vector<std::vector<QuickMarkState>> quick_marks;
};

// A fresh, unmarked board for d categories: side (d - 1) * d (grid_num_for(d) - 1).
BoardState make_board(int different_clues_num);
int side_of(const BoardState& board);
bool contains(const BoardState& board, GridId id);

// The mark at [i][j]; NONE outside the matrix.
GridState mark_at(const BoardState& board, GridId id);
// A click moves the mark on (unmarked -> true -> false -> unmarked); false outside the matrix.
bool click(BoardState& board, GridId id);
// Moves the quick mark on (none -> true -> false -> none) and returns it; NONE outside.
QuickMarkState click_quick_mark(BoardState& board, GridId id);
QuickMarkState quick_mark_at(const BoardState& board, GridId id);

// Copies rows in as the board's own side x side matrix (missing entries read as 0); returns
// whether rows had exactly that shape.
bool set_player_matrix(BoardState& board, const PlayerMatrix& rows);

// Every displayed cell carries a mark; quick marks do not count. A board that displays no cell
// (no layout for its categories) is never complete, so it is never judged.
bool is_complete(const BoardState& board);
// The player matrix equals the solution, entry for entry.
bool matches(const BoardState& board, const PlayerMatrix& answer);

}  // namespace play_core
