// What tells one look of a control from another, where only its own state and the picture it shows
// decide it: a control switching between a few such looks (hover, pressed) may have each composed
// look kept and shown again without painting.
#pragma once

#include <cstdint>

#include "vcl/graphics/PixelImage.h"

namespace Controls {

/// What tells one look of a control from another, so that a composed look can be kept and shown again without
/// painting.
struct TLookKey {
    // The control's state, packed as it likes.
    std::uint64_t State = 0;
    // The pixels it shows, told apart by identity: the key shares them, so they cannot be written
    // in place while it lives.
    Graphics::TPixelImage Pixels;

    bool operator==(const TLookKey& other) const {
        const bool samePixels = Pixels.Empty() ? other.Pixels.Empty() : Pixels.SharesPixelsWith(other.Pixels);
        return State == other.State && samePixels;
    }
};

}  // namespace Controls
