/*
 * Parses clue formulas into clauses and works out cases from them in two independent ways.
 * parse_formula reads the text through a Lexer and yields clauses, each a list of literals of
 * which at least one must hold. count_solutions tries whole assignments until it knows whether
 * none, one or several fit. propagate reasons step by step on a Grid of card pairs and records a
 * trace; it can get stuck on a case that count_solutions finds to have one solution. Both solvers
 * accept only a category count d of 3 or 4.
 */
#include "deduction/clue_logic.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace deduction {

namespace {

// The position is the category number: parse_item turns a letter into its index and item_name goes
// back the same way, so the order must follow the category constants.
constexpr char CATEGORY_LETTER[CATEGORY_COUNT] = {'J', 'P', 'W', 'M', 'K'};

// ---- parsing --------------------------------------------------------------------------------

struct Lexer {
    std::string_view text;
    size_t pos = 0;

    void skip_space() {
        // The cast matters: isspace is undefined for negative values, which a plain char can hold
        // for bytes outside ASCII.
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) {
            ++pos;
        }
    }
    bool at_end() {
        skip_space();
        return pos >= text.size();
    }
    bool accept(std::string_view token) {
        skip_space();
        // pos moves past the token only on a match, so callers can try one token after another. At
        // the end of the text substr gives an empty view, which equals no token.
        if (text.substr(pos, token.size()) == token) {
            pos += token.size();
            return true;
        }
        return false;
    }
};

std::string at(const Lexer& lex) {
    // Columns count from 1 and in bytes, so a character outside ASCII before the error takes up
    // several.
    return " (at column " + std::to_string(lex.pos + 1) + ")";
}

std::optional<Item> parse_item(Lexer& lex, int d, std::string& error) {
    lex.skip_space();
    if (lex.pos >= lex.text.size()) {
        error = "a card name (J1, P2, W3, M4 or K) is missing" + at(lex);
        return std::nullopt;
    }
    char letter = lex.text[lex.pos];
    int category = -1;
    for (int c = 0; c < CATEGORY_COUNT; ++c) {
        if (CATEGORY_LETTER[c] == letter) {
            category = c;
        }
    }
    if (category < 0) {
        error = std::string("unknown card name starting with '") + letter + "'" + at(lex);
        return std::nullopt;
    }
    ++lex.pos;
    if (category == KILLER) {
        return Item{KILLER, 0};
    }
    size_t start = lex.pos;
    while (lex.pos < lex.text.size() && std::isdigit(static_cast<unsigned char>(lex.text[lex.pos]))) {
        ++lex.pos;
    }
    // At most two digits keeps stoi far from overflow. No space is skipped after the letter, so "J
    // 1" ends up here too.
    if (start == lex.pos || lex.pos - start > 2) {
        error = std::string("card ") + letter + " needs a number" + at(lex);
        return std::nullopt;
    }
    int number = std::stoi(std::string(lex.text.substr(start, lex.pos - start)));
    if (category == DONGJI && d < 4) {
        error = "motive cards (M) exist only in four-category cases" + at(lex);
        return std::nullopt;
    }
    // Formulas number cards from 1 and items from 0: P2 becomes index 1, and with d = 3 both P0
    // and P4 are refused.
    if (number < 1 || number > d) {
        error = std::string("card ") + letter + std::to_string(number) + " does not exist (1 to " +
                std::to_string(d) + ")" + at(lex);
        return std::nullopt;
    }
    return Item{category, number - 1};
}

std::optional<Literal> parse_atom(Lexer& lex, int d, std::string& error) {
    auto a = parse_item(lex, d, error);
    if (!a) {
        return std::nullopt;
    }
    bool same;
    if (lex.accept("!=")) {
        same = false;
    } else if (lex.accept("=")) {
        same = true;
    } else {
        error = "expected '=' or '!='" + at(lex);
        return std::nullopt;
    }
    auto b = parse_item(lex, d, error);
    if (!b) {
        return std::nullopt;
    }
    // Whether two cards of one category are the same is settled without any case, so such an atom
    // would carry no information, and the grid rules skip these pairs.
    if (a->category == b->category) {
        error = item_name(*a) + " and " + item_name(*b) +
                " are of the same category; an atom links two categories";
        return std::nullopt;
    }
    return Literal{*a, *b, same};
}

