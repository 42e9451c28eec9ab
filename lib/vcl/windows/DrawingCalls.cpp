// The drawing calls: text through the text engine, edges, blits and image-list drawing, each
// clipped to the device context's clip and placed by its origin.
#include <algorithm>
#include <cstring>

#include "rtl/WideRect.h"
#include "vcl/formats/PictureDraw.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/DeviceSizedPixels.h"
#include "vcl/graphics/PixelBlit.h"
#include "vcl/windows/Windows.h"

namespace Windows {

using Graphics::TPixel;

namespace {
constexpr TPixel RGBMask = 0x00FFFFFF;

// A rectangle in canvas coordinates as target rows and columns (device pixels), clipped; empty when
// nothing shows. Placed is the whole rectangle there, unclipped.
struct TTargetArea {
    TRect Rect;
    Types::TWideRect Placed;
};

// Moved wide and clipped, so that no coordinate past an int's range wraps onto the target.
TTargetArea ToTarget(HDC dc, const Types::TWideRect& rect) {
    const TPoint origin = dc->Origin();
    const TPixel* bits = dc->SourceImage() ? dc->SourceImage()->Bits() : nullptr;
    const TRect clip = bits ? dc->Clip() : TRect{};
    const Types::TWideRect placed = dc->Scale().ToDevice(
        {rect.Left + origin.X, rect.Top + origin.Y, rect.Right + origin.X, rect.Bottom + origin.Y});
    return {placed.Clipped(clip), placed};
}

void FillTarget(HDC dc, const Types::TWideRect& rect, TPixel pixel) {
    const TTargetArea area = ToTarget(dc, rect);
    if (area.Rect.IsEmpty()) return;
    Graphics::TPixelImage* image = dc->TargetImage();
    TPixel* row = image->MutableRow(area.Rect.Top) + area.Rect.Left;
    for (int y = area.Rect.Top; y < area.Rect.Bottom; ++y, row += image->Width())
        std::fill_n(row, area.Rect.Width(), pixel);
}

TPixel SystemPixel(Graphics::TColor color) { return Graphics::PixelFromRGB(Graphics::ColorToRGB(color)); }

// A monochrome source reads through the destination's text colour (0 bits) and background colour (1 bits).
TPixel SourcePixel(TPixel p, bool monochrome, TPixel text, TPixel background) {
    if (!monochrome) return p;
    return (p & RGBMask) == RGBMask ? background : text;
}

TPixel ApplyRop(std::uint32_t rop, TPixel d, TPixel s, TPixel brush) {
    switch (rop) {
        case SRCCOPY: return s;
        case SRCPAINT: return d | s;
        case SRCAND: return d & s;
        case SRCINVERT: return (d ^ s) | Graphics::OpaqueAlpha;
        case PATCOPY: return brush;
        case BLACKNESS: return Graphics::OpaqueAlpha;
        case WHITENESS: return Graphics::OpaqueAlpha | RGBMask;
        case ROP_DSPDxax: return (d ^ (s & (brush ^ d))) | Graphics::OpaqueAlpha;
        default: return s;
    }
}
}  // namespace

int DrawTextA(HDC dc, const char* text, int length, TRect* rect, unsigned format) {
    const std::string_view utf8(text, length < 0 ? std::strlen(text) : static_cast<std::size_t>(length));
    Graphics::TFontRequest request = dc->Font().Request();
    if (format & DT_CALCRECT) return Graphics::TTextEngine::Instance().MeasureScaled(request, utf8, *rect, format, dc->Scale());
    Graphics::TPixelImage* image = dc->SourceImage() ? dc->TargetImage() : nullptr;
    if (!image) return 0;
    Graphics::TTextTarget target{image->MutableBits(), image->Width(), image->Height(), image->Width(), dc->Clip(),
                                 dc->Origin(), dc->Scale()};
    const int height = Graphics::TTextEngine::Instance().DrawText(&target, request, utf8, *rect, format, dc->TextColorRGB());
    dc->Changed();
    return height;
}

BOOL DrawEdge(HDC dc, TRect* rect, unsigned edge, unsigned flags) {
    // Wide, so that a border at an int's extreme cannot wrap onto the other side.
    Types::TWideRect r = Types::TWideRect::Of(*rect);
    // Each border is one pixel: the outer one on the outermost pixels, the inner one inside it.
    struct Border { unsigned Raised, Sunken; Graphics::TColor Light, Dark; };
    const Border borders[] = {
        {BDR_RAISEDOUTER, BDR_SUNKENOUTER, Graphics::cl3DLight, Graphics::cl3DDkShadow},
        {BDR_RAISEDINNER, BDR_SUNKENINNER, Graphics::clBtnHighlight, Graphics::clBtnShadow},
    };
    for (const Border& b : borders) {
        const bool raised = edge & b.Raised;
        const bool sunken = edge & b.Sunken;
        if (!raised && !sunken) continue;
        // The outer sunken border is shadow over highlight; the inner sunken one dark shadow over light.
        Graphics::TColor topLeft, bottomRight;
        if (b.Raised == BDR_RAISEDOUTER) {
            topLeft = raised ? Graphics::cl3DLight : Graphics::clBtnShadow;
            bottomRight = raised ? Graphics::cl3DDkShadow : Graphics::clBtnHighlight;
        } else {
            topLeft = raised ? Graphics::clBtnHighlight : Graphics::cl3DDkShadow;
            bottomRight = raised ? Graphics::clBtnShadow : Graphics::cl3DLight;
        }
        const TPixel light = SystemPixel(topLeft);
        const TPixel dark = SystemPixel(bottomRight);
        if (flags & BF_LEFT) FillTarget(dc, {r.Left, r.Top, r.Left + 1, r.Bottom - 1}, light);
        if (flags & BF_TOP) FillTarget(dc, {r.Left, r.Top, r.Right - 1, r.Top + 1}, light);
        if (flags & BF_RIGHT) FillTarget(dc, {r.Right - 1, r.Top, r.Right, r.Bottom}, dark);
        if (flags & BF_BOTTOM) FillTarget(dc, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, dark);
        if (flags & BF_LEFT) ++r.Left;
        if (flags & BF_TOP) ++r.Top;
        if (flags & BF_RIGHT) --r.Right;
        if (flags & BF_BOTTOM) --r.Bottom;
    }
    if (flags & BF_MIDDLE) FillTarget(dc, r, SystemPixel(Graphics::clBtnFace));
    if (flags & BF_ADJUST) *rect = {Types::WrapToInt(r.Left), Types::WrapToInt(r.Top), Types::WrapToInt(r.Right),
                                    Types::WrapToInt(r.Bottom)};
    dc->Changed();
    return true;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, std::uint32_t rop) {
    const TTargetArea area = ToTarget(dest, Types::TWideRect::Sized(x, y, width, height));
    if (area.Rect.IsEmpty()) return true;
    const Graphics::TPixelImage* src = source ? source->SourceImage() : nullptr;
    const bool monochrome = source && source->TargetIsMonochrome();
    const TPixel text = Graphics::PixelFromRGB(dest->TextColorRGB());
    const TPixel background = Graphics::PixelFromRGB(dest->BkColorRGB());
    const TPixel brush = SystemPixel(dest->Brush().Color());
    const TPoint srcOrigin = source ? source->Origin() : TPoint{};
    const TRect srcClip = src ? source->Clip() : TRect{};
    const Graphics::TDeviceScale destScale = dest->Scale();
    const Graphics::TDeviceScale srcScale = source ? source->Scale() : Graphics::TDeviceScale{};
    const TPoint destOrigin = dest->Origin();
    // A device pixel of the destination reads the source's logical pixel at the same place, at its
    // first device pixel there; wide, as the source may lie anywhere an int reaches.
    const auto sourceAt = [&](int target, int origin, int at, int from, int sourceOrigin) {
        const std::int64_t logical = destScale.LogicalOf(target) - origin - at + from + sourceOrigin;
        return srcScale.Edge(logical);
    };
    // Copy the source first: source and destination may be the same pixels.
    std::vector<TPixel> row(static_cast<std::size_t>(area.Rect.Width()));
    Graphics::TPixelImage* image = dest->TargetImage();
    for (int ty = area.Rect.Top; ty < area.Rect.Bottom; ++ty) {
        // One outside the source's clip reads as 0.
        const std::int64_t sy = sourceAt(ty, destOrigin.Y, y, sourceY, srcOrigin.Y);
        for (int tx = area.Rect.Left; tx < area.Rect.Right; ++tx) {
            const std::int64_t sx = sourceAt(tx, destOrigin.X, x, sourceX, srcOrigin.X);
            TPixel s = 0;
            if (src && Types::TWideRect::Of(srcClip).Contains(sx, sy))
                s = SourcePixel(src->Pixel(static_cast<int>(sx), static_cast<int>(sy)), monochrome, text, background);
            row[static_cast<std::size_t>(tx - area.Rect.Left)] = s;
        }
        TPixel* d = image->MutableRow(ty) + area.Rect.Left;
        for (int i = 0; i < area.Rect.Width(); ++i) d[i] = ApplyRop(rop, d[i], row[static_cast<std::size_t>(i)], brush);
    }
    dest->Changed();
    return true;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    dc->Handle();  // realise the font first, so its colour does not overwrite this one later
    const COLORREF previous = dc->TextColorRGB();
    dc->SetTextColorRGB(Graphics::ColorToRGB(static_cast<Graphics::TColor>(color)));
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    const COLORREF previous = dc->BkColorRGB();
    dc->SetBkColorRGB(Graphics::ColorToRGB(static_cast<Graphics::TColor>(color)));
    return previous;
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int, int, COLORREF background, COLORREF,
                      unsigned style) {
    if (!list || index < 0 || index >= list->Count()) return false;
    const Graphics::TPixelImage& stored = list->Image(index);
    const TTargetArea area = ToTarget(dc, Types::TWideRect::Sized(x, y, stored.Width(), stored.Height()));
    if (area.Rect.IsEmpty()) return true;
    // clNone as a colour, like CLR_NONE, means "no background": the masked pixels stay as they are.
    const bool transparent = (style & ILD_TRANSPARENT) || background == CLR_NONE ||
                             background == static_cast<COLORREF>(Graphics::clNone);
    const TPixel face = Graphics::PixelFromRGB(background & RGBMask);
    // On a scaled canvas the image is resampled to its device size, and its softened edges blend.
    const bool scaled = !dc->Scale().IsOne();
    const Graphics::TPixelImage image =
        scaled ? Graphics::DeviceSizedPixels(stored, static_cast<int>(area.Placed.Width()),
                                             static_cast<int>(area.Placed.Height()))
               : stored;
    Graphics::TPixelImage* target = dc->TargetImage();
    TPixel* const bits = target->MutableBits();
    for (int ty = area.Rect.Top; ty < area.Rect.Bottom; ++ty) {
        // Inside the image, so the differences fit.
        const TPixel* s = image.Row(static_cast<int>(ty - area.Placed.Top)) + (area.Rect.Left - area.Placed.Left);
        TPixel* d = bits + static_cast<std::size_t>(ty) * target->Width() + area.Rect.Left;
        const int n = area.Rect.Width();
        if (scaled)
            for (int i = 0; i < n; ++i) d[i] = Graphics::BlendPixel(s[i], transparent ? d[i] : face);
        else if (transparent)
            Graphics::AlphaMaskedRow(d, s, n);
        else
            Graphics::AlphaMaskedRowOnFace(d, s, n, face);
    }
    dc->Changed();
    return true;
}

}  // namespace Windows
