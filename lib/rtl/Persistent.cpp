// Objects that can be copied into each other and stored.
#include "rtl/Persistent.h"

#include "rtl/Exception.h"

namespace Classes {

ZAQ_IMPLEMENT_CLASS(TPersistent, System::TObject, "Classes", nullptr)

void TPersistent::Assign(const TPersistent* source) {
    if (!source) throw Sysutils::EConvertError("Cannot assign nil to a " + ClassName());
    source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) const {
    throw Sysutils::EConvertError("Cannot assign a " + ClassName() + " to a " + dest->ClassName());
}

}  // namespace Classes
