#pragma once
// Random play that looks for crashes, hangs and broken state: presses (mostly on the controls on
// screen, as dump lists them), drags, wheel steps, back keys, waits and now and then a screenshot,
// through the real input dispatch on the fixed clock. Every event is one script line, so a run
// is a script: replayed it does the same again (with the same --seed), and its first K lines are
// the run up to event K, which is how scripts/monkey finds the shortest failing prefix.
//
// After every event the monkey checks what must always hold: no error was logged, and the
// progress counters and the current case lie in their ranges.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "engine/random.h"

class App;

class Monkey {
public:
    struct Options {
        long long events = 0;   // events to make up; ignored when replaying
        uint64_t seed = 0;      // the monkey's own choices; the game's random source has --seed
        std::string replay;     // a recorded run to play again instead of making one up
        std::string record;     // each event's line is appended here as it runs
        std::string shots_dir;  // screenshots go here; none are taken without it
    };

    Monkey(App& app, Options options);
    ~Monkey();
    // 0 when every event ran and every check held (or the game quit); 1 after a line naming the
    // event that failed and why.
    int run();

private:
    std::string next_event();
    // Why the game is in a state it must never be in; empty when all holds.
    std::string broken_state();

    App& app_;
    Options options_;
    ScriptRunner runner_;
    eng::Random random_;
    std::vector<std::string> replay_lines_;
    std::FILE* record_ = nullptr;
    std::size_t log_seen_ = 0;
    long long shots_ = 0;
};
