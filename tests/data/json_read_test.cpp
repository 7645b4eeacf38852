/*
 * Checks the helpers that turn loose JSON into values the game can use. Numbers are cut to whole
 * ones and held within the range of int, over-deep text is refused, and values are shortened for
 * the log.
 */
#include "data/json_read.h"

#include <gtest/gtest.h>

#include <limits>

using nlohmann::json;

TEST(JsonRead, WholeFromText) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    constexpr int MAX = std::numeric_limits<int>::max();
    // The entire text must be a number, apart from surrounding spaces, so "3x" fails. A leading
    // plus is taken, fractions are cut toward zero, and a number too large for int stops at MAX.
    for (const Case& c : {Case{"3", 3}, Case{" -2 ", -2}, Case{"+4", 4}, Case{"3.7", 3}, Case{"-3.7", -3},
                          Case{"1e2", 100}, Case{"99999999999999999999", MAX}, Case{"", std::nullopt},
                          Case{"abc", std::nullopt}, Case{"3x", std::nullopt}, Case{"nan", std::nullopt},
                          Case{"inf", std::nullopt}, Case{"true", std::nullopt}}) {
        EXPECT_EQ(json_read::whole_from_text(c.text), c.expected) << c.text;
    }
}

TEST(JsonRead, ToWholeSaturates) {
    bool clamped = false;
    EXPECT_EQ(json_read::to_whole(json(1e30), &clamped), std::numeric_limits<int>::max());
    EXPECT_TRUE(clamped);
    EXPECT_EQ(json_read::to_whole(json(-1e30), &clamped), std::numeric_limits<int>::min());
    EXPECT_EQ(json_read::to_whole(json(std::numeric_limits<std::uint64_t>::max())),
              std::numeric_limits<int>::max());
    // The flag is still true from the earlier call, so the check below proves that an in-range
    // value clears it.
    EXPECT_EQ(json_read::to_whole(json(-7.9), &clamped), -7);
    EXPECT_FALSE(clamped);
    // Text is not converted here, unlike in whole_from_text.
    EXPECT_EQ(json_read::to_whole(json("1")), std::nullopt);
    EXPECT_EQ(json_read::to_whole(json(true)), std::nullopt);
}

TEST(JsonRead, ParseRefusesDeepNestingButKeepsOrdinaryDocuments) {
    // Nesting of exactly MAX_DEPTH is still accepted.
    const std::string ok = std::string(json_read::MAX_DEPTH, '[') + std::string(json_read::MAX_DEPTH, ']');
    EXPECT_TRUE(json_read::parse(ok).has_value());
    // The brackets are balanced below, so depth is the one reason to refuse this text.
    const std::string deep(200000, '[');
    EXPECT_FALSE(json_read::parse(deep + std::string(200000, ']')).has_value());
    EXPECT_FALSE(json_read::parse("{\"a\": ").has_value());
    // Object keys come out sorted, whatever their order in the text.
    EXPECT_EQ(json_read::parse(R"({"b":1,"a":[true,null]})")->dump(), R"({"a":[true,null],"b":1})");
}

TEST(JsonRead, LogTextIsCutWithoutSplittingCharacters) {
    std::string long_text;
    // Each character takes three bytes in UTF-8, so the text is 600 bytes long and a cut by bytes
    // could fall inside a character.
    for (int i = 0; i < 200; ++i) long_text += "字";
    const std::string shown = json_read::text_for_log(json(long_text));
    EXPECT_LE(shown.size(), 210u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    // dump() throws on broken UTF-8, which is how a split character would show.
    EXPECT_NO_THROW((void)json(shown).dump());  // strict UTF-8 check
}
