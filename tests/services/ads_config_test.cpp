// The advertising configuration's key choices and the build's own two configurations.
#include "services/ads_config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "build_config.h"
#include "services/global_crypto.h"

// Each case feeds one JSON text to read_init_values and compares the four values it picks out.
// Every value has several accepted key names, and the lookup goes through them in a fixed order
// until one holds a non-empty text.
TEST(AdsConfig, KeyChoices) {
    struct Case {
        const char* name;
        const char* config;
        const char* app_id;
        const char* app_name;
        const char* slot;
        const char* media_key;
    };
    // In the fifth case "id" stands first in the text, yet "appKey" supplies the app id, and
    // "rewardSlotId" beats the earlier "rewardAdSlotId". A key whose value has the wrong kind
    // doesn't end the search: with mediaId 5 the next name, media_id, gives "x".
    const std::vector<Case> cases = {
        {"first keys", R"({"mediaId":"m","mediaName":"n","reward_slot_id":"s","mediaKey":"k"})", "m", "n",
         "s", "k"},
        {"appId without mediaId", R"({"appId":"a","appName":"n","rewardId":"s","key":"k"})", "a", "n", "s",
         "k"},
        {"a number is passed over",
         R"({"mediaId":5,"media_id":"x","name":"n","slot_id":"s","media_key":"k"})", "x", "n", "s", "k"},
        {"an empty text is passed over",
         R"({"mediaId":"","app_id":"y","mediaName":"","app_name":"z","spaceId":"",
          "space_id":"s","mediaKey":"","key":"k"})",
         "y", "z", "s", "k"},
        {"the list order wins over the file order", R"({"id":"late","appKey":"early","rewardAdSlotId":"r1",
          "rewardSlotId":"r0"})",
         "early", "", "r0", ""},
        {"null and objects are passed over", R"({"mediaId":null,"appid":{"v":1},"id":"i"})", "i", "", "", ""},
        {"nothing usable", R"({"mediaId":true})", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ads_config::InitValues> v = ads_config::read_init_values(c.config);
        // An object without a usable key still gives a result, with four empty texts. The check
        // has to stop the test here because the following lines dereference the optional.
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->app_id, c.app_id);
        EXPECT_EQ(v->app_name, c.app_name);
        EXPECT_EQ(v->reward_slot_id, c.slot);
        EXPECT_EQ(v->media_key, c.media_key);
        // A configuration is complete only when all four texts are non-empty. The first case has
        // m, n, s and k and is complete; "early", "", "r0", "" is not.
        EXPECT_EQ(v->complete(), *c.app_id && *c.app_name && *c.slot && *c.media_key);
    }
}

TEST(AdsConfig, TextsThatAreNoObjectGiveNothing) {
    // The list, the quoted text and the number are valid JSON but no objects, so they are refused
    // just like broken text.
    for (const char* text : {"", "not json", "[1,2]", "\"mediaId\"", "42", "{\"mediaId\":"})
        EXPECT_FALSE(ads_config::read_init_values(text).has_value()) << text;
}

TEST(AdsConfig, TheBuildsConfigurationsDecipherToObjectsTheSimulatedPluginsAccept) {
    const GlobalCrypto crypto;
    const std::string account = crypto.decrypt(build_config::ACCOUNT_CONFIG_CIPHER);
    // With exceptions turned off, a text that doesn't parse gives a discarded value, which then
    // fails the is_object check instead of throwing.
    const nlohmann::json parsed = nlohmann::json::parse(account, nullptr, false);
    ASSERT_TRUE(parsed.is_object());
    EXPECT_TRUE(parsed.contains("clientId"));
    std::optional<ads_config::InitValues> ads =
        ads_config::read_init_values(crypto.decrypt(build_config::ADS_CONFIG_CIPHER));
    ASSERT_TRUE(ads.has_value());
    EXPECT_TRUE(ads->complete());
    // Stored enciphered: no field name in the clear.
    EXPECT_EQ(std::string(build_config::ADS_CONFIG_CIPHER).find("media"), std::string::npos);
    EXPECT_EQ(std::string(build_config::ACCOUNT_CONFIG_CIPHER).find("client"), std::string::npos);
}

TEST(AdsConfig, WipeLeavesNothingBehind) {
    std::string secret = "media-key";
    // The string is emptied in place, so callers pass the variable that holds the secret itself
    // and not a copy.
    ads_config::wipe(secret);
    EXPECT_TRUE(secret.empty());
}
