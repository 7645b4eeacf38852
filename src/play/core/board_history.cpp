/*
 * Keeps two stacks of moves, where a move lists cells with their values before and after.
 * Recording compares two whole boards and pushes the difference; undo and redo shift a move from
 * one stack to the other while a shared helper writes its before or after values into the board. A
 * move restores stored values without looking at what the cell holds now, so the moves must be
 * applied in stack order to a board that matches the history.
 */
#include "play/core/board_history.h"

namespace play_core {

namespace {

bool same_shape(const BoardState& a, const BoardState& b) {
    // The row counts must agree before the loops below, which index both boards with the row
    // numbers of a.
    if (a.player.size() != b.player.size() || a.quick_marks.size() != b.quick_marks.size()) return false;
    for (size_t i = 0; i < a.player.size(); ++i)
        if (a.player[i].size() != b.player[i].size()) return false;
    for (size_t i = 0; i < a.quick_marks.size(); ++i)
        if (a.quick_marks[i].size() != b.quick_marks[i].size()) return false;
    return true;
}

std::vector<GridId> apply(BoardState& board, const Move& move, bool forward, bool* marks_changed) {
    std::vector<GridId> touched;
    if (marks_changed) *marks_changed = false;
    for (const CellChange& c : move) {
        // Cells outside the given board are skipped and not reported as touched.
        if (!contains(board, c.id)) continue;
        // Compares the two stored values, so the flag comes out the same for undo and redo, and a
        // move of quick marks alone leaves it false.
        if (marks_changed && c.value_before != c.value_after) *marks_changed = true;
        const size_t i = static_cast<size_t>(c.id.i);
        const size_t j = static_cast<size_t>(c.id.j);
        board.player[i][j] = forward ? c.value_after : c.value_before;
        if (i < board.quick_marks.size() && j < board.quick_marks[i].size())
            board.quick_marks[i][j] = forward ? c.quick_after : c.quick_before;
        touched.push_back(c.id);
    }
    return touched;
}

}  // namespace

void BoardHistory::clear() {
    done_.clear();
    undone_.clear();
}

void BoardHistory::record(const BoardState& before, const BoardState& after) {
    // Boards of another shape are another case: nothing of the two can be undone into the other.
    if (!same_shape(before, after)) {
        clear();
        return;
    }
    Move move;
    // Unless there is a quick row for each player row, the quick layer is read as all NONE; this
    // keeps quick_marks[i] in range below. The shape check above makes one test enough for both
    // boards.
    const bool quick = before.quick_marks.size() == before.player.size();
    for (size_t i = 0; i < before.player.size(); ++i)
        for (size_t j = 0; j < before.player[i].size(); ++j) {
            const QuickMarkState qb =
                quick && j < before.quick_marks[i].size() ? before.quick_marks[i][j] : QuickMarkState::NONE;
            const QuickMarkState qa =
                quick && j < after.quick_marks[i].size() ? after.quick_marks[i][j] : QuickMarkState::NONE;
            if (before.player[i][j] != after.player[i][j] || qb != qa)
                move.push_back({GridId{static_cast<int>(i), static_cast<int>(j)}, before.player[i][j],
                                after.player[i][j], qb, qa});
        }
    // Equal boards return before undone_ is cleared, so a press without effect keeps what can be
    // redone.
    if (move.empty()) return;
    done_.push_back(std::move(move));
    undone_.clear();
}

std::vector<GridId> BoardHistory::undo(BoardState& board, bool* marks_changed) {
    if (marks_changed) *marks_changed = false;
    if (done_.empty()) return {};
    // The move is taken out before pop_back destroys its slot, then goes onto the other stack for
    // redo to find.
    Move move = std::move(done_.back());
    done_.pop_back();
    std::vector<GridId> touched = apply(board, move, false, marks_changed);
    undone_.push_back(std::move(move));
    return touched;
}

std::vector<GridId> BoardHistory::redo(BoardState& board, bool* marks_changed) {
    if (marks_changed) *marks_changed = false;
    if (undone_.empty()) return {};
    Move move = std::move(undone_.back());
    undone_.pop_back();
    std::vector<GridId> touched = apply(board, move, true, marks_changed);
    done_.push_back(std::move(move));
    return touched;
}

}  // namespace play_core
