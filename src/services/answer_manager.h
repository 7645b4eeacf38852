#pragma once
// The app-wide answer table: its own copies of the solution matrices, looked up by answer key,
// and the quick pass mode flag.

#include <vector>

class AnswerManager {
public:
    static constexpr const char* ANSWER_CONFIG_PATH = "Scripts/answer/answer_data.json";

    struct AnswerData {
        int answer_id;
        std::vector<std::vector<int>> answer_list;

        AnswerData(int answer_id, std::vector<std::vector<int>> answer_list);
    };

    // Service start: reads the table once.
    void start() { read_answer_json(); }
    void read_answer_json();

    // The first record in file order with this key, or none.
    const AnswerData* get_answer_data_by_answer_id(int answer_id) const;
    void set_is_quick_pass_mode(bool is_quick_pass) { is_quick_pass_mode = is_quick_pass; }
    bool get_is_quick_pass_mode() const { return is_quick_pass_mode; }

    std::vector<AnswerData> answer_array;
    bool is_quick_pass_mode = false;
};
