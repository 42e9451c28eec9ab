// One font file at one size, with a cache of its rendered glyphs so that drawing the same text again
// rasterises nothing.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "vcl/graphics/FontFile.h"

namespace Graphics {

// Largest em or cell height a face is opened at; larger requests are reduced to it.
constexpr int MaxFontPixels = 1000;

using TPixelValue = std::uint32_t;

/// The anti-aliased coverage of one glyph and where it sits relative to the pen on the baseline.
struct TGlyph {
    int Left = 0;     // from the pen to the first column of coverage
    int Top = 0;      // from the baseline up to the first row of coverage
    int Width = 0;
    int Height = 0;
    int Advance = 0;  // pixels from this pen position to the next
    std::vector<std::uint8_t> Coverage;  // Width * Height values, 0 (none) to 255 (full)
    std::vector<TPixelValue> Colour;     // instead of coverage for colour glyphs: straight alpha, 0xAARRGGBB
};

/// The size a face is opened at: an em size, or the height of a line (ascent plus descent).
struct TFaceSize {
    enum class TKind { Em, Cell };
    TKind Kind = TKind::Em;
    int Value = 11 * 64;  // Em: 1/64 pixels; Cell: pixels
    auto operator<=>(const TFaceSize&) const = default;
};

/// One font file at one size, with a cache of its rendered glyphs.
class TFontFace {
public:
    TFontFace(std::shared_ptr<TFontFile> file, TFaceSize size);
    ~TFontFace();
    TFontFace(const TFontFace&) = delete;
    TFontFace& operator=(const TFontFace&) = delete;

    const std::string& File() const { return FFile->Name(); }
    int FaceIndex() const { return static_cast<int>(FFace->face_index & 0xFFFF); }
    bool IsColour() const { return FBitmapScale > 0; }
    // The em size in 1/64 pixels; faces borrowed for missing characters are opened at the same size.
    int EmSize() const { return FEmSize; }
    int Ascent() const { return FAscent; }
    int Descent() const { return FDescent; }
    int LineHeight() const { return FAscent + FDescent; }
    int InternalLeading() const;
    int AverageCharWidth();
    // Rows from the first row below the baseline down to the underline, and the line's thickness.
    int UnderlineOffset() const { return FUnderlineOffset; }
    int LineThickness() const { return FLineThickness; }
    // Rows from the baseline up to the strike-out line.
    int StrikeOutOffset() const { return FStrikeOutOffset; }

    // 0 when the face has no glyph for the character.
    unsigned GlyphIndex(char32_t ch) const;
    // Rendered on first use, then served from the cache; the reference stays valid for the face's life.
    const TGlyph& Glyph(unsigned index, bool synthBold, bool synthItalic);
    std::size_t RenderedGlyphCount() const { return FGlyphs.size(); }
    // How much synthesised bold widens each glyph and its advance, in 1/64 pixels.
    FT_Pos EmboldenStrength() const;

private:
    void ChooseSize(TFaceSize size);
    void ReadLineMetrics(double scale);
    TGlyph Render(unsigned index, bool synthBold, bool synthItalic) const;
    TGlyph RenderColour(unsigned index) const;
    void SelectBitmapSize();

    // The file's face is shared with its other sizes; this size is made current before each use.
    FT_Face UseSize() const;

    std::shared_ptr<TFontFile> FFile;
    FT_Face FFace = nullptr;
    FT_Size FSize = nullptr;
    int FEmSize = 0;
    int FAscent = 0;
    int FDescent = 0;
    int FUnderlineOffset = 1;
    int FLineThickness = 1;
    int FStrikeOutOffset = 0;
    int FAverageCharWidth = -1;  // -1 until first asked
    double FBitmapScale = 0;     // colour bitmap faces: from the bitmaps' size to the size asked
    std::unordered_map<std::uint64_t, TGlyph> FGlyphs;
};

}  // namespace Graphics
