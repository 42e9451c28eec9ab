// Pages of page controls.
#include "vcl/comctrls/TabSheet.h"


#include "rtl/Module.h"
#include "vcl/comctrls/PageControl.h"
#include "vcl/controls/ControlPublishing.h"

namespace Comctrls {

namespace {
// Its bounds are written as such class libraries write a page's; its page control places it
// again, so Align and Visible are its page control's business and not published.
void PublishTabSheet(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TTabSheet> p(meta);
    for (const char* name : {"Left", "Top", "Width", "Height", "BiDiMode", "Caption", "Constraints", "DragMode",
                             "Enabled", "Font", "ParentBiDiMode", "ParentFont", "ParentShowHint", "PopupMenu",
                             "ShowHint", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        Controls::PublishStandardProperty(p, name);
}

const bool Registered = [] {
    Classes::RegisterClass(&TTabSheet::StaticClass());
    return true;
}();
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TTabSheet, Controls::TCustomControl, "ComCtrls", PublishTabSheet)

TTabSheet::TTabSheet(Classes::TComponent* owner) : Controls::TCustomControl(owner) {
    SetControlStyle(ControlStyle() << Controls::csAcceptsControls << Controls::csOpaque);
    SetColor(Graphics::clBtnFace);
}

// Leaves its page control while it is still a page, so that the page control lets it go.
TTabSheet::~TTabSheet() { SetParent(nullptr); }

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

void TTabSheet::SetPageControl(TPageControl* value) { SetParent(value); }

int TTabSheet::PageIndex() const {
    const TPageControl* pages = PageControl();
    return pages ? pages->IndexOfPage(this) : -1;
}

void TTabSheet::Dispatch(Messages::TMessage& message) {
    Controls::TCustomControl::Dispatch(message);
    if (message.Msg == Messages::CM_TEXTCHANGED || message.Msg == Messages::CM_FONTCHANGED)
        if (TPageControl* pages = PageControl()) pages->TabsChanged();
}

Controls::TAccessibleDescription TTabSheet::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TCustomControl::DescribeAccessible();
    // The page under its tab, as a toolkit's notebook shows it.
    description.Role = Controls::TAccessibleRole::Panel;
    return description;
}

}  // namespace Comctrls
