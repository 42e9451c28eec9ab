// Paints a design-state form's client area into an image, as the designer shows it.
#pragma once

#include <string>
#include <vector>

#include "FormFile.h"
#include "vcl/graphics/DeviceScale.h"
#include "vcl/graphics/PixelImage.h"

namespace Designer {

class TFormRenderer {
public:
    // What the JPEG decoder warned of in the pictures painted ("ZAQButton1.PictureNormal: JPEG
    // warning #...") goes to `warnings`: such a picture is painted as far as its data goes. Raises
    // EOutOfResources for a client area beyond the pixel budget.
    static Graphics::TPixelImage Render(const TFormFile& file, std::vector<std::string>& warnings,
                                        Graphics::TDeviceScale scale = {});
};

}  // namespace Designer
