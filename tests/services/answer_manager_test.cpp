/*
 * Checks how the answer table is loaded, searched and cut down: start() takes it from a JSON file
 * under the data root, a lookup walks it from the front, and remove_answer() drops records by key.
 * Failures come at two moments. A file that cannot be opened is reported by start() itself, while
 * broken JSON stays silent until the first lookup. Tests that call start() set the data root
 * first, because the file is found through it.
 */
#include "services/answer_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/native_file.h"
#include "service_test_support.h"

TEST(AnswerManager, TableIsCopiedFromTheFileAndLookedUpFromTheFront) {
    test_support::DataRoot root(CASENOTES_TEST_FIXTURES "/data/cases");
    AnswerManager answers;
    answers.start();
    // Counts records, not distinct keys: 101 occurs twice in this fixture, so removing it in a
    // later test takes the count from 5 to 3.
    ASSERT_EQ(answers.answer_count(), 5u);
    const auto* answer = answers.get_answer_data_by_answer_id(101);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->answer_list.size(), 6u);
    EXPECT_EQ(answers.get_answer_data_by_answer_id(5), nullptr);
    // Reading again gives the same table, not a doubled one.
    answers.read_answer_json();
    EXPECT_EQ(answers.answer_count(), 5u);
}

TEST(AnswerManager, MissingFileLogsOneErrorAndLookupsGiveNone) {
    test_support::TempDir empty;
    test_support::DataRoot root(empty.path());
    test_support::QuietLog quiet;
    // Must exist before start(), which writes the error. The lookup on the empty table then adds
    // no second line.
    eng::LogCapture log;
    AnswerManager answers;
    answers.start();
    EXPECT_EQ(answers.answer_count(), 0u);
    EXPECT_EQ(answers.get_answer_data_by_answer_id(0), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::ERROR);
    EXPECT_TRUE(log.contains("无法打开答案配置文件: Scripts/answer/answer_data.json，错误码: "));
}

TEST(AnswerManager, QuickPassFlag) {
    AnswerManager answers;
    EXPECT_FALSE(answers.get_is_quick_pass_mode());
    answers.set_is_quick_pass_mode(true);
    EXPECT_TRUE(answers.get_is_quick_pass_mode());
}

TEST(AnswerManager, AnswersAreBuiltWhenFirstAskedForAndKeepTheirPlace) {
    test_support::DataRoot root(CASENOTES_TEST_FIXTURES "/data/cases");
    AnswerManager answers;
    answers.start();
    const auto* first = answers.get_answer_data_by_answer_id(101);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->answer_list.size(), 6u);  // the first record with the key, not the later [[9]]
    // Building another answer leaves the first one where it was.
    const auto* other = answers.get_answer_data_by_answer_id(102);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->answer_list, (std::vector<std::vector<int>>{{1, -1}, {-1, 1}}));
    // Compares addresses, not contents, so a pointer obtained earlier stays usable while other
    // answers are built.
    EXPECT_EQ(answers.get_answer_data_by_answer_id(101), first);
    answers.remove_answer(101);
    EXPECT_EQ(answers.get_answer_data_by_answer_id(101), nullptr);
    EXPECT_EQ(answers.answer_count(), 3u);  // both records with the key are gone
    EXPECT_NE(answers.get_answer_data_by_answer_id(103), nullptr);
}

TEST(AnswerManager, ABrokenTableSaysWhyAtItsFirstLookup) {
    test_support::TempDir dir;
    test_support::DataRoot root(dir.path());
    std::filesystem::create_directories(eng::native::to_path(dir.file("Scripts/answer")));
    // The text stops inside its first object, so the file opens but cannot be parsed. The
    // temporary stream closes at the end of the statement, so the bytes are written before start()
    // runs.
    std::ofstream(eng::native::to_path(dir.file("Scripts/answer/answer_data.json")))
        << R"([{"answer_id": 1,)";
    test_support::QuietLog quiet;
    eng::LogCapture log;
    AnswerManager answers;
    answers.start();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(answers.get_answer_data_by_answer_id(1), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::WARN);
    EXPECT_TRUE(log.contains("答案配置 Scripts/answer/answer_data.json: "));
}
