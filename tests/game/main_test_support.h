#pragma once
// The headless app for the main screen and scene switching tests: setups on other data roots,
// platforms and developer settings, presses through the real dispatch, and the captured log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/button.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/ui_test_util.h"
#include "front/main_ui.h"
#include "services/ads_manager.h"
#include "services/scene_manager.h"
#include "support/headless_app.h"
#include "support/link_or_copy.h"

namespace main_test {

using test_support::fresh_dir;

// A data root that is the shipped one without some of its files (links to or copies of the rest).
inline std::string data_root_without(const std::vector<std::string>& left_out) {
    const std::filesystem::path assets = CASENOTES_TEST_ASSETS;
    const std::filesystem::path root = fresh_dir("main_data");
    auto skipped = [&](const std::filesystem::path& rel) {
        for (const auto& l : left_out)
            if (rel == l) return true;
        return false;
    };
    auto is_prefix = [&](const std::filesystem::path& rel) {
        for (const auto& l : left_out) {
            const std::string s = l, r = rel.generic_string() + "/";
            if (s.compare(0, r.size(), r) == 0) return true;
        }
        return false;
    };
    // Walk down only into folders that hold a file left out; link everything else whole.
    std::vector<std::filesystem::path> stack{""};
    while (!stack.empty()) {
        const std::filesystem::path rel = stack.back();
        stack.pop_back();
        std::filesystem::create_directories(root / rel);
        for (const auto& entry : std::filesystem::directory_iterator(assets / rel)) {
            const std::filesystem::path child = rel / entry.path().filename();
            if (skipped(child)) continue;
            if (entry.is_directory() && is_prefix(child))
                stack.push_back(child);
            else
                test_support::link_or_copy(entry.path(), root / child);
        }
    }
    return root.string();
}

// The shipped data root with a plain stand-in for the game scene, so switching is tested on its
// own.
inline std::string data_root_with_stub_game(std::vector<std::string> also_left_out = {}) {
    also_left_out.push_back("Scenes/game.json");
    const std::string root = data_root_without(also_left_out);
    std::ofstream(std::filesystem::path(root) / "Scenes/game.json")
        << R"({"type": "Control", "name": "Game", "props": {"anchors_preset": "full_rect"}})";
    return root;
}

struct Setup {
    std::string platform = "Linux";
    std::string data_dir = CASENOTES_TEST_ASSETS;
    std::string user_dir;
    DeveloperOverrides developer;
};

inline Setup on_data(std::string data_dir) {
    Setup s;
    s.data_dir = std::move(data_dir);
    return s;
}
inline Setup in_user_dir(std::string user_dir) {
    Setup s;
    s.user_dir = std::move(user_dir);
    return s;
}
inline Setup on_platform(std::string platform) {
    Setup s;
    s.platform = std::move(platform);
    return s;
}
inline Setup with_developer(DeveloperOverrides developer) {
    Setup s;
    s.developer = developer;
    return s;
}

// Options from a setup; a fresh user folder unless the setup names one.
inline Options main_options(const Setup& setup) {
    Options o;
    o.headless = true;
    o.user_dir = setup.user_dir.empty() ? fresh_dir("main_user") : setup.user_dir;
    o.data_dir = setup.data_dir;
    o.platform = setup.platform;
    o.developer = setup.developer;
    return o;
}

// The main scene is on screen after the first frame.
class MainApp : public test_support::HeadlessApp {
public:
    explicit MainApp(const Setup& setup = {}) : HeadlessApp(main_options(setup)) {
        // A named folder outlives the app, for the next one to start in.
        if (!setup.user_dir.empty()) keep_user_dir();
        app().step_frame();
    }
    // Another data root may hold other layouts under the same names.
    ~MainApp() {
        end_app();
        eng::clear_layout_cache();
    }

    const eng::LogCapture& log() { return app().log_history(); }
    bool logged(std::string_view fragment) { return log().contains(fragment); }
    int logged_count(std::string_view fragment) { return log().count(fragment); }

    MainUi* main() { return dynamic_cast<MainUi*>(services().scene->current_scene()); }
    // Builds the main scene anew, as entering it does.
    MainUi* rebuild_main() {
        services().scene->set_current_scene(eng::instantiate_layout("Scenes/main"));
        app().step_frame();
        return main();
    }

    template <class T = eng::Control>
    T* find(std::string_view name) {
        eng::Node* scene = services().scene->current_scene();
        return scene ? eng::find_by_name_as<T>(*scene, name) : nullptr;
    }

    void click(const eng::Control& control) {
        eng::test::click(tree(), control.global_center());
        app().step_frame();
    }
    // Clicks the named element of the current scene; fails the test when it cannot be pressed.
    void click(std::string_view name) {
        eng::Control* c = find(name);
        ASSERT_NE(c, nullptr) << name;
        ASSERT_TRUE(c->is_visible_in_tree()) << name;
        ASSERT_EQ(tree().control_at(c->global_center()), c) << name << " is covered";
        click(*c);
    }
};

// Stands in for the store's account plugin: records the requests and lets the test raise the
// account events.
class FakeAds : public AdsManager {
public:
    std::vector<std::string> calls;
    std::string open_id = "openid-1";
    std::string union_id = "unionid-1";

    void init_sdk() override { calls.push_back("init_sdk"); }
    void login() override { calls.push_back("login"); }
    void logout() override {
        AdsManager::logout();
        calls.push_back("logout");
    }
    std::string get_open_id() override { return open_id; }
    std::string get_union_id() override { return union_id; }
    void print_android_message(const std::string& message) override { calls.push_back("print:" + message); }
    void compliance_callback() override { calls.push_back("compliance_callback"); }
    void compliance_startup() override { calls.push_back("compliance_startup"); }
    void set_data_analysis_account_id() override { calls.push_back("set_data_analysis_account_id"); }
    void report_level(int level_index) override {
        calls.push_back("report_level:" + std::to_string(level_index));
    }
};

}  // namespace main_test
