// Renders the demo's window headless: a picture of the window at rest, a contact sheet of each
// button at rest, hovered and pressed, with labels, and a part of the window at scales 1 and 2 side
// by side. `make demo` uses it when no display is reachable.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Unit1.h"
#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "vcl/forms/Application.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

namespace {

// Creates the demo form on a headless screen, writes an event script from the buttons' bounds and
// lets the application play it, which leaves snapshots on disk. Those pictures are then cropped to
// each button and laid out in one sheet, a row per button and a column per state. Name and bounds
// are recorded before the run and used twice, for aiming the pointer and for cropping. The script,
// the snapshot paths and the sheet must therefore agree on names and state numbers.
struct TShot {
    std::string Name;
    Types::TRect Bounds;
};

// The index is the state number used in the snapshot file names and the column of the sheet.
const char* const States[] = {"at rest", "hovered", "pressed"};

// Shared by the script that writes a snapshot and the sheet that reads it. For example, name "B"
// and state 1 in "out" give "out/.B-1.png".
std::string ShotPath(const std::string& dir, const std::string& name, int state) {
    return dir + "/." + name + "-" + std::to_string(state) + ".png";
}

// Moves over each button, presses it, releases it and leaves; a snapshot at each step.
std::string CaptureScript(const std::vector<TShot>& shots, const std::string& dir) {
    // The pointer is first moved to 2, 2, the same resting place it returns to after each button,
    // and then the whole window is taken.
    std::string script = "move 2 2\nsnap " + dir + "/ZAQButtonDemo.png\n";
    for (const TShot& s : shots) {
        const int cx = s.Bounds.Left + s.Bounds.Width() / 2;
        // The bottom is capped at 736 before halving, so the pointer aims at the middle of the
        // part above that line. With Top 700 and Bottom 800 it aims at 718, not 750.
        const int cy = s.Bounds.Top + (std::min(s.Bounds.Bottom, 736) - s.Bounds.Top) / 2;
        script += "snap " + ShotPath(dir, s.Name, 0) + "\n";
        script += "move " + std::to_string(cx) + " " + std::to_string(cy) + "\n";
        script += "snap " + ShotPath(dir, s.Name, 1) + "\n";
        // The button is released and the pointer moved away before the next round, so that the
        // next button's first snapshot shows it at rest.
        script += "down left\nsnap " + ShotPath(dir, s.Name, 2) + "\nup left\nmove 2 2\n";
    }
    return script + "quit\n";
}

Graphics::TPixelImage LoadPng(const std::string& path) {
    const std::vector<std::uint8_t> bytes = Classes::ReadWholeFile(path);
    // The snapshot is deleted as soon as its bytes are in memory, so each one can be loaded once.
    std::remove(path.c_str());
    return Pngimage::DecodePng(bytes.data(), bytes.size());
}

// Copies the region from the source to x, y in the target. Source positions outside the picture
// are skipped, which keeps the target's background there; this happens when a widened region
// crosses the window's edge. The alpha bits are set so that copied pixels are opaque.
void Blit(Graphics::TPixelImage& target, int x, int y, const Graphics::TPixelImage& source, const Types::TRect& from) {
    for (int sy = from.Top; sy < from.Bottom; ++sy)
        for (int sx = from.Left; sx < from.Right; ++sx)
            if (sx >= 0 && sy >= 0 && sx < source.Width() && sy < source.Height())
                target.SetPixel(x + sx - from.Left, y + sy - from.Top, source.Pixel(sx, sy) | Graphics::OpaqueAlpha);
}

void WriteContactSheet(const std::vector<TShot>& shots, const std::string& dir) {
    constexpr int Pad = 12, Label = 110, Header = 30, Margin = 6;
    // Each row is as high as its button; each column as wide as the widest button.
    int cellW = 0, height = Header;
    std::vector<Types::TRect> regions;
    for (const TShot& s : shots) {
        Types::TRect from = s.Bounds;
        // The same cap as in CaptureScript, applied before the margin is added, so the crop can
        // reach up to 742.
        from.Bottom = std::min(from.Bottom, 736);
        Types::InflateRect(from, Margin, Margin);
        regions.push_back(from);
        cellW = std::max(cellW, from.Width());
        height += from.Height() + Pad;
    }
    Graphics::TBitmap sheet;
    // With a cell width of 100 the sheet is 110 + 3 * 112 + 12 = 458 wide, and its columns start
    // at 122, 234 and 346.
    sheet.SetSize(Label + 3 * (cellW + Pad) + Pad, height + Pad);
    Graphics::TCanvas& canvas = sheet.Canvas();
    canvas.Brush().SetColor(0xF4F1EE);
    canvas.FillRect({0, 0, sheet.Width(), sheet.Height()});
    canvas.Font().SetName("MS Sans Serif");
    canvas.Font().SetHeight(-13);
    canvas.Font().SetStyle({Graphics::fsBold});
    // Cleared after the background is filled, so that the labels are drawn without a box behind
    // them.
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsClear);
    for (int c = 0; c < 3; ++c) canvas.TextOut(Label + Pad + c * (cellW + Pad), 9, States[c]);
    canvas.Font().SetStyle({});
    int y = Header;
    for (std::size_t row = 0; row < shots.size(); ++row) {
        const Types::TRect& from = regions[row];
        canvas.TextOut(Pad, y + from.Height() / 2 - 8, shots[row].Name);
        for (int c = 0; c < 3; ++c)
            Blit(sheet.MutableImage(), Label + Pad + c * (cellW + Pad), y, LoadPng(ShotPath(dir, shots[row].Name, c)), from);
        // Must advance by the same amount that was added to the height above, or the rows would
        // not fit the sheet.
        y += from.Height() + Pad;
    }
    Pngimage::WritePngFile(dir + "/ZAQButtonDemo-states.png", sheet.Image());
}

