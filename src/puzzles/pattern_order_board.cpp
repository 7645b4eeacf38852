/*
 * Judges the order in which five patterns are pressed. press collects ids in selected_ids_, whose
 * size is also the index of the next free slot, and decides at the fifth.
 */
#include "puzzles/pattern_order_board.h"

#include <algorithm>

bool PatternOrderBoard::is_used(int pattern_id) const {
    return std::find(selected_ids_.begin(), selected_ids_.end(), pattern_id) != selected_ids_.end();
}

void PatternOrderBoard::reset() {
    selected_ids_.clear();
    solved_ = false;
}

void PatternOrderBoard::shuffle_row(eng::Random& random) {
    std::vector<int> order = {0, 1, 2, 3, 4};
    random.shuffle(order);
    // Turns the shuffled 0..4 into ids: 3,0,4,1,2 becomes the row 4,1,5,2,3.
    for (int i = 0; i < PATTERN_COUNT; ++i) row_[static_cast<size_t>(i)] = order[static_cast<size_t>(i)] + 1;
}

bool PatternOrderBoard::is_solution(const std::vector<int>& ids) {
    static const std::vector<int> up = {1, 2, 3, 4, 5};
    static const std::vector<int> down = {5, 4, 3, 2, 1};
    return ids == up || ids == down;
}

PatternOrderBoard::Press PatternOrderBoard::press(int pattern_id) {
    // Refusing used ids keeps the entries distinct, so five of them always hold each pattern once.
    if (solved_ || pattern_id < 1 || pattern_id > PATTERN_COUNT || is_used(pattern_id)) return Press::IGNORED;
    selected_ids_.push_back(pattern_id);
    if (static_cast<int>(selected_ids_.size()) < PATTERN_COUNT) return Press::PLACED;
    if (is_solution(selected_ids_)) {
        solved_ = true;
        return Press::SOLVED;
    }
    // The ids are gone when WRONG is returned, so a caller that needs the slot index reads it
    // beforehand.
    selected_ids_.clear();
    return Press::WRONG;
}

bool PatternOrderBoard::solve() {
    if (solved_) return false;
    selected_ids_ = {1, 2, 3, 4, 5};
    solved_ = true;
    return true;
}
