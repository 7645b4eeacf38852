// The developer cipher screen fills only the pairs whose input is not empty, in order.
#include "front/crypto_screen.h"

#include <gtest/gtest.h>

#include "engine/layout.h"
#include "engine/line_edit.h"
#include "engine/log.h"
#include "services/global_crypto.h"
#include "services/scene_manager.h"
#include "support/headless_app.h"

TEST(CryptoScreenTest, OnlyFilledPairsAreEncipheredAndLoggedInOrder) {
    Options o = test_support::headless_options("crypto_screen");
    o.scene = "crypto";
    test_support::HeadlessApp app(o);
    app.frames(1);
    auto* screen = dynamic_cast<CryptoScreen*>(app.services().scene->current_scene());
    ASSERT_NE(screen, nullptr);
    auto box = [&](const char* pattern, int i) {
        return eng::find_by_name_as<eng::LineEdit>(*screen, eng::numbered_name(pattern, i));
    };
    // Checks all six result boxes up front, so a missing one stops the test with its number before
    // any of them is used.
    for (int i = 1; i <= 6; ++i) ASSERT_NE(box("decrypt_text%d", i), nullptr) << i;
    box("encrypt_text%d", 2)->set_text("{\"appId\":\"案件\"}");
    box("encrypt_text%d", 5)->set_text("plain");
    // Pair 1 has a result but no input. encrypt_all must skip it, not overwrite the result with an
    // enciphered empty string.
    box("decrypt_text%d", 1)->set_text("kept");
    eng::LogCapture log;
    screen->encrypt_all();
    const GlobalCrypto& crypto = *app.services().crypto;
    EXPECT_EQ(box("decrypt_text%d", 1)->text(), "kept");
    // Deciphers the result again and compares the plain text, so the test does not depend on the
    // exact cipher text.
    EXPECT_EQ(crypto.decrypt(box("decrypt_text%d", 2)->text()), "{\"appId\":\"案件\"}");
    EXPECT_EQ(crypto.decrypt(box("decrypt_text%d", 5)->text()), "plain");
    // Two filled pairs give exactly two lines, 2 before 5; the four empty pairs log nothing.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "加密文本2解密：{\"appId\":\"案件\"}");
    EXPECT_EQ(log.lines()[1].text, "加密文本5解密：plain");
}
