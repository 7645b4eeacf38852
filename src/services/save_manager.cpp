/*
 * Loads the save at start-up, hands it to the sound, level and guide services, and later gathers
 * their state back into a record to write. Loading falls through main file, backup and defaults,
 * with a null json as the sign that a file gave nothing. Writing refuses a bad record, key or IV
 * before a save file is touched, then replaces the main file and after it the backup. start() has
 * to come before the first save, or the services' initial values would overwrite the stored
 * progress.
 */
#include "services/save_manager.h"

#include "build_config.h"
#include "engine/files.h"
#include "engine/log.h"
#include "services/atomic_file.h"
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/save_codec.h"
#include "services/sound_manager.h"

using nlohmann::json;

// normalise_key gives an empty key for an empty text, and then no save could be read or written;
// the build stops here instead.
static_assert(build_config::SAVE_KEY[0] != '\0', "the save key must not be empty");

SaveManager::SaveManager(SoundManager& sound, LevelManager& level, GuideManager& guide)
    : SaveManager(sound, level, guide, build_config::SAVE_KEY, build_config::SAVE_SALT) {}

SaveManager::SaveManager(SoundManager& sound, LevelManager& level, GuideManager& guide, std::string key_text,
                         std::string salt)
    : sound_(sound),
      level_(level),
      guide_(guide),
      aes_key_(save_codec::normalise_key(key_text)),
      salt_(std::move(salt)),
      ops_(&system_file_ops()) {}

SaveManager::~SaveManager() = default;

void SaveManager::start() {
    eng::log_info("SaveManager: 存档服务启动");
    // An empty key doesn't stop the start: loading goes on and ends at the default record.
    if (aes_key_.empty())
        eng::log_error("SaveManager: 存档密钥为空，无法读写存档");
    else
        eng::log_info("加密初始化完成");
    // A crash between writing a temporary copy and renaming it leaves the copy; only ours go.
    for (const char* name : {SAVE_FILE_NAME, BACKUP_FILE_NAME})
        sweep_stale_temporaries(eng::user_path(name), STALE_TEMPORARY_AGE);
    handle_save_data();
}

void SaveManager::handle_save_data() {
    const json record = load_game();
    sound_.apply_save_data_to_volume_switch(record);
    level_.handle_save_data(record);
    guide_.handle_save_data(record);
}

json SaveManager::read_save_file(const std::string& path) const {
    const eng::FileData file = eng::read_file(path, eng::FileKind::SAVE);
    if (!file.ok) {
        // An absent file is the normal first start; anything else in its place is worth a line.
        if (file.refused()) eng::log_warn(file.reason);
        return json();
    }
    save_codec::ReadResult result = save_codec::decode(file.bytes, aes_key_, salt_);
    switch (result.status) {
        case save_codec::ReadStatus::OK:
            // The move has to be spelled out: record is a member of result, so a plain return
            // would copy it.
            return std::move(result.record);
        case save_codec::ReadStatus::UNUSABLE:
            break;
        case save_codec::ReadStatus::JSON_PARSE_FAILED:
            eng::log_error("存档JSON解析失败");
            break;
        case save_codec::ReadStatus::NOT_OBJECT:
            eng::log_error("存档数据格式错误");
            break;
        case save_codec::ReadStatus::CHECK_FAILED:
            eng::log_error("存档校验失败");
            break;
    }
    // The reason follows the format's own line, so the file and the cause are named together.
    eng::log_warn("存档文件 " + path + " 不可用: " + result.reason);
    return json();
}

json SaveManager::load_game() {
    json record = read_save_file(eng::user_path(SAVE_FILE_NAME));
    if (!record.is_null()) return record;
    // A first start passes here as well, since an absent file also gives null.
    eng::log_warn("主存档异常，尝试加载备份");
    record = read_save_file(eng::user_path(BACKUP_FILE_NAME));
    if (!record.is_null()) return record;
    eng::log_warn("存档全部损坏，使用默认数据");
    return get_default_save_data();
}

bool SaveManager::save_game() {
    json record = json::object();
    return save_game(record);
}

bool SaveManager::save_game(json& record) {
    // Only null and the empty object mean the current state; an empty array goes on to
    // write_record and is refused. The record gathered here is a local one, so the caller's own
    // gets no check code.
    if (record.is_null() || (record.is_object() && record.empty())) {
        json current = get_current_game_data();
        return write_record(current);
    }
    return write_record(record);
}

bool SaveManager::write_record(json& record) {
    if (!record.is_object()) {
        // Writing it would replace a good save with one that can never be loaded.
        eng::log_error("存档数据格式错误");
        eng::log_error("主存档写入失败");
        return false;
    }
    // A fresh random IV for each write makes equal records encrypt to different bytes.
    aes_cbc::Iv iv;
    if (!random_.fill(iv.data(), iv.size())) {
        eng::log_error("主存档写入失败");
        return false;
    }
    const auto bytes = save_codec::encode(record, aes_key_, salt_, iv);
    if (!bytes) {
        eng::log_error("主存档写入失败");
        return false;
    }
    const AtomicWriteResult main = write_file_atomically(*ops_, eng::user_path(SAVE_FILE_NAME), *bytes);
    // Returning here leaves the backup as it was, so an earlier save held there can still be
    // loaded if the main file is unusable.
    if (!main.ok()) {
        eng::log_error("主存档写入失败");
        eng::log_error(main.reason);
        return false;
    }
    // A backup that cannot be written is skipped; the main file already holds the record.
    write_file_atomically(*ops_, eng::user_path(BACKUP_FILE_NAME), *bytes);
    eng::log_info("存档成功");
    return true;
}

json SaveManager::get_default_save_data() {
    return json{
        {"save_version", "1.0"},
        {"progress", {{"highest_level_index", 0}, {"current_star_level", 0}, {"current_title_level", 0}}},
        {"settings", {{"bgm_volume_switch", true}, {"sfx_volume_switch", true}}},
        {"other", {{"first_launch", true}, {"new_user_tutorial", false}}},
    };
}

json SaveManager::get_current_game_data() const {
    return json{
        {"save_version", "1.0"},
        {"progress",
         {{"highest_level_index", level_.get_highest_level_index()},
          {"current_star_level", level_.get_current_star_level()},
          {"current_title_level", level_.get_current_title_level()}}},
        {"settings",
         {{"bgm_volume_switch", sound_.get_bgm_volume_switch()},
          {"sfx_volume_switch", sound_.get_sfx_volume_switch()},
          {LevelManager::AUTO_CROSS_SWITCH_KEY, level_.get_is_auto_cross()}}},
        {"other", {{"first_launch", true}, {"new_user_tutorial", guide_.get_is_new_user_tutorial()}}},
    };
}

// Both files are emptied, as load_game would otherwise bring the progress back from the backup.
// Zero bytes are too few for the IV, so neither file decodes. The services keep their values in
// memory, and a later save_game writes out whatever they hold then.
void SaveManager::delete_save_file() {
    write_file_atomically(*ops_, eng::user_path(SAVE_FILE_NAME), "");
    write_file_atomically(*ops_, eng::user_path(BACKUP_FILE_NAME), "");
}
