// A drawing surface: brush fills (solid, hatched, pattern bitmap), pen outlines and lines, ellipses,
// pixel copies, picture drawing and text, all clipped and offset by the canvas origin.
#include "vcl/graphics/Canvas.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "rtl/WideRect.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/PixelBlit.h"
#include "vcl/graphics/TextEngine.h"

namespace Graphics {

namespace {

// The writable pixels of a drawing call, with the clip and the origin in target coordinates.
struct TDrawArea {
    TPixel* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    Types::TRect Clip;
    Types::TPoint Origin;
    TDeviceScale Scale;

    TPixel* Row(int y) const { return Bits + static_cast<std::size_t>(y) * Width; }
};

bool OpenArea(TCanvas& canvas, TDrawArea& area) {
    TPixelImage* image = canvas.TargetImage();
    if (!image || image->Empty()) return false;
    const TBlitTarget target = BlitTargetOf(*image, canvas.Clip());
    if (!target.Bits) return false;
    area.Bits = target.Bits;
    area.Width = target.Width;
    area.Height = target.Height;
    area.Clip = target.Clip;
    area.Origin = canvas.Origin();
    area.Scale = canvas.Scale();
    return true;
}

// Canvas coordinates moved into the target's logical pixels wide: a rectangle may reach anywhere an
// int does, and must not wrap onto the target on its way there.
Types::TWideRect ToLogicalTarget(const TDrawArea& area, const Types::TRect& r) {
    return Types::TWideRect::Moved(r, area.Origin.X, area.Origin.Y);
}

// The same in the target's device pixels.
Types::TWideRect ToTarget(const TDrawArea& area, const Types::TRect& r) {
    return area.Scale.ToDevice(ToLogicalTarget(area, r));
}

Types::TRect Normalized(int left, int top, int right, int bottom) {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// How a brush paints: nothing, one colour, an 8 x 8 hatch of lines in the colour, or a pattern image
// repeated from the target's (0, 0).
struct TPaint {
    enum class TKind { None, Solid, Hatch, Pattern } Kind = TKind::None;
    TPixel Color = OpaqueAlpha;
    std::uint8_t HatchRows[8] = {};
    TPixelImage Pattern;
};

void MakeHatch(TBrushStyle style, std::uint8_t rows[8]) {
    for (int y = 0; y < 8; ++y) {
        std::uint8_t bits = 0;
        for (int x = 0; x < 8; ++x) {
            bool on = false;
            switch (style) {
                case TBrushStyle::bsHorizontal: on = y == 0; break;
                case TBrushStyle::bsVertical: on = x == 0; break;
                case TBrushStyle::bsFDiagonal: on = x == y; break;
                case TBrushStyle::bsBDiagonal: on = x + y == 7; break;
                case TBrushStyle::bsCross: on = x == 0 || y == 0; break;
                case TBrushStyle::bsDiagCross: on = x == y || x + y == 7; break;
                default: break;
            }
            if (on) bits = static_cast<std::uint8_t>(bits | (1u << x));
        }
        rows[y] = bits;
    }
}

TPaint BrushPaint(const TBrush& brush) {
    TPaint paint;
    // A pattern bitmap paints whatever the style says.
    if (brush.Bitmap() && !brush.Bitmap()->Empty()) {
        paint.Kind = TPaint::TKind::Pattern;
        paint.Pattern = brush.Bitmap()->Image();
        return paint;
    }
    if (brush.Style() == TBrushStyle::bsClear) return paint;
    paint.Color = PixelFromRGB(ColorToRGB(brush.Color()));
    if (brush.Style() == TBrushStyle::bsSolid) {
        paint.Kind = TPaint::TKind::Solid;
    } else {
        paint.Kind = TPaint::TKind::Hatch;
        MakeHatch(brush.Style(), paint.HatchRows);
    }
    return paint;
}

TPaint SolidPaint(TColor color) {
    TPaint paint;
    paint.Kind = TPaint::TKind::Solid;
    paint.Color = PixelFromRGB(ColorToRGB(color));
    return paint;
}

// Paints target pixels [x0, x1) of row y, already inside the clip.
void FillSpan(const TDrawArea& area, int y, int x0, int x1, const TPaint& paint) {
    TPixel* row = area.Row(y);
    switch (paint.Kind) {
        case TPaint::TKind::None: break;
        case TPaint::TKind::Solid: std::fill(row + x0, row + x1, paint.Color); break;
        case TPaint::TKind::Hatch: {
            const std::uint8_t bits = paint.HatchRows[y & 7];
            for (int x = x0; x < x1; ++x)
                if (bits & (1u << (x & 7))) row[x] = paint.Color;
            break;
        }
        case TPaint::TKind::Pattern: {
            const int width = paint.Pattern.Width();
            const TPixel* pattern = paint.Pattern.Row(y % paint.Pattern.Height());
            int px = x0 % width;
            for (int x = x0; x < x1; ++x) {
                row[x] = pattern[px];
                if (++px == width) px = 0;
            }
            break;
        }
    }
}

// Paints target pixels [x0, x1) of row y, clipped; the arguments are wide, the clip cuts them to ints.
void PaintSpan(const TDrawArea& area, std::int64_t wideY, std::int64_t wideX0, std::int64_t wideX1,
               const TPaint& paint) {
    if (wideY < area.Clip.Top || wideY >= area.Clip.Bottom) return;
    const int x0 = static_cast<int>(std::clamp<std::int64_t>(wideX0, area.Clip.Left, area.Clip.Right));
    const int x1 = static_cast<int>(std::clamp<std::int64_t>(wideX1, area.Clip.Left, area.Clip.Right));
    if (x0 < x1) FillSpan(area, static_cast<int>(wideY), x0, x1, paint);
}

// Paints a rectangle given in target coordinates.
void PaintRect(const TDrawArea& area, const Types::TWideRect& r, const TPaint& paint) {
    const Types::TRect visible = r.Clipped(area.Clip);
    if (visible.IsEmpty()) return;
    for (int y = visible.Top; y < visible.Bottom; ++y) FillSpan(area, y, visible.Left, visible.Right, paint);
}

// Paints a rectangle given in the target's logical pixels: whole device pixels, edge to edge.
void PaintLogicalRect(const TDrawArea& area, const Types::TWideRect& r, const TPaint& paint) {
    PaintRect(area, area.Scale.ToDevice(r), paint);
}

// A frame w logical pixels wide along the inside of r (logical target pixels): top and bottom bars,
// then the sides between them.
void PaintFrame(const TDrawArea& area, const Types::TWideRect& r, std::int64_t w, const TPaint& paint) {
    PaintLogicalRect(area, {r.Left, r.Top, r.Right, r.Top + w}, paint);
    PaintLogicalRect(area, {r.Left, r.Bottom - w, r.Right, r.Bottom}, paint);
    PaintLogicalRect(area, {r.Left, r.Top + w, r.Left + w, r.Bottom - w}, paint);
    PaintLogicalRect(area, {r.Right - w, r.Top + w, r.Right, r.Bottom - w}, paint);
}

// One logical pixel of the target: the device pixels it spans.
void PlotPixel(const TDrawArea& area, std::int64_t x, std::int64_t y, TPixel color) {
    if (!area.Scale.IsOne()) {
        TPaint paint;
        paint.Kind = TPaint::TKind::Solid;
        paint.Color = color;
        PaintLogicalRect(area, {x, y, x + 1, y + 1}, paint);
        return;
    }
    if (Types::TWideRect::Of(area.Clip).Contains(x, y)) area.Row(static_cast<int>(y))[x] = color;
}

// The pixels of each row of an ellipse inscribed in r, sampled at pixel centres: [Left, Right]
// inclusive, or Left > Right for none. Wide, as a shape may be as large as an int reaches.
struct TRowSpan {
    std::int64_t Left = 0;
    std::int64_t Right = -1;
};

// Row y of an ellipse of the given size, relative to its rectangle's left and top.
TRowSpan EllipseRow(std::int64_t width, std::int64_t height, std::int64_t y) {
    if (y < 0 || y >= height) return {};
    const double cx = static_cast<double>(width) / 2.0;
    const double cy = static_cast<double>(height) / 2.0;
    const double dy = (static_cast<double>(y) + 0.5 - cy) / cy;
    const double halfWidth = cx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    return {static_cast<std::int64_t>(std::ceil(cx - halfWidth - 0.5)),
            static_cast<std::int64_t>(std::floor(cx + halfWidth - 0.5))};
}

std::vector<TRowSpan> EllipseSpansOfSize(int width, int height) {
    std::vector<TRowSpan> spans(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) spans[static_cast<std::size_t>(y)] = EllipseRow(width, height, y);
    return spans;
}

// Shapes up to an image's size keep their spans; larger ones work out the rows they show.
bool KeepsEllipseSpans(std::int64_t width, std::int64_t height) { return width <= MaxImageSide && height <= MaxImageSide; }

// A shape is drawn at the same size again and again, so the last size's spans are kept.
const std::vector<TRowSpan>& EllipseSpans(int width, int height) {
    thread_local int lastWidth = -1;
    thread_local int lastHeight = -1;
    thread_local std::vector<TRowSpan> lastSpans;
    if (width != lastWidth || height != lastHeight) {
        lastSpans = EllipseSpansOfSize(width, height);
        lastWidth = width;
        lastHeight = height;
    }
    return lastSpans;
}

// Bresenham from (x0, y0) towards (x1, y1), the end point excluded; wide, as the ends may lie
// anywhere an int reaches on either side of the target.
template <class TPlot>
void WalkLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, TPlot plot) {
    const std::int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const std::int64_t dy = -(y1 > y0 ? y1 - y0 : y0 - y1);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    std::int64_t error = dx + dy;
    while (x0 != x1 || y0 != y1) {
        plot(x0, y0);
        const std::int64_t twice = 2 * error;
        if (twice >= dy) { error += dy; x0 += sx; }
        if (twice <= dx) { error += dx; y0 += sy; }
    }
}

TTextTarget TextTargetOf(const TDrawArea& area, const Types::TRect& clip) {
    TTextTarget target;
    target.Bits = area.Bits;
    target.Width = area.Width;
    target.Height = area.Height;
    target.Stride = area.Width;
    target.Clip = clip;
    target.Origin = area.Origin;
    target.Scale = area.Scale;
    return target;
}

constexpr unsigned TextOutFlags = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;

}  // namespace

ZAQ_IMPLEMENT_PLAIN(TCanvas, Classes::TPersistent, "Graphics", nullptr)

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FBrush(std::make_unique<TBrush>()), FPen(std::make_unique<TPen>()) {
    FFont->OnChange = System::TNotifyEvent(this, &TCanvas::FontChanged);
}

TCanvas::~TCanvas() = default;

void TCanvas::Bind(TPixelImage* image, Types::TPoint origin, const Types::TRect& clip, TDeviceScale scale) {
    FImage = image;
    FOrigin = origin;
    FClip = clip;
    FScale = scale;
    FCovers = nullptr;
}

Types::TWideRect TCanvas::DeviceRect(const Types::TRect& rect) const {
    return FScale.ToDevice(Types::TWideRect::Moved(rect, FOrigin.X, FOrigin.Y));
}

TPixelImage* TCanvas::TargetImage() { return FImage; }

void TCanvas::FillRect(const Types::TRect& rect) {
    Changing();
    // The paint holds the pattern's pixels before the target is opened, in case they are the same.
    const TPaint paint = BrushPaint(*FBrush);
    TDrawArea area;
    if (OpenArea(*this, area)) PaintRect(area, ToTarget(area, rect), paint);
    Changed();
}

void TCanvas::FrameRect(const Types::TRect& rect) {
    Changing();
    TDrawArea area;
    if (!rect.IsEmpty() && FBrush->Style() != TBrushStyle::bsClear && OpenArea(*this, area)) {
        PaintFrame(area, ToLogicalTarget(area, rect), 1, SolidPaint(FBrush->Color()));
    }
    Changed();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    Changing();
    const TPaint fill = BrushPaint(*FBrush);
    TDrawArea area;
    const Types::TRect bounds = Normalized(left, top, right, bottom);
    if (!bounds.IsEmpty() && OpenArea(*this, area)) {
        const Types::TWideRect r = ToLogicalTarget(area, bounds);
        if (FPen->Style() == TPenStyle::psClear) {
            // Without a pen the fill stops one pixel short on the right and at the bottom.
            PaintLogicalRect(area, {r.Left, r.Top, r.Right - 1, r.Bottom - 1}, fill);
        } else {
            const std::int64_t w = std::min<std::int64_t>(
                {std::max(1, FPen->Width()), (r.Width() + 1) / 2, (r.Height() + 1) / 2});
            PaintFrame(area, r, w, SolidPaint(FPen->Color()));
            PaintLogicalRect(area, {r.Left + w, r.Top + w, r.Right - w, r.Bottom - w}, fill);
        }
    }
    Changed();
}

// The outline is one logical pixel wide, in whole device pixels: at device resolution a pixel is
// inside it when it and the rows that many pixels above and below all belong to the ellipse, and it
// lies that far from either end of its row.
void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    Changing();
    const TPaint fill = BrushPaint(*FBrush);
    TDrawArea area;
    const Types::TRect bounds = Normalized(left, top, right, bottom);
    if (!bounds.IsEmpty() && OpenArea(*this, area)) {
        const Types::TWideRect r = ToTarget(area, bounds);
        const std::int64_t width = r.Width(), height = r.Height();
        const bool outlined = FPen->Style() != TPenStyle::psClear;
        const TPaint pen = SolidPaint(FPen->Color());
        const std::int64_t thickness = std::max<std::int64_t>(1, std::llround(area.Scale.Factor()));
        // Only the rows inside the clip are painted.
        const std::int64_t first = std::clamp<std::int64_t>(area.Clip.Top - r.Top, 0, height);
        const std::int64_t last = std::clamp<std::int64_t>(area.Clip.Bottom - r.Top, first, height);
        // Row i's span is rows[i - base]; a large shape works out the rows it shows and their neighbours.
        std::vector<TRowSpan> shown;
        const TRowSpan* rows = nullptr;
        std::int64_t base = 0;
        if (KeepsEllipseSpans(width, height)) {
            rows = EllipseSpans(static_cast<int>(width), static_cast<int>(height)).data();
        } else {
            base = first - thickness;
            for (std::int64_t i = base; i < last + thickness; ++i) shown.push_back(EllipseRow(width, height, i));
            rows = shown.data();
        }
        const TRowSpan none;
        const auto rowAt = [&](std::int64_t i) -> const TRowSpan& { return i >= 0 && i < height ? rows[i - base] : none; };
        for (std::int64_t i = first; i < last; ++i) {
            const TRowSpan& span = rows[i - base];
            if (span.Left > span.Right) continue;
            const std::int64_t y = r.Top + i;
            // The spans are relative to the rectangle's left.
            const std::int64_t x = r.Left;
            if (!outlined) {
                PaintSpan(area, y, x + span.Left, x + span.Right + 1, fill);
                continue;
            }
            std::int64_t innerLeft = span.Left + thickness, innerRight = span.Right - thickness;
            for (std::int64_t d = 1; d <= thickness; ++d) {
                innerLeft = std::max({innerLeft, rowAt(i - d).Left, rowAt(i + d).Left});
                innerRight = std::min({innerRight, rowAt(i - d).Right, rowAt(i + d).Right});
            }
            if (innerLeft > innerRight) {
                PaintSpan(area, y, x + span.Left, x + span.Right + 1, pen);
                continue;
            }
            PaintSpan(area, y, x + span.Left, x + innerLeft, pen);
            PaintSpan(area, y, x + innerLeft, x + innerRight + 1, fill);
            PaintSpan(area, y, x + innerRight + 1, x + span.Right + 1, pen);
        }
    }
    Changed();
}

