// The common base of the canvas's tools: raises OnChange.
#include "vcl/graphics/GraphicsObject.h"

namespace Graphics {

ZAQ_IMPLEMENT_CLASS(TGraphicsObject, Classes::TPersistent, "Graphics", nullptr)

void TGraphicsObject::Changed() {
    if (OnChange) OnChange(this);
}

}  // namespace Graphics
