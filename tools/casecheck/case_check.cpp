/*
 * Proves that each case of the list can be solved fairly from its evidence, and checks the answer
 * table and the tutorial steps against what the game expects. check_cases must run first: it turns
 * each case object into a CaseSummary in report.cases, holding the solution and the deduction
 * result. check_answers then compares the stored matrices with those solutions, and
 * answer_table_text writes fresh matrices from the same summaries. check_guide needs no case data.
 * Problems are gathered in the Report instead of thrown, so one run can list many of them.
 */
#include "case_check.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "data/answer_config_data.h"
#include "data/guide_step_config.h"
#include "data/json_read.h"
#include "data/level_config_data.h"
#include "play/tutorial_steps.h"

namespace casecheck {

namespace {

constexpr int MIN_DIALOGUE = 4;
constexpr int MAX_DIALOGUE = 12;
constexpr int MAX_SPEAKER = 7;

// The values are the page ids found in the evidence data, so they must not be renumbered. The
// three character pages are the unbroken range 4 to 6, which check_one_case loops over; 5 needs no
// name of its own.
enum Kind { DEATH_REASON = 0, CLUE = 1, EXTRA_TIP = 2, MITI = 3, ROLE_1 = 4, ROLE_3 = 6 };

std::string case_name(int position, const std::string& title) {
    std::string name = "case " + std::to_string(position);
    if (!title.empty()) {
        name += " 《" + title + "》";
    }
    return name;
}

std::string tuple_text(const std::vector<int>& values) {
    std::string s = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        s += (i ? ", " : "") + std::to_string(values[i]);
    }
    return s + "]";
}

// The culprit's card numbers: character, place, weapon and, with d = 4, motive.
std::vector<int> culprit_tuple(const Assignment& a) {
    // Indexes count from 0 inside the solver and from 1 in the data, hence each + 1. A culprit 1
    // with place card 0 and weapon card 2 gives [2, 1, 3] when d = 3.
    std::vector<int> t{a.culprit + 1};
    t.push_back(a.card_of(DIDIAN, a.culprit) + 1);
    t.push_back(a.card_of(WUQI, a.culprit) + 1);
    if (a.d == 4) {
        t.push_back(a.card_of(DONGJI, a.culprit) + 1);
    }
    return t;
}

// Where two solutions differ, for the report: the first character whose cards differ.
std::string difference_text(const Assignment& x, const Assignment& y) {
    for (int c = 0; c < x.d; ++c) {
        // Starts after the character category, since a character's own card is the character
        // itself. The number of categories equals d, so d = 3 leaves motives out.
        for (int cat = DIDIAN; cat < x.d; ++cat) {
            int cx = x.card_of(cat, c);
            int cy = y.card_of(cat, c);
            if (cx != cy) {
                return "J" + std::to_string(c + 1) + " may go with " + item_name({cat, cx}) + " or with " +
                       item_name({cat, cy});
            }
        }
    }
    // Reached only when all the cards pair up alike, so the culprit alone is left open.
    if (x.culprit != y.culprit) {
        return "the culprit may be J" + std::to_string(x.culprit + 1) + " or J" +
               std::to_string(y.culprit + 1);
    }
    return "the solutions differ";
}

// A clause together with the page it came from, so that the proof can be run again with one page
// or one kind of page left out.
struct SourcedClause {
    Clause clause;
    size_t evidence = 0;  // 0-based element index
    int kind = 0;
};

// A clause is kept only if it matches neither filter. The default SIZE_MAX matches no page index,
// and a skip_kind of -1 lies outside the valid kinds 0 to 6, so either filter can be left idle.
std::vector<Clause> clauses_without(const std::vector<SourcedClause>& all, int skip_kind,
                                    size_t skip_evidence = SIZE_MAX) {
    std::vector<Clause> out;
    for (const auto& sc : all) {
        if (sc.kind != skip_kind && sc.evidence != skip_evidence) {
            out.push_back(sc.clause);
        }
    }
    return out;
}

void check_text(Report& report, const std::string& where, const std::string& text, const char* what) {
    if (text.empty()) {
        report.fail(where, std::string(what) + " is empty");
    }
}

// The getter turns a card into pairs of JSON field name and text, which lets one loop serve card
// types with different members. A wrong card count does not stop the check: the texts of the cards
// that are there are still looked at.
template <typename Card, typename Getter>
void check_cards(Report& report, const std::string& where, const std::vector<Card>& cards, int expected,
                 const char* key, Getter texts) {
    if (static_cast<int>(cards.size()) != expected) {
        report.fail(where, std::string("\"") + key + "\" holds " + std::to_string(cards.size()) +
                               " cards; every category in use needs d = " + std::to_string(expected));
    }
    for (size_t i = 0; i < cards.size(); ++i) {
        for (const auto& [field, text] : texts(cards[i])) {
            if (text.empty()) {
                report.fail(where + " · " + key + " card " + std::to_string(i + 1),
                            std::string("\"") + field + "\" is empty");
            }
        }
    }
}

// A card's own lines are neutral colour: one that names a card of another category pairs the
// two before any evidence does (a trade that names a place, a motive that names a weapon).
void check_card_names(Report& report, const std::string& where, const LevelData& level) {
    struct CardText {
        int category;
        std::string card;  // "jueseList card 2"
        std::string text;
    };
    std::vector<CardText> texts;
    std::vector<std::pair<int, std::string>> names;
    // Files one card under both lists: its name, if it has one, and each of its lines.
    auto add = [&](int category, const char* key, size_t i, const std::string& name,
                   std::initializer_list<const std::string*> lines) {
        // An empty name must stay out: find("") succeeds in any text, so it would flag every line
        // of the other categories.
        if (!name.empty()) {
            names.emplace_back(category, name);
        }
        for (const auto* line : lines) {
            texts.push_back({category, std::string(key) + " card " + std::to_string(i + 1), *line});
        }
    };
    for (size_t i = 0; i < level.juese_list.size(); ++i) {
        const auto& c = level.juese_list[i];
        add(JUESE, "jueseList", i, c.juese_name, {&c.juese_set_1, &c.juese_set_2});
    }
    for (size_t i = 0; i < level.didian_list.size(); ++i) {
        const auto& c = level.didian_list[i];
        add(DIDIAN, "didianList", i, c.didian_name, {&c.didian_set_1, &c.didian_set_2});
    }
    for (size_t i = 0; i < level.wuqi_list.size(); ++i) {
        const auto& c = level.wuqi_list[i];
        add(WUQI, "wuqiList", i, c.wuqi_name, {&c.wuqi_set_1, &c.wuqi_set_2});
    }
    for (size_t i = 0; i < level.dongji_list.size(); ++i) {
        // Motive cards have no name field, so they can name others but cannot be named.
        add(DONGJI, "dongjiList", i, "", {&level.dongji_list[i].dongji_set_1});
    }
    // Runs after all the lists are gathered, because a character's line may name a place or weapon
    // that is read later. The match is a plain substring search, so a short name also hits inside
    // a longer word. Names within the same category are allowed.
    for (const auto& t : texts) {
        for (const auto& [category, name] : names) {
            if (category != t.category && t.text.find(name) != std::string::npos) {
                report.fail(where + " · " + t.card, "\"" + t.text + "\" names the card \"" + name +
                                                        "\" of another category; card texts stay neutral");
            }
        }
    }
}

// Checks run from shape to meaning: fields, cards, dialogue, evidence, then the proof. The summary
// is filled as results become known, so an early return leaves it usable but with proven not set.
// previous_nandu is the highest difficulty among the cases before this one, not just the last
// one's.
void check_one_case(const nlohmann::json& object, int position, int previous_nandu, Report& report,
                    CaseSummary& summary) {
    const LevelData level = LevelData::from_dict(object);
    const std::string name = case_name(position, level.title);
    summary.position = position;
    summary.id = level.id;
    summary.title = level.title;
    summary.d = level.different_clues_num;
    summary.nandu = level.nandu;
    summary.answer_id = level.answer_id;

    if (level.id != position) {
        report.fail(name, "\"id\" is " + std::to_string(level.id) + " but the case stands at position " +
                              std::to_string(position) + "; the picture folder is named after both");
    }
    check_text(report, name, level.title, "\"title\"");
    check_text(report, name, level.death_cause, "\"deathCause\"");
    // The deceased's name goes on the case page's photo; the summary is not parsed for it.
    const auto victim = object.find("victimName");
    // Read from the raw JSON object; a missing or non-text value counts as empty and gives the
    // same report.
    check_text(report, name, victim != object.end() && victim->is_string() ? victim->get<std::string>() : "",
               "\"victimName\"");
    check_text(report, name, level.previously_on, "\"PreviouslyOn\"");
    check_text(report, name, level.yiyan_tips, "\"yiyanTips\"");
    if (level.nandu < 0 || level.nandu > 3) {
        report.fail(name, "\"Nandu\" is " + std::to_string(level.nandu) + "; difficulty is 0 to 3");
    } else if (level.nandu < previous_nandu) {
        report.fail(name, "\"Nandu\" " + std::to_string(level.nandu) + " is below the previous case's " +
                              std::to_string(previous_nandu) + "; difficulty never falls along the list");
    }
    const int d = level.different_clues_num;
    // Everything below uses d as a size: the card counts, the formula parser, the solver and the
    // board. No other value may get past this point.
    if (d != 3 && d != 4) {
        report.fail(name, "\"differentCluesNum\" is " + std::to_string(d) + "; only 3 and 4 have a board");
        return;
    }

    check_cards(report, name, level.juese_list, d, "jueseList", [](const JueseData& c) {
        return std::vector<std::pair<const char*, std::string>>{
            {"jueseName", c.juese_name}, {"jueseSet_1", c.juese_set_1}, {"jueseSet_2", c.juese_set_2}};
    });
    check_cards(report, name, level.didian_list, d, "didianList", [](const DidianData& c) {
        return std::vector<std::pair<const char*, std::string>>{
            {"didianName", c.didian_name}, {"didianSet_1", c.didian_set_1}, {"didianSet_2", c.didian_set_2}};
    });
    check_cards(report, name, level.wuqi_list, d, "wuqiList", [](const WuqiData& c) {
        return std::vector<std::pair<const char*, std::string>>{
            {"wuqiName", c.wuqi_name}, {"wuqiSet_1", c.wuqi_set_1}, {"wuqiSet_2", c.wuqi_set_2}};
    });
    // A case with three categories must have no motive cards at all, so the expected count is 0
    // and not d.
    check_cards(report, name, level.dongji_list, d == 4 ? 4 : 0, "dongjiList", [](const DongjiData& c) {
        return std::vector<std::pair<const char*, std::string>>{{"dongjiSet_1", c.dongji_set_1}};
    });
    check_card_names(report, name, level);

    // Dialogue.
    const auto* dialogue =
        object.contains("duihuaList") && object["duihuaList"].is_array() ? &object["duihuaList"] : nullptr;
    // A missing or wrongly typed list counts as 0 lines. That fails the range test below and also
    // keeps the loop from touching the null pointer.
    const size_t lines = dialogue ? dialogue->size() : 0;
    if (lines < MIN_DIALOGUE || lines > MAX_DIALOGUE) {
        report.fail(name + " · duihuaList", "holds " + std::to_string(lines) + " lines; a case has " +
                                                std::to_string(MIN_DIALOGUE) + " to " +
                                                std::to_string(MAX_DIALOGUE));
    }
    for (size_t i = 0; i < lines; ++i) {
        const auto& line = (*dialogue)[i];
        const std::string where = name + " · dialogue line " + std::to_string(i + 1);
        if (!line.is_object()) {
            report.fail(where, "is not an object");
            continue;
        }
        const auto record = DuihuaData::from_dict(line);
        check_text(report, where, record.duihua, "\"duihua\"");
        // An empty code stands for speaker 0. Text that is not a whole number becomes -1, so the
        // range test rejects it together with codes above 7.
        int speaker =
            record.duihua_id.empty() ? 0 : json_read::whole_from_text(record.duihua_id).value_or(-1);
        if (speaker < 0 || speaker > MAX_SPEAKER) {
            report.fail(where, "speaker code \"" + record.duihua_id + "\" is not 0 to 7");
        }
    }

    // Evidence and its formal facts.
    std::vector<SourcedClause> clauses;
    // Looked up with [] throughout, which gives 0 for a kind that never appeared.
    std::map<int, int> kind_count;
    const auto* evidence =
        object.contains("zhengjuList") && object["zhengjuList"].is_array() ? &object["zhengjuList"] : nullptr;
    if (!evidence) {
        report.fail(name, "\"zhengjuList\" is missing or not a list");
    }
    // Without a list the checks go on with 0 pages, so the missing page kinds are reported as
    // well.
    const size_t pages = evidence ? evidence->size() : 0;
    for (size_t i = 0; i < pages; ++i) {
        const auto& page = (*evidence)[i];
        std::string where = name + " · evidence " + std::to_string(i + 1);
        if (!page.is_object()) {
            report.fail(where, "is not an object; the browser would show an empty page");
            continue;
        }
        const auto record = ZhengjuData::from_dict(page);
        where += " (kind " + std::to_string(record.id) + ")";
        ++kind_count[record.id];
        if (record.id < DEATH_REASON || record.id > ROLE_3) {
            report.fail(where, "kind is not 0 to 6");
        }
        check_text(report, where, record.text, "\"text\"");
        // The contains test has to come first: [] on a const JSON object must not be used with a
        // key that is absent.
        if (!page.contains("logic") || !page["logic"].is_array() || page["logic"].empty()) {
            report.fail(where, "\"logic\" must list the formal facts the page states");
            continue;
        }
        for (const auto& formula : page["logic"]) {
            if (!formula.is_string()) {
                report.fail(where, "a \"logic\" entry is not text");
                continue;
            }
            // A formula that fails to parse adds no clause, and the proof below still runs on the
            // rest. A later report of several solutions may therefore only be a result of the bad
            // formula.
            auto parsed = parse_formula(formula.get<std::string>(), d);
            if (!parsed.error.empty()) {
                report.fail(where, "formula \"" + formula.get<std::string>() + "\": " + parsed.error);
                continue;
            }
            for (auto& clause : parsed.clauses) {
                // Stores the page index from 0, while the reports count pages from 1. The clause
                // is moved out, so parsed must not be read for it afterwards.
                clauses.push_back({std::move(clause), i, record.id});
            }
        }
    }
    if (kind_count[DEATH_REASON] < 1) {
        report.fail(name, "has no death-reason page (kind 0)");
    }
    if (kind_count[CLUE] < 1) {
        report.fail(name, "has no clue page (kind 1)");
    }
    for (int kind = ROLE_1; kind <= ROLE_3; ++kind) {
        if (kind_count[kind] != 1) {
            report.fail(name, "has " + std::to_string(kind_count[kind]) + " pages of kind " +
                                  std::to_string(kind) + "; characters 1 to 3 have one page each");
        }
    }
    summary.has_puzzle_page = kind_count[MITI] > 0;
    summary.has_hint_page = kind_count[EXTRA_TIP] > 0;
    // A case whose record names a puzzle kind carries a mini-puzzle; it and only it has a puzzle page.
    const bool has_puzzle = level.miti_kind != PuzzleKind::NONE;
    // Tells a case that has no puzzle from one whose field is present but was not recognised; both
    // read as NONE.
    if (object.contains("mitiKind") && !has_puzzle) {
        report.fail(name, "\"mitiKind\" " + json_read::text_for_log(object.at("mitiKind")) +
                              " names no puzzle kind; the case is played without a puzzle");
    }
    if (has_puzzle && kind_count[MITI] != 1) {
        report.fail(name, "has " + std::to_string(kind_count[MITI]) +
                              " puzzle pages (kind 3); the cases with a mini-puzzle have exactly one");
    }
    if (!has_puzzle && kind_count[MITI] != 0) {
        report.fail(name, "has a puzzle page (kind 3) but no mini-puzzle to unlock it");
    }

    // Solution list shape.
    if (static_cast<int>(level.zhengxiong_list.size()) != d ||
        std::any_of(level.zhengxiong_list.begin(), level.zhengxiong_list.end(),
                    [d](int v) { return v < 1 || v > d; })) {
        report.fail(name + " · zhengxiongList", tuple_text(level.zhengxiong_list) + " must hold " +
                                                    std::to_string(d) + " card numbers from 1 to " +
                                                    std::to_string(d));
    }

    // Fairness.
    std::vector<Clause> all;
    // The solver takes bare clauses; the list with sources is kept for the runs that leave pages
    // out.
    for (const auto& sc : clauses) {
        all.push_back(sc.clause);
    }
    // Uniqueness comes before deduction: the steps below compare against one solution, so there
    // must be exactly one.
    const auto count = count_solutions(d, all);
    if (count.count == 0) {
        std::string blame;
        for (size_t i = 0; i < pages; ++i) {
            // Drops one page at a time and solves again. If pages 2 and 5 contradict each other
            // and nothing else is wrong, leaving out either one helps and the report names "2, 5".
            // When no single page is enough, the list stays empty and the advice is omitted.
            if (count_solutions(d, clauses_without(clauses, -1, i)).count > 0) {
                blame += (blame.empty() ? "" : ", ") + std::to_string(i + 1);
            }
        }
        report.fail(name + " · clues",
                    "no assignment fits all the formal facts" +
                        (blame.empty() ? std::string() : "; dropping evidence " + blame + " would mend it"));
        return;
    }
    if (count.count > 1) {
        report.fail(name + " · clues", "more than one solution fits the formal facts: " +
                                           difference_text(count.found[0], count.found[1]));
        return;
    }
    // Refers into count.found, so count has to stay alive and unchanged until the end of the
    // function.
    const Assignment& solution = count.found[0];
    // Set before the deduction is judged, so a case with a unique solution that cannot be deduced
    // still has its answer matrix compared in check_answers.
    summary.solution = solution;
    summary.propagation = propagate(d, all);
    const auto& prop = summary.propagation;
    if (prop.contradiction) {
        report.fail(name + " · clues", "propagation met a contradiction: " + prop.contradiction_text);
        return;
    }
    // A unique solution is not enough for a fair case: the propagation rules must also settle
    // every cell, because a player reasons step by step and does not try out whole assignments.
    if (!prop.solved) {
        report.fail(name + " · clues", "the solution is unique but not reached by deduction: after " +
                                           std::to_string(prop.steps) + " reasoning steps " +
                                           std::to_string(prop.unknown_cells) +
                                           " cells stay open, so the player would have to guess");
        return;
    }
    // Compares the two ways of solving with each other. The test for an empty assignment must come
    // first, since the comparison dereferences it.
    if (!prop.assignment || !(*prop.assignment == solution)) {
        report.fail(name + " · clues",
                    "propagation reached a different assignment than the solution (checker fault)");
        return;
    }
    // Set only after both the solution count and the deduction agree. Failures found below do not
    // take it back; they concern the hint, the puzzle page and the stored tuple, not the proof.
    summary.proven = true;

    if (summary.has_hint_page) {
        // Propagates again without any kind 2 clause. The step count is kept even if this run gets
        // stuck, for the summary line.
        auto without_hint = propagate(d, clauses_without(clauses, EXTRA_TIP));
        summary.steps_without_hint = without_hint.steps;
        if (!without_hint.solved) {
            report.fail(name + " · extra hint",
                        "the case cannot be solved without the extra hint (kind 2); "
                        "a hint may shorten the way, never be the only way");
        }
    }
    // The opposite demand to the hint's: here a case that is still solved without the page is a
    // failure.
    if (summary.has_puzzle_page && propagate(d, clauses_without(clauses, MITI)).solved) {
        report.fail(name + " · puzzle evidence",
                    "the case is solved as well without the puzzle page (kind 3); "
                    "its clue must be worth unlocking");
    }

    // Built from the proven solution, so the list in the data is checked against the clues and
    // never used as a source for them.
    const auto tuple = culprit_tuple(solution);
    if (level.zhengxiong_list != tuple) {
        report.fail(name + " · zhengxiongList", tuple_text(level.zhengxiong_list) +
                                                    " is not the culprit's tuple " + tuple_text(tuple) +
                                                    " proven from the clues");
    }
    // Both numbers count from 0: character index 1 must hold weapon index 1, which the message
    // calls character 2 and weapon 2.
    if (position == 1 && (d != 3 || solution.card_of(WUQI, 1) != 1)) {
        report.fail(name, "the tutorial case needs three categories and weapon 2 with character 2");
    }
}

}  // namespace

