// One font file at one size, with a cache of its rendered glyphs so that drawing the same text again
// rasterises nothing.
#include "vcl/graphics/FontFace.h"

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

#include "rtl/Exception.h"
#include "vcl/graphics/PixelImage.h"

namespace Graphics {

namespace {

// Halves round away from zero, so -2.5 becomes -3.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// The shear FreeType itself uses for oblique styles, about 12 degrees.
constexpr FT_Fixed ObliqueShear = 0x0366A;

// Row 0 is the top row for either sign of the pitch. With 10 rows and a pitch of -16, row 0 starts
// at byte 9 * 16 = 144.
const std::uint8_t* BitmapRow(const FT_Bitmap& bitmap, unsigned row) {
    const int pitch = bitmap.pitch;
    if (pitch >= 0)
        return bitmap.buffer + static_cast<std::size_t>(row) * pitch;
    // A negative pitch stores the rows bottom first.
    return bitmap.buffer + static_cast<std::size_t>(bitmap.rows - 1 - row) * static_cast<std::size_t>(-pitch);
}

// Monochrome rows pack eight pixels to a byte, leftmost in the highest bit: pixel 10 is bit 0x20
// of byte 1. Grey values are stretched so that the top level becomes 255; taking at least two
// levels keeps the divisor from being zero.
std::uint8_t CoverageAt(const FT_Bitmap& bitmap, const std::uint8_t* row, unsigned x) {
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        return (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
    const unsigned grays = std::max<unsigned>(bitmap.num_grays, 2);
    return static_cast<std::uint8_t>(row[x] * 255u / (grays - 1));
}

// On a pixel mode it does not read, a null buffer or an oversized bitmap, the glyph keeps its zero
// size and empty coverage, so it draws nothing. Otherwise the rows are packed tightly, without the
// source's padding.
void CopyCoverage(const FT_Bitmap& bitmap, TGlyph& glyph) {
    const bool known = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!known || !bitmap.buffer || bitmap.width > unsigned(MaxImageSide) || bitmap.rows > unsigned(MaxImageSide))
        return;
    glyph.Width = static_cast<int>(bitmap.width);
    glyph.Height = static_cast<int>(bitmap.rows);
    glyph.Coverage.resize(static_cast<std::size_t>(glyph.Width) * glyph.Height);
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        const std::uint8_t* row = BitmapRow(bitmap, y);
        for (unsigned x = 0; x < bitmap.width; ++x)
            glyph.Coverage[static_cast<std::size_t>(y) * glyph.Width + x] = CoverageAt(bitmap, row, x);
    }
}

// Premultiplied BGRA from FreeType, averaged over the source pixels each target pixel covers.
void ShrinkColour(const FT_Bitmap& bitmap, double scale, TGlyph& glyph) {
    // A glyph keeps at least one pixel each way, however small the scale.
    glyph.Width = std::max(1, Round(bitmap.width * scale));
    glyph.Height = std::max(1, Round(bitmap.rows * scale));
    glyph.Colour.assign(static_cast<std::size_t>(glyph.Width) * glyph.Height, 0);
    for (int ty = 0; ty < glyph.Height; ++ty) {
        // The source range is widened to whole rows, so neighbouring targets may share one. At
        // scale 0.3, target row 0 averages source rows 0 to 3 and target row 1 averages rows 3 to
        // 6.
        const unsigned y0 = static_cast<unsigned>(ty / scale);
        const unsigned y1 = std::clamp(static_cast<unsigned>(std::ceil((ty + 1) / scale)), y0 + 1, bitmap.rows);
        for (int tx = 0; tx < glyph.Width; ++tx) {
            const unsigned x0 = static_cast<unsigned>(tx / scale);
            const unsigned x1 = std::clamp(static_cast<unsigned>(std::ceil((tx + 1) / scale)), x0 + 1, bitmap.width);
            std::uint64_t sum[4] = {0, 0, 0, 0};
            for (unsigned y = y0; y < y1 && y < bitmap.rows; ++y) {
                const std::uint8_t* row = BitmapRow(bitmap, y);
                for (unsigned x = x0; x < x1; ++x)
                    for (int c = 0; c < 4; ++c) sum[c] += row[x * 4 + c];
            }
            const std::uint64_t count = std::max<std::uint64_t>(1, std::uint64_t{y1 - y0} * (x1 - x0));
            const std::uint32_t alpha = static_cast<std::uint32_t>((sum[3] + count / 2) / count);
            std::uint32_t pixel = alpha << 24;
            for (int c = 0; c < 3 && alpha > 0; ++c) {
                // The colour is divided by the summed alpha, not by the pixel count, to undo the
                // premultiplication. One opaque red and one clear pixel give alpha 128 and red 255
                // * 255 / 255 = 255: half-transparent pure red rather than dark red. A fully clear
                // target skips this and stays 0.
                const std::uint64_t straight = (sum[c] * 255 + sum[3] / 2) / std::max<std::uint64_t>(1, sum[3]);
                pixel |= static_cast<std::uint32_t>(std::min<std::uint64_t>(straight, 255)) << (8 * c);
            }
            glyph.Colour[static_cast<std::size_t>(ty) * glyph.Width + tx] = pixel;
        }
    }
}

}  // namespace

