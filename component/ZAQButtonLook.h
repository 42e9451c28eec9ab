// How a picture button looks in one state, worked out once by one function, so that Paint, the
// pixels its next paint surely covers and its look key read the same answer and cannot drift apart.
#pragma once

#include <cstdint>

#include "ButtonTypes.h"
#include "rtl/Rect.h"
#include "vcl/graphics/Graphic.h"

namespace Zaqbutton {

enum class TLookBackground : std::uint8_t { Empty, Picture, Fill };

/// Everything a button's next paint depends on, as one value the compositor compares.
struct TZAQButtonLook {
    // What the look follows from: the button's own state and settings.
    /// What a button's look follows from: its own state and settings.
    struct TInputs {
        bool Enabled = true;
        TButtonState ButtonState = bsUp;
        bool Down = false;
        int GroupIndex = 0;
        bool Flat = false;
        bool Transparent = false;
        bool Hot = false;
        bool Designing = false;
        bool DefaultBorder = false;
        int DownImageOffset = 0;
        int DownImageRightOffset = 0;
        const Graphics::TGraphic* Picture = nullptr;
    };

    static TZAQButtonLook Of(const TInputs& inputs);

    TButtonState State = bsUp;  // the state Paint settles on
    TLookBackground Background = TLookBackground::Empty;
    // Where the picture goes: its top-left moved by PictureOffset and its bottom-right by PictureRightOffset.
    int PictureOffset = 0;
    int PictureRightOffset = 0;
    unsigned BorderEdge = 0;   // the edge DrawEdge draws; 0: no border
    unsigned BorderFlags = 0;  // its BF_ flags
    bool InsetByBorder = false;  // a flat button lays out glyph and caption inside its edge
    bool Checkerboard = false;   // the pattern fill of a group member held down
    Types::TPoint GlyphOffset{0, 0};
    bool Transparent = false;  // glyph and border leave what lies below showing
    bool Designing = false;
    const Graphics::TGraphic* Picture = nullptr;  // the picture shown, drawn or not

    bool Pressed() const { return State == bsDown || State == bsExclusive; }
    // Everything in the look that a paint depends on and no invalidation announces, packed.
    std::uint64_t Packed() const;

    bool operator==(const TZAQButtonLook&) const = default;
};

}  // namespace Zaqbutton
