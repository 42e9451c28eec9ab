// A line laid out continuing the layout of the line before it (an entry's line after a key) is the
// layout laying it out afresh gives, and text whose characters are not each shaped alone is laid
// out afresh.
#include <gtest/gtest.h>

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

TLaidOutLine LookedAt(const TFontRequest& font, const std::string& text, const std::string& earlier = {}) {
    TLaidOutLine line;
    TTextEngine::Instance().LookAtLayout(font, text, LineFlags,
                                         [&line](const TTextLayout& layout) { line = Copied(layout); }, earlier);
    return line;
}

struct TContinuedLayoutFixture : ::testing::Test {
    ~TContinuedLayoutFixture() override {
        TTextEngine::SetContinuing(true);
        TTextEngine::Instance().ForgetLayouts();
    }
};

TEST_F(TContinuedLayoutFixture, AContinuedLineIsTheLineLaidOutAfresh) {
    struct TCase {
        const char* Earlier;
        const char* Text;
        TFontRequest Font;
    };
    const TFontRequest italic{"DejaVu Sans", -17, false, true};
    const TCase cases[] = {
        {"Hello worl", "Hello world", {"MS Sans Serif", -11}},
        {"Hello world", "Hello worl", {"MS Sans Serif", -11}},
        {"Hello world", "Hello, world", {"MS Sans Serif", -11}},
        {"Hello", "Jello", {"MS Sans Serif", -11}},
        {"", "typed", {"MS Sans Serif", -11}},
        {"ffff", "ffffj", italic},
        {"AVATAR", "AVATAR fi Wo", {"DejaVu Sans", -16}},
        {"Gr\u00FC\u00DFe", "Gr\u00FC\u00DFe \u0394\u0436 \u4E2D\uAC00", {"DejaVu Sans", -16}},
        {"abc\tde", "abc\tdef", {"MS Sans Serif", -11}},
        // Marks join the character before them and right-to-left text is reordered: laid out afresh.
        {"cafe", "cafe\u0301", {"DejaVu Sans", -16}},
        {"abc \u05E9\u05DC", "abc \u05E9\u05DC\u05D5", {"DejaVu Sans", -16}},
        {"abc \u05E9\u05DC", "abc x", {"DejaVu Sans", -16}},
    };
    for (const TCase& c : cases) {
        TTextEngine::Instance().ForgetLayouts();
        TTextEngine::SetContinuing(false);
        const TLaidOutLine fresh = LookedAt(c.Font, c.Text);
        TTextEngine::Instance().ForgetLayouts();
        TTextEngine::SetContinuing(true);
        LookedAt(c.Font, c.Earlier);
        EXPECT_EQ(LookedAt(c.Font, c.Text, c.Earlier), fresh) << c.Earlier << " -> " << c.Text;
        // Drawing finds the continued layout kept: it is what DrawText draws.
        const TLaidOutLine drawn = Copied(TTextEngine::Instance().LaidOut(c.Font, c.Text, LineFlags));
        EXPECT_EQ(drawn, fresh) << c.Text;
    }
}

}  // namespace
