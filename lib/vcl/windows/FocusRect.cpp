// The focus rectangle: a dotted line one pixel wide along the inside of a rectangle, drawn by
// inverting every other pixel, so that it shows on any background.
#include <algorithm>
#include <cstdint>

#include "vcl/graphics/Color.h"
#include "vcl/windows/Windows.h"

namespace Windows {

namespace {
constexpr Graphics::TPixel RGBMask = 0x00FFFFFF;

// Wide, so that a rectangle at an int's extreme cannot wrap onto the other side.
struct TWideBox {
    std::int64_t Left, Top, Right, Bottom;  // inclusive
};

// Inverts the dots of the line from (x0, y) to (x1, y), inside the clip. The dots lie on one grid
// from the rectangle's corner, so lines meet at the corners and the pattern is the same wherever
// the rectangle stands.
void InvertRow(Graphics::TPixelImage& image, const TRect& clip, const TWideBox& box, std::int64_t y, std::int64_t x0,
               std::int64_t x1) {
    if (y < clip.Top || y >= clip.Bottom) return;
    Graphics::TPixel* row = image.MutableRow(static_cast<int>(y));
    for (std::int64_t x = std::max<std::int64_t>(x0, clip.Left); x <= std::min<std::int64_t>(x1, clip.Right - 1); ++x)
        if (((x - box.Left + y - box.Top) & 1) == 0) row[x] ^= RGBMask;
}

void InvertColumn(Graphics::TPixelImage& image, const TRect& clip, const TWideBox& box, std::int64_t x,
                  std::int64_t y0, std::int64_t y1) {
    if (x < clip.Left || x >= clip.Right) return;
    for (std::int64_t y = std::max<std::int64_t>(y0, clip.Top); y <= std::min<std::int64_t>(y1, clip.Bottom - 1); ++y)
        if (((x - box.Left + y - box.Top) & 1) == 0) image.MutableRow(static_cast<int>(y))[x] ^= RGBMask;
}
}  // namespace

BOOL DrawFocusRect(HDC dc, const TRect* rect) {
    Graphics::TPixelImage* image = dc->SourceImage() ? dc->TargetImage() : nullptr;
    if (!image || rect->Right <= rect->Left || rect->Bottom <= rect->Top) return false;
    const TPoint origin = dc->Origin();
    const TRect clip = dc->Clip().Intersect({0, 0, image->Width(), image->Height()});
    const TWideBox box{std::int64_t{rect->Left} + origin.X, std::int64_t{rect->Top} + origin.Y,
                       std::int64_t{rect->Right} - 1 + origin.X, std::int64_t{rect->Bottom} - 1 + origin.Y};
    InvertRow(*image, clip, box, box.Top, box.Left, box.Right);
    if (box.Bottom > box.Top) InvertRow(*image, clip, box, box.Bottom, box.Left, box.Right);
    InvertColumn(*image, clip, box, box.Left, box.Top + 1, box.Bottom - 1);
    if (box.Right > box.Left) InvertColumn(*image, clip, box, box.Right, box.Top + 1, box.Bottom - 1);
    dc->Changed();
    return true;
}

}  // namespace Windows
