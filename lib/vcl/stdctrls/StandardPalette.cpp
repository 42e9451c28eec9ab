// The standard controls' palette pages.
#include "vcl/stdctrls/StandardPalette.h"

#include "rtl/Module.h"
#include "vcl/forms/Image.h"
#include "vcl/forms/Shape.h"

namespace Stdctrls {

void RegisterStandardComponents() {
    Classes::RegisterComponents("Additional", {&Extctrls::TImage::StaticClass(), &Extctrls::TShape::StaticClass()});
}

}  // namespace Stdctrls
