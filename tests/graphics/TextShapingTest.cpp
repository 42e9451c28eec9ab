// Tests of shaped text: joining, conjuncts, marks, bidirectional order, wrapping, accelerators and
// colour emoji, on the faces the project installs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vcl/graphics/FontFace.h"
#include "vcl/graphics/TextEngine.h"
#include "vcl/graphics/TextLayout.h"

using namespace Graphics;
using Types::TRect;

namespace {

// Lays out short captions through the shared text engine and checks the clusters, glyphs and pen
// positions that come back. Where ink matters, a caption is painted into a white in-memory surface
// and read back pixel by pixel. Characters, clusters and glyphs are separate index spaces: a
// cluster spans a range of characters and a range of glyphs, and a line gives its clusters in
// drawing order through VisualAt. The expected values depend on the installed faces.
constexpr TPixel Background = MakePixel(255, 255, 255);

const TFontRequest SansFont{"MS Sans Serif", -16};
const TFontRequest ArabicFont{"Noto Sans Arabic", -16};

TTextEngine& Engine() { return TTextEngine::Instance(); }

// Flags replace the default rather than add to it, so a caller that passes its own must name
// DT_SINGLELINE again.
TTextLayout LaidOut(const std::string& text, unsigned flags = DT_SINGLELINE, const TFontRequest& font = SansFont,
                    int maxWidth = 0) {
    return Engine().LaidOut(font, text, flags, maxWidth);
}

std::vector<unsigned> GlyphIndices(const TTextLayout& layout) {
    std::vector<unsigned> indices;
    for (const TLayoutGlyph& glyph : layout.Glyphs()) indices.push_back(glyph.Index);
    return indices;
}

// The line's characters in the order they are drawn, each cluster's own in logical order.
std::u32string VisualText(const TTextLayout& layout, const TLayoutLine& line) {
    std::u32string text;
    for (int k = 0; k < line.Count(); ++k) {
        const TLayoutCluster& cluster = layout.Clusters()[line.VisualAt(k)];
        for (int c = cluster.CharStart; c < cluster.CharEnd; ++c) text += layout.Chars()[c].Code;
    }
    return text;
}

// The left pen position of each cluster in its line, by cluster index.
std::vector<int> ClusterPens(const TTextLayout& layout, const TLayoutLine& line) {
    // The result covers the clusters of the whole layout, so those of other lines keep -1.
    std::vector<int> pens(layout.Clusters().size(), -1);
    int pen = line.PenOffset;
    for (int k = 0; k < line.Count(); ++k) {
        // The pen is stored before the advance is added: with PenOffset 10 and advances 8 and 6,
        // the leftmost cluster gets 10 and the next 18.
        pens[line.VisualAt(k)] = pen;
        pen += layout.Clusters()[line.VisualAt(k)].Metrics.Advance;
    }
    return pens;
}

// Gives -1 for an index no cluster covers. Callers use the result as an index at once, so they
// must pass a character that exists.
int ClusterOf(const TTextLayout& layout, int charIndex) {
    for (std::size_t i = 0; i < layout.Clusters().size(); ++i)
        if (layout.Clusters()[i].CharStart <= charIndex && charIndex < layout.Clusters()[i].CharEnd)
            return static_cast<int>(i);
    return -1;
}

struct TInk {
    int Top;     // rows above the baseline, of the ink's top
    int Bottom;  // of its bottom
};
// Both values grow upward: a mark placed at Y 3 whose bitmap has Top 10 and Height 4 has ink from
// 13 down to 9.
TInk InkOf(const TLayoutGlyph& placed) {
    return {placed.Y + placed.Glyph->Top, placed.Y + placed.Glyph->Top - placed.Glyph->Height};
}

// Pixel (x, y) sits at y * Width + x, and At does no range check. Target hands out a pointer into
// Pixels, so it holds good while the surface lives and Pixels is not resized.
struct TSurface {
    int Width, Height;
    std::vector<TPixel> Pixels;
    TSurface(int width, int height) : Width(width), Height(height), Pixels(std::size_t(width) * height, Background) {}
    TTextTarget Target() { return {Pixels.data(), Width, Height, Width, {0, 0, Width, Height}, {}, {}}; }
    TPixel At(int x, int y) const { return Pixels[std::size_t(y) * Width + x]; }
    TRect InkBounds() const {
        // Starts inside out so that the first inked pixel sets all four sides: a lone pixel at (5,
        // 7) gives {5, 7, 6, 8}, with Right and Bottom exclusive.
        TRect ink{Width, Height, 0, 0};
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (At(x, y) != Background)
                    ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                           std::max(ink.Bottom, y + 1)};
        return ink.IsEmpty() ? TRect{} : ink;
    }
};

