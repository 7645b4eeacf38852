#pragma once
// The clue language of our cases and the grid solver that proves a case fair.
//
// A case has d categories of d cards each (character, place, weapon and, with d = 4, motive),
// and every card of one category belongs to exactly one character. The culprit K is one of the
// characters. A clue is a formula over atoms that say two cards belong (or do not belong) to the
// same character; see CLUES.md for the syntax. Plain functions over plain data, no I/O.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace deduction {

// Categories in card order; KILLER is the one-card category of the culprit.
enum Category { JUESE = 0, DIDIAN = 1, WUQI = 2, DONGJI = 3, KILLER = 4 };
inline constexpr int CATEGORY_COUNT = 5;

struct Item {
    int category = JUESE;
    int index = 0;  // card number - 1; always 0 for KILLER
    bool operator==(const Item&) const = default;
};

// "a = b" when same, "a != b" otherwise.
struct Literal {
    Item a;
    Item b;
    bool same = true;
    bool operator==(const Literal&) const = default;
};

// At least one literal holds.
using Clause = std::vector<Literal>;

struct ParseResult {
    std::vector<Clause> clauses;
    std::string error;  // empty on success
};

// Parses one formula of the clue language for a case with d categories.
ParseResult parse_formula(std::string_view text, int d);

// "J2", "P1", "K"...
std::string item_name(const Item& item);
std::string literal_text(const Literal& literal);

// A full assignment: for every category, the character index (0-based) of each card;
// owner[JUESE] is the identity. culprit is the culprit's character index.
struct Assignment {
    int d = 0;
    std::array<std::vector<int>, 4> owner;
    int culprit = 0;
    bool operator==(const Assignment&) const = default;

    int character_of(const Item& item) const;
    // The card of `category` that belongs to character `character` (0-based).
    int card_of(int category, int character) const;
};

bool holds(const Literal& literal, const Assignment& assignment);
bool holds(const Clause& clause, const Assignment& assignment);

struct SolutionCount {
    int count = 0;                  // 0, 1 or 2 (two means "two or more")
    std::vector<Assignment> found;  // the first solutions met, at most two
};

// Counts the assignments that satisfy every clause, stopping at the second.
SolutionCount count_solutions(int d, const std::vector<Clause>& clauses);

// The deduction rules of the grid, in the order a player tries them.
enum Rule { FACT = 0, ELIMINATION, ONLY_CHOICE, TRANSITIVITY, CLUE_LOGIC, RULE_COUNT };
const char* rule_name(Rule rule);

struct Deduction {
    Rule rule = FACT;
    Literal literal;  // the cell set, as "a = b" (true) or "a != b" (false)
};

struct PropagationResult {
    bool solved = false;         // every cell is known
    bool contradiction = false;  // a rule wanted a cell both ways
    std::string contradiction_text;
    int steps = 0;  // reasoning steps (only choice, transitivity, clue logic): the difficulty figure
    int cells = 0;  // cells set by all rules, bookkeeping included
    std::array<int, RULE_COUNT> by_rule{};
    std::vector<Deduction> trace;
    std::optional<Assignment> assignment;  // when solved
    int unknown_cells = 0;
};

// Fills the grid from the clauses with elimination, only choice, transitivity through a third
// category and the clue formulas, never guessing.
PropagationResult propagate(int d, const std::vector<Clause>& clauses);

}  // namespace deduction
