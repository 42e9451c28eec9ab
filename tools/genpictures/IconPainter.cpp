// Icon: shapes are evaluated per pixel (no blending with a background, since the AND mask decides
// transparency) and mapped to a 16-entry palette of greens and greys made for this picture.
#include "IconPainter.h"

#include "Sdf.h"

#include <cmath>

namespace {

Palette iconPalette()
{
    return Palette({{0, 0, 0},       {0, 60, 0},      {0, 100, 10},    {20, 140, 30},   {60, 180, 60},   {120, 215, 110},
                    {190, 240, 180}, {235, 252, 230}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}, {64, 64, 64},
                    {0, 80, 130},    {255, 255, 0},   {128, 128, 0},   {160, 0, 0}});
}

float buttonDistance(float x, float y) { return sdf::roundRect(x, y, 1, 5, 31, 25, 6); }

Rgb buttonColour(float x, float y)
{
    float t = (y - 5) / 20.0f;
    Rgb c = mix(Rgb(0.40f, 0.80f, 0.35f), Rgb(0.02f, 0.40f, 0.06f), t);
    float gloss = sdf::roundRect(x, y, 3.5f, 6.5f, 28.5f, 14.5f, 4);
    if (gloss < 0)
        c = mix(c, Rgb(1, 1, 1), mixf(0.75f, 0.3f, clamp01((y - 6.5f) / 8)));
    if (buttonDistance(x, y) > -1.2f)
        c = Rgb(0.0f, 0.22f, 0.0f);
    return c;
}

// Classic mouse pointer outline, tip at (tx, ty).
std::vector<std::pair<float, float>> arrow(float tx, float ty)
{
    const float pts[][2] = {{0, 0}, {0, 15}, {3.6f, 11.6f}, {6.2f, 17.2f}, {8.6f, 16.2f}, {6.1f, 10.6f}, {11, 10.6f}};
    std::vector<std::pair<float, float>> v;
    for (auto& p : pts)
        v.emplace_back(tx + p[0], ty + p[1]);
    return v;
}

} // namespace

IconImage paintIcon()
{
    const int size = 32;
    Palette pal = iconPalette();
    IconImage icon{IndexedImage(size, size, pal, 0), std::vector<bool>(size * size, true)};
    const auto pointer = arrow(16.0f, 12.0f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float pd = sdf::polygon(px, py, pointer);
            Rgb c;
            bool opaque = true;
            if (pd < 0)
                c = Rgb(1, 1, 1);
            else if (pd < 1.0f)
                c = Rgb(0, 0, 0);
            else if (sdf::polygon(px - 1.5f, py - 1.5f, pointer) < 0.5f && buttonDistance(px, py) < 0)
                c = buttonColour(px, py) * 0.55f; // the pointer's shadow on the button
            else if (buttonDistance(px, py) < 0)
                c = buttonColour(px, py);
            else
                opaque = false;
            if (opaque) {
                icon.image.at(x, y) = static_cast<uint8_t>(pal.nearest(c));
                icon.transparent[static_cast<size_t>(y) * size + x] = false;
            }
        }
    return icon;
}
