/*
 * Produces random bytes with a generator that is seeded on the first fill() and kept for later
 * calls; a failed seeding leaves `seeded` false, so the next fill() tries again.
 */
#include "services/crypto_random.h"

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>

#include <string>

#include "engine/log.h"

struct CryptoRandom::State {
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context drbg;
    bool seeded = false;

    State() {
        mbedtls_entropy_init(&entropy);
        mbedtls_ctr_drbg_init(&drbg);
    }
    // The generator keeps a pointer to the entropy context, so it is freed first. State stays at
    // one heap address, which keeps that pointer valid.
    ~State() {
        mbedtls_ctr_drbg_free(&drbg);
        mbedtls_entropy_free(&entropy);
    }
};

CryptoRandom::CryptoRandom() : state_(std::make_unique<State>()) {}
CryptoRandom::~CryptoRandom() = default;

bool CryptoRandom::fill(unsigned char* out, std::size_t size) {
    if (!state_->seeded) {
        static constexpr unsigned char PERSONALISATION[] = "casenotes save iv";
        const int rc = mbedtls_ctr_drbg_seed(&state_->drbg, mbedtls_entropy_func, &state_->entropy,
                                             PERSONALISATION, sizeof PERSONALISATION - 1);
        if (rc != 0) {
            eng::log_error("随机数生成器初始化失败: " + std::to_string(rc));
            return false;
        }
        // Reseed from the entropy source now and then; a long session makes many saves.
        mbedtls_ctr_drbg_set_reseed_interval(&state_->drbg, 1000);
        state_->seeded = true;
    }
    // A size above mbedTLS's per-request limit fails here too. The bytes in `out` count only when
    // fill() returns true.
    const int rc = mbedtls_ctr_drbg_random(&state_->drbg, out, size);
    if (rc != 0) {
        eng::log_error("随机数生成失败: " + std::to_string(rc));
        return false;
    }
    return true;
}
