#pragma once
// Cryptographic random bytes: mbedTLS CTR-DRBG seeded from its entropy source (the OS).
// Used for initialisation vectors; the game's general PCG generator is not fit for that.

#include <cstddef>
#include <memory>

class CryptoRandom {
public:
    CryptoRandom();
    ~CryptoRandom();
    CryptoRandom(const CryptoRandom&) = delete;
    CryptoRandom& operator=(const CryptoRandom&) = delete;

    // False (after one error line) when the generator cannot be seeded or fails.
    bool fill(unsigned char* out, std::size_t size);

private:
    struct State;
    std::unique_ptr<State> state_;
};
