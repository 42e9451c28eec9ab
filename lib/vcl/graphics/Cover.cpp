// The spans of a row left uncovered by a set of covers.
#include "vcl/graphics/Cover.h"

#include "vcl/graphics/UncoveredRows.h"

namespace Graphics {

void TCover::Offset(Types::TPoint by) {
    Types::OffsetRect(Area, by.X, by.Y);
    RunsOrigin.X += by.X;
    RunsOrigin.Y += by.Y;
}

void UncoveredSpans(const TCovers& covers, int y, int left, int right, TSpans& spans) {
    spans = TUncoveredRows(covers, {left, y, right, y + 1}).Spans(y);
}

}  // namespace Graphics
