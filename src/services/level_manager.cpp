/*
 * Keeps the player's progress counters and the case list, and answers queries about the current
 * case. The save and the list can arrive in either order: the one that comes second applies the
 * limit that the highest solved case must not pass the last case. Case numbers start at 1, while
 * positions inside a case start at 0. The typed getters go through data_for, which converts a case
 * once, keeps the record while the number stays the same, and gives empty data for a number out of
 * range.
 */
#include "services/level_manager.h"

#include <algorithm>
#include <limits>

#include "data/json_read.h"
#include "engine/files.h"
#include "engine/log.h"

using nlohmann::json;

namespace {

// Callers return or keep references to this object, so it is a static that outlives the call, not
// a temporary.
const json& empty_object() {
    static const json EMPTY = json::object();
    return EMPTY;
}

const LevelData& empty_level() {
    static const LevelData EMPTY;
    return EMPTY;
}

// Counters have no upper bound in play, but must not overflow on a tampered or hand-set value.
void raise_counter(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

}  // namespace

// Reads a counter and holds it within 0..high; a missing key gives 0 without a warning. With high
// 10, a saved 12 becomes 10 and a saved -3 becomes 0, each with one warning. `high` must not be
// negative, since std::clamp needs ordered bounds.
int LevelManager::read_counter(const json& section, const char* key, int high) {
    const auto it = section.find(key);
    if (it == section.end()) return 0;
    // Not a number: the reader's own warning, and 0.
    if (!it->is_number()) return json_read::read_whole(section, key, 0, "LevelManager");
    bool beyond_int = false;
    const int value = json_read::to_whole(*it, &beyond_int).value_or(0);
    if (!beyond_int && value >= 0 && value <= high) return value;
    const int held = std::clamp(value, 0, high);
    eng::log_warn(std::string("LevelManager: 存档中的 ") + key + " 为 " + json_read::text_for_log(*it) +
                  "，超出范围 0.." + std::to_string(high) + "，按 " + std::to_string(held) + " 计");
    return held;
}

void LevelManager::clamp_highest_to_case_count() {
    const int n = get_max_level_index();
    // An n of 0 means there is no list to measure against, so the saved value stays as it is.
    if (n <= 0 || highest_level_index <= n) return;
    eng::log_warn("LevelManager: 最高关卡等级 " + std::to_string(highest_level_index) + " 超出关卡数 " +
                  std::to_string(n) + "，按 " + std::to_string(n) + " 计");
    highest_level_index = n;
}

void LevelManager::handle_save_data(const json& save_data) {
    const json* progress = json_read::find_object(save_data, "progress");
    const json& section = progress ? *progress : empty_object();
    // The counters have no upper bound in play, only their ranges: none below 0, and the highest
    // solved case not beyond the last case. Without a case list (not read yet, or broken) N is
    // unknown and the bound waits for the list, so a broken install never costs saved progress.
    constexpr int INT_TOP = std::numeric_limits<int>::max();
    const int n = get_max_level_index();
    highest_level_index = read_counter(section, "highest_level_index", n > 0 ? n : INT_TOP);
    current_star_level = read_counter(section, "current_star_level", INT_TOP);
    current_title_level = read_counter(section, "current_title_level", INT_TOP);
    eng::log_info("最高关卡等级: " + std::to_string(highest_level_index));
    eng::log_info("当前星级: " + std::to_string(current_star_level));
    eng::log_info("当前称号等级: " + std::to_string(current_title_level));
    const json* settings = json_read::find_object(save_data, "settings");
    is_auto_cross = json_read::read_bool(settings ? *settings : empty_object(), AUTO_CROSS_SWITCH_KEY, false,
                                         "LevelManager");
}

void LevelManager::init_level_list() {
    level_list.clear();
    // No case has the number -1, so the next query in range must rebuild the record from the new
    // list.
    current_level_data_cache_index_ = -1;
    // Viewed, not read: a long list is checked a window at a time and never copied.
    eng::FileView file = eng::view_data_file(LEVEL_CONFIG_PATH, eng::FileKind::CONFIG, CaseList::PADDING);
    if (!file.ok) {
        eng::log_error(std::string("无法打开关卡配置文件: ") + LEVEL_CONFIG_PATH);
        if (file.refused()) eng::log_error(file.reason);
        return;
    }
    take_level_list(std::move(file.bytes));
}

bool LevelManager::load_level_list_text(std::string_view text) {
    // The text is copied into a padded buffer, so the caller's view need not outlive this call.
    return take_level_list(eng::bytes_in_memory(std::string(text), CaseList::PADDING));
}

bool LevelManager::take_level_list(std::shared_ptr<const eng::FileBytes> bytes) {
    current_level_data_cache_index_ = -1;
    // `bytes` is passed on without being moved from, because the failure branch below reads the
    // text again to find out why it was refused.
    const bool ok = level_list.assign_from_bytes(
        bytes, [](const std::string& element) { eng::log_warn("跳过无效的关卡数据: " + element); });
    if (!ok) {
        eng::log_error("关卡配置数据格式错误: 应为数组");
        const std::string why = json_read::refusal(bytes->text(), json::value_t::array);
        eng::log_error(std::string("关卡配置 ") + LEVEL_CONFIG_PATH + ": " +
                       (why.empty() ? "无法读取" : why));
    }
    // Applies the bound to a save that was read before the list: a highest level of 50 with 40
    // cases becomes 40. When the save comes later, handle_save_data applies it instead.
    clamp_highest_to_case_count();
    return ok;
}

// With 10 cases, 3 solved gives 4, and 10 solved gives 10, so the last case stays the answer once
// everything is solved. Without cases the result is n itself, which is not a playable number.
int LevelManager::get_next_open_level_index() const {
    const int n = get_max_level_index();
    const int solved = std::max(highest_level_index, 0);
    return solved < n ? solved + 1 : n;
}

bool LevelManager::is_level_locked(int index) const {
    // With 3 solved, case 4 is open and case 5 is locked. The sum is made in long long because a
    // counter at the int maximum would overflow when 1 is added. The length of the list is not
    // considered here.
    return static_cast<long long>(index) > static_cast<long long>(std::max(highest_level_index, 0)) + 1;
}

bool LevelManager::index_in_range() const {
    return current_level_index >= 1 && current_level_index <= get_max_level_index();
}

void LevelManager::warn_index(std::string_view query) const {
    eng::log_warn(std::string(query) + ": 当前关卡索引 " + std::to_string(current_level_index) +
                  " 超出范围 1.." + std::to_string(get_max_level_index()) + "，返回空数据");
}

// Case 1 is element 0 of the list. An index out of range is cached as a record made from an empty
// object, so the data of the previous case does not linger.
void LevelManager::rebuild_cache() {
    const json& level =
        index_in_range() ? level_list[static_cast<size_t>(current_level_index - 1)] : empty_object();
    current_level_data_ = LevelData::from_dict(level);
    has_current_level_data_ = true;
    current_level_data_cache_index_ = current_level_index;
}

void LevelManager::set_current_level_index(int index) {
    // The index is stored even when it is out of range; later queries then warn and return empty
    // data.
    current_level_index = index;
    if (!index_in_range()) warn_index("set_current_level_index");
    rebuild_cache();
}

// Gives the raw JSON of the case, without going through the converted record.
const json& LevelManager::get_current_level() {
    if (!index_in_range()) {
        warn_index("get_current_level");
        return empty_object();
    }
    return level_list[static_cast<size_t>(current_level_index - 1)];
}

// Returns the converted record of the current case; `query` names the calling getter in the
// warning. The range is checked first, so a rebuild from here always has a real case to read.
// Getters that return references point into this record, so a reference taken for one case must
// not be used after the index changes or the list is reloaded: the next rebuild overwrites it.
const LevelData& LevelManager::data_for(std::string_view query) {
    if (!index_in_range()) {
        warn_index(query);
        return empty_level();
    }
    // Comparing the numbers also catches an index that changed without set_current_level_index,
    // and a list reload, which resets the cached number.
    if (!has_current_level_data_ || current_level_data_cache_index_ != current_level_index) rebuild_cache();
    return current_level_data_;
}

const LevelData& LevelManager::get_current_level_data() {
    return data_for("get_current_level_data");
}

int LevelManager::get_current_level_nandu() {
    return data_for("get_current_level_nandu").nandu;
}

int LevelManager::get_current_level_different_clues_num() {
    return data_for("get_current_level_different_clues_num").different_clues_num;
}

const std::string& LevelManager::get_current_level_previously_on() {
    return data_for("get_current_level_previously_on").previously_on;
}

const std::vector<std::string>& LevelManager::get_current_level_zhengju_list() {
    return data_for("get_current_level_zhengju_list").zhengju_list;
}

const std::vector<int>& LevelManager::get_current_level_zhengju_list_id() {
    return data_for("get_current_level_zhengju_list_id").zhengju_list_id;
}

int LevelManager::get_current_level_answer_id() {
    return data_for("get_current_level_answer_id").answer_id;
}

const std::string& LevelManager::get_current_level_death_cause() {
    return data_for("get_current_level_death_cause").death_cause;
}

const std::string& LevelManager::get_current_level_title() {
    return data_for("get_current_level_title").title;
}

const std::vector<int>& LevelManager::get_current_level_zhengxiong_list() {
    return data_for("get_current_level_zhengxiong_list").zhengxiong_list;
}

std::string LevelManager::get_current_level_duihua_text_by_id(int id) {
    const auto& lines = data_for("get_current_level_duihua_text_by_id").duihua_list;
    // data_for has already warned about the case number; returning here avoids a second,
    // misleading warning about the dialogue position.
    if (!index_in_range()) return "";
    if (id < 0 || static_cast<size_t>(id) >= lines.size()) {
        eng::log_warn("get_current_level_duihua_text_by_id: 对话索引 " + std::to_string(id) + " 超出范围");
        return "";
    }
    return lines[static_cast<size_t>(id)].duihua;
}

// `id` is the position in the dialogue list, while the result is the number written in that line's
// own duihua_id text. 0 stands for an empty code, which gives no warning, and also for a bad
// position or a text that is not a whole number.
int LevelManager::get_current_level_duihua_id_value_by_id(int id) {
    const auto& lines = data_for("get_current_level_duihua_id_value_by_id").duihua_list;
    if (!index_in_range()) return 0;
    if (id < 0 || static_cast<size_t>(id) >= lines.size()) {
        eng::log_warn("get_current_level_duihua_id_value_by_id: 对话索引 " + std::to_string(id) +
                      " 超出范围");
        return 0;
    }
    const std::string& code = lines[static_cast<size_t>(id)].duihua_id;
    if (code.empty()) return 0;
    const auto value = json_read::whole_from_text(code);
    if (!value) {
        eng::log_warn("get_current_level_duihua_id_value_by_id: duihuaId 不是整数: " + code);
        return 0;
    }
    return *value;
}

int LevelManager::get_current_level_duihua_max() {
    // This is a count, so the last valid dialogue position is one less; it is 0 when the case
    // number is out of range.
    return static_cast<int>(data_for("get_current_level_duihua_max").duihua_list.size());
}

const std::string& LevelManager::get_current_level_yiyan_tips() {
    return data_for("get_current_level_yiyan_tips").yiyan_tips;
}

// One lookup serves the four card types: `list` selects the member vector of the record, and `key`
// only names it in the warning. `id` is a position, so 0 is the first card. A bad case or position
// gives a default-made card, and the result is a copy that stays valid when the record is rebuilt.
template <typename Record>
Record LevelManager::card_by_id(std::vector<Record> LevelData::*list, const char* key, int id,
                                std::string_view query) {
    // The cached record already holds one card per list element, read as the card row reads them.
    const std::vector<Record>& cards = data_for(query).*list;
    if (!index_in_range()) return Record();
    if (id < 0 || static_cast<size_t>(id) >= cards.size()) {
        eng::log_warn(std::string(query) + ": " + key + " 中没有位置 " + std::to_string(id) + " 的卡片");
        return Record();
    }
    return cards[static_cast<size_t>(id)];
}

JueseData LevelManager::get_juese_data_by_id(int id) {
    return card_by_id(&LevelData::juese_list, "jueseList", id, "get_juese_data_by_id");
}

DidianData LevelManager::get_didian_data_by_id(int id) {
    return card_by_id(&LevelData::didian_list, "didianList", id, "get_didian_data_by_id");
}

WuqiData LevelManager::get_wuqi_data_by_id(int id) {
    return card_by_id(&LevelData::wuqi_list, "wuqiList", id, "get_wuqi_data_by_id");
}

DongjiData LevelManager::get_dongji_data_by_id(int id) {
    return card_by_id(&LevelData::dongji_list, "dongjiList", id, "get_dongji_data_by_id");
}

void LevelManager::add_highest_level_index() {
    raise_counter(highest_level_index);
}
void LevelManager::add_current_star_level() {
    raise_counter(current_star_level);
}
void LevelManager::reduce_current_star_level() {
    // Stops at 0, the lowest value that read_counter accepts from a save.
    if (current_star_level > 0) --current_star_level;
}
void LevelManager::add_current_title_level() {
    raise_counter(current_title_level);
}
