// A contact sheet of one window: the whole of it in the light and the dark colour scheme, at display
// scales 1 and 2, each shot labelled.
#pragma once

#include <vector>

#include "vcl/forms/CustomForm.h"
#include "vcl/graphics/Bitmap.h"

class TControlsSheet {
public:
    explicit TControlsSheet(Forms::TCustomForm& form);

    // Draws the window in each scheme at each scale; scale 1 and the light scheme are in effect
    // again afterwards.
    void Capture();
    const Graphics::TBitmap& Sheet() const { return FSheet; }

private:
    struct TShot {
        int Scale;
        bool Dark;
        Graphics::TPixelImage Image;
    };

    Graphics::TPixelImage Shot();
    void Lay(const std::vector<TShot>& shots);

    Forms::TCustomForm& FForm;
    Graphics::TBitmap FSheet;
};
