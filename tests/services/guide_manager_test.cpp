/*
 * Drives GuideManager through recording fakes, from reading the step configuration to showing and
 * hiding a guide. A step (text, mode, finger) comes from the configuration and a target element
 * from the registry; show_guide() joins the two by key and hands them to the mask. The two sides
 * fail differently: a key without a step is still shown, with defaults and a warning, while a key
 * without a live target is refused. The last test runs start() against broken layout files to see
 * which parts are built anyway.
 */
#include "services/guide_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/guide_step_config.h"
#include "engine/canvas_item.h"
#include "engine/control.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "service_test_support.h"
#include "services/guide_views.h"

using nlohmann::json;

namespace {

// Records what the manager passes on instead of drawing. It is both an element and a GuideMaskView
// because set_guide_layer() takes a plain element, as a later test shows by handing it an
// eng::Node.
struct FakeMask : eng::Control, GuideMaskView {
    FakeMask() : eng::Control("FakeMask") {}
    void show_guide(eng::Control* target, const std::string& text, int jiantou) override {
        ++shown;
        last_target = target;
        last_text = text;
        last_jiantou = jiantou;
    }
    void hide_guide() override { ++hidden; }
    void set_step_mode(int mode) override { last_mode = mode; }
    // The -1 start values tell "never called" apart from a real 0, which is a valid mode and
    // finger value.
    int shown = 0, hidden = 0, last_jiantou = -1, last_mode = -1;
    eng::Control* last_target = nullptr;
    std::string last_text;
};

struct FakePages : eng::Control, GuideStepView {
    FakePages() : eng::Control("FakePages") {}
    void show_guide_step() override { ++shown; }
    void hide_guide_step() override { ++hidden; }
    int shown = 0, hidden = 0;
};

// Wires a manager to both fakes and counts guide_hidden events. Members are destroyed from the
// bottom up, so the lifetime of the connection ends first, and the mask, pages and target go
// before the manager that was given their addresses. The log capture is declared above the manager
// so that it covers the manager's whole life.
struct GuideManagerTest : ::testing::Test {
    GuideManagerTest() {
        guide.set_guide_layer(&mask);
        guide.set_guide_step(&pages);
        guide.guide_hidden.connect(life, [this] { ++hidden_events; });
    }
    test_support::QuietLog quiet;
    eng::LogCapture log;
    GuideManager guide;
    FakeMask mask;
    FakePages pages;
    eng::Control target{"Target"};
    eng::Lifetime life;
    int hidden_events = 0;
};

}  // namespace

TEST(GuideStepConfig, ReadsItsFourKeysWithDefaultsAndWritesThemBack) {
    test_support::QuietLog quiet;
    const GuideStepConfig full = GuideStepConfig::from_dict(
        json::parse(R"({"key": "gezi_1", "text": "点一下", "mode": 1, "jiantou": 1, "extra": 5})"));
    EXPECT_EQ(full, (GuideStepConfig{"gezi_1", "点一下", 1, 1}));
    // The unknown "extra" key is dropped on reading, so it does not come back when the step is
    // written.
    EXPECT_EQ(full.to_dict(), json::parse(R"({"key": "gezi_1", "text": "点一下", "mode": 1, "jiantou": 1})"));
    EXPECT_EQ(GuideStepConfig::from_dict(full.to_dict()), full);

    const GuideStepConfig empty = GuideStepConfig::from_dict(json::object());
    EXPECT_EQ(empty, (GuideStepConfig{"", "", 0, 0}));
    EXPECT_FALSE(empty.is_valid());
    EXPECT_TRUE(full.is_valid());
}

