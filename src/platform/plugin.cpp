#include "platform/plugin.h"

namespace platform {

bool Plugin::has_request(std::string_view request) const {
    return requests_.find(request) != requests_.end();
}

eng::Variant Plugin::request(std::string_view request, const PluginArgs& args) {
    auto it = requests_.find(request);
    if (it == requests_.end()) return {};
    // A copy: a handler may withdraw or replace requests while it runs.
    Handler handler = it->second;
    return handler(args);
}

bool Plugin::has_event(std::string_view event) const {
    return events_.find(event) != events_.end();
}

PluginEvent* Plugin::event(std::string_view event) {
    auto it = events_.find(event);
    return it == events_.end() ? nullptr : it->second.get();
}

void Plugin::offer_request(std::string name, Handler handler) {
    requests_[std::move(name)] = std::move(handler);
}

void Plugin::offer_event(std::string name) {
    auto& slot = events_[std::move(name)];
    if (!slot) slot = std::make_unique<PluginEvent>();
}

void Plugin::withdraw_request(std::string_view name) {
    if (auto it = requests_.find(name); it != requests_.end()) requests_.erase(it);
}

void Plugin::withdraw_event(std::string_view name) {
    if (auto it = events_.find(name); it != events_.end()) events_.erase(it);
}

void Plugin::raise(std::string_view event, const PluginArgs& args) {
    if (PluginEvent* e = this->event(event)) e->emit(args);
}

PluginNode::PluginNode(std::unique_ptr<Plugin> plugin)
    : eng::Node(plugin->name()), plugin_(std::move(plugin)) {}

Plugin* plugin_of(eng::Node* element) {
    auto* node = dynamic_cast<PluginNode*>(element);
    return node ? &node->plugin() : nullptr;
}

}  // namespace platform
