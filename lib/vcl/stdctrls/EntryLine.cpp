// The line an entry shows, laid out once and kept between keys.
#include "vcl/stdctrls/EntryLine.h"

#include <algorithm>

#include "vcl/controls/Compositor.h"
#include "vcl/graphics/TextEngine.h"
#include "vcl/graphics/TextShaper.h"
#include "vcl/stdctrls/EntryText.h"

namespace Stdctrls {

bool TEntryLine::Kept() { return FKeeping && !Controls::TCompositor::Fresh(); }

void TEntryLine::Show(const Graphics::TFontRequest& font, Graphics::TDeviceScale scale, std::string_view shown) {
    const bool sameFont = font == FFont && scale == FScale;
    if (FLaidOut && shown == FShown && sameFont) return;
    if (!sameFont) FLineHeight = -1;
    // A key changes the line from one place on: the widths before it are those of the line before.
    FKept = sameFont && FLaidOut && FAlone ? CommonStart(FShown, shown) : 0;
    FFont = font;
    FScale = scale;
    // The text engine continues the line before's layout, laid out in the same font.
    if (!sameFont) FLayout.reset();
    FShown.assign(shown);
    FLaidOut = false;
}

int TEntryLine::Measured(std::string_view text) const {
    return Graphics::TTextEngine::Instance().TextExtent(FFont, text, FScale).cx;
}

int TEntryLine::WidthTo(std::size_t bytes) {
    bytes = std::min(bytes, FShown.size());
    if (!Kept()) return Measured(std::string_view(FShown).substr(0, bytes));
    if (!FLaidOut) LayOut();
    int& width = FWidths[bytes];
    if (width < 0) width = Measured(std::string_view(FShown).substr(0, bytes));
    return width;
}

int TEntryLine::LineHeight() {
    if (!Kept()) return Graphics::TTextEngine::Instance().TextExtent(FFont, "W", FScale).cy;
    if (FLineHeight < 0) FLineHeight = Graphics::TTextEngine::Instance().TextExtent(FFont, "W", FScale).cy;
    return FLineHeight;
}

bool TEntryLine::LaidOutAlone() {
    if (!Kept()) return false;
    if (!FLaidOut) LayOut();
    return FAlone;
}

const Graphics::TTextLayout* TEntryLine::Layout() {
    if (!Kept()) return nullptr;
    if (!FLaidOut) LayOut();
    return &*FLayout;
}

int TEntryLine::Overhang() {
    if (!FLaidOut) LayOut();
    return FOverhang;
}

void TEntryLine::LayOut() {
    FLaidOut = true;
    FAlone = false;
    FOverhang = 0;
    FWidths.resize(FShown.size() + 1);
    FGrowth.resize(FShown.size() + 1);
    std::fill(FWidths.begin() + static_cast<std::ptrdiff_t>(FKept) + 1, FWidths.end(), -1);
    if (FKept == 0) {
        FWidths[0] = 0;
        FGrowth[0] = {};
    }
    const Graphics::TFontRequest font = FScale.IsOne() ? FFont : Graphics::TTextEngine::ScaledFont(FFont, FScale);
    Graphics::TTextEngine::Instance().LayOutLine(font, FShown, FLayout);
    Measure(*FLayout);
    if (!FAlone) FWidths.assign(FShown.size() + 1, -1);
}

// Characters each shaped alone, left to right, are what a beginning of the line lays out as too:
// its width is the box around the first clusters' advances and ink, grown as the text engine grows
// it. The clusters of the characters kept from the line before grew the same box then.
void TEntryLine::Measure(const Graphics::TTextLayout& layout) {
    const auto& chars = layout.Chars();
    const auto& clusters = layout.Clusters();
    TGrowth box = FGrowth[FKept];
    if (clusters.size() != chars.size() || layout.Lines().size() > 1 || box.Chars > chars.size()) return;
    const bool alone = std::all_of(chars.begin() + static_cast<std::ptrdiff_t>(box.Chars), chars.end(),
                                   [](const Graphics::TLayoutChar& ch) {
                                       return ch.Code < 0x80 || Graphics::TTextShaper::IsSimple(ch.Code);
                                   });
    if (!alone) return;
    std::size_t at = FKept;
    const auto first = clusters.begin() + static_cast<std::ptrdiff_t>(box.Chars);
    for (auto cluster = first; cluster != clusters.end(); ++cluster) {
        if (at >= FShown.size()) return;
        const Graphics::TCharMetrics& m = cluster->Metrics;
        box.Left = std::min(box.Left, box.Pen + m.InkLeft);
        box.Right = std::max(box.Right, box.Pen + std::max(m.Advance, m.InkRight));
        box.ReachLeft = std::max(box.ReachLeft, -std::min(m.InkLeft, m.Advance));
        box.Pen += m.Advance;
        box.ReachRight = std::max(box.ReachRight, box.Right - box.Pen);
        ++box.Chars;
        // The next character's first byte: valid UTF-8, as shown text is.
        for (++at; at < FShown.size() && (static_cast<unsigned char>(FShown[at]) & 0xC0) == 0x80;) ++at;
        FGrowth[at] = box;
        const int width = box.Right - box.Left;
        FWidths[at] = FScale.IsOne() ? width : FScale.LogicalLength(width);
    }
    // Not one cluster to each of the text's characters: every width is measured afresh.
    if (at != FShown.size()) return;
    FAlone = true;
    // In device pixels, rounded up to logical ones, and one more for a width rounded down.
    const int overhang = box.ReachLeft + box.ReachRight;
    FOverhang = FScale.IsOne() ? overhang : FScale.LogicalLength(overhang) + 1;
}

}  // namespace Stdctrls
