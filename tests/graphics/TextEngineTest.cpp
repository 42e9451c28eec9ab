// Tests of the text engine: layout rules, measuring against drawing, accelerators, Korean fallback,
// alignment, clipping and the glyph cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rtl/Exception.h"
#include "vcl/graphics/TextEngine.h"
#include "vcl/graphics/TextLayout.h"

using namespace Graphics;
using Types::TRect;

namespace {

// Ink is recognised only by differing from this colour, so a test must not draw text in it.
constexpr TPixel Background = MakePixel(212, 208, 200);
// Text colours are given with red in the low byte, the reverse of TPixel; PixelFromRGB converts
// them where a test compares pixels.
constexpr std::uint32_t Black = 0x000000;

// Negative heights ask for an em size and positive ones for a whole line cell, as
// LineHeightFollowsTheFontHeight checks.
const TFontRequest SansFont{"MS Sans Serif", -11};
const TFontRequest KoreanFont{"맑은 고딕", -12};

// An opaque pixel buffer to draw into, with queries for where ink landed.
struct TSurface {
    int Width;
    int Height;
    // Row after row without padding, so the stride equals Width.
    std::vector<TPixel> Pixels;

    // Widening to size_t before multiplying keeps the product from overflowing int.
    TSurface(int width, int height) : Width(width), Height(height), Pixels(std::size_t(width) * height, Background) {}

    // The target points into Pixels, so it must not outlive the surface. The default clip is far
    // larger than any surface here, which leaves the drawing rectangle and the buffer's edges as
    // the only limits.
    TTextTarget Target(TRect clip = {0, 0, 1 << 20, 1 << 20}, Types::TPoint origin = {}) {
        return {Pixels.data(), Width, Height, Width, clip, origin, {}};
    }
    // Does no bounds check: callers must keep x and y within the surface.
    TPixel At(int x, int y) const { return Pixels[std::size_t(y) * Width + x]; }
    bool IsInk(int x, int y) const { return At(x, y) != Background; }

    // The smallest rectangle holding every changed pixel of `area`; empty when nothing changed.
    TRect InkBounds(TRect area) const {
        // Limits the search to the buffer, so callers may pass an area that reaches beyond it.
        area = area.Intersect({0, 0, Width, Height});
        // Starts inside out, with left at the area's right edge and so on, so that the first ink
        // pixel sets all four sides through min and max. One pixel at (3, 4) gives {3, 4, 4, 5},
        // as right and bottom are exclusive.
        TRect ink{area.Right, area.Bottom, area.Left, area.Top};
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (IsInk(x, y))
                    ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                           std::max(ink.Bottom, y + 1)};
        // Without ink the rectangle is still inside out; returning a zero one gives callers a
        // plain empty value to test or compare.
        return ink.IsEmpty() ? TRect{} : ink;
    }
    TRect InkBounds() const { return InkBounds({0, 0, Width, Height}); }
    bool HasInk(TRect area) const { return !InkBounds(area).IsEmpty(); }

    // Copies the pixels row by row so that drawings at different places can be compared. The area
    // must lie within the surface, since nothing is clipped here, and its shape is not kept: a 2x3
    // and a 3x2 block of one colour compare equal.
    std::vector<TPixel> Block(TRect area) const {
        std::vector<TPixel> out;
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                out.push_back(At(x, y));
        return out;
    }
};

// One engine serves the whole test program, so its glyph cache and open font files carry over from
// test to test. Tests on its counters therefore compare with a value read earlier instead of an
// absolute number.
TTextEngine& Engine() { return TTextEngine::Instance(); }

// With DT_CALCRECT the engine draws nothing, which is why a null target is accepted, and writes
// the needed size into the rectangle. The parameter is a copy, so the caller gets the result only
// as the return value.
TRect Measure(const TFontRequest& font, const std::string& text, TRect rect, unsigned flags) {
    Engine().DrawText(nullptr, font, text, rect, flags | DT_CALCRECT, 0);
    return rect;
}

// Takes the rectangle by value because DrawText wants a reference it may write to. The returned
// number is the height of the text, which the measuring test compares with the measured rectangle.
int Draw(TSurface& surface, const TFontRequest& font, const std::string& text, TRect rect, unsigned flags,
         std::uint32_t color = Black) {
    TTextTarget target = surface.Target();
    return Engine().DrawText(&target, font, text, rect, flags, color);
}

int LineHeight(const TFontRequest& font) { return Engine().Metrics(font).Height; }
// TextExtent takes an ampersand as an ordinary character, so compare it with DrawText only for
// text without prefixes or with the prefixes already resolved.
int ExtentOf(const TFontRequest& font, const std::string& text) { return Engine().TextExtent(font, text).cx; }

