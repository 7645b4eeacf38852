// The main screen with progress counters at their extremes, as a save written by another build or
// damaged by a bug may hold them: the page shows a real case, Start opens it, and the rank shows
// what there is to show.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/label.h"
#include "main_test_support.h"
#include "services/level_manager.h"
#include "services/save_manager.h"
#include "widgets/chenghao.h"
#include "widgets/xing.h"

using main_test::MainApp;

namespace {

// A save with these progress values (any JSON number) and a check code that matches.
void write_save(const std::string& user_dir, const nlohmann::json& progress) {
    MainApp writer(main_test::in_user_dir(user_dir));
    nlohmann::json record = SaveManager::get_default_save_data();
    record["progress"] = progress;
    record["other"]["new_user_tutorial"] = true;
    ASSERT_TRUE(writer.services().save->save_game(record));
}

}  // namespace

TEST(MainCountersTest, ExtremeCountersFromASaveShowARealCaseAndRank) {
    struct Case {
        const char* progress;
        const char* start_label;
        int opened_case;
        int stars;
        const char* badge;
    };
    const Case cases[] = {
        {R"({"highest_level_index": 2147483647, "current_star_level": 0, "current_title_level": 0})",
         "谜题12", 12, 0, "Textures/Images/ZTCH_0.png"},
        {R"({"highest_level_index": 1e300, "current_star_level": 1e300, "current_title_level": 1e300})",
         "谜题12", 12, 100, "Textures/Images/ZTCH_9.png"},
        {R"({"highest_level_index": -1, "current_star_level": -7, "current_title_level": -3})", "谜题01", 1,
         0, "Textures/Images/ZTCH_0.png"},
        {R"({"highest_level_index": 3, "current_star_level": 2, "current_title_level": 99})", "谜题04", 4, 2,
         "Textures/Images/ZTCH_9.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        const std::string user = test_support::fresh_dir("counters_user");
        write_save(user, nlohmann::json::parse(c.progress));
        MainApp app(main_test::in_user_dir(user));
        app.click("SelectButton");
        app.wait(1.0);
        auto* label = app.find<eng::Label>("StartButtonLabel");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.start_label);
        auto* xing = app.find<Xing>("Xing");
        ASSERT_NE(xing, nullptr);
        EXPECT_EQ(static_cast<int>(xing->star_kinds().size()), c.stars);
        auto* badge = app.find<Chenghao>("Chenghao");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->texture_path(), c.badge);
        app.click("StartButton");
        EXPECT_TRUE(app.logged("当前关卡索引: " + std::to_string(c.opened_case)));
        EXPECT_FALSE(app.logged("当前关卡索引: 0"));
        std::error_code ec;
        std::filesystem::remove_all(user, ec);
    }
}