// A run of atoms joined by one operator: '|' (at least one) or '^' (exactly one).
struct Disjunction {
    std::vector<Literal> atoms;
    char op = 0;  // 0 for a single atom
};

std::optional<Disjunction> parse_disjunction(Lexer& lex, int d, std::string& error) {
    Disjunction result;
    auto first = parse_atom(lex, d, error);
    if (!first) {
        return std::nullopt;
    }
    result.atoms.push_back(*first);
    while (true) {
        lex.skip_space();
        char op = 0;
        if (lex.pos < lex.text.size() && (lex.text[lex.pos] == '|' || lex.text[lex.pos] == '^')) {
            op = lex.text[lex.pos];
        }
        if (op == 0) {
            break;
        }
        // The first operator fixes the kind of the whole run. There is no precedence between the
        // two, so "A | B ^ C" is refused rather than read one way or the other.
        if (result.op != 0 && result.op != op) {
            error = "'|' and '^' cannot be mixed in one formula" + at(lex);
            return std::nullopt;
        }
        result.op = op;
        ++lex.pos;
        auto next = parse_atom(lex, d, error);
        if (!next) {
            return std::nullopt;
        }
        result.atoms.push_back(*next);
    }
    return result;
}

Literal negated(Literal literal) {
    literal.same = !literal.same;
    return literal;
}

}  // namespace

std::string item_name(const Item& item) {
    if (item.category == KILLER) {
        return "K";
    }
    return std::string(1, CATEGORY_LETTER[item.category]) + std::to_string(item.index + 1);
}

std::string literal_text(const Literal& literal) {
    return item_name(literal.a) + (literal.same ? " = " : " != ") + item_name(literal.b);
}

// On failure error is set and clauses is empty; on success error stays empty.
ParseResult parse_formula(std::string_view text, int d) {
    ParseResult result;
    if (d != 3 && d != 4) {
        result.error = "the case has no valid category count";
        return result;
    }
    Lexer lex{text};
    if (lex.at_end()) {
        result.error = "empty formula";
        return result;
    }
    auto left = parse_disjunction(lex, d, result.error);
    if (!left) {
        return result;
    }
    if (lex.accept("->")) {
        auto right = parse_disjunction(lex, d, result.error);
        if (!right) {
            return result;
        }
        if (left->op == '^' || right->op == '^') {
            result.error = "'^' cannot be used inside an if-then";
            return result;
        }
        // (l1 | l2) -> (r1 | r2)  ==  for every li: !li | r1 | r2
        for (const auto& l : left->atoms) {
            // "J1 = P1 | J1 = P2 -> W1 = K" becomes two clauses: "J1 != P1 | W1 = K" and "J1 != P2
            // | W1 = K". Each left atom alone must be enough to force the right side.
            Clause clause{negated(l)};
            clause.insert(clause.end(), right->atoms.begin(), right->atoms.end());
            result.clauses.push_back(std::move(clause));
        }
    } else {
        // This clause says at least one atom holds, which is all that '|' or a single atom needs.
        // For '^' the pairs below add that no two hold together: three atoms give 1 + 3 clauses.
        result.clauses.push_back(left->atoms);
        if (left->op == '^') {
            for (size_t i = 0; i < left->atoms.size(); ++i) {
                for (size_t j = i + 1; j < left->atoms.size(); ++j) {
                    result.clauses.push_back({negated(left->atoms[i]), negated(left->atoms[j])});
                }
            }
        }
    }
    if (!lex.at_end()) {
        // The clauses were built before the stray text showed up, as in "J1 = P1 J2 = P2", so they
        // must be thrown away here.
        result.clauses.clear();
        result.error = "unexpected text after the formula" + at(lex);
    }
    return result;
}

// ---- assignments ----------------------------------------------------------------------------

