// A line laid out continuing the layout of the line before it (an entry's line after a key) is the
// layout laying it out afresh gives, and text whose characters are not each shaped alone is laid
// out afresh.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "vcl/graphics/TextEngine.h"
#include "vcl/graphics/TextLayout.h"

using namespace Graphics;

namespace {

constexpr unsigned LineFlags = DT_SINGLELINE | DT_NOPREFIX;

// What a layout holds, with its glyphs by pointer: equal only where the same glyphs are drawn.
struct TLaidOutLine {
    std::vector<char32_t> Codes;
    std::vector<std::vector<int>> Clusters;
    std::vector<std::vector<long>> Glyphs;
    std::vector<std::vector<int>> Lines;
    int ReachAbove = 0, ReachBelow = 0;
    bool operator==(const TLaidOutLine&) const = default;
};

TLaidOutLine Copied(const TTextLayout& layout) {
    TLaidOutLine line;
    for (const TLayoutChar& ch : layout.Chars()) line.Codes.push_back(ch.Code);
    for (const TLayoutCluster& c : layout.Clusters())
        line.Clusters.push_back({c.CharStart, c.CharEnd, c.GlyphStart, c.GlyphEnd, c.Metrics.Advance,
                                 c.Metrics.InkLeft, c.Metrics.InkRight, c.Level, c.Accelerator});
    for (const TLayoutGlyph& g : layout.Glyphs())
        line.Glyphs.push_back({reinterpret_cast<long>(g.Glyph), g.X, g.Y, static_cast<long>(g.Index)});
    for (const TLayoutLine& l : layout.Lines()) {
        std::vector<int> fields{l.Start, l.End, l.Width, l.PenOffset, l.Advance};
        fields.insert(fields.end(), l.Visual.begin(), l.Visual.end());
        line.Lines.push_back(fields);
    }
    line.ReachAbove = layout.ReachAbove();
    line.ReachBelow = layout.ReachBelow();
    return line;
}

// The layout a line continued through the texts ends with.
TLaidOutLine Continued(const TFontRequest& font, const std::vector<std::string>& texts) {
    std::optional<TTextLayout> line;
    for (const std::string& text : texts) TTextEngine::Instance().LayOutLine(font, text, line);
    return Copied(*line);
}

TEST(ContinuedLayout, ALineContinuedFromTheLineBeforeIsTheLineLaidOutAfresh) {
    struct TCase {
        std::vector<std::string> Texts;
        TFontRequest Font;
    };
    const TFontRequest sans{"MS Sans Serif", -11}, deja{"DejaVu Sans", -16}, italic{"DejaVu Sans", -17, false, true};
    const TCase cases[] = {
        {{"Hello worl", "Hello world"}, sans},
        {{"Hello world", "Hello worl", "Hello wor"}, sans},
        {{"Hello world", "Hello, world", "Hello,  world"}, sans},
        {{"Hello", "Jello", ""}, sans},
        {{"", "t", "ty", "typ", "typed"}, sans},
        {{"ffff", "ffffj", "fjfff"}, italic},
        {{"AVATAR", "AVATAR fi Wo"}, deja},
        {{"Gr\u00FC\u00DFe", "Gr\u00FC\u00DFe \u0394\u0436 \u4E2D\uAC00", "Gr\u00FC"}, deja},
        {{"abc\tde", "abc\tdef"}, sans},
        // Marks join the character before them and right-to-left text is reordered: laid out afresh.
        {{"cafe", "cafe\u0301", "cafe\u0301s"}, deja},
        {{"abc \u05E9\u05DC", "abc \u05E9\u05DC\u05D5", "abc x"}, deja},
    };
    for (const TCase& c : cases) {
        const TLaidOutLine fresh = Copied(TTextEngine::Instance().LaidOut(c.Font, c.Texts.back(), LineFlags));
        EXPECT_EQ(Continued(c.Font, c.Texts), fresh) << c.Texts.front() << " -> " << c.Texts.back();
        TTextEngine::SetContinuing(false);
        EXPECT_EQ(Continued(c.Font, c.Texts), fresh) << "switched off: " << c.Texts.back();
        TTextEngine::SetContinuing(true);
    }
}

}  // namespace
