// The case list reader and every current-case query on hostile text.

#include <algorithm>

#include "data/json_read.h"
#include "fuzz_input.h"
#include "services/level_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz_input::text(data, size);
    LevelManager levels;
    levels.load_level_list_text(input);
    const int last = std::min(levels.get_max_level_index(), 16) + 1;
    for (int index = -1; index <= last; ++index) {
        levels.set_current_level_index(index);
        const LevelData& level = levels.get_current_level_data();
        (void)levels.get_current_level_nandu();
        (void)levels.get_current_level_different_clues_num();
        (void)levels.get_current_level_previously_on();
        (void)levels.get_current_level_answer_id();
        (void)levels.get_current_level_death_cause();
        (void)levels.get_current_level_title();
        (void)levels.get_current_level_yiyan_tips();
        if (levels.get_current_level_zhengju_list().size() !=
            levels.get_current_level_zhengju_list_id().size())
            __builtin_trap();
        (void)levels.get_current_level_zhengxiong_list();
        const int lines = levels.get_current_level_duihua_max();
        for (int id = -1; id <= std::min(lines, 32); ++id) {
            (void)levels.get_current_level_duihua_text_by_id(id);
            (void)levels.get_current_level_duihua_id_value_by_id(id);
        }
        for (int id = -1; id <= 5; ++id) {
            (void)levels.get_juese_data_by_id(id);
            (void)levels.get_didian_data_by_id(id);
            (void)levels.get_wuqi_data_by_id(id);
            (void)levels.get_dongji_data_by_id(id);
        }
        (void)level;
    }
    // The same text as a save record's progress section.
    if (levels.get_max_level_index() > 0) levels.handle_save_data(levels.level_list[0]);
    // The fast list reader and the ordinary parser agree: same verdict, same cases.
    eng::LogCapture log;
    LevelManager fresh;
    const bool ok = fresh.load_level_list_text(input);
    const auto reference = json_read::parse(input);
    if (ok != (reference && reference->is_array())) __builtin_trap();
    if (ok) {
        std::size_t position = 0;
        for (const auto& item : *reference) {
            if (!item.is_object()) continue;
            if (position >= fresh.level_list.size() || fresh.level_list[position] != item) __builtin_trap();
            ++position;
        }
        if (position != fresh.level_list.size()) __builtin_trap();
    }
    // Checked a few bytes at a time, the list is the same list.
    CaseList windowed(16);
    if (windowed.assign_from_text(input, nullptr) != ok || windowed.size() != fresh.level_list.size())
        __builtin_trap();
    for (std::size_t i = 0; i < windowed.size(); ++i)
        if (windowed[i] != fresh.level_list[i]) __builtin_trap();
    // Only the reader's own error line counts: a case text may contain the same words.
    for (const auto& line : log.lines()) {
        if (line.level == eng::LogLevel::ERROR && line.text.rfind("关卡数据解析失败", 0) == 0)
            __builtin_trap();
    }
    return 0;
}