void TCanvas::MoveTo(int x, int y) { FPenPos = {x, y}; }

void TCanvas::LineTo(int x, int y) {
    Changing();
    TDrawArea area;
    if (FPen->Style() != TPenStyle::psClear && OpenArea(*this, area)) {
        const TPixel color = PixelFromRGB(ColorToRGB(FPen->Color()));
        const std::int64_t ox = area.Origin.X, oy = area.Origin.Y;
        WalkLine(FPenPos.X + ox, FPenPos.Y + oy, x + ox, y + oy,
                 [&](std::int64_t px, std::int64_t py) { PlotPixel(area, px, py, color); });
    }
    FPenPos = {x, y};
    Changed();
}

void TCanvas::Pixel(int x, int y, TColor color) {
    Changing();
    TDrawArea area;
    if (OpenArea(*this, area))
        PlotPixel(area, std::int64_t{x} + area.Origin.X, std::int64_t{y} + area.Origin.Y, PixelFromRGB(ColorToRGB(color)));
    Changed();
}

TColor TCanvas::GetPixel(int x, int y) {
    const TPixelImage* image = SourceImage();
    if (!image || image->Empty()) return clNone;
    const Types::TRect readable = Clip().Intersect(Types::Rect(0, 0, image->Width(), image->Height()));
    const std::int64_t atX = FScale.Edge(std::int64_t{x} + FOrigin.X), atY = FScale.Edge(std::int64_t{y} + FOrigin.Y);
    if (!Types::TWideRect::Of(readable).Contains(atX, atY)) return clNone;
    return static_cast<TColor>(RGBFromPixel(image->Pixel(static_cast<int>(atX), static_cast<int>(atY))));
}

