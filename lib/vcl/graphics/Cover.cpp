// A cover moved with the control that gives it.
#include "vcl/graphics/Cover.h"

#include "rtl/WideRect.h"

namespace Graphics {

void TCover::MoveInto(Types::TPoint by, const Types::TRect& clip) {
    // Moved without wrapping: a cover far off the target must not wrap onto it.
    Area = Types::TWideRect::Moved(Area, by.X, by.Y).Clipped(clip);
    // Only read for rows of a non-empty Area, where the sum fits.
    RunsOrigin = {Types::WrapAdd(RunsOrigin.X, by.X), Types::WrapAdd(RunsOrigin.Y, by.Y)};
}

}  // namespace Graphics
