// A bitmap: shared copy-on-write pixels, its canvas, the monochrome conversions, transparency,
// scaled drawing and BMP files.
#include "vcl/graphics/Bitmap.h"

#include <algorithm>

#include "rtl/Exception.h"
#include "rtl/Resources.h"
#include "vcl/formats/BmpCodec.h"
#include "vcl/formats/PictureDraw.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/GraphicState.h"
#include "vcl/graphics/PixelBlit.h"

namespace Graphics {

namespace {

// Holds a picture as one pixel image plus the format, palette, monochrome and alpha settings that
// describe it, and converts, draws, loads and saves it. Bitmaps share pixels until one of them
// writes; TBitmapCanvas detaches them before drawing and reports changes back to its bitmap.
// FLoaded pairs the file's bytes with the state decoded from them, so that an unchanged bitmap is
// saved byte for byte; setters that alter this state drop it. Changes made in several steps run
// between BeginUpdate and EndUpdate, so that listeners hear of them once.
constexpr TPixel WhitePixel = 0xFFFFFFFFu;
constexpr TPixel BlackPixel = OpaqueAlpha;

// The canvas of a bitmap: draws into the bitmap's own pixels (made private to it first) and tells
// the bitmap of every change.
class TBitmapCanvas final : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& bitmap) : FBitmap(bitmap) {}

    TPixelImage* TargetImage() override {
        TPixelImage& image = FBitmap.MutableImage();
        image.MutableBits();
        return &image;
    }
    // Reading goes through the const image, so using a bitmap as a source does not detach its
    // shared pixels.
    const TPixelImage* SourceImage() const override { return &FBitmap.Image(); }
    Types::TRect Clip() const override { return Types::Rect(0, 0, FBitmap.Width(), FBitmap.Height()); }
    bool TargetIsMonochrome() const override { return FBitmap.Monochrome(); }
    void Changed() override {
        TCanvas::Changed();
        FBitmap.Modified();
    }

protected:
    bool IsBitmapCanvas() const override { return true; }

private:
    TBitmap& FBitmap;
};

// Dark pixels become black and light ones white, as a two-colour device maps colours.
bool IsDark(TPixel p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 384; }

std::vector<TPixel> BlackAndWhitePalette() { return {BlackPixel, WhitePixel}; }

bool IsPaletteFormat(TPixelFormat format) {
    return format == TPixelFormat::pf1bit || format == TPixelFormat::pf4bit || format == TPixelFormat::pf8bit;
}

// 0 means that the format has no palette.
std::size_t PaletteLimit(TPixelFormat format) {
    switch (format) {
        case TPixelFormat::pf1bit: return 2;
        case TPixelFormat::pf4bit: return 16;
        case TPixelFormat::pf8bit: return 256;
        default: return 0;
    }
}

}  // namespace

// What was loaded and the state it decoded to, shared between bitmaps through a shared_ptr to
// const. Bytes views either Copy or memory linked into the program, so a member-wise copy of this
// struct would still view the first one's buffer.
struct TBitmap::TLoadedBitmap : TGraphicState {
    std::vector<std::uint8_t> Copy;  // the payload, unless it is linked into the program
    std::span<const std::uint8_t> Bytes;
    TPixelImage Image;
    TPixelFormat Format = TPixelFormat::pfDevice;
    std::vector<TPixel> Palette;
    bool Monochrome = false;
    TAlphaFormat AlphaFormat = TAlphaFormat::afIgnored;

    std::span<const std::uint8_t> Payload() const override { return Bytes; }
};

ZAQ_IMPLEMENT_PLAIN(TBitmap, TGraphic, "Graphics", nullptr)

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

// Only the outermost call announces the change. When SetPixelFormat runs inside a caller's own
// update, the depth falls from 2 to 1 and nothing is sent yet.
void TBitmap::EndUpdate() {
    if (--FUpdateDepth == 0) Changed();
}

void TBitmap::Changed() {
    // A change during an update is not recorded; EndUpdate announces one in any case.
    if (FUpdateDepth > 0) return;
    TGraphic::Changed();
}

