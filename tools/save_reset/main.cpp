// casenotes-save-reset [--user-dir DIR]: removes both save files from the per-user folder
// (the game's own by default), so the next start uses the default record.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/tool_entry.h"
#include "services/save_reset.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args = eng::tool_entry(argc, argv);
    std::string dir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--user-dir" && i + 1 < args.size()) {
            dir = args[++i];
        } else {
            std::fprintf(stderr, "usage: casenotes-save-reset [--user-dir DIR]\n");
            return 2;
        }
    }
    if (dir.empty()) dir = eng::user_dir();

    eng::set_log_echo(false);
    eng::LogCapture log;
    delete_save_files(dir);
    bool failed = false;
    for (const eng::LogLine& line : log.lines()) {
        std::FILE* out = line.level == eng::LogLevel::INFO ? stdout : stderr;
        std::fprintf(out, "%s\n", line.text.c_str());
        std::fflush(out);
        failed = failed || line.level != eng::LogLevel::INFO;
    }
    return failed ? 1 : 0;
}
