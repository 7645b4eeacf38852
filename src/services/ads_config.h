#pragma once
// Pure helpers of the advertising bridge: the four initialisation values picked from the
// advertising configuration, and the init callback's code read from whatever kind it arrives in.

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/variant.h"

namespace ads_config {

// Tried in this order; the first key present with a non-empty text value wins.
inline constexpr std::array<const char*, 7> APP_ID_KEYS = {"mediaId", "media_id", "app_id", "appId",
                                                           "appid",   "appKey",   "id"};
inline constexpr std::array<const char*, 5> APP_NAME_KEYS = {"mediaName", "media_name", "app_name", "appName",
                                                             "name"};
inline constexpr std::array<const char*, 3> MEDIA_KEY_KEYS = {"mediaKey", "media_key", "key"};
inline constexpr std::array<const char*, 7> REWARD_SLOT_KEYS = {
    "reward_slot_id", "rewardSlotId", "rewardAdSlotId", "slot_id", "rewardId", "spaceId", "space_id"};

// The value of the first key that holds a non-empty text; empty when none does.
std::string _pick_first_string(const nlohmann::json& object, std::span<const char* const> keys);

struct InitValues {
    std::string app_id;
    std::string app_name;
    std::string reward_slot_id;
    std::string media_key;
    bool complete() const {
        return !app_id.empty() && !app_name.empty() && !reward_slot_id.empty() && !media_key.empty();
    }
};

// None for an empty text or one that is not a JSON object; otherwise the four values (some may be empty).
std::optional<InitValues> read_init_values(std::string_view config_text);

struct InitCallback {
    bool valid = false;  // false: the code came in a kind that is not a number or a boolean
    int code = 0;
    std::string message;
};

// Booleans give 200 / 500 (an empty message then reads "legacy bool callback"), whole numbers stay,
// reals are cut to their whole part; any other kind is invalid, with a message naming it.
InitCallback read_init_callback(const eng::Variant& code, std::string message);

// The kind of a value as the bridge's log lines name it.
std::string kind_name(const eng::Variant& value);

// Overwrites a text that held a secret before it is let go.
void wipe(std::string& secret);

}  // namespace ads_config
