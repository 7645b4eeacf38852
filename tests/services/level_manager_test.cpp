/*
 * Checks how LevelManager reads a list of cases, answers queries about the current one and keeps
 * the player's counters. Cases are numbered from 1, so a list of N answers for indexes 1 to N, and
 * 0 means there is no case. A typical test loads a list from the fixture folder or from a text,
 * sets the index and queries; the getters work from a cached copy of the selected case. Bad input
 * shows up as default values plus log lines, which an eng::LogCapture created before the call
 * collects for counting.
 */
#include "services/level_manager.h"

#include <gtest/gtest.h>

#include "data/json_read.h"
#include "service_test_support.h"

using nlohmann::json;
using test_support::QuietLog;

namespace {

// Gives each test a manager that has already read the fixture cases. What start() logged is kept
// beside it, because the capture itself ends with SetUp().
class LevelManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::DataRoot root(CASENOTES_TEST_FIXTURES "/data/cases");
        eng::LogCapture log;
        QuietLog quiet;
        levels.start();
        // Has to be read while the capture is still in scope; the tests see only this vector.
        start_lines = log.lines();
    }
    LevelManager levels;
    std::vector<eng::LogLine> start_lines;
};

}  // namespace

// An element that is not an object takes no index. The fixture list holds a 7, which costs one
// warning, and the case with id 2 answers at index 2, the highest index there is.
TEST_F(LevelManagerFixture, NonObjectsAreDroppedAndLaterCasesMoveUp) {
    EXPECT_EQ(levels.get_max_level_index(), 2);
    ASSERT_EQ(start_lines.size(), 1u);
    EXPECT_EQ(start_lines[0].level, eng::LogLevel::WARN);
    EXPECT_EQ(start_lines[0].text, "跳过无效的关卡数据: 7");
    levels.set_current_level_index(2);
    EXPECT_EQ(levels.get_current_level().at("id"), 2);
}

// The same getters run against two cases, so an answer left over from index 1 would show after the
// switch to index 2.
TEST_F(LevelManagerFixture, QueriesAnswerFromTheCurrentCase) {
    QuietLog quiet;
    levels.set_current_level_index(1);
    EXPECT_EQ(levels.get_current_level_index(), 1);
    EXPECT_EQ(levels.get_current_level_nandu(), 2);
    EXPECT_EQ(levels.get_current_level_different_clues_num(), 3);
    EXPECT_EQ(levels.get_current_level_answer_id(), 101);
    EXPECT_EQ(levels.get_current_level_previously_on(), "雨夜，庄园里传来一声枪响。");
    // The blank middle entry keeps its place, so the three texts still stand beside the three ids
    // of the next check.
    EXPECT_EQ(levels.get_current_level_zhengju_list(),
              (std::vector<std::string>{"死于枪伤。", "", "管家说他整夜都在厨房。"}));
    EXPECT_EQ(levels.get_current_level_zhengju_list_id(), (std::vector<int>{0, 0, 4}));
    EXPECT_EQ(levels.get_current_level_death_cause(), "枪伤");
    EXPECT_EQ(levels.get_current_level_title(), "雨夜庄园");
    EXPECT_EQ(levels.get_current_level_zhengxiong_list(), (std::vector<int>{2, 1, 3}));
    // This is a count, not the last id: with 3, the ids 0 to 2 exist, and id 3 is already out of
    // range.
    EXPECT_EQ(levels.get_current_level_duihua_max(), 3);
    EXPECT_EQ(levels.get_current_level_duihua_text_by_id(1), "那晚我在花园。");
    EXPECT_EQ(levels.get_current_level_duihua_id_value_by_id(0), 3);
    EXPECT_EQ(levels.get_current_level_duihua_id_value_by_id(1), 3);
    EXPECT_EQ(levels.get_current_level_duihua_id_value_by_id(2), 0);  // "duihuaId" missing
    EXPECT_EQ(levels.get_current_level_yiyan_tips(), "泥土不会说谎。");
    EXPECT_EQ(levels.get_juese_data_by_id(1), JueseData("园丁", "手上有泥", "昨夜未归"));
    EXPECT_EQ(levels.get_didian_data_by_id(2).didian_name, "酒窖");
    EXPECT_EQ(levels.get_wuqi_data_by_id(0).wuqi_name, "猎枪");

    levels.set_current_level_index(2);
    EXPECT_EQ(levels.get_current_level_nandu(), 0);  // "nandu" is not "Nandu"
    EXPECT_EQ(levels.get_current_level_answer_id(), 0);
    EXPECT_EQ(levels.get_dongji_data_by_id(2), DongjiData("为了爱"));
}

