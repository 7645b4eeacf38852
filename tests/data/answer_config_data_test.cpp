/*
 * Checks how answer matrices are read from a file under the data root or straight from text, and
 * how they are looked up by id. Unusable elements are skipped or replaced without losing the rest
 * of the table. The tests also fix which problems are logged and which pass silently, using a log
 * capture that lives for the length of each test that needs one.
 */
#include "data/answer_config_data.h"

#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/log.h"

namespace {

using Matrix = AnswerConfigData::Matrix;

// Switches the engine's shared data root for one scope. The old root is saved before the
// constructor body replaces it, and the destructor puts it back even when a fatal assertion leaves
// the test early.
struct DataRoot {
    explicit DataRoot(const std::string& root) : saved(eng::data_root()) { eng::set_data_root(root); }
    ~DataRoot() { eng::set_data_root(saved); }
    std::string saved;
};

}  // namespace

TEST(AnswerConfigData, FixtureTableReadsRowsAndLookups) {
    DataRoot root(CASENOTES_TEST_FIXTURES "/data/cases");
    eng::LogCapture log;
    const auto reader = AnswerConfigData::load_from_path("Scripts/answer/answer_data.json");
    ASSERT_TRUE(reader.has_value());
    ASSERT_EQ(reader->answer_array.size(), 5u);  // the text element is skipped
    EXPECT_TRUE(log.lines().empty());

    // Duplicate key: the first in file order; 1.0 is a whole 1.
    const auto* first = reader->get_answer_data_by_answer_id(101);
    ASSERT_NE(first, nullptr);
    // Compares addresses, not contents: the lookup points into the reader's own array, so the
    // pointer must not outlive the reader.
    EXPECT_EQ(first, &reader->answer_array[0]);
    ASSERT_EQ(first->answer_list.size(), 6u);
    EXPECT_EQ(first->answer_list[1], (std::vector<int>{-1, 1, -1, 0, 0, 0}));

    // A row written as a number is skipped.
    EXPECT_EQ(reader->get_answer_list_by_answer_id(102), (Matrix{{1, -1}, {-1, 1}}));
    // Missing or non-list "answer_list": no rows.
    EXPECT_TRUE(reader->get_answer_list_by_answer_id(103).empty());
    EXPECT_TRUE(reader->get_answer_list_by_answer_id(104).empty());
    // An unknown id gives a null pointer here but an empty matrix from the list lookup. Only the
    // pointer tells an unknown id from a row without answers.
    EXPECT_EQ(reader->get_answer_data_by_answer_id(999), nullptr);
    EXPECT_TRUE(reader->get_answer_list_by_answer_id(999).empty());
}

TEST(AnswerConfigData, MissingFileLogsOneErrorWithPathAndCode) {
    DataRoot root(CASENOTES_TEST_FIXTURES "/data/cases");
    // The error is expected, so it is kept off the console; the capture still records it.
    eng::set_log_echo(false);
    eng::LogCapture log;
    EXPECT_FALSE(AnswerConfigData::load_from_path("Scripts/answer/none.json").has_value());
    eng::set_log_echo(true);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::ERROR);
    // The message carries the path as the caller gave it, without the data root.
    EXPECT_EQ(log.lines()[0].text, "无法打开答案配置文件: Scripts/answer/none.json，错误码: 2");
}

TEST(AnswerConfigData, TextThatIsNotAnArrayGivesAnEmptyTableSilently) {
    eng::LogCapture log;
    for (const char* text :
         {"", "not json", "{\"answer_id\": 1}", "42", "[1, 2", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["}) {
        EXPECT_TRUE(AnswerConfigData::from_json_string(text).answer_array.empty()) << text;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(AnswerConfigData, EntriesAreWholeNumbers) {
    eng::set_log_echo(false);
    eng::LogCapture log;
    const auto reader = AnswerConfigData::from_json_string(
        R"([{"answer_id": 7.0, "answer_list": [[1.0, -1.9, 0], ["x", 1]]}])");
    eng::set_log_echo(true);
    ASSERT_EQ(reader.answer_array.size(), 1u);
    EXPECT_EQ(reader.answer_array[0].answer_id, 7);
    // Fractions are cut toward zero, so -1.9 becomes -1. The text "x" becomes 0 and keeps its
    // place, so the 1 after it stays in the second column.
    EXPECT_EQ(reader.answer_array[0].answer_list, (Matrix{{1, -1, 0}, {0, 1}}));
    EXPECT_EQ(log.count("answer_list 元素格式错误"), 1);
}

TEST(AnswerConfigData, NeverDisplayedEntriesMustMatchToo) {
    const auto reader =
        AnswerConfigData::from_json_string(R"([{"answer_id": 1, "answer_list": [[1, 1], [0, 1]]}])");
    const Matrix player{{1, 0}, {0, 1}};
    // The whole matrix is compared: the single entry [0][1], 1 in the table and 0 from the player,
    // is enough to make the answers differ.
    EXPECT_NE(reader.get_answer_list_by_answer_id(1), player);
}
