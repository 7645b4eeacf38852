#pragma once
// Obfuscation of stored configuration texts: repeating-key XOR over the UTF-8 bytes, in
// standard Base64. It hides text from a casual look; it is not encryption.

#include <string>
#include <string_view>

class GlobalCrypto {
public:
    // The build's key (CASENOTES_OBFUSCATION_KEY).
    GlobalCrypto();
    explicit GlobalCrypto(std::string key);

    std::string encrypt(std::string_view plain) const;
    // Empty text, with one warning, for input that is not Base64 or does not decipher to UTF-8.
    std::string decrypt(std::string_view encoded) const;

private:
    std::string key_;  // never logged
};
