// Type information of published properties: each class registers its published properties once, in
// published order, with kind, reader, writer, default and stored rule. The form reader and writer,
// the package's type information and the designer all use this one table.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "rtl/Closure.h"
#include "rtl/Object.h"

namespace Typinfo {

using System::String;
using System::TObject;

enum class TTypeKind { tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod };
enum class TOrdType { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };

/// The type of a published property: its kind, name, range, enumeration names, set element or class.
struct TTypeInfo {
    TTypeKind Kind = TTypeKind::tkInteger;
    String Name;
    String UnitName;
    TOrdType OrdType = TOrdType::otSLong;
    std::int64_t MinValue = INT32_MIN;
    std::int64_t MaxValue = INT32_MAX;
    std::vector<String> EnumNames;           // enumerations, in ordinal order
    const TTypeInfo* CompType = nullptr;     // sets: the element type
    System::TClass ClassType = nullptr;      // classes
    // Integer types written as identifiers where one exists (colours, cursors, charsets).
    std::function<bool(const String&, std::int64_t&)> IdentToInt;
    std::function<bool(std::int64_t, String&)> IntToIdent;

    int OrdSize() const;
    // The name of an ordinal value of an enumeration, or "" when out of range.
    String EnumName(std::int64_t value) const;
    // The ordinal of a name of an enumeration, or -1.
    int EnumValue(const String& name) const;
};

const TTypeInfo* IntegerType();   // Integer, 32-bit signed
const TTypeInfo* BooleanType();   // False, True
const TTypeInfo* StringType();    // UTF-8 text
const TTypeInfo* FloatType();
const TTypeInfo* MethodType(const String& name);

// Type information that lives as long as the program: enumerations, subranges and sets.
const TTypeInfo* MakeEnumType(const String& name, const String& unit, std::initializer_list<const char*> names);
const TTypeInfo* MakeSubrangeType(const String& name, const String& unit, TOrdType ord, std::int64_t min,
                                  std::int64_t max);
const TTypeInfo* MakeSetType(const String& name, const String& unit, const TTypeInfo* elementType);
const TTypeInfo* MakeIdentIntType(const String& name, const String& unit,
                                  std::function<bool(const String&, std::int64_t&)> identToInt,
                                  std::function<bool(std::int64_t, String&)> intToIdent);

/// One published property of a class: its name, type, reader, writer, default and stored rule.
struct TPropInfo {
    String Name;
    const TTypeInfo* Type = nullptr;

    std::function<std::int64_t(const TObject*)> GetOrd;
    std::function<void(TObject*, std::int64_t)> SetOrd;
    std::function<String(const TObject*)> GetStr;
    std::function<void(TObject*, const String&)> SetStr;
    std::function<double(const TObject*)> GetFloat;
    std::function<void(TObject*, double)> SetFloat;
    std::function<TObject*(const TObject*)> GetObj;
    std::function<void(TObject*, TObject*)> SetObj;
    // An owned object's setter as a program calls it: it copies the given object in.
    std::function<void(TObject*, TObject*)> AssignObj;
    std::function<System::TMethod(const TObject*)> GetMethod;
    std::function<void(TObject*, const System::TMethod&)> SetMethod;

    bool HasDefault = false;     // ordinal properties: equal to Default means not written
    std::int64_t Default = 0;
    std::function<bool(const TObject*)> IsStored;  // none: stored

    TPropInfo& WithDefault(std::int64_t value) { HasDefault = true; Default = value; return *this; }
    TPropInfo& NoDefault() { HasDefault = false; return *this; }
    TPropInfo& StoredWhen(std::function<bool(const TObject*)> rule) { IsStored = std::move(rule); return *this; }
    bool Stored(const TObject* instance) const { return !IsStored || IsStored(instance); }
};

/// Registers the published properties of class C on its class reference, in published order.
template <class C>
class TPublisher {
public:
    explicit TPublisher(const System::TMetaClass& meta) : FMeta(meta) {}

