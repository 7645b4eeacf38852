#include "platform/plugin_registry.h"

namespace platform {

Plugin* PluginRegistry::register_plugin(std::unique_ptr<Plugin> plugin) {
    if (!plugin || has_plugin(plugin->name())) return nullptr;
    const std::string name = plugin->name();
    return (plugins_[name] = std::move(plugin)).get();
}

bool PluginRegistry::has_plugin(std::string_view name) const {
    return plugins_.find(name) != plugins_.end();
}

Plugin* PluginRegistry::get_plugin(std::string_view name) const {
    auto it = plugins_.find(name);
    return it == plugins_.end() ? nullptr : it->second.get();
}

}  // namespace platform
