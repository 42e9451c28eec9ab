// Palette factories and colour matching.
#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// The parts add up to 10 + 216 + 20 + 10 = 256 entries. Some colours occur twice, such as black at
// 0 and 10, and both lookups then return the lower index.
Palette Palette::system256()
{
    std::vector<Entry> e = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128},
                            {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240}};
    const uint8_t levels[6] = {0, 51, 102, 153, 204, 255};
    for (uint8_t r : levels)
        for (uint8_t g : levels)
            for (uint8_t b : levels)
                e.push_back({r, g, b});
    for (int i = 0; i < 20; ++i) {
        // The ramp runs from 8 to 236 in steps of 12.
        auto v = static_cast<uint8_t>(8 + i * 12);
        e.push_back({v, v, v});
    }
    const std::vector<Entry> tail = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
                                     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};
    e.insert(e.end(), tail.begin(), tail.end());
    return Palette(std::move(e));
}

Palette Palette::glyph16()
{
    return Palette({{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},   {0, 0, 128},   {153, 102, 51},
                    {0, 128, 128},   {128, 128, 128}, {192, 192, 192}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
                    {0, 0, 255},     {204, 153, 0}, {240, 210, 150}, {255, 255, 255}});
}

// Scans from index 0 and returns the first match.
int Palette::exact(uint8_t r, uint8_t g, uint8_t b) const
{
    for (int i = 0; i < size(); ++i)
        if (entries_[i] == Entry{r, g, b})
            return i;
    throw std::runtime_error("palette lacks a required colour");
}

// Expects colour components on a 0 to 1 scale, while entries are bytes. Returns -1 if the palette
// is empty or every index is skipped, so a caller must leave at least one candidate.
int Palette::nearest(Rgb c, std::initializer_list<int> skip) const
{
    int best = -1;
    float bestDist = 1e30f;
    for (int i = 0; i < size(); ++i) {
        if (std::find(skip.begin(), skip.end(), i) != skip.end())
            continue;
        float dr = c.r * 255 - entries_[i][0], dg = c.g * 255 - entries_[i][1], db = c.b * 255 - entries_[i][2];
        // Green differences weigh most: an error of 10 costs 200 in red, 400 in green and 300 in
        // blue.
        float d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}
