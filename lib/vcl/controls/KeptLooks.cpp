// Keeping composed looks: a small most-recently-used list per control under one budget for all.
#include "vcl/controls/KeptLooks.h"

#include <algorithm>
#include <utility>

#include "vcl/graphics/PixelBlit.h"

namespace Controls {

// Keeps a few composed looks for a control, the most recently used at the back, and counts their
// bytes in a total shared by all controls. Find moves a hit to the back and returns a pointer into
// the list, which holds only until the list changes. Offer stores a look only when its key was
// already remembered from an earlier offer.
const TKeptLooks::TLook* TKeptLooks::Find(const TLookKey& key, const Types::TRect& shown) {
    const auto found = std::find_if(FLooks.begin(), FLooks.end(),
                                    [&](const TLook& look) { return look.Key == key && look.Shown == shown; });
    if (found == FLooks.end()) return nullptr;
    std::rotate(found, found + 1, FLooks.end());
    return &FLooks.back();
}

void TKeptLooks::Offer(const TLookKey& key, const Types::TRect& shown, const Graphics::TPixelImage& target,
                       const Types::TRect& area) {
    const bool kept = std::any_of(FLooks.begin(), FLooks.end(),
                                  [&](const TLook& look) { return look.Key == key && look.Shown == shown; });
    if (kept || !WasSeen(key)) return;
    // The look has the area's size: on a scaled target that is the shown part in device pixels. The
    // budget counts the shown part's own pixels, so a window keeps as many looks at every scale.
    const std::size_t bytes = static_cast<std::size_t>(shown.Width()) * shown.Height() * sizeof(Graphics::TPixel);
    if (FLooks.size() == MaxLooks) DropOldest();
    if (FKeptBytes + bytes > Budget) return;
    TLook look{key, shown, Graphics::TPixelImage::Unfilled(area.Width(), area.Height()), ++FLastId};
    const Types::TRect whole{0, 0, area.Width(), area.Height()};
    Graphics::StretchBlit(Graphics::BlitTargetOf(look.Pixels, whole), whole, target, area,
                          Graphics::TBlitMode::Copy, 0);
    Keep(std::move(look));
}

// Keys leave in order of arrival: with room for two, offering A, B, C drops A, and the next A
// counts as new.
bool TKeptLooks::WasSeen(const TLookKey& key) {
    const auto seen = std::find(FSeen.begin(), FSeen.end(), key);
    if (seen != FSeen.end()) {
        FSeen.erase(seen);
        return true;
    }
    if (FSeen.size() == MaxLooks) FSeen.erase(FSeen.begin());
    FSeen.push_back(key);
    return false;
}

// FKeptBytes must change together with FLooks, by BytesOf the same look, here and in DropOldest.
void TKeptLooks::Keep(TLook look) {
    FKeptBytes += BytesOf(look);
    FLooks.push_back(std::move(look));
}

void TKeptLooks::DropOldest() {
    FKeptBytes -= BytesOf(FLooks.front());
    FLooks.erase(FLooks.begin());
}

// Dropping the looks one by one gives their bytes back to the shared total.
void TKeptLooks::Clear() {
    while (!FLooks.empty()) DropOldest();
    FSeen.clear();
}

std::size_t TKeptLooks::BytesOf(const TLook& look) {
    return static_cast<std::size_t>(look.Shown.Width()) * look.Shown.Height() * sizeof(Graphics::TPixel);
}

}  // namespace Controls