// Fills report.cases in list order, then compares the finished cases with each other. An empty
// list is reported and simply leaves nothing to loop over.
void check_cases(const nlohmann::json& level_config, Report& report) {
    if (!level_config.is_array()) {
        report.fail("case list", "the top level is not a list");
        return;
    }
    if (level_config.empty()) {
        report.fail("case list", "holds no case");
    }
    int previous_nandu = 0;
    int position = 0;
    std::map<int, int> answer_ids;
    for (const auto& element : level_config) {
        if (!element.is_object()) {
            report.fail("case list",
                        "an element is not an object; it is dropped and the cases behind it move up");
            continue;
        }
        // Counts only objects, so a dropped element takes no number: in a list of object, 5,
        // object the last one stands at position 2 and its "id" must be 2.
        ++position;
        CaseSummary summary;
        check_one_case(element, position, previous_nandu, report, summary);
        // Keeps the highest value so far, so one low case does not lower the bar. With Nandu 1, 2,
        // 1, 1 both the third and the fourth case are reported against 2.
        previous_nandu = std::max(previous_nandu, summary.nandu);
        if (answer_ids.count(summary.answer_id)) {
            report.fail(case_name(position, summary.title),
                        "\"AnswerId\" " + std::to_string(summary.answer_id) + " is already used by case " +
                            std::to_string(answer_ids[summary.answer_id]));
        } else {
            // The first case to use an id keeps it, so each later duplicate is reported against
            // that first case.
            answer_ids[summary.answer_id] = position;
        }
        // Cases that failed are stored too, so later checks can still cover them. The summary is
        // moved from, so this must stay its last use in the loop.
        report.cases.push_back(std::move(summary));
    }
    // The difficulty shown follows the proof: among cases of the same size, more reasoning steps
    // never rate lower.
    for (const auto& a : report.cases) {
        // Looks at every ordered pair, so each clash is reported once, from the side with the
        // longer proof. Between cases of the same d, 40 steps at Nandu 1 against 30 steps at Nandu
        // 2 fails; equal step counts may be rated differently.
        for (const auto& b : report.cases) {
            if (a.proven && b.proven && a.d == b.d && a.propagation.steps > b.propagation.steps &&
                a.nandu < b.nandu) {
                report.fail(case_name(a.position, a.title),
                            "\"Nandu\" " + std::to_string(a.nandu) + " for " +
                                std::to_string(a.propagation.steps) + " reasoning steps is below case " +
                                std::to_string(b.position) + "'s " + std::to_string(b.nandu) + " for " +
                                std::to_string(b.propagation.steps) + "; a longer proof never rates lower");
            }
        }
    }
}

