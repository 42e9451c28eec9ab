// A drawing surface over a bitmap's pixels or a window's back buffer, with its origin and clip:
// fills, frames, shapes, copies, picture drawing and text in the canvas's font.
#pragma once

#include <memory>
#include <string>

#include "rtl/Closure.h"
#include "rtl/Persistent.h"
#include "rtl/Rect.h"
#include "vcl/graphics/Brush.h"
#include "vcl/graphics/Cover.h"
#include "vcl/graphics/DeviceScale.h"
#include "vcl/graphics/Font.h"
#include "vcl/graphics/Pen.h"
#include "vcl/graphics/PixelImage.h"

namespace Graphics {

class TGraphic;
class TCanvas;
class TTextLayout;

// The device context a canvas hands out to the drawing calls: the canvas itself.
using HDC = TCanvas*;

/// A drawing surface over a bitmap or a window's back buffer: fills, frames, shapes, copies, pictures and
/// text in its font.
class TCanvas : public Classes::TPersistent {
    ZAQ_DECLARE_CLASS(TCanvas)
public:
    TCanvas();
    ~TCanvas() override;

    // Binds the canvas to pixels it does not own: the canvas's (0, 0) lies at origin in the image's
    // logical pixels, each of which spans `scale` device pixels of the image, and drawing is clipped
    // to clip (image coordinates, device pixels). A canvas with no image draws nothing.
    void Bind(TPixelImage* image, Types::TPoint origin, const Types::TRect& clip, TDeviceScale scale = {});
    void Unbind() { Bind(nullptr, {}, {}); }
    TDeviceScale Scale() const { return FScale; }
    // A rectangle of canvas coordinates in the image's device pixels.
    Types::TWideRect DeviceRect(const Types::TRect& rect) const;
    // Pixels (image coordinates) that drawing still to come will paint over, until the next Bind.
    void SetCovers(const TCovers* covers) { FCovers = covers; }
    const TCovers* Covers() const { return FCovers; }

    TFont& Font() { return *FFont; }
    void SetFont(const TFont& font) { FFont->Assign(&font); }
    TBrush& Brush() { return *FBrush; }
    TPen& Pen() { return *FPen; }

    void FillRect(const Types::TRect& rect);
    void FrameRect(const Types::TRect& rect);  // one-pixel frame in the brush colour
    void Rectangle(int left, int top, int right, int bottom);  // pen outline, brush fill
    void Ellipse(int left, int top, int right, int bottom);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Pixel(int x, int y, TColor color);
    TColor GetPixel(int x, int y);

    // Plain pixel copy of sourceRect of source into destRect (same size, else nearest-neighbour).
    // Into a monochrome bitmap, a source pixel equal to the source canvas's brush colour becomes 1.
    void CopyRect(const Types::TRect& destRect, TCanvas& source, const Types::TRect& sourceRect);
    void Draw(int x, int y, TGraphic* graphic);
    void StretchDraw(const Types::TRect& rect, TGraphic* graphic);

    // Text in the canvas's font and font colour; the brush fills behind it unless bsClear.
    void TextOut(int x, int y, const std::string& text);
    void TextRect(const Types::TRect& rect, int x, int y, const std::string& text);
    // The same for a line laid out by TTextEngine::LayOutLine in the font at the canvas's scale.
    void TextRect(const Types::TRect& rect, int x, int y, const TTextLayout& line);
    Types::TSize TextExtent(const std::string& text);
    int TextWidth(const std::string& text) { return TextExtent(text).cx; }
    int TextHeight(const std::string& text) { return TextExtent(text).cy; }

    // The clip rectangle in canvas coordinates.
    Types::TRect ClipRect() const;
    HDC Handle();
    bool HandleAllocated() const { return FImage != nullptr || IsBitmapCanvas(); }

    // Device-context state used by the drawing calls (text and background colours of blits).
    std::uint32_t TextColorRGB() const { return FTextColor; }
    void SetTextColorRGB(std::uint32_t rgb) { FTextColor = rgb; }
    std::uint32_t BkColorRGB() const { return FBkColor; }
    void SetBkColorRGB(std::uint32_t rgb) { FBkColor = rgb; }

    // For drawing code: the pixels to write (detached from any sharer), the origin in the image's
    // logical pixels and the clip in its device pixels; Changed must follow a write.
    virtual TPixelImage* TargetImage();
    virtual const TPixelImage* SourceImage() const { return FImage; }
    Types::TPoint Origin() const { return FOrigin; }
    virtual Types::TRect Clip() const { return FClip; }
    // The monochrome flag of a bitmap behind this canvas (CopyRect into it keys on the brush colour).
    virtual bool TargetIsMonochrome() const { return false; }

    virtual void Changing();
    virtual void Changed();
    System::TNotifyEvent OnChange;
    System::TNotifyEvent OnChanging;

protected:
    virtual bool IsBitmapCanvas() const { return false; }
    void FontChanged(System::TObject* sender);

private:
    TPixelImage* FImage = nullptr;
    Types::TPoint FOrigin;
    Types::TRect FClip;
    TDeviceScale FScale;
    const TCovers* FCovers = nullptr;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TPen> FPen;
    Types::TPoint FPenPos;
    std::uint32_t FTextColor = 0;
    std::uint32_t FBkColor = 0xFFFFFF;
    bool FFontValid = false;
};

// The shared 8 x 8 pattern whose pixel (x, y) is `highlight` where x and y are both even or both odd,
// and `face` elsewhere; owned by the library and made anew when the colours' RGB values change.
class TBitmap;
TBitmap* AllocPatternBitmap(TColor face, TColor highlight);

}  // namespace Graphics
