// The designer's window is made of the package's picture buttons, which it knows only through the
// class registry (the package brings the class): making one, and setting what the window sets.
#pragma once

#include <string>

#include "vcl/controls/SpeedButtonLinkClient.h"
#include "vcl/controls/WinControl.h"
#include "vcl/graphics/PixelImage.h"

namespace Designer {

class TPictureButtons {
public:
    // Raises EClassNotFound, naming the package to load, when no loaded package brings TZAQButton.
    static Controls::TControl& Make(Controls::TWinControl& parent, const Types::TRect& bounds,
                                    const std::string& caption, const std::string& hint);
    // The glyph shown beside (or instead of) the caption.
    static void SetGlyph(Controls::TControl& button, const Graphics::TPixelImage& image);
    static Controls::TSpeedButtonLinkClient& Toggle(Controls::TControl& button);
    // An ordinal published property (Flat, AllowAllUp, GroupIndex) by name.
    static void SetOrdinal(Controls::TControl& button, const std::string& property, int value);
};

}  // namespace Designer
