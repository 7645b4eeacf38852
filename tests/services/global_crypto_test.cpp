/*
 * Pins down the text cipher: each byte is XORed with the repeating key and the result is written
 * as Base64, with decrypt() undoing both steps. Input that fails either the Base64 or the UTF-8
 * check yields empty text and one warning.
 */
#include "services/global_crypto.h"

#include <gtest/gtest.h>

#include "build_config.h"
#include "service_test_support.h"

TEST(GlobalCrypto, KnownVectorsWithAGivenKey) {
    const GlobalCrypto crypto("12ab");
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // 'h'^'1'=0x59, 'i'^'2'=0x5B -> "WVs="; "hello" reuses the key from its first byte after 4 bytes.
    for (const Case& c : {Case{"", ""}, Case{"hi", "WVs="}, Case{"hello", "WVcNDl4="}}) {
        EXPECT_EQ(crypto.encrypt(c.plain), c.encoded) << c.plain;
        EXPECT_EQ(crypto.decrypt(c.encoded), c.plain) << c.encoded;
    }
}

TEST(GlobalCrypto, RoundTripsChineseAndLongTextsWithTheBuildKey) {
    const GlobalCrypto crypto;
    std::string long_text;
    for (int i = 0; i < 50; ++i) long_text += "appId=1234567890;密钥";
    // The length is given explicitly because a literal would end at the NUL; this case shows that
    // zero bytes survive.
    for (const std::string& plain : {std::string("谜案笔记"), long_text, std::string(1, '\0') + "x"}) {
        const std::string encoded = crypto.encrypt(plain);
        // Padded Base64 on a single line: the 12 UTF-8 bytes of the first text give (12 + 2) / 3 *
        // 4 = 16 characters.
        EXPECT_EQ(encoded.size(), (plain.size() + 2) / 3 * 4);
        EXPECT_EQ(encoded.find('\n'), std::string::npos);
        EXPECT_EQ(crypto.decrypt(encoded), plain);
    }
    EXPECT_EQ(crypto.encrypt("same"), crypto.encrypt("same"));
}

TEST(GlobalCrypto, BadInputGivesEmptyTextWithOneWarning) {
    test_support::QuietLog quiet;
    const GlobalCrypto crypto("12ab");
    // "zg==" deciphers to 0xCE ^ 0x31 = 0xFF, which is never UTF-8.
    for (const char* bad : {"not base64!", "====", "WV=s", "zg==", "WVs=WVs="}) {
        eng::LogCapture log;
        EXPECT_EQ(crypto.decrypt(bad), "") << bad;
        EXPECT_EQ(log.lines().size(), 1u) << bad;
        EXPECT_EQ(log.lines()[0].level, eng::LogLevel::WARN) << bad;
        // The key must not leak into the log.
        for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("12ab"), std::string::npos);
    }
}
