// The save file reader on hostile bytes. The first byte picks what the rest is:
//   even: a whole save file as found on disk;
//   odd:  a plain record text, encrypted here so the JSON, restoration and check code steps are
//         reached; with bit 1 set it is also signed, so accepted records reach the receivers.
// Every accepted record must write and read back to itself.

#include <cstdlib>
#include <string>

#include "build_config.h"
#include "data/json_read.h"
#include "fuzz_input.h"
#include "services/level_manager.h"
#include "services/save_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzz_input::text(data, size);
    if (input.empty()) return 0;
    static const std::string key = save_codec::normalise_key(build_config::SAVE_KEY);
    const std::string_view salt = build_config::SAVE_SALT;
    const auto mode = static_cast<unsigned char>(input.front());
    input.remove_prefix(1);

    std::string file(input);
    if (mode & 1) {
        std::string plain(input);
        if (mode & 2) {
            if (auto parsed = json_read::parse(plain); parsed && parsed->is_object()) {
                parsed->erase("check_code");
                (*parsed)["check_code"] =
                    save_codec::check_code(save_codec::restore_whole_numbers(*parsed), salt);
                plain = save_codec::serialise(*parsed);
            }
        }
        aes_cbc::Iv iv{};
        iv[0] = mode;
        file.assign(reinterpret_cast<const char*>(iv.data()), iv.size());
        file += *aes_cbc::encrypt_padded(key, iv, plain);
    }

    save_codec::ReadResult result = save_codec::decode(file, key, salt);
    if (result.status != save_codec::ReadStatus::OK) return 0;

    // What the receivers read: the level manager's counters, and the switches and the flag as
    // the sound and tutorial services read them.
    LevelManager level;
    level.handle_save_data(result.record);
    static const nlohmann::json EMPTY = nlohmann::json::object();
    const nlohmann::json* settings = json_read::find_object(result.record, "settings");
    const nlohmann::json* other = json_read::find_object(result.record, "other");
    (void)json_read::read_bool(settings ? *settings : EMPTY, "bgm_volume_switch", true, "SoundManager");
    (void)json_read::read_bool(settings ? *settings : EMPTY, "sfx_volume_switch", true, "SoundManager");
    (void)json_read::read_bool(other ? *other : EMPTY, "new_user_tutorial", false, "GuideManager");

    nlohmann::json again = result.record;
    aes_cbc::Iv iv{};
    const auto bytes = save_codec::encode(again, key, salt, iv);
    if (!bytes) std::abort();
    const save_codec::ReadResult reread = save_codec::decode(*bytes, key, salt);
    if (reread.status != save_codec::ReadStatus::OK || reread.record != result.record) std::abort();
    return 0;
}
