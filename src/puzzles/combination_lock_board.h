#pragma once
// The rules of the combination lock, without nodes: three digits 1..9 that wrap, all 1 at the
// start; the lock opens the moment the digits show the target.

#include <array>
#include <cstddef>

class CombinationLockBoard {
public:
    static constexpr int DIGIT_COUNT = 3;
    static constexpr int DIGIT_MIN = 1;
    static constexpr int DIGIT_MAX = 9;
    using Digits = std::array<int, DIGIT_COUNT>;

    enum class Press { IGNORED, TURNED, SOLVED };

    // A target with a digit outside 1..9 can never be dialled: only quick complete opens it.
    static bool is_valid(const Digits& digits);

    void set_target(const Digits& target) { target_ = target; }
    const Digits& target() const { return target_; }
    const Digits& digits() const { return digits_; }
    int digit(int column) const { return digits_[static_cast<std::size_t>(column)]; }
    bool solved() const { return solved_; }

    // Every digit 1, unlocked.
    void reset();
    // Up (+1) or down (-1) on a column (0..2), wrapping between 9 and 1.
    Press turn(int column, int step);
    // Quick complete: the digits show the target, locked. False when solved already.
    bool solve();

private:
    Digits target_{DIGIT_MIN, DIGIT_MIN, DIGIT_MIN};
    Digits digits_{DIGIT_MIN, DIGIT_MIN, DIGIT_MIN};
    bool solved_ = false;
};
