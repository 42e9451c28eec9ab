// An image list of one image size whose slots the glyph painters reserve and give back; slots are
// appended one at a time and never removed while the list lives.
//
// Equal images share pixels: the list keeps an index of the distinct images its slots show (by a
// hash of the pixels, then compared), and an image equal to one of them takes its pixels, so buttons
// with the same glyph keep one copy of each state image. The index is the list's own; it never
// changes what a slot shows, since slots are only ever replaced whole, and an image that only the
// index still holds is dropped on a later add. SetSharesEqualImages(false) stores every image on
// its own.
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
    // Makes the slot share the pixels of an equal image shown, or enters its image as one to share.
    void ShareWithEqual(int slot);
    void SweepWhenGrown();

    std::unique_ptr<Classes::TBits> FSlotsInUse;
    int FLiveCount = 0;
    // The distinct images shown, by the hash of their pixels.
    std::unordered_multimap<std::uint64_t, Graphics::TPixelImage> FDistinctImages;
    std::size_t FSweepAt = 64;
};

}  // namespace Zaqbutton
