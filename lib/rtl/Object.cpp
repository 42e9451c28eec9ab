// The root class and class references.
#include "rtl/Object.h"

#include "rtl/Exception.h"
#include "rtl/TypeInfo.h"

namespace System {

// The publisher runs last, when the name, parent, factory and empty lists are ready to use. It
// must work on the reference it is handed: the class macros hold this object in a function-local
// static that is still being initialised, so calling the same StaticClass() from the publisher
// would re-enter that initialisation.
TMetaClass::TMetaClass(const char* name, const TMetaClass* parent, Factory factory, const char* unitName,
                       Publisher publish)
    : FName(name), FUnitName(unitName), FParent(parent), FFactory(factory) {
    if (publish) publish(*this);
}

// Defaulted here and not in the header, where TPropInfo and TTypeInfo are only declared:
// unique_ptr needs the complete types to delete them.
TMetaClass::~TMetaClass() = default;

bool TMetaClass::InheritsFrom(const TMetaClass* other) const {
    // The walk starts at the class itself, so a class counts as inheriting from itself; a null
    // argument gives false.
    for (const TMetaClass* c = this; c; c = c->FParent)
        if (c == other) return true;
    return false;
}

TObject* TMetaClass::Create(Classes::TComponent* owner) const {
    if (!FFactory) throw Sysutils::EInvalidOperation("Class " + FName + " cannot be created by name");
    return FFactory(owner);
}

std::vector<const Typinfo::TPropInfo*> TMetaClass::AllProperties() const {
    std::vector<const Typinfo::TPropInfo*> all;
    if (FParent) all = FParent->AllProperties();
    for (const auto& p : FProperties) {
        // A class may republish an inherited property: it keeps its inherited place.
        bool replaced = false;
        // With inherited Left, Top and own Top, Color the result is Left, the new Top, Color.
        for (auto& existing : all)
            if (existing->Name == p->Name) { existing = p.get(); replaced = true; }
        if (!replaced) all.push_back(p.get());
    }
    return all;
}

const Typinfo::TPropInfo* TMetaClass::FindProperty(const String& name) const {
    for (const TMetaClass* c = this; c; c = c->FParent)
        for (const auto& p : c->FProperties)
            if (p->Name == name) return p.get();
    return nullptr;
}

void TMetaClass::AddProperty(std::unique_ptr<Typinfo::TPropInfo> prop) const { FProperties.push_back(std::move(prop)); }

void TMetaClass::AddMethod(const String& name, void (TObject::*code)()) const { FMethods.emplace_back(name, code); }

void (TObject::*TMetaClass::FindMethod(const String& name) const)() {
    for (const TMetaClass* c = this; c; c = c->FParent)
        for (const auto& [n, code] : c->FMethods)
            if (n == name) return code;
    return nullptr;
}

String TMetaClass::MethodName(void (TObject::*code)()) const {
    for (const TMetaClass* c = this; c; c = c->FParent)
        for (const auto& [n, m] : c->FMethods)
            if (m == code) return n;
    return {};
}

// A second setter under the same name is ignored, since emplace keeps the existing entry.
void TMetaClass::AddField(const String& name, FieldSetter setter) const { FFields.emplace(name, std::move(setter)); }

const TMetaClass::FieldSetter* TMetaClass::FindField(const String& name) const {
    for (const TMetaClass* c = this; c; c = c->FParent)
        if (const auto it = c->FFields.find(name); it != c->FFields.end()) return &it->second;
    return nullptr;
}

const Typinfo::TTypeInfo* TMetaClass::TypeInfo() const {
    // Built on the first call and kept, so later calls return the same pointer, valid as long as
    // this class reference.
    if (!FTypeInfo) {
        FTypeInfo = std::make_unique<Typinfo::TTypeInfo>();
        FTypeInfo->Kind = Typinfo::TTypeKind::tkClass;
        FTypeInfo->Name = FName;
        FTypeInfo->UnitName = FUnitName;
        FTypeInfo->ClassType = this;
    }
    return FTypeInfo.get();
}

const TMetaClass& TObject::StaticClass() {
    static const TMetaClass meta("TObject", nullptr, nullptr, "System");
    return meta;
}

}  // namespace System
