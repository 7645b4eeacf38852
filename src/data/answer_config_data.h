#pragma once
// Reader of the answer table Scripts/answer/answer_data.json: one solution matrix per answer key.

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files.h"

struct AnswerConfigData {
    using Matrix = std::vector<std::vector<int>>;

    struct AnswerData {
        int answer_id = 0;
        Matrix answer_list;

        explicit AnswerData(int answer_id = 0, Matrix answer_list = {});
        static AnswerData from_dict(const nlohmann::json& data);
    };

    std::vector<AnswerData> answer_array;

    // None (after one error line) when the file cannot be opened; the path is relative to the data root.
    static std::optional<AnswerConfigData> load_from_path(std::string_view path);
    // The file's bytes with `padding` readable bytes past its end (mapped where possible); none,
    // after the same error lines as load_from_path, when it cannot be read.
    static std::shared_ptr<const eng::FileBytes> view_file_bytes(std::string_view path, std::size_t padding);
    // The line for a table without answers: `why` the text was refused, empty when it holds none.
    static void warn_empty_table(std::string_view path, const std::string& why);
    // Never fails: text that is not a JSON array gives an empty reader.
    static AnswerConfigData from_json_string(std::string_view json_string);

    // The first record in file order with this key, or none.
    const AnswerData* get_answer_data_by_answer_id(int answer_id) const;
    // That record's matrix, or an empty one.
    const Matrix& get_answer_list_by_answer_id(int answer_id) const;
};
