// The composed looks kept for one control: the part of its parent it shows, as painted last with
// everything below and above it, for the last few looks it showed more than once. A look painted
// once is only remembered by its key.
#pragma once

#include <cstddef>
#include <vector>

#include "rtl/Rect.h"
#include "vcl/controls/LookKey.h"
#include "vcl/graphics/PixelImage.h"

namespace Controls {

/// The composed looks kept for one control, for the last few looks it showed more than once.
class TKeptLooks {
public:
    /// One kept look: the part of the parent the control shows, as last composed, and its key.
    struct TLook {
        TLookKey Key;
        Types::TRect Shown;
        Graphics::TPixelImage Pixels;
        std::uint64_t Id = 0;  // never used again for another look
    };

    // Looks kept per control: enough for a hover's two.
    static constexpr std::size_t MaxLooks = 2;
    // Bytes all controls together may keep, counted at one byte per byte of a look shown at scale 1:
    // on a scaled window the looks hold the scale's square as many.
    static constexpr std::size_t Budget = 8u << 20;

    TKeptLooks() = default;
    ~TKeptLooks() { Clear(); }
    TKeptLooks(const TKeptLooks&) = delete;
    TKeptLooks& operator=(const TKeptLooks&) = delete;

    // The look kept for key where the control shows (`shown`, on its parent), or none.
    const TLook* Find(const TLookKey& key, const Types::TRect& shown);
    // The look just painted for key: `area` of target holds the shown part, composed. Kept when
    // the key was painted before and the budget allows.
    void Offer(const TLookKey& key, const Types::TRect& shown, const Graphics::TPixelImage& target,
               const Types::TRect& area);
    void Clear();

    // Bytes kept by all controls, counted as the budget counts them.
    static std::size_t KeptBytes() { return FKeptBytes; }

private:
    bool WasSeen(const TLookKey& key);
    void Keep(TLook look);
    void DropOldest();
    static std::size_t BytesOf(const TLook& look);

    std::vector<TLook> FLooks;     // the most recently used last
    std::vector<TLookKey> FSeen;   // painted once, not kept
    // Painting happens on the main thread only.
    static inline std::size_t FKeptBytes = 0;
    static inline std::uint64_t FLastId = 0;
};

}  // namespace Controls