int Assignment::character_of(const Item& item) const {
    // The culprit card stands for whichever character the assignment names, and a character card
    // for itself; other cards are looked up by owner.
    if (item.category == KILLER) {
        return culprit;
    }
    if (item.category == JUESE) {
        return item.index;
    }
    return owner[item.category][item.index];
}

int Assignment::card_of(int category, int character) const {
    if (category == JUESE) {
        return character;
    }
    // The inverse of character_of: owner maps a card to its character, so the card is found by
    // searching. -1 means no card of the category has this character.
    const auto& list = owner[category];
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == character) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool holds(const Literal& literal, const Assignment& assignment) {
    bool same = assignment.character_of(literal.a) == assignment.character_of(literal.b);
    return same == literal.same;
}

bool holds(const Clause& clause, const Assignment& assignment) {
    // An empty clause never holds, so a single one rules out every assignment.
    return std::any_of(clause.begin(), clause.end(), [&](const Literal& l) { return holds(l, assignment); });
}

// Brute force over (d!)^(d-1) * d assignments: 6 * 6 * 3 = 108 for d = 3 and 24^3 * 4 = 55296 for
// d = 4. An unsupported d returns the untouched result.
SolutionCount count_solutions(int d, const std::vector<Clause>& clauses) {
    SolutionCount result;
    if (d != 3 && d != 4) {
        return result;
    }
    std::vector<std::vector<int>> perms;
    std::vector<int> p(d);
    std::iota(p.begin(), p.end(), 0);
    do {
        perms.push_back(p);
    } while (std::next_permutation(p.begin(), p.end()));

    Assignment a;
    a.d = d;
    // The first permutation is the sorted one, so character i owns character card i. Fixing this
    // category avoids counting mere renamings as further solutions.
    a.owner[JUESE] = perms.front();
    const int other = d - 1;  // categories after the characters
    std::vector<size_t> choice(other, 0);
    while (true) {
        for (int c = 0; c < other; ++c) {
            a.owner[c + 1] = perms[choice[c]];
        }
        for (int k = 0; k < d; ++k) {
            a.culprit = k;
            bool ok =
                std::all_of(clauses.begin(), clauses.end(), [&](const Clause& cl) { return holds(cl, a); });
            if (ok) {
                result.found.push_back(a);
                // Stops at the second hit, so count is 0, 1 or 2, where 2 means "at least two" and
                // found holds just those examples.
                if (++result.count >= 2) {
                    return result;
                }
            }
        }
        // Counts up like an odometer: a wheel that reaches the end goes back to 0 and carries into
        // the next one. When the carry runs past the last wheel, all combinations have been tried.
        int c = 0;
        while (c < other && ++choice[c] == perms.size()) {
            choice[c] = 0;
            ++c;
        }
        if (c == other) {
            break;
        }
    }
    return result;
}

// ---- propagation ----------------------------------------------------------------------------

const char* rule_name(Rule rule) {
    switch (rule) {
        case FACT:
            return "stated fact";
        case ELIMINATION:
            return "elimination";
        case ONLY_CHOICE:
            return "only choice";
        case TRANSITIVITY:
            return "transitivity";
        case CLUE_LOGIC:
            return "clue logic";
        default:
            return "?";
    }
}

namespace {

// The grid of every pair of cards from different categories, the culprit being one more card.
class Grid {
public:
    // Card i of category c is node c * d + i and the culprit is the last node, d * d. With d = 4
    // there are 17 nodes, and W3 is node 2 * 4 + 2 = 10. A cell is 1 for the same character, -1
    // for different ones and 0 while unknown.
    explicit Grid(int d) : d_(d), n_(d * d + 1), cell_(static_cast<size_t>(n_ * n_), 0) {}

