#pragma once
// The next step a player can take on a board of marks: the first mark that contradicts the
// case's answer, or else the simplest deduction the grid rules allow from the marks and the
// evidence, with the pages it rests on. The culprit's links are not on the board, so what the
// pages say about the culprit is worked out on the side and cited as evidence.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "deduction/board_cells.h"
#include "deduction/clue_logic.h"
#include "play/core/board_layout.h"

namespace deduction {

// A clause and the evidence page (0-based) it was written on.
struct SourcedClause {
    Clause clause;
    int evidence = 0;
};

// A case whose logic parses, admits one assignment and is proven by the rules.
struct CaseLogic {
    int d = 0;
    std::vector<SourcedClause> clauses;
    Assignment solution;
    Matrix answer;  // the solution as the player matrix
};

struct CaseLogicResult {
    std::optional<CaseLogic> logic;
    std::string error;  // why a case has no usable logic
};

// pages[k] holds the formulas of evidence page k.
CaseLogicResult build_case_logic(int d, const std::vector<std::vector<std::string>>& pages);

enum class StepKind { NONE, WRONG_MARK, DEDUCTION };

struct Step {
    StepKind kind = StepKind::NONE;
    GridId cell;             // in the player matrix
    bool mark_true = false;  // the mark the deduction leads to
    Rule rule = FACT;
    Literal literal;            // the deduced fact
    std::vector<int> evidence;  // pages used, 0-based, ascending
    // The known facts the step rests on: marks on the board or facts about the culprit.
    std::vector<Literal> premises;
    Clause clause;             // the clause a clue step or a stated fact used
    int clause_evidence = -1;  // its page
};

inline constexpr uint64_t ALL_PAGES = ~uint64_t{0};

// marks is the player matrix (1 true, -1 false, 0 open); quick marks never reach it. Only the
// pages in usable_pages (bit k for page k) are reasoned from: a locked page is not cited.
Step next_step(const CaseLogic& logic, const Matrix& marks, uint64_t usable_pages = ALL_PAGES);

// The player-matrix cell of a pair of cards, if the board shows one.
std::optional<GridId> cell_of(int d, const Item& a, const Item& b);

}  // namespace deduction
