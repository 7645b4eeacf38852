#pragma once
// The reasoning hint of one case: its pages' formal logic read once, then for a board of marks
// the one line the log gets, the cell to show and the explanation in the player's words. No
// nodes here; the game screen draws what this decides.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "deduction/next_step.h"
#include "deduction/step_text.h"
#include "play/core/board_layout.h"

class CaseHint {
public:
    enum class Outcome { NO_LOGIC, NONE, STUCK, WRONG_MARK, STEP };

    struct Hint {
        // A cell to show and explain (a step or a wrong mark); otherwise only a toast.
        bool has_cell() const { return outcome == Outcome::WRONG_MARK || outcome == Outcome::STEP; }
        Outcome outcome = Outcome::NONE;
        GridId cell;
        bool mark_true = false;  // STEP: the mark the cell gets
        std::string log_line;    // "推理提示：(i, j) 对", empty when there is no cell
        std::string text;        // what the player reads
    };

    static constexpr const char* NO_HINT_TEXT = "这个案子暂时没有推理提示";
    static constexpr const char* DONE_TEXT = "推理已经完整，提交推理吧";
    static constexpr const char* STUCK_TEXT = "眼下的证据推不出新的结论，先解开谜题吧";

    // Reads the case record (its "zhengjuList" pages' "logic"); a case without usable logic
    // keeps the reason in error().
    void load(const nlohmann::json& level);
    bool usable() const { return logic_.has_value(); }
    const std::string& error() const { return error_; }

    // usable_pages: bit k for evidence page k that the player can read.
    Hint hint(const PlayerMatrix& marks, uint64_t usable_pages) const;

private:
    std::optional<deduction::CaseLogic> logic_;
    deduction::CardNames names_;
    std::string error_;
};