int Draw(TSurface& surface, const std::string& text, TRect rect, unsigned flags, const TFontRequest& font = SansFont,
         std::uint32_t color = 0) {
    TTextTarget target = surface.Target();
    return Engine().DrawText(&target, font, text, rect, flags, color);
}

bool IsColoured(TPixel p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    // Black blended into white keeps the three channels equal, a spread of 0. A pixel of 0xFFCC33
    // has channels 255, 204 and 51, a spread of 204, and counts as coloured.
    return std::max({r, g, b}) - std::min({r, g, b}) > 60;
}

}  // namespace

// ---- Shaping ----

TEST(TextShaping, ArabicLettersJoinAndTheFirstIsRightmost) {
    const std::string word = "مرحبا";
    const TTextLayout joined = LaidOut(word, DT_SINGLELINE, ArabicFont);
    // Each letter alone is drawn in its isolated form.
    std::vector<unsigned> isolated;
    // Each of these letters takes two bytes in UTF-8, hence the step of two.
    for (std::size_t i = 0; i < word.size(); i += 2) {
        const std::vector<unsigned> one = GlyphIndices(LaidOut(word.substr(i, 2), DT_SINGLELINE, ArabicFont));
        isolated.insert(isolated.begin(), one.begin(), one.end());  // right to left
    }
    const std::vector<unsigned> forms = GlyphIndices(joined);
    ASSERT_EQ(forms.size(), isolated.size());
    int differing = 0;
    for (std::size_t i = 0; i < forms.size(); ++i) differing += forms[i] != isolated[i];
    // Reh does not join the letter after it, so the word falls into two joined groups, meem-reh
    // and hah-beh-alef. Every letter still has a joined neighbour, so up to five can differ and
    // four are required.
    EXPECT_GE(differing, 4) << "joined letters take their initial, medial and final forms";
    const TLayoutLine& line = joined.Lines().at(0);
    EXPECT_EQ(joined.Clusters()[line.VisualAt(line.Count() - 1)].CharStart, 0);
    EXPECT_EQ(joined.Clusters()[line.VisualAt(0)].CharEnd, 5);
}

TEST(TextShaping, ClustersJoinCharactersIntoFewerGlyphs) {
    struct TCase {
        const char* Name;
        std::string Text;
        int CodePoints;
    };
    // The counts are code points, not bytes: the conjunct is consonant, virama, consonant and
    // vowel sign, the jamo spell two syllables of three, and the joined emoji is two pictures with
    // a zero width joiner between them.
    const TCase cases[] = {
        {"Devanagari conjunct", "स्ते", 4},
        {"Hangul conjoining jamo", "\u1112\u1161\u11AB\u1100\u1173\u11AF", 6},
        {"emoji with a skin tone", "👍🏽", 2},
        {"flag", "🇫🇷", 2},
        {"joined emoji", "👩‍💻", 3},
    };
    for (const TCase& c : cases) {
        const TTextLayout layout = LaidOut(c.Text);
        EXPECT_EQ(static_cast<int>(layout.Chars().size()), c.CodePoints) << c.Name;
        EXPECT_LT(layout.Glyphs().size(), layout.Chars().size()) << c.Name;
        // Index 0 is a font's missing glyph, so a low glyph count cannot pass on characters the
        // fonts lack.
        for (const TLayoutGlyph& glyph : layout.Glyphs()) EXPECT_NE(glyph.Index, 0u) << c.Name << ": a missing glyph";
    }
}

