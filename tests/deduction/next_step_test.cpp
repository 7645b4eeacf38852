/*
 * Checks the hint engine: given a case's logic and the player's marks, it returns one next step
 * with the rule, the evidence and the premises behind it. Formulas are built into a CaseLogic that
 * holds the answer matrix, a test sets up the marks, and next_step is asked what follows. Applying
 * the returned step and asking again must walk from an empty board to the answer. The last test
 * turns such steps into Chinese sentences for the player.
 */
#include "deduction/next_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "deduction/step_text.h"

using namespace deduction;

namespace {

// Case 2 as shipped: its pages' formulas, page by page.
const std::vector<std::vector<std::string>> CASE_2 = {
    {"K != W2", "K != W3"}, {"K = P1"},  {"W3 = P2"}, {"J1 = W2"},
    {"J1 != P2"},           {"J2 = P2"}, {"J3 = P1"}, {"W2 = P3"},
};

// A build error is reported but not fatal; the empty logic returned then keeps the helper from
// reading a missing value.
CaseLogic logic_of(int d, const std::vector<std::vector<std::string>>& pages) {
    auto built = build_case_logic(d, pages);
    EXPECT_EQ(built.error, "");
    return built.logic.value_or(CaseLogic{});
}

// An untouched board: 0 is an open cell, 1 a tick and -1 a cross.
Matrix empty_marks(int d) {
    int m = matrix_side(d);
    return Matrix(static_cast<size_t>(m), std::vector<int>(static_cast<size_t>(m), 0));
}

// Uses only the first literal of the first clause, so the formula should state a single fact about
// two cards. A fatal assertion here leaves this helper, not the test that called it.
void mark(Matrix& marks, int d, const std::string& formula) {
    auto parsed = parse_formula(formula, d);
    ASSERT_EQ(parsed.error, "");
    const Literal& l = parsed.clauses.at(0).at(0);
    // Facts about the culprit have no cell on the board, so a formula with K fails the check
    // below.
    auto cell = cell_of(d, l.a, l.b);
    ASSERT_TRUE(cell.has_value()) << formula;
    marks[static_cast<size_t>(cell->i)][static_cast<size_t>(cell->j)] = l.same ? 1 : -1;
}

Literal literal_of(const std::string& formula, int d) {
    return parse_formula(formula, d).clauses.at(0).at(0);
}

// A fact is the same whichever card is named first: J2 = P2 and P2 = J2 match.
bool same_fact(const Literal& x, const Literal& y) {
    return x == y || (x.a == y.b && x.b == y.a && x.same == y.same);
}

// Reads the configuration the game ships with, so a change to the real cases is tested as well.
std::vector<nlohmann::json> shipped_cases() {
    std::ifstream in(std::string(CASENOTES_TEST_ASSETS) + "/Scripts/Config/LevelConfig.json");
    auto list = nlohmann::json::parse(in);
    return {list.begin(), list.end()};
}

std::vector<std::vector<std::string>> pages_of(const nlohmann::json& level) {
    std::vector<std::vector<std::string>> pages;
    for (const auto& page : level["zhengjuList"]) {
        // A page without logic still adds an empty entry, so page numbers stay in line with the
        // evidence list.
        pages.push_back(page.value("logic", std::vector<std::string>{}));
    }
    return pages;
}

}  // namespace

