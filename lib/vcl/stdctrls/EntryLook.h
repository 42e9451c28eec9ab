// What an entry's paint shows, in client coordinates: kept from one paint to compare the next state
// with, so that a key repaints only what it changed.
#pragma once

#include <string>

#include "rtl/Rect.h"
#include "vcl/graphics/DeviceScale.h"

namespace Stdctrls {

/// An entry's shown text, where it lies, and its selection and caret, as one paint drew them.
struct TEntryLook {
    bool Painted = false;
    Graphics::TDeviceScale Scale;
    Types::TRect Area;  // the text area, which holds every pixel below
    std::string Shown;
    int Left = 0;
    int Width = 0;      // of the whole line, whose ink lies in [Left, Left + Width)
    bool Alone = false;  // each character laid out alone (TEntryLine::LaidOutAlone)
    int Overhang = 0;   // TEntryLine::Overhang
    int Top = 0;
    int LineHeight = 0;
    bool Enabled = true;
    Types::TRect Selection;  // empty when none is shown
    Types::TRect Caret;      // empty when none is shown
};

}  // namespace Stdctrls
