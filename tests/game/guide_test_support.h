#pragma once
// A headless app on an empty scene for the tutorial's tests: the service's own mask and pages on
// their layer, elements under test added to the scene, time on the fixed clock, presses through
// the real dispatch.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "engine/button.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/ui_test_util.h"
#include "guide/guide_mask.h"
#include "guide/guide_step.h"
#include "play/game.h"
#include "play/game_ui.h"
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/scene_manager.h"

namespace guide_test {

inline std::string fresh_dir() {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("casenotes_guide_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

class GuideApp {
public:
    GuideApp() {
        eng::set_log_echo(false);
        Options o;
        o.headless = true;
        o.user_dir = dir_ = fresh_dir();
        o.data_dir = CASENOTES_TEST_ASSETS;
        app_ = std::make_unique<App>(o);
        EXPECT_TRUE(app_->init());
        auto scene = std::make_unique<eng::Control>("Empty");
        scene->set_full_rect();
        scene->set_mouse_filter(eng::MouseFilter::IGNORE);
        scene_ = scene.get();
        services().scene->set_current_scene(std::move(scene));
        frames(2);
        guide().guide_hidden.connect(life_, [this] { ++hidden_events; });
    }
    ~GuideApp() {
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        eng::set_log_echo(true);
    }

    Services& services() { return app_->services(); }
    GuideManager& guide() { return *services().guide; }
    GuideMask& mask() { return *dynamic_cast<GuideMask*>(guide().get_guide_layer()); }
    GuideStep& pages() { return *dynamic_cast<GuideStep*>(guide().get_guide_step()); }
    eng::SceneTree& tree() { return app_->tree(); }
    App& app() { return *app_; }

    // A button on the scene at a fixed rectangle, counting its presses.
    eng::Button* add_button(eng::Rect2 rect, const std::string& name = "Target") {
        auto* b = scene_->make_child<eng::Button>(name);
        b->set_position(rect.position);
        b->set_size(rect.size);
        b->pressed.connect(life_, [this] { ++presses; });
        return b;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->step_frame();
    }
    void press_at(eng::Vec2 p, int button = eng::BUTTON_LEFT) {
        eng::test::press(tree(), p, button);
        eng::test::release(tree(), p, button);
    }

    int presses = 0;
    int hidden_events = 0;

private:
    std::string dir_;
    std::unique_ptr<App> app_;
    eng::Control* scene_ = nullptr;
    eng::Lifetime life_;
};

// The game scene of one case, played up to free play, where the tutorial starts.
class GuideGameApp : public GuideApp {
public:
    GuideGameApp(int level_index, bool tutorial_completed) {
        services().level->set_highest_level_index(level_index - 1);
        guide().set_is_new_user_tutorial(tutorial_completed);
        services().level->set_current_level_index(level_index);
        std::unique_ptr<eng::Node> scene = eng::instantiate_layout("Scenes/game");
        game_ = dynamic_cast<Game*>(scene.get());
        EXPECT_NE(game_, nullptr);
        services().scene->set_current_scene(std::move(scene));
        services().scene->current_scene_type = Scene_Type::GAME;
    }
    Game& game() { return *game_; }
    GameUi& ui() { return *game_->game_ui; }

    void wait(double seconds) { frames(static_cast<int>(std::lround(seconds / eng::FIXED_STEP))); }
    void click(const eng::Control* control) {
        ASSERT_NE(control, nullptr);
        eng::test::click(tree(), control->global_center());
        frames(1);
    }
    // The dealing, the previously-on panel and every dialogue line.
    void play_to_playing() {
        wait(Game::INITIALIZING_WAIT + 0.6);
        click(eng::find_by_name_as<eng::Button>(*game_, "YesBtn"));
        wait(0.5);
        auto* next = dynamic_cast<eng::Button*>(game_->find("GameUi/DuibaiNode/Button"));
        for (int i = 0; i < 40 && game().current_phase == GamePhase::CONVERSE; ++i) click(next);
        ASSERT_EQ(game().current_phase, GamePhase::PLAYING);
    }

private:
    Game* game_ = nullptr;
};

}  // namespace guide_test
