// Light burst: polished grey stone (speckled granite with faint relief) plus an additive glow, irregular rays,
// a star-shaped lens streak and a faint halo ring.
#include "LightBurstPainter.h"

#include "Noise.h"
#include "PhotoFinish.h"

#include <cmath>

namespace {

Rgb granite(float x, float y, const Noise& n)
{
    float broad = n.fbm(x / 40, y / 40, 3);
    float mid = n.fbm(x / 7, y / 7, 3);
    float v = 0.42f + 0.10f * broad + 0.05f * mid;
    float speck = Noise::hash01(static_cast<int>(x), static_cast<int>(y), 21);
    if (speck > 0.96f)
        v -= 0.10f;
    else if (speck < 0.02f)
        v += 0.10f;
    float vein = smoothstep(0.9f, 0.98f, n.ridged(x / 70 + 3, y / 70, 3));
    v += 0.07f * vein;
    return Rgb(v, v * 0.995f, v * 1.02f);
}

// Brightness of the burst at a point relative to its centre.
float burst(float dx, float dy, const Noise& n)
{
    float d = std::sqrt(dx * dx + dy * dy) + 1e-3f;
    float cx = dx / d, cy = dy / d;
    // Sampling noise on a circle keeps the ray pattern seamless around the centre.
    float rays = 0.5f + 0.5f * n.gradient(cx * 3.0f + 5, cy * 3.0f + 5);
    float fine = 0.5f + 0.5f * n.gradient(cx * 9.0f - 7, cy * 9.0f + 2);
    float rayLight = (std::pow(rays, 3.0f) * 1.6f + std::pow(fine, 5.0f) * 1.0f) * std::exp(-d / 70.0f);
    float core = std::exp(-(d * d) / (2 * 13.0f * 13.0f));
    float glow = 0.55f * std::exp(-d / 30.0f);
    float star = std::exp(-std::fabs(dy) / 1.3f) * std::exp(-std::fabs(dx) / 55.0f) +
                 std::exp(-std::fabs(dx) / 1.3f) * std::exp(-std::fabs(dy) / 45.0f);
    float halo = 0.10f * std::exp(-std::pow((d - 62.0f) / 5.0f, 2.0f));
    return 1.3f * core + glow + rayLight + 0.55f * star + halo;
}

} // namespace

Canvas paintLightBurst(int width, int height, uint32_t seed)
{
    Noise n(seed);
    Canvas canvas(width, height, Rgb());
    const float cx = width * 0.5f, cy = height * 0.48f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float b = burst(px - cx, py - cy, n);
            Rgb warm = mix(Rgb(1.0f, 0.72f, 0.30f), Rgb(1.0f, 0.97f, 0.88f), clamp01(b - 0.3f));
            Rgb light = warm * clamp01(b);
            canvas.at(x, y) = screen(granite(px, py, n) * (1 + 0.6f * b), light);
        }
    addVignette(canvas, 0.35f);
    addGrain(canvas, 0.012f, seed + 9);
    return canvas;
}
