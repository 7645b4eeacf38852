#pragma once
// The checks of the shipped case data: the case list, the answer table, the tutorial texts,
// the pictures and the font. Each problem names the case, the element and the broken rule.

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "deduction/board_cells.h"
#include "deduction/clue_logic.h"

namespace casecheck {

// The solver and the board's cells are the game's own deduction library.
using namespace deduction;

struct Problem {
    std::string where;  // "case 7 《钟楼停摆》 · evidence 3 (kind 1)"
    std::string rule;   // what is wrong
};

struct CaseSummary {
    int position = 0;
    int id = 0;
    std::string title;
    int d = 0;
    int nandu = 0;
    int answer_id = 0;
    bool proven = false;  // exactly one solution, reached by propagation
    PropagationResult propagation;
    std::optional<Assignment> solution;
    bool has_puzzle_page = false;
    bool has_hint_page = false;
    int steps_without_hint = 0;
};

struct Report {
    std::vector<Problem> problems;
    std::vector<std::string> notes;  // things not (yet) checked, or figures
    std::vector<CaseSummary> cases;

    void fail(std::string where, std::string rule) {
        problems.push_back({std::move(where), std::move(rule)});
    }
    bool ok() const { return problems.empty(); }
};

// Checks the case list (its parsed JSON) and proves every case; fills report.cases.
void check_cases(const nlohmann::json& level_config, Report& report);

// Compares every proven case with the answer table (the file's text).
void check_answers(const std::string& answer_json_text, Report& report);

// The answer table written from the proven solutions, one row per line.
std::string answer_table_text(const std::vector<CaseSummary>& cases);

// The tutorial configuration: the 22 steps, their texts, modes and fingers.
void check_guide(const nlohmann::json& guide_config, Report& report);

enum class PictureMode { AUTO, STRICT, OFF };

// Every picture that a case, its headers and cards, the evidence browser and the win and main
// screens load. In AUTO mode a missing picture counts only once its folder exists.
void check_pictures(const std::string& data_dir, PictureMode mode, Report& report);

// Every character of every shipped text has a glyph in the shipped font (assets/Fonts).
void check_font(const std::string& data_dir, const std::vector<nlohmann::json>& documents, Report& report);

// A line per case with its difficulty figures.
std::string case_summary_line(const CaseSummary& summary);

}  // namespace casecheck
