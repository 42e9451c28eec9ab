// Caption placement types.
#include "vcl/stdctrls/CaptionTypes.h"

#include "vcl/windows/Windows.h"

namespace Stdctrls {

// Builds each enum's type information once, on the first call, and translates an alignment into
// its DrawText flag.
const Typinfo::TTypeInfo* AlignmentTypeInfo() {
    static const Typinfo::TTypeInfo* t =
        Typinfo::MakeEnumType("TAlignment", "Classes", {"taLeftJustify", "taRightJustify", "taCenter"});
    return t;
}

const Typinfo::TTypeInfo* TextLayoutTypeInfo() {
    static const Typinfo::TTypeInfo* t = Typinfo::MakeEnumType("TTextLayout", "StdCtrls", {"tlTop", "tlCenter", "tlBottom"});
    return t;
}

// Left alignment takes the default branch.
unsigned AlignmentFlags(TAlignment alignment) {
    switch (alignment) {
        case taCenter: return Windows::DT_CENTER;
        case taRightJustify: return Windows::DT_RIGHT;
        default: return Windows::DT_LEFT;
    }
}

}  // namespace Stdctrls
