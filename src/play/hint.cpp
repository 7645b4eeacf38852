/*
 * Turns a case record into formulas per evidence page plus card names, then words one next step
 * for a given board. load must succeed before hint returns anything but NO_LOGIC, and each load
 * first discards the previous case. hint stores nothing, so the caller passes the marks and the
 * readable pages every time.
 */
#include "play/hint.h"

#include <vector>

namespace {

// A card without a usable name still adds an empty string, so each name stays at its card's index:
// a nameless second card of three gives {"A", "", "C"}.
std::vector<std::string> names_of(const nlohmann::json& level, const char* list, const char* key) {
    std::vector<std::string> names;
    if (!level.contains(list) || !level[list].is_array()) return names;
    for (const auto& card : level[list]) {
        const auto* name = card.is_object() && card.contains(key) ? &card[key] : nullptr;
        names.push_back(name && name->is_string() ? name->get<std::string>() : std::string());
    }
    return names;
}

}  // namespace

void CaseHint::load(const nlohmann::json& level) {
    logic_.reset();
    error_.clear();
    names_ = {};
    if (!level.is_object()) {
        error_ = "the case record is not an object";
        return;
    }
    const auto d_field = level.find("differentCluesNum");
    // A missing or non-integer size becomes 0, and build_case_logic then decides whether a case
    // can be built.
    const int d = d_field != level.end() && d_field->is_number_integer() ? d_field->get<int>() : 0;
    std::vector<std::vector<std::string>> pages;
    if (level.contains("zhengjuList") && level["zhengjuList"].is_array()) {
        for (const auto& page : level["zhengjuList"]) {
            std::vector<std::string> formulas;
            if (page.is_object() && page.contains("logic") && page["logic"].is_array())
                for (const auto& f : page["logic"])
                    if (f.is_string()) formulas.push_back(f.get<std::string>());
            // Pushed even when empty: the position here is the page number that usable_pages bits
            // refer to, so skipping a page without logic would shift every later one.
            pages.push_back(std::move(formulas));
        }
    }
    auto built = deduction::build_case_logic(d, pages);
    // On failure logic_ and names_ stay as cleared above, so hint answers NO_LOGIC.
    if (!built.logic) {
        error_ = built.error;
        return;
    }
    logic_ = std::move(built.logic);
    names_.names[deduction::JUESE] = names_of(level, "jueseList", "jueseName");
    names_.names[deduction::DIDIAN] = names_of(level, "didianList", "didianName");
    names_.names[deduction::WUQI] = names_of(level, "wuqiList", "wuqiName");
    names_.names[deduction::DONGJI] = names_of(level, "dongjiList", "dongjiSet_1");
}

CaseHint::Hint CaseHint::hint(const PlayerMatrix& marks, uint64_t usable_pages) const {
    Hint result;
    if (!logic_) {
        result.outcome = Outcome::NO_LOGIC;
        result.text = NO_HINT_TEXT;
        return result;
    }
    const deduction::Step step = deduction::next_step(*logic_, marks, usable_pages);
    const auto cell_text = [&] {
        return "推理提示：(" + std::to_string(step.cell.i) + ", " + std::to_string(step.cell.j) + ") ";
    };
    switch (step.kind) {
        case deduction::StepKind::WRONG_MARK:
            result.outcome = Outcome::WRONG_MARK;
            result.cell = step.cell;
            result.log_line = cell_text() + "标记有误";
            break;
        case deduction::StepKind::DEDUCTION:
            result.outcome = Outcome::STEP;
            result.cell = step.cell;
            result.mark_true = step.mark_true;
            result.log_line = cell_text() + (step.mark_true ? "对" : "错");
            break;
        case deduction::StepKind::NONE: {
            // Every displayed cell marked and none wrong: the board is the answer.
            bool complete = true;
            const int m = deduction::matrix_side(logic_->d);
            // marks may be smaller than the matrix; a displayed cell outside it counts as
            // unmarked, just like a 0, so one such cell is enough for STUCK.
            for (int i = 0; i < m; ++i)
                for (int j = 0; j < m; ++j)
                    if (deduction::displayed(logic_->d, i, j) &&
                        (i >= static_cast<int>(marks.size()) || j >= static_cast<int>(marks[i].size()) ||
                         marks[i][j] == 0))
                        complete = false;
            result.outcome = complete ? Outcome::NONE : Outcome::STUCK;
            result.text = complete ? DONE_TEXT : STUCK_TEXT;
            // Returns here because the step_text call below would overwrite the toast text.
            return result;
        }
    }
    result.text = deduction::step_text(step, names_);
    return result;
}
