/*
 * Turns evidence formulas into a checked case, then finds one next step for a given board by grid
 * reasoning. build_case_logic accepts a case only when exactly one assignment fits and the rules
 * reach it without guessing. next_step compares the marks with that answer; if none disagree,
 * Search loads them into a table of known pairs and tries the rules from simplest to hardest.
 * Facts about the culprit have no cell, so they stay in that table, with the pages behind them,
 * until a rule yields a pair the board shows.
 */
#include "deduction/next_step.h"

#include <algorithm>

namespace deduction {

namespace {

// Nodes: category * d + index for the real categories, d * d for the culprit.
struct Nodes {
    // With d = 4 the cards take nodes 0 to 15 and the culprit node 16, so the third weapon
    // (category 2, index 2) is node 10.
    int d;
    int n() const { return d * d + 1; }
    int killer() const { return d * d; }
    // The culprit is tested first because its node divided by d gives d, and with d = 3 that would
    // read as DONGJI.
    int category(int node) const { return node == killer() ? KILLER : node / d; }
    int of(const Item& item) const {
        return item.category == KILLER ? killer() : item.category * d + item.index;
    }
    Item item(int node) const { return node == killer() ? Item{KILLER, 0} : Item{node / d, node % d}; }
    std::vector<int> members(int cat) const {
        if (cat == KILLER) {
            return {killer()};
        }
        std::vector<int> m;
        for (int i = 0; i < d; ++i) {
            m.push_back(cat * d + i);
        }
        return m;
    }
};

// What is known about every pair, and from which pages the side facts about the culprit came.
class Knowledge {
public:
    // Cells hold 1 for same, -1 for different and 0 for unknown. Members are built in declaration
    // order, so n_ must stay after nodes_, and source_ after value_, whose size it takes.
    explicit Knowledge(int d)
        : nodes_{d}, n_(nodes_.n()), value_(static_cast<size_t>(n_ * n_), 0), source_(value_.size(), 0) {}

    const Nodes& nodes() const { return nodes_; }
    int get(int a, int b) const { return value_[index(a, b)]; }
    uint64_t source(int a, int b) const { return source_[index(a, b)]; }
    // Both orders of a pair are written together, since the rules look a pair up either way round.
    void put(int a, int b, int v, uint64_t source) {
        value_[index(a, b)] = static_cast<signed char>(v);
        value_[index(b, a)] = static_cast<signed char>(v);
        source_[index(a, b)] = source;
        source_[index(b, a)] = source;
    }
    // Gives the truth of the literal, not of the pair: with J1 and P2 stored as -1, "J1 != P2"
    // yields 1. An unknown pair stays 0 whatever the sign.
    int value(const Literal& l) const {
        int v = get(nodes_.of(l.a), nodes_.of(l.b));
        return l.same ? v : -v;
    }
    uint64_t source(const Literal& l) const { return source(nodes_.of(l.a), nodes_.of(l.b)); }

private:
    size_t index(int a, int b) const { return static_cast<size_t>(a * n_ + b); }
    Nodes nodes_;
    int n_;
    std::vector<signed char> value_;
    std::vector<uint64_t> source_;
};

// A conclusion some rule reached about a pair still unknown. Rules that argue from known pairs
// alone leave clause empty and clause_evidence at -1.
struct Candidate {
    Rule rule = FACT;
    Literal literal;
    uint64_t source = 0;
    std::vector<Literal> premises;
    Clause clause;
    int clause_evidence = -1;
};

// Pages outside 0 to 63 get no bit, because shifting a 64-bit value by 64 or more is undefined.
// They therefore add nothing to a source mask.
uint64_t page_bit(int evidence) {
    return evidence >= 0 && evidence < 64 ? uint64_t{1} << evidence : 0;
}

// Keeps pointers into the clauses of the CaseLogic it is given, so that object must outlive the
// search.
class Search {
public:
    Search(const CaseLogic& logic, const Matrix& marks, uint64_t usable_pages) : known_(logic.d) {
        for (const auto& sc : logic.clauses) {
            // A page numbered 64 or higher has no bit to lock it with, so its clauses are taken in
            // whatever usable_pages says.
            if (sc.evidence >= 64 || (usable_pages & page_bit(sc.evidence))) {
                clauses_.push_back(&sc);
            }
        }
        d_ = logic.d;
        const int d = logic.d;
        const int m = matrix_side(d);
        for (int i = 0; i < m && i < static_cast<int>(marks.size()); ++i) {
            for (int j = 0; j < m && j < static_cast<int>(marks[static_cast<size_t>(i)].size()); ++j) {
                int v = marks[static_cast<size_t>(i)][static_cast<size_t>(j)];
                // Marks enter with source 0, so a conclusion drawn from them cites no page on
                // their account. Cells beyond a short matrix simply stay unknown.
                if (displayed(d, i, j) && (v == 1 || v == -1)) {
                    known_.put(nodes().of(row_item(d, i)), nodes().of(column_item(d, j)), v, 0);
                }
            }
        }
    }

