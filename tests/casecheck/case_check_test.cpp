/*
 * Tests the rules for cases, answer tables and the guide by starting from data that passes and
 * breaking one thing at a time. good_case builds a solvable three-category case, check runs the
 * case rules on an array of them, and reports looks for a problem by parts of its place and its
 * rule. A passing report also carries the proven solution, from which the answer table is made and
 * then checked. Since a broken case may breach several rules at once, the tests look for the
 * expected problem and not for an exact list.
 */
#include "case_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace casecheck;
using nlohmann::json;

namespace {

// The name is the prefix and the number, such as "juese1". The tests on card texts that mention
// other cards rely on this form.
json card(const char* prefix, int k) {
    const std::string n = std::to_string(k);
    return {{std::string(prefix) + "Name", prefix + n},
            {std::string(prefix) + "Set_1", "一"},
            {std::string(prefix) + "Set_2", "二"}};
}

// The page's id is its kind, not its place in the list, so two pages of kind 1 share an id.
// Problems name both, as in "evidence 2 (kind 1)".
json page(int kind, std::vector<std::string> logic) {
    return {{"id", kind}, {"text", "证据"}, {"logic", logic}};
}

// A small fair three-category case: the tutorial's facts.
json good_case(int id) {
    // The id must equal the case's position in the array counted from 1, so callers number their
    // cases in order.
    json c = {{"id", id},
              {"title", "测试"},
              {"Nandu", 0},
              {"AnswerId", id},
              {"differentCluesNum", 3},
              {"deathCause", "死因"},
              {"victimName", "死者"},
              {"PreviouslyOn", "前情"},
              {"yiyanTips", "一言"},
              {"zhengxiongList", {3, 3, 1}}};
    for (int k = 1; k <= 3; ++k) {
        c["jueseList"].push_back(card("juese", k));
        c["didianList"].push_back(card("didian", k));
        c["wuqiList"].push_back(card("wuqi", k));
    }
    // These clues have one solution. J1 has W3 and P1, J2 has W2 and P2, which leaves W1 and P3
    // for J3. K = W1 then makes J3 the culprit, and that is the [3, 3, 1] in zhengxiongList, in
    // the order character, place, weapon. Changing a page here can shift the result of the tests
    // that replace pages by index.
    c["zhengjuList"] = {page(0, {"K = W1"}),  page(1, {"J2 = W2"}), page(1, {"J1 = P1"}),
                        page(4, {"J1 = W3"}), page(5, {"J2 = P2"}), page(6, {"J3 != P1"}),
                        page(2, {"W1 = P3"})};
    for (int i = 0; i < 4; ++i) {
        c["duihuaList"].push_back({{"duihua", "对白"}, {"duihuaId", i % 2 ? "2" : "1"}});
    }
    return c;
}

Report check(const json& cases) {
    Report report;
    check_cases(cases, report);
    return report;
}

// Both texts must be found within the same problem. A match of the place in one problem and of the
// rule in another does not count.
bool reports(const Report& report, const std::string& where, const std::string& rule) {
    for (const auto& p : report.problems) {
        if (p.where.find(where) != std::string::npos && p.rule.find(rule) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string all_problems(const Report& report) {
    std::string s;
    for (const auto& p : report.problems) {
        s += p.where + ": " + p.rule + "\n";
    }
    return s;
}

}  // namespace

TEST(CaseCheck, FairCasePassesAndItsAnswerTableMatches) {
    Report report = check(json::array({good_case(1)}));
    EXPECT_TRUE(report.ok()) << all_problems(report);
    ASSERT_EQ(report.cases.size(), 1u);
    EXPECT_TRUE(report.cases[0].proven);
    EXPECT_EQ(report.cases[0].propagation.steps, 6);

    // The table made from the proven cases goes straight back into the checker, with the same
    // report, so ok() below covers the case rules and the table together.
    check_answers(answer_table_text(report.cases), report);
    EXPECT_TRUE(report.ok()) << all_problems(report);
}

TEST(CaseCheck, BrokenCasesNameTheElementAndTheRule) {
    struct Row {
        const char* name;
        std::function<void(json&)> mutate;
        const char* where;
        const char* rule;
    };
    // Some rows change the logic and not the shape. "two solutions" swaps K = W1 for K != J1,
    // which leaves the board solved but the culprit either J2 or J3. "no solution" puts J3 at P1,
    // where another page already has J1.
    const Row rows[] = {
        {"id", [](json& c) { c["id"] = 5; }, "case 1", "stands at position 1"},
        {"d", [](json& c) { c["differentCluesNum"] = 5; }, "case 1", "only 3 and 4"},
        {"victim", [](json& c) { c.erase("victimName"); }, "case 1", "\"victimName\" is empty"},
        {"cards", [](json& c) { c["wuqiList"].erase(2); }, "case 1", "\"wuqiList\" holds 2 cards"},
        {"card text", [](json& c) { c["didianList"][1]["didianSet_2"] = ""; }, "didianList card 2",
         "\"didianSet_2\" is empty"},
        {"culprit",
         [](json& c) {
             // The clues still prove [3, 3, 1], so only the stated culprit is wrong.
             c["zhengxiongList"] = {2, 2, 2};
         },
         "zhengxiongList", "culprit's tuple [3, 3, 1]"},
        {"culprit range",
         [](json& c) {
             c["zhengxiongList"] = {3, 3};
         },
         "zhengxiongList", "must hold 3 card numbers"},
        {"two solutions", [](json& c) { c["zhengjuList"][0]["logic"] = {"K != J1"}; }, "clues",
         "the culprit may be J2 or J3"},
        {"no solution", [](json& c) { c["zhengjuList"][5]["logic"] = {"J3 = P1"}; }, "clues",
         "dropping evidence"},
        {"guess",
         [](json& c) {
             // J1 = W1 is given, and the rest hangs on two either-or clues. Supposing J1 = P3
             // rules out J2 = P3 and so needs W3 = P3, but P3 would already hold W1. So W3 = P2
             // and J2 = P3 must hold, which leaves P1 for J1. The solution is unique, yet it takes
             // a supposition to get there.
             c["zhengjuList"] = {page(0, {"K = W1"}),
                                 page(1, {"J1 = W1"}),
                                 page(1, {"P3 = W3 | J2 = P3"}),
                                 page(1, {"W3 = P2 | P3 = J1"}),
                                 page(4, {"J1 = W1"}),
                                 page(5, {"J1 = W1"}),
                                 page(6, {"J1 = W1"})};
             // This is the solution of the new clues, so the stated culprit is right and the guess
             // is what remains to be reported.
             c["zhengxiongList"] = {1, 1, 1};
         },
         "clues", "would have to guess"},
        {"hint needed",
         [](json& c) {
             // J1 = W3 moves from its own page to the page of kind 2, the extra hint. With the
             // hint the solution is unchanged; without it J1 and J3 could each have W1 or W3, so
             // the case would depend on the hint.
             c["zhengjuList"][3]["logic"] = {"K = W1"};
             c["zhengjuList"][6]["logic"] = {"J1 = W3"};
         },
         "extra hint", "without the extra hint"},
        {"formula", [](json& c) { c["zhengjuList"][1]["logic"] = {"J2 = M2"}; }, "evidence 2 (kind 1)",
         "four-category"},
        {"no logic", [](json& c) { c["zhengjuList"][2].erase("logic"); }, "evidence 3 (kind 1)", "\"logic\""},
        {"puzzle page", [](json& c) { c["zhengjuList"].push_back(page(3, {"J1 = P1"})); }, "case 1",
         "no mini-puzzle"},
        {"puzzle without its page", [](json& c) { c["mitiKind"] = "rune_flip"; }, "case 1",
         "the cases with a mini-puzzle have exactly one"},
        {"puzzle kind", [](json& c) { c["mitiKind"] = "dice"; }, "case 1",
         "\"mitiKind\" \"dice\" names no puzzle kind"},
        {"character pages", [](json& c) { c["zhengjuList"][5]["id"] = 1; }, "case 1", "pages of kind 6"},
        {"dialogue length", [](json& c) { c["duihuaList"].erase(0); }, "duihuaList", "holds 3 lines"},
        {"speaker", [](json& c) { c["duihuaList"][1]["duihuaId"] = 9; }, "dialogue line 2", "not 0 to 7"},
        {"card names another card", [](json& c) { c["wuqiList"][1]["wuqiSet_2"] = "一直放在didian3里"; },
         "wuqiList card 2", "names the card \"didian3\" of another category"},
        {"tutorial pairing",
         [](json& c) {
             // Swapping the weapons of J1 and J2 leaves J3 with W1 and P3, so the case is still
             // solvable with the same culprit and only the pairing expected of case 1 is broken.
             c["zhengjuList"][1]["logic"] = {"J2 = W3"};
             c["zhengjuList"][3]["logic"] = {"J1 = W2"};
         },
         "case 1", "weapon 2 with character 2"},
    };
    for (const auto& row : rows) {
        // Each row starts from a new good case, so the changes do not add up.
        json c = good_case(1);
        row.mutate(c);
        Report report = check(json::array({c}));
        EXPECT_TRUE(reports(report, row.where, row.rule)) << row.name << ":\n" << all_problems(report);
    }
}

TEST(CaseCheck, AnswerTableMustEqualTheProvenBoard) {
    Report report = check(json::array({good_case(1)}));
    // The table below is made from the proven board, so the case has to pass before the table can
    // serve as a starting point.
    ASSERT_TRUE(report.ok()) << all_problems(report);
    const json table = json::parse(answer_table_text(report.cases));

    struct Row {
        std::function<void(json&)> mutate;
        const char* rule;
    };
    // The rows try, in turn, a value in a cell that is never displayed, a 0 in a displayed cell, a
    // valid value that contradicts the solution, a grid of five rows and an unknown answer id.
    const Row rows[] = {
        {[](json& t) { t[0]["answer_list"][4][4] = 1; }, "never displays it, so it must be 0"},
        {[](json& t) { t[0]["answer_list"][0][0] = 0; }, "a displayed cell is 1 or -1"},
        {[](json& t) { t[0]["answer_list"][1][1] = -1; }, "differs from the proven solution"},
        {[](json& t) { t[0]["answer_list"].erase(5); }, "not 6 rows of 6"},
        {[](json& t) { t[0]["answer_id"] = 7; }, "names no answer"},
    };
    for (const auto& row : rows) {
        json t = table;
        row.mutate(t);
        // A copy keeps the proven cases to compare with and drops the problems of earlier rows.
        Report r = report;
        check_answers(t.dump(), r);
        EXPECT_TRUE(reports(r, "answer 1", row.rule)) << row.rule << ":\n" << all_problems(r);
    }
}

TEST(CaseCheck, NandusNeverFallAndAnswerIdsAreDistinct) {
    json second = good_case(2);
    json first = good_case(1);
    // The first case gets 2 while the second keeps good_case's 0, so the value falls from one case
    // to the next. Both problems are reported at the later case.
    first["Nandu"] = 2;
    second["AnswerId"] = 1;
    Report report = check(json::array({first, second}));
    EXPECT_TRUE(reports(report, "case 2", "never falls")) << all_problems(report);
    EXPECT_TRUE(reports(report, "case 2", "already used by case 1")) << all_problems(report);
}

TEST(CaseCheck, ACardTextMayNameItsOwnCategoryButNoOther) {
    json c = good_case(1);
    c["jueseList"][2]["jueseSet_2"] = "juese1的表弟";
    Report same = check(json::array({c}));
    EXPECT_TRUE(same.ok()) << all_problems(same);

    // The earlier edit stays in place, so the new problem comes from this place card naming a
    // character card.
    c["didianList"][0]["didianSet_1"] = "juese2常来的地方";
    Report other = check(json::array({c}));
    EXPECT_TRUE(reports(other, "didianList card 1", "names the card \"juese2\"")) << all_problems(other);
}

// Six cases, the last of which carries a mini-puzzle; its page 3 (J1 = P1) becomes the puzzle page.
json with_puzzle_case(bool other_pages_place_j1) {
    json cases = json::array();
    for (int id = 1; id <= 6; ++id) {
        cases.push_back(good_case(id));
    }
    // A case with a mitiKind must have exactly one page of kind 3, so the kind and the page are
    // set together.
    cases[5]["mitiKind"] = "sliding_tile";
    json& evidence = cases[5]["zhengjuList"];
    evidence[2] = page(3, {"J1 = P1"});
    // With these two pages weakened, J3 still gets W1 and P3 from the other pages, so the culprit
    // is known without the puzzle. J1 and J2 could still swap P1 and P2, and only the puzzle
    // page's J1 = P1 settles that. The page therefore counts as needed for the full board, not
    // just for the culprit.
    if (!other_pages_place_j1) {
        evidence[4]["logic"] = {"J2 = W2"};   // not "J2 = P2"
        evidence[5]["logic"] = {"J3 != P2"};  // not "J3 != P1"
    }
    return cases;
}

TEST(CaseCheck, APuzzlePageMustBeNeededToSolveTheCase) {
    Report needed = check(with_puzzle_case(false));
    EXPECT_TRUE(needed.ok()) << all_problems(needed);

    // J2 = P2 and J3 != P1 already place J1, so the puzzle would only repeat them.
    Report idle = check(with_puzzle_case(true));
    EXPECT_TRUE(reports(idle, "case 6", "solved as well without the puzzle page")) << all_problems(idle);
}

TEST(CaseCheck, ALongerProofNeverRatesLowerThanAShorterOneOfTheSameSize) {
    json hard = good_case(1);  // six steps
    json easy = good_case(2);
    // Stating J3's place and weapon outright shortens the proof without changing the solution.
    easy["zhengjuList"].push_back(page(1, {"J3 = P3", "J3 = W1"}));
    easy["Nandu"] = 1;
    Report report = check(json::array({hard, easy}));
    ASSERT_EQ(report.cases.size(), 2u);
    // The comparison means something only if the second case really takes fewer steps, so this is
    // confirmed before the rule is tested.
    ASSERT_LT(report.cases[1].propagation.steps, report.cases[0].propagation.steps);
    EXPECT_TRUE(reports(report, "case 1", "a longer proof never rates lower")) << all_problems(report);

    // Equal ratings are allowed: the longer proof only must not rate below the shorter one.
    hard["Nandu"] = 1;
    Report even = check(json::array({hard, easy}));
    EXPECT_TRUE(even.ok()) << all_problems(even);
}

TEST(GuideCheck, AreasUseFullScreenClicksAndPressedElementsTheFinger) {
    static const char* const KEYS[] = {"quyu_1",  "touxiang_1", "quyu_2",  "touxiang_2", "quyu_3", "quyu_4",
                                       "quyu_5",  "gezi_1",     "gezi_2",  "gezi_3",     "gezi_4", "gezi_5",
                                       "gezi_6",  "gezi_7",     "gezi_8",  "gezi_9",     "quyu_6", "quyu_7",
                                       "gezi_10", "gezi_11",    "gezi_12", "quyu_8"};
    json guide = json::array();
    for (const std::string key : KEYS) {
        // Keys starting with quyu_ are areas, apart from quyu_7 and quyu_8, which are pressed like
        // the touxiang_ and gezi_ entries. Areas take mode 1 and jiantou 0, the others mode 0 and
        // jiantou 1.
        bool area = key.rfind("quyu_", 0) == 0 && key != "quyu_7" && key != "quyu_8";
        guide.push_back({{"key", key}, {"text", "说明"}, {"mode", area ? 1 : 0}, {"jiantou", area ? 0 : 1}});
    }
    Report good;
    check_guide(guide, good);
    EXPECT_TRUE(good.ok()) << all_problems(good);

    json broken = guide;
    broken[0]["mode"] = 0;      // quyu_1: the card row has nothing to press
    broken[17]["jiantou"] = 0;  // quyu_7: the quick-mark button is pressed
    broken[21]["text"] = "";
    // The erase comes last because it moves later entries down by one, and the indexes 17 and 21
    // above count from the full list.
    broken.erase(8);  // gezi_2
    Report report;
    check_guide(broken, report);
    EXPECT_TRUE(reports(report, "\"quyu_1\"", "mode 1")) << all_problems(report);
    EXPECT_TRUE(reports(report, "\"quyu_7\"", "jiantou 1")) << all_problems(report);
    EXPECT_TRUE(reports(report, "\"quyu_8\"", "no text")) << all_problems(report);
    EXPECT_TRUE(reports(report, "\"gezi_2\"", "missing")) << all_problems(report);
}