// Getters answer from a LevelData built out of the stored JSON. It is built again when the setter
// runs, even with an unchanged index, when the index field no longer matches the one it was built
// for, and after the list was read again.
TEST_F(LevelManagerFixture, CacheIsRebuiltOnSetAndOnlyWhenTheIndexDiffers) {
    QuietLog quiet;
    levels.set_current_level_index(1);
    // Kept only to compare addresses: queries in between must go on returning the same object.
    const LevelData* cached = &levels.get_current_level_data();
    // Changes the stored JSON without telling the manager. Index 1 is element 0 of level_list, as
    // the index counts from 1.
    levels.level_list[0]["title"] = "改过的标题";
    // Same index: the cache stands.
    EXPECT_EQ(levels.get_current_level_title(), "雨夜庄园");
    EXPECT_EQ(&levels.get_current_level_data(), cached);
    // Setting the unchanged index reads the stored object again.
    levels.set_current_level_index(1);
    EXPECT_EQ(levels.get_current_level_title(), "改过的标题");
    // An index changed behind the setter's back is noticed by the next query.
    levels.current_level_index = 2;
    EXPECT_EQ(levels.get_current_level_different_clues_num(), 4);
    // Reading the list again drops the cache.
    {
        test_support::DataRoot root(CASENOTES_TEST_FIXTURES "/data/cases");
        QuietLog quiet;
        // Replaces level_list with what the file holds, so the title edited above is gone along
        // with the cache built from it.
        levels.init_level_list();
    }
    levels.current_level_index = 1;
    EXPECT_EQ(levels.get_current_level_title(), "雨夜庄园");
}

// The fixture has two cases, so 0, -1, 3 and 1000 lie on both sides of the range 1 to 2. A query
// there returns the default value of its type and must not read outside the list.
TEST_F(LevelManagerFixture, OutOfRangeQueriesGiveEmptyValuesWithOneWarningEach) {
    QuietLog quiet;
    for (int index : {0, -1, 3, 1000}) {
        // Assigned before the capture starts, so the capture holds nothing but the lines of the
        // queries.
        levels.current_level_index = index;
        eng::LogCapture log;
        EXPECT_TRUE(levels.get_current_level().empty());
        EXPECT_EQ(levels.get_current_level_data(), LevelData());
        EXPECT_EQ(levels.get_current_level_nandu(), 0);
        EXPECT_EQ(levels.get_current_level_title(), "");
        EXPECT_TRUE(levels.get_current_level_zhengju_list().empty());
        EXPECT_EQ(levels.get_current_level_duihua_text_by_id(0), "");
        EXPECT_EQ(levels.get_current_level_duihua_id_value_by_id(0), 0);
        EXPECT_EQ(levels.get_current_level_duihua_max(), 0);
        EXPECT_EQ(levels.get_juese_data_by_id(0), JueseData());
        // Nine queries ran since the capture began. Each one warns again, even for the same bad
        // index, and a query that also takes an id warns once for the missing case without a
        // second line for the id.
        EXPECT_EQ(log.lines().size(), 9u) << index;
        for (const auto& line : log.lines()) EXPECT_EQ(line.level, eng::LogLevel::WARN);
    }
    levels.set_current_level_index(1);
    eng::LogCapture log;
    // With a valid case the id is checked in the same way: 3 is one past the last line of dialogue
    // and -1 lies below the first. The three queries give three warnings.
    EXPECT_EQ(levels.get_current_level_duihua_text_by_id(3), "");
    EXPECT_EQ(levels.get_current_level_duihua_id_value_by_id(-1), 0);
    EXPECT_EQ(levels.get_juese_data_by_id(3), JueseData());
    EXPECT_EQ(log.lines().size(), 3u);
}

