// Turns a caption into lines: decodes UTF-8, handles "&" accelerator prefixes, has each paragraph
// shaped into clusters, breaks lines between words and puts each line in visual order.
#include "vcl/graphics/TextLayout.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace Graphics {

namespace {

constexpr char32_t Replacement = U'\uFFFD';

std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;  // a continuation byte or a lead byte that cannot start a valid sequence
}

// The code point of a complete sequence, or nothing when it is cut short, overlong, a surrogate or too large.
std::optional<char32_t> DecodeSequence(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    char32_t code = bytes.size() == 1 ? lead : lead & (0x7F >> bytes.size());
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < Smallest[bytes.size()] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return code;
}

// The box around advances and ink, grown one character at a time.
struct TLineBox {
    int Pen = 0;
    int Left = 0;
    int Right = 0;

    TLineBox With(const TCharMetrics& m) const {
        return {Pen + m.Advance, std::min(Left, Pen + m.InkLeft), std::max({Right, Pen + m.Advance, Pen + m.InkRight})};
    }
    int Width() const { return Right - Left; }
};

}  // namespace

void AppendUtf8(std::string& text, char32_t ch) {
    if (ch >= 0xD800 && ch < 0xE000) return;  // a lone surrogate is no character
    if (ch < 0x80) {
        text += static_cast<char>(ch);
    } else if (ch < 0x800) {
        text += static_cast<char>(0xC0 | (ch >> 6));
        text += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        text += static_cast<char>(0xE0 | (ch >> 12));
        text += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x110000) {
        text += static_cast<char>(0xF0 | (ch >> 18));
        text += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[pos]));
        std::optional<char32_t> code;
        if (length != 0 && pos + length <= utf8.size())
            code = DecodeSequence(utf8.substr(pos, length));
        // A malformed sequence costs one byte, so the bytes after it are read afresh.
        out.push_back(code.value_or(Replacement));
        pos += code ? length : 1;
    }
    return out;
}

namespace {

// Each character its own cluster, measured alone: text with no shaping and no bidirectional order.
class TMeasuredChars : public TClusterShaper {
public:
    explicit TMeasuredChars(const TTextLayout::TMeasure& measure) : FMeasure(measure) {}
    void ShapeParagraph(const std::vector<TLayoutChar>& chars, int start, int end, bool,
                        std::vector<TLayoutCluster>& clusters, std::vector<TLayoutGlyph>& glyphs) override {
        const int glyphCount = static_cast<int>(glyphs.size());
        for (int i = start; i < end; ++i)
            clusters.push_back({i, i + 1, glyphCount, glyphCount, FMeasure(chars[i].Code), 0, chars[i].Accelerator});
    }

private:
    const TTextLayout::TMeasure& FMeasure;
};

// The lowest odd level from which runs are reversed, and the highest.
std::pair<int, int> ReversedLevels(const std::vector<int>& levels) {
    int lowestOdd = 1000, highest = 0;
    for (int level : levels) {
        highest = std::max(highest, level);
        if (level % 2 == 1) lowestOdd = std::min(lowestOdd, level);
    }
    return {lowestOdd, highest};
}

// The bidirectional algorithm's last step: from the highest level down to the lowest odd one, every
// run of clusters at that level or above is reversed. Clusters are numbered from `first`.
std::vector<int> VisualOrder(int first, const std::vector<int>& levels) {
    const int count = static_cast<int>(levels.size());
    std::vector<int> order(levels.size());
    for (int i = 0; i < count; ++i)
        order[static_cast<std::size_t>(i)] = i;
    const auto [lowestOdd, highest] = ReversedLevels(levels);
    for (int level = highest; level >= lowestOdd; --level) {
        for (int i = 0; i < count;) {
            if (levels[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] < level) {
                ++i;
                continue;
            }
            int j = i;
            while (j < count && levels[static_cast<std::size_t>(order[static_cast<std::size_t>(j)])] >= level)
                ++j;
            std::reverse(order.begin() + i, order.begin() + j);
            i = j;
        }
    }
    for (int& index : order)
        index += first;
    return order;
}

}  // namespace

TTextLayout::TTextLayout(std::string_view utf8, const TLayoutOptions& options, TClusterShaper& shaper) {
    Build(utf8, options, shaper);
}

TTextLayout::TTextLayout(std::string_view utf8, const TLayoutOptions& options, const TMeasure& measure) {
    TMeasuredChars shaper(measure);
    Build(utf8, options, shaper);
}

