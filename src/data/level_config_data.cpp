/*
 * Turns one case object of the level JSON into a LevelData with its nested records.
 * LevelData::from_dict drives the work: it reads plain fields directly and hands object elements
 * of the lists to the matching record's own from_dict. The lists differ in how they treat a
 * malformed element: cards, evidence pages and number lists hold its place with an empty or zero
 * entry, while dialogue drops it. The case id has to be read before the puzzle kind, whose warning
 * names the case by it.
 */
#include "data/level_config_data.h"

#include <cmath>

#include "data/json_read.h"
#include "data/puzzle_kind.h"
#include "engine/log.h"

using nlohmann::json;

namespace {

// Card lists: the card row deals one card per element, so a malformed element stays as an
// empty card (with a warning) rather than shifting the cards behind it.
template <typename Record>
void read_cards(const json& data, const char* key, std::vector<Record>& out) {
    const json* list = json_read::read_array(data, key, "LevelData");
    // A null list leaves out untouched, so a case without this key has no cards of that category.
    if (!list) return;
    out.reserve(list->size());
    for (const json& item : *list) {
        if (!item.is_object()) {
            eng::log_warn(std::string(key) +
                          " item 格式错误(期望 Dictionary): " + json_read::text_for_log(item));
        }
        // Runs for malformed items as well, so every Record::from_dict has to accept a non-object
        // and give back a record of defaults.
        out.push_back(Record::from_dict(item));
    }
}

// The text form of a speaker code: a number and a text holding the same number must be alike,
// so whole numbers written as 3.0 become "3".
std::string speaker_text(const json& value) {
    // Branches on the stored JSON type: the text "3", the integer 3 and the float 3.0 all come out
    // as 3.
    switch (value.type()) {
        case json::value_t::string:
            return value.get<std::string>();
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return json_read::dump_compact(value);
        case json::value_t::number_float: {
            const double v = value.get<double>();
            // Below 1e15 a whole double converts to long long without losing a digit. 2.5 fails
            // the trunc test and 1e20 the size test, which also keeps the cast in range; both are
            // dumped as JSON numbers instead.
            if (std::trunc(v) == v && std::abs(v) < 1e15) return std::to_string(static_cast<long long>(v));
            return json_read::dump_compact(value);
        }
        // A null code gives the same empty text as a missing key.
        case json::value_t::null:
            return "";
        default:
            return json_read::dump_compact(value);
    }
}

}  // namespace

LevelConfigData::JueseData::JueseData(std::string name, std::string set_1, std::string set_2)
    : juese_name(std::move(name)), juese_set_1(std::move(set_1)), juese_set_2(std::move(set_2)) {}

LevelConfigData::JueseData LevelConfigData::JueseData::from_dict(const json& data) {
    // The third argument is the default, so a card lacking a key compares equal to one that holds
    // an empty text there.
    return JueseData(json_read::read_text(data, "jueseName", "", "JueseData"),
                     json_read::read_text(data, "jueseSet_1", "", "JueseData"),
                     json_read::read_text(data, "jueseSet_2", "", "JueseData"));
}

LevelConfigData::DidianData::DidianData(std::string name, std::string set_1, std::string set_2)
    : didian_name(std::move(name)), didian_set_1(std::move(set_1)), didian_set_2(std::move(set_2)) {}

LevelConfigData::DidianData LevelConfigData::DidianData::from_dict(const json& data) {
    return DidianData(json_read::read_text(data, "didianName", "", "DidianData"),
                      json_read::read_text(data, "didianSet_1", "", "DidianData"),
                      json_read::read_text(data, "didianSet_2", "", "DidianData"));
}

LevelConfigData::WuqiData::WuqiData(std::string name, std::string set_1, std::string set_2)
    : wuqi_name(std::move(name)), wuqi_set_1(std::move(set_1)), wuqi_set_2(std::move(set_2)) {}

LevelConfigData::WuqiData LevelConfigData::WuqiData::from_dict(const json& data) {
    return WuqiData(json_read::read_text(data, "wuqiName", "", "WuqiData"),
                    json_read::read_text(data, "wuqiSet_1", "", "WuqiData"),
                    json_read::read_text(data, "wuqiSet_2", "", "WuqiData"));
}

LevelConfigData::DongjiData::DongjiData(std::string set_1) : dongji_set_1(std::move(set_1)) {}

LevelConfigData::DongjiData LevelConfigData::DongjiData::from_dict(const json& data) {
    return DongjiData(json_read::read_text(data, "dongjiSet_1", "", "DongjiData"));
}

LevelConfigData::ZhengjuData::ZhengjuData(int id_, std::string text_) : id(id_), text(std::move(text_)) {}

LevelConfigData::ZhengjuData LevelConfigData::ZhengjuData::from_dict(const json& data) {
    return ZhengjuData(json_read::read_whole(data, "id", 0, "ZhengjuData"),
                       json_read::read_text(data, "text", "", "ZhengjuData"));
}

LevelConfigData::DuihuaData::DuihuaData(std::string duihua_, std::string duihua_id_)
    : duihua(std::move(duihua_)), duihua_id(std::move(duihua_id_)) {}

