#pragma once
// The rules of the pattern order puzzle, without nodes: five patterns (ids 1..5) are pressed into
// five slots in turn; all five in ascending or in descending order solve it, any other order
// empties the slots again. The row the buttons stand in is shuffled and plays no part in the rules.

#include <array>
#include <vector>

#include "engine/random.h"

class PatternOrderBoard {
public:
    static constexpr int PATTERN_COUNT = 5;

    enum class Press {
        IGNORED,  // solved, or the pattern is used up (or not a pattern)
        PLACED,   // in the next free slot
        SOLVED,   // the fifth, in order
        WRONG     // the fifth, out of order: the slots are empty again
    };

    const std::vector<int>& selected_ids() const { return selected_ids_; }
    bool is_used(int pattern_id) const;
    bool solved() const { return solved_; }
    // Pattern id of the button at each row position, left to right.
    const std::array<int, PATTERN_COUNT>& row() const { return row_; }

    // Slots empty, every pattern available, unlocked; the row keeps its order.
    void reset();
    // A uniformly random row order (any order, the home order included).
    void shuffle_row(eng::Random& random);
    Press press(int pattern_id);
    // Quick complete: slots 1..5 in ascending order, locked. False when solved already.
    bool solve();

    static bool is_solution(const std::vector<int>& ids);

private:
    std::vector<int> selected_ids_;
    std::array<int, PATTERN_COUNT> row_{1, 2, 3, 4, 5};
    bool solved_ = false;
};
