// Float RGB raster that the painters draw into; shapes come in as signed distance functions.
#pragma once

#include "Color.h"

#include <cstdint>
#include <vector>

struct Box {
    int x0, y0, x1, y1; // half-open pixel range
};

class Canvas {
public:
    Canvas(int width, int height, Rgb fill);

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgb& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgb& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    // Edge-clamped read, for filters that look past the border.
    Rgb sample(int x, int y) const;

    void blend(int x, int y, Rgb c, float alpha);
    void darken(int x, int y, float amount);

    Box clip(float x0, float y0, float x1, float y1) const;
    Box bounds() const { return {0, 0, width_, height_}; }

    // Fills where dist(px,py) < 0 with one pixel of anti-aliasing; shade(px,py) gives the colour.
    template <class Dist, class Shade>
    void paint(Box box, Dist dist, Shade shade, float opacity = 1.0f)
    {
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float cover = clamp01(0.5f - dist(px, py));
                if (cover > 0)
                    blend(x, y, shade(px, py), cover * opacity);
            }
    }

    // Soft shadow of a shape: darkens by strength inside, fading over blur pixels.
    template <class Dist>
    void shadow(Box box, Dist dist, float blur, float strength)
    {
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                float a = smoothstep(blur, -blur, dist(x + 0.5f, y + 0.5f));
                if (a > 0)
                    darken(x, y, a * strength);
            }
    }

    // 8-bit RGB, rows top-down.
    std::vector<uint8_t> toBytes() const;

private:
    int width_, height_;
    std::vector<Rgb> pixels_;
};
