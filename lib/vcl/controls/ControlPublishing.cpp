// Type information of the controls' enumerations, sets and cursor numbers.
#include "vcl/controls/ControlPublishing.h"

#include <array>
#include <utility>

namespace Controls {

// Each type description is built on the first call of its function and the same pointer is
// returned from then on, held in a function-local static whose initialization C++ makes
// thread-safe. The cursor type is an integer with a table of names, and its two converters search
// that table in opposite directions.
const Typinfo::TTypeInfo* AlignTypeInfo() {
    // The names carry no numbers, so their order has to follow the enumeration: alNone is 0 and
    // alClient is 5.
    static const Typinfo::TTypeInfo* t = Typinfo::MakeEnumType(
        "TAlign", "Controls", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"});
    return t;
}

const Typinfo::TTypeInfo* AnchorKindTypeInfo() {
    static const Typinfo::TTypeInfo* t =
        Typinfo::MakeEnumType("TAnchorKind", "Controls", {"akLeft", "akTop", "akRight", "akBottom"});
    return t;
}

const Typinfo::TTypeInfo* AnchorsTypeInfo() {
    // Calling AnchorKindTypeInfo here builds the element type in time, whichever of the two
    // functions is used first.
    static const Typinfo::TTypeInfo* t = Typinfo::MakeSetType("TAnchors", "Controls", AnchorKindTypeInfo());
    return t;
}

const Typinfo::TTypeInfo* BiDiModeTypeInfo() {
    static const Typinfo::TTypeInfo* t = Typinfo::MakeEnumType(
        "TBiDiMode", "Classes", {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"});
    return t;
}

const Typinfo::TTypeInfo* DragModeTypeInfo() {
    static const Typinfo::TTypeInfo* t = Typinfo::MakeEnumType("TDragMode", "Controls", {"dmManual", "dmAutomatic"});
    return t;
}

const Typinfo::TTypeInfo* HelpTypeTypeInfo() {
    static const Typinfo::TTypeInfo* t = Typinfo::MakeEnumType("THelpType", "Classes", {"htKeyword", "htContext"});
    return t;
}

namespace {
// The standard cursors and their numbers.
constexpr std::array<std::pair<const char*, int>, 22> CursorNames{{
    {"crDefault", 0}, {"crNone", -1}, {"crArrow", -2}, {"crCross", -3}, {"crIBeam", -4},
    {"crSizeNESW", -6}, {"crSizeNS", -7}, {"crSizeNWSE", -8}, {"crSizeWE", -9}, {"crUpArrow", -10},
    {"crHourGlass", -11}, {"crDrag", -12}, {"crNoDrop", -13}, {"crHSplit", -14}, {"crVSplit", -15},
    {"crMultiDrag", -16}, {"crSQLWait", -17}, {"crNo", -18}, {"crAppStart", -19}, {"crHelp", -20},
    {"crHandPoint", -21}, {"crSizeAll", -22},
}};

// An unknown name gives false and leaves value untouched.
bool IdentToCursor(const System::String& ident, std::int64_t& value) {
    for (const auto& [name, number] : CursorNames)
        if (ident == name) {
            value = number;
            return true;
        }
    return false;
}

// A number missing from the table, such as -5, gives false and leaves ident untouched.
bool CursorToIdent(std::int64_t value, System::String& ident) {
    for (const auto& [name, number] : CursorNames)
        if (value == number) {
            ident = name;
            return true;
        }
    return false;
}
}  // namespace

const Typinfo::TTypeInfo* CursorTypeInfo() {
    // The lambda makes the edits below part of the one-time initialization, so no caller gets the
    // type from here before its range is set.
    static const Typinfo::TTypeInfo* t = [] {
        const Typinfo::TTypeInfo* info = Typinfo::MakeIdentIntType("TCursor", "Controls", IdentToCursor, CursorToIdent);
        auto* editable = const_cast<Typinfo::TTypeInfo*>(info);
        // The type is described as a signed 16-bit number, from -32768 to 32767.
        editable->OrdType = Typinfo::TOrdType::otSWord;
        editable->MinValue = INT16_MIN;
        editable->MaxValue = INT16_MAX;
        return info;
    }();
    return t;
}

}  // namespace Controls
