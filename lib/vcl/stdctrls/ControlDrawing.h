// Drawing helpers of the class library's look that the standard controls share: one-pixel 3D
// edges in the system colours (so both colour schemes follow), the focus rectangle as buttons draw
// it, and captions through the text engine with their accelerator and reading order. Each takes
// what it draws as parameters and reads no control.
#pragma once

#include <string>

#include "rtl/Rect.h"
#include "vcl/graphics/Canvas.h"

namespace Stdctrls {

// `width` nested one-pixel frames along the inside of rect, topColor on the left and top,
// bottomColor on the right and bottom (which take the corners they share), as the platform's
// Frame3D draws bevels. rect shrinks by the frames.
void Frame3D(Graphics::TCanvas& canvas, Types::TRect& rect, Graphics::TColor topColor, Graphics::TColor bottomColor,
             int width);
// A sunken field's two-pixel border (shadow and dark shadow over highlight and light), as entries
// and check boxes have it. rect shrinks by the border.
void DrawSunkenField(Graphics::TCanvas& canvas, Types::TRect& rect);

// The dotted focus rectangle along the inside of rect, inverting, as the picture button draws it.
void DrawFocusFrame(Graphics::TCanvas& canvas, const Types::TRect& rect);

// Draws text in rect with DrawText flags in the canvas's font; "&" marks the accelerator unless
// flags hold DT_NOPREFIX. A disabled caption is embossed (highlight under shadow), as a button's.
void DrawCaption(Graphics::TCanvas& canvas, const std::string& text, const Types::TRect& rect, unsigned flags,
                 bool enabled);
// The rectangle the same text takes, from rect's top-left (and within its width with DT_WORDBREAK).
Types::TRect MeasureCaption(Graphics::TCanvas& canvas, const std::string& text, const Types::TRect& rect,
                            unsigned flags);

}  // namespace Stdctrls
