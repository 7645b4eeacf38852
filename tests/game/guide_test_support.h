#pragma once
// A headless app on an empty scene for the tutorial's tests: the service's own mask and pages on
// their layer, elements under test added to the scene, time on the fixed clock, presses through
// the real dispatch.

#include <gtest/gtest.h>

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
#include "support/headless_app.h"

namespace guide_test {

class GuideApp : public test_support::HeadlessApp {
public:
    GuideApp() : HeadlessApp("guide") {
        scene_ = &show_empty_control_scene("Empty");
        frames(2);
        guide().guide_hidden.connect(life_, [this] { ++hidden_events; });
    }

    GuideManager& guide() { return *services().guide; }
    GuideMask& mask() { return *dynamic_cast<GuideMask*>(guide().get_guide_layer()); }
    GuideStep& pages() { return *dynamic_cast<GuideStep*>(guide().get_guide_step()); }

    // A button on the scene at a fixed rectangle, counting its presses.
    eng::Button* add_button(eng::Rect2 rect, const std::string& name = "Target") {
        auto* b = scene_->make_child<eng::Button>(name);
        b->set_position(rect.position);
        b->set_size(rect.size);
        b->pressed.connect(life_, [this] { ++presses; });
        return b;
    }

    void press_at(eng::Vec2 p, int button = eng::BUTTON_LEFT) {
        eng::test::press(tree(), p, button);
        eng::test::release(tree(), p, button);
    }

    int presses = 0;
    int hidden_events = 0;

private:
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