void TCanvas::CopyRect(const Types::TRect& destRect, TCanvas& source, const Types::TRect& sourceRect) {
    Changing();
    const TPixelImage* sourceImage = source.SourceImage();
    if (sourceImage && !sourceImage->Empty()) {
        // A second reference keeps the source unchanged when it is this canvas's own target.
        const TPixelImage pixels = *sourceImage;
        const std::uint32_t key = ColorToRGB(source.Brush().Color());
        const TBlitMode mode = TargetIsMonochrome() ? TBlitMode::KeyToMono : TBlitMode::Copy;
        const Types::TWideRect from = source.DeviceRect(sourceRect);
        TPixelImage* target = TargetImage();
        if (target && !target->Empty()) {
            const Types::TWideRect to = DeviceRect(destRect);
            StretchBlit(BlitTargetOf(*target, Clip()), to, pixels, from, mode, key);
        }
    }
    Changed();
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
    if (!graphic) return;
    Changing();
    graphic->Draw(*this, Types::Bounds(x, y, graphic->Width(), graphic->Height()));
    Changed();
}

void TCanvas::StretchDraw(const Types::TRect& rect, TGraphic* graphic) {
    if (!graphic) return;
    Changing();
    graphic->Draw(*this, rect);
    Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    Changing();
    const Types::TSize extent = TextExtent(text);
    TDrawArea area;
    if (OpenArea(*this, area)) {
        Types::TRect rect = Types::Bounds(x, y, extent.cx, extent.cy);
        if (FBrush->Style() != TBrushStyle::bsClear) PaintRect(area, ToTarget(area, rect), SolidPaint(FBrush->Color()));
        TTextTarget target = TextTargetOf(area, area.Clip);
        TTextEngine::Instance().DrawText(&target, FFont->Request(), text, rect, TextOutFlags, ColorToRGB(FFont->Color()));
    }
    FPenPos = {Types::WrapAdd(x, extent.cx), y};
    Changed();
}

