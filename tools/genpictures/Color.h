// Colour value with float channels in 0..1 plus the small math helpers every painter uses.
#pragma once

#include <algorithm>
#include <cmath>

struct Rgb {
    float r = 0, g = 0, b = 0;

    constexpr Rgb() = default;
    constexpr Rgb(float red, float green, float blue) : r(red), g(green), b(blue) {}

    static constexpr Rgb bytes(int red, int green, int blue)
    {
        return {red / 255.0f, green / 255.0f, blue / 255.0f};
    }

    constexpr Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    constexpr Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    constexpr Rgb operator*(Rgb o) const { return {r * o.r, g * o.g, b * o.b}; }
    constexpr Rgb operator*(float k) const { return {r * k, g * k, b * k}; }
    Rgb& operator+=(Rgb o) { r += o.r; g += o.g; b += o.b; return *this; }
    Rgb& operator*=(float k) { r *= k; g *= k; b *= k; return *this; }

    float luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

constexpr float kPi = 3.14159265358979f;

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float mixf(float a, float b, float t) { return a + (b - a) * t; }
inline Rgb mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }

inline float smoothstep(float e0, float e1, float x)
{
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Keeps saturation/brightness edits from wandering out of gamut.
inline Rgb clampRgb(Rgb c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b)}; }

// Simple screen blend, used for glows and light beams.
inline Rgb screen(Rgb a, Rgb b)
{
    return {1 - (1 - a.r) * (1 - b.r), 1 - (1 - a.g) * (1 - b.g), 1 - (1 - a.b) * (1 - b.b)};
}
