// casecheck [--write-answers] [--pictures=auto|strict|off] [--trace=N] [DATA_DIR]
//
// Proves every shipped case fair and checks the data that goes with it; exits non-zero with a
// report naming the case, the element and the broken rule.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "case_check.h"
#include "data/json_read.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/native_file.h"
#include "engine/tool_entry.h"

namespace {

const char* const LEVEL_CONFIG = "Scripts/Config/LevelConfig.json";
const char* const GUIDE_CONFIG = "Scripts/Config/GuideConfig.json";
const char* const ANSWER_TABLE = "Scripts/answer/answer_data.json";

// Success is judged by the ok flag, not by size, so an empty file that reads well gives an empty
// string, not nullopt. The explicit move is needed because a member of a local is not moved on
// return by itself.
std::optional<std::string> read_text_file(const std::string& path) {
    eng::FileData file = eng::read_file(path, eng::FileKind::CONFIG);
    if (!file.ok) return std::nullopt;
    return std::move(file.bytes);
}

// Records its own problem under the relative path before it returns nullopt, so a caller only
// tests the result and must not report the failure again.
std::optional<nlohmann::json> read_json(const std::string& data_dir, const char* relative,
                                        casecheck::Report& report) {
    auto text = read_text_file(data_dir + "/" + relative);
    if (!text) {
        report.fail(relative, "cannot be read");
        return std::nullopt;
    }
    auto parsed = json_read::parse(*text);
    if (!parsed) {
        report.fail(relative, "is not valid JSON");
    }
    return parsed;
}

void print_trace(const casecheck::CaseSummary& summary) {
    std::cout << "trace of case " << summary.position << ":\n";
    for (const auto& step : summary.propagation.trace) {
        std::cout << "  " << casecheck::rule_name(step.rule) << ": " << casecheck::literal_text(step.literal)
                  << "\n";
    }
}

int usage() {
    std::cerr << "usage: casecheck [--write-answers] [--pictures=auto|strict|off] [--trace=N] [DATA_DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string data_dir = CASECHECK_DEFAULT_DATA_DIR;
    bool write_answers = false;
    int trace_case = 0;
    auto pictures = casecheck::PictureMode::AUTO;
    for (const std::string& arg : eng::tool_entry(argc, argv)) {
        if (arg == "--write-answers") {
            write_answers = true;
        } else if (arg == "--pictures=auto") {
            pictures = casecheck::PictureMode::AUTO;
        } else if (arg == "--pictures=strict") {
            pictures = casecheck::PictureMode::STRICT;
        } else if (arg == "--pictures=off") {
            pictures = casecheck::PictureMode::OFF;
        } else if (arg.rfind("--trace=", 0) == 0) {
            // The prefix "--trace=" is 8 characters long, so "--trace=12" is parsed from "12".
            // Text without a leading number gives 0, the same as leaving the option out.
            trace_case = std::atoi(arg.c_str() + 8);
        } else if (!arg.empty() && arg[0] == '-') {
            // An unknown option ends the run with code 2 before any file is read or written.
            return usage();
        } else {
            // With several folders on the command line the last one wins.
            data_dir = arg;
        }
    }

    casecheck::Report report;
    eng::set_log_echo(false);
    eng::LogCapture reader_log;  // the record readers' warnings are problems of the data too

    std::vector<nlohmann::json> documents;
    if (auto levels = read_json(data_dir, LEVEL_CONFIG, report)) {
        // Must come before the answer steps below, since it fills report.cases. The document is
        // moved away only after this use; the font check needs it later.
        casecheck::check_cases(*levels, report);
        documents.push_back(std::move(*levels));
    }
    if (write_answers) {
        // Starts false for an empty case list, because the loop alone would leave it true and an
        // empty table would replace the old one.
        bool all_proven = !report.cases.empty();
        for (const auto& c : report.cases) {
            all_proven = all_proven && c.proven;
        }
        if (!all_proven) {
            report.fail(ANSWER_TABLE, "not written: every case must be proven first");
        } else {
            // Opened only in this branch, since trunc empties the existing table at once. Binary
            // mode keeps line ends the same on every platform.
            std::ofstream out(eng::native::to_path(data_dir + "/" + ANSWER_TABLE),
                              std::ios::binary | std::ios::trunc);
            out << casecheck::answer_table_text(report.cases);
            if (!out) {
                report.fail(ANSWER_TABLE, "cannot be written");
            } else {
                std::cout << "wrote " << ANSWER_TABLE << " (" << report.cases.size() << " answers)\n";
            }
        }
    }
    // Runs after the write block, whose stream is closed by then, so a run with --write-answers
    // checks the table it has just written. If writing was refused, the table already on disk is
    // checked.
    if (auto answers = read_text_file(data_dir + "/" + ANSWER_TABLE)) {
        casecheck::check_answers(*answers, report);
    } else {
        report.fail(ANSWER_TABLE, "cannot be read; run casecheck --write-answers");
    }
    if (auto guide = read_json(data_dir, GUIDE_CONFIG, report)) {
        casecheck::check_guide(*guide, report);
        documents.push_back(std::move(*guide));
    }
    casecheck::check_pictures(data_dir, pictures, report);
    casecheck::check_font(data_dir, documents, report);
    // Has to follow all the checks, so that warnings logged during any of them become problems
    // before the verdict.
    for (const auto& line : reader_log.lines()) {
        if (line.level != eng::LogLevel::INFO) {
            report.fail("record reader", line.text);
        }
    }

    std::cout << "casecheck " << data_dir << "\n";
    for (const auto& c : report.cases) {
        std::cout << "  " << casecheck::case_summary_line(c) << "\n";
        // Compares the position in the list, not the case id.
        if (c.position == trace_case) {
            print_trace(c);
        }
    }
    for (const auto& note : report.notes) {
        std::cout << "note: " << note << "\n";
    }
    // Notes are printed but do not affect the exit code; one problem is enough for 1.
    if (report.ok()) {
        std::cout << "all " << report.cases.size() << " cases are fair\n";
        return 0;
    }
    for (const auto& p : report.problems) {
        std::cout << "FAIL " << p.where << ": " << p.rule << "\n";
    }
    std::cout << report.problems.size() << " problem(s)\n";
    return 1;
}
