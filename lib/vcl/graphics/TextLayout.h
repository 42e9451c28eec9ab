// Turns a caption into lines: decodes UTF-8, handles "&" accelerator prefixes, has each paragraph
// shaped into clusters, breaks lines at newlines and, when asked, between words (never inside a
// cluster), and puts each line's clusters in visual order. Measuring and drawing both use it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Graphics {

// Code points of UTF-8 text; each byte of a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
// Appends a code point as UTF-8; a surrogate or one beyond U+10FFFF appends nothing.
void AppendUtf8(std::string& text, char32_t ch);

/// How far a character moves the pen, and the columns its ink covers relative to the pen.
struct TCharMetrics {
    int Advance = 0;
    int InkLeft = 0;
    int InkRight = 0;
};

/// One character of a laid-out caption: its code point, whether it is the accelerator, and its metrics.
struct TLayoutChar {
    char32_t Code = 0;
    bool Accelerator = false;  // marked by a preceding "&": drawn underlined
};

struct TGlyph;

/// One glyph of a cluster: X from the cluster's left pen position, Y up from the baseline.
struct TLayoutGlyph {
    const TGlyph* Glyph = nullptr;
    int X = 0;
    int Y = 0;
    unsigned Index = 0;  // in its face
};

/// The characters [CharStart, CharEnd) drawn as one unit: a character, or a base with its marks, a
// conjunct or an emoji sequence as shaping joined them. Its glyphs [GlyphStart, GlyphEnd) are in
// visual order; Level is its bidirectional embedding level (odd: right to left).
struct TLayoutCluster {
    int CharStart = 0;
    int CharEnd = 0;
    int GlyphStart = 0;
    int GlyphEnd = 0;
    TCharMetrics Metrics;
    int Level = 0;
    bool Accelerator = false;  // one of its characters is marked by a "&"
};

/// The clusters [Start, End) of the layout, in logical order; Visual holds the same clusters from
/// left to right, or nothing where that is their logical order (VisualAt answers either way). Width
/// is the box holding both their advances and their ink, so ink that overhangs the first or last
/// advance still lies inside; the pen starts PenOffset pixels into the box.
struct TLayoutLine {
    int Start = 0;
    int End = 0;
    int Width = 0;
    int PenOffset = 0;
    int Advance = 0;  // the sum of the clusters' advances
    std::vector<int> Visual;
    int Count() const { return End - Start; }
    // The cluster drawn at place `k` from the left.
    int VisualAt(int k) const { return Visual.empty() ? Start + k : Visual[static_cast<std::size_t>(k)]; }
};

/// How a caption is laid out: accelerator prefixes, one line or several, word breaks and the width lines wrap
/// at.
struct TLayoutOptions {
    bool ProcessPrefix = true;
    bool SingleLine = false;
    bool WordBreak = false;
    int MaxWidth = 0;          // where lines wrap, with WordBreak
    bool RightToLeft = false;  // the paragraphs' base direction
};

/// Turns the characters of one paragraph into clusters and their glyphs, appended in logical order.
class TClusterShaper {
public:
    virtual ~TClusterShaper() = default;
    virtual void ShapeParagraph(const std::vector<TLayoutChar>& chars, int start, int end, bool rightToLeft,
                                std::vector<TLayoutCluster>& clusters, std::vector<TLayoutGlyph>& glyphs) = 0;
    // Rows that shaped glyphs (stacked marks, faces borrowed for other scripts) reach above the font's
    // ascent and below its descent, so that lines make room for them.
    virtual int ReachAbove() const { return 0; }
    virtual int ReachBelow() const { return 0; }
};

/// A caption turned into lines: UTF-8 decoded, accelerator prefixes handled, broken at newlines and, when
/// asked, between words.
class TTextLayout {
public:
    using TMeasure = std::function<TCharMetrics(char32_t)>;

    TTextLayout(std::string_view utf8, const TLayoutOptions& options, TClusterShaper& shaper);
    // Each character its own cluster, left to right, measured by `measure`.
    TTextLayout(std::string_view utf8, const TLayoutOptions& options, const TMeasure& measure);
    // Becomes one line left to right of `utf8`, without prefixes, whose first `keptChars` characters
    // (its first `keptBytes` bytes), each its own cluster, keep their clusters and glyphs; the rest is
    // read and shaped. Only for text the shaper lays out a character at a time, where it equals laying
    // the whole line out afresh.
    void Continue(std::string_view utf8, int keptChars, std::size_t keptBytes, TClusterShaper& shaper);
    // Whether Continue made it, which takes only text the shaper lays out a character at a time.
    bool Continued() const { return !FBoxes.empty(); }
    // For a continued line: the first cluster whose ink, or that of a cluster after it, may reach
    // right of x (from the pen's start), and the pen there; every cluster before it lies left of x.
    // (0, 0) for other layouts.
    std::pair<int, int> FirstReaching(int x) const;

    const std::vector<TLayoutChar>& Chars() const { return FChars; }
    const std::vector<TLayoutCluster>& Clusters() const { return FClusters; }
    const std::vector<TLayoutGlyph>& Glyphs() const { return FGlyphs; }
    const std::vector<TLayoutLine>& Lines() const { return FLines; }
    // The widest line box.
    int Width() const;
    // Rows the lines add above the font's ascent and below its descent, for shaped glyphs that reach
    // beyond them.
    int ReachAbove() const { return FReachAbove; }
    int ReachBelow() const { return FReachBelow; }

    static bool IsLineBreak(char32_t ch) { return ch == U'\n' || ch == U'\r'; }
    static bool IsSpace(char32_t ch) { return ch == U' ' || ch == U'\t' || ch == U'\u3000'; }

private:
    void Build(std::string_view utf8, const TLayoutOptions& options, TClusterShaper& shaper);
    void ReadChars(std::string_view utf8, bool processPrefix);
    void SplitParagraphs(const TLayoutOptions& options, TClusterShaper& shaper);
    void AddParagraph(int start, int end, const TLayoutOptions& options, TClusterShaper& shaper);
    void BreakParagraph(int start, int end, int maxWidth, int paragraphLevel);
    void BreakReordered(int start, int end, int maxWidth, int paragraphLevel);
    TLayoutLine MakeLine(int start, int end, int paragraphLevel) const;
    bool IsSpaceCluster(int cluster) const;
    void AddLine(int start, int end, int paragraphLevel);

    std::vector<TLayoutChar> FChars;
    std::vector<TLayoutCluster> FClusters;
    std::vector<TLayoutGlyph> FGlyphs;
    std::vector<TLayoutLine> FLines;
    // While continued (Continue): the line's box after each cluster, so that a continued line is
    // measured from the first cluster it does not keep.
    struct TPenBox {
        int Pen = 0, Left = 0, Right = 0;
    };
    std::vector<TPenBox> FBoxes;
    int FReachAbove = 0;
    int FReachBelow = 0;
};

}  // namespace Graphics
