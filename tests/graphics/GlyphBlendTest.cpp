// Glyph rows blend four opaque pixels at a time; the result must be the per-pixel rule's exactly,
// whatever the coverage, the colour, the mix of opaque and translucent pixels and the row's length.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vcl/graphics/GlyphBlend.h"

using Graphics::TPixel;

TEST(GlyphBlend, RowsEqualThePerPixelRule) {
    const TPixel colors[] = {0xFF000000u, 0xFFFFFFFFu, 0xFF0000FFu, 0xFF12E4A7u};
    const TPixel grounds[] = {0xFF000000u, 0xFFFFFFFFu, 0xFF7F3A10u, 0x80336699u, 0x00000000u};
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    for (TPixel color : colors)
        for (int length = 0; length <= 260; length += 7) {
            std::vector<std::uint8_t> coverage(static_cast<std::size_t>(length));
            std::vector<TPixel> row(coverage.size()), expected(coverage.size());
            for (std::size_t i = 0; i < coverage.size(); ++i) {
                // Every coverage value turns up, with runs of empty and full coverage among them.
                const int kind = static_cast<int>(next() % 4);
                coverage[i] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>((i * 37 + length) & 0xFF);
                // Mostly opaque, as a window's back buffer is, with a translucent pixel now and then.
                row[i] = next() % 9 == 0 ? grounds[next() % 5] : grounds[next() % 3] ^ (next() & 0x00FFFFFFu);
                expected[i] = row[i];
                Graphics::BlendCoverage(expected[i], color, coverage[i]);
            }
            Graphics::BlendCoverageRow(row.data(), coverage.data(), length, color);
            ASSERT_EQ(row, expected) << "colour " << std::hex << color << std::dec << ", length " << length;
        }
}

TEST(GlyphBlend, EveryCoverageOverAnOpaquePixelRoundsExactly) {
    for (std::uint32_t c = 0; c <= 255; ++c) {
        TPixel pixel = 0xFF000000u;  // black, blended with white
        Graphics::BlendCoverage(pixel, 0xFFFFFFFFu, c);
        EXPECT_EQ(pixel, 0xFF000000u | c * 0x010101u) << c;
    }
}
