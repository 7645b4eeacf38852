// Scripts read a named property of a node as text.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app.h"
#include "app/script_runner.h"
#include "engine/button.h"
#include "engine/log.h"
#include "services/scene_manager.h"

TEST(ScriptRunnerPropertyTest, ExpectPropertyComparesTheValueAsText) {
    eng::set_log_echo(false);
    Options o;
    o.headless = true;
    o.data_dir = CASENOTES_TEST_ASSETS;
    o.user_dir = (std::filesystem::temp_directory_path() / "casenotes_script_property").string();
    App app(o);
    ASSERT_TRUE(app.init());
    auto* toggle = app.services().scene->current_scene()->make_child<eng::Button>("Toggle");
    toggle->set_toggle_mode(true);
    // The pressed state set here, on a button in toggle mode, is what the scripts below read back
    // as the text "true".
    toggle->set_pressed_no_signal(true);
    toggle->set_size({120, 60});

    // The first line of this script holds and the second does not, so the run must end non-zero
    // and the failure text must carry ":2:", the number of the failing script line.
    ScriptRunner ok(app);
    ok.load_text(
        "expect_property //Toggle button_pressed true\nexpect_property //Toggle size:x 120\n"
        "expect_property //Toggle name Toggle\n");
    EXPECT_NE(ok.run(), 0);  // "size:x" is no property of a control
    EXPECT_NE(ok.failure().find(":2:"), std::string::npos) << ok.failure();

    ScriptRunner good(app);
    good.load_text("expect_property //Toggle button_pressed true\nexpect_property //Toggle name Toggle\n");
    EXPECT_EQ(good.run(), 0) << good.failure();

    ScriptRunner wrong(app);
    wrong.load_text("expect_property //Toggle button_pressed false\n");
    EXPECT_EQ(wrong.run(), 1);
    // A mismatch has to show the value that was found, so the text holds "true" although the
    // script asked for "false".
    EXPECT_NE(wrong.failure().find("button_pressed is \"true\""), std::string::npos) << wrong.failure();
    ScriptRunner missing(app);
    // With both the property and the expected value left out there is nothing to compare, and that
    // must fail the run with 1, not pass it.
    missing.load_text("expect_property //Toggle\n");
    EXPECT_EQ(missing.run(), 1);
    eng::set_log_echo(true);
}
