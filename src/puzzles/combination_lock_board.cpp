/*
 * Keeps the dialled digits and the open state; once solved, turns are ignored until reset, which
 * keeps the target.
 */
#include "puzzles/combination_lock_board.h"

bool CombinationLockBoard::is_valid(const Digits& digits) {
    for (int d : digits)
        if (d < DIGIT_MIN || d > DIGIT_MAX) return false;
    return true;
}

void CombinationLockBoard::reset() {
    digits_.fill(DIGIT_MIN);
    solved_ = false;
}

CombinationLockBoard::Press CombinationLockBoard::turn(int column, int step) {
    if (solved_ || column < 0 || column >= DIGIT_COUNT || (step != 1 && step != -1)) return Press::IGNORED;
    int& d = digits_[static_cast<std::size_t>(column)];
    // The step is applied first and then wrapped: 9 + 1 = 10 becomes 1, and 1 - 1 = 0 becomes 9.
    d += step;
    if (d > DIGIT_MAX) d = DIGIT_MIN;
    if (d < DIGIT_MIN) d = DIGIT_MAX;
    if (digits_ != target_) return Press::TURNED;
    solved_ = true;
    return Press::SOLVED;
}

bool CombinationLockBoard::solve() {
    if (solved_) return false;
    // An invalid target is not shown: the digits stay as dialled, yet the lock opens.
    if (is_valid(target_)) digits_ = target_;
    solved_ = true;
    return true;
}