TEST(TextShaping, DevanagariVowelSignIsDrawnBeforeItsConsonant) {
    const TTextLayout layout = LaidOut("नि");
    ASSERT_EQ(layout.Clusters().size(), 1u);
    ASSERT_EQ(layout.Glyphs().size(), 2u);
    // The sign comes second in the text and first on the line.
    const TLayoutGlyph& sign = layout.Glyphs()[0];
    const TLayoutGlyph& consonant = layout.Glyphs()[1];
    EXPECT_LT(sign.X + sign.Glyph->Left, consonant.X + consonant.Glyph->Left);
}

TEST(TextShaping, MarksSitAboveTheirBaseAndAboveEachOther) {
    struct TCase {
        const char* Name;
        std::string Text;
        TFontRequest Font;
    };
    const TFontRequest notoSans{"Noto Sans", -16};
    const TCase cases[] = {
        {"ring above x", "x\u030A", SansFont},
        {"two marks above x", "x\u0302\u0303", notoSans},
        {"Thai tone mark above an upper vowel", "กิ่", SansFont},
    };
    for (const TCase& c : cases) {
        const TTextLayout layout = LaidOut(c.Text, DT_SINGLELINE, c.Font);
        ASSERT_EQ(layout.Clusters().size(), 1u) << c.Name;
        const std::vector<TLayoutGlyph>& glyphs = layout.Glyphs();
        // Glyph 0 is the base, and the loop compares each later glyph with the one before it. A
        // single ready-made glyph would leave nothing to compare.
        ASSERT_GE(glyphs.size(), 2u) << c.Name;
        for (std::size_t i = 1; i < glyphs.size(); ++i) {
            // Each mark's ink starts no lower than the top of what it stands on, less a pixel of overlap.
            EXPECT_GE(InkOf(glyphs[i]).Bottom, InkOf(glyphs[i - 1]).Top - 1) << c.Name << " mark " << i;
            EXPECT_GT(InkOf(glyphs[i]).Top, InkOf(glyphs[i - 1]).Top) << c.Name << " mark " << i;
        }
    }
}

TEST(TextShaping, LatinKeepsOneGlyphPerCharacterWithoutKerning) {
    // The text holds pairs that fonts often kern, such as AV, and fi, which is often a ligature.
    // Equal counts rule out the ligature; the advances checked below rule out kerning.
    const TTextLayout layout = LaidOut("AVATAR fi Wo");
    EXPECT_EQ(layout.Glyphs().size(), layout.Chars().size());
    // A cluster without glyphs is compared with itself, so an empty range is not used to index
    // Glyphs().
    for (const TLayoutCluster& cluster : layout.Clusters())
        EXPECT_EQ(cluster.Metrics.Advance, cluster.GlyphEnd > cluster.GlyphStart
                                               ? layout.Glyphs()[cluster.GlyphStart].Glyph->Advance
                                               : cluster.Metrics.Advance);
}

// ---- Bidirectional order ----

TEST(TextShaping, LinesAreInVisualOrderInBothParagraphDirections) {
    struct TCase {
        std::string Text;
        bool RightToLeft;
        std::u32string Visual;
    };
    // A digit after Hebrew stays in the right-to-left run, so it lands left of the word even when
    // the paragraph runs left to right. The final exclamation mark has no direction of its own and
    // follows the paragraph, which moves it to the left end under DT_RTLREADING.
    const TCase cases[] = {
        {"שלום עולם", false, U"םלוע םולש"},
        {"שלום עולם", true, U"םלוע םולש"},
        {"Open שלום 3", false, U"Open 3 םולש"},
        {"Open שלום 3", true, U"3 םולש Open"},
        {"Hello, world!", true, U"!Hello, world"},
        {"Hello, world!", false, U"Hello, world!"},
        // Between Hebrew words the numbers read right to left too; the brackets are drawn mirrored.
        {"אבג (1 2) דה", false, U"הד )2 1( גבא"},
    };
    for (const TCase& c : cases) {
        const TTextLayout layout = LaidOut(c.Text, DT_SINGLELINE | (c.RightToLeft ? DT_RTLREADING : 0));
        ASSERT_EQ(layout.Lines().size(), 1u);
        EXPECT_EQ(VisualText(layout, layout.Lines()[0]), c.Visual) << c.Text << (c.RightToLeft ? " (rtl)" : "");
    }
}

