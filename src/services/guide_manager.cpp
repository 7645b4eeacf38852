#include "services/guide_manager.h"

#include "data/json_read.h"

void GuideManager::handle_save_data(const nlohmann::json& save_data) {
    static const nlohmann::json EMPTY = nlohmann::json::object();
    const nlohmann::json* other = json_read::find_object(save_data, "other");
    set_is_new_user_tutorial(json_read::read_bool(other ? *other : EMPTY, "new_user_tutorial", false, "GuideManager"));
}
