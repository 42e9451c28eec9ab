// A cover moved with the control that gives it.
#include "vcl/graphics/Cover.h"

namespace Graphics {

void TCover::Offset(Types::TPoint by) {
    Types::OffsetRect(Area, by.X, by.Y);
    RunsOrigin.X += by.X;
    RunsOrigin.Y += by.Y;
}

}  // namespace Graphics
