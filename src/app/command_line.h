#pragma once
// The casenotes command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/services.h"

struct Options {
    bool headless = false;
    std::string script;
    std::string data_dir;
    std::string user_dir;
    int window_width = 1280;
    int window_height = 720;
    bool window_given = false;
    std::optional<long long> frames;
    std::string screenshot;
    std::string platform;
    std::string scene;  // developer screens: "crypto"
    std::optional<int> open_case;
    // Seeds the game's random source, so shuffles and random timers repeat from run to run.
    std::optional<uint64_t> seed;
    std::string plugins_file;  // simulated store plugins' outcomes (with --platform Android)
    // Random play (see app/monkey.h): events to make up, or a recorded run to play again.
    long long monkey_events = 0;
    std::string monkey_replay;
    std::string monkey_record;
    std::string monkey_shots;
    DeveloperOverrides developer;
    bool help = false;
};

struct ParseResult {
    bool ok = true;
    std::string error;  // names the bad flag or value
    Options options;
};

ParseResult parse_command_line(const std::vector<std::string>& args);
std::string usage_text();
