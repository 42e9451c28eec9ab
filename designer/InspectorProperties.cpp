// Listing a component's published properties as the object inspector's rows.
#include "InspectorProperties.h"

#include <algorithm>

#include "FormFile.h"
#include "rtl/Reader.h"
#include "rtl/TextCase.h"
#include "rtl/TextFormWriter.h"
#include "rtl/Writer.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/Font.h"
#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/Picture.h"

namespace Designer {

namespace {

using Classes::TFormValue;
using Typinfo::TPropInfo;
using Typinfo::TTypeKind;

// Builds the object inspector's rows and the set texts its edits need. List starts Add at the
// component; Add walks the published properties, recursing into nested objects with a longer
// dotted prefix and a greater depth, and leaves sets to AddSet. Whether a row is stored is decided
// by comparing its path with the names in the stored properties, which StoredIn can fetch from the
// form tree. WithElement goes the other way, from one switched element to a new set text.
bool IsStored(const Classes::TFormProperties& stored, const std::string& name) {
    return std::any_of(stored.begin(), stored.end(), [&](const Classes::TFormProperty& p) { return p.first == name; });
}

// Tests for names that begin with the prefix. Callers pass it with its dot, so "Font." finds
// Font.Name but not a property called FontSize.
bool AnyStoredUnder(const Classes::TFormProperties& stored, const std::string& prefix) {
    return std::any_of(stored.begin(), stored.end(),
                       [&](const Classes::TFormProperty& p) { return p.first.rfind(prefix, 0) == 0; });
}

// A property without a getter gives an empty text. Enumerations and sets take the ordinal branch
// with the other remaining kinds.
std::string ScalarText(const System::TObject& instance, const TPropInfo& prop) {
    switch (prop.Type->Kind) {
        case TTypeKind::tkString:
            return prop.GetStr ? Classes::WriteTextValue(TFormValue::MakeString(prop.GetStr(&instance))) : "";
        case TTypeKind::tkFloat:
            return prop.GetFloat ? Classes::WriteTextValue(TFormValue::MakeFloat(prop.GetFloat(&instance))) : "";
        default:
            return prop.GetOrd ? Classes::WriteTextValue(Classes::OrdinalFormValue(*prop.Type, prop.GetOrd(&instance)))
                               : "";
    }
}

bool IsGraphicClass(System::TClass cls) {
    return cls && (cls->InheritsFrom(&Graphics::TPicture::StaticClass()) ||
                   cls->InheritsFrom(&Graphics::TGraphic::StaticClass()));
}

// Accepts a picture, whose graphic is then described, or a graphic itself. A null object, a
// picture without a graphic and an empty graphic all give "(none)".
std::string GraphicText(const System::TObject* object) {
    const Graphics::TGraphic* graphic = nullptr;
    if (const auto* picture = dynamic_cast<const Graphics::TPicture*>(object)) graphic = picture->Graphic();
    else graphic = dynamic_cast<const Graphics::TGraphic*>(object);
    if (!graphic || graphic->Empty()) return "(none)";
    return graphic->ClassName() + " " + std::to_string(graphic->Width()) + " x " + std::to_string(graphic->Height());
}

// A null target, an object that is no component and a component without a name all read "nil",
// since a reference is shown by name.
std::string ReferenceText(const System::TObject* target) {
    const auto* component = dynamic_cast<const Classes::TComponent*>(target);
    return component && !component->Name().empty() ? component->Name() : "nil";
}

// Colour is recognised by its type's address and tested first, before the more general kinds. Name
// means a font family only on a TFont; a component's own Name stays plain text.
TInspectorKind ScalarKind(const System::TObject& instance, const TPropInfo& prop) {
    if (prop.Type == Graphics::ColorTypeInfo()) return TInspectorKind::Color;
    if (prop.Type->Kind == TTypeKind::tkEnumeration) return TInspectorKind::Choice;
    if (prop.Name == "Name" && dynamic_cast<const Graphics::TFont*>(&instance)) return TInspectorKind::FontFamily;
    return TInspectorKind::Text;
}

// Splits "[akLeft, akTop]" into akLeft and akTop; "[]" gives no members. The last member has no
// comma after it and is added after the loop.
std::vector<std::string> SetMembers(const std::string& text) {
    std::vector<std::string> members;
    std::string member;
    for (char c : text) {
        if (c == '[' || c == ']' || c == ' ') continue;
        if (c == ',') {
            if (!member.empty()) members.push_back(std::exchange(member, {}));
        } else {
            member += c;
        }
    }
    if (!member.empty()) members.push_back(member);
    return members;
}

}  // namespace

std::vector<TInspectorProperty> TInspectorProperties::List(const Classes::TComponent& component,
                                                           const Classes::TFormProperties& stored) {
    std::vector<TInspectorProperty> rows;
    Add(component, "", 0, stored, rows);
    return rows;
}

void TInspectorProperties::Add(const System::TObject& instance, const std::string& prefix, int depth,
                               const Classes::TFormProperties& stored, std::vector<TInspectorProperty>& rows) {
    for (const TPropInfo* prop : instance.ClassType().AllProperties()) {
        const std::string path = prefix + prop->Name;
        TInspectorProperty row{path, prop->Name, depth, TInspectorKind::Text, "", IsStored(stored, path), prop};
        switch (prop->Type->Kind) {
            case TTypeKind::tkMethod: {
                // The value stays empty here; the handler's name is to be had through
                // TInspectorCallbacks::HandlerOf.
                row.Kind = TInspectorKind::Event;
                rows.push_back(row);
                continue;
            }
            case TTypeKind::tkSet: AddSet(instance, *prop, path, depth, stored, rows); continue;
            case TTypeKind::tkClass: break;
            default:
                row.Kind = ScalarKind(instance, *prop);
                row.Value = ScalarText(instance, *prop);
                rows.push_back(row);
                continue;
        }
        const System::TObject* object = prop->GetObj ? prop->GetObj(&instance) : nullptr;
        // An object property that can be set is taken as a reference and shown by name, without
        // descending. Following references could lead from component to component and list
        // properties that belong to others.
        if (prop->SetObj || !object) {
            row.Value = ReferenceText(object);
            rows.push_back(row);
        } else if (IsGraphicClass(prop->Type->ClassType)) {
            row.Kind = TInspectorKind::Picture;
            row.Value = GraphicText(object);
            // Replaces the exact match made above: the form file holds entries below the object,
            // such as Font.Name, not one for the object itself.
            row.Stored = AnyStoredUnder(stored, path + ".");
            rows.push_back(row);
        } else if (depth < MaxDepth) {
            // At MaxDepth a nested object gets no row at all, which also bounds the recursion.
            row.Kind = TInspectorKind::Nested;
            row.Value = "(" + object->ClassName() + ")";
            row.Stored = AnyStoredUnder(stored, path + ".");
            rows.push_back(row);
            Add(*object, path + ".", depth + 1, stored, rows);
        }
    }
}

void TInspectorProperties::AddSet(const System::TObject& instance, const TPropInfo& prop, const std::string& path,
                                  int depth, const Classes::TFormProperties& stored,
                                  std::vector<TInspectorProperty>& rows) {
    const std::string text = ScalarText(instance, prop);
    rows.push_back({path, prop.Name, depth, TInspectorKind::Set, text, IsStored(stored, path), &prop});
    if (!prop.Type->CompType) return;
    const std::vector<std::string> members = SetMembers(text);
    for (const std::string& element : prop.Type->CompType->EnumNames) {
        const bool present = std::find(members.begin(), members.end(), element) != members.end();
        // Element rows are never marked as stored, because the form file holds the set as a whole.
        // They carry the set's own property, as an element has none.
        rows.push_back({path + "." + element, element, depth + 1, TInspectorKind::SetElement,
                        present ? "True" : "False", false, &prop});
    }
}

Classes::TFormProperties TInspectorProperties::StoredIn(const TFormFile& file, const Classes::TComponent& component) {
    return StoredIn(file.Tree(), file.Form(), component);
}

// The form is recognised by address, any other component by name without regard to case. The
// search keeps its own stack instead of recursing, and a component not in the tree gives an empty
// list.
Classes::TFormProperties TInspectorProperties::StoredIn(const Classes::TFormObject& tree, const Classes::TComponent& form,
                                                        const Classes::TComponent& component) {
    if (&component == &form) return tree.Properties;
    std::vector<const Classes::TFormObject*> pending{&tree};
    while (!pending.empty()) {
        const Classes::TFormObject* object = pending.back();
        pending.pop_back();
        if (Sysutils::SameText(object->Name, component.Name())) return object->Properties;
        for (const Classes::TFormObject& child : object->Children) pending.push_back(&child);
    }
    return {};
}

std::string TInspectorProperties::WithElement(const Typinfo::TTypeInfo& setType, const std::string& setText,
                                              const std::string& element, bool present) {
    std::vector<std::string> members = SetMembers(setText);
    // Removing the element first lets one path serve both cases and keeps it from being listed
    // twice.
    std::erase(members, element);
    if (present) members.push_back(element);
    std::string text;
    // Written in the order of the type's names, whatever order the text had: adding akLeft to
    // "[akTop]" gives "[akLeft, akTop]" if the type names akLeft first. Members the type does not
    // know drop out.
    if (setType.CompType)
        for (const std::string& name : setType.CompType->EnumNames)
            if (std::find(members.begin(), members.end(), name) != members.end())
                text += (text.empty() ? "" : ", ") + name;
    return "[" + text + "]";
}

}  // namespace Designer
