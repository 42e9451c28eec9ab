// Type information of published properties.
#include "rtl/TypeInfo.h"

#include <deque>

#include "rtl/Exception.h"

namespace Typinfo {

namespace {
// Type information objects live as long as the program and never move.
std::deque<TTypeInfo>& Store() {
    // Built on the first call, so type information can be made during static initialisation in
    // whatever order it runs. A deque keeps its elements in place when it grows at the end, which
    // lets the functions below hand out pointers to them.
    static std::deque<TTypeInfo> store;
    return store;
}

// Shared lookup of the by-name accessors, so an unknown name raises the same error in each. The
// instance is dereferenced at once and must not be null.
const TPropInfo& Require(const TObject* instance, const String& name) {
    const TPropInfo* p = instance->ClassType().FindProperty(name);
    if (!p) throw Sysutils::EConvertError("Property " + name + " does not exist in " + instance->ClassName());
    return *p;
}
}  // namespace

// Size in bytes of the ordinal storage. Types that never set OrdType, such as those from
// MakeSetType, keep the default otSLong and report 4.
int TTypeInfo::OrdSize() const {
    switch (OrdType) {
        case TOrdType::otSByte: case TOrdType::otUByte: return 1;
        case TOrdType::otSWord: case TOrdType::otUWord: return 2;
        default: return 4;
    }
}

String TTypeInfo::EnumName(std::int64_t value) const {
    // Both bounds are tested while the value is still signed and 64 bits wide, before the cast to
    // an index. For Boolean, 1 gives "True" and 2 gives an empty string.
    if (value < 0 || value >= static_cast<std::int64_t>(EnumNames.size())) return {};
    return EnumNames[static_cast<std::size_t>(value)];
}

// The position in the list is the ordinal, so "True" gives 1 for Boolean. If a name occurs twice,
// the first position wins.
int TTypeInfo::EnumValue(const String& name) const {
    for (std::size_t i = 0; i < EnumNames.size(); ++i)
        if (EnumNames[i] == name) return static_cast<int>(i);
    return -1;
}

const TTypeInfo* IntegerType() {
    // The static makes the store entry once, and later calls return the same pointer.
    static const TTypeInfo* t = MakeSubrangeType("Integer", "System", TOrdType::otSLong, INT32_MIN, INT32_MAX);
    return t;
}

const TTypeInfo* BooleanType() {
    // The order matters: False must be at 0 and True at 1 to match a bool converted to an ordinal.
    static const TTypeInfo* t = MakeEnumType("Boolean", "System", {"False", "True"});
    return t;
}

const TTypeInfo* StringType() {
    // The lambda runs once, on the first call, to fill the entry. The ordinal range and OrdType
    // keep their defaults and say nothing about a string.
    static const TTypeInfo* t = [] {
        TTypeInfo& info = Store().emplace_back();
        info.Kind = TTypeKind::tkString;
        info.Name = "String";
        info.UnitName = "System";
        return &info;
    }();
    return t;
}

const TTypeInfo* FloatType() {
    static const TTypeInfo* t = [] {
        TTypeInfo& info = Store().emplace_back();
        info.Kind = TTypeKind::tkFloat;
        info.Name = "Double";
        info.UnitName = "System";
        return &info;
    }();
    return t;
}

// Finds or adds, so properties with the same event type name share one entry. The kind is compared
// too, because the store also holds other types that may bear that name. The Make functions below
// do not search: each call adds an entry, so callers should keep the pointer.
const TTypeInfo* MethodType(const String& name) {
    for (const TTypeInfo& t : Store())
        if (t.Kind == TTypeKind::tkMethod && t.Name == name) return &t;
    TTypeInfo& info = Store().emplace_back();
    info.Kind = TTypeKind::tkMethod;
    info.Name = name;
    return &info;
}

const TTypeInfo* MakeEnumType(const String& name, const String& unit, std::initializer_list<const char*> names) {
    TTypeInfo& info = Store().emplace_back();
    info.Kind = TTypeKind::tkEnumeration;
    info.Name = name;
    info.UnitName = unit;
    info.OrdType = TOrdType::otUByte;
    for (const char* n : names) info.EnumNames.emplace_back(n);
    info.MinValue = 0;
    // The cast comes before the subtraction, so an empty list gives -1 and not a huge unsigned
    // number. Three names give the range 0 to 2.
    info.MaxValue = static_cast<std::int64_t>(info.EnumNames.size()) - 1;
    return &info;
}

// The bounds are recorded as given. SetOrdProp passes values on without consulting them.
const TTypeInfo* MakeSubrangeType(const String& name, const String& unit, TOrdType ord, std::int64_t min,
                                  std::int64_t max) {
    TTypeInfo& info = Store().emplace_back();
    info.Kind = TTypeKind::tkInteger;
    info.Name = name;
    info.UnitName = unit;
    info.OrdType = ord;
    info.MinValue = min;
    info.MaxValue = max;
    return &info;
}

const TTypeInfo* MakeSetType(const String& name, const String& unit, const TTypeInfo* elementType) {
    TTypeInfo& info = Store().emplace_back();
    info.Kind = TTypeKind::tkSet;
    info.Name = name;
    info.UnitName = unit;
    // Only the pointer is kept, so the element type must live as long as the set type, as entries
    // of this store do.
    info.CompType = elementType;
    return &info;
}

// The range and OrdType stay at their defaults, the full signed 32-bit integer, since the
// identifiers name only some of the values.
const TTypeInfo* MakeIdentIntType(const String& name, const String& unit,
                                  std::function<bool(const String&, std::int64_t&)> identToInt,
                                  std::function<bool(std::int64_t, String&)> intToIdent) {
    TTypeInfo& info = Store().emplace_back();
    info.Kind = TTypeKind::tkInteger;
    info.Name = name;
    info.UnitName = unit;
    info.IdentToInt = std::move(identToInt);
    info.IntToIdent = std::move(intToIdent);
    return &info;
}

// The property must have been registered as an ordinal one, as GetOrd is empty for the other
// kinds. A set comes back as its bits.
std::int64_t GetOrdProp(const TObject* instance, const String& name) { return Require(instance, name).GetOrd(instance); }

void SetOrdProp(TObject* instance, const String& name, std::int64_t value) {
    const TPropInfo& p = Require(instance, name);
    // Calling an empty std::function would throw std::bad_function_call; this test raises an error
    // that names the property instead.
    if (!p.SetOrd) throw Sysutils::EConvertError("Property " + name + " is read-only");
    p.SetOrd(instance, value);
}

String GetStrProp(const TObject* instance, const String& name) { return Require(instance, name).GetStr(instance); }

void SetStrProp(TObject* instance, const String& name, const String& value) {
    const TPropInfo& p = Require(instance, name);
    if (!p.SetStr) throw Sysutils::EConvertError("Property " + name + " is read-only");
    p.SetStr(instance, value);
}

TObject* GetObjectProp(const TObject* instance, const String& name) {
    const TPropInfo& p = Require(instance, name);
    // A property without an object getter gives null, just like a reference that is not set. An
    // unknown name still raises.
    return p.GetObj ? p.GetObj(instance) : nullptr;
}

}  // namespace Typinfo
