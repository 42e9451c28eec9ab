// Draws and measures text for the graphics layer: FreeType glyphs, fontconfig font choice, shaping
// and bidirectional order, and the platform's text-drawing flags (alignment, word breaks, "&"
// accelerators, right-to-left reading).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "rtl/Rect.h"
#include "vcl/graphics/DeviceScale.h"
#include "vcl/graphics/FontRequest.h"
#include "vcl/graphics/PixelImage.h"
#include "vcl/graphics/TextLayout.h"

namespace Graphics {

// Flags with the values of the platform's text-drawing call.
constexpr unsigned DT_TOP = 0, DT_LEFT = 0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
                   DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
                   DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_RTLREADING = 0x20000;

/// A 32-bit target: pixels 0xAARRGGBB; Clip is in target pixel coordinates; Origin is added to every
/// coordinate passed in. With a scale, coordinates and Origin are logical pixels, each spanning
/// Scale device pixels of the target, and text is laid out and rendered at the device size.
struct TTextTarget {
    TPixel* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    int Stride = 0;  // pixels per row
    Types::TRect Clip;
    Types::TPoint Origin;
    TDeviceScale Scale;
};

/// The ascent, descent, line height, internal leading and average character width of a font as drawn.
struct TFontMetrics {
    int Ascent = 0;
    int Descent = 0;
    int Height = 0;
    int InternalLeading = 0;
    int AverageCharWidth = 0;
};

class TFontCache;
class THarfBuzzFonts;
class TTextLayout;
struct TLayoutLine;
struct TCharMetrics;
struct TResolvedFont;
struct TGlyph;

/// Draws and measures text: FreeType glyphs, fontconfig font choice, and the text-drawing flags (alignment,
/// word breaks, accelerators).
class TTextEngine {
public:
    static TTextEngine& Instance();
    ~TTextEngine();
    TTextEngine(const TTextEngine&) = delete;
    TTextEngine& operator=(const TTextEngine&) = delete;

    // Like the platform's DrawText: returns the height of the text drawn. With DT_CALCRECT draws nothing
    // and sets rect.Right and rect.Bottom to the extent of the text as it would be drawn. target may be
    // nullptr only with DT_CALCRECT. colorBGR is 0x00BBGGRR.
    int DrawText(TTextTarget* target, const TFontRequest& font, std::string_view utf8, Types::TRect& rect,
                 unsigned flags, std::uint32_t colorBGR);
    // One line, no prefix processing.
    Types::TSize TextExtent(const TFontRequest& font, std::string_view utf8);
    // What DT_CALCRECT and TextExtent give for text drawn on a scaled target: measured at the device
    // size, in the logical pixels that hold it, so that what is laid out by them fits the text.
    int MeasureScaled(const TFontRequest& font, std::string_view utf8, Types::TRect& rect, unsigned flags,
                      TDeviceScale scale);
    Types::TSize TextExtent(const TFontRequest& font, std::string_view utf8, TDeviceScale scale);
    // Opens the faces and renders the glyphs the text will need, so that drawing it later finds them
    // ready; may be called from any thread.
    void PrepareGlyphs(const TFontRequest& font, std::string_view utf8);
    TFontMetrics Metrics(const TFontRequest& font);
    // The layout DrawText draws for these arguments (maxWidth matters with DT_WORDBREAK), for tools
    // and tests that look at its clusters and glyphs.
    TTextLayout LaidOut(const TFontRequest& font, std::string_view utf8, unsigned flags, int maxWidth = 0);
    // One line without prefixes laid out into `line`, which a caller keeps from one text to the next
    // (an entry's line from key to key), so that neither finds it among the kept layouts.
    //
    // Continuing a layout (a shortcut of the engine's own): where `line` holds the layout of an
    // earlier text in the same font, left to right, and every character of both texts is simple
    // (TTextShaper::IsSimple), each character is a cluster of its own shaped alone: the clusters and
    // glyphs of the characters the texts share from their start are kept and only the rest is
    // shaped, which gives the layout laying the text out afresh gives. Otherwise, or switched off
    // (SetContinuing(false)), `line` becomes the layout DrawText draws for the text.
    void LayOutLine(const TFontRequest& font, std::string_view utf8, std::optional<TTextLayout>& line);
    static bool Continuing() { return FContinuing; }
    static void SetContinuing(bool continuing) { FContinuing = continuing; }
    // Draws a line LayOutLine laid out in `font` (at the target's scale, ScaledFont) from its
    // top-left at (x, y), as DrawText draws its text there with DT_SINGLELINE | DT_NOPREFIX |
    // DT_NOCLIP. A continued line is walked from its first cluster that may reach the clip
    // (TTextLayout::FirstReaching), the clusters before it lying wholly left of it.
    void DrawLaidOutLine(const TTextTarget& target, const TFontRequest& font, const TTextLayout& line, int x, int y,
                         std::uint32_t colorBGR);
    // The font file chosen for the font's own characters.
    std::string FaceFileFor(const TFontRequest& font);
    // Whether the character has a real glyph, in the font's own face or one borrowed for it.
    bool HasGlyphFor(const TFontRequest& font, char32_t ch);
    // Glyphs rasterised so far in this process; drawing text drawn before leaves it unchanged.
    std::size_t RenderedGlyphCount();
    // Font files opened so far in this process; each is opened once, whatever the sizes drawn in it.
    std::size_t OpenFontFileCount();

    // The font at a device scale: its pixel height multiplied.
    static TFontRequest ScaledFont(const TFontRequest& font, TDeviceScale scale);

private:
    TTextEngine();
    int DrawScaled(const TTextTarget& target, const TFontRequest& font, std::string_view utf8, const Types::TRect& rect,
                   unsigned flags, std::uint32_t colorBGR);
    TFontCache& Cache();
    struct TPaint;
    THarfBuzzFonts* ShapingFonts();
    TTextLayout Layout(TResolvedFont& font, std::string_view utf8, unsigned flags, int maxWidth);

    // Laid-out text by font, text, layout flags and width: a caption is measured and drawn at every
    // paint, and laying it out again would repeat the same work. Looked up by a view of the text, so
    // that finding it allocates nothing.
    struct TLayoutKey {
        const TResolvedFont* Font;
        std::string Text;
        unsigned Flags;
        int MaxWidth;
    };
    struct TLayoutKeyView {
        const TResolvedFont* Font;
        std::string_view Text;
        unsigned Flags;
        int MaxWidth;
    };
    struct TLayoutKeyLess {
        using is_transparent = void;
        template <class TLeft, class TRight>
        bool operator()(const TLeft& a, const TRight& b) const {
            return std::tuple(a.Font, std::string_view(a.Text), a.Flags, a.MaxWidth) <
                   std::tuple(b.Font, std::string_view(b.Text), b.Flags, b.MaxWidth);
        }
    };
    // A layout keeps its shaped clusters and their glyphs, so drawing it again shapes nothing.
    const TTextLayout& CachedLayout(TResolvedFont& font, std::string_view utf8, unsigned flags, int maxWidth);
    void DrawLine(const TPaint& paint, const TResolvedFont& font, const TTextLayout& text, const TLayoutLine& line,
                  Types::TPoint topLeft);
    std::map<TLayoutKey, TTextLayout, TLayoutKeyLess> FLayouts;
    std::mutex FLock;
    std::unique_ptr<TFontCache> FCache;  // FreeType and fontconfig start on first use
    std::unique_ptr<THarfBuzzFonts> FShapingFonts;  // HarfBuzz is opened for the first text that needs it
    bool FShapingOpened = false;
    static inline bool FContinuing = true;
};

}  // namespace Graphics
