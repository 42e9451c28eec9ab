// Glyph blending: the exact per-pixel rule, and the same rule on four opaque pixels at once in
// 16-bit lanes (every intermediate value stays below 65,536, so the results are identical).
#include "vcl/graphics/GlyphBlend.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace Graphics {

void BlendCoverage(TPixel& pixel, TPixel color, std::uint32_t coverage) {
    if (coverage == 0)
        return;
    const std::uint32_t dstAlpha = pixel >> 24;
    if (coverage == 255 || dstAlpha == 0) {
        pixel = (color & 0x00FFFFFF) | (coverage << 24);
        return;
    }
    if (dstAlpha == 255) {
        // The common case, an opaque target: red and blue blended together, then green, each
        // divided by 255 with exact rounding.
        const std::uint32_t inverse = 255 - coverage;
        std::uint32_t rb = (color & 0xFF00FF) * coverage + (pixel & 0xFF00FF) * inverse + 0x800080;
        rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
        std::uint32_t g = (color & 0xFF00) * coverage + (pixel & 0xFF00) * inverse + 0x8000;
        g = ((g + ((g >> 8) & 0xFF00)) >> 8) & 0xFF00;
        pixel = 0xFF000000u | rb | g;
        return;
    }
    const std::uint32_t outAlpha = coverage + (dstAlpha * (255 - coverage) + 127) / 255;
    // The destination's share of each channel, weighted by its own alpha.
    const std::uint32_t dstWeight = (dstAlpha * (255 - coverage) + 127) / 255;
    TPixel out = outAlpha << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t s = (color >> shift) & 0xFF;
        const std::uint32_t d = (pixel >> shift) & 0xFF;
        const std::uint32_t c = (s * coverage + d * dstWeight + outAlpha / 2) / outAlpha;
        out |= std::min<std::uint32_t>(c, 255) << shift;
    }
    pixel = out;
}

namespace {

// Each channel of two pixels: (colour * c + pixel * (255 - c) + 128) divided by 255, rounded.
__m128i BlendLanes(__m128i pixels, __m128i color, __m128i coverage) {
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), coverage);
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(color, coverage), _mm_mullo_epi16(pixels, inverse));
    t = _mm_add_epi16(t, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four pixels, all opaque: every channel blended, alpha kept at 255.
__m128i BlendFourOpaque(__m128i pixels, std::uint32_t fourCoverages, __m128i color16) {
    const __m128i zero = _mm_setzero_si128();
    __m128i c = _mm_cvtsi32_si128(static_cast<int>(fourCoverages));
    c = _mm_unpacklo_epi8(c, c);
    c = _mm_unpacklo_epi16(c, c);  // each coverage byte four times, once per channel
    const __m128i low = BlendLanes(_mm_unpacklo_epi8(pixels, zero), color16, _mm_unpacklo_epi8(c, zero));
    const __m128i high = BlendLanes(_mm_unpackhi_epi8(pixels, zero), color16, _mm_unpackhi_epi8(c, zero));
    return _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(static_cast<int>(OpaqueAlpha)));
}

bool AllOpaque(__m128i pixels) {
    const __m128i alpha = _mm_and_si128(pixels, _mm_set1_epi32(static_cast<int>(OpaqueAlpha)));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(static_cast<int>(OpaqueAlpha)))) == 0xFFFF;
}

}  // namespace

void BlendCoverageRow(TPixel* row, const std::uint8_t* coverage, int count, TPixel color) {
    const __m128i color16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), _mm_setzero_si128());
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        std::uint32_t four;
        std::memcpy(&four, coverage + x, sizeof four);
        if (four == 0) continue;
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        if (AllOpaque(pixels)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), BlendFourOpaque(pixels, four, color16));
            continue;
        }
        for (int i = x; i < x + 4; ++i) BlendCoverage(row[i], color, coverage[i]);
    }
    for (; x < count; ++x) BlendCoverage(row[x], color, coverage[x]);
}

}  // namespace Graphics
