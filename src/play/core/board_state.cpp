/*
 * Holds the operations on a board's two mark layers: creating them, moving a mark on, reading it,
 * replacing the matrix and judging it. Positions are checked against the side of the player matrix
 * before either layer is indexed. The matrix stores plain numbers, which the conversions in
 * board_rules turn into marks and back. Completeness looks at displayed cells only, while the
 * comparison with an answer covers every entry.
 */
#include "play/core/board_state.h"

namespace play_core {

namespace {

size_t at(int n) {
    return static_cast<size_t>(n);
}

}  // namespace

BoardState make_board(int different_clues_num) {
    BoardState board;
    board.different_clues_num = different_clues_num;
    // The layout side includes the header strip, so one is taken off: d = 3 gives 7 - 1 = 6. As
    // grid_num_for returns at least 1, side cannot be negative here.
    const int side = board_rules::grid_num_for(different_clues_num) - 1;
    board.player = board_rules::zero_matrix(side);
    board.quick_marks.assign(at(side), std::vector<QuickMarkState>(at(side), QuickMarkState::NONE));
    return board;
}

int side_of(const BoardState& board) {
    return static_cast<int>(board.player.size());
}

// Must pass before at() is used on an id, because a negative index would turn into a huge one in
// the cast.
bool contains(const BoardState& board, GridId id) {
    // Both layers are always side x side: every writer goes through make_board or shaped_copy.
    return id.i >= 0 && id.j >= 0 && id.i < side_of(board) && id.j < side_of(board);
}

GridState mark_at(const BoardState& board, GridId id) {
    return contains(board, id) ? board_rules::state_for_value(board.player[at(id.i)][at(id.j)])
                               : GridState::NONE;
}

bool click(BoardState& board, GridId id) {
    if (!contains(board, id)) return false;
    int& value = board.player[at(id.i)][at(id.j)];
    // The value goes through its mark first, so a stored number other than 1 or -1 counts as
    // unmarked and becomes 1.
    value = board_rules::value_after_click(board_rules::state_for_value(value));
    return true;
}

QuickMarkState quick_mark_at(const BoardState& board, GridId id) {
    return contains(board, id) ? board.quick_marks[at(id.i)][at(id.j)] : QuickMarkState::NONE;
}

QuickMarkState click_quick_mark(BoardState& board, GridId id) {
    if (!contains(board, id)) return QuickMarkState::NONE;
    QuickMarkState& mark = board.quick_marks[at(id.i)][at(id.j)];
    switch (mark) {
        case QuickMarkState::NONE:
            mark = QuickMarkState::RIGHT;
            break;
        case QuickMarkState::RIGHT:
            mark = QuickMarkState::WRONG;
            break;
        case QuickMarkState::WRONG:
            mark = QuickMarkState::NONE;
            break;
    }
    return mark;
}

bool set_player_matrix(BoardState& board, const PlayerMatrix& rows) {
    bool shape_ok = true;
    // The side comes from the matrix being replaced, so its size stays the same and quick_marks
    // still fits it.
    board.player = board_rules::shaped_copy(rows, side_of(board), &shape_ok);
    return shape_ok;
}

bool is_complete(const BoardState& board) {
    const int side = side_of(board);
    bool any_displayed = false;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            if (!board_rules::is_displayed(board.different_clues_num, {i, j})) continue;
            any_displayed = true;
            if (mark_at(board, {i, j}) == GridState::NONE) return false;
        }
    return any_displayed;
}

bool matches(const BoardState& board, const PlayerMatrix& answer) {
    // Entries the layout does not display are compared too, so a difference there, or another
    // shape, makes this false even when the visible marks agree.
    return board.player == answer;
}

}  // namespace play_core
