#pragma once
// Developer cipher screen: six input boxes enciphered into six output boxes with GlobalCrypto,
// for preparing the stored platform configuration texts. Opened with `casenotes --scene crypto`.

#include "engine/control.h"

class CryptoScreen : public eng::Control {
public:
    static constexpr int PAIR_COUNT = 6;
    ENG_CLASS_INFO()
    void ready() override;
    // Enciphers every pair whose input is not empty; logs each deciphered result.
    void encrypt_all();
};