void TTextLayout::Continue(std::string_view utf8, int keptChars, std::size_t keptBytes, TClusterShaper& shaper) {
    keptChars = std::clamp(keptChars, 0, static_cast<int>(std::min(FChars.size(), FClusters.size())));
    FChars.resize(static_cast<std::size_t>(keptChars));
    ReadChars(utf8.substr(std::min(keptBytes, utf8.size())), false);
    const int count = static_cast<int>(FChars.size());
    FClusters.resize(static_cast<std::size_t>(keptChars));
    FGlyphs.resize(keptChars > 0 ? static_cast<std::size_t>(FClusters.back().GlyphEnd) : 0);
    if (keptChars < count) shaper.ShapeParagraph(FChars, keptChars, count, false, FClusters, FGlyphs);
    // The boxes of the kept clusters hold; those after them grow from there, as MakeLine grows them.
    const std::size_t known = FBoxes.empty() ? 0 : std::min(FBoxes.size() - 1, static_cast<std::size_t>(keptChars));
    FBoxes.resize(FClusters.size() + 1);
    if (known == 0) FBoxes[0] = {};
    for (std::size_t i = known; i < FClusters.size(); ++i) {
        const TLineBox grown = TLineBox{FBoxes[i].Pen, FBoxes[i].Left, FBoxes[i].Right}.With(FClusters[i].Metrics);
        FBoxes[i + 1] = {grown.Pen, grown.Left, grown.Right};
    }
    FLines.clear();
    if (count > 0) {
        const TPenBox& box = FBoxes.back();
        FLines.push_back({0, static_cast<int>(FClusters.size()), box.Right - box.Left, -box.Left, box.Pen, {}});
    }
    FReachAbove = shaper.ReachAbove();
    FReachBelow = shaper.ReachBelow();
}

std::pair<int, int> TTextLayout::FirstReaching(int x) const {
    if (FBoxes.size() < 2) return {0, 0};
    // The boxes' right edges only grow: the first after a cluster reaching past x ends the search.
    const auto reaching = std::upper_bound(FBoxes.begin() + 1, FBoxes.end(), x,
                                           [](int at, const TPenBox& box) { return at < box.Right; });
    const auto first = static_cast<std::size_t>(reaching - FBoxes.begin()) - 1;
    return {static_cast<int>(first), FBoxes[first].Pen};
}

void TTextLayout::Build(std::string_view utf8, const TLayoutOptions& options, TClusterShaper& shaper) {
    ReadChars(utf8, options.ProcessPrefix);
    SplitParagraphs(options, shaper);
    FReachAbove = shaper.ReachAbove();
    FReachBelow = shaper.ReachBelow();
}

int TTextLayout::Width() const {
    int widest = 0;
    for (const TLayoutLine& line : FLines)
        widest = std::max(widest, line.Width);
    return widest;
}

// "&x" marks x as the accelerator, "&&" stands for one "&", and a "&" at the very end is dropped.
void TTextLayout::ReadChars(std::string_view utf8, bool processPrefix) {
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii && !processPrefix) {
        // Each byte its own character, decoded without a copy.
        FChars.reserve(FChars.size() + utf8.size());
        for (char c : utf8) FChars.push_back({static_cast<char32_t>(c), false});
        return;
    }
    const std::u32string codes = DecodeUtf8(utf8);
    FChars.reserve(FChars.size() + codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        TLayoutChar ch{codes[i], false};
        if (processPrefix && codes[i] == U'&') {
            if (++i == codes.size())
                break;
            ch.Code = codes[i];
            ch.Accelerator = codes[i] != U'&';
        }
        FChars.push_back(ch);
    }
}

// Each "\n", "\r\n" or lone "\r" ends a paragraph; a break at the very end adds no empty line.
void TTextLayout::SplitParagraphs(const TLayoutOptions& options, TClusterShaper& shaper) {
    const int count = static_cast<int>(FChars.size());
    if (options.SingleLine) {
        if (count > 0) {
            TLayoutOptions whole = options;
            whole.WordBreak = false;
            AddParagraph(0, count, whole, shaper);
        }
        return;
    }
    int start = 0;
    for (int i = 0; i < count; ++i) {
        if (!IsLineBreak(FChars[i].Code))
            continue;
        AddParagraph(start, i, options, shaper);
        if (FChars[i].Code == U'\r' && i + 1 < count && FChars[i + 1].Code == U'\n')
            ++i;
        start = i + 1;
    }
    if (start < count)
        AddParagraph(start, count, options, shaper);
}

void TTextLayout::AddParagraph(int start, int end, const TLayoutOptions& options, TClusterShaper& shaper) {
    const int first = static_cast<int>(FClusters.size());
    shaper.ShapeParagraph(FChars, start, end, options.RightToLeft, FClusters, FGlyphs);
    const int last = static_cast<int>(FClusters.size());
    const int level = options.RightToLeft ? 1 : 0;
    if (options.WordBreak)
        BreakParagraph(first, last, options.MaxWidth, level);
    else
        AddLine(first, last, level);
}

