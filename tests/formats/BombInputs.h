// Small files that claim huge pictures, built byte by byte: each shows one way a picture could make
// a program allocate gigabytes if sizes were trusted.
#pragma once

#include <cstdint>
#include <vector>

#include "FormatTestSupport.h"
#include "vcl/formats/JpegCodec.h"
#include "vcl/formats/PngCodec.h"

namespace BombInputs {

using FormatTest::PutLE16;
using FormatTest::PutLE32;

// An 8-bit RLE bitmap of the given size with two palette colours and `rle` as its pixel data.
inline std::vector<std::uint8_t> RleBitmap(int width, int height, const std::vector<std::uint8_t>& rle) {
    std::vector<std::uint8_t> out{'B', 'M'};
    const std::uint32_t pixelOffset = 14 + 40 + 2 * 4;
    PutLE32(out, static_cast<std::uint32_t>(pixelOffset + rle.size()));
    PutLE32(out, 0);
    PutLE32(out, pixelOffset);
    PutLE32(out, 40);
    PutLE32(out, static_cast<std::uint32_t>(width));
    PutLE32(out, static_cast<std::uint32_t>(height));
    PutLE16(out, 1);
    PutLE16(out, 8);
    PutLE32(out, 1);  // RLE8
    PutLE32(out, static_cast<std::uint32_t>(rle.size()));
    PutLE32(out, 0);
    PutLE32(out, 0);
    PutLE32(out, 2);
    PutLE32(out, 0);
    PutLE32(out, 0x000000);
    PutLE32(out, 0xFFFFFF);
    out.insert(out.end(), rle.begin(), rle.end());
    return out;
}

// A GIF whose logical screen is `screenWidth` x `screenHeight` and whose one 1 x 1 frame lies at
// (left, top); a screen of 0 x 0 takes its size from the frame.
inline std::vector<std::uint8_t> OnePixelGif(int screenWidth, int screenHeight, int left, int top) {
    std::vector<std::uint8_t> out{'G', 'I', 'F', '8', '9', 'a'};
    PutLE16(out, static_cast<std::uint32_t>(screenWidth));
    PutLE16(out, static_cast<std::uint32_t>(screenHeight));
    out.insert(out.end(), {0x80, 0, 0});                // a global table of two colours
    out.insert(out.end(), {0, 0, 0, 0xFF, 0xFF, 0xFF});  // black, white
    out.push_back(0x2C);
    PutLE16(out, static_cast<std::uint32_t>(left));
    PutLE16(out, static_cast<std::uint32_t>(top));
    PutLE16(out, 1);
    PutLE16(out, 1);
    out.push_back(0);
    // Minimum code size 2; codes clear (4), index 0, end (5) in three bits each.
    out.insert(out.end(), {2, 2, 0x44, 0x01, 0, 0x3B});
    return out;
}

// A small sound JPEG whose frame header claims `width` x `height`.
inline std::vector<std::uint8_t> JpegClaiming(int width, int height) {
    std::vector<std::uint8_t> bytes = Jpeg::EncodeJpeg(FormatTest::PatternImage(24, 16), 80);
    FormatTest::SetJpegFrameSize(bytes, width, height);
    return bytes;
}

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

inline void PutBE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A 1-bit grey PNG of the given size whose image data is `dataBytes` zero bytes: enough for the
// stated size by deflate's best ratio, though each stored bit becomes four bytes of pixels.
inline std::vector<std::uint8_t> OneBitPng(std::uint32_t width, std::uint32_t height, std::size_t dataBytes) {
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header{'I', 'H', 'D', 'R'};
    PutBE32(header, width);
    PutBE32(header, height);
    header.insert(header.end(), {1, 0, 0, 0, 0});  // 1 bit, grey, deflate, no filter method, no interlace
    PutBE32(out, 13);
    out.insert(out.end(), header.begin(), header.end());
    PutBE32(out, Crc32(header.data(), header.size()));
    PutBE32(out, static_cast<std::uint32_t>(dataBytes));
    out.insert(out.end(), {'I', 'D', 'A', 'T'});
    out.resize(out.size() + dataBytes + 4, 0);  // its checksum is never reached
    return out;
}

// An icon directory of `entries` entries that all point at one 256 x 256 PNG image.
inline std::vector<std::uint8_t> IconOfOneImageManyTimes(unsigned entries) {
    const std::vector<std::uint8_t> png =
        Pngimage::EncodePng(Graphics::TPixelImage(256, 256, Graphics::MakePixel(0, 0, 255)), true);
    std::vector<std::uint8_t> out;
    PutLE16(out, 0);
    PutLE16(out, 1);
    PutLE16(out, entries);
    const std::uint32_t offset = 6 + 16 * entries;
    for (unsigned i = 0; i < entries; ++i) {
        for (int b = 0; b < 8; ++b) out.push_back(0);
        PutLE32(out, static_cast<std::uint32_t>(png.size()));
        PutLE32(out, offset);
    }
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

}  // namespace BombInputs