// A layout where every character is 10 pixels wide, so line breaks can be stated exactly.
std::vector<std::u32string> LinesOf(const std::string& text, TLayoutOptions options) {
    // The three numbers are the advance and the left and right edges of the ink. Ink from 1 to 9
    // within an advance of 10 never overhangs, so a line's width is 10 times its character count.
    TTextLayout layout(text, options, [](char32_t) { return TCharMetrics{10, 1, 9}; });
    std::vector<std::u32string> lines;
    for (const TLayoutLine& line : layout.Lines()) {
        // Rebuilds the line in the order it is shown: VisualAt gives the cluster at each place,
        // and a cluster covers the characters from CharStart up to but not including CharEnd.
        std::u32string chars;
        for (int k = 0; k < line.Count(); ++k)
            for (int c = layout.Clusters()[line.VisualAt(k)].CharStart; c < layout.Clusters()[line.VisualAt(k)].CharEnd; ++c)
                chars += layout.Chars()[c].Code;
        lines.push_back(chars);
        // Checks the width of each line that passes through this helper. It has to be EXPECT,
        // because ASSERT returns without a value and cannot be used in a function that returns
        // one.
        EXPECT_EQ(line.Width, 10 * int(chars.size()));
    }
    return lines;
}

TLayoutOptions Wrapping(int width) {
    TLayoutOptions options;
    options.WordBreak = true;
    options.MaxWidth = width;
    return options;
}

}  // namespace

// ---- Layout rules, with fixed-width characters ----

struct TBreakCase {
    const char* Text;
    TLayoutOptions Options;
    std::vector<std::u32string> Lines;
};

TEST(TextEngineLayout, BreaksLinesBetweenWordsAndAtNewlines) {
    TLayoutOptions single;
    single.SingleLine = true;
    // At 10 pixels a character "aa bb" needs 50, so width 50 keeps it together and 49 splits it.
    // Width 0 still places one word on each line and so makes progress. A final newline opens no
    // further line, an empty text has no lines at all, and in single line mode the newline stays
    // in the text as a character.
    const TBreakCase cases[] = {
        {"aa bb cc", Wrapping(50), {U"aa bb", U"cc"}},
        {"aa bb cc", Wrapping(49), {U"aa", U"bb", U"cc"}},
        {"aa bb cc", Wrapping(80), {U"aa bb cc"}},
        {"aa   bb", Wrapping(30), {U"aa", U"bb"}},          // spaces at a break belong to no line
        {"  aa bb", Wrapping(50), {U"  aa", U"bb"}},        // leading spaces of the text stay
        {"abcdefgh ij", Wrapping(30), {U"abcdefgh", U"ij"}},  // a long word stays whole
        {"ab abcdefgh", Wrapping(30), {U"ab", U"abcdefgh"}},
        {"aa bb", Wrapping(0), {U"aa", U"bb"}},
        {"aa\nbb", {}, {U"aa", U"bb"}},
        {"aa\r\nbb\rcc", {}, {U"aa", U"bb", U"cc"}},
        {"aa\n\nbb", {}, {U"aa", U"", U"bb"}},
        {"aa\n", {}, {U"aa"}},
        {"", {}, {}},
        {"aa\nbb cc", Wrapping(50), {U"aa", U"bb cc"}},
        {"aa\nbb", single, {U"aa\nbb"}},
        {"aa bb cc", TLayoutOptions{true, true, true, 20}, {U"aa bb cc"}},  // single line wins over breaks
    };
    for (const TBreakCase& c : cases)
        EXPECT_EQ(LinesOf(c.Text, c.Options), c.Lines) << "text \"" << c.Text << "\" width " << c.Options.MaxWidth;
}

TEST(TextEngineLayout, AmpersandMarksTheAcceleratorUnlessPrefixesAreOff) {
    struct TCase {
        const char* Text;
        bool ProcessPrefix;
        std::u32string Chars;
        std::u32string Accelerators;
    };
    // A single ampersand disappears and marks the character after it, a doubled one leaves a
    // literal ampersand without a mark, and one at the very end just disappears. "E&x&it" shows
    // that the layout keeps more than one mark.
    const TCase cases[] = {
        {"&File", true, U"File", U"F"},  {"A&&B", true, U"A&B", U""},   {"File&", true, U"File", U""},
        {"E&x&it", true, U"Exit", U"xi"}, {"&File", false, U"&File", U""}, {"&&", true, U"&", U""},
    };
    for (const TCase& c : cases) {
        TLayoutOptions options;
        options.ProcessPrefix = c.ProcessPrefix;
        TTextLayout layout(c.Text, options, [](char32_t) { return TCharMetrics{1, 0, 1}; });
        std::u32string chars, accelerators;
        for (const TLayoutChar& ch : layout.Chars()) {
            chars += ch.Code;
            if (ch.Accelerator)
                accelerators += ch.Code;
        }
        EXPECT_EQ(chars, c.Chars) << c.Text;
        EXPECT_EQ(accelerators, c.Accelerators) << c.Text;
    }
}

