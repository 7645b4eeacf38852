// Case data and save file costs. Budgets on the development machine: reading a case list of
// 1,000 cases <= 20 ms, building one LevelData <= 50 us, load_game <= 2 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/level_config_data.h"
#include "engine/files.h"
#include "engine/log.h"
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/save_manager.h"
#include "services/sound_manager.h"

using nlohmann::json;

namespace {

// A four-category case shaped like the shipped ones.
json make_case(int id) {
    // Only id, Nandu, AnswerId and title depend on the argument; the rest is the same for every
    // case. Nandu runs through 0 to 3, so id 7 gives 3.
    json level = {
        {"id", id},
        {"Nandu", id % 4},
        {"AnswerId", id},
        {"differentCluesNum", 4},
        {"PreviouslyOn", "雨夜，庄园里传来一声枪响，管家说他整夜都在厨房，而园丁的靴子上沾着新鲜的泥。"},
        {"deathCause", "枪伤"},
        {"title", "雨夜庄园 " + std::to_string(id)},
        {"yiyanTips", "泥土不会说谎。"},
        {"zhengxiongList", {1, 2, 3, 4}}};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        // The list does not exist yet on the first pass: operator[] adds a null under the key and
        // push_back turns that null into an array. The lists below grow the same way.
        level["jueseList"].push_back(
            {{"jueseName", "角色" + n}, {"jueseSet_1", "身高一米七"}, {"jueseSet_2", "惯用左手"}});
        level["didianList"].push_back(
            {{"didianName", "地点" + n}, {"didianSet_1", "门锁完好"}, {"didianSet_2", "窗开着"}});
        level["wuqiList"].push_back({{"wuqiName", "凶器" + n}, {"wuqiSet_1", "很重"}, {"wuqiSet_2", "金属"}});
        level["dongjiList"].push_back({{"dongjiSet_1", "为了遗产" + n}});
    }
    for (int i = 0; i < 8; ++i) {
        // Eight entries over seven ids: i = 0 to 6 give 0 to 6, and i = 7 gives 0 again, so one id
        // occurs twice.
        level["zhengjuList"].push_back(
            {{"id", i % 7},
             {"text", "第" + std::to_string(i) + "条线索：书房的灯在午夜之后还亮着，地毯上有一道拖痕。"}});
    }
    for (int i = 0; i < 16; ++i) {
        level["duihuaList"].push_back(
            {{"duihua", "我那晚一直在花园里修剪玫瑰，直到下雨才回屋。"}, {"duihuaId", i % 5}});
    }
    return level;
}

// The name is fixed and an existing folder is accepted as it is, so files left from an earlier run
// stay in it. The callers remove the folder when they finish.
std::filesystem::path temp_folder(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_read_case_list_1000(benchmark::State& state) {
    eng::set_log_echo(false);
    const auto root = temp_folder("casenotes-bench-data");
    std::filesystem::create_directories(root / "Scripts/Config");
    // The shipped cases repeated to 1,000, laid out like the shipped file; made-up cases when
    // the shipped list is not there.
    const eng::FileData shipped =
        eng::read_file(CASENOTES_TEST_ASSETS "/Scripts/Config/LevelConfig.json", eng::FileKind::CONFIG);
    // With exceptions off, a malformed file parses to a discarded value, which is not an array, so
    // the loop below uses made-up cases just as it does for an unreadable file.
    const json shipped_cases = shipped.ok ? json::parse(shipped.bytes, nullptr, false) : json();
    json list = json::array();
    for (int i = 1; i <= 1000; ++i) {
        if (shipped_cases.is_array() && !shipped_cases.empty()) {
            // Copies the case, so the new id leaves the source list untouched. The index wraps:
            // with 12 shipped cases, i = 13 takes index 0 again, while the ids still run from 1 to
            // 1000.
            json level = shipped_cases[static_cast<size_t>(i - 1) % shipped_cases.size()];
            level["id"] = i;
            list.push_back(std::move(level));
        } else {
            list.push_back(make_case(i));
        }
    }
    const std::string text = list.dump(2);
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before anything reads it.
    std::ofstream(root / "Scripts/Config/LevelConfig.json", std::ios::binary) << text;
    eng::set_data_root(root.string());
    LevelManager levels;
    for (auto _ : state) {
        // The same manager reloads on every pass, so the timing covers replacing a loaded list.
        levels.init_level_list();
        benchmark::DoNotOptimize(levels.level_list.size());
    }
    // Checked after the loop, outside the timing. A count other than 1000 turns the result into an
    // error, so a failed read cannot pass for a fast one.
    if (levels.get_max_level_index() != 1000) state.SkipWithError("case list not read");
    state.counters["bytes"] = static_cast<double>(text.size());
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_read_case_list_1000)->Unit(benchmark::kMillisecond);

void BM_build_level_data(benchmark::State& state) {
    // The JSON is built once up front, so the loop times from_dict and not the making of its
    // input.
    const json level = make_case(7);  // four categories, 8 evidence pages, 16 dialogue lines
    for (auto _ : state) {
        LevelData data = LevelData::from_dict(level);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_build_level_data)->Unit(benchmark::kMicrosecond);

// save is declared last because members are initialised in order and its constructor takes the
// other three. The user folder is set in the constructor body, before a benchmark can save or
// load.
struct SaveFixture {
    SoundManager sound;
    LevelManager level;
    GuideManager guide;
    SaveManager save{sound, level, guide};
    SaveFixture() {
        eng::set_log_echo(false);
        eng::set_user_dir(temp_folder("casenotes-bench-user").string());
        level.set_highest_level_index(12);
        level.set_current_star_level(7);
        level.set_current_title_level(3);
    }
    ~SaveFixture() { std::filesystem::remove_all(eng::user_dir()); }
};

void BM_save_game_with_fsync(benchmark::State& state) {
    SaveFixture app;
    for (auto _ : state) {
        if (!app.save.save_game()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_save_game_with_fsync)->Unit(benchmark::kMillisecond);

void BM_load_game(benchmark::State& state) {
    SaveFixture app;
    // Writes the file once, untimed, so that load_game has a record to read.
    app.save.save_game();
    for (auto _ : state) {
        json record = app.save.load_game();
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_load_game)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
