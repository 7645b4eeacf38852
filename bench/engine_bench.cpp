// Engine budgets: a scene of 1,000 controls with 100 running tweens and one waving rich text.
//   update + draw list per frame (budget 0.5 ms), software raster of that frame at 1920x1080,
//   cold start of the binary to its first frame (headless, budget 100 ms) and the peak memory of
//   an idle main scene (budget 60 MB).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "child_run.h"
#include "engine/color_rect.h"
#include "engine/draw_list.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/rich_text_label.h"
#include "engine/scene_tree.h"
#include "engine/tween.h"

namespace {

// The scene that the frame and raster benchmarks share. It needs no window: the tree is stepped by
// hand and yields a draw list.
struct Scene {
    eng::SceneTree tree;
    eng::DrawList list;

    Scene() {
        eng::set_data_root(CASENOTES_TEST_ASSETS);
        eng::Node* root = tree.root();
        for (int i = 0; i < 1000; ++i) {
            auto* c = root->make_child<eng::ColorRect>("C" + std::to_string(i));
            // Lays the controls out in 40 columns and 25 rows that fit a 1920x1080 frame. The last
            // one, i = 999, sits at x = 39 * 48 = 1872 and y = 24 * 43 = 1032, and its 40 px
            // height ends at 1072.
            c->set_position({static_cast<float>((i % 40) * 48), static_cast<float>((i / 40) * 43)});
            c->set_size({44, 40});
            // Red climbs from 0.3 to 0.3 + 0.0007 * 999 = 0.9993, so it stays below 1 and
            // neighbours differ in colour.
            c->set_color({0.3f + 0.0007f * i, 0.2f, 0.25f, 1.0f});
            if (i < 100) {
                auto t = c->create_tween();
                // The tween has to loop, as the benchmark may run for any number of frames and the
                // 100 tweens must still be at work in the last one. It ends at scale 1.0, ready to
                // grow again.
                t->set_loops();
                t->tween_property(c, "scale", eng::Vec2(1.2f, 1.2f), 0.5);
                t->tween_property(c, "scale", eng::Vec2(1.0f, 1.0f), 0.5);
            }
        }
        auto* text = root->make_child<eng::RichTextLabel>("Wave");
        text->set_position({200, 900});
        text->set_size({1500, 120});
        text->set_font_size(40);
        text->set_text("[wave amp=30 freq=5]死者在书房，门从里面锁着，窗台上留着半枚泥脚印。[/wave]");
        for (int i = 0; i < 5; ++i) tree.step();
    }
};

void BM_FrameUpdateAndDrawList(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.tree.step(eng::FIXED_STEP);
        scene.tree.build_draw_list(scene.list);
        benchmark::DoNotOptimize(scene.list.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(scene.list.vertices().size());
}
BENCHMARK(BM_FrameUpdateAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_SoftwareRaster1080p(benchmark::State& state) {
    Scene scene;
    // Built once outside the loop, so only the raster is timed, on the same frame each pass.
    scene.tree.build_draw_list(scene.list);
    for (auto _ : state) {
        SDL_Surface* s = eng::raster_to_surface(scene.list, 1920, 1080, eng::Color(0, 0, 0, 1));
        benchmark::DoNotOptimize(s);
        // The caller owns the returned surface; without this free a full 1080p image would leak
        // per iteration.
        SDL_FreeSurface(s);
    }
}
BENCHMARK(BM_SoftwareRaster1080p)->Unit(benchmark::kMillisecond);

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    const std::string user = "/tmp/casenotes_bench_user";
    for (auto _ : state) {
        // The user folder is shared by the iterations and not cleared, so a run finds whatever the
        // one before it left there.
        const double ms =
            run_game({CASENOTES_BIN, "--headless", "--user-dir", user, "--frames", "1"}).first_frame_ms;
        // run_game starts from -1 and overwrites it when the log line arrives, so a child that
        // could not be executed ends up here too.
        if (ms < 0) {
            state.SkipWithError("the binary never reported its first frame");
            break;
        }
        // The library expects seconds: 80 ms is passed as 0.08. With UseManualTime this replaces
        // the measured loop time, which would include the child's teardown.
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_IdleMainScenePeakRss(benchmark::State& state) {
    const std::string user = "/tmp/casenotes_bench_user";
    double rss_mib = 0;
    for (auto _ : state)
        rss_mib = run_game({CASENOTES_BIN, "--headless", "--user-dir", user, "--frames", "600"}).rss_mib;
    // Holds the figure of the last run, since each pass overwrites rss_mib.
    state.counters["peak_rss_MB"] = rss_mib;
}
BENCHMARK(BM_IdleMainScenePeakRss)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Written out in place of BENCHMARK_MAIN because the SDL drivers must be chosen before SDL starts.
// The child processes inherit both variables through execv. Turning the log echo off affects this
// process alone, so the children still print the line run_game waits for.
int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::set_log_echo(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