TEST(TextEngineLayout, InkOverhangingTheAdvancesWidensTheLineBox) {
    // "j" hangs 2 pixels left of its pen, "f" 3 pixels right of its advance; others stay inside.
    auto measure = [](char32_t ch) {
        if (ch == U'j') return TCharMetrics{10, -2, 8};
        if (ch == U'f') return TCharMetrics{10, 1, 13};
        return TCharMetrics{10, 1, 9};
    };
    struct TCase {
        const char* Text;
        int MaxWidth;
        std::vector<int> Widths;  // of each line box
        int FirstPenOffset;
    };
    // The box is the sum of the advances plus the overhang at its two ends: "jab" is 30 + 2, "abf"
    // 30 + 3 and "jaf" 30 + 2 + 3. In "fa" the ink of the "f" ends at 13, still within the 20 of
    // the line. PenOffset is the room kept on the left so that the first glyph's ink starts inside
    // the box.
    const TCase cases[] = {
        {"jab", 100, {32}, 2},
        {"abf", 100, {33}, 0},
        {"jaf", 100, {35}, 2},
        {"fa", 100, {20}, 0},
        {"ab af", 53, {53}, 0},
        {"ab af", 52, {20, 23}, 0},  // fits by advances alone, but not with the "f"'s overhang
        {"ab ja", 50, {50}, 0},  // a "j" inside the line overhangs nothing
        {"ab ja", 49, {20, 22}, 0},
    };
    for (const TCase& c : cases) {
        TTextLayout layout(c.Text, Wrapping(c.MaxWidth), measure);
        std::vector<int> widths;
        for (const TLayoutLine& line : layout.Lines())
            widths.push_back(line.Width);
        EXPECT_EQ(widths, c.Widths) << c.Text << " in " << c.MaxWidth;
        EXPECT_EQ(layout.Lines()[0].PenOffset, c.FirstPenOffset) << c.Text;
    }
}

