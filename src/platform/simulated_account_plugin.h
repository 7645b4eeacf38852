#pragma once
// The store's account, compliance and analytics plugin as a desktop stands it in: its outcomes
// come from the simulation script, each a little later on the game clock, as a phone's would.

#include <functional>

#include "platform/plugin.h"
#include "platform/simulation_script.h"

namespace platform {

class SimulatedAdPanel;

// Runs fn after the given seconds of game time, for as long as the simulation lives.
using Scheduler = std::function<void(double seconds, std::function<void()> fn)>;

class SimulatedAccountPlugin : public Plugin {
public:
    // Messages for the player show on the phone's screen when there is one.
    SimulatedAccountPlugin(AccountScript script, Scheduler schedule, SimulatedAdPanel* screen = nullptr);

private:
    void _on_login_request();
    void _on_compliance_startup_request();

    AccountScript script_;
    Scheduler schedule_;
    SimulatedAdPanel* screen_;
    bool config_accepted_ = false;
    bool logged_in_ = false;
    std::size_t logins_ = 0;
    std::size_t checks_ = 0;
};

}  // namespace platform