    Step run() {
        // Each pass tries the rules from the plainest; a fact about the culprit is not a cell of
        // the board, so it is learnt on the side and the pass starts again.
        for (int guard = 0; guard < 4096; ++guard) {
            // Another pass needs at least one newly filled pair, so the search ends by itself: d =
            // 4 gives 17 nodes and at most 153 pairs, far below the guard.
            bool learnt = false;
            for (int rule = FACT; rule < RULE_COUNT; ++rule) {
                std::vector<Candidate> found = collect(static_cast<Rule>(rule));
                auto on_board = std::find_if(found.begin(), found.end(), [&](const Candidate& c) {
                    return cell_of(d_, c.literal.a, c.literal.b).has_value();
                });
                if (on_board != found.end()) {
                    return step_from(*on_board);
                }
                for (const auto& c : found) {
                    int a = nodes().of(c.literal.a);
                    int b = nodes().of(c.literal.b);
                    // Candidates of one batch may name the same pair. The first is kept with its
                    // pages, and later ones must not overwrite it.
                    if (known_.get(a, b) == 0) {
                        known_.put(a, b, c.literal.same ? 1 : -1, c.source);
                        learnt = true;
                    }
                }
                // Going back to FACT keeps the order of difficulty: a culprit fact learnt by a
                // hard rule may make a plainer one apply.
                if (learnt) {
                    break;
                }
            }
            if (!learnt) {
                break;
            }
        }
        return Step{};
    }

private:
    const Nodes& nodes() const { return known_.nodes(); }
    Literal literal(int a, int b, bool same) const { return Literal{nodes().item(a), nodes().item(b), same}; }

    std::vector<Candidate> collect(Rule rule) const {
        std::vector<Candidate> found;
        switch (rule) {
            case FACT:
                collect_facts(found);
                break;
            case ELIMINATION:
                collect_elimination(found);
                break;
            case ONLY_CHOICE:
                collect_only_choice(found);
                break;
            case TRANSITIVITY:
                collect_transitivity(found);
                break;
            case CLUE_LOGIC:
                collect_clue_logic(found);
                break;
            default:
                break;
        }
        return found;
    }

    void collect_facts(std::vector<Candidate>& found) const {
        for (const SourcedClause* clause_ptr : clauses_) {
            const SourcedClause& sc = *clause_ptr;
            if (sc.clause.size() == 1 && known_.value(sc.clause[0]) == 0) {
                found.push_back({FACT, sc.clause[0], page_bit(sc.evidence), {}, sc.clause, sc.evidence});
            }
        }
    }

    // Ordered pairs are visited, so one link works both ways: with d = 3 and J1 = P2, a = J1 rules
    // out P1 and P3, and a = P2 rules out J2 and J3. With the culprit as b there is no other
    // member to exclude.
    void collect_elimination(std::vector<Candidate>& found) const {
        const int n = nodes().n();
        for (int a = 0; a < n; ++a) {
            for (int b = 0; b < n; ++b) {
                if (nodes().category(a) == nodes().category(b) || known_.get(a, b) != 1) {
                    continue;
                }
                for (int other : nodes().members(nodes().category(b))) {
                    if (other != b && known_.get(a, other) == 0) {
                        found.push_back({ELIMINATION,
                                         literal(a, other, false),
                                         known_.source(a, b),
                                         {literal(a, b, true)},
                                         {},
                                         -1});
                    }
                }
            }
        }
    }