// A refused list counts as no list: load_level_list_text() returns false, the highest index is 0
// and the log gives the reason.
TEST(LevelManager, UnreadableListsStayEmptyWithTheErrorLine) {
    QuietLog quiet;
    LevelManager levels;
    {
        // The folder has no files in it, so the config file cannot be opened, which gives a
        // different message from a file with bad contents.
        test_support::TempDir empty;
        test_support::DataRoot root(empty.path());
        eng::LogCapture log;
        levels.init_level_list();
        EXPECT_TRUE(
            log.contains(eng::LogLevel::ERROR, "无法打开关卡配置文件: Scripts/Config/LevelConfig.json"));
    }
    // The line the format gives, then one that says why, with the parser's position.
    const std::pair<const char*, const char*> cases[] = {
        {"{}", "顶层是对象，不是数组"},
        {"not json", "不是 JSON: parse error at line 1, column 2"},
        {"", "unexpected end of input"},
        {"[1,", "(第 4 字节)"},
        {"\"list\"", "顶层是文本，不是数组"},
        // Faults inside a case or after the list refuse the whole list, as a fault anywhere else.
        {"[{\"a\": 1}, {\"b\": tru}]", "不是 JSON"},
        {"[{\"a\": 1}, [\"x\" 2]]", "不是 JSON"},
        {"[{\"a\": 1}] x", "不是 JSON"},
    };
    // One manager takes all the texts in turn, with a new capture for each, so the count of two
    // lines belongs to a single load.
    for (const auto& [text, why] : cases) {
        eng::LogCapture log;
        EXPECT_FALSE(levels.load_level_list_text(text));
        EXPECT_EQ(levels.get_max_level_index(), 0);
        ASSERT_EQ(log.lines().size(), 2u) << text;
        EXPECT_EQ(log.lines()[0].text, "关卡配置数据格式错误: 应为数组");
        EXPECT_EQ(log.lines()[1].level, eng::LogLevel::ERROR);
        // Only a part of the reason is compared. For "[1,", which is three bytes long, the parser
        // reports byte 4, the place just past the end.
        EXPECT_NE(log.lines()[1].text.find(why), std::string::npos) << log.lines()[1].text;
    }
    // The empty list: the main screen sets index N = 0, and the queries stay harmless.
    levels.set_current_level_index(levels.get_max_level_index());
    EXPECT_EQ(levels.get_current_level_title(), "");
}

// handle_save_data() sets all three counters on each call. An entry that is missing or is not a
// number gives 0, and so does a "progress" that is not an object.
TEST(LevelManager, SaveRecordSetsCountersAndLogsThem) {
    struct Case {
        const char* record;
        int highest, star, title;
    };
    QuietLog quiet;
    for (
        const Case& c : {
            Case{
                R"({"progress": {"highest_level_index": 5, "current_star_level": 3, "current_title_level": 1}})",
                5, 3, 1},
            Case{R"({})", 0, 0, 0},
            Case{R"({"progress": {"current_star_level": 4}})", 0, 4, 0},
            Case{R"({"progress": 12})", 0, 0, 0},
            Case{R"({"progress": {"highest_level_index": "5", "current_star_level": 2.0}})", 0, 2, 0},
        }) {
        LevelManager levels;
        // Starts from a value no row expects, so a counter that was left alone cannot pass for one
        // that was set to 0.
        levels.set_highest_level_index(9);
        eng::LogCapture log;
        levels.handle_save_data(json::parse(c.record));
        // No list is loaded, so there is no upper bound and 5 passes unchanged. In the last row
        // the text "5" is not converted and gives 0, while the number 2.0 gives 2.
        EXPECT_EQ(levels.get_highest_level_index(), c.highest) << c.record;
        EXPECT_EQ(levels.get_current_star_level(), c.star) << c.record;
        EXPECT_EQ(levels.get_current_title_level(), c.title) << c.record;
        EXPECT_TRUE(log.contains("最高关卡等级: " + std::to_string(c.highest)));
        EXPECT_TRUE(log.contains("当前星级: " + std::to_string(c.star)));
        EXPECT_TRUE(log.contains("当前称号等级: " + std::to_string(c.title)));
    }
}

