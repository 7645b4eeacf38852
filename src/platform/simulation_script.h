#pragma once
// What the simulated store plugins do on a desktop run of the Android path, read from a small
// JSON file (--plugins FILE). Without a file: login succeeds, the compliance check passes, the
// advertising service initialises and every advertisement plays to its reward.
//
// {
//   "account": {"present": true, "login": ["fail", "success"], "login_message": "...",
//               "compliance": "passed", "delay": 0.3, "open_id": "...", "union_id": "...",
//               "remaining_time": 5400, "missing_events": [...], "missing_requests": [...]},
//   "ads": {"present": true, "appear_after": 1.2, "as_element": false,
//           "init": [{"code": 200, "message": "ok", "delay": 0.2}],
//           "show": [[{"code": 200, "after": 0.3}, "watch"], ...], "countdown": 3.0,
//           "missing_events": [...], "missing_requests": [...]}
// }
// Lists give one entry per request, the last one repeating. An init entry {"silent": true} and an
// empty step list never answer, as a plugin that has gone quiet. An init "code" keeps its JSON kind
// (true, 200, 200.0, "text"). A "watch" step plays the advertisement on screen: its reward
// and close come when the countdown ends, a close press before that closes it without a reward.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/variant.h"

namespace platform {

enum class LoginOutcome { SUCCESS, FAIL, CANCEL };
enum class ComplianceOutcome {
    PASSED,
    EXITED,
    SWITCH_ACCOUNT,
    PERIOD_RESTRICT,
    DURATION_LIMIT,
    INVALID_CLIENT
};

struct AccountScript {
    bool present = true;
    std::vector<LoginOutcome> logins{LoginOutcome::SUCCESS};
    std::string login_message = "simulated login failure";
    std::vector<ComplianceOutcome> compliance{ComplianceOutcome::PASSED};
    double delay = 0.3;
    std::string open_id = "sim-open-id";
    std::string union_id = "sim-union-id";
    int remaining_time = 5400;
    std::vector<std::string> missing_events;
    std::vector<std::string> missing_requests;
};

struct InitAnswer {
    eng::Variant code = 200;
    std::optional<std::string> message = std::string("ok");
    double delay = 0.2;
    bool silent = false;  // the plugin never answers this initialisation
};

struct RewardStep {
    bool watch = false;  // plays on screen until the countdown ends or the close button
    int code = 0;
    std::string message;
    double after = 0.0;  // seconds after the previous step
};
using RewardSequence = std::vector<RewardStep>;

struct AdsScript {
    bool present = true;
    double appear_after = 0.0;
    bool as_element = false;
    std::vector<InitAnswer> init{InitAnswer{}};
    std::vector<RewardSequence> show{default_reward_sequence()};
    double countdown = 3.0;
    std::vector<std::string> missing_events;
    std::vector<std::string> missing_requests;

    static RewardSequence default_reward_sequence();
};

struct SimulationScript {
    AccountScript account;
    AdsScript ads;
};

struct SimulationParse {
    bool ok = false;
    std::string error;  // names the key or value at fault
    SimulationScript script;
};

SimulationParse parse_simulation_script(std::string_view json_text);

// The entry for the n-th request (from 0): the last entry once the list is used up.
template <class T>
const T& nth_or_last(const std::vector<T>& list, std::size_t n) {
    return list[n < list.size() ? n : list.size() - 1];
}

}  // namespace platform
