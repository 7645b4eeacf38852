// App shell budgets:
//   a full switch main -> game -> main, every frame's update and draw list included but the
//   animations' own durations left out (budget 20 ms of work): the clock steps a whole second
//   per frame, so each cover and uncover ends within one frame and what is measured is the work
//   of the switch (overlay, scene build, start routines, freeing);
//   the main screen's steady frame, update plus draw list, on each page (budget 1 ms);
//   the first switch main -> game of a fresh app with the pictures each frame shows decoded, as a
//   window's raster would (budget 20 ms of work; printed), on the collapsed clock: the main
//   thread's time from the switch until the switch is over with every shown picture ready, and
//   the CPU time of all threads over the same span; decoded ahead on workers while the cover plays
//   (what a window does), and decoded on the main thread when first drawn, for comparison;
//   the same switch on a window's clock, one frame each 1/60 s through the real wipes: the press
//   frame, the frame that builds the game screen, all frames together and the longest one
//   (against a 60 Hz frame: the player feels the longest frame).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "engine/button.h"
#include "engine/canvas_item.h"
#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/resource_store.h"
#include "engine/scene_tree.h"
#include "engine/texture.h"
#include "services/scene_manager.h"

namespace {

// A whole second per frame: longer than either wipe, so each ends in the frame it is due.
constexpr double COLLAPSED_STEP = 1.0;

class Shell {
public:
    // decode_ahead: as in a window, where every frame is drawn.
    explicit Shell(bool decode_ahead = false) {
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
        if (eng::ResourceStore* store = eng::ResourceStore::in_use()) store->set_decode_ahead(decode_ahead);
        for (int i = 0; i < 10; ++i) frame(eng::FIXED_STEP);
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

// Decodes every picture file the last draw list shows, as the raster of that frame would (the
// glyph atlases are drawn too, but they are no picture files and are never decoded).
size_t decode_shown_pictures(const eng::DrawList& list) {
    size_t bytes = 0;
    std::vector<const eng::Texture*> seen;
    for (const eng::DrawCommand& cmd : list.commands()) {
        if (!cmd.texture || !cmd.texture->is_file()) continue;
        if (std::find(seen.begin(), seen.end(), cmd.texture) != seen.end()) continue;
        seen.push_back(cmd.texture);
        if (const SDL_Surface* pixels = cmd.texture->surface())
            bytes += static_cast<size_t>(pixels->pitch) * static_cast<size_t>(pixels->h);
    }
    return bytes;
}

double process_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

const char* verdict(double ms) {
    return ms <= 20.0 ? "ok" : "OVER";
}

// The collapsed clock: from the switch to the end of the first frame that shows the game screen
// with its pictures ready.
void BM_FirstSwitchMainToGameWithPictures(benchmark::State& state, bool decode_ahead, const char* label) {
    std::vector<double> walls, cpus;
    size_t decoded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::clear_layout_cache();
        auto shell = std::make_unique<Shell>(decode_ahead);
        decode_shown_pictures(shell->list);  // the main screen's own pictures are not the switch's
        state.ResumeTiming();
        const double cpu_start = process_cpu_ms();
        const auto start = std::chrono::steady_clock::now();
        shell->scenes().switch_to_scene_type(Scene_Type::GAME);
        // Frames until the overlay is gone, and the one that frees what the last let go.
        bool shown = false;
        for (int frames = 0; frames < 100; ++frames) {
            shell->frame(COLLAPSED_STEP);
            decoded = decode_shown_pictures(shell->list);
            const eng::Node* scene = shell->scenes().current_scene();
            if (shown && !shell->covered()) break;
            shown = scene && scene->name() == "Game";
        }
        walls.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpus.push_back(process_cpu_ms() - cpu_start);
        state.PauseTiming();
        shell.reset();
        state.ResumeTiming();
    }
    const double wall = median(walls), cpu = median(cpus);
    state.counters["main_thread_ms"] = wall;
    state.counters["all_threads_cpu_ms"] = cpu;
    state.counters["decoded_MiB"] = static_cast<double>(decoded) / (1024.0 * 1024.0);
    std::printf(
        "  %-52s main thread %6.2f ms (budget 20 ms) %-4s  CPU of all threads %6.2f ms  [%.1f MiB of "
        "pictures]\n",
        label, wall, verdict(wall), cpu, static_cast<double>(decoded) / (1024.0 * 1024.0));
}

BENCHMARK_CAPTURE(BM_FirstSwitchMainToGameWithPictures, decoded_ahead, true,
                  "first switch main -> game, decoded ahead")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);
BENCHMARK_CAPTURE(BM_FirstSwitchMainToGameWithPictures, decoded_when_drawn, false,
                  "first switch main -> game, decoded when drawn")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

// The clock of a window: one frame each 1/60 s through both wipes. Each frame's main-thread time
// is its update, draw list and the decoding its raster waits for; the pause until the next frame
// is the window's vsync and is not counted.
void BM_FirstSwitchMainToGameWindowClock(benchmark::State& state, bool decode_ahead, const char* label) {
    std::vector<double> totals, longests, cpus, presses, builds;
    int frames = 0, longest_at = 0, build_at = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::clear_layout_cache();
        auto shell = std::make_unique<Shell>(decode_ahead);
        decode_shown_pictures(shell->list);
        state.ResumeTiming();
        const double cpu_start = process_cpu_ms();
        const auto start = std::chrono::steady_clock::now();
        double total = 0.0, longest = 0.0, press = 0.0, build = 0.0;
        frames = 0;
        const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(eng::FIXED_STEP));
        bool shown = false;
        while (frames < 600) {
            const auto frame_start = std::chrono::steady_clock::now();
            // The press that asks for the switch lands in the first frame.
            if (frames == 0) shell->scenes().switch_to_scene_type(Scene_Type::GAME);
            shell->frame(eng::FIXED_STEP);
            decode_shown_pictures(shell->list);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frame_start)
                    .count();
            total += ms;
            const eng::Node* scene = shell->scenes().current_scene();
            if (frames == 0) press = ms;
            if (!shown && scene && scene->name() == "Game") {
                build = ms;
                build_at = frames;
            }
            if (ms > longest) {
                longest = ms;
                longest_at = frames;
            }
            ++frames;
            shown = shown || (scene && scene->name() == "Game");
            if (shown && !shell->covered()) break;
            std::this_thread::sleep_until(start + step * frames);
        }
        totals.push_back(total);
        longests.push_back(longest);
        presses.push_back(press);
        builds.push_back(build);
        cpus.push_back(process_cpu_ms() - cpu_start);
        state.PauseTiming();
        shell.reset();
        state.ResumeTiming();
    }
    const double total = median(totals), longest = median(longests), cpu = median(cpus);
    const double press = median(presses), build = median(builds);
    state.counters["frames"] = frames;
    state.counters["main_thread_ms"] = total;
    state.counters["longest_frame_ms"] = longest;
    state.counters["all_threads_cpu_ms"] = cpu;
    // A frame of a 60 Hz window: the longest frame is what the player feels.
    constexpr double FRAME_MS = 1000.0 * eng::FIXED_STEP;
    std::printf(
        "  %-52s press frame %5.2f ms, scene-build frame %5.2f ms (frame %d), all %d frames %6.2f ms;"
        " longest frame %5.2f ms (frame %d, a 60 Hz frame is %.1f ms) %s  CPU of all threads %6.2f ms\n",
        label, press, build, build_at, frames, total, longest, longest_at, FRAME_MS,
        longest <= FRAME_MS ? "ok" : "HITCH", cpu);
}

BENCHMARK_CAPTURE(BM_FirstSwitchMainToGameWindowClock, decoded_ahead, true, "window clock, decoded ahead")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_FirstSwitchMainToGameWindowClock, decoded_when_drawn, false,
                  "window clock, decoded when drawn")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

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