void TCanvas::TextRect(const Types::TRect& rect, int x, int y, const std::string& text) {
    Changing();
    TDrawArea area;
    if (OpenArea(*this, area)) {
        const Types::TRect clip = ToTarget(area, rect).Clipped(area.Clip);
        if (!clip.IsEmpty()) {
            if (FBrush->Style() != TBrushStyle::bsClear) PaintRect(area, clip, SolidPaint(FBrush->Color()));
            // Drawn from its top-left without clipping to its box, the text needs no measuring first.
            Types::TRect textRect = Types::Bounds(x, y, 0, 0);
            TTextTarget target = TextTargetOf(area, clip);
            TTextEngine::Instance().DrawText(&target, FFont->Request(), text, textRect, TextOutFlags,
                                             ColorToRGB(FFont->Color()));
        }
    }
    Changed();
}

void TCanvas::TextRect(const Types::TRect& rect, int x, int y, const TTextLayout& line) {
    Changing();
    TDrawArea area;
    if (OpenArea(*this, area)) {
        const Types::TRect clip = ToTarget(area, rect).Clipped(area.Clip);
        if (!clip.IsEmpty()) {
            if (FBrush->Style() != TBrushStyle::bsClear) PaintRect(area, clip, SolidPaint(FBrush->Color()));
            TTextEngine::Instance().DrawLaidOutLine(TextTargetOf(area, clip), FFont->Request(), line, x, y,
                                                    ColorToRGB(FFont->Color()));
        }
    }
    Changed();
}

