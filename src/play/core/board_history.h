#pragma once
// Undo and redo of one attempt's board moves. A move is what one press changed (a mark, a quick
// mark, or a mark with the crossing-out it caused), recorded as the cells that differ between
// the board before and after it, so undoing puts back exactly those cells.

#include <vector>

#include "play/core/board_state.h"

namespace play_core {

struct CellChange {
    GridId id;
    int value_before = 0;
    int value_after = 0;
    QuickMarkState quick_before = QuickMarkState::NONE;
    QuickMarkState quick_after = QuickMarkState::NONE;
};

using Move = std::vector<CellChange>;

class BoardHistory {
public:
    // A new case, a retry or a quick pass starts with no history.
    void clear();
    // The difference of two boards of one shape as a move; nothing when they are equal. A new
    // move drops what was undone.
    void record(const BoardState& before, const BoardState& after);
    bool can_undo() const { return !done_.empty(); }
    bool can_redo() const { return !undone_.empty(); }
    // Apply the last move backwards (or the last undone move again) and return the cells it
    // touched, for the board's refresh; empty when there is nothing to do. marks_changed, when
    // given, tells whether the move changed a mark (not only quick marks).
    std::vector<GridId> undo(BoardState& board, bool* marks_changed = nullptr);
    std::vector<GridId> redo(BoardState& board, bool* marks_changed = nullptr);

private:
    std::vector<Move> done_;
    std::vector<Move> undone_;
};

}  // namespace play_core