void TBitmap::Assign(const Classes::TPersistent* source) {
    if (source == this) return;
    const auto* graphic = dynamic_cast<const TGraphic*>(source);
    // Sources that are not graphics are left to the base class. A null source goes on and empties
    // the bitmap.
    if (source && !graphic) return TGraphic::Assign(source);
    BeginUpdate();
    try {
        // Tested before the general case because a bitmap is a graphic too, and drawing it would
        // lose its format, palette and monochrome setting.
        if (const auto* bitmap = dynamic_cast<const TBitmap*>(source))
            AssignBitmap(*bitmap);
        else if (graphic)
            AssignGraphic(*graphic);
        else {
            FLoaded.reset();
            FImage = TPixelImage();
            FPalette.clear();
            FMonochrome = false;
            FPixelFormat = TPixelFormat::pfDevice;
            FAlphaFormat = TAlphaFormat::afIgnored;
        }
    } catch (...) {
        // Lowers the depth without announcing anything; otherwise every later change would stay
        // silent. Fields already replaced are not restored.
        --FUpdateDepth;
        throw;
    }
    EndUpdate();
}

void TBitmap::AssignBitmap(const TBitmap& source) {
    FImage = source.FImage;
    // Sharing the loaded state lets the copy also save the original bytes.
    FLoaded = source.FLoaded;
    FPixelFormat = source.FPixelFormat;
    FPalette = source.FPalette;
    FMonochrome = source.FMonochrome;
    FTransparentMode = source.FTransparentMode;
    FTransparentColor = source.FTransparentColor;
    FHandleType = source.FHandleType;
    FAlphaFormat = source.FAlphaFormat;
    FDormant = false;
    SetTransparent(source.Transparent());
}

// Takes over any other graphic by letting it draw itself on a white image of its size. White is
// what remains wherever the source paints nothing.
void TBitmap::AssignGraphic(const TGraphic& source) {
    const int width = std::max(0, source.Width());
    const int height = std::max(0, source.Height());
    FLoaded.reset();
    FImage = width > 0 && height > 0 ? TPixelImage(width, height, WhitePixel) : TPixelImage();
    FPalette.clear();
    // Cleared before the drawing below, because the canvas asks for it through TargetIsMonochrome.
    FMonochrome = false;
    FPixelFormat = TPixelFormat::pfDevice;
    FAlphaFormat = TAlphaFormat::afIgnored;
    // Drawing does not change a graphic; TGraphic::Draw is not const only because of the old interface.
    if (!FImage.Empty()) const_cast<TGraphic&>(source).Draw(Canvas(), Types::Rect(0, 0, width, height));
    SetTransparent(source.Transparent());
}

void TBitmap::SetWidth(int value) { SetSize(value, Height()); }

void TBitmap::SetHeight(int value) { SetSize(Width(), value); }

void TBitmap::SetSize(int width, int height) {
    // Clamped before the comparison, so a negative width on a bitmap of width 0 counts as no
    // change.
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height()) return;
    FLoaded.reset();
    FImage.Resize(width, height, WhitePixel);
    FDormant = false;
    Changed();
}

// Only a change to pf1bit rewrites pixels. For other formats the pixels stay and the new format
// takes effect when SaveToStream hands it to WriteBmp.
void TBitmap::SetPixelFormat(TPixelFormat value) {
    if (value == FPixelFormat) return;
    BeginUpdate();
    FLoaded.reset();
    if (value == TPixelFormat::pf1bit) {
        if (!FMonochrome) {
            for (int y = 0; y < Height(); ++y) {
                TPixel* row = FImage.MutableRow(y);
                // IsDark compares the sum of the three channels with 384: grey 127 gives 381 and
                // turns black, grey 128 gives 384 and turns white.
                for (int x = 0; x < Width(); ++x) row[x] = IsDark(row[x]) ? BlackPixel : WhitePixel;
            }
            FMonochrome = true;
        }
        FPalette = BlackAndWhitePalette();
    } else {
        FMonochrome = false;
        // A palette survives only if the new format can hold it: 200 entries stay for pf8bit but
        // are cleared for pf4bit, which holds 16.
        if (!IsPaletteFormat(value) || FPalette.size() > PaletteLimit(value)) FPalette.clear();
    }
    FPixelFormat = value;
    EndUpdate();
}

void TBitmap::SetMonochrome(bool value) {
    if (value == FMonochrome) return;
    FLoaded.reset();
    if (value)
        ConvertToMonochrome();
    else
        ConvertFromMonochrome();
    Changed();
}

