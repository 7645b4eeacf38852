#pragma once
// The game's one general random source: PCG32 with our own uniform mapping, so shuffles are the
// same on every platform and tests can seed it. Not for cryptography.

#include <cstdint>
#include <pcg_random.hpp>
#include <vector>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL);
    void seed(uint64_t seed);
    uint32_t next_u32();
    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    uint32_t below(uint32_t bound);
    // Uniform whole number in [lo, hi] (inclusive); lo when hi < lo.
    int range(int lo, int hi);
    // Uniform real in [0, 1).
    double unit();
    // Uniform real in [lo, hi).
    double range_real(double lo, double hi);

    template <class T>
    void shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            const size_t j = below(static_cast<uint32_t>(i));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    pcg32 gen_;
};

}  // namespace eng
