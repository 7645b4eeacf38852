/*
 * Checks three things on small hand-written cases: the clue language, the two ways of solving a
 * case, and the layout of the marking board. Formulas become one flat list of clauses, and that
 * same list goes both to the solution counter and to the propagator. Uniqueness and solvability
 * without guessing can therefore be judged separately on identical input. The board tests take a
 * counted solution and check where its pairs land in the matrix.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deduction/board_cells.h"
#include "deduction/clue_logic.h"

using namespace deduction;

namespace {

// Joins the clauses in formula order. A formula that does not parse is reported with its text but
// does not stop the test, so a later failure may simply follow from the clauses it failed to add.
std::vector<Clause> clauses_of(const std::vector<std::string>& formulas, int d) {
    std::vector<Clause> all;
    for (const auto& f : formulas) {
        auto parsed = parse_formula(f, d);
        EXPECT_EQ(parsed.error, "") << f;
        all.insert(all.end(), parsed.clauses.begin(), parsed.clauses.end());
    }
    return all;
}

// The tutorial case: every step follows from the one before.
const std::vector<std::string> GOOD = {"K = W1",  "J2 = W2",  "J1 = P1", "J1 = W3",
                                       "J2 = P2", "J3 != P1", "W1 = P3"};

}  // namespace

TEST(ClueLanguage, ParsesEachFormOrNamesTheFault) {
    struct Row {
        const char* text;
        int d;
        size_t clauses;     // when it parses
        const char* error;  // fragment of the message, or "" when it parses
    };
    // An exclusive choice among three gives one "at least one" clause and three pairwise
    // exclusions, 1 + 3 = 4. An if-part with two alternatives gives one implication for each
    // alternative, hence 2.
    const Row rows[] = {
        {"J1 = P2", 3, 1, ""},
        {"  K!=W3 ", 3, 1, ""},
        {"M1 = P3 | M1 = P4", 4, 1, ""},
        {"J2 = W1 ^ J2 = W2 ^ J2 = W3", 3, 4, ""},  // at least one, and no two
        {"J1 = W1 -> J1 != P1", 3, 1, ""},
        {"J1 = W1 | J1 = W2 -> J1 = P3", 3, 2, ""},
        {"M1 = P1", 3, 0, "only in four-category cases"},
        {"J4 = P1", 3, 0, "does not exist"},
        {"J1 = J2", 3, 0, "same category"},
        {"J1 = P1 | J2 = P2 ^ J3 = P3", 3, 0, "cannot be mixed"},
        {"J1 = P1 ^ J2 = P2 -> J3 = P3", 3, 0, "inside an if-then"},
        {"J1 = P1 J2", 3, 0, "unexpected text"},
        {"J1 P1", 3, 0, "expected '='"},
        {"", 3, 0, "empty formula"},
        {"X1 = P1", 3, 0, "unknown card name"},
    };
    for (const auto& row : rows) {
        auto result = parse_formula(row.text, row.d);
        // Rows that should parse need their own branch: searching a message for an empty fragment
        // succeeds for any message, so the other branch would hide an unwanted error.
        if (std::string(row.error).empty()) {
            EXPECT_EQ(result.error, "") << row.text;
            EXPECT_EQ(result.clauses.size(), row.clauses) << row.text;
        } else {
            EXPECT_NE(result.error.find(row.error), std::string::npos) << row.text << " -> " << result.error;
            // A faulty formula must hand back no partial clauses along with its message.
            EXPECT_TRUE(result.clauses.empty()) << row.text;
        }
    }
}

TEST(Solver, GoodCaseIsUniqueAndSolvedWithItsStepCount) {
    const auto clauses = clauses_of(GOOD, 3);
    const auto count = count_solutions(3, clauses);
    // Fatal, because found[0] is read next.
    ASSERT_EQ(count.count, 1);
    const auto& solution = count.found[0];
    // Indexes start at zero. J2 has W2 and J1 has W3, which leaves W1 for J3; K = W1 then makes J3
    // the culprit, index 2, and W1 = P3 puts J3 in P3.
    EXPECT_EQ(solution.culprit, 2);             // J3
    EXPECT_EQ(solution.card_of(WUQI, 1), 1);    // weapon 2 with character 2
    EXPECT_EQ(solution.card_of(DIDIAN, 2), 2);  // J3 in P3

    const auto result = propagate(3, clauses);
    EXPECT_TRUE(result.solved);
    EXPECT_FALSE(result.contradiction);
    ASSERT_TRUE(result.assignment.has_value());
    EXPECT_EQ(*result.assignment, solution);
    EXPECT_EQ(result.steps, 6);
    EXPECT_EQ(result.cells, 27 + 9);  // every pair of cards, plus the culprit against nine cards
    // Each of the seven formulas in GOOD states a single fact.
    EXPECT_EQ(result.by_rule[FACT], 7);
}

TEST(Solver, CaseWithTwoSolutionsIsRejected) {
    // J2 and J3 can still swap W2 and W3, and J1 and J3 can swap P1 and P3, so 2 x 2 = 4
    // assignments fit.
    const auto clauses = clauses_of({"K = W1", "J1 = W1", "J2 = P2"}, 3);
    const auto count = count_solutions(3, clauses);
    EXPECT_EQ(count.count, 2);  // counting stops at the second
    ASSERT_EQ(count.found.size(), 2u);
    EXPECT_FALSE(count.found[0] == count.found[1]);
    EXPECT_FALSE(propagate(3, clauses).solved);
}

TEST(Solver, UniqueCaseThatNeedsAGuessIsRejected) {
    // One solution, but only reasoning by cases finds it.
    const auto clauses = clauses_of({"J1 = W1", "P3 = W3 | J2 = P3", "W3 = P2 | P3 = J1", "K = W1"}, 3);
    // Suppose P3 = W3. Then W3 is not in P2, so the second either-or puts J1 in P3, which brings
    // W1 there: impossible. So J2 = P3, W3 = P2, and the other cards follow.
    EXPECT_EQ(count_solutions(3, clauses).count, 1);
    const auto result = propagate(3, clauses);
    // Being stuck is a result of its own: neither solved nor contradictory, with cells left
    // unknown.
    EXPECT_FALSE(result.solved);
    EXPECT_FALSE(result.contradiction);
    EXPECT_GT(result.unknown_cells, 0);
}

TEST(Solver, ContradictoryCluesHaveNoSolutionAndPropagationSaysWhy) {
    // A place holds one character, so these two facts cannot both be true.
    const auto clauses = clauses_of({"J1 = P1", "J2 = P1"}, 3);
    EXPECT_EQ(count_solutions(3, clauses).count, 0);
    const auto result = propagate(3, clauses);
    EXPECT_TRUE(result.contradiction);
    EXPECT_FALSE(result.contradiction_text.empty());
}

TEST(Solver, EitherOrCrossesOutTheOtherCards) {
    // "M1 is with P3 or P4": M1 is with neither P1 nor P2, before anything else is known.
    const auto result = propagate(4, clauses_of({"M1 = P3 | M1 = P4"}, 4));
    std::vector<std::string> crossed;
    // Steps made by other rules are ignored, and the comparison below also fixes the order in
    // which the two crosses are found.
    for (const auto& step : result.trace) {
        if (step.rule == CLUE_LOGIC) {
            crossed.push_back(literal_text(step.literal));
        }
    }
    EXPECT_EQ(crossed, (std::vector<std::string>{"M1 != P1", "M1 != P2"}));
    EXPECT_FALSE(result.solved);
}

TEST(Board, StaircaseShowsEachPairOfCategoriesOnce) {
    for (int d : {3, 4}) {
        const int m = matrix_side(d);
        int shown = 0;
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j < m; ++j) {
                if (displayed(d, i, j)) {
                    ++shown;
                    EXPECT_NE(row_item(d, i).category, column_item(d, j).category);
                }
            }
        }
        // Three categories form 3 pairs of 3 x 3 cells, 27; four form 6 pairs of 4 x 4 cells, 96.
        EXPECT_EQ(shown, d == 3 ? 27 : 96);
    }
    // With four cards to a block, row 8 opens the third block and column 4 the second. The same
    // category thus sits at different depths down the rows and across the columns.
    EXPECT_EQ(item_name(row_item(4, 8)), "M1");
    EXPECT_EQ(item_name(column_item(4, 4)), "M1");
    EXPECT_EQ(item_name(column_item(4, 8)), "P1");
}

TEST(Board, SolutionMatrixMarksPairsAndLeavesHiddenEntriesZero) {
    // at(0) throws if the clues have no solution, instead of reading past the end.
    const auto solution = count_solutions(3, clauses_of(GOOD, 3)).found.at(0);
    const auto matrix = solution_matrix(solution);
    ASSERT_EQ(matrix.size(), 6u);
    EXPECT_EQ(matrix[1][1], 1);   // W2 x J2
    EXPECT_EQ(matrix[0][1], -1);  // W1 x J2
    EXPECT_EQ(matrix[0][5], 1);   // W1 x P3
    EXPECT_EQ(matrix[5][2], 1);   // P3 x J3
    // Rows 3 to 5 and columns 3 to 5 both hold places. A place is not paired with another place,
    // so this block stays 0 even in a full solution.
    for (int i = 3; i < 6; ++i) {
        for (int j = 3; j < 6; ++j) {
            EXPECT_EQ(matrix[i][j], 0);
        }
    }
}
