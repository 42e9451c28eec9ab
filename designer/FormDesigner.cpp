// Placing components on a design-state form, and painting a form read from a file.
#include "FormDesigner.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <new>

#include "PropertyText.h"
#include "rtl/Exception.h"
#include "rtl/Module.h"
#include "rtl/Reader.h"
#include "rtl/TypeInfo.h"
#include "rtl/Writer.h"
#include "vcl/formats/JPEGImage.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Picture.h"
#include "vcl/graphics/PixelBudget.h"

namespace Designer {

namespace {

// Builds forms in memory for two jobs: writing placed components out as form text, and painting a
// form file into an image. Placing resolves the class, creates the component with the form as
// owner, then names, parents, sizes and configures it in that order. Rendering parses the file,
// strips the events a plain form cannot bind, reads the rest into the form and paints it. In both
// jobs the form is held by a unique_ptr and marked as designing before components join it, and an
// exception ends the whole job.
const char* const FormName = "Form1";

// Checks that the class descends from TComponent and can be created, which lets Place use the
// result of its cast without a null test.
System::TClass ComponentClass(const std::string& name) {
    System::TClass cls = Classes::GetClass(name);
    if (!cls) throw Sysutils::EClassNotFound("unknown class " + name + ": no loaded package registers it");
    if (!cls->InheritsFrom(&Classes::TComponent::StaticClass()) || !cls->CanCreate())
        throw Sysutils::EClassNotFound("class " + name + " is not a component the designer can create");
    return cls;
}

// "TZAQButton" -> "ZAQButton1", or the next number free on the form.
std::string UniqueName(const Classes::TComponent& form, const std::string& className) {
    const std::string base = className.size() > 1 && (className[0] == 'T' || className[0] == 't')
                                 ? className.substr(1)
                                 : className;
    // Counts up from 1 until FindComponent finds nothing, so a name given earlier with --name is
    // passed over.
    for (int n = 1;; ++n) {
        const std::string name = base + std::to_string(n);
        if (!form.FindComponent(name)) return name;
    }
}

void Place(Forms::TForm& form, const TPlacement& placement) {
    System::TClass cls = ComponentClass(placement.ClassName);
    auto* component = dynamic_cast<Classes::TComponent*>(cls->Create(&form));
    // The owner frees it from here on, also when a later step fails.
    component->SetDesigning(true);
    component->SetName(placement.Name.empty() ? UniqueName(form, cls->ClassName()) : placement.Name);
    auto* control = dynamic_cast<Controls::TControl*>(component);
    if (control) control->SetParent(&form);
    if (placement.HasBounds) {
        if (!control) throw Sysutils::EConvertError(component->Name() + ": --bounds needs a control");
        control->SetBounds(placement.Left, placement.Top, placement.Width, placement.Height);
    }
    // Runs after the bounds, so a property that changes position or size has the last word. A
    // value naming another component finds it only if that one was placed earlier.
    for (const auto& [property, value] : placement.Properties) {
        try {
            SetPropertyText(&form, component, property, value);
        } catch (const Sysutils::Exception& e) {
            // Puts the component's name in front, since several placements may set the same
            // property.
            throw Sysutils::EConvertError(component->Name() + ": " + e.Message());
        }
    }
}

// A form file's event handlers live in its own form class, which the designer does not have.
void DropEvents(Classes::TFormObject& object, System::TClass cls) {
    // With an unknown class the properties stay as they are, but the children are still visited.
    if (cls) {
        std::erase_if(object.Properties, [cls](const Classes::TFormProperty& property) {
            // A name with no published property behind it is kept too and left to the reader.
            const Typinfo::TPropInfo* prop = cls->FindProperty(property.first);
            return prop && prop->Type->Kind == Typinfo::TTypeKind::tkMethod;
        });
    }
    for (Classes::TFormObject& child : object.Children) DropEvents(child, Classes::GetClass(child.ClassName));
}

// The warnings of the JPEG pictures the components publish, once decoded.
std::vector<std::string> PictureWarnings(const Classes::TComponent& form) {
    std::vector<std::string> warnings;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        Classes::TComponent* component = form.Components(i);
        for (const Typinfo::TPropInfo* prop : component->ClassType().AllProperties()) {
            if (prop->Type->Kind != Typinfo::TTypeKind::tkClass || !prop->GetObj) continue;
            // Both casts give null for anything else, so only a picture now holding a JPEG gets
            // through.
            const auto* picture = dynamic_cast<const Graphics::TPicture*>(prop->GetObj(component));
            const auto* jpeg = picture ? dynamic_cast<const Jpeg::TJPEGImage*>(picture->Graphic()) : nullptr;
            if (jpeg && jpeg->Warning().Code != 0)
                warnings.push_back(component->Name() + "." + prop->Name + ": " + jpeg->Warning().Text);
        }
    }
    return warnings;
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Sysutils::EFOpenError("cannot open the form file " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string TFormDesigner::PlaceComponents(int clientWidth, int clientHeight,
                                           const std::vector<TPlacement>& placements) {
    auto form = std::make_unique<Forms::TForm>(nullptr);
    form->SetDesigning(true);
    form->SetName(FormName);
    form->SetCaption(FormName);
    form->SetClientWidth(clientWidth);
    form->SetClientHeight(clientHeight);
    for (const TPlacement& placement : placements) Place(*form, placement);
    return Classes::ComponentToText(form.get());
}

Graphics::TPixelImage TFormDesigner::RenderFormFile(const std::string& path, std::vector<std::string>& warnings) {
    // What the reader and the painting do not name themselves is named here.
    try {
        return Render(path, warnings);
    } catch (const std::bad_alloc&) {
        // Gives the failure the file's path; other exceptions pass through unchanged.
        throw Sysutils::EOutOfMemory("Out of memory reading and painting the form file " + path);
    }
}

Graphics::TPixelImage TFormDesigner::Render(const std::string& path, std::vector<std::string>& warnings) {
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    Classes::TFormObject description = Classes::ParseForm(bytes.data(), bytes.size());
    auto form = std::make_unique<Forms::TForm>(nullptr);
    form->SetDesigning(true);
    // The file may name its own form class, so the root is renamed to the plain form's class
    // before it is read into one.
    description.ClassName = form->ClassName();
    DropEvents(description, &form->ClassType());
    Classes::ReadRootComponent(description, form.get());
    // Components read into the form are designed too.
    form->SetDesigning(true);
    // Has to come before the image is made, since the size comes from the file and decides how
    // much memory the image takes.
    Graphics::CheckPixelBudget("Client area of " + path, form->ClientWidth(), form->ClientHeight(),
                               Graphics::TPixelUse::Buffer);
    Graphics::TPixelImage image(form->ClientWidth(), form->ClientHeight());
    form->PaintTo(image, {0, 0}, {0, 0, image.Width(), image.Height()});
    // Collected after painting, because a picture has its warning only once it is decoded. The
    // assignment replaces whatever the caller's list held.
    warnings = PictureWarnings(*form);
    return image;
}

}  // namespace Designer