    int d() const { return d_; }
    int nodes() const { return n_; }
    int killer() const { return d_ * d_; }
    int category(int node) const { return node == killer() ? KILLER : node / d_; }
    int node(const Item& item) const {
        return item.category == KILLER ? killer() : item.category * d_ + item.index;
    }
    Item item(int node) const { return node == killer() ? Item{KILLER, 0} : Item{node / d_, node % d_}; }
    // Nodes of a category.
    std::vector<int> members(int cat) const {
        if (cat == KILLER) {
            return {killer()};
        }
        std::vector<int> m(d_);
        std::iota(m.begin(), m.end(), cat * d_);
        return m;
    }
    std::vector<int> categories() const {
        std::vector<int> c(d_);
        std::iota(c.begin(), c.end(), 0);
        c.push_back(KILLER);
        return c;
    }
    int get(int a, int b) const { return cell_[static_cast<size_t>(a * n_ + b)]; }
    // Writes both orders, so get(a, b) and get(b, a) agree and the rules may look at a pair from
    // either side.
    void put(int a, int b, int v) {
        cell_[static_cast<size_t>(a * n_ + b)] = static_cast<signed char>(v);
        cell_[static_cast<size_t>(b * n_ + a)] = static_cast<signed char>(v);
    }
    // Counts each pair once and leaves out pairs within one category, whose cells stay 0 for good.
    // An empty grid has 36 unknown pairs for d = 3 and 112 for d = 4.
    int unknown() const {
        int count = 0;
        for (int a = 0; a < n_; ++a) {
            for (int b = a + 1; b < n_; ++b) {
                if (category(a) != category(b) && get(a, b) == 0) {
                    ++count;
                }
            }
        }
        return count;
    }

private:
    int d_;
    int n_;
    std::vector<signed char> cell_;
};

class Propagator {
public:
    Propagator(int d, const std::vector<Clause>& clauses) : grid_(d), clauses_(clauses) {}

    PropagationResult run() {
        // Single-literal clauses go in before any reasoning; collect_clue_logic skips them later
        // on.
        for (const auto& clause : clauses_) {
            if (clause.size() == 1) {
                set(clause[0], FACT);
            }
        }
        // Both collectors offer only cells that are still unknown, so every pass fills at least
        // one and the loop must end. The list is rebuilt each time because the step taken, and the
        // simple rules after it, can settle other entries.
        while (!result_.contradiction) {
            saturate_simple();
            if (result_.contradiction || grid_.unknown() == 0) {
                break;
            }
            std::vector<Deduction> found;
            collect_transitivity(found);
            collect_clue_logic(found);
            if (found.empty()) {
                break;
            }
            // One reasoning step at a time, then the bookkeeping it unlocks; a step that finds a
            // pairing opens the most, so it goes first.
            auto best =
                std::find_if(found.begin(), found.end(), [](const Deduction& x) { return x.literal.same; });
            if (best == found.end()) {
                // With no pairing on offer the first entry wins, so transitivity goes before clue
                // logic, in the order they were collected.
                best = found.begin();
            }
            ++result_.steps;
            set(best->literal, best->rule);
        }
        // Crossing out a row after a tick is bookkeeping; an only choice is a step of its own.
        result_.steps += result_.by_rule[ONLY_CHOICE];
        result_.unknown_cells = grid_.unknown();
        result_.solved = !result_.contradiction && result_.unknown_cells == 0;
        if (result_.solved) {
            result_.assignment = read_assignment();
        }
        // Moves the result out, so run is good for one call per Propagator.
        return std::move(result_);
    }

private:
    Literal literal(int a, int b, bool same) const { return Literal{grid_.item(a), grid_.item(b), same}; }

    // Sets a cell; returns whether it changed.
    bool set(int a, int b, bool same, Rule rule) {
        int want = same ? 1 : -1;
        int have = grid_.get(a, b);
        // Three cases: a value already there is no change and leaves the trace and counters alone,
        // its opposite is a contradiction, and an unknown cell is filled and recorded.
        if (have == want) {
            return false;
        }
        if (have == -want) {
            // Only the first clash is described; later ones would mostly be its consequences.
            if (!result_.contradiction) {
                result_.contradiction = true;
                result_.contradiction_text = "by " + std::string(rule_name(rule)) + ", " +
                                             literal_text(literal(a, b, same)) + ", but " +
                                             literal_text(literal(a, b, !same)) + " was already known";
            }
            return false;
        }
        grid_.put(a, b, want);
        ++result_.cells;
        ++result_.by_rule[rule];
        result_.trace.push_back({rule, literal(a, b, same)});
        return true;
    }
    bool set(const Literal& l, Rule rule) { return set(grid_.node(l.a), grid_.node(l.b), l.same, rule); }

