// Aligning, sizing and spacing a selection's bounds.
#include "AlignCommands.h"

#include <algorithm>
#include <numeric>

namespace Designer {

namespace {

// Only the corner changes; the width and height are taken from r, so a move can't resize.
Types::TRect Moved(const Types::TRect& r, int left, int top) { return Types::Bounds(left, top, r.Width(), r.Height()); }

Types::TRect Sized(const Types::TRect& r, int width, int height) { return Types::Bounds(r.Left, r.Top, width, height); }

}  // namespace

// Works on one rectangle against the reference and changes only the edge or size the command
// names. A right or bottom alignment subtracts r's own size from the reference's far edge, since
// Moved takes the near corner.
Types::TRect TAlignCommands::Aligned(TAlignCommand command, const Types::TRect& reference, const Types::TRect& r) {
    switch (command) {
        case TAlignCommand::Lefts: return Moved(r, reference.Left, r.Top);
        case TAlignCommand::Rights: return Moved(r, reference.Right - r.Width(), r.Top);
        case TAlignCommand::Tops: return Moved(r, r.Left, reference.Top);
        case TAlignCommand::Bottoms: return Moved(r, r.Left, reference.Bottom - r.Height());
        case TAlignCommand::HorizontalCentres:
            // Half the difference in width goes to the left: a reference at 10 of width 100 and an
            // r of width 41 give 10 + 59 / 2 = 39. If r is wider the difference is negative and
            // the division truncates towards zero, so -5 shifts by -2.
            return Moved(r, reference.Left + (reference.Width() - r.Width()) / 2, r.Top);
        case TAlignCommand::VerticalCentres:
            return Moved(r, r.Left, reference.Top + (reference.Height() - r.Height()) / 2);
        case TAlignCommand::SameWidth: return Sized(r, reference.Width(), r.Height());
        case TAlignCommand::SameHeight: return Sized(r, r.Width(), reference.Height());
        case TAlignCommand::SameSize: return Sized(r, reference.Width(), reference.Height());
        // Spacing depends on the whole selection, so Apply sends it to Spaced; here the rectangle
        // comes back as it was.
        case TAlignCommand::SpaceHorizontally:
        case TAlignCommand::SpaceVertically: break;
    }
    return r;
}

// Needs at least three bounds, which Apply checks: an empty list has no front, and a single one
// would make the gap count 0, a divisor below.
std::vector<Types::TRect> TAlignCommands::Spaced(const std::vector<Types::TRect>& bounds, bool horizontal) {
    auto start = [horizontal](const Types::TRect& r) { return horizontal ? r.Left : r.Top; };
    auto length = [horizontal](const Types::TRect& r) { return horizontal ? r.Width() : r.Height(); };
    std::vector<std::size_t> order(bounds.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Ties keep the selection's order, so that the same selection always spaces the same way.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return start(bounds[a]) < start(bounds[b]); });
    // First and last are chosen by their near edge, and both keep their place.
    const Types::TRect& first = bounds[order.front()];
    const Types::TRect& last = bounds[order.back()];
    int lengths = 0;
    for (const Types::TRect& r : bounds) lengths += length(r);
    // The room left between the outer two once every length is taken off. Widths of 10 at 0, 15,
    // 40 and 61 span 71, so 31 is free for 3 gaps: gap 10, remainder 1, and the middle two land at
    // 21 and 41.
    const int free = start(last) + length(last) - start(first) - lengths;
    const int gaps = static_cast<int>(bounds.size()) - 1;
    // Floor division, so that an overlap (free below 0) spreads as evenly as a gap does.
    const int gap = free >= 0 ? free / gaps : -((-free + gaps - 1) / gaps);
    // Floor division keeps this from 0 to gaps - 1 even for an overlap: free -7 over 3 gaps gives
    // gap -3 and remainder 2. The loop has gaps - 1 passes, enough to use it up.
    int remainder = free - gap * gaps;
    std::vector<Types::TRect> result = bounds;
    int at = start(first) + length(first);
    for (std::size_t i = 1; i + 1 < order.size(); ++i) {
        at += gap + (remainder > 0 ? 1 : 0);
        if (remainder > 0) --remainder;
        const Types::TRect& r = bounds[order[i]];
        // Written through order, so the result stays in the caller's sequence though the walk goes
        // by position.
        result[order[i]] = horizontal ? Moved(r, at, r.Top) : Moved(r, r.Left, at);
        at += length(r);
    }
    return result;
}

std::vector<Types::TRect> TAlignCommands::Apply(TAlignCommand command, const std::vector<Types::TRect>& bounds) {
    if (command == TAlignCommand::SpaceHorizontally || command == TAlignCommand::SpaceVertically)
        return bounds.size() < 3 ? bounds : Spaced(bounds, command == TAlignCommand::SpaceHorizontally);
    std::vector<Types::TRect> result = bounds;
    // Starts at 1 because the first is the reference; with an empty list the loop doesn't run and
    // front isn't called.
    for (std::size_t i = 1; i < result.size(); ++i) result[i] = Aligned(command, bounds.front(), bounds[i]);
    return result;
}

const char* TAlignCommands::Name(TAlignCommand command) {
    switch (command) {
        case TAlignCommand::Lefts: return "Align Lefts";
        case TAlignCommand::Rights: return "Align Rights";
        case TAlignCommand::Tops: return "Align Tops";
        case TAlignCommand::Bottoms: return "Align Bottoms";
        case TAlignCommand::HorizontalCentres: return "Align Horizontal Centres";
        case TAlignCommand::VerticalCentres: return "Align Vertical Centres";
        case TAlignCommand::SameWidth: return "Same Width";
        case TAlignCommand::SameHeight: return "Same Height";
        case TAlignCommand::SameSize: return "Same Size";
        case TAlignCommand::SpaceHorizontally: return "Space Equally Horizontally";
        case TAlignCommand::SpaceVertically: return "Space Equally Vertically";
    }
    return "";
}

}  // namespace Designer
