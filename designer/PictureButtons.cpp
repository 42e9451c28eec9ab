// Making and setting up picture buttons through the class registry.
#include "PictureButtons.h"

#include "rtl/Exception.h"
#include "rtl/Module.h"
#include "rtl/Reader.h"
#include "rtl/TypeInfo.h"
#include "vcl/graphics/Bitmap.h"

namespace Designer {

// Creates and sets up buttons whose class is known by name at run time, so the class must have
// been registered before Make is called. Make looks the class up and returns the button as a plain
// TControl; the other methods take that control and reach its features through published
// properties or a cast to an interface.
Controls::TControl& TPictureButtons::Make(Controls::TWinControl& parent, const Types::TRect& bounds,
                                          const std::string& caption, const std::string& hint) {
    const System::TClass cls = Classes::GetClass("TZAQButton");
    if (!cls)
        throw Sysutils::EClassNotFound("the designer's window is made of TZAQButtons: load the ZAQ package "
                                       "(zaqdesigner design libZAQ.so ..., or put it where ZAQ_PACKAGE_PATH says)");
    auto* button = dynamic_cast<Controls::TControl*>(cls->Create(parent.Owner() ? parent.Owner() : &parent));
    button->SetParent(&parent);
    button->SetBoundsRect(bounds);
    button->SetCaption(caption);
    button->SetHint(hint);
    // An empty hint also switches hints off for the button.
    button->SetShowHint(!hint.empty());
    return *button;
}

void TPictureButtons::SetGlyph(Controls::TControl& button, const Graphics::TPixelImage& image) {
    const Typinfo::TPropInfo* prop = Classes::FindPropertyByName(&button, "Glyph");
    // A missing Glyph property or an empty image leaves the button as it was, without an error.
    if (!prop || !prop->GetObj || image.Empty()) return;
    Graphics::TBitmap bitmap;
    bitmap.SetSize(image.Width(), image.Height());
    bitmap.MutableImage() = image;
    // The property's own setter is preferred; without one, the bitmap is assigned to the glyph
    // object the button already has.
    if (prop->AssignObj) prop->AssignObj(&button, &bitmap);
    else if (auto* glyph = dynamic_cast<Graphics::TBitmap*>(prop->GetObj(&button))) glyph->Assign(&bitmap);
}

Controls::TSpeedButtonLinkClient& TPictureButtons::Toggle(Controls::TControl& button) {
    // The cast is to a reference, so a control without this interface raises std::bad_cast instead
    // of giving null.
    return dynamic_cast<Controls::TSpeedButtonLinkClient&>(button);
}

void TPictureButtons::SetOrdinal(Controls::TControl& button, const std::string& property, int value) {
    const Typinfo::TPropInfo* prop = Classes::FindPropertyByName(&button, property);
    // Unlike SetGlyph, a property that is missing or cannot be set as an ordinal raises an error.
    if (!prop || !prop->SetOrd) throw Sysutils::EConvertError(button.ClassName() + " has no property " + property);
    prop->SetOrd(&button, value);
}

}  // namespace Designer
