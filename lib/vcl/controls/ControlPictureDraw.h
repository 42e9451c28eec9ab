// Drawing a control's picture at paint time, where a picture may first be decoded: an error it
// raises says which picture of which component failed.
#pragma once

#include <string>

#include "rtl/Rect.h"

namespace Classes {
class TComponent;
}
namespace Graphics {
class TCanvas;
class TGraphic;
}  // namespace Graphics

namespace Controls {

// canvas.StretchDraw(rect, graphic); an error keeps its class and gains "Cannot draw
// <component>.<property> (a <graphic class> of a <component class>): " in front of its message,
// and running out of memory becomes EOutOfMemory saying the same.
void DrawControlPicture(const Classes::TComponent& component, const std::string& property, Graphics::TCanvas& canvas,
                        const Types::TRect& rect, Graphics::TGraphic* graphic);

}  // namespace Controls
