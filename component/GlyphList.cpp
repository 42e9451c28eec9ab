// The image list shared by the glyph painters of one image size.
#include "GlyphList.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "vcl/graphics/ByteHash.h"

namespace Zaqbutton {

namespace {
bool SharingOn = true;

std::span<const std::uint8_t> BytesOf(const Graphics::TPixelImage& image) {
    return {reinterpret_cast<const std::uint8_t*>(image.Bits()),
            static_cast<std::size_t>(image.Width()) * image.Height() * sizeof(Graphics::TPixel)};
}

bool SamePixels(const Graphics::TPixelImage& a, const Graphics::TPixelImage& b) {
    const auto x = BytesOf(a), y = BytesOf(b);
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size()) == 0;
}
}  // namespace

ZAQ_IMPLEMENT_CLASS(TGlyphList, Imglist::TImageList, "ZAQButton", nullptr)

TGlyphList::TGlyphList(int width, int height)
    : Imglist::TImageList(width, height), FSlotsInUse(std::make_unique<Classes::TBits>()) {}

TGlyphList::~TGlyphList() { FSlotsInUse.reset(); }

bool TGlyphList::SharesEqualImages() { return SharingOn; }

void TGlyphList::SetSharesEqualImages(bool value) { SharingOn = value; }

int TGlyphList::ReserveSlot() {
    int slot = FSlotsInUse->OpenBit();
    if (slot >= FSlotsInUse->Size()) {
        slot = Add(nullptr, nullptr);
        FSlotsInUse->SetSize(slot + 1);
    }
    FSlotsInUse->SetBits(slot, true);
    return slot;
}

int TGlyphList::AddMaskedImage(Graphics::TBitmap* image, Graphics::TColor maskColor) {
    const int slot = ReserveSlot();
    try {
        ReplaceMasked(slot, image, maskColor);
    } catch (...) {
        // A slot whose image could not be stored goes back, so every set bit stays counted.
        FSlotsInUse->SetBits(slot, false);
        throw;
    }
    ++FLiveCount;
    if (SharingOn) ShareWithEqual(slot);
    return slot;
}

void TGlyphList::ShareWithEqual(int slot) {
    const Graphics::TPixelImage mine = Image(slot);
    if (mine.Empty()) return;
    const std::uint64_t hash = Graphics::HashBytes(BytesOf(mine));
    const auto [first, last] = FDistinctImages.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (SamePixels(it->second, mine)) return ShareImage(slot, it->second);
    SweepWhenGrown();
    FDistinctImages.emplace(hash, mine);
}

// Images no slot shows any more go when the index has doubled since the last sweep, so the sweeps
// cost a constant share of the images entered.
void TGlyphList::SweepWhenGrown() {
    if (FDistinctImages.size() < FSweepAt) return;
    std::erase_if(FDistinctImages, [](const auto& item) { return item.second.UseCount() == 1; });
    FSweepAt = std::max<std::size_t>(64, FDistinctImages.size() * 2);
}

void TGlyphList::ReleaseSlot(int index) {
    if (index < 0 || index >= FSlotsInUse->Size() || !FSlotsInUse->Bits(index)) return;
    --FLiveCount;
    FSlotsInUse->SetBits(index, false);
}

}  // namespace Zaqbutton
