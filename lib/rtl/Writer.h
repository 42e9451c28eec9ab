// Turns components into a form tree: their published properties that differ from the defaults,
// their events by method name, references by component name and the children they list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Component.h"
#include "rtl/FormNode.h"

namespace Typinfo { struct TPropInfo; struct TTypeInfo; }

namespace Classes {

/// Turns components into a form tree: their properties that differ from the defaults, their events by method
/// name, references by component name and their children.
class TWriter {
public:
    TFormObject WriteComponentTree(TComponent* root);

private:
    TFormObject WriteComponent(TComponent* component, int depth);
    void WriteProperties(System::TObject* instance, const std::string& prefix, TFormProperties& out, int depth);
    void WriteProperty(System::TObject* instance, const Typinfo::TPropInfo& prop, const std::string& name,
                       TFormProperties& out, int depth);
    void WriteOrdinal(const System::TObject* instance, const Typinfo::TPropInfo& prop, const std::string& name,
                      TFormProperties& out);
    void WriteMethod(const System::TObject* instance, const Typinfo::TPropInfo& prop, const std::string& name,
                     TFormProperties& out);
    void WriteObject(System::TObject* instance, const Typinfo::TPropInfo& prop, const std::string& name,
                     TFormProperties& out, int depth);
    void WriteDefinedProperties(System::TObject* instance, const std::string& prefix, TFormProperties& out);
    std::string ReferenceName(const System::TObject* target) const;

    TComponent* FRoot = nullptr;
};

// How an ordinal value of that type is written: a set's members, an enumeration's or an integer
// type's identifier (clBtnFace), else the number.
TFormValue OrdinalFormValue(const Typinfo::TTypeInfo& type, std::int64_t value);
TFormObject WriteComponentTree(TComponent* root);
std::string ComponentToText(TComponent* root);
std::vector<std::uint8_t> ComponentToBinary(TComponent* root);

}  // namespace Classes
