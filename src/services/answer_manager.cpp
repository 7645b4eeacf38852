/*
 * Serves answers in stages: read_answer_json takes the file's bytes, the first lookup or count
 * indexes them by key, and each answer is built when first asked for. The const lookups therefore
 * fill mutable caches.
 */
#include "services/answer_manager.h"

#include "data/answer_config_data.h"
#include "data/json_read.h"
#include "engine/log.h"

AnswerManager::AnswerData::AnswerData(int answer_id_, std::vector<std::vector<int>> answer_list_)
    : answer_id(answer_id_), answer_list(std::move(answer_list_)) {}

void AnswerManager::read_answer_json() {
    records_.clear();
    keys_.clear();
    first_position_.clear();
    built_.clear();
    removed_.clear();
    unread_ = AnswerConfigData::view_file_bytes(ANSWER_CONFIG_PATH, CaseList::PADDING);
}

void AnswerManager::index() const {
    if (!unread_) return;
    // The move leaves unread_ null, so indexing runs once per read, even when the table is
    // refused.
    const std::shared_ptr<const eng::FileBytes> bytes = std::move(unread_);
    // Elements that are not objects are skipped silently, as the reader skips them.
    std::string why;
    if (!records_.assign_from_bytes(bytes, nullptr)) {
        why = json_read::refusal(bytes->text(), nlohmann::json::value_t::array);
        if (why.empty()) why = "无法读取";
        records_.clear();
    }
    if (records_.empty()) AnswerConfigData::warn_empty_table(ANSWER_CONFIG_PATH, why);
    keys_ = records_.whole_field_of_each("answer_id");
    // try_emplace keeps the earlier entry: keys 7, 9, 7 give 7 at position 0 and 9 at 1.
    for (std::size_t i = 0; i < keys_.size(); ++i) first_position_.try_emplace(keys_[i], i);
    // Applies removals made before the index existed.
    for (const int key : removed_) first_position_.erase(key);
}

const AnswerManager::AnswerData* AnswerManager::get_answer_data_by_answer_id(int answer_id) const {
    index();
    if (const auto it = built_.find(answer_id); it != built_.end()) return &it->second;
    const auto at = first_position_.find(answer_id);
    if (at == first_position_.end()) return nullptr;
    // The service keeps its own rows; the parsed object is not needed after.
    AnswerConfigData::AnswerData record = AnswerConfigData::AnswerData::from_dict(records_[at->second]);
    records_.forget(at->second);
    return &built_.try_emplace(answer_id, record.answer_id, std::move(record.answer_list)).first->second;
}

std::size_t AnswerManager::answer_count() const {
    index();
    std::size_t count = 0;
    // Duplicates count: keys 7, 9, 7 give 3, or 1 after 7 is removed.
    for (const int key : keys_) count += removed_.count(key) ? 0 : 1;
    return count;
}

void AnswerManager::remove_answer(int answer_id) {
    removed_.insert(answer_id);
    // Ends the validity of a pointer handed out for this key.
    built_.erase(answer_id);
    first_position_.erase(answer_id);
}
