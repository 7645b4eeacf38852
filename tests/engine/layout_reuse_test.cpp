// A layout built many times over (the board's cells) reads its JSON once: later builds are the
// same tree with their own values and animations, and report the same faults each time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation_player.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/ui_test_util.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(LayoutReuse, RepeatedBuildsAreEqualIndependentAndReportEveryTime) {
    const fs::path dir = fs::temp_directory_path() / "casenotes_layout_reuse";
    fs::remove_all(dir);
    fs::create_directories(dir / "Scenes");
    test::DataRootScope root(dir.string());
    clear_layout_cache();
    std::ofstream(dir / "Scenes" / "cell.json") << R"({"type": "Control", "name": "Cell", "sparkle": 1,
        "children": [
          {"type": "Label", "name": "Text", "props": {"text": "甲", "font_size": 30, "colour": "#fff"}},
          {"type": "AnimationPlayer", "name": "Player",
           "animations": {"flash": {"length": 0.5, "tracks": [{"path": "Text:modulate:a", "keys": [[0, 0], [0.5, 1]]}]}}}
        ]})";
    LayoutFactory factory;
    register_engine_types(factory);
    std::unique_ptr<Node> first;
    for (int build = 0; build < 3; ++build) {
        LogCapture log;
        std::unique_ptr<Node> node = factory.instantiate("Scenes/cell");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->name(), "Cell");
        auto* text = node->find_as<Label>("Text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), "甲");
        EXPECT_EQ(text->font_size(), 30);
        EXPECT_EQ(log.count("sparkle"), 1) << build;
        EXPECT_EQ(log.count("colour"), 1) << build;
        auto* player = node->find_as<AnimationPlayer>("Player");
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->has_animation("flash"));
        EXPECT_DOUBLE_EQ(player->get_animation("flash")->length, 0.5);
        if (!first) {
            first = std::move(node);
            // Changing the first build's animation and text leaves later builds as written.
            first->find_as<AnimationPlayer>("Player")->get_animation("flash")->length = 9.0;
            first->find_as<Label>("Text")->set_text("乙");
        }
    }
    clear_layout_cache();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace eng
