// The board's pure rules: the staircase layouts position by position, marks and matrix values,
// the shaped copy of a matrix, and the batches of the flash wave.
#include "play/core/board_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <sstream>
#include <string>

namespace {

using board_rules::BoardPosition;

// The two boards as the design draws them, row by row.
const char* const BOARD_7[] = {
    "-  J1  J2  J3  P1  P2  P3",  "W1 0,0 0,1 0,2 0,3 0,4 0,5", "W2 1,0 1,1 1,2 1,3 1,4 1,5",
    "W3 2,0 2,1 2,2 2,3 2,4 2,5", "P1 3,0 3,1 3,2 -   -   -",   "P2 4,0 4,1 4,2 -   -   -",
    "P3 5,0 5,1 5,2 -   -   -",
};

// A dash is a position without a cell. Spacing is free, since the rows are split at whitespace,
// but each row needs its 13 entries.
const char* const BOARD_13[] = {
    "-  J1  J2  J3  J4  M1  M2  M3  M4  P1  P2   P3   P4",
    "W1 0,0 0,1 0,2 0,3 0,4 0,5 0,6 0,7 0,8 0,9  0,10 0,11",
    "W2 1,0 1,1 1,2 1,3 1,4 1,5 1,6 1,7 1,8 1,9  1,10 1,11",
    "W3 2,0 2,1 2,2 2,3 2,4 2,5 2,6 2,7 2,8 2,9  2,10 2,11",
    "W4 3,0 3,1 3,2 3,3 3,4 3,5 3,6 3,7 3,8 3,9  3,10 3,11",
    "P1 4,0 4,1 4,2 4,3 4,4 4,5 4,6 4,7 -   -    -    -",
    "P2 5,0 5,1 5,2 5,3 5,4 5,5 5,6 5,7 -   -    -    -",
    "P3 6,0 6,1 6,2 6,3 6,4 6,5 6,6 6,7 -   -    -    -",
    "P4 7,0 7,1 7,2 7,3 7,4 7,5 7,6 7,7 -   -    -    -",
    "M1 8,0 8,1 8,2 8,3 -   -   -   -   -   -    -    -",
    "M2 9,0 9,1 9,2 9,3 -   -   -   -   -   -    -    -",
    "M3 10,0 10,1 10,2 10,3 - - - - - - - -",
    "M4 11,0 11,1 11,2 11,3 - - - - - - - -",
};

// Flattens the drawn rows into one list, row after row, so entry k lies at row k / side and column
// k % side, the same order board_positions is expected to use.
std::vector<std::string> table_tokens(const char* const* rows, int count) {
    std::vector<std::string> out;
    for (int r = 0; r < count; ++r) {
        std::istringstream in(rows[r]);
        std::string token;
        while (in >> token) out.push_back(token);
    }
    return out;
}

// side counts the header line as well, so the matrix has side - 1 rows; displayed is the number of
// real cells among the side * side positions.
struct BoardCase {
    int d;
    const char* const* rows;
    int row_count;
    int side;
    int displayed;
};

// Shown in test listings; the default prints the raw bytes, pointer and padding included.
void PrintTo(const BoardCase& c, std::ostream* os) {
    *os << c.d << " categories";
}

// Holds no state; it only ties the parameter type to the TEST_P cases.
class BoardLayout : public ::testing::TestWithParam<BoardCase> {};

TEST_P(BoardLayout, EveryPositionMatchesTheDrawnBoardInOrder) {
    const BoardCase& c = GetParam();
    // Asserted first, since the sizes and the row and column arithmetic below all rest on this
    // side.
    ASSERT_EQ(board_rules::grid_num_for(c.d), c.side);
    const std::vector<std::string> expected = table_tokens(c.rows, c.row_count);
    // Guards the drawn table itself: a lost entry would shift everything after it. Side 7 needs 49
    // entries, side 13 needs 169.
    ASSERT_EQ(expected.size(), static_cast<size_t>(c.side * c.side));
    const std::vector<BoardPosition> positions = board_rules::board_positions(c.d);
    ASSERT_EQ(positions.size(), expected.size());
    int displayed = 0;
    for (size_t k = 0; k < positions.size(); ++k) {
        // Compared as text, so headers and fillers are checked along with the cells.
        EXPECT_EQ(board_rules::position_to_string(positions[k]), expected[k])
            << "row " << k / static_cast<size_t>(c.side) << " column " << k % static_cast<size_t>(c.side);
        if (positions[k].kind == BoardPosition::Kind::CELL) {
            ++displayed;
            // A cell always stands one row and one column past its matrix coordinates.
            EXPECT_EQ(positions[k].cell.i + 1, static_cast<int>(k) / c.side);
            EXPECT_EQ(positions[k].cell.j + 1, static_cast<int>(k) % c.side);
        }
    }
    EXPECT_EQ(displayed, c.displayed);
}

TEST_P(BoardLayout, EveryPairOfCategoriesHasExactlyOneBlock) {
    const BoardCase& c = GetParam();
    // A multiset keeps duplicates, so a pair of categories that had two blocks would show up in
    // the counts below.
    std::multiset<std::pair<CLUE_TYPE, CLUE_TYPE>> pairs;
    const int n = c.d;
    // Steps of n land on the top left cell of each block, which stands for the whole block. For d
    // = 3 the corners are {0, 0}, {0, 3}, {3, 0} and {3, 3}, and the last is not displayed.
    for (int i = 0; i < c.side - 1; i += n)
        for (int j = 0; j < c.side - 1; j += n)
            if (board_rules::is_displayed(c.d, {i, j})) {
                // Dividing by n turns a matrix row into its category index: row 3 with n = 3 is
                // the second category on the left.
                CLUE_TYPE a = board_rules::left_categories(c.d)[static_cast<size_t>(i / n)];
                CLUE_TYPE b = board_rules::top_categories(c.d)[static_cast<size_t>(j / n)];
                EXPECT_NE(a, b);
                // minmax puts the two in a fixed order, so a pair counts as the same whichever
                // side its categories are on. It returns references, which is why a and b are
                // named variables that outlive the insert.
                pairs.insert(std::minmax(a, b));
            }
    // d categories form d * (d - 1) / 2 pairs: 3 for three, 6 for four.
    EXPECT_EQ(pairs.size(), static_cast<size_t>(c.d * (c.d - 1) / 2));
    for (const auto& p : pairs) EXPECT_EQ(pairs.count(p), 1u);
}

// The displayed counts are blocks times cells per block: 3 * 9 = 27 and 6 * 16 = 96.
INSTANTIATE_TEST_SUITE_P(Boards, BoardLayout,
                         ::testing::Values(BoardCase{3, BOARD_7, 7, 7, 27},
                                           BoardCase{4, BOARD_13, 13, 13, 96}),
                         // Named by side: the default name prints the case's bytes, pointer
                         // and padding included, so ctest's listed names never match a run.
                         [](const ::testing::TestParamInfo<BoardCase>& info) {
                             // Test names must be unique and plain alphanumeric; the sides give
                             // Side7 and Side13.
                             return "Side" + std::to_string(info.param.side);
                         });

TEST(BoardRules, OnlyThreeAndFourCategoriesHaveALayoutAndNonsenseSizesStayBounded) {
    // The two int extremes would overflow a plain d * (d - 1) + 1, so the side has to be bounded
    // before or without that product.
    for (int d : {0, 1, 2, 5, -3, INT_MAX, INT_MIN}) {
        EXPECT_FALSE(board_rules::has_layout(d)) << d;
        EXPECT_TRUE(board_rules::board_positions(d).empty()) << d;
        const int side = board_rules::grid_num_for(d);
        EXPECT_GE(side, 1) << d;
        EXPECT_LE(side, board_rules::MAX_MATRIX_SIDE + 1) << d;
    }
    // A size without a layout still gets a side by the same rule: 2 * 1 + 1 = 3 and 5 * 4 + 1 =
    // 21.
    EXPECT_EQ(board_rules::grid_num_for(2), 3);
    EXPECT_EQ(board_rules::grid_num_for(5), 21);
}

TEST(BoardRules, MarksAndMatrixValuesCycleUnmarkedTrueFalse) {
    EXPECT_EQ(board_rules::value_after_click(GridState::NONE), 1);
    EXPECT_EQ(board_rules::value_after_click(GridState::RIGHT), -1);
    EXPECT_EQ(board_rules::value_after_click(GridState::WRONG), 0);
    // Values other than 1 and -1 read as unmarked, so a damaged matrix can't produce an unknown
    // state.
    const std::pair<int, GridState> table[] = {{1, GridState::RIGHT},
                                               {-1, GridState::WRONG},
                                               {0, GridState::NONE},
                                               {2, GridState::NONE},
                                               {-7, GridState::NONE}};
    for (const auto& [value, state] : table) EXPECT_EQ(board_rules::state_for_value(value), state) << value;
    for (GridState s : {GridState::NONE, GridState::RIGHT, GridState::WRONG})
        EXPECT_EQ(board_rules::state_for_value(board_rules::value_for_state(s)), s);
}

TEST(BoardRules, ShapedCopyReadsMissingEntriesAsZeroAndDropsSurplus) {
    bool ok = false;
    EXPECT_EQ(board_rules::shaped_copy({{1, -1}, {0, 1}}, 2, &ok), (PlayerMatrix{{1, -1}, {0, 1}}));
    EXPECT_TRUE(ok);
    // Row 0 is padded with zeros, the empty row 1 becomes all zeros, and the fourth entry of row 2
    // is dropped. ok turns false, but the copy is still usable at the asked size.
    EXPECT_EQ(board_rules::shaped_copy({{1}, {}, {1, 1, 1, 1}}, 3, &ok),
              (PlayerMatrix{{1, 0, 0}, {0, 0, 0}, {1, 1, 1}}));
    EXPECT_FALSE(ok);
    // Nothing is missing here, yet ok is false too: surplus rows and entries count as a wrong
    // shape.
    EXPECT_EQ(board_rules::shaped_copy({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 2, &ok),
              (PlayerMatrix{{1, 1}, {1, 1}}));
    EXPECT_FALSE(ok);
    EXPECT_EQ(board_rules::shaped_copy({}, 2, &ok), board_rules::zero_matrix(2));
    EXPECT_FALSE(ok);
}

TEST(BoardRules, WaveBatchesGroupByDiagonalAndOrderByRowThenColumn) {
    struct Expect {
        int d;
        size_t batches;
        size_t largest;
        int largest_key;
    };
    // Batches are the diagonals i + j. For d = 3 the sums run from 0 to 7, the top at {2, 5} and
    // {5, 2}, hence 8 batches; the longest is sum 5, from {0, 5} to {5, 0}, with 6 cells.
    for (const Expect& e : {Expect{3, 8, 6, 5}, Expect{4, 15, 12, 11}}) {
        std::vector<GridId> cells;
        for (const BoardPosition& p : board_rules::board_positions(e.d))
            if (p.kind == BoardPosition::Kind::CELL) cells.push_back(p.cell);
        std::reverse(cells.begin(), cells.end());  // order of the input does not matter
        const auto batches = board_rules::pre_result_batches(cells);
        ASSERT_EQ(batches.size(), e.batches) << e.d;
        size_t largest = 0;
        int largest_key = -1;
        for (size_t k = 0; k < batches.size(); ++k) {
            for (size_t c = 0; c < batches[k].size(); ++c) {
                // The batch index equals the diagonal's sum, so no diagonal may be skipped or
                // merged.
                EXPECT_EQ(batches[k][c].i + batches[k][c].j, static_cast<int>(k));
                if (c > 0) {
                    // Strictly rising rows also rule out a cell appearing twice in a batch.
                    EXPECT_LT(batches[k][c - 1].i, batches[k][c].i);
                }
            }
            if (batches[k].size() > largest) {
                largest = batches[k].size();
                largest_key = static_cast<int>(k);
            }
        }
        EXPECT_EQ(largest, e.largest);
        EXPECT_EQ(largest_key, e.largest_key);
    }
    EXPECT_TRUE(board_rules::pre_result_batches({}).empty());
}

TEST(ClueTypes, CategoriesMatchByNameNotByValue) {
    EXPECT_EQ(card_type_for(CLUE_TYPE::JUESE), CardType::JUESE);
    EXPECT_EQ(card_type_for(CLUE_TYPE::DIDIAN), CardType::DIDIAN);
    EXPECT_EQ(card_type_for(CLUE_TYPE::WUQI), CardType::WUQI);
    EXPECT_EQ(card_type_for(CLUE_TYPE::DONGJI), CardType::DONGJI);
    // NONE and a number that isn't one of the categories both give an empty optional, so callers
    // must check before using the result.
    EXPECT_FALSE(card_type_for(CLUE_TYPE::NONE).has_value());
    EXPECT_FALSE(card_type_for(static_cast<CLUE_TYPE>(9)).has_value());
    // Going to the clue type and back must return the same card type, which fails if the two
    // mappings disagree on a category.
    for (CardType t : {CardType::JUESE, CardType::DIDIAN, CardType::WUQI, CardType::DONGJI})
        EXPECT_EQ(card_type_for(clue_type_for(t)), t);
}

}  // namespace
