#pragma once
// A headless app with an empty scene, for the board's scene tests: elements are built from their
// layouts under the tree root, time runs on the fixed clock, presses go through the real dispatch.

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
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/scene_manager.h"
#include "services/sound_manager.h"

namespace board_test {

inline std::string fresh_dir(const std::string& tag) {
    static int counter = 0;
    auto dir =
        std::filesystem::temp_directory_path() /
        ("casenotes_board_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

class BoardApp {
public:
    explicit BoardApp(int level_index = 1, bool tutorial_completed = true) {
        eng::set_log_echo(false);
        Options o;
        o.headless = true;
        o.user_dir = fresh_dir("app");
        o.data_dir = CASENOTES_TEST_ASSETS;
        app_ = std::make_unique<App>(o);
        EXPECT_TRUE(app_->init());
        // An empty scene: nothing but the elements under test takes input or time.
        services().scene->set_current_scene(std::make_unique<eng::Node>("Empty"));
        app_->step_frame();
        services().guide->set_is_new_user_tutorial(tutorial_completed);
        if (level_index > 0) services().level->set_current_level_index(level_index);
    }
    ~BoardApp() { eng::set_log_echo(true); }

    Services& services() { return app_->services(); }
    LevelManager& level() { return *services().level; }
    eng::SceneTree& tree() { return app_->tree(); }
    int sfx(const std::string& name) { return services().sound->get_sfx_play_count(name); }

    template <class T>
    T* add(const std::string& layout) {
        std::unique_ptr<eng::Node> node = eng::instantiate_layout(layout);
        T* typed = dynamic_cast<T*>(node.get());
        EXPECT_NE(typed, nullptr) << layout;
        if (!typed) return nullptr;
        tree().root()->add_child(std::move(node));
        return typed;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->step_frame();
    }
    void wait(double seconds) { frames(static_cast<int>(std::lround(seconds / eng::FIXED_STEP))); }

    // A press and release at the control's centre through the real input path.
    void click(const eng::Control& control) { eng::test::click(tree(), control.global_center()); }

private:
    std::unique_ptr<App> app_;
};

// Counts guide_hidden, i.e. hide_guide calls that reached a guide layer.
class GuideProbe {
public:
    explicit GuideProbe(GuideManager& guide) : guide_(guide) {
        guide.set_guide_layer(&layer_);
        guide.guide_hidden.connect(life_, [this] { ++hidden; });
    }
    ~GuideProbe() { guide_.set_guide_layer(nullptr); }
    int hidden = 0;

private:
    GuideManager& guide_;
    eng::Node layer_{"FakeGuideLayer"};
    eng::Lifetime life_;
};

}  // namespace board_test