TEST_F(GuideManagerTest, ConfigurationKeepsValidObjectsInFileOrderAndTheFirstOfAKeyCounts) {
    // Nine entries go in and three come out: the four non-objects and the two objects without a
    // usable key are skipped.
    guide.load_guide_config_text(R"([
        {"key": "quyu_1", "text": "第一", "mode": 1},
        7, "quyu_2", null, [1],
        {"text": "没有键"},
        {"key": "", "text": "空键"},
        {"key": "gezi_1", "text": "格子", "jiantou": 1},
        {"key": "quyu_1", "text": "重复", "mode": 0}
    ])");
    // The repeated quyu_1 is kept in the list, hence 3 and not 2; only the lookup by key prefers
    // the first one.
    ASSERT_EQ(guide.get_guide_steps().size(), 3u);
    EXPECT_EQ(guide.get_guide_steps()[0].key, "quyu_1");
    EXPECT_EQ(guide.get_guide_steps()[1].key, "gezi_1");
    ASSERT_NE(guide.find_guide_step("quyu_1"), nullptr);
    EXPECT_EQ(guide.find_guide_step("quyu_1")->text, "第一");
    EXPECT_EQ(guide.find_guide_step("missing"), nullptr);
    EXPECT_FALSE(log.contains(eng::LogLevel::WARN, "GuideManager"));  // skipped without a message
}

TEST_F(GuideManagerTest, BrokenConfigurationsWarnAndLeaveNoSteps) {
    struct Case {
        const char* text;
        const char* warning;
    };
    for (const Case& c : {Case{"[{\"key\": ", "GuideManager: 引导配置 JSON 解析失败: "},
                          Case{"not json", "GuideManager: 引导配置 JSON 解析失败: "},
                          Case{R"({"key": "quyu_1"})", "GuideManager: 引导配置应为数组"},
                          Case{"42", "GuideManager: 引导配置应为数组"}}) {
        // Loads one good step before each broken text, so the empty list afterwards proves that a
        // failed load discards the old steps. A key alone is enough for a step to be kept.
        guide.load_guide_config_text(R"([{"key": "quyu_1"}])");
        ASSERT_EQ(guide.get_guide_steps().size(), 1u);
        // Drops earlier lines so that the warning found below can only come from this case.
        log.clear();
        guide.load_guide_config_text(c.text);
        EXPECT_TRUE(guide.get_guide_steps().empty()) << c.text;
        EXPECT_TRUE(log.contains(eng::LogLevel::WARN, c.warning)) << c.text;
    }
    // The parse warning carries the parser's own message.
    log.clear();
    // Any text beyond the fixed prefix must have come from the parser, so comparing lengths is
    // enough and the test does not depend on its wording.
    guide.load_guide_config_text("[1,");
    ASSERT_FALSE(log.lines().empty());
    EXPECT_GT(log.lines().back().text.size(), std::string("GuideManager: 引导配置 JSON 解析失败: ").size());
}

TEST_F(GuideManagerTest, ShippedConfigurationHasTheTwentyTwoKeys) {
    test_support::DataRoot root(CASENOTES_TEST_ASSETS);
    guide.load_guide_config();
    ASSERT_EQ(guide.get_guide_steps().size(), 22u);
    // An empty text would make show_guide() warn, so every shipped step needs one.
    for (const GuideStepConfig& step : guide.get_guide_steps()) EXPECT_FALSE(step.text.empty()) << step.key;
}

TEST_F(GuideManagerTest, MissingConfigurationFileWarnsWithItsPath) {
    test_support::TempDir empty;
    test_support::DataRoot root(empty.path());
    guide.load_guide_config();
    EXPECT_TRUE(guide.get_guide_steps().empty());
    EXPECT_TRUE(
        log.contains(eng::LogLevel::WARN, "GuideManager: 无法打开引导配置 Scripts/Config/GuideConfig.json"));
}

