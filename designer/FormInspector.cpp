// Listing the published properties of a form file's components.
#include "FormInspector.h"

#include <algorithm>

#include "FormDesigner.h"
#include "rtl/TextCase.h"
#include "rtl/TextFormWriter.h"
#include "rtl/TypeInfo.h"
#include "rtl/Writer.h"
#include "vcl/formats/MultiScaleCodec.h"
#include "vcl/formats/MultiScaleImage.h"
#include "vcl/graphics/Picture.h"

namespace Designer {

namespace {

using Classes::TFormValue;
using Typinfo::TPropInfo;
using Typinfo::TTypeKind;

// Owned objects lead back to their owner at worst; a few levels show everything real.
constexpr int MaxDepth = 4;

// Searches the object itself and then its children depth first, since the tree nests components by
// parent. Case is ignored.
const Classes::TFormObject* FindObject(const Classes::TFormObject& object, const std::string& name) {
    if (Sysutils::SameText(object.Name, name)) return &object;
    for (const Classes::TFormObject& child : object.Children)
        if (const Classes::TFormObject* found = FindObject(child, name)) return found;
    return nullptr;
}

// Wants the full dotted name as stored, such as "Font.Size", in the exact case.
const TFormValue* StoredValue(const Classes::TFormProperties& stored, const std::string& name) {
    for (const auto& [storedName, value] : stored)
        if (storedName == name) return &value;
    return nullptr;
}

bool AnyStoredUnder(const Classes::TFormProperties& stored, const std::string& prefix) {
    // rfind with position 0 tests only the start of the name. Callers pass the dot too, so
    // "Glyph." does not match a property called "GlyphKind".
    return std::any_of(stored.begin(), stored.end(),
                       [&](const Classes::TFormProperty& p) { return p.first.rfind(prefix, 0) == 0; });
}

// A picture for several scales names them: "TMultiScaleImage 16 x 16 (1x, 2x)".
std::string VariantsText(const Graphics::TGraphic& graphic) {
    const auto* variants = dynamic_cast<const Graphics::TMultiScaleImage*>(&graphic);
    if (!variants) return {};
    std::string text;
    for (int i = 0; i < variants->VariantCount(); ++i)
        text += (i ? ", " : " (") + Graphics::ScaleVariantName(variants->VariantScale(i).Numerator());
    return text + ")";
}

std::string GraphicText(const Graphics::TGraphic* graphic) {
    // Handled first, so the size is asked only of a graphic that holds something.
    if (!graphic || graphic->Empty()) return "(none)";
    return graphic->ClassName() + " " + std::to_string(graphic->Width()) + " x " + std::to_string(graphic->Height()) +
           VariantsText(*graphic);
}

// A picture or bitmap shows what it holds; its data is stored as "<name>.Data".
bool DescribeGraphic(const System::TObject* object, std::string& text) {
    // A picture is looked through to the graphic inside it, so the text names the graphic's class
    // rather than the picture's.
    if (const auto* picture = dynamic_cast<const Graphics::TPicture*>(object)) {
        text = GraphicText(picture->Graphic());
        return true;
    }
    if (const auto* graphic = dynamic_cast<const Graphics::TGraphic*>(object)) {
        text = GraphicText(graphic);
        return true;
    }
    // Tells ListProperties that this is an ordinary object, whose own properties are to be listed.
    return false;
}

std::string ReferenceText(const System::TObject* target) {
    // A cast from null gives null, so no target, a target that is no component and a component
    // without a name all read "nil".
    const auto* component = dynamic_cast<const Classes::TComponent*>(target);
    return component && !component->Name().empty() ? component->Name() : "nil";
}

// Values pass through the form text writer, so they look as they would in a text form file. A
// property without a getter shows as empty.
std::string ScalarText(const System::TObject* instance, const TPropInfo& prop) {
    switch (prop.Type->Kind) {
        case TTypeKind::tkString:
            return prop.GetStr ? Classes::WriteTextValue(TFormValue::MakeString(prop.GetStr(instance))) : "";
        case TTypeKind::tkFloat:
            return prop.GetFloat ? Classes::WriteTextValue(TFormValue::MakeFloat(prop.GetFloat(instance))) : "";
        // Takes the remaining kinds as ordinals; ListProperties has already dealt with methods and
        // classes.
        default:
            return prop.GetOrd ? Classes::WriteTextValue(Classes::OrdinalFormValue(*prop.Type, prop.GetOrd(instance)))
                               : "";
    }
}

}  // namespace

std::string TFormInspector::Inspect(const TFormFile& file, const std::string& name) {
    if (name.empty()) return Outline(file);
    Forms::TForm& form = file.Form();
    const Classes::TComponent& component = TFormDesigner::Find(form, name);
    // The tree is what Save would write, so "stored" below means stated in the file if it were
    // saved now.
    const Classes::TFormObject tree = file.Tree();
    const Classes::TFormObject* object = &component == &form ? &tree : FindObject(tree, component.Name());
    std::vector<TLine> lines;
    // If the tree has no object for the component, the empty list makes every line read as not
    // stored.
    ListProperties(&component, "", object ? object->Properties : Classes::TFormProperties{}, lines, 0);
    return component.Name() + ": " + component.ClassName() + "\n" + Format(lines);
}

std::string TFormInspector::Outline(const TFormFile& file) {
    const Forms::TForm& form = file.Form();
    // The class comes from the tree, which carries the program's form class; the form's own
    // ClassName would give the plain one.
    std::string text = form.Name() + ": " + file.Tree().ClassName + " (" + std::to_string(form.ClientWidth()) + " x " +
                       std::to_string(form.ClientHeight()) + ", " + (file.Binary() ? "binary" : "text") + ")\n";
    // Runs over the components the form owns, so nested ones appear at the same indent as the
    // rest.
    for (int i = 0; i < form.ComponentCount(); ++i) {
        const Classes::TComponent* component = form.Components(i);
        text += "  " + component->Name() + ": " + component->ClassName();
        // Components that are not controls have no bounds and get a line with name and class only.
        if (const auto* control = dynamic_cast<const Controls::TControl*>(component)) {
            const Types::TRect r = control->BoundsRect();
            text += " at " + std::to_string(r.Left) + "," + std::to_string(r.Top) + " size " +
                    std::to_string(r.Width()) + " x " + std::to_string(r.Height());
        }
        text += "\n";
    }
    return text;
}

void TFormInspector::ListProperties(const System::TObject* instance, const std::string& prefix,
                                    const Classes::TFormProperties& stored, std::vector<TLine>& lines, int depth) {
    for (const TPropInfo* prop : instance->ClassType().AllProperties()) {
        if (depth == 0 && prop->Name == "Name") continue;  // the heading names it
        const std::string name = prefix + prop->Name;
        if (prop->Type->Kind == TTypeKind::tkMethod) {
            // The handler's name is known only from the bindings put back into the tree, so it is
            // looked up there and not on the instance.
            const TFormValue* value = StoredValue(stored, name);
            lines.push_back({name, value ? value->Text : "nil", value != nullptr});
            continue;
        }
        if (prop->Type->Kind != TTypeKind::tkClass) {
            lines.push_back({name, ScalarText(instance, *prop), StoredValue(stored, name) != nullptr});
            continue;
        }
        const System::TObject* object = prop->GetObj ? prop->GetObj(instance) : nullptr;
        std::string text;
        // A class property with a setter is treated as a reference: it is named, not opened, which
        // keeps the listing from wandering into other components.
        if (prop->SetObj || !object) {
            lines.push_back({name, ReferenceText(object), StoredValue(stored, name) != nullptr});
        } else if (DescribeGraphic(object, text)) {
            // A graphic has no entry under its bare name; any stored name beneath it, such as
            // "Glyph.Data", counts.
            lines.push_back({name, text, AnyStoredUnder(stored, name + ".")});
        } else if (depth < MaxDepth) {
            // The prefix grows with each level, "Font" giving "Font.Size". Objects met at depth 4
            // are passed over without a line, which ends any circle of objects.
            ListProperties(object, name + ".", stored, lines, depth + 1);
        }
    }
}

std::string TFormInspector::Format(const std::vector<TLine>& lines) {
    // Finds the longest name so that the equals signs line up: beside "Caption", "Left" gets three
    // spaces. With no lines the width stays 0 and the text is empty.
    std::size_t width = 0;
    for (const TLine& line : lines) width = std::max(width, line.Name.size());
    std::string text;
    for (const TLine& line : lines) {
        text += "  " + line.Name + std::string(width - line.Name.size(), ' ') + " = " + line.Value;
        if (!line.Stored) text += "   (default: not stored)";
        text += "\n";
    }
    return text;
}

}  // namespace Designer
