/*
 * Runs the texts of numbered input boxes through GlobalCrypto when the button is pressed. ready()
 * connects the button, and encrypt_all() then finds the boxes by name on each press, so no
 * pointers to them are kept.
 */
#include "front/crypto_screen.h"

#include "engine/button.h"
#include "engine/layout.h"
#include "engine/line_edit.h"
#include "engine/log.h"
#include "services/global_crypto.h"
#include "services/services.h"

void CryptoScreen::ready() {
    if (auto* button = eng::find_by_name_as<eng::Button>(*this, "encrypt_button"))
        button->pressed.connect(lifetime(), [this] { encrypt_all(); });
    else
        eng::log_warn("CryptoScreen: encrypt_button 不存在");
}

void CryptoScreen::encrypt_all() {
    Services* services = services_of(*this);
    GlobalCrypto fallback;
    // Uses the application's shared cipher when there is one; otherwise a default-built local
    // object lets the screen work without services.
    const GlobalCrypto& crypto = services && services->crypto ? *services->crypto : fallback;
    for (int i = 1; i <= PAIR_COUNT; ++i) {
        auto* input = eng::find_by_name_as<eng::LineEdit>(*this, eng::numbered_name("encrypt_text%d", i));
        auto* output = eng::find_by_name_as<eng::LineEdit>(*this, eng::numbered_name("decrypt_text%d", i));
        // A pair with a missing box or an empty input is passed over, and its output box keeps the
        // text it had. The remaining pairs are still handled.
        if (!input || !output || input->text().empty()) continue;
        const std::string enciphered = crypto.encrypt(input->text());
        output->set_text(enciphered);
        // Deciphers the fresh result again so the log can be compared with the input as a
        // round-trip check.
        eng::log_info("加密文本" + std::to_string(i) + "解密：" + crypto.decrypt(enciphered));
    }
}

const eng::ClassInfo& CryptoScreen::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<CryptoScreen>("CryptoScreen", &eng::Control::static_class_info()).build();
    return info;
}
