#include "services/guide_manager.h"

#include "data/json_read.h"
#include "engine/node.h"

void GuideManager::handle_save_data(const nlohmann::json& save_data) {
    static const nlohmann::json EMPTY = nlohmann::json::object();
    const nlohmann::json* other = json_read::find_object(save_data, "other");
    set_is_new_user_tutorial(json_read::read_bool(other ? *other : EMPTY, "new_user_tutorial", false, "GuideManager"));
}

void GuideManager::set_guide_layer(eng::Node* layer) {
    guide_layer_ = layer;
    guide_layer_life_ = layer ? layer->lifetime().weak() : std::weak_ptr<void>();
}

eng::Node* GuideManager::get_guide_layer() const { return guide_layer_life_.expired() ? nullptr : guide_layer_; }

void GuideManager::hide_guide() {
    eng::Node* layer = get_guide_layer();
    if (!layer) return;
    layer->call_method("hide_guide", {});
    guide_hidden.emit();
}
