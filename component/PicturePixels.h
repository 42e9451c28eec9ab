// The pixels of a picture of any kind as the button reads them to fit and to hit-test it: opaque,
// keyed on one colour or with their own alpha, and what tells them apart from other pixels.
#pragma once

#include <cstdint>

#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/PixelImage.h"

namespace Zaqbutton {

enum class TPixelsKind { Opaque, Keyed, Alpha };

struct TPicturePixels {
    Graphics::TPixelImage Pixels;
    TPixelsKind Kind = TPixelsKind::Opaque;
    std::uint32_t Key = 0;  // 0x00BBGGRR, for Keyed
    // The shared pixels themselves, or for a kind drawn onto transparency to read them, the graphic.
    const void* Identity = nullptr;
    bool ByGraphic = false;

    static TPicturePixels Of(Graphics::TGraphic& graphic);
    // Whether Of reads the graphic's own pixels; otherwise it draws the graphic to read them.
    static bool HeldDirectly(const Graphics::TGraphic& graphic);

    // Whether the pixel at (x, y) counts as part of the picture's shape: opaque pixels always, keyed
    // ones unless they are the key, others when their alpha reaches the threshold.
    bool SolidAt(int x, int y, int alphaThreshold) const;
    // Straight alpha whatever the kind: a key becomes a mask.
    Graphics::TPixelImage StraightAlpha() const;
};

// Metafiles and icons decide their own transparency; the button hands its Transparent to every other
// kind of graphic it shows.
bool KeepsItsOwnTransparency(const Graphics::TGraphic& graphic);

}  // namespace Zaqbutton