    // Elimination and only choice until nothing changes.
    void saturate_simple() {
        // Repeats both rules because each feeds the other: a tick crosses out cards, and crossing
        // out can leave a single choice, which is a new tick.
        bool changed = true;
        while (changed && !result_.contradiction) {
            changed = false;
            const int n = grid_.nodes();
            // Visits each pair in both orders, so a tick clears both directions. With d = 3, J1 =
            // P2 crosses out J1 with P1 and P3, then P2 with J2 and J3.
            for (int a = 0; a < n; ++a) {
                for (int b = 0; b < n; ++b) {
                    if (grid_.category(a) == grid_.category(b) || grid_.get(a, b) != 1) {
                        continue;
                    }
                    // a belongs with b: no other card of b's category belongs with a.
                    for (int other : grid_.members(grid_.category(b))) {
                        if (other != b) {
                            // Unlike ||, the |= still calls set when changed is already true;
                            // skipping the call would leave cells unfilled.
                            changed |= set(a, other, false, ELIMINATION);
                        }
                    }
                }
            }
            for (int a = 0; a < n; ++a) {
                for (int cat : grid_.categories()) {
                    // Every card, the culprit included, has exactly one card of each real category;
                    // a card need not be the culprit, so the culprit's column has no such rule.
                    if (cat == grid_.category(a) || cat == KILLER) {
                        continue;
                    }
                    int open = 0;
                    int candidate = -1;
                    bool known = false;
                    for (int b : grid_.members(cat)) {
                        int v = grid_.get(a, b);
                        if (v == 1) {
                            known = true;
                        } else if (v == 0) {
                            ++open;
                            candidate = b;
                        }
                    }
                    if (known) {
                        continue;
                    }
                    // All cards of the category are crossed out for a, yet it must have one, so
                    // the clues conflict.
                    if (open == 0) {
                        if (!result_.contradiction) {
                            result_.contradiction = true;
                            result_.contradiction_text = "no card of the category of " +
                                                         item_name(grid_.item(grid_.members(cat)[0])) +
                                                         " is left for " + item_name(grid_.item(a));
                        }
                        return;
                    }
                    if (open == 1) {
                        // With d = 3, P1 and P2 crossed out for J1 leaves J1 = P3.
                        changed |= set(a, candidate, true, ONLY_CHOICE);
                    }
                }
            }
        }
    }

    // Looks at each unknown pair once and searches for a card b of a third category that links the
    // two.
    void collect_transitivity(std::vector<Deduction>& found) const {
        const int n = grid_.nodes();
        for (int a = 0; a < n; ++a) {
            for (int c = a + 1; c < n; ++c) {
                if (grid_.category(a) == grid_.category(c) || grid_.get(a, c) != 0) {
                    continue;
                }
                for (int b = 0; b < n; ++b) {
                    int cb = grid_.category(b);
                    if (cb == grid_.category(a) || cb == grid_.category(c)) {
                        continue;
                    }
                    int ab = grid_.get(a, b);
                    int bc = grid_.get(b, c);
                    // If J1 = P2 and P2 = W3, then J1 = W3. The break keeps it to one deduction
                    // per cell.
                    if (ab == 1 && bc == 1) {
                        found.push_back({TRANSITIVITY, literal(a, c, true)});
                        break;
                    }
                    // If J1 = P2 but P2 != W3, then J1 != W3. Two crosses prove nothing, so that
                    // case falls through to the next b.
                    if ((ab == 1 && bc == -1) || (ab == -1 && bc == 1)) {
                        found.push_back({TRANSITIVITY, literal(a, c, false)});
                        break;
                    }
                }
            }
        }
    }

