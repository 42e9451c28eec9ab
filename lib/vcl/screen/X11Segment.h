// A shared-memory segment the X server reads images from: a memory file handed to the server as a
// descriptor, so presenting a rectangle needs only a copy into it and one small request.
#pragma once

#include <cstdint>
#include <memory>

#include "vcl/graphics/PixelImage.h"

namespace Screens {

class TX11Connection;

class TX11Segment {
public:
    // Null when the memory or the server refuses: the caller sends its pixels another way. Safe on
    // any thread: the connection takes requests from several.
    static std::unique_ptr<TX11Segment> Make(TX11Connection& connection, int width, int height);
    ~TX11Segment();
    TX11Segment(const TX11Segment&) = delete;
    TX11Segment& operator=(const TX11Segment&) = delete;

    std::uint32_t Id() const { return FId; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    Graphics::TPixel* Row(int y) { return FPixels + static_cast<std::size_t>(y) * FWidth; }

private:
    TX11Segment(TX11Connection& connection, std::uint32_t id, Graphics::TPixel* pixels, int width, int height)
        : FConnection(connection), FId(id), FPixels(pixels), FWidth(width), FHeight(height) {}

    TX11Connection& FConnection;
    std::uint32_t FId;
    Graphics::TPixel* FPixels;
    int FWidth, FHeight;
};

}  // namespace Screens