    void collect_only_choice(std::vector<Candidate>& found) const {
        const int n = nodes().n();
        for (int a = 0; a < n; ++a) {
            for (int cat = 0; cat < d_; ++cat) {
                if (cat == nodes().category(a)) {
                    continue;
                }
                int open = 0;
                int candidate = -1;
                bool known = false;
                uint64_t source = 0;
                std::vector<Literal> premises;
                for (int b : nodes().members(cat)) {
                    int v = known_.get(a, b);
                    if (v == 1) {
                        known = true;
                    } else if (v == 0) {
                        ++open;
                        candidate = b;
                    } else {
                        source |= known_.source(a, b);
                        premises.push_back(literal(a, b, false));
                    }
                }
                // With d = 3, J1 != P1 and J1 != P3 leave P2 as the single open card. If a card of
                // the category is already matched, the open ones are left to elimination instead.
                if (!known && open == 1) {
                    found.push_back({ONLY_CHOICE, literal(a, candidate, true), source, premises, {}, -1});
                }
            }
        }
    }

    // A bridge through the culprit brings side facts onto the board: K = J2 and K != P1 give J2 !=
    // P1, citing the pages behind both.
    void collect_transitivity(std::vector<Candidate>& found) const {
        const int n = nodes().n();
        for (int a = 0; a < n; ++a) {
            for (int c = a + 1; c < n; ++c) {
                if (nodes().category(a) == nodes().category(c) || known_.get(a, c) != 0) {
                    continue;
                }
                for (int b = 0; b < n; ++b) {
                    int cb = nodes().category(b);
                    if (cb == nodes().category(a) || cb == nodes().category(c)) {
                        continue;
                    }
                    int ab = known_.get(a, b);
                    int bc = known_.get(b, c);
                    // Two differences prove nothing, since J1 != P1 and P1 != W1 still allow J1 =
                    // W1. At least one link must be an equality.
                    if (ab == 0 || bc == 0 || (ab == -1 && bc == -1)) {
                        continue;
                    }
                    found.push_back({TRANSITIVITY,
                                     literal(a, c, ab == 1 && bc == 1),
                                     known_.source(a, b) | known_.source(b, c),
                                     {literal(a, b, ab == 1), literal(b, c, bc == 1)},
                                     {},
                                     -1});
                    // One bridge per pair is enough. The lowest node wins, so the culprit, being
                    // the last node, serves only when no card does.
                    break;
                }
            }
        }
    }

    void collect_clue_logic(std::vector<Candidate>& found) const {
        for (const SourcedClause* clause_ptr : clauses_) {
            const SourcedClause& sc = *clause_ptr;
            const auto& clause = sc.clause;
            if (clause.size() == 1) {
                continue;
            }
            std::vector<Literal> open;
            std::vector<Literal> premises;
            uint64_t source = page_bit(sc.evidence);
            bool satisfied = false;
            for (const auto& l : clause) {
                int v = known_.value(l);
                if (v == 1) {
                    satisfied = true;
                } else if (v == 0) {
                    open.push_back(l);
                } else {
                    // This literal is refuted, so the known fact to quote is its opposite: a false
                    // "J1 = P1" becomes the premise J1 != P1.
                    premises.push_back(Literal{l.a, l.b, !l.same});
                    source |= known_.source(l);
                }
            }
            if (satisfied || open.empty()) {
                continue;
            }
            // At least one literal must hold, so the last one standing does: (J1 = P1 or J2 = P2)
            // with J1 != P1 known gives J2 = P2.
            if (open.size() == 1) {
                found.push_back({CLUE_LOGIC, open[0], source, premises, clause, sc.evidence});
                continue;
            }
            if (!std::all_of(open.begin(), open.end(), [](const Literal& l) { return l.same; })) {
                continue;
            }
            // "X is A or B": X is no other card of that category.
            for (int pick = 0; pick < 2; ++pick) {
                // The shared card must be one of the two in the first open literal, so each is
                // tried. For J1 = P1 or J2 = P1 with d = 3, J1 fails at the second literal, while
                // P1 fits with J1 and J2 allowed, so P1 != J3 follows.
                int x = nodes().of(pick == 0 ? open[0].a : open[0].b);
                int cat = -1;
                std::vector<int> allowed;
                bool fits = true;
                for (const auto& l : open) {
                    int la = nodes().of(l.a);
                    int lb = nodes().of(l.b);
                    int other = la == x ? lb : (lb == x ? la : -1);
                    // The alternatives must lie in one category. "J1 is P1 or W1" would not
                    // exclude any other place or weapon.
                    if (other < 0 || (cat >= 0 && nodes().category(other) != cat)) {
                        fits = false;
                        break;
                    }
                    cat = nodes().category(other);
                    allowed.push_back(other);
                }
                if (!fits) {
                    continue;
                }
                for (int y : nodes().members(cat)) {
                    if (std::find(allowed.begin(), allowed.end(), y) == allowed.end() &&
                        known_.get(x, y) == 0) {
                        found.push_back(
                            {CLUE_LOGIC, literal(x, y, false), source, premises, clause, sc.evidence});
                    }
                }
                break;
            }
        }
    }