    // The literal's truth on the grid: 1 true, -1 false, 0 open. An "!=" literal flips the cell's
    // sign.
    int value(const Literal& l) const {
        int v = grid_.get(grid_.node(l.a), grid_.node(l.b));
        return l.same ? v : -v;
    }

    void collect_clue_logic(std::vector<Deduction>& found) const {
        for (const auto& clause : clauses_) {
            std::vector<Literal> open;
            bool satisfied = false;
            for (const auto& l : clause) {
                int v = value(l);
                if (v == 1) {
                    satisfied = true;
                } else if (v == 0) {
                    open.push_back(l);
                }
            }
            if (satisfied || clause.size() == 1) {
                continue;
            }
            if (open.size() == 1) {
                // Every other literal is already false, so the last open one must hold: "J1 = P1 |
                // J1 = P2" with P1 crossed out gives J1 = P2.
                found.push_back({CLUE_LOGIC, open[0]});
                continue;
            }
            // The empty test also guards open[0] below.
            if (open.empty() ||
                !std::all_of(open.begin(), open.end(), [](const Literal& l) { return l.same; })) {
                continue;  // an empty clause shows up as a contradiction when counting solutions
            }
            // "X is A or B": X is no other card of that category.
            for (int pick = 0; pick < 2; ++pick) {
                // Tries each side of the first literal as the shared card X. In "J1 = K | J2 = K"
                // the first try, J1, is missing from the second literal; the second try, K, fits.
                int x = grid_.node(pick == 0 ? open[0].a : open[0].b);
                int cat = -1;
                std::vector<int> allowed;
                bool fits = true;
                for (const auto& l : open) {
                    int la = grid_.node(l.a);
                    int lb = grid_.node(l.b);
                    int other = la == x ? lb : (lb == x ? la : -1);
                    // X must occur in each open literal and the partners must share one category;
                    // otherwise a card outside the list could not be ruled out.
                    if (other < 0 || (cat >= 0 && grid_.category(other) != cat)) {
                        fits = false;
                        break;
                    }
                    cat = grid_.category(other);
                    allowed.push_back(other);
                }
                if (!fits) {
                    continue;
                }
                for (int y : grid_.members(cat)) {
                    // "J1 = P1 | J1 = P2" with d = 4 crosses out J1 with P3 and P4, even though it
                    // is not known yet which of the two holds.
                    if (std::find(allowed.begin(), allowed.end(), y) == allowed.end() &&
                        grid_.get(x, y) == 0) {
                        found.push_back({CLUE_LOGIC, literal(x, y, false)});
                    }
                }
                break;
            }
        }
    }

    // Called only once the grid is solved. Character nodes come first in the numbering, so j
    // serves both as a node and as a character index.
    Assignment read_assignment() const {
        const int d = grid_.d();
        Assignment a;
        a.d = d;
        for (int cat = 0; cat < d; ++cat) {
            a.owner[cat].assign(d, 0);
            for (int i = 0; i < d; ++i) {
                for (int j = 0; j < d; ++j) {
                    // Same-category cells are never filled, so character cards get their owner
                    // from i == j instead of from the grid.
                    if (cat == JUESE ? i == j : grid_.get(cat * d + i, j) == 1) {
                        a.owner[cat][i] = j;
                    }
                }
            }
        }
        for (int j = 0; j < d; ++j) {
            if (grid_.get(grid_.killer(), j) == 1) {
                a.culprit = j;
            }
        }
        return a;
    }

    Grid grid_;
    // Kept by reference, so the caller's vector has to outlive the Propagator.
    const std::vector<Clause>& clauses_;
    PropagationResult result_;
};

}  // namespace

PropagationResult propagate(int d, const std::vector<Clause>& clauses) {
    if (d != 3 && d != 4) {
        PropagationResult r;
        // An unsupported d is reported as a contradiction, so solved is not set and the text gives
        // the reason.
        r.contradiction = true;
        r.contradiction_text = "the case has no valid category count";
        return r;
    }
    return Propagator(d, clauses).run();
}

}  // namespace deduction
