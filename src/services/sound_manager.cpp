#include "services/sound_manager.h"

#include "data/json_read.h"

void SoundManager::apply_save_data_to_volume_switch(const nlohmann::json& save_data) {
    static const nlohmann::json EMPTY = nlohmann::json::object();
    const nlohmann::json* settings = json_read::find_object(save_data, "settings");
    const nlohmann::json& section = settings ? *settings : EMPTY;
    set_bgm_volume_switch(json_read::read_bool(section, "bgm_volume_switch", true, "SoundManager"));
    set_sfx_volume_switch(json_read::read_bool(section, "sfx_volume_switch", true, "SoundManager"));
}
