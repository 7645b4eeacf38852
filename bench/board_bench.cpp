// Board budgets on the 13-column board (169 positions, 144 cells): building it (2 ms), a cell
// click through the real input path with its refresh (0.2 ms), and one frame of the board with
// the 16 cards of a four-category case, the selected one wobbling, during the flash wave:
// update plus draw list (1 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "board/card_node.h"
#include "board/grid.h"
#include "board/grid_node.h"
#include "engine/draw_list.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "services/level_manager.h"
#include "services/scene_manager.h"

namespace {

constexpr int FOUR_CATEGORY_CASE = 7;

// Boots a headless App, puts an empty scene in place of its own and adds the board, and on request
// the cards, straight to the tree root. The tree owns both nodes; board and row are borrowed
// pointers, valid only while app lives, and row stays null without cards.
struct BoardScene {
    std::unique_ptr<App> app;
    GridNode* board = nullptr;
    CardNode* row = nullptr;

    explicit BoardScene(bool with_cards) {
        eng::set_log_echo(false);
        Options o;
        o.headless = true;
        o.data_dir = CASENOTES_TEST_ASSETS;
        // The process id in the name keeps two runs at the same time out of each other's user
        // folder.
        o.user_dir =
            (std::filesystem::temp_directory_path() / ("casenotes_board_bench_" + std::to_string(getpid())))
                .string();
        std::filesystem::create_directories(o.user_dir);
        app = std::make_unique<App>(o);
        app->init();
        app->services().scene->set_current_scene(std::make_unique<eng::Node>("Empty"));
        // Must come before the cards are dealt below, since init_paidui is handed the data of the
        // current level.
        app->services().level->set_current_level_index(FOUR_CATEGORY_CASE);
        auto node = eng::instantiate_layout("Scenes/ui/grid_node");
        // The raw pointer is taken before add_child moves the node away. The cast is unchecked, so
        // the layout's root has to be a GridNode.
        board = static_cast<GridNode*>(node.get());
        board->set_position({1000, 100});
        app->tree().root()->add_child(std::move(node));
        board->init_grid_node();
        board->set_can_input(true);
        if (with_cards) {
            auto r = eng::instantiate_layout("Scenes/ui/card_node");
            row = static_cast<CardNode*>(r.get());
            row->set_position({40, 230});
            // The cards span x from 40 to 960 (40 + 920), which leaves them clear of the board's
            // origin at x = 1000.
            row->set_size({920, 480});
            app->tree().root()->add_child(std::move(r));
            row->init_paidui(app->services().level->get_current_level_data());
        }
        // Thirty frames run before any timing, so the work of the first frames stays out of the
        // results.
        for (int i = 0; i < 30; ++i) app->step_frame();
    }
    // The body runs before the app member is destroyed, so its options can still be read here. The
    // log echo is global, hence switched back on.
    ~BoardScene() {
        std::filesystem::remove_all(app->options().user_dir);
        eng::set_log_echo(true);
    }
};

// The fixture has already built the board once, so each pass times a rebuild over an existing
// board, not a first build.
void BM_Build13ColumnBoard(benchmark::State& state) {
    BoardScene s(false);
    for (auto _ : state) {
        s.board->init_grid_node();
        benchmark::DoNotOptimize(s.board->grid_entity_array.data());
    }
    state.counters["positions"] = static_cast<double>(s.board->clue_grid->child_count());
}
BENCHMARK(BM_Build13ColumnBoard)->Unit(benchmark::kMillisecond);

void BM_CellClickWithRefresh(benchmark::State& state) {
    BoardScene s(false);
    Grid* cell = s.board->grid_at({5, 6});
    // Taken once, before the loop: the board stays where it is, so the same point hits the same
    // cell on every pass.
    const eng::Vec2 at = cell->global_center();
    auto pointer = [&](eng::InputType type) {
        eng::InputEvent e;
        e.type = type;
        e.position = at;
        e.button = eng::BUTTON_LEFT;
        e.pressed = type == eng::InputType::POINTER_DOWN;
        s.app->tree().dispatch_input(e);
    };
    // One iteration is a full click, press and release. The clicks all land on one cell, so its
    // mark keeps changing from pass to pass.
    for (auto _ : state) {
        pointer(eng::InputType::POINTER_DOWN);
        pointer(eng::InputType::POINTER_UP);
    }
    benchmark::DoNotOptimize(s.board->get_player_grid_array().data());
}
BENCHMARK(BM_CellClickWithRefresh)->Unit(benchmark::kMicrosecond);

void BM_FrameDuringFlashWave(benchmark::State& state) {
    BoardScene s(true);
    eng::DrawList list;
    s.board->play_pre_result_animation();
    for (auto _ : state) {
        // The wave ends after a while; starting it again keeps the measured frames inside it. The
        // check and the restart are part of the timed work.
        if (!s.board->is_pre_result_animation_running()) s.board->play_pre_result_animation();
        // A fixed step advances the animation by the same amount per frame, however fast the
        // benchmark itself runs.
        s.app->tree().step(eng::FIXED_STEP);
        s.app->tree().build_draw_list(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
    state.counters["cards"] = static_cast<double>(s.row->card_node_list.size());
}
BENCHMARK(BM_FrameDuringFlashWave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
