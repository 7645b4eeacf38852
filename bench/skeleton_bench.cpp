// The skeletal figures: one frame with the detective, the hand (with a label on its note) and
// the lamp animating, update plus draw list; and the pose alone, per figure.
#include <benchmark/benchmark.h>

#include "engine/draw_list.h"
#include "engine/files.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/scene_tree.h"
#include "engine/skeleton_figure.h"

namespace {

using namespace eng;

// Scene for the whole-frame benchmark: the tree owns the figures and the label, and the same draw
// list is handed to each build.
struct Figures {
    SceneTree tree;
    DrawList list;

    // The data root is set before any figure is added because the rig paths are relative to it.
    Figures() {
        set_data_root(CASENOTES_TEST_ASSETS);
        set_log_echo(false);
        add("Juese", "Textures/figures/detective/rig.json", {120, 140});
        SkeletonFigure* hand = add("Shou", "Textures/figures/hand/rig.json", {1100, 560});
        // The label hangs under the follower, not the hand itself, so its position is an offset
        // from the bone and it moves with the pose.
        auto* note = hand->make_child<BoneFollower>("NoteBone");
        note->set_bone("note");
        auto* label = note->make_child<Label>("DeathLabel");
        label->set_position({70, 130});
        label->set_size({370, 140});
        label->set_font_size(36);
        label->set_text("死因:书房内遭钝器击打后脑");
        add("Deng", "Textures/figures/lamp/rig.json", {1300, 0});
        tree.step(FIXED_STEP);  // warm the glyph atlas
    }
    // The returned pointer does not own the figure, which lives as long as the tree.
    SkeletonFigure* add(const char* name, const char* rig, Vec2 at) {
        auto* f = tree.root()->make_child<SkeletonFigure>(name);
        f->set_rig(rig);
        f->set_position(at);
        f->play("animation", true, 0);
        return f;
    }
};

// Building the scene stays outside the loop, so only the step and the draw list are timed.
void BM_ThreeFiguresFrame(benchmark::State& state) {
    Figures s;
    for (auto _ : state) {
        s.tree.step(FIXED_STEP);
        s.tree.build_draw_list(s.list);
        benchmark::DoNotOptimize(s.list.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(s.list.vertices().size());
}
BENCHMARK(BM_ThreeFiguresFrame)->Unit(benchmark::kMicrosecond);

// Advances one figure without a tree or draw list; it sets the data root itself because it may run
// alone under a benchmark filter.
void BM_PoseOnly(benchmark::State& state) {
    set_data_root(CASENOTES_TEST_ASSETS);
    SkeletonFigure figure;
    figure.set_rig("Textures/figures/detective/rig.json");
    figure.play("animation", true, 0);
    for (auto _ : state) {
        figure.advance(FIXED_STEP);
        // Makes the compiler treat memory as read here, so the pose's writes cannot be dropped as
        // unused.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PoseOnly)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
