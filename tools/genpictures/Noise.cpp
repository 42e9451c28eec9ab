// Improved-Perlin style gradient noise with a permutation table shuffled from a seed.
#include "Noise.h"

#include "Random.h"

#include <cmath>

namespace {

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so neighbouring cells join
// without a visible crease.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float dotGradient(int hash, float x, float y)
{
    // Eight evenly spread directions keep the noise free of axis bias.
    constexpr float d = 0.70710678f;
    // Only the low three bits of the hash pick a direction; d scales the diagonals to the same
    // unit length as the axis directions.
    switch (hash & 7) {
    case 0: return x;
    case 1: return -x;
    case 2: return y;
    case 3: return -y;
    case 4: return d * (x + y);
    case 5: return d * (x - y);
    case 6: return d * (-x + y);
    default: return d * (-x - y);
    }
}

} // namespace

Noise::Noise(uint32_t seed)
{
    Random rng(seed * 7919ull + 17);
    for (int i = 0; i < 256; ++i)
        perm_[i] = static_cast<uint8_t>(i);
    // Fisher-Yates shuffle: swapping keeps each value 0 to 255 in the table exactly once.
    for (int i = 255; i > 0; --i) {
        int j = static_cast<int>(rng.next() % static_cast<uint64_t>(i + 1));
        std::swap(perm_[i], perm_[j]);
    }
    // The repeated half lets gradient index up to 255 + 255 + 1 = 511 without wrapping.
    for (int i = 0; i < 256; ++i)
        perm_[256 + i] = perm_[i];
}

float Noise::gradient(float x, float y) const
{
    // floor, unlike a cast, rounds negatives down: -0.3 gives cell -1 and fraction 0.7, and the
    // mask turns -1 into 255.
    float fx = std::floor(x), fy = std::floor(y);
    int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    float xf = x - fx, yf = y - fy;
    float u = fade(xf), v = fade(yf);
    int aa = perm_[perm_[xi] + yi], ab = perm_[perm_[xi] + yi + 1];
    int ba = perm_[perm_[xi + 1] + yi], bb = perm_[perm_[xi + 1] + yi + 1];
    float x1 = dotGradient(aa, xf, yf) + u * (dotGradient(ba, xf - 1, yf) - dotGradient(aa, xf, yf));
    float x2 = dotGradient(ab, xf, yf - 1) + u * (dotGradient(bb, xf - 1, yf - 1) - dotGradient(ab, xf, yf - 1));
    return 1.4f * (x1 + v * (x2 - x1));
}

// octaves must be at least 1, since norm is the divisor. Three octaves at gain 0.5 divide by 1.75.
float Noise::fbm(float x, float y, int octaves, float lacunarity, float gain) const
{
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Offsets per octave keep the lattice origins from lining up.
        sum += amp * gradient(x + 31.7f * i, y - 17.3f * i);
        norm += amp;
        x *= lacunarity;
        y *= lacunarity;
        amp *= gain;
    }
    return sum / norm;
}

// Where the noise crosses zero the term reaches 1, and squaring narrows the ridge.
float Noise::ridged(float x, float y, int octaves) const
{
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        float n = 1.0f - std::fabs(gradient(x + 11.1f * i, y + 5.3f * i));
        sum += amp * n * n;
        norm += amp;
        x *= 2;
        y *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

// Unsigned arithmetic wraps by definition, so equal inputs repeat exactly; keeping 24 bits makes
// the float exact and below 1.
float Noise::hash01(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}