TEST_F(GuideManagerTest, ShowGuidePassesTheStepToTheMask) {
    guide.load_guide_config_text(R"([
        {"key": "full", "text": "全屏", "mode": 1, "jiantou": 0},
        {"key": "button", "text": "按钮", "mode": 2, "jiantou": 1},
        {"key": "finger2", "text": "二", "mode": 0, "jiantou": 2}
    ])");
    // One element may serve several keys; the registry does not ask for distinct targets.
    for (const char* key : {"full", "button", "finger2"}) guide.register_target(key, &target);
    guide.show_guide("full");
    EXPECT_EQ(mask.last_target, &target);
    EXPECT_EQ(mask.last_text, "全屏");
    EXPECT_EQ(mask.last_mode, 1);
    EXPECT_EQ(mask.last_jiantou, 0);
    guide.show_guide("button");
    EXPECT_EQ(mask.last_mode, 2);  // the mask maps every value but 1 to button mode
    EXPECT_EQ(mask.last_jiantou, 1);
    guide.show_guide("finger2");
    EXPECT_EQ(mask.last_jiantou, 2);
    // Showing a new guide over the current one does not hide it first, so three calls give three
    // shows and no guide_hidden event.
    EXPECT_EQ(mask.shown, 3);
    EXPECT_EQ(hidden_events, 0);
    EXPECT_FALSE(log.contains(eng::LogLevel::WARN, "GuideManager"));
}

TEST_F(GuideManagerTest, KeyWithoutStepIsShownEmptyInButtonModeWithoutFinger) {
    guide.load_guide_config_text(R"([{"key": "blank", "text": "", "mode": 1, "jiantou": 1}])");
    // Registered but absent from the configuration: the target is found, so the guide is shown,
    // and the missing step is replaced by empty text, mode 0 and finger 0.
    guide.register_target("unknown", &target);
    guide.register_target("blank", &target);
    guide.show_guide("unknown");
    EXPECT_EQ(mask.shown, 1);
    EXPECT_EQ(mask.last_text, "");
    EXPECT_EQ(mask.last_mode, 0);
    EXPECT_EQ(mask.last_jiantou, 0);
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "GuideManager: key \"unknown\" 在引导配置中无对应 text"));
    // An empty text warns too, but mode and finger still come from the step.
    guide.show_guide("blank");
    EXPECT_EQ(mask.last_mode, 1);
    EXPECT_EQ(mask.last_jiantou, 1);
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "GuideManager: key \"blank\" 在引导配置中无对应 text"));
}

TEST_F(GuideManagerTest, ShowGuideRefusesUnregisteredKeysAndMissingMaskWithoutAnEvent) {
    guide.load_guide_config_text(R"([{"key": "gezi_1", "text": "格子"}])");
    // The step exists here but no target was registered, the reverse of a key without a step.
    guide.show_guide("gezi_1");
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "GuideManager: key \"gezi_1\" 未注册，无法显示引导"));
    // Registered as none (a four-category board) reads back as unregistered.
    guide.register_target("gezi_1", nullptr);
    // The key's presence and its target are separate questions: a null registration counts as
    // present, yet show_guide() treats it like an absent one.
    EXPECT_TRUE(guide.has_registered_key("gezi_1"));
    EXPECT_EQ(guide.get_registered_target("gezi_1"), nullptr);
    // The same warning is expected again, so the earlier one must go or the next check would pass
    // without it.
    log.clear();
    guide.show_guide("gezi_1");
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "GuideManager: key \"gezi_1\" 未注册，无法显示引导"));
    // A freed element reads back as none as well.
    {
        // The inner scope destroys the element while its key stays registered, so the registry
        // must notice the death itself and not hand out a dangling pointer.
        eng::Control gone("Gone");
        guide.register_target("gezi_1", &gone);
        EXPECT_EQ(guide.get_registered_target("gezi_1"), &gone);
    }
    EXPECT_EQ(guide.get_registered_target("gezi_1"), nullptr);
    EXPECT_EQ(mask.shown, 0);

    // Restores a live target so that the missing mask is the only reason left to refuse.
    guide.register_target("gezi_1", &target);
    guide.set_guide_layer(nullptr);
    log.clear();
    guide.show_guide("gezi_1");
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "GuideManager: guide_layer 未设置"));
    EXPECT_EQ(mask.shown, 0);
    EXPECT_EQ(hidden_events, 0);
}

TEST_F(GuideManagerTest, RegistryReplacesAndUnregisters) {
    eng::Control other("Other");
    guide.register_target("quyu_1", &target);
    guide.register_target("quyu_1", &other);
    EXPECT_EQ(guide.get_registered_target("quyu_1"), &other);
    guide.unregister_target("quyu_1");
    guide.unregister_target("never");  // nothing happens
    EXPECT_FALSE(guide.has_registered_key("quyu_1"));
    EXPECT_EQ(guide.get_registered_target("quyu_1"), nullptr);
}

