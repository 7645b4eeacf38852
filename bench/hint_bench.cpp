// Hint and history budgets: the next-step search on the heaviest case (case 12, the longest
// proof) from an empty board (2 ms) and along its whole solution, and an undo or a redo of a
// press on the 13-column board with the board's refresh, alone or with its auto cross-out (0.2 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/app.h"
#include "board/grid_node.h"
#include "deduction/next_step.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "play/hint.h"
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/scene_manager.h"

namespace {

constexpr int HEAVIEST_CASE = 12;

nlohmann::json case_record(int position) {
    std::ifstream in(std::string(CASENOTES_TEST_ASSETS) + "/Scripts/Config/LevelConfig.json");
    return nlohmann::json::parse(in).at(static_cast<size_t>(position - 1));
}

PlayerMatrix empty_board(int d) {
    const int m = deduction::matrix_side(d);
    return PlayerMatrix(static_cast<size_t>(m), std::vector<int>(static_cast<size_t>(m), 0));
}

void BM_NextStepHeaviestCaseEmptyBoard(benchmark::State& state) {
    CaseHint hint;
    hint.load(case_record(HEAVIEST_CASE));
    const PlayerMatrix board = empty_board(4);
    for (auto _ : state) {
        auto h = hint.hint(board, deduction::ALL_PAGES);
        benchmark::DoNotOptimize(h.text.data());
    }
}
BENCHMARK(BM_NextStepHeaviestCaseEmptyBoard)->Unit(benchmark::kMillisecond);

// Every hint of the solution in turn, per hint.
void BM_NextStepHeaviestCaseWholeWay(benchmark::State& state) {
    CaseHint hint;
    hint.load(case_record(HEAVIEST_CASE));
    int64_t hints = 0;
    for (auto _ : state) {
        PlayerMatrix board = empty_board(4);
        for (auto h = hint.hint(board, deduction::ALL_PAGES); h.outcome == CaseHint::Outcome::STEP;
             h = hint.hint(board, deduction::ALL_PAGES)) {
            board[static_cast<size_t>(h.cell.i)][static_cast<size_t>(h.cell.j)] =
                h.log_line.find("对") != std::string::npos ? 1 : -1;
            ++hints;
        }
    }
    state.SetItemsProcessed(hints);
}
BENCHMARK(BM_NextStepHeaviestCaseWholeWay)->Unit(benchmark::kMillisecond);

// One press undone and redone in turn: a tick alone, or a tick with the six crosses the auto
// cross-out adds on the 13-column board (the largest move one press makes).
void undo_or_redo_with_refresh(benchmark::State& state, bool auto_cross) {
    eng::set_log_echo(false);
    Options o;
    o.headless = true;
    o.data_dir = CASENOTES_TEST_ASSETS;
    o.user_dir =
        (std::filesystem::temp_directory_path() / ("casenotes_hint_bench_" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(o.user_dir);
    {
        App app(o);
        app.init();
        app.services().scene->set_current_scene(std::make_unique<eng::Node>("Empty"));
        app.services().level->set_current_level_index(HEAVIEST_CASE);
        app.services().level->is_auto_cross = auto_cross;
        app.services().guide->set_is_new_user_tutorial(true);
        auto node = eng::instantiate_layout("Scenes/ui/grid_node");
        auto* board = static_cast<GridNode*>(node.get());
        app.tree().root()->add_child(std::move(node));
        board->init_grid_node();
        board->set_can_input(true);
        for (int i = 0; i < 30; ++i) app.step_frame();
        board->_on_grid_clicked({5, 6});
        bool undo = true;
        for (auto _ : state) {
            benchmark::DoNotOptimize(undo ? board->undo() : board->redo());
            undo = !undo;
        }
    }
    std::filesystem::remove_all(o.user_dir);
    eng::set_log_echo(true);
}

void BM_UndoOrRedoWithRefresh(benchmark::State& state) {
    undo_or_redo_with_refresh(state, false);
}
BENCHMARK(BM_UndoOrRedoWithRefresh)->Unit(benchmark::kMicrosecond);

void BM_UndoOrRedoAutoCrossWithRefresh(benchmark::State& state) {
    undo_or_redo_with_refresh(state, true);
}
BENCHMARK(BM_UndoOrRedoAutoCrossWithRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
