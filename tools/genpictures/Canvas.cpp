// Pixel access, blending and 8-bit export for Canvas.
#include "Canvas.h"

#include <cmath>

// Keeps pixels row by row and shields the unchecked at() from stray coordinates: sample moves them
// to the nearest edge, blend and darken ignore them, and clip cuts float bounds down to a range
// inside the picture. Channels may leave 0..1 while drawing, because toBytes clamps them at
// export.
Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill)
{
}

Rgb Canvas::sample(int x, int y) const
{
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return at(x, y);
}

void Canvas::blend(int x, int y, Rgb c, float alpha)
{
    if (!inside(x, y) || alpha <= 0)
        return;
    Rgb& p = at(x, y);
    p = mix(p, c, std::min(alpha, 1.0f));
}

void Canvas::darken(int x, int y, float amount)
{
    if (!inside(x, y))
        return;
    at(x, y) *= 1.0f - clamp01(amount);
}

Box Canvas::clip(float x0, float y0, float x1, float y1) const
{
    // The end is exclusive, so one is added after rounding up: 2.3 to 5.2 gives 2 and 7, pixels 2
    // to 6.
    Box b{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), static_cast<int>(std::ceil(x1)) + 1,
          static_cast<int>(std::ceil(y1)) + 1};
    b.x0 = std::clamp(b.x0, 0, width_);
    b.y0 = std::clamp(b.y0, 0, height_);
    b.x1 = std::clamp(b.x1, 0, width_);
    b.y1 = std::clamp(b.y1, 0, height_);
    return b;
}

std::vector<uint8_t> Canvas::toBytes() const
{
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 3);
    auto toByte = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    for (const Rgb& p : pixels_) {
        out.push_back(toByte(p.r));
        out.push_back(toByte(p.g));
        out.push_back(toByte(p.b));
    }
    return out;
}
