// The text engine's shaper: splits a paragraph into grapheme clusters, picks the face of each
// (falling back per cluster, never splitting one), orders it by the bidirectional algorithm,
// itemises it into runs of one level, script and face, and shapes the runs that need it with
// HarfBuzz. Runs of simple scripts left to right are drawn a glyph per character, as always.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "vcl/graphics/TextLayout.h"

namespace Graphics {

class TFontCache;
class TFontFace;
class THarfBuzzFonts;
struct TResolvedFont;

/// Shapes a paragraph: clusters, fallback faces, bidirectional order, runs shaped by HarfBuzz.
class TTextShaper : public TClusterShaper {
public:
    // openFonts is asked only when a paragraph needs shaping; it gives nullptr when HarfBuzz is not
    // installed, and text is then ordered but not shaped.
    using TOpenFonts = std::function<THarfBuzzFonts*()>;
    TTextShaper(TFontCache& cache, TResolvedFont& font, TOpenFonts openFonts)
        : FCache(cache), FFont(font), FOpenFonts(std::move(openFonts)) {}

    void ShapeParagraph(const std::vector<TLayoutChar>& chars, int start, int end, bool rightToLeft,
                        std::vector<TLayoutCluster>& clusters, std::vector<TLayoutGlyph>& glyphs) override;

    int ReachAbove() const override { return FReachAbove; }
    int ReachBelow() const override { return FReachBelow; }

    // Whether the character is drawn alone with its own glyph, left to right: no shaping or
    // reordering can change it.
    static bool IsSimple(char32_t ch);

private:
    struct TGrapheme {
        int Start = 0;  // in the paragraph
        int End = 0;
        TFontFace* Face = nullptr;
        unsigned Script = 0;
        int Level = 0;
        bool Simple = true;
        bool SynthBold = false;  // what FreeType adds to the face for the font's style
        bool SynthItalic = false;
    };
    struct TRun {
        int Start = 0;  // graphemes
        int End = 0;
    };

    void AddSimple(const std::vector<TLayoutChar>& chars, int start, int end, int level,
                   std::vector<TLayoutCluster>& clusters, std::vector<TLayoutGlyph>& glyphs);
    std::vector<TGrapheme> Graphemes(const std::vector<char32_t>& codes) const;
    void ChooseFace(const std::vector<char32_t>& codes, TGrapheme& grapheme);
    void ResolveScripts(const std::vector<char32_t>& codes, std::vector<TGrapheme>& graphemes) const;
    std::vector<TRun> Runs(const std::vector<char32_t>& codes, const std::vector<TGrapheme>& graphemes) const;
    void ShapeRun(const std::vector<TLayoutChar>& chars, const std::vector<char32_t>& codes, const std::vector<TGrapheme>& graphemes, const TRun& run,
                  int paragraphStart, std::vector<TLayoutCluster>& clusters, std::vector<TLayoutGlyph>& glyphs);

    TFontCache& FCache;
    TResolvedFont& FFont;
    TOpenFonts FOpenFonts;
    THarfBuzzFonts* FFonts = nullptr;
    int FReachAbove = 0;
    int FReachBelow = 0;
};

}  // namespace Graphics