TEST(TextShaping, ArabicBesideLatinAndDigitsInBothDirections) {
    // "Open ملف 3": the Arabic word's clusters run right to left; the digit stays beside it on the side
    // its paragraph puts it.
    for (bool rightToLeft : {false, true}) {
        const TTextLayout layout = LaidOut("Open ملف 3", DT_SINGLELINE | (rightToLeft ? DT_RTLREADING : 0));
        const TLayoutLine& line = layout.Lines().at(0);
        const std::vector<int> pens = ClusterPens(layout, line);
        // Character indices: O is 0, meem 5, feh 7 and the digit 9. From left to right the
        // expected order is Open, 3, feh, meem, or 3, feh, meem, Open with DT_RTLREADING.
        const int open = pens[ClusterOf(layout, 0)], digit = pens[ClusterOf(layout, 9)];
        const int meem = pens[ClusterOf(layout, 5)], feh = pens[ClusterOf(layout, 7)];
        EXPECT_GT(meem, feh) << "the first Arabic letter is right of the last";
        if (rightToLeft) {
            EXPECT_LT(digit, feh);
            EXPECT_GT(open, meem);
        } else {
            EXPECT_LT(open, digit);
            EXPECT_LT(digit, feh);
        }
    }
}

// ---- Lines, accelerators and measuring ----

TEST(TextShaping, WrappingNeverSeparatesABaseFromItsMarks) {
    struct TCase {
        std::string Text;
        unsigned Flags;
    };
    const TCase cases[] = {
        {"x\u0302 y\u0303 \u0301z w\u0302\u0303", 0},
        {"नमस्ते दुनिया नमस्ते", 0},
        {"ที่ ป่า ฝั่ง กิ่ง", 0},
        {"مرحبا بالعالم مرحبا", DT_RTLREADING},
    };
    for (const TCase& c : cases) {
        // Width 1 is too narrow for the text, so it forces a break wherever one is allowed; the
        // check that Start is below End makes sure a line still takes at least one cluster.
        for (int width : {1, 20, 40}) {
            const TTextLayout layout = LaidOut(c.Text, DT_WORDBREAK | c.Flags, SansFont, width);
            EXPECT_GT(layout.Lines().size(), 1u) << c.Text << " at " << width;
            // The inner loop skips a cluster's first character because a space may open one: in
            // the first caption a combining acute directly follows a space.
            for (const TLayoutCluster& cluster : layout.Clusters())
                for (int ch = cluster.CharStart + 1; ch < cluster.CharEnd; ++ch)
                    EXPECT_NE(layout.Chars()[ch].Code, U' ') << "a space inside a cluster of " << c.Text;
            for (const TLayoutLine& line : layout.Lines()) {
                ASSERT_LT(line.Start, line.End) << c.Text;
                // U+0300 to U+036F is the Combining Diacritical Marks block, the source of the
                // first caption's marks.
                const char32_t first = layout.Chars()[layout.Clusters()[line.Start].CharStart].Code;
                EXPECT_FALSE(first >= 0x300 && first < 0x370) << "a line of " << c.Text << " starts with a mark";
            }
        }
    }
}