// Splits by the canvas's brush colour, not by brightness as SetPixelFormat does: pixels of that
// colour become white, all others black. With a white brush even a light grey turns black.
void TBitmap::ConvertToMonochrome() {
    const TPixel key = PixelFromRGB(ColorToRGB(Canvas().Brush().Color()));
    if (!FImage.Empty()) {
        TPixel* bits = FImage.MutableBits();
        const std::size_t count = static_cast<std::size_t>(Width()) * Height();
        // The mask leaves alpha out, so only the three colour channels have to match the brush.
        for (std::size_t i = 0; i < count; ++i) bits[i] = ((bits[i] ^ key) & 0xFFFFFFu) == 0 ? WhitePixel : BlackPixel;
    }
    FMonochrome = true;
    FPixelFormat = TPixelFormat::pf1bit;
    FPalette = BlackAndWhitePalette();
}

// Gives black pixels the font colour and white ones the brush colour, so the canvas's colours at
// the time of the call decide the result.
void TBitmap::ConvertFromMonochrome() {
    const TPixel fore = PixelFromRGB(ColorToRGB(Canvas().Font().Color()));
    const TPixel back = PixelFromRGB(ColorToRGB(Canvas().Brush().Color()));
    if (!FImage.Empty()) {
        TPixel* bits = FImage.MutableBits();
        const std::size_t count = static_cast<std::size_t>(Width()) * Height();
        for (std::size_t i = 0; i < count; ++i) bits[i] = IsDark(bits[i]) ? fore : back;
    }
    FMonochrome = false;
    FPixelFormat = TPixelFormat::pfDevice;
    FPalette.clear();
}

HPALETTE TBitmap::Palette() const {
    // The palette storage lives as long as the bitmap, so its address names this bitmap's palette.
    return FPalette.empty() ? 0 : reinterpret_cast<HPALETTE>(&FPalette);
}

void TBitmap::SetPaletteEntries(std::vector<TPixel> entries) {
    // Checked before anything changes, so a refused list leaves the bitmap as it was.
    if (entries.size() > 256)
        throw Sysutils::EInvalidGraphic("A bitmap palette holds at most 256 entries, not " +
                                        std::to_string(entries.size()));
    FLoaded.reset();
    FPalette = std::move(entries);
    Changed();
}

void TBitmap::CopyPalette(const TBitmap& source) {
    if (&source == this) return;
    FLoaded.reset();
    FPalette = source.FPalette;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode value) {
    if (value == FTransparentMode) return;
    // Fixing the mode keeps the colour that the automatic mode would pick now.
    FTransparentColor = value == TTransparentMode::tmFixed ? TransparentColor() : clDefault;
    // Set only after TransparentColor() has run. In fixed mode that call would return the stored
    // colour instead of the one the automatic mode picks.
    FTransparentMode = value;
    Changed();
}

// A fixed colour wins; otherwise a monochrome bitmap uses white and a coloured one its bottom left
// pixel, which is (0, 2) in an image three rows high. The test for an empty image keeps that row
// from being -1.
TColor TBitmap::TransparentColor() const {
    if (FTransparentMode == TTransparentMode::tmFixed) return FTransparentColor;
    if (FMonochrome) return clWhite;
    if (FImage.Empty()) return clDefault;
    return static_cast<TColor>(RGBFromPixel(FImage.Pixel(0, Height() - 1)));
}

void TBitmap::SetTransparentColor(TColor value) {
    // clDefault is no colour here but the request to go back to automatic mode.
    const TTransparentMode mode = value == clDefault ? TTransparentMode::tmAuto : TTransparentMode::tmFixed;
    if (value == FTransparentColor && mode == FTransparentMode) return;
    FTransparentColor = value;
    FTransparentMode = mode;
    Changed();
}

void TBitmap::Dormant() { FDormant = true; }

// Created on first use and then kept, so the brush and font colours set on it are still there when
// SetMonochrome converts.
TCanvas& TBitmap::Canvas() {
    if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(*this);
    return *FCanvas;
}

