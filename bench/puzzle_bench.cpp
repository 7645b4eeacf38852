// Puzzle budgets (0.2 ms each): a jigsaw drag step with the snap search over nine fragments, on
// the pure board and through the real input path of the open popup; and one frame of each open
// puzzle popup, update plus draw list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "engine/draw_list.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/scene_tree.h"
#include "puzzles/jigsaw_board.h"
#include "puzzles/miti_popup_base.h"
#include "puzzles/photo_jigsaw_puzzle.h"
#include "services/level_manager.h"
#include "services/scene_manager.h"

namespace {

struct PuzzleScene {
    std::unique_ptr<App> app;
    MitiPopupBase* popup = nullptr;

    explicit PuzzleScene(int level) {
        eng::set_log_echo(false);
        Options o;
        o.headless = true;
        o.seed = 1;
        o.data_dir = CASENOTES_TEST_ASSETS;
        o.user_dir =
            (std::filesystem::temp_directory_path() / ("casenotes_puzzle_bench_" + std::to_string(getpid())))
                .string();
        std::filesystem::create_directories(o.user_dir);
        app = std::make_unique<App>(o);
        app->init();
        app->services().scene->set_current_scene(std::make_unique<eng::Node>("Empty"));
        app->services().level->set_current_level_index(level);
        auto node = eng::instantiate_layout("Scenes/miti/miti_" + std::to_string(level));
        popup = static_cast<MitiPopupBase*>(node.get());
        app->tree().root()->add_child(std::move(node));
        app->step_frame();
        popup->show_node();
        for (int i = 0; i < 30; ++i) app->step_frame();
    }
    ~PuzzleScene() {
        std::filesystem::remove_all(app->options().user_dir);
        eng::set_log_echo(true);
    }
    void pointer(eng::InputType type, eng::Vec2 at) {
        eng::InputEvent e;
        e.type = type;
        e.position = at;
        e.button = eng::BUTTON_LEFT;
        e.pressed = type == eng::InputType::POINTER_DOWN;
        app->tree().dispatch_input(e);
    }
};

// A board whose group of five (0, 1, 2, 3, 4) is being dragged far from the four others, so every
// search walks all of the group's neighbours and finds nothing.
void BM_JigsawBoardDragStepWithSnapSearch(benchmark::State& state) {
    JigsawBoard board;
    std::array<eng::Vec2, JigsawBoard::PIECE_COUNT> correct{};
    for (int i = 0; i < JigsawBoard::PIECE_COUNT; ++i)
        correct[static_cast<size_t>(i)] = {160.0f * static_cast<float>(i % 3),
                                           120.0f * static_cast<float>(i / 3)};
    board.set_correct_positions(correct);
    board.reset();
    for (int i = 5; i < JigsawBoard::PIECE_COUNT; ++i)
        board.set_position(i, {-900.0f * static_cast<float>(i), 0});
    for (int i = 1; i < 5; ++i) board.join(i, 0);
    board.start_drag(0, {0, 0});
    float x = 0;
    for (auto _ : state) {
        x = x > 0 ? -1.0f : 1.0f;
        board.drag_to({x, 0});
        benchmark::DoNotOptimize(board.best_snap(0));
    }
}
BENCHMARK(BM_JigsawBoardDragStepWithSnapSearch)->Unit(benchmark::kMicrosecond);

// The open jigsaw: a pointer motion through the tree moves the dragged fragment, then the snap
// search runs for it, as the release does.
void BM_JigsawPopupDragStepWithSnapSearch(benchmark::State& state) {
    PuzzleScene s(10);
    auto* jigsaw = static_cast<PhotoJigsawPuzzle*>(s.popup);
    eng::Control* top = nullptr;
    for (int i = 0; i < JigsawBoard::PIECE_COUNT; ++i)
        if (!top || jigsaw->fragment(i)->index_in_parent() > top->index_in_parent())
            top = jigsaw->fragment(i);
    const eng::Vec2 at = top->global_center();
    s.pointer(eng::InputType::POINTER_DOWN, at);
    JigsawBoard& board = const_cast<JigsawBoard&>(jigsaw->board());
    float x = 0;
    for (auto _ : state) {
        x = x > 0 ? -1.0f : 1.0f;
        s.pointer(eng::InputType::POINTER_MOTION, at + eng::Vec2(x, 0));
        benchmark::DoNotOptimize(board.best_snap(board.drag_index()));
    }
    state.counters["dragging"] = board.dragging() ? 1 : 0;
}
BENCHMARK(BM_JigsawPopupDragStepWithSnapSearch)->Unit(benchmark::kMicrosecond);

void BM_OpenPuzzleFrame(benchmark::State& state) {
    PuzzleScene s(static_cast<int>(state.range(0)));
    eng::DrawList list;
    for (auto _ : state) {
        s.app->tree().step(eng::FIXED_STEP);
        s.app->tree().build_draw_list(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(BM_OpenPuzzleFrame)->DenseRange(6, 10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
