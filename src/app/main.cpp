// casenotes: the game. See usage_text() for the flags.
#ifdef _WIN32
// The game alone takes SDL2main's entry point: its WinMain hands main the command line in UTF-8.
#undef SDL_MAIN_HANDLED
#include <SDL_main.h>
#endif

#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"
#include "app/monkey.h"
#include "app/script_runner.h"
#include "engine/standard_streams.h"

int main(int argc, char** argv) {
    eng::use_binary_standard_streams();
    // Skips the program name, which the parser would refuse as an unknown flag.
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = parse_command_line(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "casenotes: %s\n%s", parsed.error.c_str(), usage_text().c_str());
        // 2 marks a bad command line; a failed start returns 1.
        return 2;
    }
    // Reached only when the whole line parsed, so "--help --bogus" still ends in the error above.
    if (parsed.options.help) {
        std::printf("%s", usage_text().c_str());
        return 0;
    }
    App app(parsed.options);
    if (!app.init()) return 1;
    const Options& o = parsed.options;
    // A monkey run takes precedence over a script. Without --seed it gets 0, while App seeds its
    // own random source from the clock.
    if (o.monkey_events > 0 || !o.monkey_replay.empty()) {
        Monkey monkey(
            app, {o.monkey_events, o.seed.value_or(0), o.monkey_replay, o.monkey_record, o.monkey_shots});
        return monkey.run();
    }
    if (parsed.options.script.empty()) return app.run();

    ScriptRunner runner(app);
    std::string error;
    if (!runner.load_file(parsed.options.script, error)) {
        std::fprintf(stderr, "casenotes: %s\n", error.c_str());
        return 1;
    }
    const int code = runner.run();
    // App::run saves its own screenshot, but a script run does not pass through it. A failing
    // script keeps its own code and takes no picture here.
    if (code == 0 && !parsed.options.screenshot.empty() && !app.screenshot(parsed.options.screenshot))
        return 1;
    return code;
}