namespace {
// The runs a transparent bitmap draws, found once and kept with its pixels; none when they are too
// short to copy run by run.
std::shared_ptr<const TKeyRuns> DrawnRuns(const TPixelImage& source, std::uint32_t key) {
    auto runs = std::static_pointer_cast<const TKeyRuns>(source.DerivedData(TPixelImage::TDerived::KeyRuns));
    if (!runs || !runs->Matches(source, key)) {
        runs = std::make_shared<const TKeyRuns>(FindKeyRuns(source, key));
        // Stored even when the runs are too fragmented to use, so the next draw does not search
        // the same pixels again.
        source.SetDerivedData(TPixelImage::TDerived::KeyRuns, runs);
    }
    return runs->Fragmented() ? nullptr : runs;
}

bool AtNaturalSize(const TPixelImage& image, const Types::TRect& rect) {
    return rect.Width() == image.Width() && rect.Height() == image.Height();
}
}  // namespace

void TBitmap::SetAlphaFormat(TAlphaFormat value) {
    if (value == FAlphaFormat) return;
    FLoaded.reset();
    FAlphaFormat = value;
    Changed();
}

void TBitmap::Draw(TCanvas& canvas, const Types::TRect& rect) {
    if (FImage.Empty() || rect.IsEmpty()) return;
    // With an alpha channel the pixels' own alpha decides, and the transparent colour plays no
    // part.
    if (FAlphaFormat == TAlphaFormat::afDefined)
        return DrawPicturePixels(canvas, rect, FImage, TPictureDrawMode::Alpha);
    // A second reference keeps the source pixels unchanged when the target is this bitmap itself.
    const TPixelImage source = FImage;
    const TBlitMode mode = Transparent() ? TBlitMode::SkipKey : TBlitMode::Copy;
    const std::uint32_t key = Transparent() ? ColorToRGB(TransparentColor()) : 0;
    // A scaled canvas draws the bitmap at its natural size resampled to the device's.
    if (!canvas.Scale().IsOne() && AtNaturalSize(source, rect))
        return DrawPicturePixels(canvas, rect, source, Transparent() ? TPictureDrawMode::AlphaSkipKey : TPictureDrawMode::Opaque,
                                 key);
    std::shared_ptr<const TKeyRuns> runs;
    // Runs are counted in source pixels, so they fit only an unstretched draw. With none,
    // StretchBlit tests the key itself.
    if (mode == TBlitMode::SkipKey && AtNaturalSize(source, rect)) runs = DrawnRuns(source, key);
    // Fetched after source took its reference: for a bitmap drawn onto itself this call detaches
    // the target's pixels, and source keeps the old ones.
    TPixelImage* target = canvas.TargetImage();
    if (!target || target->Empty()) return;
    // Moved wide: the rectangle may reach anywhere an int does.
    const Types::TWideRect dest = canvas.DeviceRect(rect);
    TBlitTarget blitTarget = BlitTargetOf(*target, canvas.Clip());
    blitTarget.Covers = canvas.Covers();
    if (runs)
        KeyRunsBlit(blitTarget, dest.Left, dest.Top, source, *runs);
    else
        StretchBlit(blitTarget, dest, source, Types::Rect(0, 0, source.Width(), source.Height()), mode, key);
}

// Tells which part of rect a Draw would cover with opaque pixels. The cover is filled in before
// the last tests, so it counts only when the result is true.
bool TBitmap::OpaqueCover(const Types::TRect& rect, TCover& cover) const {
    if (FImage.Empty() || rect.IsEmpty() || Translucent()) return false;
    cover = TCover{rect, nullptr, {rect.Left, rect.Top}};
    if (!Transparent()) return true;
    // Runs describe the unscaled pixels, so a stretched transparent bitmap claims no cover.
    if (!AtNaturalSize(FImage, rect)) return false;
    cover.Runs = DrawnRuns(FImage, ColorToRGB(TransparentColor()));
    return cover.Runs && cover.Runs->WorthCovering();
}

bool TBitmap::RecognizesFile(std::span<const std::uint8_t> head) const {
    return head.size() >= 2 && head[0] == 'B' && head[1] == 'M';
}

