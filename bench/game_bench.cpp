// Game screen budgets on a four-category case (13-column board, 16 cards): resetting the screen
// for a play (init_game_ui: evidence, board, cards, puzzle hook) within 5 ms, and one steady
// frame of free play (board, cards with the selected one wobbling, the evidence page's waving
// text, the lamp) within 1.5 ms for update plus draw list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "board/grid_node.h"
#include "briefing/duibai_node.h"
#include "briefing/previously_on_node.h"
#include "engine/button.h"
#include "engine/draw_list.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "play/game.h"
#include "play/game_ui.h"
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/scene_manager.h"

namespace {

constexpr int FOUR_CATEGORY_CASE = 7;

struct GameScene {
    std::unique_ptr<App> app;
    Game* game = nullptr;

    GameScene() {
        eng::set_log_echo(false);
        Options o;
        o.headless = true;
        o.data_dir = CASENOTES_TEST_ASSETS;
        o.user_dir =
            (std::filesystem::temp_directory_path() / ("casenotes_game_bench_" + std::to_string(getpid())))
                .string();
        std::filesystem::create_directories(o.user_dir);
        app = std::make_unique<App>(o);
        app->init();
        frames(5);
        app->services().guide->set_is_new_user_tutorial(true);
        app->services().level->set_current_level_index(FOUR_CATEGORY_CASE);
        auto scene = eng::instantiate_layout("Scenes/game");
        game = dynamic_cast<Game*>(scene.get());
        app->services().scene->set_current_scene(std::move(scene));
        app->services().scene->current_scene_type = Scene_Type::GAME;
    }
    ~GameScene() {
        std::filesystem::remove_all(app->options().user_dir);
        eng::set_log_echo(true);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app->step_frame();
    }
    void press(eng::Node* node) {
        if (auto* button = dynamic_cast<eng::Button*>(node)) button->pressed.emit();
        frames(1);
    }
    // Through the dealing, the previously-on panel and the dialogue to free play.
    bool play_to_playing() {
        if (!game || !game->game_ui) return false;
        frames(80);
        press(eng::find_by_name(*game->game_ui->previously_on_node, "YesBtn"));
        frames(40);
        eng::Node* next = game->find("GameUi/DuibaiNode/Button");
        for (int i = 0; i < 40 && game->current_phase == GamePhase::CONVERSE; ++i) press(next);
        frames(60);
        return game->current_phase == GamePhase::PLAYING;
    }
};

void BM_InitGameUi13Columns(benchmark::State& state) {
    GameScene s;
    if (!s.play_to_playing()) {
        state.SkipWithError("the game scene did not reach free play");
        return;
    }
    GameUi& ui = *s.game->game_ui;
    for (auto _ : state) {
        ui.init_game_ui();
        benchmark::DoNotOptimize(ui.grid_node->grid_entity_array.data());
        state.PauseTiming();
        s.frames(1);  // the freed elements of the previous play go at the end of a frame
        state.ResumeTiming();
    }
    state.counters["columns"] = ui.grid_node->grid_num;
}
BENCHMARK(BM_InitGameUi13Columns)->Unit(benchmark::kMillisecond);

void BM_GameScreenSteadyFrame(benchmark::State& state) {
    GameScene s;
    if (!s.play_to_playing()) {
        state.SkipWithError("the game scene did not reach free play");
        return;
    }
    eng::DrawList list;
    for (auto _ : state) {
        s.app->tree().step(eng::FIXED_STEP);
        s.app->tree().build_draw_list(list);
        benchmark::DoNotOptimize(list);
    }
    state.counters["commands"] = static_cast<double>(list.commands().size());
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(BM_GameScreenSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
