#pragma once
// The case list, the current case and the player's progress counters.
// Queries about the current case answer from one cached LevelData, rebuilt only when the
// current index is set or differs from the index the cache was built for.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/case_list.h"
#include "data/level_config_data.h"

class LevelManager {
public:
    static constexpr const char* LEVEL_CONFIG_PATH = "Scripts/Config/LevelConfig.json";

    // Service start: reads the case list.
    void start() { init_level_list(); }

    static constexpr const char* AUTO_CROSS_SWITCH_KEY = "auto_cross_switch";

    // Progress counters from the "progress" section of a save record, and the board's
    // auto cross-out switch from its "settings" (off when absent, as in saves made before it).
    void handle_save_data(const nlohmann::json& save_data);
    // Reads the case list afresh from LEVEL_CONFIG_PATH under the data root.
    void init_level_list();
    // The same from text already in memory; false (after the error line) when it is not a JSON array.
    bool load_level_list_text(std::string_view text);

    // Current case. Indexes count from 1; 0 names no case.
    void set_current_level_index(int index);
    int get_current_level_index() const { return current_level_index; }
    int get_max_level_index() const { return static_cast<int>(level_list.size()); }
    // Outside 1..N these give the empty object / empty record, with one warning.
    const nlohmann::json& get_current_level();
    const LevelData& get_current_level_data();

    // The lists are the cached record's own; they stay valid until the cache is rebuilt.
    int get_current_level_nandu();
    int get_current_level_different_clues_num();
    const std::string& get_current_level_previously_on();
    const std::vector<std::string>& get_current_level_zhengju_list();
    const std::vector<int>& get_current_level_zhengju_list_id();
    int get_current_level_answer_id();
    const std::string& get_current_level_death_cause();
    const std::string& get_current_level_title();
    const std::vector<int>& get_current_level_zhengxiong_list();
    // Dialogue lines count from 0.
    std::string get_current_level_duihua_text_by_id(int id);
    int get_current_level_duihua_id_value_by_id(int id);
    int get_current_level_duihua_max();
    const std::string& get_current_level_yiyan_tips();

    // Fresh card records from the current case object's lists, positions counting from 0.
    JueseData get_juese_data_by_id(int id);
    DidianData get_didian_data_by_id(int id);
    WuqiData get_wuqi_data_by_id(int id);
    DongjiData get_dongji_data_by_id(int id);

    void set_highest_level_index(int level_index) { highest_level_index = level_index; }
    int get_highest_level_index() const { return highest_level_index; }
    // The case the main screen opens on: the next one to solve, or the last once all are solved.
    int get_next_open_level_index() const;
    // Beyond the next case to solve: it cannot be started. Safe for any counter value.
    bool is_level_locked(int index) const;
    void add_highest_level_index();
    void set_current_star_level(int star_level) { current_star_level = star_level; }
    int get_current_star_level() const { return current_star_level; }
    void add_current_star_level();
    // Never below 0.
    void reduce_current_star_level();
    void set_current_title_level(int title_level) { current_title_level = title_level; }
    int get_current_title_level() const { return current_title_level; }
    void add_current_title_level();
    void set_is_show_new_star_level(bool is_show) { is_show_new_star_level = is_show; }
    bool get_is_show_new_star_level() const { return is_show_new_star_level; }
    void switch_is_quick_mark() { is_quick_mark = !is_quick_mark; }
    bool get_is_quick_mark() const { return is_quick_mark; }
    void switch_is_auto_cross() { is_auto_cross = !is_auto_cross; }
    bool get_is_auto_cross() const { return is_auto_cross; }

    CaseList level_list;  // the case objects of the case list, in case order
    int current_level_index = 0;
    int highest_level_index = 0;
    int current_star_level = 0;
    int current_title_level = 0;
    bool is_show_new_star_level = false;
    bool is_quick_mark = false;  // the grid cells read this on every click
    bool is_auto_cross = false;  // the board reads this on every true mark; saved with the switches

private:
    // A progress counter from the save brought into 0..high, with one warning when it lay outside.
    static int read_counter(const nlohmann::json& section, const char* key, int high);
    // The highest solved case held to N once the case list is known (a list of cases, not none).
    void clamp_highest_to_case_count();
    bool take_level_list(std::shared_ptr<const eng::FileBytes> bytes);
    bool index_in_range() const;
    void warn_index(std::string_view query) const;
    // The cached record for a valid index, else the empty record after one warning.
    const LevelData& data_for(std::string_view query);
    void rebuild_cache();
    template <typename Record>
    Record card_by_id(std::vector<Record> LevelData::*list, const char* key, int id, std::string_view query);

    LevelData current_level_data_;
    bool has_current_level_data_ = false;
    int current_level_data_cache_index_ = -1;
};
