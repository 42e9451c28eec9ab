// Keeps every font file opened so far (once, whatever the sizes) and a face per file and size, and
// resolves each character of a font request to the face that draws it, borrowing from other fonts
// for characters the chosen one lacks.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "vcl/graphics/FontFace.h"
#include "vcl/graphics/FontMatcher.h"
#include "vcl/graphics/FontRequest.h"

namespace Graphics {

/// Where one character's glyph comes from. Index 0 is the face's "missing glyph" box.
struct TGlyphSource {
    TFontFace* Face = nullptr;
    unsigned Index = 0;
    bool SynthBold = false;
    bool SynthItalic = false;
};

/// A font request bound to its faces.
struct TResolvedFont {
    TFontRequest Request;  // the first request seen; only its name, height, bold and italic matter
    TFontFace* Primary = nullptr;
    bool SynthBold = false;
    bool SynthItalic = false;
    std::unordered_map<char32_t, TGlyphSource> Sources;
    std::optional<TFontFace*> Emoji;  // looked for once; nullptr when none is installed
};

/// Every font file opened so far and a face per file and size; resolves each character of a request to the
/// face that draws it.
class TFontCache {
public:
    TFontCache();
    ~TFontCache();
    TFontCache(const TFontCache&) = delete;
    TFontCache& operator=(const TFontCache&) = delete;

    // The reference stays valid for the cache's life.
    TResolvedFont& Resolve(const TFontRequest& font);
    const TGlyphSource& SourceFor(TResolvedFont& font, char32_t ch);
    const TGlyph& GlyphFor(TResolvedFont& font, char32_t ch);
    // The colour emoji face at the font's em size, or nullptr when none is installed.
    TFontFace* EmojiFace(TResolvedFont& font);
    std::size_t RenderedGlyphCount() const;
    std::size_t OpenFileCount() const { return FFiles.size(); }

private:
    using TFaceKey = std::tuple<std::string, int, TFaceSize>;
    using TFontKey = std::tuple<std::string, int, bool, bool>;

    TFontFace& Face(const TFaceChoice& choice, TFaceSize size);
    std::shared_ptr<TFontFile> File(const TFaceChoice& choice);
    TGlyphSource FindSource(TResolvedFont& font, char32_t ch);
    // The glyph from another face, when that face opens and has the character.
    std::optional<TGlyphSource> Borrow(TResolvedFont& font, const TFaceChoice& choice, char32_t ch);

    FT_Library FLibrary = nullptr;
    TFontMatcher FMatcher;
    std::map<std::pair<std::string, int>, std::shared_ptr<TFontFile>> FFiles;
    std::map<TFaceKey, std::unique_ptr<TFontFace>> FFaces;
    std::map<TFontKey, TResolvedFont> FFonts;
};

}  // namespace Graphics
