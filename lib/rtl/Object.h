// The root of the class hierarchy: every object knows its class reference, and a class reference
// knows its name, its parent, how to create an instance and which properties it publishes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "rtl/ObjectWatch.h"

namespace Classes { class TComponent; }
namespace Typinfo { struct TPropInfo; struct TTypeInfo; }

namespace System {

using String = std::string;  // UTF-8 text
using AnsiString = std::string;

class TObject;
struct TMethodEntry;

/// A class reference: what `TClass` is in the class library.
class TMetaClass {
public:
    using Factory = TObject* (*)(Classes::TComponent* owner);

    using Publisher = void (*)(const TMetaClass& meta);

    // `publish` registers the class's published properties and methods, once, in published order.
    TMetaClass(const char* name, const TMetaClass* parent, Factory factory, const char* unitName,
               Publisher publish = nullptr);
    ~TMetaClass();
    TMetaClass(const TMetaClass&) = delete;
    TMetaClass& operator=(const TMetaClass&) = delete;

    const String& ClassName() const { return FName; }
    const String& UnitName() const { return FUnitName; }
    const TMetaClass* ClassParent() const { return FParent; }
    bool InheritsFrom(const TMetaClass* other) const;
    bool CanCreate() const { return FFactory != nullptr; }
    TObject* Create(Classes::TComponent* owner) const;

    // Published properties declared by this class itself, in published order.
    const std::vector<std::unique_ptr<Typinfo::TPropInfo>>& OwnProperties() const { return FProperties; }
    // Published properties with the inherited ones first, in the order the writer stores them.
    std::vector<const Typinfo::TPropInfo*> AllProperties() const;
    const Typinfo::TPropInfo* FindProperty(const String& name) const;
    void AddProperty(std::unique_ptr<Typinfo::TPropInfo> prop) const;

    // Published methods (event handlers) found by name when a form file binds an event.
    void AddMethod(const String& name, void (TObject::*code)()) const;
    void (TObject::*FindMethod(const String& name) const)();
    String MethodName(void (TObject::*code)()) const;

    // Published fields of a form class, set by name to the child components a form file creates.
    using FieldSetter = std::function<void(TObject* instance, TObject* value)>;
    void AddField(const String& name, FieldSetter setter) const;
    const FieldSetter* FindField(const String& name) const;

    const Typinfo::TTypeInfo* TypeInfo() const;

private:
    String FName;
    String FUnitName;
    const TMetaClass* FParent;
    Factory FFactory;
    mutable std::vector<std::unique_ptr<Typinfo::TPropInfo>> FProperties;
    mutable std::vector<std::pair<String, void (TObject::*)()>> FMethods;
    // By name: a form class may publish a field for each of thousands of components.
    mutable std::unordered_map<String, FieldSetter> FFields;
    mutable std::unique_ptr<Typinfo::TTypeInfo> FTypeInfo;
};

using TClass = const TMetaClass*;

/// The root of the class hierarchy: every object knows its class reference (ClassType, ClassName,
/// InheritsFrom).
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() { ReleaseWatches(); }

    static const TMetaClass& StaticClass();
    virtual const TMetaClass& ClassType() const { return StaticClass(); }
    const String& ClassName() const { return ClassType().ClassName(); }
    bool InheritsFrom(TClass cls) const { return ClassType().InheritsFrom(cls); }
    template <class T> bool Is() const { return dynamic_cast<const T*>(this) != nullptr; }

protected:
    // Clears every watch of this object: from here on it counts as freed.
    void ReleaseWatches();

private:
    friend class TObjectWatch;
    TObjectWatch* FWatches = nullptr;
    bool FWatchesReleased = false;
};

// Declares the class reference of a class; pair with ZAQ_IMPLEMENT_CLASS in the source file.
#define ZAQ_DECLARE_CLASS(Name)                                                     \
public:                                                                             \
    static const System::TMetaClass& StaticClass();                                 \
    const System::TMetaClass& ClassType() const override { return StaticClass(); }

// A class that a form file or a registry can create from its name with an owner.
#define ZAQ_IMPLEMENT_CREATABLE(Name, Base, Unit, Publish)                          \
    const System::TMetaClass& Name::StaticClass() {                                 \
        static const System::TMetaClass meta(#Name, &Base::StaticClass(),           \
            [](Classes::TComponent* owner) -> System::TObject* { return new Name(owner); }, Unit, Publish); \
        return meta;                                                                \
    }

// A class that cannot be created by name (abstract, or constructed without an owner).
#define ZAQ_IMPLEMENT_CLASS(Name, Base, Unit, Publish)                              \
    const System::TMetaClass& Name::StaticClass() {                                 \
        static const System::TMetaClass meta(#Name, &Base::StaticClass(), nullptr, Unit, Publish); \
        return meta;                                                                \
    }

// A class created without an owner (graphics, pictures): the factory ignores the owner.
#define ZAQ_IMPLEMENT_PLAIN(Name, Base, Unit, Publish)                              \
    const System::TMetaClass& Name::StaticClass() {                                 \
        static const System::TMetaClass meta(#Name, &Base::StaticClass(),           \
            [](Classes::TComponent*) -> System::TObject* { return new Name(); }, Unit, Publish); \
        return meta;                                                                \
    }

}  // namespace System
