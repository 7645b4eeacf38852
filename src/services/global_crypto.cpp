/*
 * Turns text into Base64 of its key-masked bytes and back. Encrypting masks first and encodes
 * second; decrypting decodes, unmasks and then checks the result. Both directions share one XOR
 * routine, because applying the same key twice restores the bytes. A failure gives empty text
 * after a warning, the same value that empty input gives without one.
 */
#include "services/global_crypto.h"

#include <mbedtls/base64.h>

#include "build_config.h"
#include "engine/log.h"

static_assert(build_config::OBFUSCATION_KEY[0] != '\0', "the obfuscation key must not be empty");

namespace {

// With the key "ab", the bytes "AAA" become 0x20 0x23 0x20: the key starts again at the third
// byte.
void xor_with_key(std::string& bytes, std::string_view key) {
    if (key.empty()) return;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
}

// C3 A9 gives len 2 and cp (3 << 6) | 0x29 = 0xE9, which is accepted. C0 80 gives cp 0, which fits
// in one byte, so it is refused.
bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        unsigned int cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

}  // namespace

GlobalCrypto::GlobalCrypto() : key_(build_config::OBFUSCATION_KEY) {}
GlobalCrypto::GlobalCrypto(std::string key) : key_(std::move(key)) {}

std::string GlobalCrypto::encrypt(std::string_view plain) const {
    std::string bytes(plain);
    xor_with_key(bytes, key_);
    if (bytes.empty()) return {};
    std::size_t needed = 0;
    // With a null buffer the call only reports the size, terminating zero included: 3 bytes need
    // 5. The real call then reports 4 written, and the resize drops the extra one.
    mbedtls_base64_encode(nullptr, 0, &needed, reinterpret_cast<const unsigned char*>(bytes.data()),
                          bytes.size());
    std::string out(needed, '\0');
    std::size_t written = 0;
    if (mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &written,
                              reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 0) {
        eng::log_warn("GlobalCrypto: Base64 编码失败");
        return {};
    }
    out.resize(written);
    return out;
}

std::string GlobalCrypto::decrypt(std::string_view encoded) const {
    if (encoded.empty()) return {};
    const auto* in = reinterpret_cast<const unsigned char*>(encoded.data());
    std::size_t needed = 0;
    const int probe = mbedtls_base64_decode(nullptr, 0, &needed, in, encoded.size());
    // The size probe normally returns a "buffer too small" error, so only the invalid-character
    // code ends the work here.
    if (probe == MBEDTLS_ERR_BASE64_INVALID_CHARACTER) {
        eng::log_warn("GlobalCrypto: 密文不是有效的 Base64");
        return {};
    }
    std::string bytes(needed, '\0');
    std::size_t written = 0;
    if (mbedtls_base64_decode(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), &written, in,
                              encoded.size()) != 0) {
        eng::log_warn("GlobalCrypto: 密文不是有效的 Base64");
        return {};
    }
    bytes.resize(written);
    xor_with_key(bytes, key_);
    if (!valid_utf8(bytes)) {
        eng::log_warn("GlobalCrypto: 解密结果不是有效的 UTF-8");
        return {};
    }
    return bytes;
}
