// The standard controls' palette pages.
#include "vcl/stdctrls/StandardPalette.h"

#include "rtl/Module.h"
#include "vcl/comctrls/PageControl.h"
#include "vcl/comctrls/TreeView.h"
#include "vcl/extctrls/Panel.h"
#include "vcl/extctrls/ScrollBox.h"
#include "vcl/extctrls/Splitter.h"
#include "vcl/forms/Image.h"
#include "vcl/forms/Shape.h"
#include "vcl/stdctrls/Label.h"

namespace Stdctrls {

void RegisterStandardComponents() {
    Classes::RegisterComponents("Standard", {&Stdctrls::TLabel::StaticClass(), &Extctrls::TPanel::StaticClass()});
    Classes::RegisterComponents("Additional", {&Extctrls::TImage::StaticClass(), &Extctrls::TShape::StaticClass(),
                                               &Extctrls::TSplitter::StaticClass(), &Extctrls::TScrollBox::StaticClass()});
    Classes::RegisterComponents("Win32", {&Comctrls::TPageControl::StaticClass(), &Comctrls::TTreeView::StaticClass()});
}

}  // namespace Stdctrls
