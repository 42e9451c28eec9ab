// Scroll bar geometry and drawing.
#include "vcl/stdctrls/ScrollBarParts.h"

#include <algorithm>

#include "vcl/windows/Windows.h"

namespace Stdctrls {

namespace {
// The thumb never shrinks below this, so it stays a thing to take hold of.
constexpr int MinThumbLength = 8;

// Counts the steps from Min to the last position, never below zero since LastPosition is at least
// Min. It subtracts in 64 bits because the ends of an int's range lie further apart than an int
// can hold.
std::int64_t RangeSpan(const TScrollRange& range) {
    return std::int64_t{range.LastPosition()} - range.Min;
}

void FillArea(Graphics::TCanvas& canvas, const Types::TRect& rect, Graphics::TColor color) {
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(color);
    canvas.FillRect(rect);
}

// The fill comes first: without BF_MIDDLE, DrawEdge paints just the borders, here over the face.
// The rectangle is a copy because DrawEdge takes a pointer it can write through.
void DrawRaisedFace(Graphics::TCanvas& canvas, Types::TRect rect) {
    FillArea(canvas, rect, Graphics::clBtnFace);
    Windows::DrawEdge(canvas.Handle(), &rect, Windows::EDGE_RAISED, Windows::BF_RECT);
}

// A solid triangle pointing away from the bar's middle, drawn in rows of whole pixels from its tip.
void DrawArrowGlyph(Graphics::TCanvas& canvas, const Types::TRect& rect, TScrollBarKind kind, bool forward,
                    Graphics::TColor color) {
    // A 16 by 16 button gives size 4: the tip lies 2 pixels from the centre and the rows behind it
    // are 1, 3, 5 and 7 pixels wide.
    const int size = std::max(2, std::min(rect.Width(), rect.Height()) / 4);
    const int centreX = (rect.Left + rect.Right) / 2, centreY = (rect.Top + rect.Bottom) / 2;
    const int tip = forward ? size / 2 : -(size / 2);
    for (int row = 0; row < size; ++row) {
        const int along = forward ? tip - row : tip + row;
        const Types::TRect line =
            kind == sbVertical ? Types::TRect{centreX - row, centreY + along, centreX + row + 1, centreY + along + 1}
                               : Types::TRect{centreX + along, centreY - row, centreX + along + 1, centreY + row + 1};
        FillArea(canvas, line, color);
    }
}

}  // namespace

void DrawScrollArrow(Graphics::TCanvas& canvas, const Types::TRect& rect, TScrollBarKind kind, bool forward,
                     bool pressed, bool active) {
    if (rect.IsEmpty()) return;
    Types::TRect glyph = rect;
    if (pressed) {
        FillArea(canvas, rect, Graphics::clBtnFace);
        canvas.Brush().SetColor(Graphics::clBtnShadow);
        canvas.FrameRect(rect);
        // Only the copy moves, so the glyph shifts while the frame stays on the button's edge.
        Types::OffsetRect(glyph, 1, 1);
    } else {
        DrawRaisedFace(canvas, rect);
    }
    DrawArrowGlyph(canvas, glyph, kind, forward, active ? Graphics::clBtnText : Graphics::clGrayText);
}

int TScrollRange::LastPosition() const {
    // A page of 10 at position 91 shows 91 to 100, hence Max less PageSize - 1. A page larger than
    // the range, or a Max below Min, yields Min, which leaves nothing to scroll.
    const std::int64_t last = std::int64_t{Max} - std::max(PageSize - 1, 0);
    return static_cast<int>(std::max<std::int64_t>(last, Min));
}

TScrollBarParts::TScrollBarParts(const Types::TRect& bounds, TScrollBarKind kind, const TScrollRange& range)
    : FBounds(bounds), FKind(kind), FRange(range) {
    FLength = kind == sbVertical ? bounds.Height() : bounds.Width();
    const int thickness = kind == sbVertical ? bounds.Width() : bounds.Height();
    // On a short bar the arrows share the length: 20 long and 16 thick gives 10 each and no track.
    FArrow = std::max(0, std::min(thickness, FLength / 2));
    const int track = FLength - 2 * FArrow;
    const std::int64_t span = RangeSpan(range);
    // Returning here leaves FThumbLength at 0, which HasThumb tests. It also keeps span from being
    // a zero divisor and the clamp's upper bound from falling below MinThumbLength.
    if (span <= 0 || track < MinThumbLength) return;
    std::int64_t thumb = thickness;
    // The page's share of all the positions becomes the thumb's share of the track. A bar 200 long
    // and 16 thick has a track of 168; for 0 to 100 with a page of 10 the thumb is 168 * 10 / 101
    // = 16.
    if (range.PageSize > 0) thumb = track * std::int64_t{range.PageSize} / (span + range.PageSize);
    FThumbLength = static_cast<int>(std::clamp<std::int64_t>(thumb, MinThumbLength, track));
    const std::int64_t position = std::clamp<std::int64_t>(range.Position, range.Min, range.LastPosition()) - range.Min;
    // The thumb travels the track less its own length, so at the last position it meets the
    // forward arrow. In that same bar, position 45 puts it at 16 + 152 * 45 / 91 = 91.
    FThumbStart = FArrow + static_cast<int>((track - FThumbLength) * position / span);
}

Types::TRect TScrollBarParts::Span(int from, int to) const {
    if (FKind == sbVertical) return {FBounds.Left, FBounds.Top + from, FBounds.Right, FBounds.Top + to};
    return {FBounds.Left + from, FBounds.Top, FBounds.Left + to, FBounds.Bottom};
}

Types::TRect TScrollBarParts::Part(TScrollBarPart part) const {
    const int trackEnd = FLength - FArrow;
    const int thumbEnd = FThumbStart + FThumbLength;
    switch (part) {
        case TScrollBarPart::LineBack: return Span(0, FArrow);
        case TScrollBarPart::LineForward: return Span(trackEnd, FLength);
        // Without a thumb the whole track counts as PageBack and PageForward is empty, so the
        // track is still painted and still hit.
        case TScrollBarPart::PageBack: return HasThumb() ? Span(FArrow, FThumbStart) : Span(FArrow, trackEnd);
        case TScrollBarPart::Thumb: return HasThumb() ? Span(FThumbStart, thumbEnd) : Types::TRect{};
        case TScrollBarPart::PageForward: return HasThumb() ? Span(thumbEnd, trackEnd) : Types::TRect{};
        case TScrollBarPart::NoPart: break;
    }
    return {};
}

TScrollBarPart TScrollBarParts::PartAt(Types::TPoint point) const {
    if (!FBounds.Contains(point)) return TScrollBarPart::NoPart;
    for (TScrollBarPart part : {TScrollBarPart::LineBack, TScrollBarPart::Thumb, TScrollBarPart::PageBack,
                                TScrollBarPart::PageForward, TScrollBarPart::LineForward})
        if (Part(part).Contains(point)) return part;
    return TScrollBarPart::NoPart;
}

int TScrollBarParts::Along(Types::TPoint point) const {
    return FKind == sbVertical ? point.Y - FBounds.Top : point.X - FBounds.Left;
}

int TScrollBarParts::PositionAt(int start) const {
    if (!HasThumb()) return FRange.Position;
    const std::int64_t room = FLength - 2 * FArrow - FThumbLength;
    // A pointer dragged beyond the track stops at the first or last position.
    const std::int64_t offset = std::clamp<std::int64_t>(start - FArrow, 0, room);
    if (room <= 0) return FRange.Min;
    // Rounded to the nearest position, so the thumb lands where it was let go.
    return static_cast<int>(FRange.Min + (offset * RangeSpan(FRange) + room / 2) / room);
}

int ScrollTarget(TScrollCode code, const TScrollRange& range, int smallChange, int largeChange) {
    // In 64 bits a step near an int's limits cannot wrap before the clamp. Paging down 10 from 88,
    // with 91 the last position, gives 98 and then 91.
    std::int64_t target = range.Position;
    switch (code) {
        case scLineUp: target -= smallChange; break;
        case scLineDown: target += smallChange; break;
        case scPageUp: target -= largeChange; break;
        case scPageDown: target += largeChange; break;
        case scTop: target = range.Min; break;
        case scBottom: target = range.LastPosition(); break;
        case scPosition:
        case scTrack:
        case scEndScroll: break;
    }
    return static_cast<int>(std::clamp<std::int64_t>(target, range.Min, range.LastPosition()));
}

void DrawScrollBar(Graphics::TCanvas& canvas, const TScrollBarParts& parts, TScrollBarPart pressed, bool enabled) {
    // A bar without a thumb has nothing to scroll, so its arrows grey even when it is enabled.
    const bool active = enabled && parts.HasThumb();
    const TScrollBarKind kind = parts.Kind();
    DrawScrollArrow(canvas, parts.Part(TScrollBarPart::LineBack), kind, false, pressed == TScrollBarPart::LineBack, active);
    DrawScrollArrow(canvas, parts.Part(TScrollBarPart::LineForward), kind, true, pressed == TScrollBarPart::LineForward,
              active);
    for (TScrollBarPart page : {TScrollBarPart::PageBack, TScrollBarPart::PageForward}) {
        const Types::TRect rect = parts.Part(page);
        if (!rect.IsEmpty()) FillArea(canvas, rect, pressed == page ? Graphics::cl3DDkShadow : Graphics::clScrollBar);
    }
    if (parts.HasThumb()) DrawRaisedFace(canvas, parts.Part(TScrollBarPart::Thumb));
}

}  // namespace Stdctrls
