// Fuzz target for form files that are shown: reads a text or binary form into a designed form with
// the picture button registered, then paints it headless, which decodes its pictures.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "ZAQButton.h"
#include "rtl/Exception.h"
#include "rtl/FormNode.h"
#include "rtl/Reader.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/PixelImage.h"

namespace {

// Enough to see every control of a small form; larger forms are painted in their top-left corner.
constexpr int MaxPaintedSide = 256;

void PaintHeadless(Forms::TForm& form) {
    const int width = std::clamp(form.ClientWidth(), 1, MaxPaintedSide);
    const int height = std::clamp(form.ClientHeight(), 1, MaxPaintedSide);
    Graphics::TPixelImage image(width, height);
    form.PaintTo(image, {0, 0}, {0, 0, width, height});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Classes::TFormObject description = Classes::ParseForm(data, size);
        // A designed form opens no window, whatever size and visibility the input gives it.
        auto form = std::make_unique<Forms::TForm>(nullptr);
        form->SetDesigning(true);
        description.ClassName = form->ClassName();
        Classes::ReadRootComponent(description, form.get());
        form->SetDesigning(true);
        PaintHeadless(*form);
    } catch (const Sysutils::Exception&) {
        // Broken input must end in the class library's exception, and does.
    }
    return 0;
}
