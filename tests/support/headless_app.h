#pragma once
// The real app, headless, in a fresh user folder, shared by the scene tests' harnesses: the
// fixed clock, an optional empty scene, and the step helpers. Each harness adds its own extras.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/app.h"
#include "engine/control.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "services/level_manager.h"
#include "services/scene_manager.h"

namespace test_support {

// The folders fresh_dir made, removed when the test program ends: data roots and user folders
// outlive the app that used them (a test may start a second app on the same folder), and the
// copies made where links are not allowed (Windows) are megabytes each.
class FreshDirs {
public:
    FreshDirs() = default;
    FreshDirs(const FreshDirs&) = delete;
    FreshDirs& operator=(const FreshDirs&) = delete;
    ~FreshDirs() {
        std::error_code ec;
        for (const auto& dir : dirs_) std::filesystem::remove_all(dir, ec);
    }
    void add(const std::filesystem::path& dir) { dirs_.push_back(dir); }

private:
    std::vector<std::filesystem::path> dirs_;
};

// A new, empty folder under the temp dir, unique within the run and across parallel runs.
inline std::string fresh_dir(const std::string& tag) {
    static int counter = 0;
    static FreshDirs made;
    auto dir = std::filesystem::temp_directory_path() /
               ("casenotes_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    made.add(dir);
    return dir.string();
}

// Headless options on the shipped data, in a fresh user folder named after the tag.
inline Options headless_options(const std::string& tag) {
    Options o;
    o.headless = true;
    o.user_dir = fresh_dir(tag);
    o.data_dir = CASENOTES_TEST_ASSETS;
    return o;
}

class HeadlessApp {
public:
    // Starts the app; the log stays quiet on the console while it lives.
    explicit HeadlessApp(const Options& options) : user_dir_(options.user_dir) {
        eng::set_log_echo(false);
        app_ = std::make_unique<App>(options);
        EXPECT_TRUE(app_->init());
    }
    explicit HeadlessApp(const std::string& tag) : HeadlessApp(headless_options(tag)) {}
    ~HeadlessApp() {
        app_.reset();
        std::error_code ec;
        if (remove_user_dir_) std::filesystem::remove_all(user_dir_, ec);
        eng::set_log_echo(true);
    }
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    App& app() { return *app_; }
    Services& services() { return app_->services(); }
    LevelManager& level() { return *services().level; }
    eng::SceneTree& tree() { return app_->tree(); }
    const std::string& user_dir() const { return user_dir_; }
    // Leaves the user folder in place at the end, for a later app to start in.
    void keep_user_dir() { remove_user_dir_ = false; }

    // Puts an empty scene on screen, so only the elements under test take input or time.
    void show_empty_scene(const std::string& name) {
        services().scene->set_current_scene(std::make_unique<eng::Node>(name));
    }
    // The same with a full-screen control that lets presses through, to hold elements under test.
    eng::Control& show_empty_control_scene(const std::string& name) {
        auto scene = std::make_unique<eng::Control>(name);
        scene->set_full_rect();
        scene->set_mouse_filter(eng::MouseFilter::IGNORE);
        eng::Control& ref = *scene;
        services().scene->set_current_scene(std::move(scene));
        return ref;
    }

    // Builds a layout under the parent; null (and a failed check) when it is not a T.
    template <class T>
    T* add_layout(const std::string& layout, eng::Node& parent) {
        std::unique_ptr<eng::Node> node = eng::instantiate_layout(layout);
        T* typed = dynamic_cast<T*>(node.get());
        EXPECT_NE(typed, nullptr) << layout;
        if (!typed) return nullptr;
        parent.add_child(std::move(node));
        return typed;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->step_frame();
    }
    void wait(double seconds) { frames(static_cast<int>(std::lround(seconds / eng::FIXED_STEP))); }

protected:
    // Ends the app before the harness's own teardown; the destructor then only tidies up.
    void end_app() { app_.reset(); }

private:
    std::string user_dir_;
    bool remove_user_dir_ = true;
    std::unique_ptr<App> app_;
};

}  // namespace test_support
