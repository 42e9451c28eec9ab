// Turns a caption into lines: decodes UTF-8, handles "&" accelerator prefixes and breaks lines at
// newlines and, when asked, between words. Measuring and drawing both use it, so they always agree.
#include "vcl/graphics/TextLayout.h"

#include <algorithm>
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

TTextLayout::TTextLayout(std::string_view utf8, const TLayoutOptions& options, const TMeasure& measure) {
    ReadChars(utf8, options.ProcessPrefix, measure);
    SplitParagraphs(options);
}

int TTextLayout::Width() const {
    int widest = 0;
    for (const TLayoutLine& line : FLines)
        widest = std::max(widest, line.Width);
    return widest;
}

// "&x" marks x as the accelerator, "&&" stands for one "&", and a "&" at the very end is dropped.
void TTextLayout::ReadChars(std::string_view utf8, bool processPrefix, const TMeasure& measure) {
    const std::u32string codes = DecodeUtf8(utf8);
    FChars.reserve(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        TLayoutChar ch{codes[i], false, {}};
        if (processPrefix && codes[i] == U'&') {
            if (++i == codes.size())
                break;
            ch.Code = codes[i];
            ch.Accelerator = codes[i] != U'&';
        }
        ch.Metrics = measure(ch.Code);
        FChars.push_back(ch);
    }
}

// Each "\n", "\r\n" or lone "\r" ends a paragraph; a break at the very end adds no empty line.
void TTextLayout::SplitParagraphs(const TLayoutOptions& options) {
    const int count = static_cast<int>(FChars.size());
    if (options.SingleLine) {
        if (count > 0)
            AddLine(0, count);
        return;
    }
    int start = 0;
    for (int i = 0; i < count; ++i) {
        if (!IsLineBreak(FChars[i].Code))
            continue;
        AddParagraph(start, i, options);
        if (FChars[i].Code == U'\r' && i + 1 < count && FChars[i + 1].Code == U'\n')
            ++i;
        start = i + 1;
    }
    if (start < count)
        AddParagraph(start, count, options);
}

void TTextLayout::AddParagraph(int start, int end, const TLayoutOptions& options) {
    if (options.WordBreak)
        BreakParagraph(start, end, options.MaxWidth);
    else
        AddLine(start, end);
}

// Greedy filling: a line ends before the word that would pass maxWidth. Spaces never force a break,
// the spaces at a break belong to neither line, and a word wider than maxWidth stays whole.
void TTextLayout::BreakParagraph(int start, int end, int maxWidth) {
    int lineStart = start;
    for (;;) {
        TLineBox box;
        int breakAt = -1;
        int next = lineStart;
        for (; next < end; ++next) {
            const TLayoutChar& ch = FChars[next];
            const TLineBox grown = box.With(ch.Metrics);
            if (IsSpace(ch.Code)) {
                if (next > lineStart && !IsSpace(FChars[next - 1].Code))
                    breakAt = next;
            } else if (breakAt >= 0 && grown.Width() > maxWidth) {
                break;
            }
            box = grown;
        }
        if (next == end) {
            AddLine(lineStart, end);
            return;
        }
        AddLine(lineStart, breakAt);
        lineStart = breakAt;
        while (IsSpace(FChars[lineStart].Code))
            ++lineStart;
    }
}

void TTextLayout::AddLine(int start, int end) {
    TLineBox box;
    for (int i = start; i < end; ++i)
        box = box.With(FChars[i].Metrics);
    FLines.push_back({start, end, box.Width(), -box.Left, box.Pen});
}

}  // namespace Graphics