    // An ordinal property (integer, enumeration, Boolean, set stored as its bits).
    template <class Get, class Set>
    TPropInfo& Ordinal(const String& name, const TTypeInfo* type, Get get, Set set) {
        auto& p = Add(name, type);
        p.GetOrd = [get](const TObject* o) { return ToOrd(std::invoke(get, static_cast<const C*>(o))); };
        p.SetOrd = [set](TObject* o, std::int64_t v) {
            using Arg = std::decay_t<decltype(std::invoke(std::declval<Get>(), std::declval<const C*>()))>;
            std::invoke(set, static_cast<C*>(o), FromOrd<Arg>(v));
        };
        return p;
    }
    template <class Get, class Set>
    TPropInfo& Text(const String& name, Get get, Set set) {
        auto& p = Add(name, StringType());
        p.GetStr = [get](const TObject* o) { return String(std::invoke(get, static_cast<const C*>(o))); };
        p.SetStr = [set](TObject* o, const String& v) { std::invoke(set, static_cast<C*>(o), v); };
        return p;
    }
    template <class Get, class Set>
    TPropInfo& Float(const String& name, Get get, Set set) {
        auto& p = Add(name, FloatType());
        p.GetFloat = [get](const TObject* o) { return double(std::invoke(get, static_cast<const C*>(o))); };
        p.SetFloat = [set](TObject* o, double v) { std::invoke(set, static_cast<C*>(o), v); };
        return p;
    }
    // An object-valued property: read in place through its getter; the setter runs only for programs.
    template <class T, class Get>
    TPropInfo& Object(const String& name, Get get) {
        auto& p = Add(name, ClassTypeInfo(T::StaticClass()));
        p.GetObj = [get](const TObject* o) -> TObject* { return std::invoke(get, static_cast<const C*>(o)); };
        return p;
    }
    // The same with the setter that copies an object in, for what a program or the designer assigns.
    template <class T, class Get, class Set>
    TPropInfo& Object(const String& name, Get get, Set set) {
        auto& p = Object<T>(name, get);
        p.AssignObj = [set](TObject* o, TObject* v) { std::invoke(set, static_cast<C*>(o), dynamic_cast<T*>(v)); };
        return p;
    }
    // A reference to another component (Action, PopupMenu): written by name.
    template <class T, class Get, class Set>
    TPropInfo& Reference(const String& name, Get get, Set set) {
        auto& p = Add(name, ClassTypeInfo(T::StaticClass()));
        p.GetObj = [get](const TObject* o) -> TObject* { return std::invoke(get, static_cast<const C*>(o)); };
        p.SetObj = [set](TObject* o, TObject* v) { std::invoke(set, static_cast<C*>(o), dynamic_cast<T*>(v)); };
        return p;
    }
    template <class Event, class Get, class Set>
    TPropInfo& Method(const String& name, const String& typeName, Get get, Set set) {
        auto& p = Add(name, MethodType(typeName));
        p.GetMethod = [get](const TObject* o) { return std::invoke(get, static_cast<const C*>(o)).ToMethod(); };
        p.SetMethod = [set](TObject* o, const System::TMethod& m) {
            std::invoke(set, static_cast<C*>(o), Event::FromMethod(m));
        };
        return p;
    }
    // A published method that form files bind to events by name.
    template <class... Args>
    void Handler(const String& name, void (C::*method)(Args...)) {
        using Code = void (TObject::*)(Args...);
        FMeta.AddMethod(name, std::bit_cast<void (TObject::*)()>(static_cast<Code>(method)));
    }

    // A published field of a form class: the form reader stores the child of that name in it.
    template <class T>
    void Field(const String& name, T* C::*field) {
        FMeta.AddField(name, [field](TObject* o, TObject* v) { static_cast<C*>(o)->*field = dynamic_cast<T*>(v); });
    }

private:
    TPropInfo& Add(const String& name, const TTypeInfo* type);
    static const TTypeInfo* ClassTypeInfo(const System::TMetaClass& meta) { return meta.TypeInfo(); }

    template <class V>
    static std::int64_t ToOrd(const V& v) {
        if constexpr (requires { v.Bits(); }) return static_cast<std::int64_t>(v.Bits());
        else return static_cast<std::int64_t>(v);
    }
    template <class V>
    static V FromOrd(std::int64_t v) {
        if constexpr (requires { V::FromBits(0); }) return V::FromBits(static_cast<std::uint64_t>(v));
        else return static_cast<V>(v);
    }

    const System::TMetaClass& FMeta;
};

template <class C>
TPropInfo& TPublisher<C>::Add(const String& name, const TTypeInfo* type) {
    auto prop = std::make_unique<TPropInfo>();
    prop->Name = name;
    prop->Type = type;
    TPropInfo& ref = *prop;
    FMeta.AddProperty(std::move(prop));
    return ref;
}

// Reading and writing a property by name, as the designer and the tests do.
std::int64_t GetOrdProp(const TObject* instance, const String& name);
void SetOrdProp(TObject* instance, const String& name, std::int64_t value);
String GetStrProp(const TObject* instance, const String& name);
void SetStrProp(TObject* instance, const String& name, const String& value);
TObject* GetObjectProp(const TObject* instance, const String& name);

}  // namespace Typinfo
