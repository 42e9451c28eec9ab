// A contact sheet of picture buttons: each one at rest, hovered, pressed and disabled, in the light
// and the dark colour scheme, cut from a headless window and labelled.
#pragma once

#include <string>
#include <vector>

#include "ZAQButton.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/screen/HeadlessScreen.h"

class TContactSheet {
public:
    TContactSheet(Forms::TCustomForm& form, const Screens::THeadlessScreen& screen);

    // Drives each button through its states in both schemes (no press is released on a button,
    // so nothing clicks) and lays the shots out; the light scheme is in effect again afterwards.
    void Capture(const std::vector<Zaqbutton::TZAQButton*>& buttons, Types::TPoint restingPointer);
    const Graphics::TBitmap& Sheet() const { return FSheet; }

private:
    static constexpr int States = 4;
    static constexpr int Schemes = 2;

    struct TRow {
        std::string Name;
        Types::TRect Area;  // the button with a margin, in the window
        std::vector<Graphics::TPixelImage> Shots;  // scheme by scheme, state by state
    };

    void Pointer(Screens::TInputKind kind, Types::TPoint at);
    Graphics::TPixelImage Shot(const Types::TRect& area);
    void CaptureRow(Zaqbutton::TZAQButton& button, TRow& row, Types::TPoint restingPointer);
    void Lay(const std::vector<TRow>& rows);

    Forms::TCustomForm& FForm;
    const Screens::THeadlessScreen& FScreen;
    std::uint32_t FClockMs = 1000;
    Graphics::TBitmap FSheet;
};
