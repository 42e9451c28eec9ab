// The controls demo's contact sheet: the window's back buffer after each change of scheme and
// scale, laid out with the schemes across and the scales down.
#include "ControlsSheet.h"

#include <algorithm>
#include <string>

#include "vcl/forms/Application.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Color.h"

namespace {
// Photographs one form under four combinations of scale and colour scheme, then composes the
// pictures into a single labelled bitmap. Capture drives the form through the combinations and
// collects the shots, puts the form back to light at scale 1, and passes them to Lay, which
// measures them all before it sizes and draws the sheet.
constexpr int Pad = 12, Header = 28;
}  // namespace

TControlsSheet::TControlsSheet(Forms::TCustomForm& form) : FForm(form) {}

Graphics::TPixelImage TControlsSheet::Shot() {
    // Pending paints run first, so that the buffer shows the scheme and scale just set.
    Forms::Application->PaintPendingForms();
    return FForm.BackBuffer();
}

void TControlsSheet::Capture() {
    std::vector<TShot> shots;
    for (int scale : {1, 2}) {
        FForm.SetDeviceScale(Graphics::TDeviceScale::OfFactor(scale));
        for (bool dark : {false, true}) {
            Graphics::SetColorScheme(dark ? Graphics::TColorScheme::Dark : Graphics::TColorScheme::Light);
            shots.push_back({scale, dark, Shot()});
        }
    }
    // Light and scale 1 are set outright, whatever was in force before.
    Graphics::SetColorScheme(Graphics::TColorScheme::Light);
    FForm.SetDeviceScale(Graphics::TDeviceScale::OfFactor(1));
    Forms::Application->PaintPendingForms();
    Lay(shots);
}

void TControlsSheet::Lay(const std::vector<TShot>& shots) {
    // Two columns (light, dark), one row a scale; each column as wide as its widest shot.
    int columnWidth[2] = {0, 0};
    std::vector<int> rowHeights;
    for (const TShot& shot : shots) {
        int& width = columnWidth[shot.Dark ? 1 : 0];
        width = std::max(width, shot.Image.Width());
        // Scale 1 gives row 0 and scale 2 row 1; a scale below 1 would wrap to a huge index.
        const std::size_t row = static_cast<std::size_t>(shot.Scale - 1);
        if (rowHeights.size() <= row) rowHeights.resize(row + 1, 0);
        rowHeights[row] = std::max(rowHeights[row], shot.Image.Height());
    }
    int height = Pad;
    for (int h : rowHeights) height += Header + h + Pad;
    FSheet.SetSize(Pad + columnWidth[0] + Pad + columnWidth[1] + Pad, height);
    Graphics::TCanvas& canvas = FSheet.Canvas();
    canvas.Brush().SetColor(0xF4F1EE);
    canvas.FillRect({0, 0, FSheet.Width(), FSheet.Height()});
    canvas.Font().SetName("MS Sans Serif");
    canvas.Font().SetHeight(-13);
    canvas.Font().SetStyle({Graphics::fsBold});
    canvas.Font().SetColor(Graphics::clBlack);
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsClear);
    Graphics::TPixelImage& image = FSheet.MutableImage();
    for (const TShot& shot : shots) {
        // With a light column 400 wide, dark shots start at 2 * 12 + 400 = 424.
        const int x0 = shot.Dark ? 2 * Pad + columnWidth[0] : Pad;
        int y0 = Pad;
        // Skips the rows above: with a first row 300 high, the second starts at 12 + 28 + 300 + 12
        // = 352.
        for (int r = 0; r < shot.Scale - 1; ++r) y0 += Header + rowHeights[static_cast<std::size_t>(r)] + Pad;
        canvas.TextOut(x0, y0 + 6, std::string(shot.Dark ? "dark" : "light") + " scheme, scale " + std::to_string(shot.Scale));
        for (int y = 0; y < shot.Image.Height(); ++y)
            for (int x = 0; x < shot.Image.Width(); ++x)
                image.SetPixel(x0 + x, y0 + Header + y, shot.Image.Pixel(x, y) | Graphics::OpaqueAlpha);
    }
    // The pixels were written straight into the image, past the canvas, so the bitmap is told of
    // the change.
    FSheet.Modified();
}
