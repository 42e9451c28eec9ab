// Turns a caption into lines: decodes UTF-8, handles "&" accelerator prefixes and breaks lines at
// newlines and, when asked, between words. Measuring and drawing both use it, so they always agree.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Graphics {

// Code points of UTF-8 text; each byte of a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
// Appends a code point as UTF-8; a surrogate or one beyond U+10FFFF appends nothing.
void AppendUtf8(std::string& text, char32_t ch);

// How far a character moves the pen, and the columns its ink covers relative to the pen.
struct TCharMetrics {
    int Advance = 0;
    int InkLeft = 0;
    int InkRight = 0;
};

struct TLayoutChar {
    char32_t Code = 0;
    bool Accelerator = false;  // marked by a preceding "&": drawn underlined
    TCharMetrics Metrics;
};

// The characters [Start, End) of the layout. Width is the box holding both their advances and their
// ink, so ink that overhangs the first or last advance still lies inside; the pen starts PenOffset
// pixels into the box.
struct TLayoutLine {
    int Start = 0;
    int End = 0;
    int Width = 0;
    int PenOffset = 0;
    int Advance = 0;  // the sum of the characters' advances
};

struct TLayoutOptions {
    bool ProcessPrefix = true;
    bool SingleLine = false;
    bool WordBreak = false;
    int MaxWidth = 0;  // where lines wrap, with WordBreak
};

class TTextLayout {
public:
    using TMeasure = std::function<TCharMetrics(char32_t)>;

    TTextLayout(std::string_view utf8, const TLayoutOptions& options, const TMeasure& measure);

    const std::vector<TLayoutChar>& Chars() const { return FChars; }
    const std::vector<TLayoutLine>& Lines() const { return FLines; }
    // The widest line box.
    int Width() const;

    static bool IsLineBreak(char32_t ch) { return ch == U'\n' || ch == U'\r'; }
    static bool IsSpace(char32_t ch) { return ch == U' ' || ch == U'\t' || ch == U'\u3000'; }

private:
    void ReadChars(std::string_view utf8, bool processPrefix, const TMeasure& measure);
    void SplitParagraphs(const TLayoutOptions& options);
    void AddParagraph(int start, int end, const TLayoutOptions& options);
    void BreakParagraph(int start, int end, int maxWidth);
    void AddLine(int start, int end);

    std::vector<TLayoutChar> FChars;
    std::vector<TLayoutLine> FLines;
};

}  // namespace Graphics
