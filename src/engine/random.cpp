/*
 * Every draw comes from the one generator `gen_`, so the seed and the order of calls fix all
 * results.
 */
#include "engine/random.h"

namespace eng {

Random::Random(uint64_t seed_value) {
    seed(seed_value);
}

void Random::seed(uint64_t seed_value) {
    gen_.seed(seed_value, 0xda3e39cb94b95bdbULL);
}

uint32_t Random::next_u32() {
    return gen_();
}

uint32_t Random::below(uint32_t bound) {
    if (bound == 0) return 0;
    // Reject the low range that would bias a plain modulo.
    const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
    // For bound 6 the threshold is 4: dropping 0 to 3 leaves 4294967292 values, an exact multiple
    // of 6.
    for (;;) {
        const uint32_t r = next_u32();
        if (r >= threshold) return r % bound;
    }
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // The full int range spans 2^32, too big for below(), and needs no rejection.
    if (span > 0xffffffffULL) return static_cast<int>(lo + static_cast<int64_t>(next_u32()));
    return static_cast<int>(lo + static_cast<int64_t>(below(static_cast<uint32_t>(span))));
}

double Random::unit() {
    return (next_u32() >> 8) * (1.0 / 16777216.0);
}

double Random::range_real(double lo, double hi) {
    return lo + (hi - lo) * unit();
}

}  // namespace eng
