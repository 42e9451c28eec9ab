// A control's picture drawn with the component and property named in any error it raises.
#include "vcl/controls/ControlPictureDraw.h"

#include <new>

#include "rtl/Component.h"
#include "rtl/Exception.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Graphic.h"

namespace Controls {

namespace {
// Drawing goes straight to the canvas, and an error on its way out gets a prefix naming the
// component, property and graphic. For an unnamed TImage with a null graphic in Picture the prefix
// is "Cannot draw TImage.Picture (a picture of a TImage): ".
std::string Describe(const Classes::TComponent& component, const std::string& property,
                     const Graphics::TGraphic* graphic) {
    const std::string name = component.Name().empty() ? component.ClassName() : component.Name();
    return "Cannot draw " + name + "." + property + " (a " + (graphic ? graphic->ClassName() : "picture") +
           " of a " + component.ClassName() + "): ";
}
}  // namespace

void DrawControlPicture(const Classes::TComponent& component, const std::string& property, Graphics::TCanvas& canvas,
                        const Types::TRect& rect, Graphics::TGraphic* graphic) {
    try {
        canvas.StretchDraw(rect, graphic);
    } catch (Sysutils::Exception& e) {
        // The caught object itself is changed and rethrown, so its derived class survives.
        e.SetMessage(Describe(component, property, graphic) + e.Message());
        throw;
    } catch (const std::bad_alloc&) {
        // std::bad_alloc has no message that can be extended, so a new exception carries the text.
        throw Sysutils::EOutOfMemory(Describe(component, property, graphic) + "out of memory");
    }
}

}  // namespace Controls
