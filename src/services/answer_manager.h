#pragma once
// The app-wide answer table: its own copies of the solution matrices, looked up by answer key,
// and the quick pass mode flag. The file is read at start; a play needs one answer of many, so
// the table is checked and indexed by key on the first lookup and each answer is built the
// first time it is asked for.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/case_list.h"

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
    // Reads the file afresh (an unreadable file logs its error line here and leaves no answers).
    void read_answer_json();

    // The first record in file order with this key, or none. Valid until the table is read again.
    const AnswerData* get_answer_data_by_answer_id(int answer_id) const;
    // Records in the table (every one, built or not).
    std::size_t answer_count() const;
    // Drops every record with this key, as if the file had none.
    void remove_answer(int answer_id);

    void set_is_quick_pass_mode(bool is_quick_pass) { is_quick_pass_mode = is_quick_pass; }
    bool get_is_quick_pass_mode() const { return is_quick_pass_mode; }

    bool is_quick_pass_mode = false;

private:
    // Checks the text read at start and indexes its records by key (first in file order wins).
    void index() const;

    // The file's bytes until the first lookup: viewed, so a table nobody asks of is never read.
    mutable std::shared_ptr<const eng::FileBytes> unread_;
    mutable CaseList records_;       // the answer objects, parsed one by one
    mutable std::vector<int> keys_;  // each record's key, in file order
    mutable std::unordered_map<int, std::size_t> first_position_;
    mutable std::unordered_map<int, AnswerData> built_;  // node-based: handed-out pointers stay valid
    std::unordered_set<int> removed_;
};
