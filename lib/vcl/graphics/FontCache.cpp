// Keeps every font file opened so far (once, whatever the sizes) and a face per file and size, and
// resolves each character of a font request to the face that draws it, borrowing from other fonts
// for characters the chosen one lacks.
#include "vcl/graphics/FontCache.h"

#include <algorithm>

#include "rtl/Exception.h"

namespace Graphics {

namespace {

constexpr const char* EmojiFamily = "Noto Color Emoji";

// Zero asks for the default height; huge heights are reduced to what a face may be opened at.
TFaceSize FaceSizeFor(int height) {
    if (height == 0)
        height = TFontRequest{}.Height;
    const int pixels = height > 0 ? std::min(height, MaxFontPixels) : -std::max(height, -MaxFontPixels);
    if (height > 0)
        return {TFaceSize::TKind::Cell, pixels};
    return {TFaceSize::TKind::Em, pixels * 64};
}

}  // namespace

TFontCache::TFontCache() {
    if (FT_Init_FreeType(&FLibrary) != 0)
        throw Sysutils::EOutOfResources("TextEngine: FreeType could not be initialised");
}

TFontCache::~TFontCache() {
    FFonts.clear();
    FFaces.clear();  // sizes and files go before the library that owns them
    FFiles.clear();
    FT_Done_FreeType(FLibrary);
}

TFontFace& TFontCache::Face(const TFaceChoice& choice, TFaceSize size) {
    TFaceKey key{choice.File, choice.Index, size};
    auto found = FFaces.find(key);
    if (found == FFaces.end())
        found = FFaces.emplace(key, std::make_unique<TFontFace>(File(choice), size)).first;
    return *found->second;
}

std::shared_ptr<TFontFile> TFontCache::File(const TFaceChoice& choice) {
    const std::pair<std::string, int> key{choice.File, choice.Index};
    auto found = FFiles.find(key);
    if (found == FFiles.end())
        found = FFiles.emplace(key, std::make_shared<TFontFile>(FLibrary, choice.File, choice.Index)).first;
    return found->second;
}

TResolvedFont& TFontCache::Resolve(const TFontRequest& font) {
    const TFontKey key{font.Name, font.Height, font.Bold, font.Italic};
    auto found = FFonts.find(key);
    if (found != FFonts.end())
        return found->second;
    const TFaceChoice choice = FMatcher.Primary(font);
    TResolvedFont resolved;
    resolved.Request = font;
    resolved.Primary = &Face(choice, FaceSizeFor(font.Height));
    resolved.SynthBold = choice.SynthBold;
    resolved.SynthItalic = choice.SynthItalic;
    return FFonts.emplace(key, std::move(resolved)).first->second;
}

TGlyphSource TFontCache::FindSource(TResolvedFont& font, char32_t ch) {
    TGlyphSource primary{font.Primary, font.Primary->GlyphIndex(ch), font.SynthBold, font.SynthItalic};
    if (primary.Index != 0)
        return primary;
    for (const TFaceChoice& known : FMatcher.KnownFallbacks(font.Request)) {
        if (known.File == font.Primary->File())
            continue;  // the primary face has just been asked
        if (auto borrowed = Borrow(font, known, ch))
            return *borrowed;
    }
    const std::optional<TFaceChoice> fallback = FMatcher.Fallback(font.Request, ch);
    if (!fallback)
        return primary;
    return Borrow(font, *fallback, ch).value_or(primary);
}

std::optional<TGlyphSource> TFontCache::Borrow(TResolvedFont& font, const TFaceChoice& choice, char32_t ch) {
    try {
        // Borrowed glyphs share the primary face's em size so that mixed text looks the same size.
        TFontFace& face = Face(choice, {TFaceSize::TKind::Em, font.Primary->EmSize()});
        TGlyphSource borrowed{&face, face.GlyphIndex(ch), choice.SynthBold, choice.SynthItalic};
        if (borrowed.Index != 0)
            return borrowed;
    } catch (const Sysutils::EInvalidGraphic&) {
        // a broken fallback file only costs this character its glyph
    }
    return std::nullopt;
}

const TGlyphSource& TFontCache::SourceFor(TResolvedFont& font, char32_t ch) {
    auto found = font.Sources.find(ch);
    if (found == font.Sources.end())
        found = font.Sources.emplace(ch, FindSource(font, ch)).first;
    return found->second;
}

const TGlyph& TFontCache::GlyphFor(TResolvedFont& font, char32_t ch) {
    const TGlyphSource& source = SourceFor(font, ch);
    return source.Face->Glyph(source.Index, source.SynthBold, source.SynthItalic);
}

TFontFace* TFontCache::EmojiFace(TResolvedFont& font) {
    if (font.Emoji)
        return *font.Emoji;
    font.Emoji = nullptr;
    if (font.Primary->IsColour()) {
        font.Emoji = font.Primary;
        return font.Primary;
    }
    try {
        // fontconfig answers with its best face whatever the name; only a colour face is taken.
        const TFaceChoice choice = FMatcher.Primary({EmojiFamily, font.Request.Height, false, false, false, false});
        TFontFace& face = Face(choice, {TFaceSize::TKind::Em, font.Primary->EmSize()});
        if (face.IsColour()) font.Emoji = &face;
    } catch (const Sysutils::Exception&) {
        // no colour emoji: emoji are drawn from whichever face has them
    }
    return *font.Emoji;
}

std::size_t TFontCache::RenderedGlyphCount() const {
    std::size_t count = 0;
    for (const auto& [key, face] : FFaces)
        count += face->RenderedGlyphCount();
    return count;
}

}  // namespace Graphics
