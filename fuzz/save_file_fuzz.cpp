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
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/save_codec.h"
#include "services/sound_manager.h"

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

    SoundManager sound;
    LevelManager level;
    GuideManager guide;
    sound.apply_save_data_to_volume_switch(result.record);
    level.handle_save_data(result.record);
    guide.handle_save_data(result.record);

    nlohmann::json again = result.record;
    aes_cbc::Iv iv{};
    const auto bytes = save_codec::encode(again, key, salt, iv);
    if (!bytes) std::abort();
    const save_codec::ReadResult reread = save_codec::decode(*bytes, key, salt);
    if (reread.status != save_codec::ReadStatus::OK || reread.record != result.record) std::abort();
    return 0;
}
