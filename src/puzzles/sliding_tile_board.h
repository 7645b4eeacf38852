#pragma once
// The rules of the 3 x 3 sliding tile puzzle, without nodes: which tile stands at which place,
// which presses move, the shuffle from the home order and the solved test. Tiles are numbered
// 1..9 (9 is the empty tile); places 0..8 run row by row, and tile n is at home at place n - 1.

#include <array>
#include <vector>

#include "engine/random.h"

class SlidingTileBoard {
public:
    static constexpr int GRID_SIZE = 3;
    static constexpr int TILE_COUNT = GRID_SIZE * GRID_SIZE;
    static constexpr int EMPTY_TILE = TILE_COUNT;
    static constexpr int SHUFFLE_MOVES = 80;

    enum class Move { IGNORED, MOVED, SOLVED };

    SlidingTileBoard() { restore_home_order(); }

    // Tile number at a place (0..8).
    int tile_at(int place) const { return tiles_[static_cast<size_t>(place)]; }
    // Place of a tile number (1..9); -1 for a number outside.
    int place_of(int tile) const;
    int empty_place() const { return place_of(EMPTY_TILE); }
    const std::array<int, TILE_COUNT>& tiles() const { return tiles_; }

    static bool adjacent(int place_a, int place_b);
    // The places a shuffle step may swap with the empty tile: left, right, above, below.
    static std::vector<int> shuffle_choices(int empty_place);

    bool is_home_order() const;
    bool solved() const { return solved_; }

    // A fresh board: home order, unlocked.
    void restore_home_order();
    // 80 random legal moves from here, again until the board is not in its home order.
    void shuffle(eng::Random& random);
    // A press on tile n: a tile beside the empty one swaps with it; the move that brings every
    // tile home locks the board.
    Move press_tile(int tile);
    // Quick complete: home order, locked. False when the board was solved already.
    bool solve();
    // Sets an arrangement (tests, replays); unlocks. False when it is not a permutation of 1..9.
    bool set_tiles(const std::array<int, TILE_COUNT>& tiles);

private:
    void swap_places(int a, int b);

    std::array<int, TILE_COUNT> tiles_{};
    bool solved_ = false;
};
