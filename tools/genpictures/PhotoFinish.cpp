// Vignette and grain.
#include "PhotoFinish.h"

#include "Noise.h"

#include <cmath>

// r2 is the squared distance relative to the corner, and it is squared again, so the middle stays
// nearly untouched: halfway to a corner only 1/16 of strength applies.
void addVignette(Canvas& canvas, float strength)
{
    const float cx = canvas.width() / 2.0f, cy = canvas.height() / 2.0f;
    const float maxR2 = cx * cx + cy * cy;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float r2 = (dx * dx + dy * dy) / maxR2;
            canvas.at(x, y) *= 1 - strength * r2 * r2;
        }
}

// Uses hash seeds seed to seed + 3, so calls that need unrelated grain should be at least 4 apart.
// A mask must hold width times height values.
void addGrain(Canvas& canvas, float sigma, uint32_t seed, const std::vector<float>* mask)
{
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            float weight = mask ? (*mask)[static_cast<size_t>(y) * canvas.width() + x] : 1.0f;
            if (weight <= 0)
                continue;
            // Sum of three uniforms is close enough to a bell curve for grain.
            float g = Noise::hash01(x, y, seed) + Noise::hash01(x, y, seed + 1) + Noise::hash01(x, y, seed + 2) - 1.5f;
            // Shifts red and blue in opposite directions for a slight colour tint.
            float chroma = Noise::hash01(x, y, seed + 3) - 0.5f;
            Rgb& p = canvas.at(x, y);
            float k = sigma * 2.0f * g * weight;
            p = clampRgb(p + Rgb(k + 0.3f * sigma * chroma, k, k - 0.3f * sigma * chroma));
        }
}
