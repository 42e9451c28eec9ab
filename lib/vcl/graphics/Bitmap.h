// A bitmap: shared copy-on-write pixels with the pixel format, palette, transparency settings and
// monochrome conversions that glyph painting relies on, and BMP reading and writing.
#pragma once

#include <memory>
#include <vector>

#include "vcl/graphics/Color.h"
#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/PixelFormat.h"
#include "vcl/graphics/PixelImage.h"

namespace Graphics {


enum class TTransparentMode { tmAuto, tmFixed };
enum class TBitmapHandleType { bmDIB, bmDDB };
// afIgnored: the pixels are drawn as opaque colours (left out where they match the colour key of a
// transparent bitmap). afDefined: they are blended over what lies below through their straight
// alpha, and no colour key applies. A bitmap file with translucent pixels loads as afDefined.
enum class TAlphaFormat { afIgnored, afDefined };

/// A bitmap: shared copy-on-write pixels with pixel format, palette, transparency and the monochrome
/// conversions glyphs use; reads and writes BMP.
class TBitmap : public TGraphic {
    ZAQ_DECLARE_CLASS(TBitmap)
public:
    TBitmap();
    ~TBitmap() override;

    // An independent copy of a bitmap (size, pixels, palette, transparent colour and mode) that shares
    // the pixels until either side writes; nil empties this bitmap. Other graphics are drawn into it.
    void Assign(const Classes::TPersistent* source) override;

    bool Empty() const override { return FImage.Empty(); }
    int Width() const override { return FImage.Width(); }
    int Height() const override { return FImage.Height(); }
    // A new width keeps the left part (and a new height the top part).
    void SetWidth(int value) override;
    void SetHeight(int value) override;
    void SetSize(int width, int height);

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat value);
    bool Monochrome() const { return FMonochrome; }
    // To monochrome: a pixel equal to the canvas brush colour becomes 1 (white), every other 0 (black).
    // From monochrome: 0 bits take the canvas font colour and 1 bits the canvas brush colour.
    void SetMonochrome(bool value);

    HPALETTE Palette() const override;
    const std::vector<TPixel>& PaletteEntries() const { return FPalette; }
    void SetPaletteEntries(std::vector<TPixel> entries);
    // The source's palette as a new palette of this bitmap (none when it has none).
    void CopyPalette(const TBitmap& source);

    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode value);
    // tmFixed: the fixed colour; tmAuto: the bottom-left pixel's colour (white for a monochrome bitmap).
    TColor TransparentColor() const;
    void SetTransparentColor(TColor value);  // also switches to tmFixed

    TAlphaFormat AlphaFormat() const { return FAlphaFormat; }
    void SetAlphaFormat(TAlphaFormat value);
    bool Translucent() const override { return FAlphaFormat == TAlphaFormat::afDefined; }

    TBitmapHandleType HandleType() const { return FHandleType; }
    void SetHandleType(TBitmapHandleType value) { FHandleType = value; }
    // Keeps the pixels but gives up device resources.
    void Dormant();
    bool IsDormant() const { return FDormant; }

    TCanvas& Canvas();
    bool HasCanvas() const { return FCanvas != nullptr; }

    void Draw(TCanvas& canvas, const Types::TRect& rect) override;
    bool OpaqueCover(const Types::TRect& rect, TCover& cover) const override;
    bool RecognizesFile(std::span<const std::uint8_t> head) const override;
    // A loaded bitmap keeps the file it was loaded from (shared by its copies) and saves exactly
    // those bytes until its pixels, palette, size or format change.
    void LoadFromStream(Classes::TStream& stream) override;
    void SaveToStream(Classes::TStream& stream) const override;
    // A DIB without its file header, as resources store bitmaps.
    void LoadFromResourceName(std::uintptr_t module, const std::string& name);
    // The loaded pixels, format and palette with the payload they came from, kept while unchanged.
    std::shared_ptr<const TGraphicState> LoadedState(std::span<const std::uint8_t> payload, bool linked) override;
    void TakeLoadedState(const std::shared_ptr<const TGraphicState>& state) override;

    const TPixelImage& Image() const { return FImage; }
    // Writable pixels; callers that change them call Modified afterwards.
    TPixelImage& MutableImage() {
        FDormant = false;
        FLoaded.reset();
        return FImage;
    }
    void Modified() { Changed(); }

protected:
    void Changed() override;

private:
    struct TLoadedBitmap;

    // Changes made inside an update raise one OnChange at its end.
    void BeginUpdate() { ++FUpdateDepth; }
    void EndUpdate();
    void AssignBitmap(const TBitmap& source);
    void KeepLoaded(std::span<const std::uint8_t> bytes, bool linked, std::vector<std::uint8_t> copy);
    void AssignGraphic(const TGraphic& source);
    void ConvertToMonochrome();
    void ConvertFromMonochrome();

    TPixelImage FImage;
    TPixelFormat FPixelFormat = TPixelFormat::pfDevice;
    std::vector<TPixel> FPalette;
    bool FMonochrome = false;
    TTransparentMode FTransparentMode = TTransparentMode::tmAuto;
    TColor FTransparentColor = clDefault;
    TBitmapHandleType FHandleType = TBitmapHandleType::bmDIB;
    TAlphaFormat FAlphaFormat = TAlphaFormat::afIgnored;
    bool FDormant = false;
    std::unique_ptr<TCanvas> FCanvas;
    int FUpdateDepth = 0;
    // What this bitmap was loaded as and from, while its pixels are still those: written back as it
    // was read, and keeps the registry's entry alive for as long as anybody shows them.
    std::shared_ptr<const TLoadedBitmap> FLoaded;
};

}  // namespace Graphics
