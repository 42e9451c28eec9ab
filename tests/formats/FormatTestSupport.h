// Helpers shared by the image format tests: sample pictures, pixel comparison, exception messages.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "rtl/Exception.h"
#include "vcl/graphics/PixelImage.h"

namespace FormatTest {

using Graphics::TPixel;
using Graphics::TPixelImage;

// A picture whose every pixel differs from its neighbours, built from colours drawn by `colourAt`.
template <class TColourAt>
TPixelImage MakeImage(int width, int height, TColourAt colourAt) {
    TPixelImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.SetPixel(x, y, colourAt(x, y));
    return image;
}

// Opaque pixels with a varied, reproducible pattern.
inline TPixelImage PatternImage(int width, int height) {
    return MakeImage(width, height, [](int x, int y) {
        return Graphics::MakePixel((x * 37 + y * 11) & 0xFF, (x * 5 + y * 53) & 0xFF, (x * y + 97) & 0xFF);
    });
}

inline TPixelImage FromRows(const std::vector<std::vector<TPixel>>& rows) {
    TPixelImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            image.SetPixel(static_cast<int>(x), static_cast<int>(y), rows[y][x]);
    return image;
}

inline std::string Hex(TPixel p) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", p);
    return text;
}

// Compares size and every pixel (masked by `mask`), reporting the first few differences.
inline ::testing::AssertionResult SameImage(const TPixelImage& expected, const TPixelImage& actual,
                                            TPixel mask = 0xFFFFFFFF) {
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height())
        return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height() << ", expected "
                                             << expected.Width() << "x" << expected.Height();
    int differences = 0;
    auto failure = ::testing::AssertionFailure();
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            if ((expected.Pixel(x, y) & mask) != (actual.Pixel(x, y) & mask) && ++differences <= 5)
                failure << "(" << x << "," << y << ") is " << Hex(actual.Pixel(x, y)) << ", expected "
                        << Hex(expected.Pixel(x, y)) << "; ";
    if (differences == 0) return ::testing::AssertionSuccess();
    return failure << differences << " pixels differ";
}

// The message of the TException that `call` raises, or a description of what happened instead.
template <class TException, class TCall>
std::string MessageOf(TCall call) {
    try {
        call();
    } catch (const TException& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("<other exception: ") + e.what() + ">";
    }
    return "<no exception>";
}

inline ::testing::AssertionResult Contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" does not contain \"" << part << "\"";
}

inline void PutLE16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void PutLE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutLE16(out, v & 0xFFFF);
    PutLE16(out, v >> 16);
}

inline void SetLE32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Big-endian sides in the start-of-frame segment (after FF C0, length and precision).
inline void SetJpegFrameSize(std::vector<std::uint8_t>& bytes, int width, int height) {
    for (std::size_t i = 2; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = static_cast<std::uint8_t>(height >> 8);
            bytes[i + 6] = static_cast<std::uint8_t>(height);
            bytes[i + 7] = static_cast<std::uint8_t>(width >> 8);
            bytes[i + 8] = static_cast<std::uint8_t>(width);
            return;
        }
    ADD_FAILURE() << "no start-of-frame marker";
}

// A picture's data as a form file stores it (class name, byte count, the file), in hexadecimal.
inline std::string PictureDataHex(const std::string& className, const std::vector<std::uint8_t>& file) {
    std::vector<std::uint8_t> data{static_cast<std::uint8_t>(className.size())};
    data.insert(data.end(), className.begin(), className.end());
    PutLE32(data, static_cast<std::uint32_t>(file.size()));
    data.insert(data.end(), file.begin(), file.end());
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (std::uint8_t b : data) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

}  // namespace FormatTest
