// Small deterministic random source (splitmix64) so every run paints identical pictures.
#pragma once

#include <cmath>
#include <cstdint>

// The state is one 64-bit counter, so results depend on the seed and the order of draws; adding a
// draw changes everything after it.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Keeping 24 bits makes the conversion exact and the result less than 1.
    float uniform() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    // Both ends are included, and hi must not be below lo.
    int intRange(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }
    bool chance(float p) { return uniform() < p; }

    float normal()
    {
        // The lower bound keeps log away from zero.
        float u = std::max(uniform(), 1e-7f);
        float v = uniform();
        return std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
    }

private:
    uint64_t state_;
};
