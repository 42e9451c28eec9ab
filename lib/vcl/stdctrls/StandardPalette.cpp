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
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/CheckBox.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/ComboBox.h"
#include "vcl/stdctrls/Label.h"
#include "vcl/stdctrls/ListBox.h"
#include "vcl/stdctrls/ScrollBar.h"

namespace Stdctrls {

// The three calls name the pages, and each list holds the address of the class object its
// control's StaticClass returns. A new control needs its header included above and an entry at the
// place where its page should show it.
void RegisterStandardComponents() {
    // The string picks the page, not the namespace: TPanel comes from Extctrls yet belongs here
    // with the Stdctrls controls.
    Classes::RegisterComponents("Standard", {&Stdctrls::TLabel::StaticClass(), &Stdctrls::TButton::StaticClass(),
                                             &Stdctrls::TEdit::StaticClass(), &Stdctrls::TCheckBox::StaticClass(),
                                             &Stdctrls::TListBox::StaticClass(), &Stdctrls::TComboBox::StaticClass(),
                                             &Stdctrls::TScrollBar::StaticClass(),
                                             &Extctrls::TPanel::StaticClass()});
    // These two figures and two layout controls share a page although their headers come from both
    // the forms and extctrls folders.
    Classes::RegisterComponents("Additional", {&Extctrls::TImage::StaticClass(), &Extctrls::TShape::StaticClass(),
                                               &Extctrls::TSplitter::StaticClass(), &Extctrls::TScrollBox::StaticClass()});
    Classes::RegisterComponents("Win32", {&Comctrls::TPageControl::StaticClass(), &Comctrls::TTreeView::StaticClass()});
}

}  // namespace Stdctrls
