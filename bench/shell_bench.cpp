// App shell budgets:
//   a full switch main -> game -> main, every frame's update and draw list included but the
//   animations' own durations left out (budget 20 ms of work): the clock steps a whole second
//   per frame, so each cover and uncover ends within one frame and what is measured is the work
//   of the switch (overlay, scene build, start routines, freeing);
//   the main screen's steady frame, update plus draw list, on each page (budget 1 ms);
//   the first switch main -> game of a fresh app with the pictures its first frame shows decoded,
//   as a window would decode them to draw that frame (budget 20 ms of work; printed).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/button.h"
#include "engine/canvas_item.h"
#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "services/scene_manager.h"

namespace {

// A whole second per frame: longer than either wipe, so each ends in the frame it is due.
constexpr double COLLAPSED_STEP = 1.0;

class Shell {
public:
    Shell() {
        Options o;
        o.headless = true;
        o.data_dir = CASENOTES_TEST_ASSETS;
        o.user_dir =
            (std::filesystem::temp_directory_path() / ("casenotes_shell_bench_" + std::to_string(::getpid())))
                .string();
        std::filesystem::remove_all(o.user_dir);
        o.developer.close_newbie_guide = true;
        app = std::make_unique<App>(o);
        if (!app->init()) std::abort();
        for (int i = 0; i < 10; ++i) app->step_frame();
    }
    ~Shell() {
        const std::string dir = app->options().user_dir;
        app.reset();
        std::filesystem::remove_all(dir);
    }

    SceneManager& scenes() { return *app->services().scene; }
    bool covered() {
        eng::CanvasLayer* layer = scenes().transition_layer();
        return layer && layer->child_count() > 0;
    }
    // One frame as the window loop runs it, minus the rasterising.
    void frame(double dt) {
        app->step_frame(dt);
        app->tree().build_draw_list(list);
    }
    // Switches and runs collapsed frames until the overlay is gone; the frames it took.
    int switch_to(Scene_Type type) {
        scenes().switch_to_scene_type(type);
        int frames = 0;
        do {
            frame(COLLAPSED_STEP);
            ++frames;
        } while (covered() && frames < 100);
        frame(COLLAPSED_STEP);  // the frame that frees what the last one let go
        eng::Node* shown = scenes().current_scene();
        if (covered() || !shown || shown->name() != (type == Scene_Type::GAME ? "Game" : "Main"))
            std::abort();
        return frames + 1;
    }
    void press(const char* name) {
        eng::Node* scene = scenes().current_scene();
        auto* c = scene ? eng::find_by_name_as<eng::Control>(*scene, name) : nullptr;
        if (!c) std::abort();
        const eng::Vec2 at = c->global_center();
        for (auto type :
             {eng::InputType::POINTER_MOTION, eng::InputType::POINTER_DOWN, eng::InputType::POINTER_UP}) {
            eng::InputEvent e;
            e.type = type;
            e.position = at;
            e.button = type == eng::InputType::POINTER_MOTION ? eng::BUTTON_NONE : eng::BUTTON_LEFT;
            e.pressed = type == eng::InputType::POINTER_DOWN;
            app->tree().dispatch_input(e);
        }
    }

    std::unique_ptr<App> app;
    eng::DrawList list;
};

// The first switch of a run also loads the game screen's pictures and parses its layouts.
void BM_FirstSwitchMainGameMain(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        eng::clear_layout_cache();
        auto shell = std::make_unique<Shell>();
        state.ResumeTiming();
        shell->switch_to(Scene_Type::GAME);
        shell->switch_to(Scene_Type::MAIN);
        state.PauseTiming();
        shell.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstSwitchMainGameMain)->Unit(benchmark::kMillisecond)->Iterations(1);

// Decodes every picture the last draw list shows (what the raster of that frame would decode).
size_t decode_shown_pictures(const eng::DrawList& list) {
    size_t bytes = 0;
    std::vector<const eng::Texture*> seen;
    for (const eng::DrawCommand& cmd : list.commands()) {
        if (!cmd.texture || std::find(seen.begin(), seen.end(), cmd.texture) != seen.end()) continue;
        seen.push_back(cmd.texture);
        if (const SDL_Surface* pixels = cmd.texture->surface())
            bytes += static_cast<size_t>(pixels->pitch) * static_cast<size_t>(pixels->h);
    }
    return bytes;
}

void BM_FirstSwitchMainToGameWithPictures(benchmark::State& state) {
    std::vector<double> times;
    size_t decoded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::clear_layout_cache();
        auto shell = std::make_unique<Shell>();
        decode_shown_pictures(shell->list);  // the main screen's own pictures are not the switch's
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        shell->switch_to(Scene_Type::GAME);
        decoded = decode_shown_pictures(shell->list);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        shell.reset();
        state.ResumeTiming();
    }
    std::sort(times.begin(), times.end());
    const double median = times.empty() ? 0.0 : times[times.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["decoded_MiB"] = static_cast<double>(decoded) / (1024.0 * 1024.0);
    std::printf("  %-44s %8.2f ms  (budget 20 ms)  %s   [%.1f MiB of pictures decoded]\n",
                "first switch main -> game, pictures decoded", median, median <= 20.0 ? "ok" : "OVER",
                static_cast<double>(decoded) / (1024.0 * 1024.0));
}
BENCHMARK(BM_FirstSwitchMainToGameWithPictures)->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_SwitchMainGameMain(benchmark::State& state) {
    Shell shell;
    int frames = 0;
    for (auto _ : state) {
        frames = shell.switch_to(Scene_Type::GAME);
        frames += shell.switch_to(Scene_Type::MAIN);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_SwitchMainGameMain)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MainFrameStartPage(benchmark::State& state) {
    Shell shell;
    for (auto _ : state) shell.frame(eng::FIXED_STEP);
    state.counters["vertices"] = static_cast<double>(shell.list.vertices().size());
}
BENCHMARK(BM_MainFrameStartPage)->Unit(benchmark::kMicrosecond);

void BM_MainFrameSelectionPage(benchmark::State& state) {
    Shell shell;
    shell.press("SelectButton");
    for (int i = 0; i < 60; ++i) shell.frame(eng::FIXED_STEP);
    for (auto _ : state) shell.frame(eng::FIXED_STEP);
    state.counters["vertices"] = static_cast<double>(shell.list.vertices().size());
}
BENCHMARK(BM_MainFrameSelectionPage)->Unit(benchmark::kMicrosecond);

// Browsing: the frames of one "change" (0.5 s) with its page refresh, per frame on average.
void BM_MainFrameWhileBrowsing(benchmark::State& state) {
    Shell shell;
    shell.press("SelectButton");
    for (int i = 0; i < 60; ++i) shell.frame(eng::FIXED_STEP);
    int n = 0;
    for (auto _ : state) {
        if (n++ % 30 == 0) shell.press("RButton");
        shell.frame(eng::FIXED_STEP);
    }
}
BENCHMARK(BM_MainFrameWhileBrowsing)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::set_log_echo(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