// Counts the warnings that contain the fragment, adding each comparison as 0 or 1; lines of other
// levels never count. An empty fragment is found at position 0 of any text, so it counts all
// warnings.
int warnings(const eng::LogCapture& log, std::string_view fragment) {
    int n = 0;
    for (const auto& line : log.lines())
        n += line.level == eng::LogLevel::WARN && line.text.find(fragment) != std::string::npos;
    return n;
}

TEST(LevelManager, CountersFromASaveAreBroughtIntoTheirRangesWithOneWarningEach) {
    QuietLog quiet;
    constexpr int TOP = std::numeric_limits<int>::max();
    struct Case {
        const char* progress;
        int highest, star, title;
        int warnings;
    };
    // With a list of three cases: the highest solved case at most 3, nothing below 0.
    const Case cases[] = {
        {R"({"highest_level_index": 2147483647})", 3, 0, 0, 1},
        {R"({"highest_level_index": 1e300, "current_star_level": 1e300, "current_title_level": 1e300})", 3,
         TOP, TOP, 3},
        {R"({"highest_level_index": -1, "current_star_level": -7, "current_title_level": -2147483648})", 0, 0,
         0, 3},
        {R"({"highest_level_index": -1e300, "current_star_level": 4294967296})", 0, TOP, 0, 2},
        {R"({"highest_level_index": 3, "current_star_level": 9, "current_title_level": 99})", 3, 9, 99, 0},
        {R"({"highest_level_index": 2.9, "current_star_level": -0.5})", 2, 0, 0, 0},
    };
    // Large values stop at the bound instead of wrapping: 4294967296 is 2 to the power 32, whose
    // low 32 bits are all 0, yet the star counter must end at the largest int.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        LevelManager levels;
        // Loaded before the save, so the bound of 3 is known when the counters arrive.
        ASSERT_TRUE(levels.load_level_list_text(R"([{"id": 1}, {"id": 2}, {"id": 3}])"));
        eng::LogCapture log;
        // A braced list whose only element is a pair starting with a string becomes an object in
        // nlohmann::json, here one with the single key "progress".
        levels.handle_save_data(json{{"progress", json::parse(c.progress)}});
        EXPECT_EQ(levels.get_highest_level_index(), c.highest);
        EXPECT_EQ(levels.get_current_star_level(), c.star);
        EXPECT_EQ(levels.get_current_title_level(), c.title);
        EXPECT_EQ(warnings(log, "超出范围"), c.warnings);
        EXPECT_EQ(warnings(log, ""), c.warnings) << "one warning per counter, no more";
        // The three lines of the format come after, in their order, with the values in range.
        const auto& lines = log.lines();
        // Stops the test here if lines are missing, since size() - 3 is unsigned and would wrap to
        // a huge index.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[lines.size() - 3].text, "最高关卡等级: " + std::to_string(c.highest));
        EXPECT_EQ(lines[lines.size() - 2].text, "当前星级: " + std::to_string(c.star));
        EXPECT_EQ(lines[lines.size() - 1].text, "当前称号等级: " + std::to_string(c.title));

        // Whatever the counters, the next case and the locks never overflow.
        EXPECT_GE(levels.get_next_open_level_index(), 1);
        // With all three cases solved the next open case stays at 3 instead of pointing past the
        // list.
        EXPECT_LE(levels.get_next_open_level_index(), 3);
    }

    // The save comes first at start, the list after: the bound waits for it, one warning.
    LevelManager levels;
    // One capture spans both steps: no warning while the number of cases is unknown, then one when
    // the list arrives.
    eng::LogCapture log;
    levels.handle_save_data(json::parse(R"({"progress": {"highest_level_index": 2147483647}})"));
    EXPECT_EQ(levels.get_highest_level_index(), TOP);
    EXPECT_EQ(warnings(log, ""), 0);
    ASSERT_TRUE(levels.load_level_list_text(R"([{"id": 1}, {"id": 2}])"));
    // Loading the list lowers a counter that is already set, here from the largest int to 2.
    EXPECT_EQ(levels.get_highest_level_index(), 2);
    EXPECT_EQ(warnings(log, "超出关卡数 2"), 1);
    EXPECT_EQ(levels.get_next_open_level_index(), 2);

    // A broken case list keeps what the save holds, so the next save cannot lose it.
    LevelManager broken;
    broken.handle_save_data(json::parse(R"({"progress": {"highest_level_index": 7}})"));
    EXPECT_FALSE(broken.load_level_list_text("not json"));
    EXPECT_EQ(broken.get_highest_level_index(), 7);
    // The kept 7 does not open anything: without cases the next open index is 0.
    EXPECT_EQ(broken.get_next_open_level_index(), 0);
}

