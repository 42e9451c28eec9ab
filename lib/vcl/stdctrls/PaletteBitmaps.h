// The pictures that stand for the class library's own controls on a designer's palette: each is
// painted by the control itself, set up to show what it is, so it follows the colour scheme.
#pragma once

#include "rtl/Object.h"
#include "vcl/graphics/PixelImage.h"

namespace Stdctrls {

inline constexpr int PaletteBitmapSize = 24;

// The PaletteBitmapSize square picture of a class-library control on the palette; empty for any
// other class.
Graphics::TPixelImage PaletteBitmapOf(System::TClass cls);

}  // namespace Stdctrls