// FFile is declared before FFace and so is initialised first. The FT_Face is only borrowed from
// it; holding the shared pointer keeps it open.
TFontFace::TFontFace(std::shared_ptr<TFontFile> file, TFaceSize size) : FFile(std::move(file)), FFace(FFile->Face()) {
    if (FT_New_Size(FFace, &FSize) != 0)
        throw Sysutils::EOutOfResources("TextEngine: no memory for another size of \"" + FFile->Name() + "\"");
    try {
        ChooseSize(size);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the size must be
        // released here.
        FT_Done_Size(FSize);
        throw;
    }
}

// This runs before the FFile member is released, so the face that the size belongs to still
// exists.
TFontFace::~TFontFace() { FT_Done_Size(FSize); }

// FreeType loads glyphs at whichever size was last activated on the face, and another TFontFace on
// the same file may have activated its own since.
FT_Face TFontFace::UseSize() const {
    FT_Activate_Size(FSize);
    return FFace;
}

void TFontFace::ChooseSize(TFaceSize size) {
    const bool bitmaps = IsColourBitmapFace(FFace);
    // A face of bitmaps has no design units: its largest bitmaps' pixels stand in for them.
    if (bitmaps) SelectBitmapSize();
    // For a bitmap face this is read after SelectBitmapSize, which has made FSize current and
    // filled in its metrics. For an outline face the values go unused.
    const FT_Size_Metrics& strike = FFace->size->metrics;
    const double unitsPerEm = bitmaps ? strike.y_ppem : FFace->units_per_EM;
    double ascender = bitmaps ? strike.ascender / 64.0 : FFace->ascender;
    double descender = bitmaps ? -strike.descender / 64.0 : -static_cast<double>(FFace->descender);
    // Some outline fonts leave ascender and descender empty; the bounding box of all glyphs then
    // serves as the cell.
    if (!bitmaps && ascender + descender <= 0) {
        ascender = FFace->bbox.yMax;
        descender = -static_cast<double>(FFace->bbox.yMin);
    }
    if (unitsPerEm <= 0 || ascender + descender <= 0)
        throw Sysutils::EInvalidGraphic("TextEngine: font file \"" + File() + "\" has no usable vertical metrics");

    const double cellUnits = ascender + descender;
    // A cell height is converted to the em that yields it. With 2048 units per em and a cell of
    // 1854 + 434 = 2288 units, 16 pixels give 16 * 64 * 2048 / 2288, about 917, or an em of 14.3
    // pixels.
    const double em64 = size.Kind == TFaceSize::TKind::Cell ? size.Value * 64.0 * unitsPerEm / cellUnits
                                                            : static_cast<double>(size.Value);
    FEmSize = std::clamp(Round(em64), 64, MaxFontPixels * 64);
    // A bitmap face is not resized by FreeType; its glyphs are shrunk after loading. Bitmaps of
    // 128 pixels per em for a 16 pixel em give 0.125. A scale above zero is also what makes
    // IsColour true.
    if (bitmaps)
        FBitmapScale = FEmSize / 64.0 / unitsPerEm;
    else if (FT_Set_Char_Size(UseSize(), 0, FEmSize, 72, 72) != 0)
        throw Sysutils::EInvalidGraphic("TextEngine: font file \"" + File() + "\" cannot be set to " +
                                        std::to_string(FEmSize / 64) + " pixels");

    const double scale = FEmSize / 64.0 / unitsPerEm;
    // Ascent and line height are rounded separately so that the line height is the rounded cell.
    FAscent = Round(ascender * scale);
    // Descent is what the ascent leaves of the rounded cell: for a cell of 16 and an ascent of 13
    // it is 3.
    FDescent = std::max(0, Round(cellUnits * scale) - FAscent);
    ReadLineMetrics(scale);
}

// The largest bitmaps, so that scaling only ever shrinks them.
void TFontFace::SelectBitmapSize() {
    // With equal sizes the first one wins. A face without any bitmap sizes keeps index 0, which
    // FT_Select_Size refuses, so it ends in the exception below.
    int best = 0;
    for (int i = 1; i < FFace->num_fixed_sizes; ++i)
        if (FFace->available_sizes[i].y_ppem > FFace->available_sizes[best].y_ppem) best = i;
    if (FT_Select_Size(UseSize(), best) != 0 || FFace->size->metrics.y_ppem == 0)
        throw Sysutils::EInvalidGraphic("TextEngine: font file \"" + File() + "\" has no usable bitmap size");
}

