// The progress step on tables: first solves and replays, the tenth star, the last case, the
// retry's cost and the counters' extremes.
#include "play/core/progress.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using play_core::Progress;
using play_core::SolveStep;

struct SolveCase {
    const char* name;
    Progress before;
    int case_index;
    Progress after;
    bool new_star;
    bool promoted;
};

class Solve : public ::testing::TestWithParam<SolveCase> {};

TEST_P(Solve, StoresTheCountersTheWinScreenThenShows) {
    const SolveCase& c = GetParam();
    const SolveStep step = play_core::solve(c.before, c.case_index);
    EXPECT_EQ(step.progress, c.after);
    EXPECT_EQ(step.new_star, c.new_star);
    EXPECT_EQ(step.promoted, c.promoted);
}

// Progress is {highest solved case, stars, title}.
INSTANTIATE_TEST_SUITE_P(
    Table, Solve,
    ::testing::Values(
        // The open case is one above the highest solved one.
        SolveCase{"FirstCaseOfANewPlayer", {0, 0, 0}, 1, {1, 1, 0}, true, false},
        SolveCase{"OpenCase", {4, 3, 1}, 5, {5, 4, 1}, true, false},
        // Replays change nothing: neither the solved case itself nor an earlier one.
        SolveCase{"ReplayOfTheHighestSolvedCase", {5, 4, 1}, 5, {5, 4, 1}, false, false},
        SolveCase{"ReplayOfAnEarlierCase", {5, 4, 1}, 2, {5, 4, 1}, false, false},
        SolveCase{"ReplayOfTheLastCase", {12, 2, 1}, 12, {12, 2, 1}, false, false},
        SolveCase{"LastCaseFirstSolved", {11, 2, 1}, 12, {12, 3, 1}, true, false},
        // The tenth star becomes a title level at once.
        SolveCase{"NinthStarToTenth", {8, 8, 0}, 9, {9, 9, 0}, true, false},
        SolveCase{"TenthStar", {9, 9, 0}, 10, {10, 0, 1}, true, true},
        SolveCase{"TenthStarOnTheLastCase", {11, 9, 2}, 12, {12, 0, 3}, true, true},
        // Ten stars set by hand are exchanged on any solve, replays too, once.
        SolveCase{"TenStarsOnAReplay", {3, 10, 0}, 2, {3, 0, 1}, false, true},
        SolveCase{"TwentyFiveStarsOnAReplay", {3, 25, 2}, 3, {3, 15, 3}, false, true},
        SolveCase{"NineteenStarsThenOne", {3, 19, 2}, 4, {4, 10, 3}, true, true},
        // Case 0 names no case: never a first solve.
        SolveCase{"NoCase", {0, 0, 0}, 0, {0, 0, 0}, false, false},
        // Extremes never wrap.
        SolveCase{"HighestAtTheTop", {INT_MAX - 1, 1, 0}, INT_MAX, {INT_MAX, 2, 0}, true, false},
        SolveCase{"StarsAtTheTop", {0, INT_MAX, 0}, 1, {1, INT_MAX - 10, 1}, true, true},
        SolveCase{"TitleAtTheTop", {0, 9, INT_MAX}, 1, {1, 0, INT_MAX}, true, true}),
    [](const ::testing::TestParamInfo<SolveCase>& info) { return info.param.name; });

TEST(Promotion, NeedsTenStarsAndTakesTenAtMostOnce) {
    const struct {
        int stars, stars_after, title_after;
        bool promoted;
    } table[] = {{0, 0, 4, false}, {9, 9, 4, false},  {10, 0, 5, true},
                 {11, 1, 5, true}, {20, 10, 5, true}, {-3, -3, 4, false}};
    for (const auto& c : table) {
        const SolveStep step = play_core::promote_title({7, c.stars, 4});
        EXPECT_EQ(step.progress, (Progress{7, c.stars_after, c.title_after})) << c.stars;
        EXPECT_EQ(step.promoted, c.promoted) << c.stars;
        EXPECT_FALSE(step.new_star) << c.stars;
    }
}

TEST(RetryWithDeduction, CostsOneStarAndNeverGoesBelowZero) {
    const struct {
        int stars, after;
    } table[] = {{0, 0}, {1, 0}, {2, 1}, {10, 9}, {INT_MAX, INT_MAX - 1}, {-5, -5}};
    for (const auto& c : table)
        EXPECT_EQ(play_core::retry_with_deduction({6, c.stars, 2}), (Progress{6, c.after, 2})) << c.stars;
}

}  // namespace
