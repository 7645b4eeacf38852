// casenotes-save-reset [--user-dir DIR]: removes both save files from the per-user folder
// (the game's own by default), so the next start uses the default record.

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/files.h"
#include "engine/log.h"
#include "services/save_reset.h"

int main(int argc, char** argv) {
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--user-dir") == 0 && i + 1 < argc) {
            dir = argv[++i];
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
