#pragma once
// AES in CBC mode over mbedTLS, key of 16, 24 or 32 bytes.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace aes_cbc {

inline constexpr std::size_t BLOCK = 16;
using Iv = std::array<unsigned char, BLOCK>;

// PKCS#7 pads (1 to 16 bytes) and encrypts; none when the key is unusable.
std::optional<std::string> encrypt_padded(std::string_view key, const Iv& iv, std::string_view plain);
// Decrypts whole blocks without touching the padding; none when the key is unusable or the
// ciphertext is not a whole number of blocks.
std::optional<std::string> decrypt_raw(std::string_view key, const Iv& iv, std::string_view cipher);

}  // namespace aes_cbc