Types::TSize TCanvas::TextExtent(const std::string& text) {
    return TTextEngine::Instance().TextExtent(FFont->Request(), text, FScale);
}

Types::TRect TCanvas::ClipRect() const {
    const Types::TWideRect r = FScale.LogicalCover(Types::TWideRect::Of(Clip()));
    // Wide, then held to an int's range: the origin may lie anywhere an int reaches.
    const Types::TWideRect moved{r.Left - FOrigin.X, r.Top - FOrigin.Y, r.Right - FOrigin.X, r.Bottom - FOrigin.Y};
    return moved.Clipped({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
}

HDC TCanvas::Handle() {
    if (!FFontValid) {
        FTextColor = ColorToRGB(FFont->Color());
        FFontValid = true;
    }
    return this;
}

void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

void TCanvas::FontChanged(System::TObject*) { FFontValid = false; }

TBitmap* AllocPatternBitmap(TColor face, TColor highlight) {
    static std::mutex lock;
    // The bitmaps live until the program ends, because brushes keep pointers to them.
    static std::map<std::pair<std::uint32_t, std::uint32_t>, std::unique_ptr<TBitmap>> patterns;
    const std::uint32_t faceRGB = ColorToRGB(face);
    const std::uint32_t highlightRGB = ColorToRGB(highlight);
    std::lock_guard<std::mutex> guard(lock);
    std::unique_ptr<TBitmap>& pattern = patterns[{faceRGB, highlightRGB}];
    if (!pattern) {
        pattern = std::make_unique<TBitmap>();
        pattern->SetSize(8, 8);
        TPixelImage& image = pattern->MutableImage();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                image.SetPixel(x, y, PixelFromRGB((x + y) % 2 == 0 ? highlightRGB : faceRGB));
    }
    return pattern.get();
}

}  // namespace Graphics
