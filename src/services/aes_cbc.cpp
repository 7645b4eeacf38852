/*
 * Encrypts and decrypts whole strings through one helper that checks the sizes, sets up an mbedTLS
 * context, runs CBC and frees the context. Encryption pads first; decryption returns the padding
 * with the text, so the caller must remove it. No state survives a call, and failures come back as
 * nullopt.
 */
#include "services/aes_cbc.h"

#include <mbedtls/aes.h>

namespace aes_cbc {
namespace {

bool valid_key(std::string_view key) {
    return key.size() == 16 || key.size() == 24 || key.size() == 32;
}

std::optional<std::string> run(std::string_view key, const Iv& iv_in, std::string_view input, int mode) {
    if (!valid_key(key) || input.size() % BLOCK != 0) return std::nullopt;
    mbedtls_aes_context ctx;
    mbedtls_aes_init(&ctx);
    const auto* key_bytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto bits = static_cast<unsigned int>(key.size() * 8);
    const int rc_key = mode == MBEDTLS_AES_ENCRYPT ? mbedtls_aes_setkey_enc(&ctx, key_bytes, bits)
                                                   : mbedtls_aes_setkey_dec(&ctx, key_bytes, bits);
    std::string output(input.size(), '\0');
    Iv iv = iv_in;  // mbedTLS advances the vector in place
    int rc = rc_key;
    // Empty input skips the cipher call and gives an empty string if the key was accepted.
    if (rc == 0 && !input.empty()) {
        rc = mbedtls_aes_crypt_cbc(&ctx, mode, input.size(), iv.data(),
                                   reinterpret_cast<const unsigned char*>(input.data()),
                                   reinterpret_cast<unsigned char*>(output.data()));
    }
    mbedtls_aes_free(&ctx);
    if (rc != 0) return std::nullopt;
    return output;
}

}  // namespace

std::optional<std::string> encrypt_padded(std::string_view key, const Iv& iv, std::string_view plain) {
    // 20 bytes get 12 bytes of value 12, making 32, so run receives whole blocks.
    const std::size_t pad = BLOCK - plain.size() % BLOCK;  // a whole block when already aligned
    std::string padded(plain);
    padded.append(pad, static_cast<char>(pad));
    return run(key, iv, padded, MBEDTLS_AES_ENCRYPT);
}

std::optional<std::string> decrypt_raw(std::string_view key, const Iv& iv, std::string_view cipher) {
    return run(key, iv, cipher, MBEDTLS_AES_DECRYPT);
}

}  // namespace aes_cbc
