/*
 * Translates board positions into solver items, and a full assignment into a matrix of 1, -1 and
 * 0. solution_matrix visits the displayed cells, gets the two cards from row_item and column_item,
 * and compares the characters they belong to.
 */
#include "deduction/board_cells.h"

#include "play/core/board_layout.h"

namespace deduction {

namespace {

// The solver's category for a header's clue category; the board and the solver number them apart.
int category_of(CLUE_TYPE clue_type) {
    switch (clue_type) {
        case CLUE_TYPE::DIDIAN:
            return DIDIAN;
        case CLUE_TYPE::WUQI:
            return WUQI;
        case CLUE_TYPE::DONGJI:
            return DONGJI;
        default:
            return JUESE;
    }
}

}  // namespace

int matrix_side(int d) {
    return board_rules::grid_num_for(d) - 1;
}

Item row_item(int d, int i) {
    // i / d picks the header block and i % d the card inside it: with d = 4, row 6 is card index 2
    // of the second left category.
    return Item{category_of(board_rules::left_categories(d)[static_cast<size_t>(i / d)]), i % d};
}

Item column_item(int d, int j) {
    return Item{category_of(board_rules::top_categories(d)[static_cast<size_t>(j / d)]), j % d};
}

bool displayed(int d, int i, int j) {
    return board_rules::is_displayed(d, GridId{i, j});
}

Matrix solution_matrix(const Assignment& assignment) {
    const int d = assignment.d;
    const int m = matrix_side(d);
    // Filled with 0 up front, so entries skipped below keep it.
    Matrix result(static_cast<size_t>(m), std::vector<int>(static_cast<size_t>(m), 0));
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j) {
            if (displayed(d, i, j)) {
                bool same =
                    assignment.character_of(row_item(d, i)) == assignment.character_of(column_item(d, j));
                result[static_cast<size_t>(i)][static_cast<size_t>(j)] = same ? 1 : -1;
            }
        }
    }
    return result;
}

}  // namespace deduction
