/*
 * Checks how one case object from the level configuration becomes a LevelData record. Missing keys
 * take defaults silently, while values of the wrong type take a default and leave a warning.
 * Several tests count the captured warnings, so a new or doubled message breaks them just as a
 * wrong value does. Lists differ in what they do with a bad element: some keep a blank in its
 * place, others leave it out.
 */
#include "data/level_config_data.h"

#include <gtest/gtest.h>

#include "engine/log.h"

using nlohmann::json;

namespace {

// Stops the console echo for warnings a test provokes on purpose; a LogCapture still receives
// them. The destructor turns the echo on whatever its earlier state, so a nested instance would
// end the silence for the outer one too.
struct QuietLog {
    QuietLog() { eng::set_log_echo(false); }
    ~QuietLog() { eng::set_log_echo(true); }
};

}  // namespace

TEST(LevelData, FullCaseObjectReadsEveryField) {
    // Every field gets a value other than its default, so a key that is not read shows up. The
    // unknown key "extra" must do no harm.
    const json data = json::parse(R"({
        "id": 4, "Nandu": 2, "AnswerId": 104, "differentCluesNum": 4, "PreviouslyOn": "前情",
        "jueseList": [{"jueseName": "甲", "jueseSet_1": "一", "jueseSet_2": "二"}],
        "didianList": [{"didianName": "书房", "didianSet_1": "a", "didianSet_2": "b"}],
        "wuqiList": [{"wuqiName": "刀", "wuqiSet_1": "c", "wuqiSet_2": "d"}],
        "dongjiList": [{"dongjiSet_1": "钱"}],
        "zhengjuList": [{"id": 1, "text": "线索"}],
        "deathCause": "刀伤", "title": "标题", "zhengxiongList": [1, 2, 3, 4],
        "duihuaList": [{"duihua": "你好", "duihuaId": 2}], "yiyanTips": "提示", "extra": 1})");
    const LevelData level = LevelData::from_dict(data);
    EXPECT_EQ(level.id, 4);
    EXPECT_EQ(level.nandu, 2);
    EXPECT_EQ(level.answer_id, 104);
    EXPECT_EQ(level.different_clues_num, 4);
    EXPECT_EQ(level.previously_on, "前情");
    EXPECT_EQ(level.juese_list, std::vector{JueseData("甲", "一", "二")});
    EXPECT_EQ(level.didian_list, std::vector{DidianData("书房", "a", "b")});
    EXPECT_EQ(level.wuqi_list, std::vector{WuqiData("刀", "c", "d")});
    EXPECT_EQ(level.dongji_list, std::vector{DongjiData("钱")});
    // Evidence is held three ways from the same list: as records, as texts and as ids. The next
    // two checks cover the parallel lists.
    EXPECT_EQ(level.zhengju_data_list, std::vector{ZhengjuData(1, "线索")});
    EXPECT_EQ(level.zhengju_list, std::vector<std::string>{"线索"});
    EXPECT_EQ(level.zhengju_list_id, std::vector<int>{1});
    EXPECT_EQ(level.death_cause, "刀伤");
    EXPECT_EQ(level.title, "标题");
    EXPECT_EQ(level.zhengxiong_list, (std::vector<int>{1, 2, 3, 4}));
    // The number 2 in the JSON is stored as the text "2".
    EXPECT_EQ(level.duihua_list, std::vector{DuihuaData("你好", "2")});
    EXPECT_EQ(level.yiyan_tips, "提示");
}

TEST(LevelData, OnlyIdGivesDefaultsAndCapitalisedKeysAreExact) {
    eng::LogCapture log;
    EXPECT_EQ(LevelData::from_dict(json{{"id", 3}}).id, 3);
    LevelData expected;
    expected.id = 3;
    // Comparing whole records shows that no other field moved from its default.
    EXPECT_EQ(LevelData::from_dict(json{{"id", 3}}), expected);
    // Small first letters are other keys and leave the defaults.
    const LevelData lower = LevelData::from_dict(json{{"nandu", 2}, {"answerId", 9}, {"previouslyOn", "x"}});
    EXPECT_EQ(lower, LevelData());
    EXPECT_EQ(LevelData::from_dict(json::object()), LevelData());
    // Absent and unknown keys are not worth a warning.
    EXPECT_TRUE(log.lines().empty());
}