TEST(TextShaping, AcceleratorUnderlinesItsClusterInArabic) {
    const std::string caption = "مر&حبا";
    const TTextLayout layout = LaidOut(caption, DT_SINGLELINE, ArabicFont);
    const TLayoutLine& line = layout.Lines().at(0);
    // The ampersand is not counted as a character: meem is 0, reh 1 and hah, the marked letter, 2.
    const int cluster = ClusterOf(layout, 2);
    ASSERT_TRUE(layout.Clusters()[cluster].Accelerator);
    const int left = ClusterPens(layout, line)[cluster];
    const int right = left + layout.Clusters()[cluster].Metrics.Advance;

    // The same word is drawn in the same place with and without the ampersand, so differing pixels
    // belong to the underline. The rectangle starts at x 0, which lets surface columns be compared
    // directly with layout pens.
    TSurface plain(120, 40), marked(120, 40);
    Draw(plain, "مرحبا", {0, 0, 120, 40}, DT_SINGLELINE, ArabicFont);
    Draw(marked, caption, {0, 0, 120, 40}, DT_SINGLELINE, ArabicFont);
    int first = -1, last = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            if (plain.At(x, y) != marked.At(x, y)) {
                first = first < 0 ? x : std::min(first, x);
                last = std::max(last, x);
            }
    ASSERT_GE(first, 0) << "no underline was drawn";
    EXPECT_EQ(first, left);
    // The last differing column is inclusive and right is exclusive, hence the added one.
    EXPECT_EQ(last + 1, right);
    // The letter is the third from the right: its underline lies right of the line's middle.
    EXPECT_GT(first + last, line.Width / 2);
}

TEST(TextShaping, MeasuringAgreesWithDrawingForEveryScript) {
    const std::string captions[] = {"مرحبا بالعالم",  "שלום עולם", "Open ملف 3", "नमस्ते दुनिया",
                                    "ที่ ป่า ฝั่ง กิ่ง", "OK 👍 👍🏽 🇫🇷 👩‍💻", "A\u030A x\u0302\u0303 한글",
                                    "E&xit ملف &3"};
    for (const std::string& caption : captions) {
        for (unsigned direction : {0u, DT_RTLREADING}) {
            for (int width : {0, 50, 400}) {
                const unsigned flags = direction | DT_CENTER | (width ? DT_WORDBREAK : DT_SINGLELINE);
                // The rectangle starts without height and DT_CALCRECT fills it in. Its offset of
                // 20 and 10 leaves room for ink that strays left or above to be seen.
                TRect measured{20, 10, 20 + width, 10};
                Engine().DrawText(nullptr, SansFont, caption, measured, flags | DT_CALCRECT, 0);
                // The spare 40 pixels and DT_NOCLIP let overflow on the right and below show up
                // instead of being cut off, which would hide a measuring error.
                TSurface surface(measured.Right + 40, measured.Bottom + 40);
                const int height = Draw(surface, caption, measured, flags | DT_NOCLIP);
                EXPECT_EQ(height, measured.Height()) << caption << " at " << width;
                const TRect ink = surface.InkBounds();
                ASSERT_FALSE(ink.IsEmpty()) << caption;
                EXPECT_GE(ink.Left, measured.Left) << caption << " at " << width << " dir " << direction;
                EXPECT_LE(ink.Right, measured.Right) << caption << " at " << width << " dir " << direction;
                EXPECT_GE(ink.Top, measured.Top) << caption;
                EXPECT_LE(ink.Bottom, measured.Bottom) << caption;
            }
        }
    }
}

// ---- Colour emoji ----

TEST(TextShaping, EmojiAreDrawnInColourAsAFallbackAndWhenNamed) {
    const TFontRequest fonts[] = {SansFont, {"Noto Color Emoji", -16}, {"MS Sans Serif", -40}};
    for (const TFontRequest& font : fonts) {
        TSurface surface(160, 60);
        Draw(surface, "OK 👍", {0, 0, 160, 60}, DT_SINGLELINE, font);
        // The text colour is black, so a coloured pixel can come from the emoji alone.
        const bool coloured = std::any_of(surface.Pixels.begin(), surface.Pixels.end(), IsColoured);
        EXPECT_TRUE(coloured) << font.Name << " " << font.Height;
        const TRect ink = surface.InkBounds();
        // Scaled to the size asked: no taller than the line.
        EXPECT_LE(ink.Height(), Engine().Metrics(font).Height) << font.Name;
        // Requested heights are negative here, so the lower bound is half the size asked: -16
        // gives 8 and -40 gives 20.
        EXPECT_GE(ink.Height(), -font.Height / 2) << font.Name;
    }
}