LevelConfigData::DuihuaData LevelConfigData::DuihuaData::from_dict(const json& data) {
    // Only the spoken text goes through read_text; the code may be a number, so it starts empty
    // and is filled below if the key exists.
    DuihuaData line(json_read::read_text(data, "duihua", "", "DuihuaData"));
    if (data.is_object()) {
        if (const auto it = data.find("duihuaId"); it != data.end()) line.duihua_id = speaker_text(*it);
    }
    return line;
}

LevelConfigData::LevelData LevelConfigData::LevelData::from_dict(const json& data) {
    constexpr const char* OWNER = "LevelData";
    LevelData level;
    level.id = json_read::read_whole(data, "id", 0, OWNER);
    level.nandu = json_read::read_whole(data, "Nandu", 0, OWNER);
    level.answer_id = json_read::read_whole(data, "AnswerId", 0, OWNER);
    level.different_clues_num = json_read::read_whole(data, "differentCluesNum", 0, OWNER);
    level.previously_on = json_read::read_text(data, "PreviouslyOn", "", OWNER);

    // The record type is deduced from the vector, so key and vector must be paired by hand: a
    // wrong pair would still compile and then look for another record's keys.
    read_cards(data, "jueseList", level.juese_list);
    read_cards(data, "didianList", level.didian_list);
    read_cards(data, "wuqiList", level.wuqi_list);
    read_cards(data, "dongjiList", level.dongji_list);

    // zhengju_list and zhengju_list_id must grow together in both branches, so that one index
    // means the same page in both. zhengju_data_list takes well-formed items only: with the second
    // of three elements malformed, the sizes are 3, 3 and 2, and its indices no longer match the
    // other two.
    if (const json* list = json_read::read_array(data, "zhengjuList", OWNER)) {
        level.zhengju_list.reserve(list->size());
        level.zhengju_list_id.reserve(list->size());
        for (const json& item : *list) {
            if (item.is_object()) {
                ZhengjuData evidence = ZhengjuData::from_dict(item);
                level.zhengju_list.push_back(evidence.text);
                level.zhengju_list_id.push_back(evidence.id);
                // The move comes last because text and id are still read from evidence above.
                level.zhengju_data_list.push_back(std::move(evidence));
            } else {
                // Keep one page per element so the browser still shows a page for it.
                eng::log_warn("zhengjuList item 格式错误(期望 Dictionary): " + json_read::text_for_log(item));
                level.zhengju_list.emplace_back();
                level.zhengju_list_id.push_back(0);
            }
        }
    }

    level.death_cause = json_read::read_text(data, "deathCause", "", OWNER);
    level.title = json_read::read_text(data, "title", "", OWNER);

    if (const json* list = json_read::read_array(data, "zhengxiongList", OWNER)) {
        for (const json& item : *list) {
            const auto v = json_read::to_whole(item);
            if (!v) {
                eng::log_warn("zhengxiongList item 格式错误(期望整数): " + json_read::text_for_log(item));
            }
            // A bad element becomes 0 instead of vanishing, so later entries keep their positions:
            // [2, {}, 1] is stored as 2, 0, 1.
            level.zhengxiong_list.push_back(v.value_or(0));
        }
    }

    if (const json* list = json_read::read_array(data, "duihuaList", OWNER)) {
        level.duihua_list.reserve(list->size());
        for (const json& item : *list) {
            if (item.is_object()) {
                level.duihua_list.push_back(DuihuaData::from_dict(item));
            } else {
                // No placeholder here: the line is left out and the ones behind it move up, so
                // duihua_list can be shorter than the JSON list.
                eng::log_warn("duihuaList item 格式错误(期望 Dictionary): " + json_read::text_for_log(item));
            }
        }
    }

    level.yiyan_tips = json_read::read_text(data, "yiyanTips", "", OWNER);

    // Optional: the combination of the case's lock, kept beside the evidence that leads to it.
    if (data.contains("mitiPassword")) {
        if (const json* list = json_read::read_array(data, "mitiPassword", OWNER)) {
            for (const json& item : *list) {
                const auto v = json_read::to_whole(item);
                if (!v)
                    eng::log_warn("mitiPassword item 格式错误(期望整数): " + json_read::text_for_log(item));
                // A bad digit still counts as 0, which keeps the lock's length and the places of
                // the other digits.
                level.miti_password.push_back(v.value_or(0));
            }
        }
    }

    // Optional: the case's mini-puzzle. A value naming no kind leaves the case without one.
    if (data.is_object()) {
        // A missing key keeps NONE silently. A value that is not a string, or a string that names
        // no kind, keeps NONE too but is reported.
        if (const auto it = data.find("mitiKind"); it != data.end()) {
            // The is_string test must come first, since get_ref throws when the stored type
            // differs.
            const std::optional<PuzzleKind> kind =
                it->is_string() ? puzzle_kind_from_name(it->get_ref<const std::string&>()) : std::nullopt;
            if (kind)
                level.miti_kind = *kind;
            else
                eng::log_warn("关卡 " + std::to_string(level.id) +
                              " 的 mitiKind 无效: " + json_read::text_for_log(*it) + "，本关没有谜题");
        }
    }
    return level;
}
