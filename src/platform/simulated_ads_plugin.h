#pragma once
// The rewarded-video advertising plugin as a desktop stands it in: init answers and reward
// callback sequences come from the simulation script on the game clock; a "watch" step plays the
// advertisement on the simulated phone screen.

#include <cstddef>

#include "engine/signal.h"
#include "platform/plugin.h"
#include "platform/simulated_account_plugin.h"
#include "platform/simulation_script.h"

namespace platform {

class SimulatedAdPanel;

class SimulatedAdsPlugin : public Plugin {
public:
    // The panel may be none (tests without a screen): a watch step then ends at once.
    SimulatedAdsPlugin(AdsScript script, Scheduler schedule, SimulatedAdPanel* panel);

    bool initialized() const { return initialized_; }

private:
    void _on_init_request(const PluginArgs& args);
    void _on_load_reward_ad_request();
    void run_step(std::size_t index, int generation);
    void apply(const RewardStep& step);
    void end_watch(bool rewarded);
    void raise_reward(int code, const std::string& message);
    void raise_init(const InitAnswer& answer);

    AdsScript script_;
    Scheduler schedule_;
    SimulatedAdPanel* panel_;
    eng::Lifetime life_;
    bool initialized_ = false;
    std::size_t inits_ = 0;
    std::size_t loads_ = 0;
    // A new load or an early close makes the steps still scheduled stale.
    int generation_ = 0;
    RewardSequence current_;
    std::size_t watch_next_ = 0;
    bool watching_ = false;
};

}  // namespace platform
