#pragma once
// The real app, headless, with the game scene of one case on screen: the phase machine runs on
// the fixed clock and presses go through the real input dispatch.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "board/card_node.h"
#include "board/grid_node.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/ui_test_util.h"
#include "play/game.h"
#include "play/game_ui.h"
#include "services/answer_manager.h"
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/popup_manager.h"
#include "services/save_manager.h"
#include "services/scene_manager.h"

namespace game_test {

inline std::string fresh_dir(const std::string& tag) {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("casenotes_game_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

struct CaseSetup {
    int level_index = 1;
    int highest_level_index = 0;
    int star_level = 0;
    bool tutorial_completed = true;
    bool quick_pass = false;
    bool quick_mark = false;
    std::string platform = "Linux";
};

class GameApp {
public:
    explicit GameApp(const CaseSetup& setup = {}) {
        eng::set_log_echo(false);
        Options o;
        o.headless = true;
        o.user_dir = fresh_dir("app");
        o.data_dir = CASENOTES_TEST_ASSETS;
        o.platform = setup.platform;
        user_dir_ = o.user_dir;
        app_ = std::make_unique<App>(o);
        EXPECT_TRUE(app_->init());
        app_->step_frame();
        level().set_highest_level_index(setup.highest_level_index);
        level().set_current_star_level(setup.star_level);
        level().is_quick_mark = setup.quick_mark;
        services().guide->set_is_new_user_tutorial(setup.tutorial_completed);
        services().answer->set_is_quick_pass_mode(setup.quick_pass);
        level().set_current_level_index(setup.level_index);
    }
    ~GameApp() { eng::set_log_echo(true); }

    // Puts the game scene on screen, as the scene switch does, and returns its phase machine.
    Game* open_game() {
        std::unique_ptr<eng::Node> scene = eng::instantiate_layout("Scenes/game");
        game_ = dynamic_cast<Game*>(scene.get());
        EXPECT_NE(game_, nullptr);
        if (!game_) return nullptr;
        services().scene->set_current_scene(std::move(scene));
        services().scene->current_scene_type = Scene_Type::GAME;
        return game_;
    }

    App& app() { return *app_; }
    Services& services() { return app_->services(); }
    LevelManager& level() { return *services().level; }
    PopupManager& popup() { return *services().popup; }
    eng::SceneTree& tree() { return app_->tree(); }
    Game& game() { return *game_; }
    GameUi& ui() { return *game_->game_ui; }
    GridNode& grid() { return *ui().grid_node; }
    const std::string& user_dir() const { return user_dir_; }
    bool save_file_exists() const {
        std::error_code ec;
        return std::filesystem::file_size(std::filesystem::path(user_dir_) / SaveManager::SAVE_FILE_NAME,
                                          ec) > 0 &&
               !ec;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->step_frame();
    }
    void wait(double seconds) { frames(static_cast<int>(std::lround(seconds / eng::FIXED_STEP))); }
    void click(const eng::Control* control) {
        ASSERT_NE(control, nullptr);
        eng::test::click(tree(), control->global_center());
        frames(1);
    }
    bool is_current_popup(const eng::Node* panel) {
        return popup().current_popup && popup().current_popup->popup_node == panel;
    }

    // From the dealing to free play: the 1.0 s wait, the previously-on panel, every dialogue line.
    void play_to_playing() {
        wait(Game::INITIALIZING_WAIT + 0.1);
        ASSERT_EQ(game().current_phase, GamePhase::PREVIOUSLY_ON);
        wait(0.5);  // the panel's show animation
        click(eng::find_by_name_as<eng::Button>(*game_, "YesBtn"));
        ASSERT_EQ(game().current_phase, GamePhase::CONVERSE);
        wait(0.5);
        auto* next = dynamic_cast<eng::Button*>(game_->find("GameUi/DuibaiNode/Button"));
        for (int i = 0; i < 40 && game().current_phase == GamePhase::CONVERSE; ++i) click(next);
        ASSERT_EQ(game().current_phase, GamePhase::PLAYING);
    }

    // The case's answer rows, or an empty matrix.
    PlayerMatrix answer() {
        const auto* a =
            services().answer->get_answer_data_by_answer_id(level().get_current_level_answer_id());
        return a ? a->answer_list : PlayerMatrix{};
    }
    // The answer with every displayed mark turned over: complete, and wrong.
    PlayerMatrix wrong_answer() {
        PlayerMatrix m = answer();
        for (auto& row : m)
            for (int& v : row) v = -v;
        return m;
    }
    // Submits the board and waits for the flash wave and the verdict.
    void submit() {
        click(ui().answer_button);
        wait(3.0);
    }

private:
    std::unique_ptr<App> app_;
    std::string user_dir_;
    Game* game_ = nullptr;
};

}  // namespace game_test
