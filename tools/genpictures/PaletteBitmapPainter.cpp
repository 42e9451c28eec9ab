// Palette bitmap: painted 4x4 supersampled, then mapped to the 256-colour system palette. The grey
// (160,160,164) ground is the transparency key, so figure pixels are matched to any entry except it.
#include "PaletteBitmapPainter.h"

#include "Canvas.h"
#include "Sdf.h"
#include "TinyFont.h"

#include <cmath>

namespace {

constexpr int kSize = 24;

// When covered is false the colour is ignored and the caller uses the ground instead.
struct Sample {
    Rgb colour;
    bool covered;
};

// Tests the badge before the button face, so the badge lies on top where they overlap. Within each
// shape a later assignment paints over an earlier one.
Sample shadeAt(float x, float y, const std::vector<bool>& letters)
{
    float badge = sdf::circle(x, y, 18.5f, 18.0f, 4.2f);
    if (badge < 0) {
        float t = clamp01((y - 14) / 8);
        Rgb c = mix(Rgb(0.45f, 0.65f, 1.0f), Rgb(0.0f, 0.12f, 0.65f), t);
        if (sdf::circle(x, y, 17.3f, 16.6f, 1.3f) < 0)
            c = Rgb(0.95f, 0.97f, 1.0f);
        // The rim comes last and replaces both gradient and highlight in the outer 0.9 pixel.
        if (badge > -0.9f)
            c = Rgb(0.0f, 0.05f, 0.35f);
        return {c, true};
    }
    float face = sdf::roundRect(x, y, 1, 4, 22, 19, 3.5f);
    if (face < 0) {
        float t = clamp01((y - 4) / 15);
        Rgb c = mix(Rgb(0.80f, 0.97f, 0.74f), Rgb(0.45f, 0.80f, 0.40f), t);
        if (y < 11)
            c = mix(c, Rgb(1, 1, 1), 0.35f);
        // Truncating to whole pixels gives all 16 samples of a pixel the same letter bit, so the
        // letters stay crisp instead of being smoothed.
        int px = static_cast<int>(x), py = static_cast<int>(y);
        if (px >= 0 && py >= 0 && px < kSize && py < kSize && letters[static_cast<size_t>(py) * kSize + px])
            c = Rgb(0.0f, 0.25f, 0.0f);
        if (face > -1.0f)
            c = Rgb(0.0f, 0.40f, 0.0f);
        return {c, true};
    }
    return {Rgb(), false};
}

} // namespace

IndexedImage paintPaletteBitmap()
{
    Palette pal = Palette::system256();
    const int key = pal.exact(160, 160, 164);
    IndexedImage img(kSize, kSize, pal, static_cast<uint8_t>(key));
    std::vector<bool> letters(kSize * kSize, false);
    // The letters go into a mask first, which lets shadeAt place them above the gradient and
    // beneath the border.
    TinyFont::draw("OK", 5, 9, [&](int x, int y) { letters[static_cast<size_t>(y) * kSize + x] = true; });
    const Rgb ground = Rgb::bytes(160, 160, 164);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Rgb sum;
            int covered = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    Sample s = shadeAt(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4, letters);
                    // Uncovered samples add the ground colour, so an edge pixel with 8 covered
                    // samples blends half and half.
                    sum += s.covered ? s.colour : ground;
                    covered += s.covered;
                }
            // With four or fewer of the 16 samples covered, the pixel keeps the value the image
            // was constructed with.
            if (covered >= 5) // more than a sliver: show it, never as the key colour
                img.at(x, y) = static_cast<uint8_t>(pal.nearest(sum * (1.0f / 16), {key}));
        }
    return img;
}