TEST(TextEngineLayout, DecodesUtf8AndReplacesEachMalformedByte) {
    struct TCase {
        std::string Bytes;
        std::u32string Codes;
    };
    // A broken sequence gives one U+FFFD for each of its bytes, not one for the whole, and reading
    // goes on at the next byte, so an "A" after it survives. The literals before "A" are split
    // because A is a hex digit and would otherwise join the escape.
    const TCase cases[] = {
        {"A\xC3\xA9", U"A\u00E9"},
        {"\xEC\x9D\xBC", U"\uC77C"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xE2\x82", U"\uFFFD\uFFFD"},                    // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                    // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},          // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\x80" "A", U"\uFFFDA"},
        {"\xE2\x82" "A", U"\uFFFD\uFFFDA"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DecodeUtf8(c.Bytes), c.Codes);
}

TEST(TextEngineLayout, EncodesEachCharacterAsTheDecoderReadsItBackAndNoSurrogates) {
    std::string text;
    // The last two values, a surrogate and one past U+10FFFF, must add no bytes: the expected text
    // ends with the emoji, and stray bytes would decode to U+FFFD.
    for (char32_t ch : {U'A', U'\u00E9', U'\uC77C', U'\U0001F600', char32_t{0xD800}, char32_t{0x110000}})
        Graphics::AppendUtf8(text, ch);
    EXPECT_EQ(DecodeUtf8(text), U"A\u00E9\uC77C\U0001F600");
}

// ---- Measuring and drawing ----

TEST(TextEngineMeasure, DrawnInkLiesWithinTheMeasuredRectangle) {
    const std::string texts[] = {
        "The quick brown fox jumps over the lazy dog",
        "일반 버턴 MouseOver시 배경만 배경있는 버턴",
        "First line\nsecond line is a little longer\r\nthird",
        "&Options && settings for everyone",
    };
    const int widths[] = {30, 60, 90, 130, 200, 600};
    // The cross product of fonts, texts and widths takes in a Latin face with borrowed Hangul, a
    // Korean face and a bold one, each from one word to a line up to unbroken lines.
    for (const TFontRequest& font : {SansFont, KoreanFont, TFontRequest{"MS Sans Serif", -11, true}}) {
        for (const std::string& text : texts) {
            for (int width : widths) {
                const TRect rect{10, 10, 10 + width, 300};
                const TRect measured = Measure(font, text, rect, DT_WORDBREAK);
                // The surface is larger than the widest rectangle, which ends at 610, so that ink
                // leaving the measured area lands in the buffer and is seen.
                TSurface surface(700, 320);
                // DT_NOCLIP is needed here: with clipping, ink outside the rectangle would be cut
                // away and the check below would prove less.
                const int height = Draw(surface, font, text, rect, DT_WORDBREAK | DT_NOCLIP);
                const TRect ink = surface.InkBounds();
                SCOPED_TRACE(text + " width " + std::to_string(width));
                EXPECT_EQ(height, measured.Height());
                // The height must be a whole number of lines, with no extra space between or after
                // them.
                EXPECT_EQ(measured.Height() % LineHeight(font), 0);
                ASSERT_FALSE(ink.IsEmpty());
                // Intersecting with the measured rectangle leaves the ink bounds unchanged only if
                // they lie wholly inside it.
                EXPECT_EQ(ink.Intersect(measured), ink) << "ink " << ink.Left << "," << ink.Top << "-" << ink.Right
                                                        << "," << ink.Bottom << " measured right " << measured.Right
                                                        << " bottom " << measured.Bottom;
            }
        }
    }
}

TEST(TextEngineMeasure, WrapsBetweenWordsAtTheRectangleWidth) {
    const std::string text = "alpha beta gamma";
    // The limits are computed from the engine's own extents instead of fixed pixel numbers, so the
    // test holds for whichever font file is in use.
    const int twoWords = ExtentOf(SansFont, "alpha beta");
    const int widest = std::max({ExtentOf(SansFont, "alpha"), ExtentOf(SansFont, "beta"), ExtentOf(SansFont, "gamma")});
    struct TCase {
        int Width;
        int Lines;
        int MeasuredWidth;
    };
    // One pixel decides: at the width of "alpha beta" the text takes two lines, at one less it
    // takes three. The measured width is that of the widest line, not of the rectangle given, so
    // at width 5 it grows to the widest word.
    const TCase cases[] = {
        {ExtentOf(SansFont, text), 1, ExtentOf(SansFont, text)},
        {twoWords, 2, twoWords},
        {twoWords - 1, 3, widest},
        {5, 3, widest},  // each word stays whole even when wider than the rectangle
    };
    for (const TCase& c : cases) {
        // The rectangle starts with height 0, so the height read afterwards comes entirely from
        // the measuring.
        const TRect measured = Measure(SansFont, text, {0, 0, c.Width, 0}, DT_WORDBREAK);
        EXPECT_EQ(measured.Height(), c.Lines * LineHeight(SansFont)) << "width " << c.Width;
        EXPECT_EQ(measured.Width(), c.MeasuredWidth) << "width " << c.Width;
    }
    // Without DT_WORDBREAK the text keeps one line however narrow the rectangle.
    EXPECT_EQ(Measure(SansFont, text, {0, 0, 5, 0}, 0).Height(), LineHeight(SansFont));
}

TEST(TextEngineMeasure, LineHeightFollowsTheFontHeight) {
    const TFontMetrics metrics = Engine().Metrics(SansFont);
    EXPECT_GE(metrics.Height, 12);
    EXPECT_LE(metrics.Height, 14);
    // Ascent and descent must fill the line exactly, since other tests find the baseline by adding
    // Ascent to the top of the line.
    EXPECT_EQ(metrics.Height, metrics.Ascent + metrics.Descent);
    EXPECT_EQ(Engine().TextExtent(SansFont, "Hello").cy, metrics.Height);
    EXPECT_EQ(Engine().TextExtent(SansFont, "").cx, 0);

    for (int height : {-9, -11, -15, -24, 13, 20, 32}) {
        for (const char* name : {"MS Sans Serif", "맑은 고딕"}) {
            const TFontMetrics m = Engine().Metrics({name, height});
            SCOPED_TRACE(std::string(name) + " height " + std::to_string(height));
            // For -11 the height less the internal leading must be 10 to 12, while for 20 the full
            // height must be exactly 20.
            if (height > 0) {
                EXPECT_EQ(m.Height, height);  // a positive height is the whole cell
            } else {
                EXPECT_NEAR(m.Height - m.InternalLeading, -height, 1);  // a negative one is the em
            }
            EXPECT_GT(m.AverageCharWidth, 0);
        }
    }
}

// The summed darkness of black text on the background: grows with stroke weight.
long InkWeight(const TSurface& surface) {
    // Reads only the low byte, which is 200 in the background, so an untouched pixel adds 0 and a
    // black one 200. The sum is meaningful only for text darker than that, such as the default
    // black.
    long weight = 0;
    for (TPixel p : surface.Pixels)
        weight += long(Background & 0xFF) - long(p & 0xFF);
    return weight;
}

// Surface and rectangle have a fixed size, so the weights of two fonts can be compared directly.
// Text wider than 200 pixels would be cut off and weigh too little.
long InkWeightOf(const TFontRequest& font, const std::string& text) {
    TSurface surface(200, 30);
    Draw(surface, font, text, {0, 0, 200, 30}, DT_SINGLELINE);
    return InkWeight(surface);
}

TEST(TextEngineMeasure, BoldIsWiderAndHeavierThanRegular) {
    TFontRequest bold = SansFont;
    bold.Bold = true;
    EXPECT_GT(ExtentOf(bold, "Button caption"), ExtentOf(SansFont, "Button caption"));
    // Hangul keeps its square cells in bold (in NanumGothic, Latin too), so there only the strokes grow.
    for (const char* name : {"MS Sans Serif", "맑은 고딕"}) {
        const TFontRequest regular{name, -12};
        TFontRequest heavy = regular;
        heavy.Bold = true;
        // Different files show that the bold face is a real one and not the regular face
        // thickened.
        EXPECT_NE(Engine().FaceFileFor(heavy), Engine().FaceFileFor(regular)) << name;
        // Asks for at least a fifth more ink: a regular weight of 1000 must be beaten by more than
        // 1200. Multiplying before dividing keeps the integer arithmetic exact enough.
        for (const char* text : {"Button caption", "배경있는 버턴"})
            EXPECT_GT(InkWeightOf(heavy, text), InkWeightOf(regular, text) * 6 / 5) << name << " " << text;
    }
}

TEST(TextEngineMeasure, SynthesisesBoldForAFaceWithoutABoldFile) {
    const TFontRequest regular{"DejaVu Math TeX Gyre", -14};
    TFontRequest bold = regular;
    bold.Bold = true;
    // Synthetic bold is used only when bold and regular resolve to the same file, so with a
    // separate bold file there is nothing to test.
    if (Engine().FaceFileFor(bold) != Engine().FaceFileFor(regular))
        GTEST_SKIP() << "this machine has a bold file for " << regular.Name;
    // The advances must grow together with the strokes, or thickened letters would run into each
    // other.
    EXPECT_GT(ExtentOf(bold, "Emboldened"), ExtentOf(regular, "Emboldened"));
    EXPECT_GT(InkWeightOf(bold, "llll"), InkWeightOf(regular, "llll") * 6 / 5);
}

TEST(TextEngineMeasure, ChoosesTheStandInFaces) {
    // Looks for a part of the name only, because the folder and the rest of the file name depend
    // on the machine.
    EXPECT_NE(Engine().FaceFileFor(SansFont).find("DejaVuSans"), std::string::npos);
    for (const char* name : {"맑은 고딕", "Malgun Gothic", "굴림", "Gulim", "돋움"})
        EXPECT_NE(Engine().FaceFileFor({name, -12}).find("NanumGothic"), std::string::npos) << name;
}

// ---- Drawing ----

TEST(TextEngineDraw, AcceleratorIsUnderlinedAndTheAmpersandIsNotDrawn) {
    // The rectangle starts at (4, 4), not at the origin, so that a position computed without its
    // left or top would show.
    const TRect rect{4, 4, 120, 30};
    TSurface prefixed(130, 34), plain(130, 34);
    Draw(prefixed, SansFont, "&File", rect, DT_SINGLELINE, 0x0000FF);
    // The same word without a prefix serves as the reference: the two drawings may differ only by
    // the underline.
    Draw(plain, SansFont, "File", rect, DT_SINGLELINE | DT_NOPREFIX, 0x0000FF);

    const TFontMetrics metrics = Engine().Metrics(SansFont);
    const int baseline = rect.Top + metrics.Ascent;  // the first row below the baseline
    const TRect aboveBaseline{0, 0, 130, baseline};
    EXPECT_EQ(prefixed.Block(aboveBaseline), plain.Block(aboveBaseline));  // the same glyphs, no "&"

    // One solid row in the text colour under exactly the "F".
    const int fWidth = ExtentOf(SansFont, "F");
    // No letter of "File" reaches below the baseline, so ink found there belongs to the underline;
    // the last check confirms this on the plain drawing.
    const TRect underline = prefixed.InkBounds({0, baseline, 130, rect.Top + metrics.Height});
    // Using the found top on both sides pins the left and right ends and the thickness of one row.
    // The two checks that follow limit the row itself.
    EXPECT_EQ(underline, (TRect{rect.Left, underline.Top, rect.Left + fWidth, underline.Top + 1}));
    EXPECT_GE(underline.Top, baseline + 1);
    EXPECT_LE(underline.Top, baseline + 2);
    // The colour must match exactly, so the line is drawn at full strength and not blended like
    // the edges of glyphs.
    for (int x = underline.Left; x < underline.Right; ++x)
        EXPECT_EQ(prefixed.At(x, underline.Top), PixelFromRGB(0x0000FF));
    EXPECT_FALSE(plain.HasInk({0, baseline, 130, rect.Top + metrics.Height}));
}

TEST(TextEngineDraw, DoubleAmpersandDrawsOneAmpersand) {
    // ExtentOf sees a literal "A&B" while DrawText has to reduce "A&&B" to it, so equal widths
    // show that one ampersand was dropped. Likewise, the trailing one in "File&" must take no
    // room.
    EXPECT_EQ(ExtentOf(SansFont, "A&B"), Measure(SansFont, "A&&B", {}, DT_SINGLELINE).Width());
    EXPECT_EQ(ExtentOf(SansFont, "File"), Measure(SansFont, "File&", {}, DT_SINGLELINE).Width());
    TSurface doubled(80, 20), single(80, 20);
    Draw(doubled, SansFont, "A&&B", {0, 0, 80, 20}, DT_SINGLELINE);
    Draw(single, SansFont, "A&B", {0, 0, 80, 20}, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(doubled.Pixels, single.Pixels);
}

TEST(TextEngineDraw, KoreanInALatinFontBorrowsRealGlyphs) {
    const std::u32string syllables = U"일반버턴";
    for (char32_t ch : syllables)
        EXPECT_TRUE(Engine().HasGlyphFor(SansFont, ch)) << std::hex << unsigned(ch);
    // A private use character stands for one without a glyph, which shows that HasGlyphFor can
    // also answer no.
    EXPECT_FALSE(Engine().HasGlyphFor(SansFont, U'\U0010FFFD'));

    // Each syllable's cell holds ink, and the four cells differ, so they are not "missing glyph" boxes.
    // Each syllable's cell runs from the extent of the text before it to the extent including it.
    const std::pair<std::string, std::string> cellEdges[] = {
        {"", "일"}, {"일", "일반"}, {"일반 ", "일반 버"}, {"일반 버", "일반 버턴"}};
    TSurface surface(120, 20);
    Draw(surface, SansFont, "일반 버턴", {0, 0, 120, 20}, DT_SINGLELINE);
    std::vector<std::vector<TPixel>> cells;
    for (const auto& [before, through] : cellEdges) {
        // Extents of growing prefixes give the pen positions, and so the edges of each cell in a
        // line drawn from x = 0.
        const TRect cell{ExtentOf(SansFont, before), 0, ExtentOf(SansFont, through), 20};
        EXPECT_GE(cell.Width(), 8) << through;
        EXPECT_TRUE(surface.HasInk(cell)) << through;
        cells.push_back(surface.Block(cell));
    }
    // Compares each pair once. Missing glyph boxes would look alike in all four cells.
    for (std::size_t a = 0; a < cells.size(); ++a)
        for (std::size_t b = a + 1; b < cells.size(); ++b)
            EXPECT_NE(cells[a], cells[b]) << "syllables " << a << " and " << b;
}

// The sizes of one file share its face: each must be made current again before it renders.
TEST(TextEngineDraw, SizesOfOneFileOpenItOnceAndKeepTheirOwnSize) {
    // The two requests differ only in height, so they need the same font file at two sizes.
    const TFontRequest small{"DejaVu Sans", -12, false, true}, large{"DejaVu Sans", -30, false, true};
    const std::size_t filesBefore = Engine().OpenFontFileCount();
    // The order matters: small, large, then small again with a letter that "WAVE" does not
    // contain, so that this test has not yet asked for it at the small size.
    const int smallWave = Engine().TextExtent(small, "WAVE").cx;
    const int largeY = Engine().TextExtent(large, "Y").cx;
    // "Y" is rendered at the small size only now, after the large one was last in use.
    const int smallY = Engine().TextExtent(small, "Y").cx;
    // At -30 against -12 the large "Y" is about 2.5 times as wide. Had the small one been rendered
    // with the size left from the large one, the widths would be equal and this would fail.
    EXPECT_LT(2 * smallY, largeY);
    EXPECT_EQ(Engine().TextExtent(small, "WAVE").cx, smallWave);
    // The limit is an upper one because an earlier test may already have opened the file, in which
    // case the count does not grow.
    EXPECT_LE(Engine().OpenFontFileCount(), filesBefore + 1);
}

TEST(TextEngineDraw, SameCaptionTwiceGivesSamePixelsAndRendersNothingNew) {
    const TFontRequest font{"맑은 고딕", -12, true};
    TSurface first(160, 20), second(160, 20);
    Draw(first, font, "MouseOver시 배경만", {0, 0, 160, 20}, DT_SINGLELINE | DT_CENTER, 0xFF0000);
    // Read after the first drawing, which may have to render glyphs; the second must find them in
    // the cache and leave the count alone.
    const std::size_t rendered = Engine().RenderedGlyphCount();
    Draw(second, font, "MouseOver시 배경만", {0, 0, 160, 20}, DT_SINGLELINE | DT_CENTER, 0xFF0000);
    EXPECT_EQ(first.Pixels, second.Pixels);
    EXPECT_EQ(Engine().RenderedGlyphCount(), rendered);
    // Guards against a hollow success, since two blank surfaces would also be equal.
    EXPECT_TRUE(first.HasInk({0, 0, 160, 20}));
}

TEST(TextEngineDraw, AlignmentShiftsTheLeftAlignedDrawing) {
    const int width = 200, height = 40;
    const std::string texts[] = {"Centre me", "배경있는 버턴", "W"};
    for (const std::string& text : texts) {
        const int extent = ExtentOf(SansFont, text);
        const int lineHeight = LineHeight(SansFont);
        struct TCase {
            unsigned Flags;
            int Dx;
            int Dy;
        };
        // Dx and Dy are the expected shifts from the left and top aligned drawing. Odd remainders
        // round down: an extent of 61 in 200 gives (200 - 61) / 2 = 69.
        const TCase cases[] = {
            {DT_SINGLELINE | DT_CENTER, (width - extent) / 2, 0},
            {DT_SINGLELINE | DT_RIGHT, width - extent, 0},
            {DT_SINGLELINE | DT_VCENTER, 0, (height - lineHeight) / 2},
            {DT_SINGLELINE | DT_BOTTOM, 0, height - lineHeight},
            {DT_VCENTER, 0, 0},  // vertical alignment needs DT_SINGLELINE
            {DT_SINGLELINE | DT_LEFT | DT_RTLREADING, 0, 0},
        };
        TSurface left(width, height);
        Draw(left, SansFont, text, {0, 0, width, height}, DT_SINGLELINE);
        // Taken from the ink and not from the rectangle, because glyphs may start a little inside
        // their advance.
        const TRect leftInk = left.InkBounds();
        for (const TCase& c : cases) {
            TSurface aligned(width, height);
            Draw(aligned, SansFont, text, {0, 0, width, height}, c.Flags);
            TRect expected = leftInk;
            Types::OffsetRect(expected, c.Dx, c.Dy);
            EXPECT_EQ(aligned.InkBounds(), expected) << text << " flags " << std::hex << c.Flags;
            // Equal bounds could still hide different pixels. Comparing the blocks shows that
            // alignment moves the text by whole pixels without rendering it differently.
            EXPECT_EQ(aligned.Block(expected), left.Block(leftInk)) << text << " flags " << std::hex << c.Flags;
        }
    }
}

TEST(TextEngineDraw, CentredLinesHaveEqualMargins) {
    // These words read the same when mirrored, so the blank space inside their first and last
    // letters is about equal and the ink itself should be centred.
    for (const char* text : {"HIH", "OHO", "MOM"}) {
        for (int width : {60, 61, 90}) {
            TSurface surface(100, 20);
            Draw(surface, SansFont, text, {0, 0, width, 20}, DT_SINGLELINE | DT_CENTER);
            const TRect ink = surface.InkBounds();
            // The right edge is exclusive, so width - ink.Right is the right margin. One pixel of
            // difference is allowed because an odd remainder cannot be split evenly.
            EXPECT_LE(std::abs(ink.Left - (width - ink.Right)), 1) << text << " in " << width;
        }
    }
}

TEST(TextEngineDraw, ClipsToTheRectangleAndTheTargetClip) {
    const std::string text = "Clipped text runs past";
    const TRect rect{10, 5, 50, 12};  // narrower and shorter than the text
    struct TCase {
        unsigned Flags;
        TRect TargetClip;
        TRect Allowed;
    };
    // Clipping uses the overlap of the rectangle and the target's clip. DT_NOCLIP lifts only the
    // rectangle's limit, so the target's clip still cuts in the last case.
    const TCase cases[] = {
        {DT_SINGLELINE, {0, 0, 200, 40}, rect},
        {DT_SINGLELINE, {20, 0, 200, 40}, {20, 5, 50, 12}},
        {DT_SINGLELINE | DT_NOCLIP, {0, 0, 200, 40}, {0, 0, 200, 40}},
        {DT_SINGLELINE | DT_NOCLIP, {0, 0, 30, 40}, {0, 0, 30, 40}},
    };
    for (const TCase& c : cases) {
        TSurface surface(200, 40);
        TTextTarget target = surface.Target(c.TargetClip);
        // A fresh copy for each case, as DrawText takes the rectangle by reference.
        TRect r = rect;
        Engine().DrawText(&target, SansFont, text, r, c.Flags, Black);
        const TRect ink = surface.InkBounds();
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_EQ(ink.Intersect(c.Allowed), ink) << "flags " << std::hex << c.Flags;
    }
    // Shows that the text really runs past the rectangle; otherwise the clipped cases would pass
    // with nothing to cut.
    TSurface unclipped(200, 40);
    Draw(unclipped, SansFont, text, rect, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(unclipped.InkBounds().Right, rect.Right);
}

TEST(TextEngineDraw, OriginMovesTheDrawing) {
    TSurface plain(100, 30), moved(100, 30);
    Draw(plain, SansFont, "Origin", {0, 0, 60, 20}, DT_SINGLELINE);
    // The rectangle stays at (0, 0) in the caller's coordinates; only the origin moves the result
    // by 7 and 5 in the buffer.
    TTextTarget target = moved.Target({0, 0, 100, 30}, {7, 5});
    TRect rect{0, 0, 60, 20};
    Engine().DrawText(&target, SansFont, "Origin", rect, DT_SINGLELINE, Black);
    TRect expected = plain.InkBounds();
    // Must be read before `expected` is shifted, since the block belongs to the position in the
    // plain drawing.
    const auto expectedPixels = plain.Block(expected);
    Types::OffsetRect(expected, 7, 5);
    EXPECT_EQ(moved.InkBounds(), expected);
    EXPECT_EQ(moved.Block(expected), expectedPixels);
}

TEST(TextEngineDraw, KeepsOpaquePixelsOpaqueAndBlendsTowardsTheColour) {
    TSurface surface(120, 20);
    Draw(surface, SansFont, "Anti-aliased", {0, 0, 120, 20}, DT_SINGLELINE, 0x00FF00);
    int partial = 0;
    for (TPixel p : surface.Pixels) {
        // Blending partly covered pixels must leave the alpha at 255, or the buffer would turn
        // translucent at the edges of the letters.
        EXPECT_EQ(p >> 24, 0xFFu);
        if (p != Background && p != PixelFromRGB(0x00FF00))
            ++partial;
    }
    EXPECT_GT(partial, 0);  // anti-aliased edges
}

TEST(TextEngineDraw, UnderlineAndStrikeOutSpanTheLine) {
    TFontRequest styled = SansFont;
    styled.Underline = true;
    styled.StrikeOut = true;
    TSurface plain(100, 20), lined(100, 20);
    Draw(plain, SansFont, "a b", {0, 0, 100, 20}, DT_SINGLELINE);
    Draw(lined, styled, "a b", {0, 0, 100, 20}, DT_SINGLELINE);
    const int extent = ExtentOf(SansFont, "a b");
    // Counts the rows inked without a gap from 0 to the text's extent. The space between the
    // letters is empty in the glyphs themselves, so a full row must come from a line; underline
    // and strike-out make two.
    int fullRows = 0;
    for (int y = 0; y < 20; ++y) {
        bool full = true;
        for (int x = 0; x < extent; ++x)
            full = full && lined.IsInk(x, y);
        fullRows += full;
    }
    EXPECT_GE(fullRows, 2);
    // The lines end where the text's advance ends, not at the right edge of the rectangle.
    EXPECT_EQ(lined.InkBounds().Right, extent);
}

TEST(TextEngineDraw, RejectsAMissingOrBrokenTarget) {
    TRect rect{0, 0, 50, 20};
    // Without DT_CALCRECT there must be somewhere to draw, so a null target is refused with an
    // exception and not silently ignored.
    EXPECT_THROW(Engine().DrawText(nullptr, SansFont, "x", rect, 0, Black), Sysutils::EInvalidGraphicOperation);
    TSurface surface(10, 10);
    TTextTarget narrowStride = surface.Target();
    // A stride of 5 for rows of 10 pixels would make the rows overlap, so the engine must reject
    // it before drawing.
    narrowStride.Stride = 5;
    EXPECT_THROW(Engine().DrawText(&narrowStride, SansFont, "x", rect, 0, Black), Sysutils::EInvalidGraphicOperation);
    // When only measuring, a null target is valid. Empty text returns 0 and shrinks the 50 by 20
    // rectangle to nothing.
    EXPECT_EQ(Engine().DrawText(nullptr, SansFont, "", rect, DT_CALCRECT, Black), 0);
    EXPECT_EQ(rect, (TRect{0, 0, 0, 0}));
}

TEST(TextEngineDraw, MalformedTextAndOddHeightsDoNotFail) {
    // The explicit length of 10 keeps the NUL and the six characters after it, where the plain
    // literal would end at "nul". The other texts are invalid UTF-8, control characters and
    // ampersands with nothing to mark.
    const std::string texts[] = {"\xFF\xFE\xC0", std::string("nul\0inside", 10), "\t\x01\x7F", "&", "&&&"};
    // Zero, one pixel and huge sizes of both signs, drawn into 40 by 40 pixels so that large
    // glyphs must also be cut to the buffer. Only the absence of an exception is checked, not the
    // picture.
    for (int height : {0, 1, -1, 100000, -100000}) {
        for (const std::string& text : texts) {
            TSurface surface(40, 40);
            TRect rect{0, 0, 40, 40};
            EXPECT_NO_THROW(Draw(surface, {"MS Sans Serif", height}, text, rect, DT_WORDBREAK));
        }
    }
}
