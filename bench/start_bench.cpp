// Start-up and memory budgets of the real binary, headless, each run as a child process:
//   cold start to the first frame <= 40 ms; peak RSS with the main scene <= 30 MiB and with case 7
//   open <= 60 MiB; with 1,000 cases, start at most 5 ms and peak RSS at most 2 MiB above those
//   with the shipped 12. Each prints its figure against its budget (medians of the runs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "child_run.h"
#include "engine/files.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

constexpr int RUNS = 15;
constexpr int PAIRED_RUNS = 41;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

struct Figures {
    double first_frame_ms = 0;
    double rss_mib = 0;
};

Figures measure(std::vector<std::string> args) {
    std::vector<double> times, rss;
    for (int i = 0; i < RUNS; ++i) {
        const ChildRun r = run_game(args);
        times.push_back(r.first_frame_ms);
        rss.push_back(r.rss_mib);
    }
    return {median(times), median(rss)};
}

// CASENOTES_BENCH_BIN measures another build of the game (an older one, for a before/after).
std::string game_binary() {
    const char* other = std::getenv("CASENOTES_BENCH_BIN");
    return other && *other ? other : CASENOTES_BIN;
}

std::vector<std::string> game(const std::string& user, std::vector<std::string> more) {
    std::vector<std::string> args = {game_binary(), "--headless", "--user-dir", user};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

void report(benchmark::State& state, const char* what, double figure, double budget, const char* unit) {
    state.counters[what] = figure;
    std::printf("  %-44s %8.2f %s  (budget %.0f %s)  %s\n", what, figure, unit, budget, unit,
                figure <= budget ? "ok" : "OVER");
}

const std::string USER = "/tmp/casenotes_start_bench_user";

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const Figures f = measure(game(USER, {"--frames", "1"}));
        report(state, "cold start to first frame", f.first_frame_ms, 40, "ms");
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakRss(benchmark::State& state) {
    for (auto _ : state) {
        const Figures main = measure(game(USER, {"--frames", "300"}));
        report(state, "peak RSS, main scene", main.rss_mib, 30, "MiB");
        const Figures case7 = measure(game(USER, {"--case", "7", "--close-newbie-guide", "--frames", "300"}));
        report(state, "peak RSS, case 7 open", case7.rss_mib, 60, "MiB");
        // The same with one screenshot, so every picture on screen is decoded and rasterised.
        const Figures shot = measure(game(USER, {"--case", "7", "--close-newbie-guide", "--frames", "300",
                                                 "--screenshot", USER + "/case7.png"}));
        state.counters["case 7 with a screenshot"] = shot.rss_mib;
        std::printf("  %-44s %8.2f MiB  (no budget: the raster's own copies)\n",
                    "peak RSS, case 7 + screenshot", shot.rss_mib);
    }
}
BENCHMARK(BM_PeakRss)->Iterations(1)->Unit(benchmark::kMillisecond);

// A data root whose case list and answer table hold `cases` cases (the shipped ones repeated),
// everything else linked to the shipped data.
void write_data_root(const fs::path& root, int cases) {
    const fs::path shipped(CASENOTES_TEST_ASSETS);
    fs::create_directories(root / "Scripts/Config");
    fs::create_directories(root / "Scripts/answer");
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "Scripts")
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::create_symlink(shipped / "Scripts/Config/GuideConfig.json", root / "Scripts/Config/GuideConfig.json");
    const eng::FileData levels =
        eng::read_file((shipped / "Scripts/Config/LevelConfig.json").string(), eng::FileKind::CONFIG);
    const eng::FileData answers =
        eng::read_file((shipped / "Scripts/answer/answer_data.json").string(), eng::FileKind::CONFIG);
    const nlohmann::json level_list = nlohmann::json::parse(levels.bytes, nullptr, false);
    const nlohmann::json answer_list = nlohmann::json::parse(answers.bytes, nullptr, false);
    if (!level_list.is_array() || !answer_list.is_array() || level_list.empty()) return;
    nlohmann::json out_levels = nlohmann::json::array(), out_answers = nlohmann::json::array();
    for (int i = 1; i <= cases; ++i) {
        nlohmann::json level = level_list[static_cast<size_t>(i - 1) % level_list.size()];
        nlohmann::json answer = answer_list[static_cast<size_t>(i - 1) % answer_list.size()];
        level["id"] = i;
        level["AnswerId"] = i;
        answer["answer_id"] = i;
        out_levels.push_back(std::move(level));
        out_answers.push_back(std::move(answer));
    }
    std::ofstream(root / "Scripts/Config/LevelConfig.json") << out_levels.dump(2);
    std::ofstream(root / "Scripts/answer/answer_data.json") << out_answers.dump(2);
}

// Written by a child process: a child's peak RSS starts from its parent's resident size at the
// fork (Linux carries it across exec), so the parent must never hold the thousand cases' JSON,
// or every game run would report the bench's own size instead of its own.
std::string data_root_with(int cases) {
    const fs::path root = fs::temp_directory_path() / ("casenotes_start_bench_" + std::to_string(cases));
    fs::remove_all(root);
    const pid_t pid = fork();
    if (pid == 0) {
        write_data_root(root, cases);
        _exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    if (!fs::exists(root / "Scripts/Config/LevelConfig.json")) return {};
    return root.string();
}

void BM_ThousandCasesAgainstTwelve(benchmark::State& state) {
    for (auto _ : state) {
        const std::string twelve = data_root_with(12), thousand = data_root_with(1000);
        if (twelve.empty() || thousand.empty()) {
            state.SkipWithError("cannot build the case lists");
            return;
        }
        // Interleaved, one start of each in turn, and the median of the pairs' differences: the
        // machine is shared, and its load drifts between two blocks of runs.
        std::vector<double> start_above, rss_above, cpu_above;
        for (int i = 0; i < PAIRED_RUNS; ++i) {
            const ChildRun a = run_game(game(USER, {"--data-dir", twelve, "--frames", "1"}));
            const ChildRun b = run_game(game(USER, {"--data-dir", thousand, "--frames", "1"}));
            start_above.push_back(b.first_frame_ms - a.first_frame_ms);
            rss_above.push_back(b.rss_mib - a.rss_mib);
            cpu_above.push_back(b.cpu_ms - a.cpu_ms);
        }
        report(state, "1,000 cases: start above 12 cases", median(start_above), 5, "ms");
        report(state, "1,000 cases: peak RSS above 12 cases", median(rss_above), 2, "MiB");
        // Wall time swings with the machine's load; the processor time of the runs hardly does.
        state.counters["1,000 cases: CPU above 12 cases"] = median(cpu_above);
        std::printf("  %-44s %8.2f ms  (no budget: the whole run, teardown included)\n",
                    "1,000 cases: CPU time above 12 cases", median(cpu_above));
        fs::remove_all(twelve);
        fs::remove_all(thousand);
    }
}
BENCHMARK(BM_ThousandCasesAgainstTwelve)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    eng::set_log_echo(false);
    fs::create_directories(USER);
    run_game(game(USER, {"--frames", "1"}));  // the first start writes the save; not measured
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(USER);
    return 0;
}
