// An image list of one image size whose slots the glyph painters reserve and give back; slots are
// appended one at a time and never removed while the list lives.
//
// Equal images share pixels: an image stored in a slot whose pixels equal those of another live
// slot (found by a hash of the pixels, then compared) takes that slot's pixels, so buttons with the
// same glyph keep one copy of each state image. The list owns this index; it never changes what a
// slot shows, since slots are only ever replaced whole. SetSharesEqualImages(false) stores every
// image on its own.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "rtl/Bits.h"
#include "vcl/controls/ImageList.h"

namespace Zaqbutton {

class TGlyphList : public Imglist::TImageList {
    ZAQ_DECLARE_CLASS(TGlyphList)
public:
    TGlyphList(int width, int height);
    ~TGlyphList() override;

    // Marks the lowest free slot as used and returns it; appends a slot when none is free.
    int ReserveSlot();
    // Stores the image in a reserved slot and counts it live.
    int AddMaskedImage(Graphics::TBitmap* image, Graphics::TColor maskColor);
    // Marks the slot free; its image stays until the slot is reused.
    void ReleaseSlot(int index);

    int LiveCount() const { return FLiveCount; }
    const Classes::TBits& SlotsInUse() const { return *FSlotsInUse; }

    static bool SharesEqualImages();
    static void SetSharesEqualImages(bool value);

private:
    // Makes the slot share the pixels of an equal live image, or enters it as one to share.
    void ShareWithEqual(int slot);
    void ForgetSlot(int slot);

    std::unique_ptr<Classes::TBits> FSlotsInUse;
    int FLiveCount = 0;
    // Live slots by the hash of their pixels, and each entered slot's hash.
    std::unordered_multimap<std::uint64_t, int> FSlotsByPixels;
    std::vector<std::uint64_t> FSlotHashes;
};

}  // namespace Zaqbutton