TEST(NextStep, EachRuleOnAFixedBoardOfCase2) {
    // The answer with a few cells left open: the open cells pick the rule.
    const int d = 3;
    const CaseLogic logic = logic_of(d, CASE_2);
    struct Row {
        const char* name;
        std::vector<std::string> open;  // cells cleared from the answer
        Rule rule;
        std::vector<std::string> facts;  // the step is one of these
        std::vector<int> evidence;
        size_t premises;
    };
    // For example, clearing J2 = P1 leaves J2 = P2 ticked, and that one tick is the premise.
    // Clearing J1 = P3 leaves crosses at P1 and P2, two premises. In the last row J2 = P2 and W3 =
    // P2 together give J2 = W3. Evidence numbers start at zero, so 2 is the third page.
    const Row rows[] = {
        // The culprit's facts are not cells; the first page fact on the board is.
        {"stated fact", {"W3 = P2", "J1 = W2"}, FACT, {"W3 = P2"}, {2}, 0},
        {"a tick crosses out its row", {"J2 = P1"}, ELIMINATION, {"J2 != P1"}, {}, 1},
        {"the last open cell", {"J1 = P3"}, ONLY_CHOICE, {"J1 = P3"}, {}, 2},
        {"through a third card",
         {"J2 = W1", "J2 = W3", "J3 = W1", "J3 = W3"},
         TRANSITIVITY,
         {"J2 = W3", "J2 != W1", "J3 != W3", "J3 = W1"},
         {},
         2},
    };
    for (const auto& row : rows) {
        Matrix marks = logic.answer;
        for (const auto& f : row.open) {
            const Literal l = literal_of(f, d);
            const GridId cell = *cell_of(d, l.a, l.b);
            marks[static_cast<size_t>(cell.i)][static_cast<size_t>(cell.j)] = 0;
        }
        Step step = next_step(logic, marks);
        ASSERT_EQ(step.kind, StepKind::DEDUCTION) << row.name;
        EXPECT_EQ(step.rule, row.rule) << row.name << ": " << rule_name(step.rule);
        // When several cells are open, more than one fact may follow equally well, so the row
        // lists the acceptable ones without fixing a choice.
        EXPECT_TRUE(
            std::any_of(row.facts.begin(), row.facts.end(),
                        [&](const std::string& f) { return same_fact(step.literal, literal_of(f, d)); }))
            << row.name << ": " << literal_text(step.literal);
        EXPECT_EQ(step.evidence, row.evidence) << row.name;
        EXPECT_EQ(step.premises.size(), row.premises) << row.name;
        EXPECT_EQ(marks[static_cast<size_t>(step.cell.i)][static_cast<size_t>(step.cell.j)], 0) << row.name;
    }
}

TEST(NextStep, ALockedPageIsNotCited) {
    const int d = 3;
    const CaseLogic logic = logic_of(d, CASE_2);
    Matrix marks = logic.answer;
    const Literal l = literal_of("W3 = P2", d);
    const GridId cell = *cell_of(d, l.a, l.b);
    marks[static_cast<size_t>(cell.i)][static_cast<size_t>(cell.j)] = 0;
    EXPECT_EQ(next_step(logic, marks).rule, FACT);
    // Without page 3 the same cell still follows, by the crossing-out around it.
    Step step = next_step(logic, marks, ALL_PAGES & ~(uint64_t{1} << 2));
    EXPECT_EQ(step.kind, StepKind::DEDUCTION);
    EXPECT_NE(step.rule, FACT);
    EXPECT_EQ(step.cell, cell);
}

TEST(NextStep, AWrongMarkIsFoundFirstAndACompleteBoardHasNone) {
    const int d = 3;
    const CaseLogic logic = logic_of(d, CASE_2);
    Matrix marks = empty_marks(d);
    // This mark is right and plenty could still be deduced, yet the wrong mark must be reported
    // first.
    mark(marks, d, "J2 = P2");
    mark(marks, d, "J1 != W2");  // against page 4
    Step wrong = next_step(logic, marks);
    EXPECT_EQ(wrong.kind, StepKind::WRONG_MARK);
    EXPECT_EQ(wrong.cell, *cell_of(d, literal_of("J1 = W2", d).a, literal_of("J1 = W2", d).b));
    // The answer has a tick in this cell, so mark_true must not be applied here as if it were the
    // correction.
    EXPECT_FALSE(wrong.mark_true);

    EXPECT_EQ(next_step(logic, logic.answer).kind, StepKind::NONE);
}

