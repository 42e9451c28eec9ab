// Palette-indexed raster (rows top-down) for glyphs, the icon and the component palette bitmap.
#pragma once

#include "Palette.h"

#include <cstdint>
#include <vector>

struct IndexedImage {
    int width;
    int height;
    Palette palette;
    std::vector<uint8_t> pixels;

    IndexedImage(int w, int h, Palette pal, uint8_t fill)
        : width(w), height(h), palette(std::move(pal)), pixels(static_cast<size_t>(w) * h, fill)
    {
    }

    uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