// A case is open when its index is at most one past the highest solved case. With 1 solved, cases
// 1 and 2 are open and case 3 is locked.
TEST(LevelManager, LockedCasesAndTheNextOpenCaseAtTheExtremes) {
    constexpr int TOP = std::numeric_limits<int>::max();
    LevelManager levels;
    ASSERT_TRUE(levels.load_level_list_text(R"([{"id": 1}, {"id": 2}, {"id": 3}])"));
    struct Case {
        int highest;
        int next;
        bool locked_1, locked_2, locked_3;
    };
    // Below 0 counts as none solved, as the save's range has it.
    for (const Case& c :
         {Case{0, 1, false, true, true}, Case{1, 2, false, false, true}, Case{3, 3, false, false, false},
          Case{TOP, 3, false, false, false}, Case{-1, 1, false, true, true},
          Case{std::numeric_limits<int>::min(), 1, false, true, true}}) {
        SCOPED_TRACE(c.highest);
        levels.set_highest_level_index(c.highest);
        // The next case is the highest solved one plus 1, held between 1 and the list size: 0
        // gives 1, 1 gives 2 and 3 stays at 3. The largest int is in the table because adding 1 to
        // it would overflow.
        EXPECT_EQ(levels.get_next_open_level_index(), c.next);
        EXPECT_EQ(levels.is_level_locked(1), c.locked_1);
        EXPECT_EQ(levels.is_level_locked(2), c.locked_2);
        EXPECT_EQ(levels.is_level_locked(3), c.locked_3);
    }
}

TEST(LevelManager, CountersAndFlags) {
    LevelManager levels;
    // At 0 there is nothing to take away, so the counter stays where it is.
    levels.reduce_current_star_level();
    EXPECT_EQ(levels.get_current_star_level(), 0);
    levels.set_current_star_level(1);
    levels.reduce_current_star_level();
    EXPECT_EQ(levels.get_current_star_level(), 0);
    levels.set_current_star_level(-3);
    levels.reduce_current_star_level();
    // Reducing acts only above 0, and it does not lift a negative value to 0 either.
    EXPECT_EQ(levels.get_current_star_level(), -3);
    levels.set_current_star_level(9);
    levels.add_current_star_level();
    EXPECT_EQ(levels.get_current_star_level(), 10);
    levels.set_current_star_level(std::numeric_limits<int>::max());
    // Signed overflow is undefined behaviour in C++, so adding has to stop at the largest int.
    levels.add_current_star_level();
    EXPECT_EQ(levels.get_current_star_level(), std::numeric_limits<int>::max());

    levels.add_highest_level_index();
    levels.add_current_title_level();
    EXPECT_EQ(levels.get_highest_level_index(), 1);
    EXPECT_EQ(levels.get_current_title_level(), 1);

    EXPECT_FALSE(levels.get_is_quick_mark());
    levels.switch_is_quick_mark();
    EXPECT_TRUE(levels.is_quick_mark);
    levels.switch_is_quick_mark();
    EXPECT_FALSE(levels.get_is_quick_mark());
    levels.set_is_show_new_star_level(true);
    EXPECT_TRUE(levels.get_is_show_new_star_level());
}