bool TTextLayout::IsSpaceCluster(int cluster) const {
    const TLayoutCluster& c = FClusters[cluster];
    return c.CharEnd - c.CharStart == 1 && IsSpace(FChars[c.CharStart].Code);
}

// Greedy filling: a line ends before the word that would pass maxWidth. Spaces never force a break,
// the spaces at a break belong to neither line, and a word wider than maxWidth stays whole. A space
// that carries marks is one cluster with them, so no line ever starts with a lone mark.
void TTextLayout::BreakParagraph(int start, int end, int maxWidth, int paragraphLevel) {
    const bool mixed = std::any_of(FClusters.begin() + start, FClusters.begin() + end,
                                   [](const TLayoutCluster& c) { return c.Level != 0; });
    if (mixed) {
        BreakReordered(start, end, maxWidth, paragraphLevel);
        return;
    }
    int lineStart = start;
    for (;;) {
        TLineBox box;
        int breakAt = -1;
        int next = lineStart;
        for (; next < end; ++next) {
            const TLineBox grown = box.With(FClusters[next].Metrics);
            if (IsSpaceCluster(next)) {
                if (next > lineStart && !IsSpaceCluster(next - 1))
                    breakAt = next;
            } else if (breakAt >= 0 && grown.Width() > maxWidth) {
                break;
            }
            box = grown;
        }
        if (next == end) {
            AddLine(lineStart, end, paragraphLevel);
            return;
        }
        AddLine(lineStart, breakAt, paragraphLevel);
        lineStart = breakAt;
        while (IsSpaceCluster(lineStart))
            ++lineStart;
    }
}

// The same rule where a line's order is not its logical one: each word is tried with the line's box
// taken in visual order, as the line will be drawn, so a line measured fits when drawn at that width.
// A line's box is its advances plus at most one cluster's overhang on each side, whatever its order,
// so only lines near the width are laid out in visual order to be measured.
void TTextLayout::BreakReordered(int start, int end, int maxWidth, int paragraphLevel) {
    std::int64_t overhang = 0;
    for (int i = start; i < end; ++i) {
        const TCharMetrics& m = FClusters[i].Metrics;
        overhang = std::max<std::int64_t>({overhang, -std::int64_t{m.InkLeft}, std::int64_t{m.InkRight} - m.Advance});
    }
    int lineStart = start;
    while (lineStart < end) {
        int breakAt = -1;
        int next = lineStart;
        std::int64_t advances = 0;
        for (; next <= end; ++next) {
            const bool wordEnds = next == end || (IsSpaceCluster(next) && next > lineStart && !IsSpaceCluster(next - 1));
            if (wordEnds) {
                const bool tooWide = advances > maxWidth ||
                                     (advances + 2 * overhang > maxWidth &&
                                      MakeLine(lineStart, next, paragraphLevel).Width > maxWidth);
                if (breakAt >= 0 && tooWide) break;
                breakAt = next;
                if (next == end) break;
            }
            advances += FClusters[next].Metrics.Advance;
        }
        if (next >= end && breakAt == end) {
            AddLine(lineStart, end, paragraphLevel);
            return;
        }
        AddLine(lineStart, breakAt, paragraphLevel);
        lineStart = breakAt;
        while (lineStart < end && IsSpaceCluster(lineStart))
            ++lineStart;
    }
}

void TTextLayout::AddLine(int start, int end, int paragraphLevel) { FLines.push_back(MakeLine(start, end, paragraphLevel)); }

TLayoutLine TTextLayout::MakeLine(int start, int end, int paragraphLevel) const {
    TLayoutLine line{start, end, 0, 0, 0, {}};
    const bool reordered = paragraphLevel != 0 || std::any_of(FClusters.begin() + start, FClusters.begin() + end,
                                                              [](const TLayoutCluster& c) { return c.Level != 0; });
    if (reordered) {
        std::vector<int> levels;
        levels.reserve(static_cast<std::size_t>(end - start));
        for (int i = start; i < end; ++i)
            levels.push_back(FClusters[i].Level);
        // Spaces at the end of a line take the paragraph's direction, so they stay at its end.
        for (int i = end - 1; i >= start && IsSpaceCluster(i); --i)
            levels[static_cast<std::size_t>(i - start)] = paragraphLevel;
        line.Visual = VisualOrder(start, levels);
    }
    TLineBox box;
    for (int k = 0; k < line.Count(); ++k)
        box = box.With(FClusters[line.VisualAt(k)].Metrics);
    line.Width = box.Width();
    line.PenOffset = -box.Left;
    line.Advance = box.Pen;
    return line;
}

}  // namespace Graphics
