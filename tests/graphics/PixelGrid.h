// Small pictures written as rows of letters, one letter per pixel, so that tests show pixels as text.
#pragma once

#include <string>
#include <vector>

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/PixelImage.h"

namespace PixelGrid {

using Grid = std::vector<std::string>;

// The letters: K black, W white, R red, G lime, B blue, Y yellow, M fuchsia, Z grey, F the classic
// button face; anything else reads back as '?'.
inline std::uint32_t ColorOf(char letter) {
    switch (letter) {
        case 'K': return 0x000000;
        case 'W': return 0xFFFFFF;
        case 'R': return 0x0000FF;
        case 'G': return 0x00FF00;
        case 'B': return 0xFF0000;
        case 'Y': return 0x00FFFF;
        case 'M': return 0xFF00FF;
        case 'Z': return 0x808080;
        case 'F': return 0xC8D0D4;
        default: return 0x123456;
    }
}

inline char LetterOf(std::uint32_t rgb) {
    for (char letter : std::string("KWRGBYMZF"))
        if (ColorOf(letter) == rgb) return letter;
    return '?';
}

inline Graphics::TPixelImage ImageOf(const Grid& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height ? static_cast<int>(rows[0].size()) : 0;
    Graphics::TPixelImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.SetPixel(x, y, Graphics::PixelFromRGB(ColorOf(rows[y][x])));
    return image;
}

inline Grid GridOf(const Graphics::TPixelImage& image) {
    Grid rows;
    for (int y = 0; y < image.Height(); ++y) {
        std::string row;
        for (int x = 0; x < image.Width(); ++x) row += LetterOf(Graphics::RGBFromPixel(image.Pixel(x, y)));
        rows.push_back(row);
    }
    return rows;
}

// Fills the bitmap from the letters without raising OnChange.
inline void Paint(Graphics::TBitmap& bitmap, const Grid& rows) { bitmap.MutableImage() = ImageOf(rows); }

inline Grid GridOf(const Graphics::TBitmap& bitmap) { return GridOf(bitmap.Image()); }

}  // namespace PixelGrid
