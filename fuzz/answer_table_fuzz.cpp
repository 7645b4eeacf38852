// The answer table reader and its lookups on hostile text.

#include "data/answer_config_data.h"
#include "fuzz_input.h"

// Parses the input as an answer table, then looks up each id the reader kept; a lookup that misses
// or returns another id traps, which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz_input::text(data, size);
    const AnswerConfigData reader = AnswerConfigData::from_json_string(input);
    for (const auto& answer : reader.answer_array) {
        const auto* found = reader.get_answer_data_by_answer_id(answer.answer_id);
        // Only ids are compared, since with duplicate ids the entry found may differ from the one
        // being visited.
        if (!found || found->answer_id != answer.answer_id) __builtin_trap();
        (void)reader.get_answer_list_by_answer_id(answer.answer_id);
    }
    (void)reader.get_answer_list_by_answer_id(-1);
    return 0;
}