TEST(LevelData, MalformedEvidenceKeepsParallelListsAndWarnsOnce) {
    QuietLog quiet;
    eng::LogCapture log;
    const LevelData level = LevelData::from_dict(
        json::parse(R"({"zhengjuList": [{"id": 1, "text": "a"}, 5, {"id": 2, "text": "b"}]})"));
    // The bad element leaves "" here and 0 among the ids, so one index still fits both lists.
    EXPECT_EQ(level.zhengju_list, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(level.zhengju_list_id, (std::vector<int>{1, 0, 2}));
    // The record list drops the bad element instead, so its indexes no longer match the other two:
    // "b" is at 1 here and at 2 there.
    EXPECT_EQ(level.zhengju_data_list.size(), 2u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::WARN);
    EXPECT_EQ(log.lines()[0].text, "zhengjuList item 格式错误(期望 Dictionary): 5");
}

TEST(LevelData, MalformedDialogueLineIsLeftOutWithOneWarning) {
    QuietLog quiet;
    eng::LogCapture log;
    const LevelData level = LevelData::from_dict(
        json::parse(R"({"duihuaList": [{"duihua": "a", "duihuaId": 1}, "text", {"duihua": "b"}]})"));
    // Unlike the evidence texts, the dialogue closes up around a bad element. Fatal, because index
    // 1 is read next.
    ASSERT_EQ(level.duihua_list.size(), 2u);
    EXPECT_EQ(level.duihua_list[1].duihua, "b");
    // A line without a speaker code is still a line. The single warning below belongs to the
    // "text" element, so the missing code added none.
    EXPECT_EQ(level.duihua_list[1].duihua_id, "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "duihuaList item 格式错误(期望 Dictionary): \"text\"");
}

TEST(DuihuaData, SpeakerCodeIsTextWhateverItsType) {
    struct Case {
        const char* json_text;
        const char* expected;
    };
    // A number with no fraction loses its ".0", so 3, 3.0 and "3" all give the same code. Null
    // reads like a missing key.
    for (const Case& c : {Case{R"({"duihuaId": 3})", "3"}, Case{R"({"duihuaId": "3"})", "3"},
                          Case{R"({"duihuaId": 3.0})", "3"}, Case{R"({"duihuaId": -2})", "-2"},
                          Case{R"({"duihuaId": 2.5})", "2.5"}, Case{R"({"duihuaId": null})", ""},
                          Case{R"({"duihuaId": true})", "true"}, Case{R"({})", ""}}) {
        EXPECT_EQ(DuihuaData::from_dict(json::parse(c.json_text)).duihua_id, c.expected) << c.json_text;
    }
}

TEST(LevelData, WholeNumbersKeepTheirWholePart) {
    const LevelData level = LevelData::from_dict(
        json::parse(R"({"id": 2.9, "Nandu": -1.5, "AnswerId": 1e3, "differentCluesNum": 3.0,
                                             "zhengxiongList": [1.7, 2.0, 3]})"));
    // Fractions are cut toward zero, not rounded: 2.9 gives 2 and -1.5 gives -1. A number in
    // exponent form such as 1e3 is read as 1000.
    EXPECT_EQ(level.id, 2);
    EXPECT_EQ(level.nandu, -1);
    EXPECT_EQ(level.answer_id, 1000);
    EXPECT_EQ(level.different_clues_num, 3);
    EXPECT_EQ(level.zhengxiong_list, (std::vector<int>{1, 2, 3}));
}

TEST(LevelData, WrongTypesTakeTheDefaultWithOneWarningEach) {
    QuietLog quiet;
    eng::LogCapture log;
    const LevelData level = LevelData::from_dict(json::parse(R"({
        "id": "7", "title": 12, "jueseList": {"jueseName": "x"}, "didianList": [3, {"didianName": 5}],
        "zhengxiongList": [1, "two"], "AnswerId": 1e20})"));
    EXPECT_EQ(level.id, 0);
    EXPECT_EQ(level.title, "");
    EXPECT_TRUE(level.juese_list.empty());
    // A card that is not an object stays in place as an empty card, so the row keeps its count.
    EXPECT_EQ(level.didian_list, (std::vector{DidianData(), DidianData()}));
    EXPECT_EQ(level.zhengxiong_list, (std::vector<int>{1, 0}));
    // A number beyond the range of int stops at the largest int instead of becoming the default.
    EXPECT_EQ(level.answer_id, std::numeric_limits<int>::max());
    // The seven are id, title, jueseList, the card 3, the didianName 5, the entry "two" and the
    // AnswerId that was too large.
    EXPECT_EQ(log.lines().size(), 7u);
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, eng::LogLevel::WARN) << line.text;
}

