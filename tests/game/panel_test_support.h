#pragma once
// A headless app with an empty scene for the panels' scene tests: panels are built from their
// layouts under a backdrop, time runs on the fixed clock, presses go through the real dispatch.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "engine/control.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/ui_test_util.h"
#include "services/level_manager.h"
#include "services/scene_manager.h"

namespace panel_test {

inline std::string fresh_dir(const std::string& tag) {
    static int counter = 0;
    auto dir =
        std::filesystem::temp_directory_path() /
        ("casenotes_panel_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

class PanelApp {
public:
    explicit PanelApp(int level_index = 1, std::string platform = "Linux") {
        eng::set_log_echo(false);
        Options o;
        o.headless = true;
        o.user_dir = fresh_dir("app");
        o.data_dir = CASENOTES_TEST_ASSETS;
        app_ = std::make_unique<App>(o);
        EXPECT_TRUE(app_->init());
        app_->services().platform_name = std::move(platform);
        // An empty scene: only the panels under test take input or time.
        auto scene = std::make_unique<eng::Control>("Scene");
        scene->set_full_rect();
        scene->set_mouse_filter(eng::MouseFilter::IGNORE);
        scene_ = scene.get();
        app_->services().scene->set_current_scene(std::move(scene));
        app_->step_frame();
        if (level_index > 0) level().set_current_level_index(level_index);
    }
    ~PanelApp() { eng::set_log_echo(true); }

    App& app() { return *app_; }
    Services& services() { return app_->services(); }
    LevelManager& level() { return *services().level; }
    eng::SceneTree& tree() { return app_->tree(); }
    eng::Control& scene() { return *scene_; }

    template <class T>
    T* add(const std::string& layout) {
        std::unique_ptr<eng::Node> node = eng::instantiate_layout(layout);
        T* typed = dynamic_cast<T*>(node.get());
        EXPECT_NE(typed, nullptr) << layout;
        if (!typed) return nullptr;
        scene_->add_child(std::move(node));
        return typed;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->step_frame();
    }
    void wait(double seconds) { frames(static_cast<int>(std::lround(seconds / eng::FIXED_STEP))); }
    void click(const eng::Control& control) { eng::test::click(tree(), control.global_center()); }

private:
    std::unique_ptr<App> app_;
    eng::Control* scene_ = nullptr;
};

}  // namespace panel_test