// The reader of the list and the reader of a single case must agree on the depth limit. If the
// list let through more, a case would be counted and then fail when it is queried.
TEST(LevelManager, NestingLimitOfTheListMatchesTheCaseReader) {
    QuietLog quiet;
    // Builds a list of one case made of nested objects; 2 gives [{"a":{"a":1}}].
    auto nested_list = [](int levels_in_case) {
        std::string text = "[";
        for (int i = 0; i < levels_in_case; ++i) text += "{\"a\":";
        text += "1";
        for (int i = 0; i < levels_in_case; ++i) text += "}";
        return text + "]";
    };
    LevelManager levels;
    eng::LogCapture log;
    // The limit counts the levels inside a case without the bracket of the list: MAX_DEPTH objects
    // are accepted, one more is refused.
    ASSERT_TRUE(levels.load_level_list_text(nested_list(json_read::MAX_DEPTH)));
    levels.set_current_level_index(1);
    EXPECT_TRUE(levels.get_current_level().contains("a"));
    EXPECT_FALSE(log.contains("关卡数据解析失败"));
    EXPECT_FALSE(levels.load_level_list_text(nested_list(json_read::MAX_DEPTH + 1)));
    // Extreme nesting has to end in an ordinary refusal instead of using up the stack.
    EXPECT_FALSE(levels.load_level_list_text(std::string(100000, '[') + std::string(100000, ']')));
    // Arrays inside a case, around the deepest the list accepts: an accepted case always parses.
    int accepted = 0;
    // The object around the arrays is a level too, so a case here is depth + 1 levels deep, and
    // the loop runs across the limit from both sides.
    for (int depth = json_read::MAX_DEPTH - 3; depth <= json_read::MAX_DEPTH + 3; ++depth) {
        const std::string text = "[{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}]";
        // Where exactly the refusal starts is left open here; what counts is that an accepted list
        // can be queried.
        if (!levels.load_level_list_text(text)) continue;
        ++accepted;
        levels.set_current_level_index(1);
        EXPECT_TRUE(levels.get_current_level().contains("a")) << depth;
    }
    // Without this the loop would also pass if each depth were refused.
    EXPECT_GT(accepted, 0);
    EXPECT_FALSE(log.contains("关卡数据解析失败"));
}

TEST(LevelManager, ElementsKeepTheirTextAcrossWhitespaceAndEscapes) {
    QuietLog quiet;
    LevelManager levels;
    eng::LogCapture log;
    // Six elements, of which the two objects are kept. The first title holds a brace and an
    // escaped quote, and neither may end its element early.
    ASSERT_TRUE(levels.load_level_list_text(
        " [ {\"title\":\"a}\\\"b\"} ,\n\t\"x\" , 1.5e3 ,null, [ ] , {\"id\":2}\n]\n"));
    EXPECT_EQ(levels.get_max_level_index(), 2);
    EXPECT_EQ(log.count("跳过无效的关卡数据: "), 4);
    EXPECT_TRUE(log.contains("跳过无效的关卡数据: \"x\""));
    // The log shows the parsed value written out again, not the source text: 1.5e3 appears as
    // 1500.0 and the spaced brackets as [].
    EXPECT_TRUE(log.contains("跳过无效的关卡数据: 1500.0"));
    EXPECT_TRUE(log.contains("跳过无效的关卡数据: null"));
    EXPECT_TRUE(log.contains("跳过无效的关卡数据: []"));
    levels.set_current_level_index(1);
    EXPECT_EQ(levels.get_current_level_title(), "a}\"b");
    levels.set_current_level_index(2);
    EXPECT_EQ(levels.get_current_level().at("id"), 2);
}

// An integer beyond 64 bits is still valid JSON, and nlohmann::json holds it as a floating-point
// number, so neither the case nor the list is refused.
TEST(LevelManager, NumbersPastSixtyFourBitsDoNotCostTheList) {
    QuietLog quiet;
    LevelManager levels;
    eng::LogCapture log;
    ASSERT_TRUE(levels.load_level_list_text(R"([{"id": 123456789012345678901234567890, "title": "t"}, 5])"));
    EXPECT_EQ(levels.get_max_level_index(), 1);
    EXPECT_EQ(log.count("跳过无效的关卡数据: 5"), 1);
    levels.set_current_level_index(1);
    EXPECT_EQ(levels.get_current_level_title(), "t");
    // The 30-digit id does not fit the int field and ends at the largest int.
    EXPECT_EQ(levels.get_current_level_data().id, std::numeric_limits<int>::max());
}
