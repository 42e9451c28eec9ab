// An image list of one image size whose slots the glyph painters reserve and give back; slots are
// appended one at a time and never removed while the list lives.
#pragma once

#include <memory>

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

private:
    std::unique_ptr<Classes::TBits> FSlotsInUse;
    int FLiveCount = 0;
};

}  // namespace Zaqbutton
