#pragma once
// The progress step: what a verdict or a retry does to the three saved counters. Cases open one
// after another, a first solve earns one star, ten stars make one title level, and a retry with
// deduction costs a star. The caller stores the counters it gets back and saves them, once.

namespace play_core {

struct Progress {
    int highest_level_index = 0;  // the highest solved case; 0 when none is
    int star_level = 0;
    int title_level = 0;
    bool operator==(const Progress&) const = default;
};

struct SolveStep {
    Progress progress;      // to store and save
    bool new_star = false;  // a first solve: the win screen shows the star it earned
    bool promoted = false;  // ten stars became one more title level
};

// Ten stars or more become one title level, at most one per call.
SolveStep promote_title(const Progress& before);
// A board of case `case_index` judged correct. A first solve (index above the highest solved
// case) opens the next case and earns a star; every solve, replays too, then exchanges ten stars.
SolveStep solve(const Progress& before, int case_index);
// A retry that costs a star; never below 0.
Progress retry_with_deduction(const Progress& before);

}  // namespace play_core
