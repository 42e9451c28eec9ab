// Painting a form file's client area, and the warnings of the pictures painted.
#include "FormRenderer.h"

#include <new>

#include "rtl/Exception.h"
#include "rtl/TypeInfo.h"
#include "vcl/formats/JPEGImage.h"
#include "vcl/graphics/Picture.h"
#include "vcl/graphics/PixelBudget.h"

namespace Designer {

namespace {

// The warnings of the JPEG pictures the components publish, once decoded.
std::vector<std::string> PictureWarnings(const Classes::TComponent& form) {
    std::vector<std::string> warnings;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        Classes::TComponent* component = form.Components(i);
        for (const Typinfo::TPropInfo* prop : component->ClassType().AllProperties()) {
            if (prop->Type->Kind != Typinfo::TTypeKind::tkClass || !prop->GetObj) continue;
            const auto* picture = dynamic_cast<const Graphics::TPicture*>(prop->GetObj(component));
            const auto* jpeg = picture ? dynamic_cast<const Jpeg::TJPEGImage*>(picture->Graphic()) : nullptr;
            if (jpeg && jpeg->Warning().Code != 0)
                warnings.push_back(component->Name() + "." + prop->Name + ": " + jpeg->Warning().Text);
        }
    }
    return warnings;
}

}  // namespace

Graphics::TPixelImage TFormRenderer::Render(const TFormFile& file, std::vector<std::string>& warnings,
                                            Graphics::TDeviceScale scale) {
    Forms::TForm& form = file.Form();
    try {
        const int width = scale.Length(form.ClientWidth()), height = scale.Length(form.ClientHeight());
        Graphics::CheckPixelBudget("Client area of " + file.Path(), width, height, Graphics::TPixelUse::Buffer);
        Graphics::TPixelImage image(width, height);
        form.PaintTo(image, {0, 0}, {0, 0, width, height}, scale);
        warnings = PictureWarnings(form);
        return image;
    } catch (const std::bad_alloc&) {
        // What the painting does not name itself is named here.
        throw Sysutils::EOutOfMemory("Out of memory painting the form file " + file.Path());
    }
}

}  // namespace Designer
