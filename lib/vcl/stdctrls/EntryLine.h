// The line an entry shows, laid out once and kept between keys: how wide the text is up to each
// character boundary, as TCanvas::TextWidth of that beginning of it gives.
//
// The contract. Its owner is one entry, which asks it for widths of the shown text (a password's
// mask) in one font at one device scale; a change to any of them lays the line out again, and a
// width is then the one measuring that beginning of the text alone gives. The kept widths come from
// one layout of the whole line, kept here and drawn by the entry (Layout), taken only where each
// character is shaped alone, left to right, so that a beginning of the line lays out as the line's
// first clusters do; the widths before the first character a change touched are kept from the line
// before, and the text engine lays the line out continuing the line before's layout
// (TTextEngine::LayOutLine). Other text is measured afresh, each width once. Switched off
// (SetKept(false)), or in a fresh composition, every width is measured afresh.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/graphics/DeviceScale.h"
#include "vcl/graphics/FontRequest.h"
#include "vcl/graphics/TextLayout.h"


namespace Stdctrls {

/// The widths of an entry's shown line up to each character boundary, kept until its text, font or scale changes.
class TEntryLine {
public:
    // The line to measure from now on; laid out again only when one of them differs.
    void Show(const Graphics::TFontRequest& font, Graphics::TDeviceScale scale, std::string_view shown);
    // The width of the shown text's first `bytes` bytes (a character boundary), in logical pixels.
    int WidthTo(std::size_t bytes);
    int Width() { return WidthTo(FShown.size()); }
    // The whole line as drawn in the font at the scale, for TCanvas::TextRect; none when switched off.
    const Graphics::TTextLayout* Layout();
    // The height of a line of the font, as TextHeight("W") gives.
    int LineHeight();
    // Whether the kept widths hold: each character was laid out alone, left to right, so that a
    // change to the text moves only what follows it.
    bool LaidOutAlone();
    // How far left of the width to a character the ink of it and of those after it may begin:
    // ink reaching left of its pen, and a width's end reaching right of the pen.
    int Overhang();

    static bool Kept();
    static void SetKept(bool kept) { FKeeping = kept; }

private:
    int Measured(std::string_view text) const;
    void LayOut();
    void Measure(const Graphics::TTextLayout& layout);

    // The box around the advances and ink of the characters before a boundary, as it grows.
    struct TGrowth {
        int Pen = 0, Left = 0, Right = 0;
        int ReachLeft = 0, ReachRight = 0;  // the overhangs so far
        std::size_t Chars = 0;
    };

    Graphics::TFontRequest FFont;
    Graphics::TDeviceScale FScale;
    std::string FShown;
    // The whole line's layout, continued from key to key (TTextEngine::LayOutLine).
    std::optional<Graphics::TTextLayout> FLayout;
    bool FLaidOut = false;
    // The bytes the line shown before shares with this one, whose widths still hold.
    std::size_t FKept = 0;
    // By byte offset: the width there, or -1 where it is not known yet (or no boundary).
    std::vector<int> FWidths;
    std::vector<TGrowth> FGrowth;  // by byte offset, at boundaries, while laid out alone
    bool FAlone = false;
    int FOverhang = 0;
    int FLineHeight = -1;
    static inline bool FKeeping = true;
};

}  // namespace Stdctrls
