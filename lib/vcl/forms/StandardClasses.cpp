// The classes form files may name.
#include "vcl/forms/StandardClasses.h"

#include "rtl/Module.h"
#include "vcl/controls/Action.h"
#include "vcl/controls/ActionList.h"
#include "vcl/controls/PopupMenu.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/Image.h"
#include "vcl/forms/Shape.h"

namespace Forms {

// Makes the form, image, shape, action and pop-up menu classes known to the class registry, and
// may be called repeatedly.
void RegisterStandardClasses() {
    // The static's initializer runs once even with concurrent callers; if a registration throws,
    // the next call starts it again.
    static const bool registered = [] {
        for (System::TClass cls : {&TForm::StaticClass(), &Extctrls::TImage::StaticClass(),
                                   &Extctrls::TShape::StaticClass(), &Actnlist::TActionList::StaticClass(),
                                   &Actnlist::TAction::StaticClass(), &Controls::TPopupMenu::StaticClass()})
            Classes::RegisterClass(cls);
        return true;
    }();
    (void)registered;
}

}  // namespace Forms
