// The rows an object inspector shows for a component: its published properties in stored order,
// nested objects (Font, Constraints) and sets followed by their parts, events apart, each with its
// value written as the form file writes it and whether the form file holds it.
#pragma once

#include <string>
#include <vector>

#include "rtl/Component.h"
#include "rtl/FormNode.h"
#include "rtl/TypeInfo.h"

namespace Designer {

class TFormFile;

enum class TInspectorKind {
    Text,        // strings and numbers, typed into an entry
    Choice,      // enumerations and Booleans, chosen from a list
    Color,       // a named colour or a value typed
    FontFamily,  // a font's Name, an installed family or one typed
    Set,         // a set, followed by a row for each element
    SetElement,  // one element of the set above it, checked or not
    Nested,      // an owned object, followed by its properties
    Picture,     // a picture or bitmap, chosen in the picture dialog
    Event,       // an event, bound to a handler by name
};

struct TInspectorProperty {
    std::string Path;  // dotted from the component: "Font.Size", "Font.Style.fsBold" for an element
    std::string Name;  // the last part, as shown
    int Depth = 0;
    TInspectorKind Kind = TInspectorKind::Text;
    std::string Value;  // in form syntax; "True"/"False" for a set's element
    bool Stored = false;
    const Typinfo::TPropInfo* Property = nullptr;  // the set's for an element
};

class TInspectorProperties {
public:
    // Nested objects go a few levels down; owned objects lead back to their owner at worst.
    static constexpr int MaxDepth = 4;

    // `stored`: what the form file holds of the component, dotted as in the file.
    static std::vector<TInspectorProperty> List(const Classes::TComponent& component,
                                                const Classes::TFormProperties& stored);
    // What the file holds of the component (the form itself or one on it), as the form would now be written.
    static Classes::TFormProperties StoredIn(const TFormFile& file, const Classes::TComponent& component);
    // The same from the form's tree as written (`tree`, the root being `form`), found by name.
    static Classes::TFormProperties StoredIn(const Classes::TFormObject& tree, const Classes::TComponent& form,
                                             const Classes::TComponent& component);
    // The set's text with the element put in or taken out, members in the type's order: "[akLeft, akTop]".
    static std::string WithElement(const Typinfo::TTypeInfo& setType, const std::string& setText,
                                   const std::string& element, bool present);

private:
    static void Add(const System::TObject& instance, const std::string& prefix, int depth,
                    const Classes::TFormProperties& stored, std::vector<TInspectorProperty>& rows);
    static void AddSet(const System::TObject& instance, const Typinfo::TPropInfo& prop, const std::string& path,
                       int depth, const Classes::TFormProperties& stored, std::vector<TInspectorProperty>& rows);
};

}  // namespace Designer
