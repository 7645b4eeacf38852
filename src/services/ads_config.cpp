/*
 * Turns loosely shaped advertising data into fixed structures, without state shared between calls.
 * Configuration text is parsed, four values are picked by lists of accepted keys, and the parsed
 * strings are then overwritten. Separately, an init result of varying kind is reduced to one
 * integer code, with a message that describes kinds it cannot read.
 */
#include "services/ads_config.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace ads_config {

// A key whose value is empty or not a string does not end the search: with "mediaId" empty and
// "app_id" set to "77", the result is "77". A numeric 77 would be passed over.
std::string _pick_first_string(const nlohmann::json& object, std::span<const char* const> keys) {
    if (!object.is_object()) return {};
    for (const char* key : keys) {
        auto it = object.find(key);
        if (it == object.end() || !it->is_string()) continue;
        const auto& text = it->get_ref<const std::string&>();
        if (!text.empty()) return text;
    }
    return {};
}

std::optional<InitValues> read_init_values(std::string_view config_text) {
    if (config_text.empty()) return std::nullopt;
    // With exceptions switched off, malformed text gives a discarded value, which fails the object
    // test below like an array or a number does.
    nlohmann::json config = nlohmann::json::parse(config_text, nullptr, false);
    if (!config.is_object()) return std::nullopt;
    InitValues v;
    // The picks return copies and must come before the wipe, which empties the strings they read.
    v.app_id = _pick_first_string(config, APP_ID_KEYS);
    v.app_name = _pick_first_string(config, APP_NAME_KEYS);
    v.media_key = _pick_first_string(config, MEDIA_KEY_KEYS);
    v.reward_slot_id = _pick_first_string(config, REWARD_SLOT_KEYS);
    // The parsed copy holds the media key too.
    for (auto& [key, value] : config.items())
        if (value.is_string()) wipe(value.get_ref<std::string&>());
    return v;
}

std::string kind_name(const eng::Variant& value) {
    // The numbers are positions in the variant's list of types, so reordering that list would
    // mislabel kinds here.
    switch (value.index()) {
        case 0:
            return "nil";
        case 1:
            return "bool";
        case 2:
            return "int";
        case 3:
            return "float";
        case 4:
            return "string";
        case 5:
            return "vec2";
        case 6:
            return "color";
    }
    return "unknown";
}

InitCallback read_init_callback(const eng::Variant& code, std::string message) {
    InitCallback r;
    r.message = std::move(message);
    // get_if matches the exact kind held, without conversion: true becomes 200, while the integer
    // 1 stays 1.
    if (const bool* b = std::get_if<bool>(&code)) {
        r.valid = true;
        r.code = *b ? 200 : 500;
        if (r.message.empty()) r.message = "legacy bool callback";
    } else if (const int* i = std::get_if<int>(&code)) {
        r.valid = true;
        r.code = *i;
    } else if (const float* f = std::get_if<float>(&code)) {
        r.valid = true;
        // Cut to the whole part; a value no whole number holds (NaN, huge) cannot be 200.
        const double whole = std::trunc(static_cast<double>(*f));
        constexpr double lo = std::numeric_limits<int>::min();
        constexpr double hi = std::numeric_limits<int>::max();
        // The range test comes before the cast, because converting a double that int cannot hold
        // is undefined. 200.7 gives 200; NaN and 3e9 give 0, with valid still true.
        r.code = std::isfinite(whole) && whole >= lo && whole <= hi ? static_cast<int>(whole) : 0;
    } else {
        // valid stays false and code 0; the incoming message is kept at the end of the new text.
        r.message = "unexpected callback type=" + kind_name(code) + " value=" + eng::to_string(code) +
                    " msg=" + r.message;
    }
    return r;
}

void wipe(std::string& secret) {
    // Writing through volatile keeps the compiler from dropping the zeroing as dead stores before
    // the clear.
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i) p[i] = '\0';
    secret.clear();
}

}  // namespace ads_config
