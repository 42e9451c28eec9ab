// The focus rectangle: a dotted line one logical pixel wide along the inside of a rectangle, drawn by
// inverting every other device pixel, so that it shows on any background and stays crisp at any
// display scale.
#include <algorithm>
#include <cstdint>

#include "rtl/WideRect.h"
#include "vcl/graphics/Color.h"
#include "vcl/windows/Windows.h"

namespace Windows {

namespace {
constexpr Graphics::TPixel RGBMask = 0x00FFFFFF;

// Inverts the dots of a part of the line (device pixels), inside the clip. The dots lie on one grid
// from the rectangle's corner, so lines meet at the corners and the pattern is the same wherever
// the rectangle stands.
void InvertDots(Graphics::TPixelImage& image, const TRect& clip, Types::TPoint corner, const Types::TWideRect& part) {
    const TRect visible = part.Clipped(clip);
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        Graphics::TPixel* row = image.MutableRow(y);
        for (int x = visible.Left; x < visible.Right; ++x)
            if (((std::int64_t{x} - corner.X + y - corner.Y) & 1) == 0) row[x] ^= RGBMask;
    }
}
}  // namespace

BOOL DrawFocusRect(HDC dc, const TRect* rect) {
    Graphics::TPixelImage* image = dc->SourceImage() ? dc->TargetImage() : nullptr;
    if (!image || rect->Right <= rect->Left || rect->Bottom <= rect->Top) return false;
    const TRect clip = dc->Clip().Intersect({0, 0, image->Width(), image->Height()});
    const TPoint origin = dc->Origin();
    // The line's four sides in logical pixels of the target; each pixel is inverted once, so a
    // side that would lie on another is left out.
    const Types::TWideRect r = Types::TWideRect::Moved(*rect, origin.X, origin.Y);
    const Graphics::TDeviceScale scale = dc->Scale();
    const Types::TWideRect box = scale.ToDevice(r);
    // The grid's corner fits an int whenever a dot is drawn; far away it only has to be even.
    const Types::TPoint corner{static_cast<int>(box.Left & 0x3FFFFFFF), static_cast<int>(box.Top & 0x3FFFFFFF)};
    InvertDots(*image, clip, corner, scale.ToDevice({r.Left, r.Top, r.Right, r.Top + 1}));
    if (r.Height() > 1) InvertDots(*image, clip, corner, scale.ToDevice({r.Left, r.Bottom - 1, r.Right, r.Bottom}));
    InvertDots(*image, clip, corner, scale.ToDevice({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}));
    if (r.Width() > 1) InvertDots(*image, clip, corner, scale.ToDevice({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}));
    dc->Changed();
    return true;
}

}  // namespace Windows
