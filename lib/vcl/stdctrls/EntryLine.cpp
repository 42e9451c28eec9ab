// The line an entry shows, laid out once and kept between keys.
#include "vcl/stdctrls/EntryLine.h"

#include <algorithm>

#include "vcl/controls/Compositor.h"
#include "vcl/graphics/TextEngine.h"
#include "vcl/graphics/TextShaper.h"

namespace Stdctrls {

bool TEntryLine::Kept() { return FKept && !Controls::TCompositor::Fresh(); }

void TEntryLine::Show(const Graphics::TFontRequest& font, Graphics::TDeviceScale scale, std::string_view shown) {
    if (FLaidOut && shown == FShown && font == FFont && scale == FScale) return;
    if (!(font == FFont && scale == FScale)) FLineHeight = -1;
    FFont = font;
    FScale = scale;
    FShown.assign(shown);
    FLaidOut = false;
    FWidths.clear();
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

int TEntryLine::Overhang() {
    if (!FLaidOut) LayOut();
    return FOverhang;
}

void TEntryLine::LayOut() {
    FLaidOut = true;
    FAlone = false;
    FOverhang = 0;
    FWidths.assign(FShown.size() + 1, -1);
    const Graphics::TFontRequest font = FScale.IsOne() ? FFont : Graphics::TTextEngine::ScaledFont(FFont, FScale);
    Graphics::TTextEngine::Instance().LookAtLayout(font, FShown, Graphics::DT_SINGLELINE | Graphics::DT_NOPREFIX,
                                                   [this](const Graphics::TTextLayout& layout) { Measure(layout); });
}

// Characters each shaped alone, left to right, are what a beginning of the line lays out as too:
// its width is the box around the first clusters' advances and ink, grown as the text engine grows it.
void TEntryLine::Measure(const Graphics::TTextLayout& layout) {
    const auto& chars = layout.Chars();
    const auto& clusters = layout.Clusters();
    const bool alone = clusters.size() == chars.size() && layout.Lines().size() <= 1 &&
                       std::all_of(chars.begin(), chars.end(), [](const Graphics::TLayoutChar& ch) {
                           return ch.Code < 0x80 || Graphics::TTextShaper::IsSimple(ch.Code);
                       });
    if (!alone) return;
    int pen = 0, left = 0, right = 0, reachLeft = 0, reachRight = 0;
    std::size_t at = 0, measured = 0;
    FWidths[0] = 0;
    for (const Graphics::TLayoutCluster& cluster : clusters) {
        if (at >= FShown.size()) break;
        const Graphics::TCharMetrics& m = cluster.Metrics;
        left = std::min(left, pen + m.InkLeft);
        right = std::max(right, pen + std::max(m.Advance, m.InkRight));
        reachLeft = std::max(reachLeft, -std::min(m.InkLeft, m.Advance));
        pen += m.Advance;
        reachRight = std::max(reachRight, right - pen);
        // The next character's first byte: valid UTF-8, as shown text is.
        for (++at; at < FShown.size() && (static_cast<unsigned char>(FShown[at]) & 0xC0) == 0x80;) ++at;
        ++measured;
        FWidths[at] = FScale.IsOne() ? right - left : FScale.LogicalLength(right - left);
    }
    if (at != FShown.size() || measured != clusters.size()) {
        // Not one cluster to each of the text's characters: every width is measured afresh.
        FWidths.assign(FShown.size() + 1, -1);
        return;
    }
    FAlone = true;
    // In device pixels, rounded up to logical ones, and one more for a width rounded down.
    FOverhang = FScale.IsOne() ? reachLeft + reachRight : FScale.LogicalLength(reachLeft + reachRight) + 1;
}

}  // namespace Stdctrls