// Works on report.cases, so it finds nothing to check until check_cases has filled it. Each case
// goes through lookup, shape, entries and solution in that order, and stops at the first of these
// that fails.
void check_answers(const std::string& answer_json_text, Report& report) {
    const auto table = AnswerConfigData::from_json_string(answer_json_text);
    for (const auto& summary : report.cases) {
        const std::string where =
            case_name(summary.position, summary.title) + " · answer " + std::to_string(summary.answer_id);
        const auto* answer = table.get_answer_data_by_answer_id(summary.answer_id);
        if (!answer) {
            report.fail(where, "\"AnswerId\" names no answer in the answer table");
            continue;
        }
        // Such a size has already been reported by check_one_case and has no board to compare
        // with.
        if (summary.d != 3 && summary.d != 4) {
            continue;
        }
        const auto& rows = answer->answer_list;
        // 6 for d = 3 and 12 for d = 4.
        const size_t m = static_cast<size_t>(matrix_side(summary.d));
        // Must hold before the loops below, which index rows[i][j] without any bounds test.
        bool shaped = rows.size() == m &&
                      std::all_of(rows.begin(), rows.end(), [m](const auto& r) { return r.size() == m; });
        if (!shaped) {
            report.fail(where, "the matrix is not " + std::to_string(m) + " rows of " + std::to_string(m));
            continue;
        }
        bool entries_ok = true;
        for (size_t i = 0; i < m && entries_ok; ++i) {
            for (size_t j = 0; j < m; ++j) {
                int v = rows[i][j];
                bool shown = displayed(summary.d, static_cast<int>(i), static_cast<int>(j));
                // A displayed cell must be decided, so 0 is wrong there, while a hidden cell must
                // be exactly 0.
                if (shown ? (v != 1 && v != -1) : v != 0) {
                    report.fail(where, "entry [" + std::to_string(i) + "][" + std::to_string(j) + "] is " +
                                           std::to_string(v) +
                                           (shown ? "; a displayed cell is 1 or -1"
                                                  : "; the board never displays it, so it must be 0"));
                    // The break leaves only the inner loop; this flag ends the outer one, so a bad
                    // matrix is reported once and not for each cell.
                    entries_ok = false;
                    break;
                }
            }
        }
        // solution_matrix also puts 0 in the hidden cells, so whole matrices can be compared. A
        // case without a unique solution has nothing to compare with and is skipped.
        if (entries_ok && summary.solution && rows != solution_matrix(*summary.solution)) {
            report.fail(where, "the matrix differs from the proven solution; run casecheck --write-answers");
        }
    }
}