// Part of the window at scale 1, each pixel shown as four, beside the same part drawn at scale 2:
// both as large, so that sharpness is compared, not size.
void WriteScales(const Graphics::TPixelImage& atOne, const Graphics::TPixelImage& atTwo, const Types::TRect& part,
                 const std::string& dir) {
    constexpr int Pad = 12, Header = 30;
    const int w = part.Width() * 2, h = part.Height() * 2;
    Graphics::TBitmap sheet;
    sheet.SetSize(3 * Pad + 2 * w, Header + h + Pad);
    Graphics::TCanvas& canvas = sheet.Canvas();
    canvas.Brush().SetColor(0xF4F1EE);
    canvas.FillRect({0, 0, sheet.Width(), sheet.Height()});
    canvas.Font().SetHeight(-13);
    canvas.Font().SetStyle({Graphics::fsBold});
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsClear);
    canvas.TextOut(Pad, 9, "scale 1, enlarged");
    canvas.TextOut(2 * Pad + w, 9, "scale 2");
    Graphics::TPixelImage& image = sheet.MutableImage();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            image.SetPixel(Pad + x, Header + y, atOne.Pixel(part.Left + x / 2, part.Top + y / 2) | Graphics::OpaqueAlpha);
            image.SetPixel(2 * Pad + w + x, Header + y, atTwo.Pixel(2 * part.Left + x, 2 * part.Top + y) | Graphics::OpaqueAlpha);
        }
    Pngimage::WritePngFile(dir + "/ZAQButtonDemo-scales.png", sheet.Image());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    try {
        const std::string scriptPath = dir + "/.capture-events.txt";
        Forms::Application->Initialize({"--screen=headless", "--events=" + scriptPath});
        Forms::Application->CreateForm(Form1);
        std::vector<TShot> shots;
        for (Zaqbutton::TZAQButton* b : {Form1->ZAQButton1, Form1->ZAQButton6, Form1->ZAQButton4, Form1->ZAQButton5,
                                         Form1->ZAQButton2, Form1->ZAQButton3, Form1->ZAQButton7})
            shots.push_back({b->Name(), b->BoundsRect()});
        std::ofstream(scriptPath) << CaptureScript(shots, dir);
        const int status = Forms::Application->Run();
        std::remove(scriptPath.c_str());
        // The script's snapshots are the sheet's parts: a failed run has none to lay out.
        if (status != 0) return status;
        WriteContactSheet(shots, dir);
        const Graphics::TPixelImage atOne = Form1->BackBuffer();
        Form1->SetDeviceScale(Graphics::TDeviceScale::OfFactor(2));
        Forms::Application->PaintPendingForms();
        WriteScales(atOne, Form1->BackBuffer(), {700, 420, 960, 670}, dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "democapture: %s\n", e.what());
        return 1;
    }
    return 0;
}
