#pragma once
// The rules of the rune flip puzzle, without nodes: fifteen runes, each on its front or its back;
// a press turns over the rune and its neighbours. The start turns three distinct groups over,
// so pressing the same three runes again always solves it.

#include <array>
#include <vector>

#include "engine/random.h"

class RuneFlipBoard {
public:
    static constexpr int RUNE_COUNT = 15;
    static constexpr int INIT_SEED_COUNT = 3;

    // Neighbours by rune number (1..15), symmetric.
    static const std::array<std::vector<int>, RUNE_COUNT>& neighbors();
    // The rune numbers a press on rune n turns over: n, then its neighbours in table order.
    static std::vector<int> flip_group(int rune);

    enum class Press { IGNORED, FLIPPED, SOLVED };

    bool is_back(int rune) const {
        return rune >= 1 && rune <= RUNE_COUNT && is_back_[static_cast<size_t>(rune - 1)];
    }
    int back_count() const;
    bool is_all_front() const { return back_count() == 0; }
    bool solved() const { return solved_; }
    // The runes whose groups made the start (pressing them again solves it).
    const std::vector<int>& start_runes() const { return start_runes_; }

    // Every rune on its front, unlocked.
    void reset();
    // Flips the groups of three distinct random runes; again from a reset until some rune is back.
    void make_start(eng::Random& random);
    Press press(int rune);
    // Quick complete: every rune on its front, locked. False when solved already.
    bool solve();

private:
    void flip_group_of(int rune);

    std::array<bool, RUNE_COUNT> is_back_{};
    std::vector<int> start_runes_;
    bool solved_ = false;
};
