#pragma once
// Case 6: the sliding tile puzzle on its rules in SlidingTileBoard. The tiles "Pingtu1".."Pingtu9"
// are the children of a 3-column grid container; a tile's place is its position among them, and
// each takes presses through its "Button". The whole picture "PingtuFull" (optional) covers the
// board once it is solved, so the solved state reads at a glance.

#include <array>

#include "puzzles/miti_popup_base.h"
#include "puzzles/sliding_tile_board.h"

class SlidingTilePuzzle : public MitiPopupBase {
public:
    ENG_CLASS_INFO()

    void show_node() override;
    void quick_complete() override;
    PuzzleKind kind() const override { return PuzzleKind::SLIDING_TILE; }
    const SlidingTileBoard& board() const { return board_; }
    eng::Control* tile(int n) const { return tiles_[static_cast<size_t>(n - 1)]; }

    void ready() override;

private:
    void _on_tile_button_pressed(int tile);
    void finish_solved();
    // Puts every tile node at the child index of its place.
    void sync_board();

    SlidingTileBoard board_;
    std::array<eng::Control*, SlidingTileBoard::TILE_COUNT> tiles_{};
    eng::Control* full_picture_ = nullptr;
};
