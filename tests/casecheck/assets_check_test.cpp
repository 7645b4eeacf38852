/*
 * Checks how missing or repeated pictures and characters the font cannot draw are sorted into
 * problems, which make a report fail, and notes, which do not. The picture tests write small text
 * files under a temporary data root and hand the checker a report that already holds one case,
 * because the cases in the report decide which pictures are looked for. The font tests pass JSON
 * texts together with a data root. Findings are added to the report passed in, so each check
 * starts from a new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "case_check.h"

using namespace casecheck;
namespace fs = std::filesystem;

namespace {

// A data root in a fresh temporary folder, removed afterwards.
struct TempRoot {
    // The name is built from the running test, so a TempRoot can only be made inside a test body:
    // outside one, current_test_info() is null.
    fs::path path = fs::temp_directory_path() /
                    ("casecheck_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempRoot() { fs::create_directories(path); }
    ~TempRoot() { fs::remove_all(path); }
    // Writing to an existing path replaces its content, which the shared picture test uses to turn
    // one card's picture into a copy of another's.
    void touch(const std::string& relative, const std::string& content = "x") const {
        fs::create_directories((path / relative).parent_path());
        std::ofstream(path / relative) << content;
    }
};

// Position 1 matches the folder Textures/level/1 that the tests fill, and a d of 3 keeps pictures
// of a fourth category from being expected.
Report one_case_report() {
    Report report;
    CaseSummary c;
    c.position = 1;
    c.title = "测试";
    c.d = 3;
    report.cases.push_back(c);
    return report;
}

}  // namespace

TEST(PictureCheck, MissingFolderIsANoteUntilTheArtExistsThenEveryPictureCounts) {
    TempRoot root;
    Report before = one_case_report();
    check_pictures(root.path.string(), PictureMode::AUTO, before);
    EXPECT_TRUE(before.ok());
    EXPECT_EQ(before.notes.size(), 2u);  // the case folder and the shared pictures

    // One file in each of the two places is enough to end the leniency there: what is still
    // missing turns from a note into a problem.
    root.touch("Textures/level/1/juese_1.png");
    root.touch("Textures/Images/ZJLX_0.png");
    Report after = one_case_report();
    check_pictures(root.path.string(), PictureMode::AUTO, after);
    // Missing pictures are gathered into one problem per place, the case folder first and the
    // shared pictures second. The indexes below rely on that order, hence the ASSERT on the size.
    ASSERT_EQ(after.problems.size(), 2u);
    EXPECT_NE(after.problems[0].rule.find("juese_2.png"), std::string::npos);
    EXPECT_EQ(after.problems[0].rule.find("juese_1.png"), std::string::npos);
    EXPECT_NE(after.problems[0].rule.find("win_juese.png"), std::string::npos);
    EXPECT_EQ(after.problems[0].rule.find("dongji_"), std::string::npos);  // three categories only
    EXPECT_NE(after.problems[1].rule.find("ZTCH_0.png"), std::string::npos);

    Report strict = one_case_report();
    TempRoot empty;
    check_pictures(empty.path.string(), PictureMode::STRICT, strict);
    EXPECT_EQ(strict.problems.size(), 2u);
}

TEST(PictureCheck, TwoCardsOfOneCaseMustNotShareOnePicture) {
    TempRoot root;
    // The counter gives the nine cards the contents "card 1" to "card 9", so juese_2 holds "card
    // 2" and wuqi_3 holds "card 9" until it is overwritten below.
    int n = 0;
    for (const char* part : {"juese_", "didian_", "wuqi_"})
        for (int k = 1; k <= 3; ++k)
            root.touch(std::string("Textures/level/1/") + part + std::to_string(k) + ".png",
                       "card " + std::to_string(++n));
    // The photo and the win picture may repeat a card's content.
    root.touch("Textures/level/1/sizhe.png", "card 1");
    root.touch("Textures/level/1/win_juese.png", "card 1");
    Report distinct = one_case_report();
    check_pictures(root.path.string(), PictureMode::AUTO, distinct);
    // Other problems may be present here, so only the rule about equal pictures is looked for and
    // ok() is not asked.
    for (const auto& p : distinct.problems)
        EXPECT_EQ(p.rule.find("same picture"), std::string::npos) << p.rule;

    root.touch("Textures/level/1/wuqi_3.png", "card 2");  // the picture of juese_2
    Report shared = one_case_report();
    check_pictures(root.path.string(), PictureMode::AUTO, shared);
    const auto it = std::find_if(shared.problems.begin(), shared.problems.end(), [](const auto& p) {
        return p.rule.find("same picture") != std::string::npos;
    });
    ASSERT_NE(it, shared.problems.end());
    EXPECT_NE(it->rule.find("juese_2.png and wuqi_3.png"), std::string::npos) << it->rule;
}

TEST(FontCheck, ReportsCharactersWithoutAGlyphAndWhereTheyAreUsed) {
    Report report;
    const nlohmann::json texts = {{"a", "推理 ABC，。"},
                                  {"b", {"好", "\xEE\x80\x80 私用区"}}};  // U+E000 has no glyph
    check_font(CASECHECK_TEST_ASSETS, {texts}, report);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].rule.find("私用区"), std::string::npos);

    // The byte C3 opens a two-byte UTF-8 sequence, but the string ends there, so the text cannot
    // be decoded and must be reported as such.
    Report bad_utf8;
    check_font(CASECHECK_TEST_ASSETS, {nlohmann::json::array({std::string("ok\xC3"), "好"})}, bad_utf8);
    ASSERT_EQ(bad_utf8.problems.size(), 1u);
    EXPECT_NE(bad_utf8.problems[0].rule.find("invalid UTF-8"), std::string::npos);

    // A root without the font gives a note only, so the report stays ok although the same texts
    // failed above.
    Report no_font;
    TempRoot root;
    check_font(root.path.string(), {texts}, no_font);
    EXPECT_TRUE(no_font.ok());
    EXPECT_EQ(no_font.notes.size(), 1u);
}