TEST_F(GuideManagerTest, HideRaisesGuideHiddenOnlyWhenThereIsSomethingToHide) {
    // The event depends on whether a layer is set, not on whether a guide is visible. Listeners
    // can therefore receive guide_hidden without a show before it.
    guide.hide_guide();  // nothing showing: still raised
    EXPECT_EQ(mask.hidden, 1);
    EXPECT_EQ(hidden_events, 1);
    guide.hide_guide_step();
    EXPECT_EQ(pages.hidden, 1);
    EXPECT_EQ(hidden_events, 2);
    guide.show_guide_step();
    EXPECT_EQ(pages.shown, 1);

    // With both parts gone, the two hide calls below raise nothing, so the count stays at the 2
    // reached above.
    guide.set_guide_layer(nullptr);
    guide.set_guide_step(nullptr);
    guide.hide_guide();
    guide.hide_guide_step();
    EXPECT_EQ(hidden_events, 2);
    guide.show_guide_step();
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "GuideManager: guide_step 未设置"));
    EXPECT_EQ(pages.shown, 1);
}

TEST_F(GuideManagerTest, PlainElementAsLayerStillClosesSteps) {
    // Any element will do as the layer; it gets hide_guide by name.
    eng::Node plain("Plain");
    guide.set_guide_layer(&plain);
    guide.hide_guide();
    // The event is raised even though an eng::Node offers no GuideMaskView to call.
    EXPECT_EQ(hidden_events, 1);
}

TEST(GuideManagerStart, BuildsTheLayerAndWarnsForEachMissingOrWrongPart) {
    test_support::QuietLog quiet;
    test_support::TempDir data;
    test_support::DataRoot root(data.path());
    std::filesystem::create_directories(data.file("guide"));
    // The mask is not a user-interface element; the pages and the configuration are missing.
    std::ofstream(data.file("guide/guide_mask.json")) << R"({"type": "Node", "name": "GuideMask"})";
    // Layouts are cached between loads, so one read by an earlier test could be used in place of
    // the file just written.
    eng::clear_layout_cache();
    eng::LogCapture log;
    GuideManager guide;
    guide.start();
    // The layer is created even when the mask and the pages both fail, and the getters for those
    // two then return none.
    ASSERT_NE(guide.get_layer(), nullptr);
    EXPECT_EQ(guide.get_layer()->layer(), GuideManager::GUIDE_LAYER);
    EXPECT_EQ(guide.get_guide_layer(), nullptr);
    EXPECT_EQ(guide.get_guide_step(), nullptr);
    EXPECT_TRUE(
        log.contains(eng::LogLevel::WARN, "GuideManager: 引导遮罩 guide/guide_mask 不是 Control 元素"));
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "GuideManager: 无法加载引导步骤 guide/guide_step"));
    EXPECT_TRUE(
        log.contains(eng::LogLevel::WARN, "GuideManager: 无法打开引导配置 Scripts/Config/GuideConfig.json"));

    // Now the mask is missing and the pages are the wrong kind.
    std::filesystem::remove(data.file("guide/guide_mask.json"));
    std::ofstream(data.file("guide/guide_step.json")) << R"({"type": "Node2D", "name": "GuideStep"})";
    // Needed again because the files changed on disk; without it the second manager could still be
    // given the first one's layouts.
    eng::clear_layout_cache();
    log.clear();
    GuideManager second;
    second.start();
    // A layout that cannot be loaded and one whose root is the wrong kind of element get different
    // messages; the two runs swap the faults so that mask and pages each meet both.
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "GuideManager: 无法加载引导遮罩 guide/guide_mask"));
    EXPECT_TRUE(
        log.contains(eng::LogLevel::WARN, "GuideManager: 引导步骤 guide/guide_step 不是 Control 元素"));
    second.hide_guide();  // no mask: nothing happens
    // Leaves no layout from this temporary folder behind for the tests that run afterwards.
    eng::clear_layout_cache();
}
