/*
 * Lays out the deduction board as blocks of d by d cells and fills in the answers for a known
 * assignment. A row or column index splits into a block (index / d) and a card (index % d), both
 * counted from 0; cells outside the displayed blocks stay 0.
 */
#include "board.h"

namespace casecheck {

namespace {

// Left headers top to bottom and top headers left to right, by block.
int left_category(int d, int block) {
    static constexpr int L3[] = {WUQI, DIDIAN};
    static constexpr int L4[] = {WUQI, DIDIAN, DONGJI};
    return d == 3 ? L3[block] : L4[block];
}

int top_category(int d, int block) {
    static constexpr int T3[] = {JUESE, DIDIAN};
    static constexpr int T4[] = {JUESE, DONGJI, DIDIAN};
    return d == 3 ? T3[block] : T4[block];
}

}  // namespace

int matrix_side(int d) { return (d - 1) * d; }

Item row_item(int d, int i) { return Item{left_category(d, i / d), i % d}; }

Item column_item(int d, int j) { return Item{top_category(d, j / d), j % d}; }

// Leaves out blocks that pair a category with itself or repeat another pair: with d = 3, row 4 and
// column 5 give 1 + 1 > 1.
bool displayed(int d, int i, int j) { return i / d + j / d <= d - 2; }

Matrix solution_matrix(const Assignment& assignment) {
    const int d = assignment.d;
    const int m = matrix_side(d);
    Matrix result(static_cast<size_t>(m), std::vector<int>(static_cast<size_t>(m), 0));
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j) {
            if (displayed(d, i, j)) {
                bool same = assignment.character_of(row_item(d, i)) == assignment.character_of(column_item(d, j));
                result[static_cast<size_t>(i)][static_cast<size_t>(j)] = same ? 1 : -1;
            }
        }
    }
    return result;
}

}  // namespace casecheck
