#pragma once
// The store plugins of a phone, simulated for desktop runs of the Android path: it reads the
// simulation script (--plugins FILE), registers the account and advertising plugins (the latter
// perhaps only later, perhaps as an element of the tree) and holds the simulated ad's screen.
// Its timers are its own, so they die with the tree.

#include <string>

#include "engine/node.h"
#include "platform/simulated_account_plugin.h"
#include "platform/simulation_script.h"

namespace platform {

class PluginRegistry;
class SimulatedAdPanel;

class SimulatedPlatform : public eng::Node {
public:
    SimulatedPlatform(PluginRegistry& registry, SimulationScript script);
    ENG_CLASS_INFO_NAMED_ONLY(SimulatedPlatform, eng::Node)

    // Reads a script file; a missing file, one that is not JSON or one that names an unknown
    // outcome is refused with one error line, and the default simulation is used.
    static SimulationScript load_script(const std::string& path);

    // Registers the plugins; call once it is in the tree, before the bridge starts.
    void install();

    SimulatedAdPanel* ad_panel() const { return panel_; }

private:
    Scheduler scheduler();
    void install_ads();

    PluginRegistry& registry_;
    SimulationScript script_;
    SimulatedAdPanel* panel_ = nullptr;
};

}  // namespace platform
