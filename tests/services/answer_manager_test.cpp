#include "services/answer_manager.h"

#include <gtest/gtest.h>

#include "service_test_support.h"

TEST(AnswerManager, TableIsCopiedFromTheFileAndLookedUpFromTheFront) {
    test_support::DataRoot root(CASENOTES_TEST_FIXTURES "/data/cases");
    AnswerManager answers;
    answers.start();
    ASSERT_EQ(answers.answer_array.size(), 5u);
    const auto* answer = answers.get_answer_data_by_answer_id(101);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->answer_list.size(), 6u);
    EXPECT_EQ(answers.get_answer_data_by_answer_id(5), nullptr);
    // Reading again gives the same table, not a doubled one.
    answers.read_answer_json();
    EXPECT_EQ(answers.answer_array.size(), 5u);
}

TEST(AnswerManager, MissingFileLogsOneErrorAndLookupsGiveNone) {
    test_support::TempDir empty;
    test_support::DataRoot root(empty.path());
    test_support::QuietLog quiet;
    eng::LogCapture log;
    AnswerManager answers;
    answers.start();
    EXPECT_TRUE(answers.answer_array.empty());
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