void TBitmap::LoadFromStream(Classes::TStream& stream) {
    std::vector<std::uint8_t> copy;
    const std::span<const std::uint8_t> bytes = stream.ReadView(stream.Remaining(), copy);
    // The bytes may be referred to in place only if the stream lends memory linked into the
    // program and ReadView did not have to fill copy.
    const bool linked = stream.LendsLinkedBytes() && copy.empty();
    TBmpImage bmp;
    // Decoded into a local first, so an exception from ReadBmp leaves the bitmap untouched. An
    // empty stream skips this and gives an empty bitmap.
    if (!bytes.empty()) bmp = ReadBmp(bytes.data(), bytes.size());
    FLoaded.reset();
    FImage = std::move(bmp.Image);
    FPixelFormat = bytes.empty() ? TPixelFormat::pfDevice : bmp.Format;
    FPalette = std::move(bmp.Palette);
    FMonochrome = bmp.Monochrome;
    FAlphaFormat = bmp.HasAlpha ? TAlphaFormat::afDefined : TAlphaFormat::afIgnored;
    FDormant = false;
    // Comes after the fields are set, because KeepLoaded takes its snapshot from them.
    if (!bytes.empty()) KeepLoaded(bytes, linked, std::move(copy));
    Changed();
}

void TBitmap::SaveToStream(Classes::TStream& stream) const {
    // An empty bitmap is stored as no bytes at all, which reads back as an empty bitmap.
    if (FImage.Empty()) return;
    // Unchanged since it was read: the file it came from, header fields and all.
    if (FLoaded) {
        stream.WriteBuffer(FLoaded->Bytes.data(), static_cast<std::int64_t>(FLoaded->Bytes.size()));
        return;
    }
    const std::vector<std::uint8_t> bytes = FAlphaFormat == TAlphaFormat::afDefined
                                                ? WriteBmpWithAlpha(FImage)
                                                : WriteBmp(FImage, FPixelFormat, FPalette);
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TBitmap::LoadFromResourceName(std::uintptr_t module, const std::string& name) {
    Classes::TResourceStream stream(module, name, "BITMAP");
    // A bitmap resource holds no BMP file header, hence ReadDib. For the same reason its bytes are
    // not kept as FLoaded, and saving encodes the image anew.
    TBmpImage bmp = ReadDib(stream.Memory(), static_cast<std::size_t>(stream.Size()));
    FLoaded.reset();
    FImage = std::move(bmp.Image);
    FPixelFormat = bmp.Format;
    FPalette = std::move(bmp.Palette);
    FMonochrome = bmp.Monochrome;
    FAlphaFormat = bmp.HasAlpha ? TAlphaFormat::afDefined : TAlphaFormat::afIgnored;
    FDormant = false;
    Changed();
}

void TBitmap::KeepLoaded(std::span<const std::uint8_t> bytes, bool linked, std::vector<std::uint8_t> copy) {
    auto loaded = std::make_shared<TLoadedBitmap>();
    if (!linked) {
        // LoadedState passes no copy, so the payload is duplicated here. LoadFromStream hands over
        // its buffer when it has one.
        if (copy.empty()) copy.assign(bytes.begin(), bytes.end());
        loaded->Copy = std::move(copy);
    }
    // Taken only after the buffer has reached its final place in loaded->Copy, so the view and its
    // storage live equally long.
    loaded->Bytes = linked ? bytes : std::span<const std::uint8_t>(loaded->Copy);
    // Shares the pixels; a later change to FImage detaches them and leaves this snapshot as
    // loaded.
    loaded->Image = FImage;
    loaded->Format = FPixelFormat;
    loaded->Palette = FPalette;
    loaded->Monochrome = FMonochrome;
    loaded->AlphaFormat = FAlphaFormat;
    FLoaded = std::move(loaded);
}

std::shared_ptr<const TGraphicState> TBitmap::LoadedState(std::span<const std::uint8_t> payload, bool linked) {
    // Loading kept the payload already, unless a change since then dropped it.
    const bool kept = FLoaded && FLoaded->Bytes.size() == payload.size() &&
                      std::equal(payload.begin(), payload.end(), FLoaded->Bytes.begin());
    if (!kept) KeepLoaded(payload, linked, {});
    return FLoaded;
}

// Restores a bitmap from a kept state without decoding again. The state must be non-null and come
// from a TBitmap, as the cast is unchecked. The transparent colour and mode are not part of it and
// stay as they are.
void TBitmap::TakeLoadedState(const std::shared_ptr<const TGraphicState>& state) {
    FLoaded = std::static_pointer_cast<const TLoadedBitmap>(state);
    FImage = FLoaded->Image;
    FPixelFormat = FLoaded->Format;
    FPalette = FLoaded->Palette;
    FMonochrome = FLoaded->Monochrome;
    FAlphaFormat = FLoaded->AlphaFormat;
    FDormant = false;
    Changed();
}

}  // namespace Graphics
