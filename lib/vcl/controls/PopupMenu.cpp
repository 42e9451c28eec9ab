// The pop-up menu component's class reference and published properties.
#include "vcl/controls/PopupMenu.h"

#include "rtl/TypeInfo.h"

namespace Controls {

namespace {
void PublishPopupMenu(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TPopupMenu> p(meta);
    p.Ordinal("AutoPopup", Typinfo::BooleanType(), &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).WithDefault(1);
}
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TPopupMenu, Classes::TComponent, "Menus", PublishPopupMenu)

}  // namespace Controls
