// The pixel budget: one check for decoded pictures and window buffers alike.
#include "vcl/graphics/PixelBudget.h"

#include "rtl/Exception.h"

namespace Graphics {

// The && chain bounds both sides before the product is formed, so width * height is at most 32768
// * 32768 = 2^30 and cannot overflow. Zero sides pass. 8192 x 8192 is exactly 67108864 pixels and
// passes; 8192 x 8193 does not.
bool WithinPixelBudget(std::int64_t width, std::int64_t height) {
    return width >= 0 && height >= 0 && width <= MaxImageSide && height <= MaxImageSide &&
           width * height <= MaxImagePixels;
}

bool PixelsFitData(std::uint64_t pixels, std::uint64_t bytes, std::uint64_t pixelsPerByte) {
    // Dividing avoids a product of bytes and pixelsPerByte that could overflow. pixelsPerByte must
    // not be zero once pixels exceeds SmallPicturePixels.
    return pixels <= SmallPicturePixels || pixels / pixelsPerByte <= bytes;
}

void CheckPixelBudget(const std::string& what, std::int64_t width, std::int64_t height, TPixelUse use) {
    if (WithinPixelBudget(width, height)) return;
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    std::string message;
    // Sides are tested first, so the other branch can print width * height without overflow.
    if (width < 0 || height < 0 || width > MaxImageSide || height > MaxImageSide)
        message = what + " size " + size + " is out of range (at most " + std::to_string(MaxImageSide) + " x " +
                  std::to_string(MaxImageSide) + ")";
    else
        message = what + " of " + size + " pixels (" + std::to_string(width * height) + ") is beyond the limit of " +
                  std::to_string(MaxImagePixels) + " pixels (64 megapixels) for one " +
                  (use == TPixelUse::Picture ? "picture" : "buffer");
    if (use == TPixelUse::Buffer) throw Sysutils::EOutOfResources(message);
    throw Sysutils::EInvalidGraphic(message);
}

}  // namespace Graphics
