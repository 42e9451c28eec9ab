// A text form file of a 1000 x 736 window holding a grid of picture buttons, written in memory so
// that the benchmarks read it as a program reads its form; the buttons take their pictures from a few
// distinct sets in turn, as a window's buttons share a few looks.
#pragma once

#include <string>

#include "rtl/Rect.h"

namespace Bench {

struct TButtonGrid {
    static constexpr int Columns = 12;
    static constexpr int ButtonWidth = 76;
    static constexpr int ButtonHeight = 26;
    static constexpr int PitchX = 80;
    static constexpr int PitchY = 30;
    static constexpr int Margin = 4;
    static constexpr int ClientWidth = 1000;
    static constexpr int ClientHeight = 736;
    // Whole rows inside the client area; the rows below lie outside it, as in a scrolled panel.
    static constexpr int VisibleRows = (ClientHeight - Margin) / PitchY;
    static constexpr int VisibleButtons = VisibleRows * Columns;
    static constexpr int PictureSets = 3;
};

// The form "ButtonGrid: TForm" with ZAQButton1..ZAQButton<buttons>, row by row, button i with the
// pictures of set i mod pictureSets (at most TButtonGrid::PictureSets).
std::string ButtonGridFormText(int buttons, int pictureSets = TButtonGrid::PictureSets);

// The middle of the button at a zero-based grid index, in client coordinates.
Types::TPoint ButtonCentre(int index);

}  // namespace Bench
