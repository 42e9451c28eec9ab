// The pixel budget: one check for decoded pictures and window buffers alike.
#include "vcl/graphics/PixelBudget.h"

#include <atomic>

#include "rtl/Exception.h"
#include "vcl/graphics/ImageAllocator.h"

namespace Graphics {

namespace {
std::atomic<std::uint64_t> PictureLimit{DefaultPictureMemoryLimit};

// Adding one less than a mebibyte before the shift rounds up, so 4,194,305 bytes print as 5 MiB
// and a single byte as 1 MiB.
std::string Mebibytes(std::uint64_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MiB"; }

// Decoders on worker threads ask too; two at once may each pass on what the other has not yet
// allocated, which overshoots the limit by one picture at most per thread.
void CheckPictureMemory(const std::string& what, std::int64_t width, std::int64_t height) {
    // CheckPixelBudget calls this only after WithinPixelBudget has passed, so the casts never see
    // a negative side and the product stays at or below 256 MiB.
    const std::uint64_t wanted = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4;
    const std::uint64_t held = ImageMemoryHeld();
    const std::uint64_t limit = PictureLimit.load(std::memory_order_relaxed);
    // Landing exactly on the limit still passes. Nothing is reserved here: the picture counts only
    // once its memory is allocated.
    if (held + wanted <= limit) return;
    throw Sysutils::EOutOfResources(what + " of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " pixels needs " + Mebibytes(wanted) + ", and the images of this process hold " +
                                    Mebibytes(held) + " of their limit of " + Mebibytes(limit) +
                                    " (Graphics::SetPictureMemoryLimit raises it)");
}
}  // namespace

void SetPictureMemoryLimit(std::uint64_t bytes) { PictureLimit.store(bytes, std::memory_order_relaxed); }

std::uint64_t PictureMemoryLimit() { return PictureLimit.load(std::memory_order_relaxed); }

bool WithinPixelBudget(std::int64_t width, std::int64_t height) {
    // The sides are tested before the product, which therefore cannot exceed 2^30, and two
    // negative sides cannot multiply into a plausible count. Zero sides pass.
    return width >= 0 && height >= 0 && width <= MaxImageSide && height <= MaxImageSide &&
           width * height <= MaxImagePixels;
}

bool PixelsFitData(std::uint64_t pixels, std::uint64_t bytes, std::uint64_t pixelsPerByte) {
    // Dividing the pixels avoids the overflow that multiplying bytes by pixelsPerByte could cause.
    // The quotient is truncated: 2,000,999 pixels at 1000 per byte need 2000 bytes. pixelsPerByte
    // must not be zero for pictures above the small size.
    return pixels <= SmallPicturePixels || pixels / pixelsPerByte <= bytes;
}

void CheckPixelBudget(const std::string& what, std::int64_t width, std::int64_t height, TPixelUse use) {
    if (WithinPixelBudget(width, height)) {
        if (use == TPixelUse::Picture) CheckPictureMemory(what, width, height);
        return;
    }
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    std::string message;
    // Sides are sorted out first so that the other branch can multiply them without overflow.
    // 40000 x 10 is reported for its side, 10000 x 10000 for its 100,000,000 pixels.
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
