/*
 * Runs the save reset on temporary folders and checks three results together: the returned count,
 * what is left on disk and the log text. A table covers both files, no files and a backup alone,
 * and a second test makes the main file impossible to remove. The log capture starts after the
 * files are set up, just before the call.
 */
#include "services/save_reset.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "service_test_support.h"

namespace {

std::vector<std::string> texts(const eng::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.lines()) out.push_back(line.text);
    return out;
}

}  // namespace

TEST(SaveReset, DeletesWhatIsThereAndSaysSo) {
    test_support::QuietLog quiet;
    struct Case {
        bool main, backup;
        int expected;
    };
    for (const Case& c : {Case{true, true, 2}, Case{false, false, 0}, Case{false, true, 1}}) {
        test_support::TempDir dir;
        const std::string main = dir.file("save_game.dat");
        const std::string backup = dir.file("save_backup.dat");
        if (c.main) test_support::write_bytes(main, "x");
        // An empty backup still counts as a file: with no main file beside it, the expected result
        // is 1.
        if (c.backup) test_support::write_bytes(backup, "");
        eng::LogCapture log;
        EXPECT_EQ(delete_save_files(dir.path()), c.expected);
        EXPECT_FALSE(std::filesystem::exists(main));
        EXPECT_FALSE(std::filesystem::exists(backup));
        std::vector<std::string> expected{"开始删除存档文件..."};
        expected.push_back((c.main ? "✓ 主存档已删除: " : "- 主存档不存在: ") + main);
        expected.push_back((c.backup ? "✓ 备份存档已删除: " : "- 备份存档不存在: ") + backup);
        expected.push_back(c.expected > 0 ? "存档删除完成！共删除 " + std::to_string(c.expected) + " 个文件"
                                          : "没有找到需要删除的存档文件");
        // Comparing whole lists also fixes the order: heading, main file, backup, summary.
        EXPECT_EQ(texts(log), expected);
    }
}

TEST(SaveReset, AFileThatCannotBeRemovedIsReported) {
    test_support::QuietLog quiet;
    test_support::TempDir dir;
    // A non-empty folder under the file's name cannot be removed as a file.
    std::filesystem::create_directories(dir.file("save_game.dat") + "/inner");
    eng::LogCapture log;
    // The failed main file and the absent backup both add nothing, so the summary is the
    // nothing-found line despite the error.
    EXPECT_EQ(delete_save_files(dir.path()), 0);
    EXPECT_TRUE(log.contains(eng::LogLevel::ERROR, "✗ 删除主存档失败: " + dir.file("save_game.dat")));
    EXPECT_TRUE(log.contains("没有找到需要删除的存档文件"));
}
