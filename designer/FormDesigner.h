// The designer's form work: putting components on an empty design-state form and writing it as a
// text form file, and reading a form file into a design-state form to paint its client area.
#pragma once

#include <string>
#include <vector>

#include "CommandLine.h"
#include "vcl/graphics/PixelImage.h"

namespace Designer {

class TFormDesigner {
public:
    // The text form file of a form of that client size holding the placed components. Raises
    // EClassNotFound for an unknown class and EConvertError for an unknown property or a bad value.
    static std::string PlaceComponents(int clientWidth, int clientHeight,
                                       const std::vector<TPlacement>& placements);
    // The painted client area of the form a text or binary form file describes. The root may name any
    // form class (TForm1 ...): it is read into a plain form, without binding its events. What the
    // JPEG decoder warned of in the pictures painted ("ZAQButton1.PictureNormal: JPEG warning #...")
    // goes to `warnings`: such a picture is painted as far as its data goes.
    static Graphics::TPixelImage RenderFormFile(const std::string& path, std::vector<std::string>& warnings);

private:
    static Graphics::TPixelImage Render(const std::string& path, std::vector<std::string>& warnings);
};

}  // namespace Designer
