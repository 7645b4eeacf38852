/*
 * Computes new counters from old ones and returns them as values, changing nothing the caller
 * holds. A solve adds its star first and then goes through promote_title, so the tenth star is
 * exchanged in the same call: 9 stars become 10, then 0 with one more title level.
 */
#include "play/core/progress.h"

#include <limits>

namespace play_core {

namespace {

constexpr int STARS_PER_TITLE = 10;

// The counters have no upper bound in play, but must not overflow on a tampered or hand-set value.
int raised(int counter) {
    return counter < std::numeric_limits<int>::max() ? counter + 1 : counter;
}

}  // namespace

SolveStep promote_title(const Progress& before) {
    SolveStep step{before};
    if (before.star_level < STARS_PER_TITLE) return step;
    // Subtracting keeps the surplus: 23 stars leave 13, and a later call can exchange ten more.
    step.progress.star_level -= STARS_PER_TITLE;
    step.progress.title_level = raised(before.title_level);
    step.promoted = true;
    return step;
}

SolveStep solve(const Progress& before, int case_index) {
    Progress after = before;
    const bool first_solve = case_index > before.highest_level_index;
    if (first_solve) {
        after.highest_level_index = raised(before.highest_level_index);
        after.star_level = raised(before.star_level);
    }
    SolveStep step = promote_title(after);
    // Set after promote_title, which starts a fresh step with new_star false.
    step.new_star = first_solve;
    return step;
}

Progress retry_with_deduction(const Progress& before) {
    Progress after = before;
    // title_level is left alone, so a level once reached is not lost.
    if (after.star_level > 0) --after.star_level;
    return after;
}

}  // namespace play_core
