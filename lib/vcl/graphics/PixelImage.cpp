// Shared, copy-on-write pixel storage.
#include "vcl/graphics/PixelImage.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <stdexcept>

#include "rtl/Exception.h"

namespace Graphics {

namespace {
// Every image passes here, whoever asks: nothing beyond the budget is ever allocated.
void CheckSize(int width, int height) { CheckPixelBudget("Image", width, height, TPixelUse::Image); }
}  // namespace

// Unfilled does the size check and the allocation, so both constructions fail with the same
// exceptions.
TPixelImage::TPixelImage(int width, int height, TPixel fill) : TPixelImage(Unfilled(width, height)) {
    std::fill(FData->Pixels.begin(), FData->Pixels.end(), fill);
}

TPixelImage TPixelImage::Unfilled(int width, int height) {
    CheckSize(width, height);
    TPixelImage image;
    image.FData = std::make_shared<Buffer>();
    image.FData->Width = width;
    image.FData->Height = height;
    try {
        image.FData->Pixels.resize(static_cast<std::size_t>(width) * height);
    } catch (const std::bad_alloc&) {
        throw Sysutils::EOutOfMemory("Out of memory for an image of " + std::to_string(width) + " x " +
                                     std::to_string(height) + " pixels");
    }
    return image;
}

std::uint64_t TPixelImage::NextStamp() {
    static std::atomic<std::uint64_t> last{0};
    // fetch_add returns the old value, so the first stamp is 1 and 0 is left for images without a
    // buffer. Relaxed order is enough because only uniqueness matters.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

TPixel* TPixelImage::MutableBits() {
    if (!FData) return nullptr;
    // The copy also takes over the derived pointers and the stamp; the lines below reset them in
    // the private buffer only, so the other owners keep theirs.
    if (FData.use_count() > 1) FData = std::make_shared<Buffer>(*FData);
    // Writes through the returned pointer go unseen, so each call counts as a write. A pointer
    // kept from an earlier call must not be written through once derived data has been stored
    // again.
    for (std::shared_ptr<const void>& derived : FData->Derived) derived.reset();
    FData->Stamp = NextStamp();
    return FData->Pixels.data();
}

// The reference points into the shared buffer, so a caller that needs the data beyond the next
// write must copy the pointer.
const std::shared_ptr<const void>& TPixelImage::DerivedData(TDerived kind) const {
    static const std::shared_ptr<const void> none;
    return FData ? FData->Derived[static_cast<int>(kind)] : none;
}

void TPixelImage::SetDerivedData(TDerived kind, std::shared_ptr<const void> data) const {
    // This neither detaches nor changes the stamp, as the pixels stay the same. Without a buffer
    // the data is dropped.
    if (FData) FData->Derived[static_cast<int>(kind)] = std::move(data);
}

void TPixelImage::Resize(int width, int height, TPixel fill) {
    CheckSize(width, height);
    if (width == Width() && height == Height()) return;
    TPixelImage resized(width, height, fill);
    const int w = std::min(width, Width());
    const int h = std::min(height, Height());
    // The old pixels are only read and replaced at the end, so a failed allocation leaves this
    // image unchanged. Going from 10 x 4 to 6 x 8 copies six pixels in each of four rows; the
    // lower four rows keep the fill.
    for (int y = 0; y < h; ++y) std::copy_n(Row(y), w, resized.MutableRow(y));
    *this = std::move(resized);
}

void TPixelImage::Fill(TPixel p) {
    if (Empty()) return;
    std::fill_n(MutableBits(), static_cast<std::size_t>(Width()) * Height(), p);
}

}  // namespace Graphics