TEST(NextStep, FollowingEveryStepSolvesEveryShippedCaseAndUsesEveryRule) {
    std::set<Rule> used;
    for (const auto& level : shipped_cases()) {
        const int d = level["differentCluesNum"].get<int>();
        const CaseLogic logic = logic_of(d, pages_of(level));
        Matrix marks = empty_marks(d);
        int steps = 0;
        // The step is worked out afresh from the marks after each change, as it would be for a
        // player who follows every hint.
        for (Step step = next_step(logic, marks); step.kind != StepKind::NONE;
             step = next_step(logic, marks)) {
            ASSERT_EQ(step.kind, StepKind::DEDUCTION) << "case " << level["id"];
            auto& cell = marks[static_cast<size_t>(step.cell.i)][static_cast<size_t>(step.cell.j)];
            // A step must fill an open cell. That makes the walk end, since every round leaves one
            // open cell fewer.
            ASSERT_EQ(cell, 0);
            cell = step.mark_true ? 1 : -1;
            ASSERT_EQ(cell, logic.answer[static_cast<size_t>(step.cell.i)][static_cast<size_t>(step.cell.j)]);
            if (step.rule == FACT || step.rule == CLUE_LOGIC) {
                // The page whose clause was used has to be among the cited pages, and cited once.
                EXPECT_EQ(std::count(step.evidence.begin(), step.evidence.end(), step.clause_evidence), 1);
            }
            used.insert(step.rule);
            // A four-category board shows 96 cells, so 200 is reached only if the walk fails to
            // advance.
            ASSERT_LT(++steps, 200);
        }
        EXPECT_EQ(marks, logic.answer) << "case " << level["id"];
    }
    // Counted over all the shipped cases together; a single case need not use every rule.
    EXPECT_EQ(used.size(), static_cast<size_t>(RULE_COUNT));
}

TEST(NextStep, ACaseWithoutUsableLogicSaysWhy) {
    struct Row {
        int d;
        std::vector<std::vector<std::string>> pages;
        const char* error;
    };
    // In order: pages with no formula, an unknown card, clues that fit several answers, clues that
    // exclude each other, and an unsupported number of categories. The message counts pages from
    // one, so the first page is "evidence 1".
    const Row rows[] = {
        {3, {{}, {}}, "no evidence page"},   {3, {{"J1 = Q2"}}, "evidence 1"},
        {3, {{"J1 = P1"}}, "more than one"}, {3, {{"J1 = P1"}, {"J1 != P1"}}, "no assignment"},
        {5, CASE_2, "category count"},
    };
    for (const auto& row : rows) {
        auto built = build_case_logic(row.d, row.pages);
        EXPECT_FALSE(built.logic.has_value());
        EXPECT_NE(built.error.find(row.error), std::string::npos) << built.error;
    }
}

TEST(StepText, ReadsAsPlainChineseWithTheCardsNames) {
    const int d = 3;
    const CaseLogic logic = logic_of(d, CASE_2);
    CardNames names;
    names.names[JUESE] = {"陶春生", "严秀", "贾世安"};
    names.names[DIDIAN] = {"露天温泉", "茶室", "柴房"};
    names.names[WUQI] = {"浴巾", "登山绳", "冰锥"};
    Step first = next_step(logic, empty_marks(d));
    // Pages 1 and 2 speak of the culprit and have no cell, so the first hint comes from page 3,
    // stored as index 2 and shown to the player as 3.
    EXPECT_EQ(step_text(first, names), "证据3说冰锥案发时在茶室：这一格标“对”。");
    Matrix marks = logic.answer;
    const Literal open = literal_of("W3 = P1", d);
    const GridId cell = *cell_of(d, open.a, open.b);
    marks[static_cast<size_t>(cell.i)][static_cast<size_t>(cell.j)] = 0;
    // W1 is ticked at P1, which rules out W3 there. The sentence names that premise first, then
    // the general rule, then the mark to make.
    EXPECT_EQ(
        step_text(next_step(logic, marks), names),
        "表上已经标出浴巾案发时在露天温泉；每人每一类只对应一样，所以冰锥案发时不在露天温泉：这一格标“错”。");
    // Every step of the whole solution reads without notation.
    Matrix walk = empty_marks(d);
    for (Step step = next_step(logic, walk); step.kind == StepKind::DEDUCTION;
         step = next_step(logic, walk)) {
        const std::string text = step_text(step, names);
        for (const char* notation : {"=", "J1", "P2", "W3", "K", "|", "^", "->"}) {
            EXPECT_EQ(text.find(notation), std::string::npos) << text;
        }
        walk[static_cast<size_t>(step.cell.i)][static_cast<size_t>(step.cell.j)] = step.mark_true ? 1 : -1;
    }
    // K is worded by the card it is paired with: a weapon gives a sentence about the murder
    // weapon, a character one about the culprit. It may stand on either side of the formula.
    EXPECT_EQ(fact_text(literal_of("K != W3", d), names), "凶器不是冰锥");
    EXPECT_EQ(fact_text(literal_of("J2 = K", d), names), "凶手是严秀");
}
