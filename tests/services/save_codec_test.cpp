/*
 * Checks the steps between a save record and its file bytes without touching the disk. encode()
 * puts a fresh check code into the record, serialises it and encrypts it behind the IV; decode()
 * goes the other way, compares the code and returns the record in its normal form. Key and salt
 * must be the same on both sides.
 */
#include "services/save_codec.h"

#include <gtest/gtest.h>

using nlohmann::json;

// Short keys are repeated up to 16 bytes: "abc" fits five times and one more "a" fills the last
// place. Keys of 17 to 31 bytes are filled with zero bytes to 32, longer ones are cut there.
TEST(SaveCodec, KeyNormalisingRule) {
    struct Case {
        std::string key;
        std::string expected;
    };
    const std::string k16 = "ABCDEFGHIJKLMNOP";
    const std::string k32 = k16 + "QRSTUVWXYZabcdef";
    for (const Case& c : {Case{"a", std::string(16, 'a')}, Case{"abc", "abcabcabcabcabca"},
                          Case{"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNOA"}, Case{k16, k16},
                          Case{k16 + "Q", k16 + "Q" + std::string(15, '\0')}, Case{k32, k32},
                          Case{k32 + "xyz", k32}, Case{"", ""}}) {
        EXPECT_EQ(save_codec::normalise_key(c.key), c.expected) << c.key;
    }
}

TEST(SaveCodec, SerialiserIsCompactWithSortedKeys) {
    json record = json::parse(R"({"z": 1, "a": {"y": true, "b": "1.0"}, "m": [1, 2]})");
    EXPECT_EQ(save_codec::serialise(record), R"({"a":{"b":"1.0","y":true},"m":[1,2],"z":1})");
}

// A whole number stored as 12.0 becomes the integer 12 again, but only in the progress counters.
// An array found there is converted one level deep.
TEST(SaveCodec, WholeNumberRestorationOnlyOnListedPaths) {
    const json parsed = json::parse(R"({
        "progress": {"highest_level_index": 12.0, "current_star_level": 2.5, "current_title_level": [3.0, 1.5, [4.0]]},
        "other": {"highest_level_index": 7.0}, "list": [{"progress": 1.0}]})");
    const json restored = save_codec::restore_whole_numbers(parsed);
    EXPECT_TRUE(restored["progress"]["highest_level_index"].is_number_integer());
    EXPECT_EQ(restored["progress"]["highest_level_index"], 12);
    EXPECT_TRUE(restored["progress"]["current_star_level"].is_number_float());
    const json& title = restored["progress"]["current_title_level"];
    EXPECT_TRUE(title[0].is_number_integer());
    EXPECT_TRUE(title[1].is_number_float());
    EXPECT_TRUE(title[2][0].is_number_float());  // not descended into
    EXPECT_TRUE(restored["other"]["highest_level_index"].is_number_float());
    EXPECT_TRUE(restored["list"][0]["progress"].is_number_float());
    EXPECT_EQ(save_codec::serialise(restored["progress"]["highest_level_index"]), "12");
}

TEST(SaveCodec, EncodeDecodeRoundTripAndStaleCheckCodeIsReplaced) {
    const std::string key = save_codec::normalise_key("SomeSixteenChars");
    aes_cbc::Iv iv{};
    json record = json::parse(R"({"progress": {"highest_level_index": 3}, "check_code": "stale"})");
    const auto bytes = save_codec::encode(record, key, "salt", iv);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size() % 16, 0u);
    EXPECT_GE(bytes->size(), 32u);
    // encode() changes the caller's record: the stale code is replaced by a new one of 32
    // characters.
    EXPECT_EQ(record["check_code"].get<std::string>().size(), 32u);
    const auto result = save_codec::decode(*bytes, key, "salt");
    ASSERT_EQ(result.status, save_codec::ReadStatus::OK);
    // The decoded record has lost its check code and gained the missing title level as 0.
    EXPECT_EQ(result.record,
              json::parse(R"({"progress": {"highest_level_index": 3, "current_title_level": 0}})"));
    // The key is right, so decryption works, and only the comparison of the check codes fails.
    EXPECT_EQ(save_codec::decode(*bytes, key, "other salt").status, save_codec::ReadStatus::CHECK_FAILED);
    json not_object = json::array();
    EXPECT_FALSE(save_codec::encode(not_object, key, "salt", iv).has_value());
    EXPECT_FALSE(save_codec::encode(record, "", "salt", iv).has_value());
}
