// Placing, changing and deleting the components of a design-state form.
#include "FormDesigner.h"

#include "PropertyText.h"
#include "rtl/Exception.h"
#include "rtl/Module.h"
#include "rtl/Reader.h"
#include "rtl/TextCase.h"
#include "rtl/TypeInfo.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

namespace Designer {

namespace {

// The grid free spots are sought on, and the room kept around other controls.
constexpr int Gap = 8;

// Refuses a name that is not registered, a class that does not descend from TComponent and one
// that cannot be created, so that callers can create from the result without further checks.
System::TClass ComponentClass(const std::string& name) {
    System::TClass cls = Classes::GetClass(name);
    if (!cls) throw Sysutils::EClassNotFound("unknown class " + name + ": no loaded package registers it");
    if (!cls->InheritsFrom(&Classes::TComponent::StaticClass()) || !cls->CanCreate())
        throw Sysutils::EClassNotFound("class " + name + " is not a component the designer can create");
    return cls;
}

// "TZAQButton" -> "ZAQButton1", or the next number free on the form.
std::string UniqueName(const Classes::TComponent& form, const std::string& className) {
    // The leading T goes only when something follows it: a class named just "T" gives "T1", and
    // one without a T keeps its whole name.
    const std::string base = className.size() > 1 && (className[0] == 'T' || className[0] == 't')
                                 ? className.substr(1)
                                 : className;
    for (int n = 1;; ++n) {
        const std::string name = base + std::to_string(n);
        if (!form.FindComponent(name)) return name;
    }
}

std::string ComponentNames(const Forms::TForm& form) {
    std::string names = form.Name();
    for (int i = 0; i < form.ComponentCount(); ++i) names += ", " + form.Components(i)->Name();
    return names;
}

// Whether the spot comes closer than Gap to another control placed directly on the form. The
// control being placed is skipped, as it is already among the form's controls and would block
// itself.
bool Overlaps(const Forms::TForm& form, const Controls::TControl& control, const Types::TRect& spot) {
    for (int i = 0; i < form.ControlCount(); ++i) {
        const Controls::TControl* other = form.Controls(i);
        if (other == &control) continue;
        Types::TRect room = other->BoundsRect();
        Types::InflateRect(room, Gap, Gap);
        // Touching edges do not count as overlap: a neighbour ending at 80 is widened to 88, and a
        // spot starting at 88 is free, with exactly 8 pixels between.
        if (room.Left < spot.Right && spot.Left < room.Right && room.Top < spot.Bottom && spot.Top < room.Bottom)
            return true;
    }
    return false;
}

// The program's handlers are not in the designer: an event takes the handler's name, for the file.
bool IsEvent(const Classes::TComponent& component, const std::string& property) {
    const Typinfo::TPropInfo* prop = Classes::FindPropertyByName(&component, property);
    return prop && prop->Type->Kind == Typinfo::TTypeKind::tkMethod;
}

// One of the two is enough: a placement that sets only Top is taken as positioned and is not
// moved.
bool SetsPosition(const TPlacement& values) {
    for (const auto& [property, value] : values.Properties)
        if (Sysutils::SameText(property, "Left") || Sysutils::SameText(property, "Top")) return true;
    return false;
}

}  // namespace

// The form's own name is tried first, ignoring case, so a change can address the form as well. The
// error lists the names there are.
Classes::TComponent& TFormDesigner::Find(Forms::TForm& form, const std::string& name) {
    if (Sysutils::SameText(name, form.Name())) return form;
    if (Classes::TComponent* component = form.FindComponent(name)) return *component;
    throw Sysutils::EComponentError("the form " + form.Name() + " has no component " + name + "; it has " +
                                    ComponentNames(form));
}

// The class and the name are checked before anything is created, so a refusal there leaves the
// form as it was.
void TFormDesigner::Place(TFormFile& file, const TPlacement& placement, std::vector<std::string>& warnings) {
    Forms::TForm& form = file.Form();
    System::TClass cls = ComponentClass(placement.ClassName);
    if (!placement.Name.empty() && form.FindComponent(placement.Name))
        throw Sysutils::EComponentError("the form " + form.Name() + " has a component " + placement.Name + " already");
    // ComponentClass has made sure of a TComponent descendant, so the cast succeeds.
    auto* component = dynamic_cast<Classes::TComponent*>(cls->Create(&form));
    // The owner frees it from here on, also when a later step fails.
    component->SetDesigning(true);
    component->SetName(placement.Name.empty() ? UniqueName(form, cls->ClassName()) : placement.Name);
    auto* control = dynamic_cast<Controls::TControl*>(component);
    if (control) control->SetParent(&form);
    Apply(file, *component, placement, warnings);
    // Comes after Apply, so that a Width or Height among the properties counts in the search for
    // room.
    if (control && !placement.HasBounds && !SetsPosition(placement)) MoveToFreeSpot(form, *control);
    // Needs the final caption, font and size, hence last.
    if (control) CheckCaptionFits(*control, warnings);
}

void TFormDesigner::Change(TFormFile& file, const TPlacement& change, std::vector<std::string>& warnings) {
    Apply(file, Find(file.Form(), change.Name), change, warnings);
}

void TFormDesigner::Delete(TFormFile& file, const std::string& name) {
    Classes::TComponent& component = Find(file.Form(), name);
    if (&component == &file.Form()) throw Sysutils::EComponentError("the form " + name + " itself cannot be deleted");
    // Must come before the delete, since it is given the component itself.
    file.ForgetEvents(component);
    delete &component;
}

// Shared by Place and Change. Bounds go first, so a Width among the properties overrides the one
// in the bounds; bounds for something that is not a control are refused before any value is set.
void TFormDesigner::Apply(TFormFile& file, Classes::TComponent& component, const TPlacement& values,
                          std::vector<std::string>& warnings) {
    if (values.HasBounds) {
        auto* control = dynamic_cast<Controls::TControl*>(&component);
        if (!control) throw Sysutils::EConvertError(component.Name() + ": --bounds needs a control");
        control->SetBounds(values.Left, values.Top, values.Width, values.Height);
    }
    for (const auto& [property, value] : values.Properties) {
        // An event's value is a handler's name and goes to the file; other values are converted
        // and set on the component.
        if (IsEvent(component, property)) file.SetEvent(component, property, value);
        else SetPropertyText(&file.Form(), &component, property, value, warnings);
    }
}

// A caption wider or taller than its control spills out of it; the developer hears of it.
void TFormDesigner::CheckCaptionFits(Controls::TControl& control, std::vector<std::string>& warnings) {
    const std::string caption = control.Caption();
    if (caption.empty()) return;
    // A bitmap's canvas with the control's font measures the text without drawing on the form.
    Graphics::TBitmap measure;
    measure.Canvas().Font().Assign(control.Font());
    // The accelerator's "&" is not drawn.
    const Types::TSize size = measure.Canvas().TextExtent(Controls::CaptionWithoutAccelerator(caption));
    // A caption exactly as large as the control still fits. The control is not resized, only a
    // warning is added.
    if (size.cx <= control.Width() && size.cy <= control.Height()) return;
    const std::string owner = control.Owner() ? control.Owner()->Name() + "." : "";
    warnings.push_back(owner + control.Name() + ": its caption is " + std::to_string(size.cx) + " x " +
                       std::to_string(size.cy) + " pixels, more than its " + std::to_string(control.Width()) + " x " +
                       std::to_string(control.Height()) + "; give it --bounds or --set Width=");
}

// Row by row on the grid, the first place where the control keeps clear of the others; where
// the form has none, its top-left corner.
void TFormDesigner::MoveToFreeSpot(Forms::TForm& form, Controls::TControl& control) {
    // With a neighbour from 8 to 83 in the first row, its room reaches to 91: the places at 8 to
    // 88 are refused and 96 is taken, if the width still fits the client area. When a row is used
    // up, the search goes on 8 pixels lower.
    const int width = control.Width();
    const int height = control.Height();
    for (int top = Gap; top + height <= form.ClientHeight(); top += Gap)
        for (int left = Gap; left + width <= form.ClientWidth(); left += Gap)
            if (!Overlaps(form, control, Types::Bounds(left, top, width, height)))
                return control.SetBounds(left, top, width, height);
    // Reached also when the control is too large for the client area, as the loops then find no
    // place to try; here it may cover other controls.
    control.SetBounds(Gap, Gap, width, height);
}

}  // namespace Designer
