/*
 * Turns a simulation script into working plugins. load_script() yields the script, falling back to
 * the defaults, and the constructor makes the one panel that both plugins share. install() then
 * registers the account plugin at once and the advertising plugin either at once or after a delay.
 * The plugins get their clock from scheduler(), which runs their callbacks on this node's timers.
 */
#include "platform/simulated_platform.h"

#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene_tree.h"
#include "platform/plugin_names.h"
#include "platform/plugin_registry.h"
#include "platform/simulated_account_plugin.h"
#include "platform/simulated_ad_panel.h"
#include "platform/simulated_ads_plugin.h"

namespace platform {

SimulatedPlatform::SimulatedPlatform(PluginRegistry& registry, SimulationScript script)
    : eng::Node("SimulatedPlatform"), registry_(registry), script_(std::move(script)) {
    panel_ = make_child<SimulatedAdPanel>();
}

SimulationScript SimulatedPlatform::load_script(const std::string& path) {
    // No path means no file was asked for, so the defaults apply without an error line.
    if (path.empty()) return {};
    // A small JSON file like a scripted run's: the same cap.
    const eng::FileData file = eng::read_file(path, eng::FileKind::SCRIPT);
    if (!file.ok) {
        eng::log_error("Plugins: " + path + " refused (" +
                       (file.reason.empty() ? "cannot read" : file.reason) +
                       "), using the default simulation");
        return {};
    }
    SimulationParse parsed = parse_simulation_script(file.bytes);
    if (!parsed.ok) {
        eng::log_error("Plugins: " + path + " refused (" + parsed.error + "), using the default simulation");
        // Returns fresh defaults, not parsed.script, which may hold an account section read before
        // the fault was met.
        return {};
    }
    eng::log_info("Plugins: simulation from " + path);
    return std::move(parsed.script);
}

Scheduler SimulatedPlatform::scheduler() {
    // The plugins may outlive this node (the registry goes after the tree): then nothing runs.
    std::weak_ptr<void> alive = lifetime().weak();
    return [this, alive](double seconds, std::function<void()> fn) {
        // The test must come first: once the node is gone, the captured this no longer points to
        // anything.
        if (!alive.expired()) after(seconds, std::move(fn));
    };
}

void SimulatedPlatform::install() {
    Scheduler schedule = scheduler();
    if (script_.account.present)
        registry_.register_plugin(
            std::make_unique<SimulatedAccountPlugin>(script_.account, schedule, panel_));
    if (!script_.ads.present) return;
    // With 1.2 here the advertising plugin is absent for the first 1.2 s; with 0 it is in place
    // when install() returns.
    if (script_.ads.appear_after > 0.0)
        after(script_.ads.appear_after, [this] { install_ads(); });
    else
        install_ads();
}

void SimulatedPlatform::install_ads() {
    auto plugin = std::make_unique<SimulatedAdsPlugin>(script_.ads, scheduler(), panel_);
    // Outside a tree there is no root to hang the element on, so the plugin goes to the registry
    // even when as_element is set.
    if (script_.ads.as_element && tree()) {
        tree()->root()->add_child(std::make_unique<PluginNode>(std::move(plugin)));
        eng::log_info(std::string("Plugins: ") + ads::PLUGIN_NAME + " appears in the tree");
    } else {
        registry_.register_plugin(std::move(plugin));
        eng::log_info(std::string("Plugins: ") + ads::PLUGIN_NAME + " registered");
    }
}

}  // namespace platform