    // The candidate must already be known to have a cell, because the result of cell_of is
    // dereferenced without a test.
    Step step_from(const Candidate& c) const {
        Step step;
        step.kind = StepKind::DEDUCTION;
        step.cell = *cell_of(d_, c.literal.a, c.literal.b);
        step.mark_true = c.literal.same;
        step.rule = c.rule;
        step.literal = c.literal;
        step.premises = c.premises;
        step.clause = c.clause;
        step.clause_evidence = c.clause_evidence;
        for (int k = 0; k < 64; ++k) {
            if (c.source & page_bit(k)) {
                step.evidence.push_back(k);
            }
        }
        return step;
    }

    std::vector<const SourcedClause*> clauses_;
    int d_ = 0;
    Knowledge known_;
};

}  // namespace

// Each d by d block crosses two categories, so it is enough to inspect the block corners and then
// add the card indexes.
std::optional<GridId> cell_of(int d, const Item& a, const Item& b) {
    if (a.category == KILLER || b.category == KILLER || a.category == b.category) {
        return std::nullopt;
    }
    const int m = matrix_side(d);
    for (int i = 0; i < m; i += d) {
        for (int j = 0; j < m; j += d) {
            if (!displayed(d, i, j)) {
                continue;
            }
            Item r = row_item(d, i);
            Item col = column_item(d, j);
            if (r.category == a.category && col.category == b.category) {
                return GridId{i + a.index, j + b.index};
            }
            // The pair may arrive in the opposite order to the block. With a.index 2 and b.index 0
            // the cell is then row i, column j + 2.
            if (r.category == b.category && col.category == a.category) {
                return GridId{i + b.index, j + a.index};
            }
        }
    }
    return std::nullopt;
}

CaseLogicResult build_case_logic(int d, const std::vector<std::vector<std::string>>& pages) {
    CaseLogicResult result;
    if (d != 3 && d != 4) {
        result.error = "the case has no valid category count";
        return result;
    }
    CaseLogic logic;
    logic.d = d;
    std::vector<Clause> all;
    for (size_t page = 0; page < pages.size(); ++page) {
        for (const auto& formula : pages[page]) {
            auto parsed = parse_formula(formula, d);
            if (!parsed.error.empty()) {
                result.error =
                    "evidence " + std::to_string(page + 1) + ": formula \"" + formula + "\": " + parsed.error;
                return result;
            }
            for (auto& clause : parsed.clauses) {
                // The copy has to be taken first, since the next line moves the clause away.
                all.push_back(clause);
                logic.clauses.push_back({std::move(clause), static_cast<int>(page)});
            }
        }
    }
    if (logic.clauses.empty()) {
        result.error = "no evidence page carries formal logic";
        return result;
    }
    auto count = count_solutions(d, all);
    if (count.count != 1) {
        result.error =
            count.count == 0 ? "no assignment fits the logic" : "the logic admits more than one solution";
        return result;
    }
    // A unique solution is not enough: it might be reachable only by guessing, and next_step would
    // then run out of deductions halfway.
    if (!propagate(d, all).solved) {
        result.error = "the logic is not solved by the grid rules";
        return result;
    }
    logic.solution = count.found[0];
    logic.answer = solution_matrix(logic.solution);
    result.logic = std::move(logic);
    return result;
}

// Marks are checked against the answer first so that Search starts from true facts; one wrong mark
// would spread through its deductions.
Step next_step(const CaseLogic& logic, const Matrix& marks, uint64_t usable_pages) {
    const int d = logic.d;
    const int m = matrix_side(d);
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j) {
            if (!displayed(d, i, j) || i >= static_cast<int>(marks.size()) ||
                j >= static_cast<int>(marks[static_cast<size_t>(i)].size())) {
                continue;
            }
            int v = marks[static_cast<size_t>(i)][static_cast<size_t>(j)];
            if ((v == 1 || v == -1) && v != logic.answer[static_cast<size_t>(i)][static_cast<size_t>(j)]) {
                Step step;
                step.kind = StepKind::WRONG_MARK;
                step.cell = GridId{i, j};
                // Here mark_true repeats the player's own mark, not the correct value.
                step.mark_true = v == 1;
                return step;
            }
        }
    }
    return Search(logic, marks, usable_pages).run();
}

}  // namespace deduction