void TFontFace::ReadLineMetrics(double scale) {
    const int underline = Round(-FFace->underline_position * scale);
    // The underline is held inside the descent, so a computed offset of 4 with a descent of 3
    // becomes 2. The lower bound is applied last and wins when the descent is 0 or 1, keeping the
    // line off the baseline.
    FUnderlineOffset = std::max(1, std::min(underline, FDescent - 1));
    FLineThickness = std::max(1, Round(FFace->underline_thickness * scale));
    // The table pointer is null for fonts without an OS/2 table, and version 0xFFFF marks one that
    // was not loaded; both fall back to a third of the ascent.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0)
        FStrikeOutOffset = Round(os2->yStrikeoutPosition * scale);
    else
        FStrikeOutOffset = FAscent / 3;
}

int TFontFace::InternalLeading() const { return std::max(0, LineHeight() - Round(FEmSize / 64.0)); }

int TFontFace::AverageCharWidth() {
    if (FAverageCharWidth >= 0)
        return FAverageCharWidth;
    // The font's own average is preferred, scaled from design units; without it the advance of a
    // plain "x" stands in, which renders and caches that glyph.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0 && FFace->units_per_EM > 0)
        FAverageCharWidth = Round(os2->xAvgCharWidth * (FEmSize / 64.0) / FFace->units_per_EM);
    else
        FAverageCharWidth = Glyph(GlyphIndex(U'x'), false, false).Advance;
    return FAverageCharWidth;
}

unsigned TFontFace::GlyphIndex(char32_t ch) const { return FT_Get_Char_Index(FFace, ch); }

const TGlyph& TFontFace::Glyph(unsigned index, bool synthBold, bool synthItalic) {
    // The two style flags take the low bits, so the variants of one glyph never collide: index 36
    // in bold is 36 * 4 + 2 = 146. A glyph that failed to load is cached empty as well and is not
    // tried again.
    const std::uint64_t key = (std::uint64_t{index} << 2) | (synthBold ? 2u : 0u) | (synthItalic ? 1u : 0u);
    auto found = FGlyphs.find(key);
    if (found == FGlyphs.end())
        found = FGlyphs.emplace(key, Render(index, synthBold, synthItalic)).first;
    return found->second;
}

// At small sizes a fraction of a pixel would not show, so the stroke grows by at least one pixel.
FT_Pos TFontFace::EmboldenStrength() const { return std::max<FT_Pos>(64, FEmSize / 24); }

TGlyph TFontFace::Render(unsigned index, bool synthBold, bool synthItalic) const {
    // Colour glyphs ignore both synthesised styles, which work on outlines only.
    if (IsColour())
        return RenderColour(index);
    TGlyph glyph;
    // Outlines even where the file has embedded bitmaps, so every size is anti-aliased and can be emboldened.
    if (FT_Load_Glyph(UseSize(), index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0)
        return glyph;
    // The slot belongs to the shared face and the next load overwrites it, so everything needed is
    // copied into the glyph before returning.
    FT_GlyphSlot slot = FFace->glyph;
    FT_Pos extraAdvance = 0;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (synthItalic) {
            // In 16.16 fixed point the shear is about 0.21: a point 10 pixels above the baseline
            // moves some 2 pixels right, while points on the baseline and the advance stay put.
            FT_Matrix shear{0x10000, ObliqueShear, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (synthBold) {
            // The advance grows with the stroke, or bold letters would run into each other. A 13
            // pixel em has 832 / 24 = 34, raised to 64, one pixel; a 48 pixel em gets 128, two
            // pixels.
            extraAdvance = EmboldenStrength();
            FT_Outline_Embolden(&slot->outline, extraAdvance);
        }
    }
    // Adding 32 before the shift rounds 1/64 pixels to the nearest whole one. The advance is set
    // before rendering, so a glyph that then fails to render still moves the pen.
    glyph.Advance = static_cast<int>((slot->advance.x + extraAdvance + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;
    CopyCoverage(slot->bitmap, glyph);
    glyph.Left = slot->bitmap_left;
    glyph.Top = slot->bitmap_top;
    return glyph;
}

TGlyph TFontFace::RenderColour(unsigned index) const {
    TGlyph glyph;
    if (FT_Load_Glyph(UseSize(), index, FT_LOAD_COLOR) != 0)
        return glyph;
    FT_GlyphSlot slot = FFace->glyph;
    // The slot's measures are in pixels of the selected bitmap size, so the advance and offsets
    // shrink by the same factor as the picture.
    glyph.Advance = Round(slot->advance.x / 64.0 * FBitmapScale);
    const FT_Bitmap& bitmap = slot->bitmap;
    // A glyph without a usable colour bitmap keeps its advance but has no pixels, so it leaves a
    // gap in the text.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || !bitmap.buffer || bitmap.width == 0 || bitmap.rows == 0 ||
        bitmap.width > unsigned(MaxImageSide) || bitmap.rows > unsigned(MaxImageSide))
        return glyph;
    ShrinkColour(bitmap, FBitmapScale, glyph);
    glyph.Left = Round(slot->bitmap_left * FBitmapScale);
    glyph.Top = Round(slot->bitmap_top * FBitmapScale);
    return glyph;
}

}  // namespace Graphics
