#pragma once
// A platform plugin as the game sees it: an object found by the name it registers under, with
// named requests (arguments in, an optional result out) and named events (outcomes with
// arguments). A bridge may find a request or an event missing and must live with that, because
// plugins of different versions offer different sets.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/signal.h"
#include "engine/variant.h"

namespace platform {

using PluginArgs = std::vector<eng::Variant>;
using PluginEvent = eng::Signal<const PluginArgs&>;

class Plugin {
public:
    explicit Plugin(std::string name) : name_(std::move(name)) {}
    virtual ~Plugin() = default;
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    const std::string& name() const { return name_; }

    bool has_request(std::string_view request) const;
    // Runs the request; a nil result when it gives none, or when the plugin does not offer it.
    eng::Variant request(std::string_view request, const PluginArgs& args = {});

    bool has_event(std::string_view event) const;
    // nullptr when the plugin does not offer the event.
    PluginEvent* event(std::string_view event);

protected:
    using Handler = std::function<eng::Variant(const PluginArgs&)>;
    void offer_request(std::string name, Handler handler);
    void offer_event(std::string name);
    // Withdraws a request or an event (plugins that lack one).
    void withdraw_request(std::string_view name);
    void withdraw_event(std::string_view name);
    // Raises an offered event; nothing when it is not offered.
    void raise(std::string_view event, const PluginArgs& args = {});

private:
    std::string name_;
    std::map<std::string, Handler, std::less<>> requests_;
    std::map<std::string, std::unique_ptr<PluginEvent>, std::less<>> events_;
};

// A plugin that shows up as an element at the top of the app's tree, named after the plugin.
class PluginNode : public eng::Node {
public:
    explicit PluginNode(std::unique_ptr<Plugin> plugin);
    ENG_CLASS_INFO_NAMED_ONLY(PluginNode, eng::Node)
    Plugin& plugin() { return *plugin_; }

private:
    std::unique_ptr<Plugin> plugin_;
};

// The plugin held by an element, or nullptr when the element is none or not a plugin.
Plugin* plugin_of(eng::Node* element);

}  // namespace platform
