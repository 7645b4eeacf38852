#include "services/answer_manager.h"

#include "data/answer_config_data.h"

AnswerManager::AnswerData::AnswerData(int answer_id_, std::vector<std::vector<int>> answer_list_)
    : answer_id(answer_id_), answer_list(std::move(answer_list_)) {}

void AnswerManager::read_answer_json() {
    answer_array.clear();
    auto reader = AnswerConfigData::load_from_path(ANSWER_CONFIG_PATH);
    if (!reader) return;
    answer_array.reserve(reader->answer_array.size());
    for (auto& record : reader->answer_array) {
        // The reader is ours alone and goes at the end of this call: its rows are taken, not copied.
        answer_array.emplace_back(record.answer_id, std::move(record.answer_list));
    }
}

const AnswerManager::AnswerData* AnswerManager::get_answer_data_by_answer_id(int answer_id) const {
    for (const AnswerData& answer : answer_array) {
        if (answer.answer_id == answer_id) return &answer;
    }
    return nullptr;
}
