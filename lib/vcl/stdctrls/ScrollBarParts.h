// Where the parts of a scroll bar lie (two arrows, the track either side of the thumb, the thumb)
// for a range and a position, which part a point hits, the position a dragged thumb shows, and the
// drawing of the parts in the system colours. The scroll bar control, the list box and the scroll
// box share them, so that every scroll bar looks and answers alike.
#pragma once

#include <cstdint>

#include "rtl/Rect.h"
#include "vcl/graphics/Canvas.h"

namespace Stdctrls {

enum class TScrollBarKind { sbHorizontal, sbVertical };
using enum TScrollBarKind;

// What a scroll does, in the order of the scroll bar messages' codes.
enum class TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
using enum TScrollCode;

enum class TScrollBarPart { NoPart, LineBack, PageBack, Thumb, PageForward, LineForward };

/// The range a scroll bar covers, the page of it shown and the position.
// Min to Max, PageSize of it shown at once (0: a thumb of the bar's thickness), at Position.
struct TScrollRange {
    int Min = 0;
    int Max = 100;
    int PageSize = 0;
    int Position = 0;

    // The last position the thumb can reach: a page shown at Position ends at Max.
    int LastPosition() const;
};

/// The geometry of one scroll bar: each part's rectangle for a range, in the bar's coordinates.
class TScrollBarParts {
public:
    TScrollBarParts(const Types::TRect& bounds, TScrollBarKind kind, const TScrollRange& range);

    TScrollBarKind Kind() const { return FKind; }
    const TScrollRange& Range() const { return FRange; }
    const Types::TRect& Bounds() const { return FBounds; }
    Types::TRect Part(TScrollBarPart part) const;
    // The part under a point; NoPart outside the bar.
    TScrollBarPart PartAt(Types::TPoint point) const;
    // Whether there is anything to scroll and room for a thumb to show it.
    bool HasThumb() const { return FThumbLength > 0; }
    // A point's distance along the bar from its leading edge.
    int Along(Types::TPoint point) const;
    int ThumbStart() const { return FThumbStart; }
    // The position shown by a thumb whose leading edge stands at `start` along the bar.
    int PositionAt(int start) const;

private:
    Types::TRect Span(int from, int to) const;

    Types::TRect FBounds;
    TScrollBarKind FKind;
    TScrollRange FRange;
    int FLength = 0;       // along the bar
    int FArrow = 0;        // each arrow's length
    int FThumbLength = 0;  // 0: no thumb
    int FThumbStart = 0;
};

// The position a scroll moves to from the range's, clamped to the range; scPosition, scTrack and
// scEndScroll keep it.
int ScrollTarget(TScrollCode code, const TScrollRange& range, int smallChange, int largeChange);

// A scroll bar's arrow button pointing up or left (down or right when forward), as combo boxes
// draw their drop-down button too.
void DrawScrollArrow(Graphics::TCanvas& canvas, const Types::TRect& rect, TScrollBarKind kind, bool forward,
                     bool pressed, bool enabled);

// Draws the bar: raised arrows and thumb in the button face, the track in the scroll bar colour;
// the pressed part sunk. A disabled bar, or one with nothing to scroll, greys its arrows.
void DrawScrollBar(Graphics::TCanvas& canvas, const TScrollBarParts& parts, TScrollBarPart pressed, bool enabled);

}  // namespace Stdctrls
