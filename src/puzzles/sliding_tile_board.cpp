/*
 * Holds the tile number at each place and allows only swaps with the empty tile. The nine numbers
 * stay a permutation of 1..9, because moves swap two places and set_tiles() rejects anything else,
 * so the empty tile is always found. The shuffle walks by legal moves and can therefore be undone
 * by play. Reaching home order through press_tile() or solve() locks the board.
 */
#include "puzzles/sliding_tile_board.h"

#include <algorithm>
#include <cstdlib>

int SlidingTileBoard::place_of(int tile) const {
    for (int p = 0; p < TILE_COUNT; ++p)
        if (tiles_[static_cast<size_t>(p)] == tile) return p;
    return -1;
}

bool SlidingTileBoard::adjacent(int place_a, int place_b) {
    if (place_a < 0 || place_b < 0 || place_a >= TILE_COUNT || place_b >= TILE_COUNT) return false;
    // Compares columns and rows apart, since consecutive numbers may lie in different rows: places
    // 2 and 3 differ by two columns and one row, sum 3, so they do not touch.
    const int dc = std::abs(place_a % GRID_SIZE - place_b % GRID_SIZE);
    const int dr = std::abs(place_a / GRID_SIZE - place_b / GRID_SIZE);
    return dc + dr == 1;
}

// Expects a place in 0..8. The bounds drop steps off the grid: place 8 yields 7 and 5, the centre
// 4 yields four choices.
std::vector<int> SlidingTileBoard::shuffle_choices(int empty_place) {
    std::vector<int> out;
    const int row = empty_place / GRID_SIZE;
    const int col = empty_place % GRID_SIZE;
    if (col > 0) out.push_back(empty_place - 1);
    if (col < GRID_SIZE - 1) out.push_back(empty_place + 1);
    if (row > 0) out.push_back(empty_place - GRID_SIZE);
    if (row < GRID_SIZE - 1) out.push_back(empty_place + GRID_SIZE);
    return out;
}

bool SlidingTileBoard::is_home_order() const {
    for (int p = 0; p < TILE_COUNT; ++p)
        if (tiles_[static_cast<size_t>(p)] != p + 1) return false;
    return true;
}

void SlidingTileBoard::restore_home_order() {
    for (int p = 0; p < TILE_COUNT; ++p) tiles_[static_cast<size_t>(p)] = p + 1;
    solved_ = false;
}

void SlidingTileBoard::swap_places(int a, int b) {
    std::swap(tiles_[static_cast<size_t>(a)], tiles_[static_cast<size_t>(b)]);
}

void SlidingTileBoard::shuffle(eng::Random& random) {
    // Swaps directly instead of through press_tile(), so passing through home order midway does
    // not lock the board. solved_ is left untouched, so a finished board needs
    // restore_home_order() first.
    do {
        for (int i = 0; i < SHUFFLE_MOVES; ++i) {
            const int empty = empty_place();
            const std::vector<int> choices = shuffle_choices(empty);
            swap_places(empty, choices[random.below(static_cast<uint32_t>(choices.size()))]);
        }
    } while (is_home_order());
}

SlidingTileBoard::Move SlidingTileBoard::press_tile(int tile) {
    if (solved_) return Move::IGNORED;
    const int place = place_of(tile);
    const int empty = empty_place();
    // An unknown tile has place -1, which adjacent() refuses before it can be used as an index.
    if (!adjacent(place, empty)) return Move::IGNORED;  // also the empty tile itself
    swap_places(place, empty);
    if (!is_home_order()) return Move::MOVED;
    solved_ = true;
    return Move::SOLVED;
}

bool SlidingTileBoard::solve() {
    if (solved_) return false;
    restore_home_order();
    // Must follow restore_home_order(), which clears the lock.
    solved_ = true;
    return true;
}

bool SlidingTileBoard::set_tiles(const std::array<int, TILE_COUNT>& tiles) {
    // Sorts a copy, so a refused arrangement leaves the board as it was.
    std::array<int, TILE_COUNT> sorted = tiles;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < TILE_COUNT; ++i)
        if (sorted[static_cast<size_t>(i)] != i + 1) return false;
    tiles_ = tiles;
    solved_ = false;
    return true;
}
