// The image list shared by the glyph painters of one image size.
#include "GlyphList.h"

namespace Zaqbutton {

ZAQ_IMPLEMENT_CLASS(TGlyphList, Imglist::TImageList, "ZAQButton", nullptr)

TGlyphList::TGlyphList(int width, int height)
    : Imglist::TImageList(width, height), FSlotsInUse(std::make_unique<Classes::TBits>()) {}

TGlyphList::~TGlyphList() { FSlotsInUse.reset(); }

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
    return slot;
}

void TGlyphList::ReleaseSlot(int index) {
    if (index < 0 || index >= FSlotsInUse->Size() || !FSlotsInUse->Bits(index)) return;
    --FLiveCount;
    FSlotsInUse->SetBits(index, false);
}

}  // namespace Zaqbutton
