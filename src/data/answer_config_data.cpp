/*
 * Turns the JSON answer table into records of a key and an integer matrix, and looks them up by
 * key. load_from_path() reads the bytes through view_file_bytes() and hands their text to
 * from_json_string(), which builds each record with AnswerData::from_dict(). An unreadable file
 * gives no reader at all, while a readable file without usable records gives an empty reader and a
 * warning.
 */
#include "data/answer_config_data.h"

#include "data/json_read.h"
#include "engine/files.h"
#include "engine/log.h"

using nlohmann::json;

AnswerConfigData::AnswerData::AnswerData(int answer_id_, Matrix answer_list_)
    : answer_id(answer_id_), answer_list(std::move(answer_list_)) {}

// A record whose answer_list is missing or not an array is still returned, with its id and an
// empty matrix.
AnswerConfigData::AnswerData AnswerConfigData::AnswerData::from_dict(const json& data) {
    AnswerData answer(json_read::read_whole(data, "answer_id", 0, "AnswerData"));
    const auto list = data.is_object() ? data.find("answer_list") : data.end();
    if (!data.is_object() || list == data.end() || !list->is_array()) return answer;
    answer.answer_list.reserve(list->size());
    for (const json& row : *list) {
        if (!row.is_array()) continue;  // a row that is not a list is skipped silently
        std::vector<int> entries;
        entries.reserve(row.size());
        for (const json& entry : row) {
            const auto v = json_read::to_whole(entry);
            if (!v) {
                // An entry that is not a number can never be matched; say so, keep the row's shape.
                eng::log_warn("answer_list 元素格式错误(期望整数): " + json_read::text_for_log(entry));
            }
            // The 0 holds the column: if the second of three entries is refused between 1 and 3,
            // the row becomes 1, 0, 3 and the 3 stays in the third place.
            entries.push_back(v.value_or(0));
        }
        answer.answer_list.push_back(std::move(entries));
    }
    return answer;
}

std::shared_ptr<const eng::FileBytes> AnswerConfigData::view_file_bytes(std::string_view path,
                                                                        std::size_t padding) {
    eng::FileView file = eng::view_data_file(path, eng::FileKind::CONFIG, padding);
    if (file.ok) return std::move(file.bytes);
    eng::log_error("无法打开答案配置文件: " + std::string(path) +
                   "，错误码: " + std::to_string(file.error_code));
    if (file.refused()) eng::log_error(file.reason);
    return nullptr;
}

void AnswerConfigData::warn_empty_table(std::string_view path, const std::string& why) {
    eng::log_warn("答案配置 " + std::string(path) + (why.empty() ? " 中没有答案" : ": " + why));
}

std::optional<AnswerConfigData> AnswerConfigData::load_from_path(std::string_view path) {
    // Held until the function returns, because text() is a view into these bytes.
    const std::shared_ptr<const eng::FileBytes> bytes = view_file_bytes(path, 0);
    if (!bytes) return std::nullopt;
    AnswerConfigData reader = from_json_string(bytes->text());
    // The table is read without a word about a broken file; an empty one says why.
    if (reader.answer_array.empty())
        warn_empty_table(path, json_read::refusal(bytes->text(), json::value_t::array));
    return reader;
}

AnswerConfigData AnswerConfigData::from_json_string(std::string_view json_string) {
    AnswerConfigData reader;
    const auto parsed = json_read::parse(json_string);
    if (!parsed || !parsed->is_array()) return reader;
    reader.answer_array.reserve(parsed->size());
    for (const json& item : *parsed) {
        // Items that are not objects are dropped without a message; the rest keep their file
        // order, which decides between duplicate keys.
        if (item.is_object()) reader.answer_array.push_back(AnswerData::from_dict(item));
    }
    return reader;
}

// The pointer refers into answer_array, so it becomes invalid when the reader is destroyed or the
// vector reallocates.
const AnswerConfigData::AnswerData* AnswerConfigData::get_answer_data_by_answer_id(int answer_id) const {
    for (const AnswerData& answer : answer_array) {
        if (answer.answer_id == answer_id) return &answer;
    }
    return nullptr;
}

const AnswerConfigData::Matrix& AnswerConfigData::get_answer_list_by_answer_id(int answer_id) const {
    // Static, so the reference returned for an unknown key stays valid after the call. An unknown
    // key and a record with an empty matrix look the same to the caller.
    static const Matrix EMPTY;
    const AnswerData* answer = get_answer_data_by_answer_id(answer_id);
    return answer ? answer->answer_list : EMPTY;
}