// Every case passed in must hold a solution, because it is dereferenced without a test. Each
// matrix row gets its own line of text, in the order of the cases.
std::string answer_table_text(const std::vector<CaseSummary>& cases) {
    std::ostringstream out;
    out << "[\n";
    for (size_t c = 0; c < cases.size(); ++c) {
        const auto matrix = solution_matrix(*cases[c].solution);
        out << "  {\"answer_id\": " << cases[c].answer_id << ", \"answer_list\": [\n";
        for (size_t i = 0; i < matrix.size(); ++i) {
            out << "    [";
            for (size_t j = 0; j < matrix[i].size(); ++j) {
                out << (j ? ", " : "") << matrix[i][j];
            }
            // JSON allows no comma after the last element, so the last row, like the last case
            // below, goes without one.
            out << "]" << (i + 1 < matrix.size() ? "," : "") << "\n";
        }
        out << "  ]}" << (c + 1 < cases.size() ? "," : "") << "\n";
    }
    out << "]\n";
    return out.str();
}

// Works in two passes: the first collects the valid steps by key, the second walks the known keys,
// so a missing step is noticed as well as a wrong one.
void check_guide(const nlohmann::json& guide_config, Report& report) {
    static constexpr auto KEYS = tutorial_keys();
    if (!guide_config.is_array()) {
        report.fail("tutorial", "the top level is not a list");
        return;
    }
    // Read as the game reads it, so a field the game would not take is a problem here too.
    std::map<std::string, GuideStepConfig> steps;
    for (size_t i = 0; i < guide_config.size(); ++i) {
        const auto& element = guide_config[i];
        const std::string where = "tutorial step " + std::to_string(i + 1);
        GuideStepConfig step = element.is_object() ? GuideStepConfig::from_dict(element) : GuideStepConfig{};
        if (!step.is_valid()) {
            report.fail(where, "is not an object with a \"key\"");
            continue;
        }
        // A copy, because step is moved into the map below while the key is still needed.
        const std::string key = step.key;
        if (std::find(std::begin(KEYS), std::end(KEYS), key) == std::end(KEYS)) {
            report.fail(where, "key \"" + key + "\" is not a tutorial key");
        } else if (steps.count(key)) {
            // The map keeps the earlier step, so the second pass judges the one that counts.
            report.fail(where, "key \"" + key + "\" appears twice; only the first would count");
        } else {
            steps.emplace(key, std::move(step));
        }
    }
    for (const char* key : KEYS) {
        const std::string where = std::string("tutorial \"") + key + "\"";
        auto it = steps.find(key);
        if (it == steps.end()) {
            report.fail(where, "is missing");
            continue;
        }
        const GuideStepConfig& step = it->second;
        if (step.text.empty()) {
            report.fail(where, "has no text");
        }
        // The areas without a pressable element close by a full-screen click; the headers, cells
        // and the quick-mark button are pressed through the cut-out, with the finger.
        const std::string k = key;
        // rfind with position 0 tests for a prefix: "quyu_3" is an area, while "quyu_7" and
        // "quyu_8" share the prefix but are pressed like the other elements.
        const bool area = k.rfind("quyu_", 0) == 0 && k != "quyu_7" && k != "quyu_8";
        if (area && step.mode != 1) {
            report.fail(where, "shows an area with nothing to press; it needs mode 1 (full-screen click)");
        }
        if (!area && (step.mode == 1 || step.jiantou != 1)) {
            report.fail(where, "points at an element the player must press; it needs mode 0 and jiantou 1");
        }
    }
}

// Builds one line of text for a case. An unproven case ends early, since its deduction figures may
// be unset or only partial.
std::string case_summary_line(const CaseSummary& s) {
    std::ostringstream out;
    out << case_name(s.position, s.title) << "  d=" << s.d << " Nandu " << s.nandu;
    if (!s.proven) {
        out << "  NOT PROVEN";
        return out.str();
    }
    const auto& p = s.propagation;
    out << "  unique, solved by deduction in " << p.steps << " steps (cells by rule: ";
    for (int r = 0; r < RULE_COUNT; ++r) {
        // The rule number serves as both the enum value and the index into by_rule, so the two
        // must keep the same order.
        out << (r ? ", " : "") << rule_name(static_cast<Rule>(r)) << " " << p.by_rule[r];
    }
    out << ")";
    if (s.has_hint_page) {
        out << "; without the hint " << s.steps_without_hint << " steps";
    }
    if (s.has_puzzle_page) {
        out << "; the puzzle page is needed";
    }
    return out.str();
}

}  // namespace casecheck
