#pragma once
// The plugins the platform has registered, by name. The app owns one; on a phone the platform
// glue fills it, on a desktop the simulated plugins do.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/plugin.h"

namespace platform {

class PluginRegistry {
public:
    // Registers the plugin under its own name and hands it back. A name is taken once: a second
    // plugin under it is refused (nullptr), because bridges hold on to the first.
    Plugin* register_plugin(std::unique_ptr<Plugin> plugin);
    bool has_plugin(std::string_view name) const;
    // nullptr when nothing is registered under the name.
    Plugin* get_plugin(std::string_view name) const;

private:
    std::map<std::string, std::unique_ptr<Plugin>, std::less<>> plugins_;
};

}  // namespace platform
