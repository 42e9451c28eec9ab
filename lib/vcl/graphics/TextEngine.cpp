// Draws and measures text for the graphics layer: FreeType glyphs, fontconfig font choice, shaping
// and bidirectional order, and the platform's text-drawing flags.
#include "vcl/graphics/TextEngine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "rtl/Exception.h"
#include "rtl/WideRect.h"
#include "vcl/graphics/FontCache.h"
#include "vcl/graphics/GlyphBlend.h"
#include "vcl/graphics/HarfBuzzFonts.h"
#include "vcl/graphics/TextLayout.h"
#include "vcl/graphics/TextShaper.h"

namespace Graphics {

namespace {

// Positions are worked out wide: a rectangle may reach anywhere an int does, and its centre with it.
std::int64_t FloorHalf(std::int64_t v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

// Lines farther than this from the clip are not drawn at all, so a line drawn lies where an int reaches.
constexpr std::int64_t LineReach = std::int64_t{1} << 24;

bool LineNearClip(const Types::TRect& clip, std::int64_t left, std::int64_t top, int width, int height) {
    return width < LineReach && top + height > clip.Top - LineReach && top < clip.Bottom + LineReach &&
           left + width > clip.Left - LineReach && left < clip.Right + LineReach;
}

// Runs before a pixel address is formed. A target with zero width or height passes even without
// Bits, since its clip comes out empty and nothing is drawn.
void CheckTarget(const TTextTarget* target) {
    if (!target)
        throw Sysutils::EInvalidGraphicOperation("TextEngine.DrawText: no target to draw on (only DT_CALCRECT may omit it)");
    if (target->Width < 0 || target->Height < 0 || target->Width > MaxImageSide || target->Height > MaxImageSide)
        throw Sysutils::EInvalidGraphicOperation("TextEngine.DrawText: target size " + std::to_string(target->Width) +
                                                 "x" + std::to_string(target->Height) + " is out of range");
    // Stride counts pixels, not bytes. It may exceed Width, as for a part of a larger image, but a
    // smaller one would make rows overlap.
    if (target->Width > 0 && target->Height > 0 && (!target->Bits || target->Stride < target->Width))
        throw Sysutils::EInvalidGraphicOperation("TextEngine.DrawText: target has no pixels or a stride of " +
                                                 std::to_string(target->Stride) + " below its width " +
                                                 std::to_string(target->Width));
}

// Where drawing may touch, in target pixels.
Types::TRect ClipFor(const TTextTarget& target, const Types::TRect& rect, unsigned flags) {
    // Cutting the clip to the target's bounds here lets the drawing helpers write without a bounds
    // check of their own.
    Types::TRect clip = target.Clip.Intersect({0, 0, target.Width, target.Height});
    // The rectangle is moved by Origin in wide coordinates, since rect plus Origin may leave the
    // range of int; Clip is already in target pixels and is not moved.
    if (!(flags & DT_NOCLIP)) clip = Types::TWideRect::Moved(rect, target.Origin.X, target.Origin.Y).Clipped(clip);
    return clip;
}

// Without DT_SINGLELINE the text always starts at the top, as on the platform.
std::int64_t FirstLineTop(const Types::TWideRect& rect, unsigned flags, int lineHeight) {
    if (!(flags & DT_SINGLELINE))
        return rect.Top;
    // DT_VCENTER wins where DT_BOTTOM is also set. FloorHalf rounds down for a line taller than
    // the rectangle: height 20 and line height 25 give -5, halved to -3, so the line starts 3
    // above the top.
    if (flags & DT_VCENTER)
        return rect.Top + FloorHalf(rect.Height() - lineHeight);
    if (flags & DT_BOTTOM)
        return rect.Bottom - lineHeight;
    return rect.Top;
}

// DT_RTLREADING does not flip alignment: callers wanting right-to-left alignment pass DT_RIGHT, as
// on the platform; it makes each paragraph right to left.
std::int64_t LineLeft(const Types::TWideRect& rect, unsigned flags, int lineWidth) {
    if (flags & DT_CENTER)
        return rect.Left + FloorHalf(rect.Width() - lineWidth);
    if (flags & DT_RIGHT)
        return rect.Right - lineWidth;
    return rect.Left;
}

// The font's line, grown where shaped glyphs reach beyond it.
int LineHeightOf(const TFontFace& face, const TTextLayout& layout) {
    // The reach is the whole layout's, so its lines are equally high. Callers of DrawLine move the
    // line down by ReachAbove to make room for the taller glyphs.
    return face.LineHeight() + layout.ReachAbove() + layout.ReachBelow();
}

// The row offset is multiplied as ptrdiff_t, so a large y times Stride does not overflow int. x
// may equal the row's end, as FillBar needs for its end pointer.
TPixel* PixelAt(const TTextTarget& target, int x, int y) {
    return target.Bits + static_cast<std::ptrdiff_t>(y) * target.Stride + x;
}

// left and top are the corner of the glyph's bitmap in target pixels and may lie outside the clip.
// The loops cover just the intersection, and y - top and x - left lead back to the bitmap's own
// rows and columns.
void DrawGlyph(const TTextTarget& target, const Types::TRect& clip, const TGlyph& glyph, int left, int top,
               TPixel color) {
    const int y0 = std::max(top, clip.Top), y1 = std::min(top + glyph.Height, clip.Bottom);
    const int x0 = std::max(left, clip.Left), x1 = std::min(left + glyph.Width, clip.Right);
    if (x0 >= x1 || y0 >= y1) return;
    if (!glyph.Colour.empty()) {
        // A colour glyph keeps its own colours, whatever the text's.
        for (int y = y0; y < y1; ++y) {
            // Glyph rows are packed, Width entries each with no padding, so the clipped rows at
            // the top are skipped by multiplying.
            const TPixelValue* source = glyph.Colour.data() + static_cast<std::size_t>(y - top) * glyph.Width;
            // The row pointer starts at column 0 so that it can be indexed by target x, which the
            // clip keeps at 0 or above.
            TPixel* row = PixelAt(target, 0, y);
            for (int x = x0; x < x1; ++x)
                BlendCoverage(row[x], source[x - left] & 0xFFFFFF, source[x - left] >> 24);
        }
        return;
    }
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* coverage = glyph.Coverage.data() + static_cast<std::size_t>(y - top) * glyph.Width;
        BlendCoverageRow(PixelAt(target, x0, y), coverage + (x0 - left), x1 - x0, color);
    }
}

// The bar is cut to the clip first, so callers may pass one that reaches far outside. Its pixels
// are overwritten with the colour, not blended.
void FillBar(const TTextTarget& target, const Types::TRect& clip, Types::TRect bar, TPixel color) {
    bar = bar.Intersect(clip);
    if (bar.IsEmpty())
        return;
    for (int y = bar.Top; y < bar.Bottom; ++y)
        std::fill(PixelAt(target, bar.Left, y), PixelAt(target, bar.Right, y), color);
}

}  // namespace

// What one DrawText call paints with, and where it may paint.
struct TTextEngine::TPaint {
    // Held by reference, so the target must outlive the paint; both callers build the two in the
    // same call.
    const TTextTarget& Target;
    // Already cut to the target's bounds; DrawGlyph and FillBar rely on that for their writes.
    Types::TRect Clip;
    TPixel Color;
    bool Underline;
    bool StrikeOut;
};

// The static's initialisation runs once even if several threads come here first.
TTextEngine& TTextEngine::Instance() {
    // Never destroyed: a control freed late in the exit may still measure its caption.
    static TTextEngine* engine = new TTextEngine;
    return *engine;
}

// Constructor and destructor are defined here because the header only declares TFontCache and
// THarfBuzzFonts, and unique_ptr needs the complete types to delete them.
TTextEngine::TTextEngine() = default;
TTextEngine::~TTextEngine() = default;

// Call with FLock held: the first call creates the cache, and neither the test nor the creation is
// guarded here.
TFontCache& TTextEngine::Cache() {
    if (!FCache)
        FCache = std::make_unique<TFontCache>();
    return *FCache;
}

// Null means that no shaping library is available. The flag is set before the attempt, so a failed
// one is remembered and not repeated for each text.
THarfBuzzFonts* TTextEngine::ShapingFonts() {
    if (!FShapingOpened) {
        FShapingOpened = true;
        if (const THarfBuzz* library = THarfBuzz::Get())
            FShapingFonts = std::make_unique<THarfBuzzFonts>(*library);
    }
    return FShapingFonts.get();
}

// Translates the drawing flags into layout options; alignment is left to the drawing step. The
// fonts are passed as a callback so that HarfBuzz is opened only if the shaper asks for it. Needs
// FLock, as it uses the cache.
TTextLayout TTextEngine::Layout(TResolvedFont& font, std::string_view utf8, unsigned flags, int maxWidth) {
    TLayoutOptions options;
    options.ProcessPrefix = !(flags & DT_NOPREFIX);
    options.SingleLine = flags & DT_SINGLELINE;
    options.WordBreak = flags & DT_WORDBREAK;
    options.RightToLeft = flags & DT_RTLREADING;
    options.MaxWidth = maxWidth;
    TTextShaper shaper(Cache(), font, [this] { return ShapingFonts(); });
    return TTextLayout(utf8, options, shaper);
}

// The reference points into FLayouts and holds until the map is cleared, which a later call may
// do. Use it under the same lock, or copy it before unlocking.
const TTextLayout& TTextEngine::CachedLayout(TResolvedFont& font, std::string_view utf8, unsigned flags,
                                             int maxWidth) {
    // Only these flags alter the layout. Masking the rest lets a text drawn centred and the same
    // text measured with DT_CALCRECT share one entry.
    constexpr unsigned LayoutFlags = DT_NOPREFIX | DT_SINGLELINE | DT_WORDBREAK | DT_RTLREADING;
    constexpr std::size_t MaxCachedLayouts = 512;
    // Without word breaks the width is keyed as 0, so one caption in rectangles of different
    // widths is laid out once. The key compares the font by address, not by content.
    const TLayoutKeyView key{&font, utf8, flags & LayoutFlags, (flags & DT_WORDBREAK) ? maxWidth : 0};
    auto found = FLayouts.find(key);
    if (found != FLayouts.end()) return found->second;
    // Clearing comes before the insertion, so the entry returned is never among those dropped. At
    // 512 entries the whole map goes, with no order of use to maintain.
    if (FLayouts.size() >= MaxCachedLayouts) FLayouts.clear();
    return FLayouts.emplace(TLayoutKey{key.Font, std::string(utf8), key.Flags, key.MaxWidth},
                            Layout(font, utf8, flags, maxWidth))
        .first->second;
}

TFontRequest TTextEngine::ScaledFont(const TFontRequest& font, TDeviceScale scale) {
    TFontRequest scaled = font;
    // Height 0 stands for the default height. It is replaced before multiplying, since 0 times the
    // scale would stay 0 and the text would remain at its unscaled size.
    const int height = font.Height == 0 ? TFontRequest{}.Height : font.Height;
    // The sign survives and halves round away from zero: -13 at factor 1.5 is -19.5 and becomes
    // -20.
    scaled.Height = static_cast<int>(std::lround(height * scale.Factor()));
    return scaled;
}

// Text on a scaled target is laid out and rendered in device pixels, never rendered small and
// enlarged; it returns the height in logical pixels.
int TTextEngine::DrawScaled(const TTextTarget& target, const TFontRequest& font, std::string_view utf8,
                            const Types::TRect& rect, unsigned flags, std::uint32_t colorBGR) {
    // Origin and Scale are reset because deviceRect already contains both. A scale left in place
    // would also send DrawText straight back here. Clip stays, being in target pixels already.
    TTextTarget device = target;
    device.Origin = {};
    device.Scale = {};
    // Edges are held to half the int range so that the width still fits: INT_MAX / 2 - INT_MIN / 2
    // is exactly INT_MAX.
    Types::TRect deviceRect =
        target.Scale.ToDevice(Types::TWideRect::Moved(rect, target.Origin.X, target.Origin.Y)).Clipped(
            {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2});
    // DrawText takes FLock itself, so this must be called without it; the mutex is not recursive.
    const int height = DrawText(&device, ScaledFont(font, target.Scale), utf8, deviceRect, flags, colorBGR);
    return static_cast<int>(target.Scale.LogicalOf(height));
}

int TTextEngine::MeasureScaled(const TFontRequest& font, std::string_view utf8, Types::TRect& rect, unsigned flags,
                               TDeviceScale scale) {
    if (scale.IsOne()) return DrawText(nullptr, font, utf8, rect, flags | DT_CALCRECT, 0);
    // Only the width is carried over, as the limit for word breaks; position has no effect on the
    // measurement.
    Types::TRect device{0, 0, scale.Length(rect.Width()), 0};
    const int height = DrawText(nullptr, ScaledFont(font, scale), utf8, device, flags | DT_CALCRECT, 0);
    // Left and Top stay as the caller gave them; the measured size is turned back into logical
    // pixels and added to them.
    rect.Right = Types::WrapAdd(rect.Left, scale.LogicalLength(device.Width()));
    rect.Bottom = Types::WrapAdd(rect.Top, scale.LogicalLength(device.Height()));
    return scale.LogicalLength(height);
}

Types::TSize TTextEngine::TextExtent(const TFontRequest& font, std::string_view utf8, TDeviceScale scale) {
    if (scale.IsOne()) return TextExtent(font, utf8);
    const Types::TSize device = TextExtent(ScaledFont(font, scale), utf8);
    return {scale.LogicalLength(device.cx), scale.LogicalLength(device.cy)};
}

// Measuring and drawing take the same cached layout, so the extent reported by DT_CALCRECT is that
// of the lines drawn later with the same font, flags and width.
int TTextEngine::DrawText(TTextTarget* target, const TFontRequest& font, std::string_view utf8, Types::TRect& rect,
                          unsigned flags, std::uint32_t colorBGR) {
    const bool measureOnly = flags & DT_CALCRECT;
    // Handed on before the lock is taken, because DrawScaled calls DrawText again. A null target
    // falls through to CheckTarget, which throws. Measuring ignores the target's scale;
    // MeasureScaled handles that.
    if (!measureOnly && target && !target->Scale.IsOne()) return DrawScaled(*target, font, utf8, rect, flags, colorBGR);
    std::lock_guard lock(FLock);
    if (!measureOnly)
        CheckTarget(target);
    TResolvedFont& resolved = Cache().Resolve(font);
    const TTextLayout& layout = CachedLayout(resolved, utf8, flags, rect.Width());
    const int lineHeight = LineHeightOf(*resolved.Primary, layout);
    const int textHeight = static_cast<int>(layout.Lines().size()) * lineHeight;
    if (measureOnly) {
        // Only Right and Bottom change, whatever the alignment flags, and the return comes before
        // target is dereferenced, since it may be null here.
        rect.Right = Types::WrapAdd(rect.Left, layout.Width());
        rect.Bottom = Types::WrapAdd(rect.Top, textHeight);
        return textHeight;
    }

    const TPaint paint{*target, ClipFor(*target, rect, flags), PixelFromRGB(colorBGR & 0xFFFFFF), font.Underline,
                       font.StrikeOut};
    // The caller still gets the full text height when nothing is visible.
    if (paint.Clip.IsEmpty())
        return textHeight;
    const Types::TWideRect box = Types::TWideRect::Of(rect);
    // Alignment is worked out in the caller's coordinates and Origin added afterwards, in 64 bits
    // so that the sum cannot wrap.
    std::int64_t top = FirstLineTop(box, flags, lineHeight) + target->Origin.Y;
    for (const TLayoutLine& line : layout.Lines()) {
        const std::int64_t left = LineLeft(box, flags, line.Width) + target->Origin.X;
        if (LineNearClip(paint.Clip, left, top, line.Width, lineHeight))
            DrawLine(paint, resolved, layout, line,
                     {static_cast<int>(left), static_cast<int>(top) + layout.ReachAbove()});
        // Skipped lines advance too, so that those after them keep their places.
        top += lineHeight;
    }
    return textHeight;
}

// topLeft is the corner of the line's box, in target pixels; clusters are drawn left to right in
// the line's visual order, and an accelerator underlines the whole cluster it belongs to.
void TTextEngine::DrawLine(const TPaint& paint, const TResolvedFont& font, const TTextLayout& text,
                           const TLayoutLine& line, Types::TPoint topLeft) {
    // The baseline and the bars come from the primary face even where glyphs are borrowed from
    // another, so they stay level along the line.
    const TFontFace& face = *font.Primary;
    const int baseline = topLeft.Y + face.Ascent();  // the first row below the baseline
    const int underlineRow = baseline + face.UnderlineOffset();
    // Kept apart from the moving pen, because underline and strike-out start here after the loop
    // has moved on.
    const int penStart = topLeft.X + line.PenOffset;
    int pen = penStart;
    int k = 0;
    // A continued line (an entry's) starts at the first cluster that may reach the clip.
    if (text.Continued() && line.Visual.empty()) {
        // The clip's left edge is passed relative to the line's start. The result is a cluster
        // index and that cluster's pen distance, so the pen resumes where walking the skipped
        // clusters would have brought it.
        const auto [first, firstPen] = text.FirstReaching(paint.Clip.Left - penStart);
        k = first;
        pen += firstPen;
    }
    for (; k < line.Count(); ++k) {
        const TLayoutCluster& cluster = text.Clusters()[static_cast<std::size_t>(line.VisualAt(k))];
        // A cluster's metrics hold its glyphs' ink: one wholly beside the clip is not looked into.
        const bool beside =
            pen + cluster.Metrics.InkRight <= paint.Clip.Left || pen + cluster.Metrics.InkLeft >= paint.Clip.Right;
        // For a cluster beside the clip the loop starts at its end and runs zero times, while the
        // accelerator bar and the pen advance below still happen. Ink bounds are tested rather
        // than the advance, since ink may stick out past it.
        for (int g = beside ? cluster.GlyphEnd : cluster.GlyphStart; g < cluster.GlyphEnd; ++g) {
            const TLayoutGlyph& placed = text.Glyphs()[static_cast<std::size_t>(g)];
            // Rows count downwards while placed.Y and the glyph's Top count upwards, hence the
            // subtraction: with baseline 20, Y 0 and Top 9 the bitmap starts at row 11.
            DrawGlyph(paint.Target, paint.Clip, *placed.Glyph, pen + placed.X + placed.Glyph->Left,
                      baseline - placed.Y - placed.Glyph->Top, paint.Color);
        }
        if (cluster.Accelerator)
            FillBar(paint.Target, paint.Clip, {pen, underlineRow, pen + cluster.Metrics.Advance, underlineRow + 1},
                    paint.Color);
        pen += cluster.Metrics.Advance;
    }
    const int thickness = face.LineThickness();
    // The loop does not stop at the clip's right edge, so pen is now the end of the whole line and
    // the bar spans it before clipping.
    if (paint.Underline)
        FillBar(paint.Target, paint.Clip, {penStart, underlineRow, pen, underlineRow + thickness}, paint.Color);
    if (paint.StrikeOut) {
        // Half the thickness is taken off to centre the bar: baseline 20, offset 5 and thickness 3
        // give 14, so rows 14 to 16 are filled around row 15.
        const int strikeTop = baseline - face.StrikeOutOffset() - thickness / 2;
        FillBar(paint.Target, paint.Clip, {penStart, strikeTop, pen, strikeTop + thickness}, paint.Color);
    }
}

Types::TSize TTextEngine::TextExtent(const TFontRequest& font, std::string_view utf8) {
    std::lock_guard lock(FLock);
    TResolvedFont& resolved = Cache().Resolve(font);
    // Laid out without the kept layouts, so measuring many different strings does not push
    // captions out of them.
    const TTextLayout layout = Layout(resolved, utf8, DT_SINGLELINE | DT_NOPREFIX, 0);
    return {layout.Width(), LineHeightOf(*resolved.Primary, layout)};
}

void TTextEngine::PrepareGlyphs(const TFontRequest& font, std::string_view utf8) {
    std::lock_guard lock(FLock);
    // The layout is thrown away; what remains is what the cache gained while making it. FLock is
    // held throughout, so drawing on another thread waits meanwhile.
    Layout(Cache().Resolve(font), utf8, DT_SINGLELINE | DT_NOPREFIX, 0);
}

TTextLayout TTextEngine::LaidOut(const TFontRequest& font, std::string_view utf8, unsigned flags, int maxWidth) {
    std::lock_guard lock(FLock);
    // Returned by value: the copy is made while the lock is held, as the cached entry may go once
    // it is released.
    return CachedLayout(Cache().Resolve(font), utf8, flags, maxWidth);
}

namespace {
bool AllSimple(const std::vector<TLayoutChar>& chars) {
    return std::all_of(chars.begin(), chars.end(), [](const TLayoutChar& ch) { return TTextShaper::IsSimple(ch.Code); });
}

bool IsAscii(std::string_view utf8) {
    // The cast matters where char is signed, as bytes from 0x80 up would be negative there and
    // pass the comparison.
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// ASCII is simple and its own code points; other text is decoded.
bool AllSimple(std::string_view utf8, std::u32string& codes) {
    // codes stays empty on this path, and LayOutLine reads that as a sign that the text it passed
    // was ASCII.
    if (IsAscii(utf8)) return true;
    codes = DecodeUtf8(utf8);
    return std::all_of(codes.begin(), codes.end(), [](char32_t ch) { return TTextShaper::IsSimple(ch); });
}

// The ASCII characters the text shares from its start with the layout's.
std::size_t SharedAscii(const TTextLayout& line, std::string_view utf8) {
    const auto& chars = line.Chars();
    const std::size_t count = std::min(utf8.size(), chars.size());
    std::size_t shared = 0;
    // Stops at the first character that differs or is not ASCII, so the count serves for both
    // characters and bytes. A layout of "abcd" and the text "abXd" share 2.
    while (shared < count && static_cast<unsigned char>(utf8[shared]) < 0x80 &&
           chars[shared].Code == static_cast<char32_t>(utf8[shared]))
        ++shared;
    return shared;
}

// Stands in as the shaper when no characters are left to shape, so that Continue can run without
// resolving a font.
class TNoShaping : public TClusterShaper {
public:
    void ShapeParagraph(const std::vector<TLayoutChar>&, int, int, bool, std::vector<TLayoutCluster>&,
                        std::vector<TLayoutGlyph>&) override {}
};

// The characters the text, decoded into codes, shares from its start with the layout's, and the
// bytes they take; nothing where the bytes are not those characters' UTF-8 (a malformed byte read
// as U+FFFD).
std::pair<int, std::size_t> Shared(const TTextLayout& line, std::string_view utf8, const std::u32string& codes) {
    const auto& chars = line.Chars();
    std::size_t shared = 0;
    while (shared < codes.size() && shared < chars.size() && chars[shared].Code == codes[shared]) ++shared;
    std::string bytes;
    for (std::size_t i = 0; i < shared; ++i) AppendUtf8(bytes, codes[i]);
    // The text "a" plus a stray byte 0xFF decodes to two characters, but U+FFFD encodes as three
    // bytes. The four rebuilt bytes do not match the two given, so nothing is kept.
    if (utf8.substr(0, bytes.size()) != bytes) return {0, 0};
    return {static_cast<int>(shared), bytes.size()};
}
}  // namespace

void TTextEngine::LayOutLine(const TFontRequest& font, std::string_view utf8, std::optional<TTextLayout>& line) {
    constexpr unsigned LineFlags = DT_SINGLELINE | DT_NOPREFIX;
    std::lock_guard lock(FLock);
    std::u32string codes;
    // The old layout must have one line at most and simple characters. One that was continued
    // before has passed that test, so its characters are not scanned again at each key.
    const bool continuable = FContinuing && line && line->Lines().size() <= 1 &&
                             (line->Continued() || AllSimple(line->Chars()));
    // What the two share needs no checking: the line's characters are simple.
    const std::size_t ascii = continuable ? SharedAscii(*line, utf8) : 0;
    if (continuable && AllSimple(utf8.substr(ascii), codes)) {
        // With an ASCII remainder the shared count is already known. Otherwise the whole text is
        // decoded, since codes holds only the part after the ASCII prefix and the shared part may
        // reach beyond it. Going from "hel" to "hell" keeps 3 characters and shapes one.
        const auto [keptChars, keptBytes] = codes.empty() ? std::pair<int, std::size_t>(static_cast<int>(ascii), ascii)
                                                          : Shared(*line, utf8, DecodeUtf8(utf8));
        // A line only cut short shapes nothing, and needs no font.
        if (keptBytes == utf8.size()) {
            TNoShaping none;
            return line->Continue(utf8, keptChars, keptBytes, none);
        }
        TTextShaper shaper(Cache(), Cache().Resolve(font), [this] { return ShapingFonts(); });
        return line->Continue(utf8, keptChars, keptBytes, shaper);
    }
    // Copies the cached layout into the caller's line, which may then outlive the cached entry.
    line = CachedLayout(Cache().Resolve(font), utf8, LineFlags, 0);
}

void TTextEngine::DrawLaidOutLine(const TTextTarget& target, const TFontRequest& font, const TTextLayout& line, int x,
                                  int y, std::uint32_t colorBGR) {
    TTextTarget device = target;
    TFontRequest deviceFont = font;
    // Widened before adding, since x plus Origin may exceed int.
    std::int64_t left = std::int64_t{x} + target.Origin.X, top = std::int64_t{y} + target.Origin.Y;
    if (!target.Scale.IsOne()) {
        // As DrawScaled: laid out and drawn in device pixels.
        const Types::TRect at = target.Scale.ToDevice(Types::TWideRect{left, top, left, top}).Clipped(
            {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2});
        // The point was scaled as an empty rectangle, so Left and Top alone carry the result.
        left = at.Left;
        top = at.Top;
        device.Origin = {};
        device.Scale = {};
        deviceFont = ScaledFont(font, target.Scale);
    }
    std::lock_guard lock(FLock);
    // Checks the device copy, whose pixels and size are the target's own, before any drawing.
    CheckTarget(&device);
    const TResolvedFont& resolved = Cache().Resolve(deviceFont);
    // No rectangle narrows the clip here, which matches DT_NOCLIP. The font for the bars is the
    // scaled one, so their offsets and thickness fit the glyphs.
    const TPaint paint{device, device.Clip.Intersect({0, 0, device.Width, device.Height}),
                       PixelFromRGB(colorBGR & 0xFFFFFF), deviceFont.Underline, deviceFont.StrikeOut};
    const int lineHeight = LineHeightOf(*resolved.Primary, line);
    for (const TLayoutLine& laid : line.Lines()) {
        if (!paint.Clip.IsEmpty() && LineNearClip(paint.Clip, left, top, laid.Width, lineHeight))
            DrawLine(paint, resolved, line, laid, {static_cast<int>(left), static_cast<int>(top) + line.ReachAbove()});
        top += lineHeight;
    }
}

TFontMetrics TTextEngine::Metrics(const TFontRequest& font) {
    std::lock_guard lock(FLock);
    TFontFace& face = *Cache().Resolve(font).Primary;
    // The order must match the fields of TFontMetrics, which is filled by position.
    return {face.Ascent(), face.Descent(), face.LineHeight(), face.InternalLeading(), face.AverageCharWidth()};
}

std::string TTextEngine::FaceFileFor(const TFontRequest& font) {
    std::lock_guard lock(FLock);
    return Cache().Resolve(font).Primary->File();
}

bool TTextEngine::HasGlyphFor(const TFontRequest& font, char32_t ch) {
    std::lock_guard lock(FLock);
    TFontCache& cache = Cache();
    // Glyph index 0 is the font's missing-glyph entry, so a face that lacks the character yields
    // 0.
    return cache.SourceFor(cache.Resolve(font), ch).Index != 0;
}

std::size_t TTextEngine::RenderedGlyphCount() {
    std::lock_guard lock(FLock);
    // Reads FCache directly instead of calling Cache(), so that asking for the count does not
    // start the font libraries; before first use it is 0.
    return FCache ? FCache->RenderedGlyphCount() : 0;
}

std::size_t TTextEngine::OpenFontFileCount() {
    std::lock_guard lock(FLock);
    // As with the glyph count, a cache not yet created is reported as 0 and left uncreated.
    return FCache ? FCache->OpenFileCount() : 0;
}

}  // namespace Graphics