TEST(LevelData, NonObjectGivesTheEmptyRecord) {
    // json() is null, so the values cover a number, a list, null and text.
    for (const json& value : {json(5), json::array({1, 2}), json(), json("text")}) {
        EXPECT_EQ(LevelData::from_dict(value), LevelData()) << value.dump();
        EXPECT_EQ(JueseData::from_dict(value), JueseData()) << value.dump();
    }
}

TEST(LevelData, TheLocksCombinationIsReadWhereACaseHasOne) {
    QuietLog quiet;
    struct Case {
        const char* json;
        std::vector<int> digits;
        size_t warnings;
    };
    // A bad digit becomes 0 in its place, so the digits after it keep their positions. A value
    // that is not a list gives no digits at all, even when its text looks like a combination.
    const std::vector<Case> table = {
        {R"({"id": 9, "mitiPassword": [7, 3, 5]})", {7, 3, 5}, 0},
        {R"({"id": 8})", {}, 0},  // no lock: no key, no warning
        {R"({"id": 9, "mitiPassword": [7, "three", 5]})", {7, 0, 5}, 1},
        {R"({"id": 9, "mitiPassword": "735"})", {}, 1},
    };
    for (const Case& c : table) {
        // A fresh capture for each row keeps the warnings of one row out of the next row's count.
        eng::LogCapture log;
        EXPECT_EQ(LevelData::from_dict(json::parse(c.json)).miti_password, c.digits) << c.json;
        EXPECT_EQ(log.lines().size(), c.warnings) << c.json;
    }
}

TEST(LevelData, APuzzleKindIsReadByNameAndABadOneLeavesTheCaseWithoutAPuzzle) {
    struct Case {
        const char* json;
        PuzzleKind kind;
        bool warns;
    };
    // Names must match exactly, capitals included. A key that is present with an empty, numeric or
    // null value is a mistake and warns; a missing key is not.
    const std::vector<Case> table = {
        {R"({"id": 6, "mitiKind": "sliding_tile"})", PuzzleKind::SLIDING_TILE, false},
        {R"({"id": 7, "mitiKind": "pattern_order"})", PuzzleKind::PATTERN_ORDER, false},
        {R"({"id": 8, "mitiKind": "rune_flip"})", PuzzleKind::RUNE_FLIP, false},
        {R"({"id": 9, "mitiKind": "combination_lock"})", PuzzleKind::COMBINATION_LOCK, false},
        {R"({"id": 10, "mitiKind": "photo_jigsaw"})", PuzzleKind::PHOTO_JIGSAW, false},
        {R"({"id": 5})", PuzzleKind::NONE, false},  // no puzzle: no key, no warning
        {R"({"id": 6, "mitiKind": "Sliding_Tile"})", PuzzleKind::NONE, true},
        {R"({"id": 6, "mitiKind": ""})", PuzzleKind::NONE, true},
        {R"({"id": 6, "mitiKind": 6})", PuzzleKind::NONE, true},
        {R"({"id": 6, "mitiKind": null})", PuzzleKind::NONE, true},
    };
    for (const Case& c : table) {
        eng::LogCapture log;
        EXPECT_EQ(LevelData::from_dict(json::parse(c.json)).miti_kind, c.kind) << c.json;
        EXPECT_EQ(log.contains(eng::LogLevel::WARN, "mitiKind 无效"), c.warns) << c.json;
        // Both fragments must appear together or not at all: the warning names the bad key and
        // also says that the case has no puzzle.
        EXPECT_EQ(log.contains(eng::LogLevel::WARN, "本关没有谜题"), c.warns) << c.json;
    }
    // Every kind's name reads back as that kind.
    for (PuzzleKind k : {PuzzleKind::SLIDING_TILE, PuzzleKind::PATTERN_ORDER, PuzzleKind::RUNE_FLIP,
                         PuzzleKind::COMBINATION_LOCK, PuzzleKind::PHOTO_JIGSAW})
        EXPECT_EQ(puzzle_kind_from_name(puzzle_kind_name(k)), k);
    // NONE does not read back from its own name, so a case goes without a puzzle by leaving the
    // key out, not by naming it.
    EXPECT_EQ(puzzle_kind_from_name(puzzle_kind_name(PuzzleKind::NONE)), std::nullopt);
}
