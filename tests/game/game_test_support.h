#pragma once
// The real app, headless, with the game scene of one case on screen: the phase machine runs on
// the fixed clock and presses go through the real input dispatch.

#include <gtest/gtest.h>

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
#include "support/headless_app.h"

namespace game_test {

struct CaseSetup {
    int level_index = 1;
    int highest_level_index = 0;
    int star_level = 0;
    bool tutorial_completed = true;
    bool quick_pass = false;
    bool quick_mark = false;
    std::string platform = "Linux";
};

inline Options game_options(const CaseSetup& setup) {
    Options o = test_support::headless_options("game_app");
    o.platform = setup.platform;
    return o;
}

class GameApp : public test_support::HeadlessApp {
public:
    explicit GameApp(const CaseSetup& setup = {}) : HeadlessApp(game_options(setup)) {
        frames(1);
        level().set_highest_level_index(setup.highest_level_index);
        level().set_current_star_level(setup.star_level);
        level().is_quick_mark = setup.quick_mark;
        services().guide->set_is_new_user_tutorial(setup.tutorial_completed);
        services().answer->set_is_quick_pass_mode(setup.quick_pass);
        level().set_current_level_index(setup.level_index);
    }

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

    PopupManager& popup() { return *services().popup; }
    Game& game() { return *game_; }
    GameUi& ui() { return *game_->game_ui; }
    GridNode& grid() { return *ui().grid_node; }
    bool save_file_exists() const {
        std::error_code ec;
        return std::filesystem::file_size(std::filesystem::path(user_dir()) / SaveManager::SAVE_FILE_NAME,
                                          ec) > 0 &&
               !ec;
    }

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
    // A whole play up to the verdict: the game scene, free play, the given board submitted.
    void play_to_verdict(const PlayerMatrix& board) {
        open_game();
        play_to_playing();
        grid().set_player_grid_array(board);
        submit();
    }

private:
    Game* game_ = nullptr;
};

}  // namespace game_test
