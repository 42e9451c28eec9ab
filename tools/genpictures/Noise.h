// Seeded 2-D gradient noise and fractal sums; the texture source for stone, clouds and grain.
#pragma once

#include <array>
#include <cstdint>

class Noise {
public:
    explicit Noise(uint32_t seed);

    // Smooth gradient noise, roughly in -1..1.
    float gradient(float x, float y) const;
    // Sum of octaves, normalised to roughly -1..1.
    float fbm(float x, float y, int octaves, float lacunarity = 2.0f, float gain = 0.5f) const;
    // Sharp creases (1 at the crease), for cracks and veins.
    float ridged(float x, float y, int octaves) const;

    // Per-pixel white noise in 0..1.
    static float hash01(int x, int y, uint32_t seed);

private:
    std::array<uint8_t, 512> perm_{};
};
