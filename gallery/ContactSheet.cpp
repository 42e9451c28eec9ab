// The gallery's contact sheet: input sent through the application as a pointer would send it, the
// window's pixels cut out after each step, laid out in rows with the state and scheme above them.
#include "ContactSheet.h"

#include <algorithm>

#include "vcl/forms/Application.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Color.h"

namespace {
// The order must match the order in which CaptureRow takes its shots, since Lay picks a heading by
// column number alone.
const char* const StateNames[] = {"at rest", "hovered", "pressed", "disabled"};
const char* const SchemeNames[] = {"light", "dark"};
constexpr int Margin = 6, Pad = 10, Label = 120, Header = 40;
}  // namespace

TContactSheet::TContactSheet(Forms::TCustomForm& form, const Screens::THeadlessScreen& screen)
    : FForm(form), FScreen(screen) {}

void TContactSheet::Pointer(Screens::TInputKind kind, Types::TPoint at) {
    Screens::TInputEvent event;
    event.Kind = kind;
    event.Window = FForm.WindowId();
    event.Pos = at;
    event.Button = Screens::TInputButton::Left;
    // Presses far apart, so none makes a double click.
    FClockMs += 1000;
    event.TimeMs = FClockMs;
    Forms::Application->DispatchInput(event);
}

// Pending paints are run first, so the copy shows the effect of the input just sent. Parts of the
// area outside the window stay white: an area starting at -2 gets two white columns on its left.
Graphics::TPixelImage TContactSheet::Shot(const Types::TRect& area) {
    Forms::Application->PaintPendingForms();
    const Graphics::TPixelImage& window = *FScreen.WindowImage(FForm.WindowId());
    Graphics::TPixelImage shot(area.Width(), area.Height(), Graphics::MakePixel(255, 255, 255));
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x) {
            const int wx = area.Left + x, wy = area.Top + y;
            if (wx >= 0 && wy >= 0 && wx < window.Width() && wy < window.Height())
                shot.SetPixel(x, y, window.Pixel(wx, wy) | Graphics::OpaqueAlpha);
        }
    return shot;
}

// Appends four shots, in the order of StateNames. The resting pointer must lie outside the button,
// or the first shot would show it hovered and the release would land on it.
void TContactSheet::CaptureRow(Zaqbutton::TZAQButton& button, TRow& row, Types::TPoint restingPointer) {
    const Types::TRect bounds = button.BoundsRect();
    const Types::TPoint centre{bounds.Left + bounds.Width() / 2, bounds.Top + bounds.Height() / 2};
    Pointer(Screens::TInputKind::MouseMove, restingPointer);
    row.Shots.push_back(Shot(row.Area));
    Pointer(Screens::TInputKind::MouseMove, centre);
    row.Shots.push_back(Shot(row.Area));
    Pointer(Screens::TInputKind::MouseDown, centre);
    row.Shots.push_back(Shot(row.Area));
    // Dragged off before the release: the press ends without a click.
    Pointer(Screens::TInputKind::MouseMove, restingPointer);
    Pointer(Screens::TInputKind::MouseUp, restingPointer);
    button.SetEnabled(false);
    row.Shots.push_back(Shot(row.Area));
    // Enabled again so that the next scheme's pass can hover and press it.
    button.SetEnabled(true);
}

// Rows and buttons run in parallel by index. Each row's area is the button's bounds widened by
// Margin on every side, so a 55 by 36 button is shot as 67 by 48.
void TContactSheet::Capture(const std::vector<Zaqbutton::TZAQButton*>& buttons, Types::TPoint restingPointer) {
    std::vector<TRow> rows;
    for (Zaqbutton::TZAQButton* button : buttons) {
        Types::TRect area = button->BoundsRect();
        Types::InflateRect(area, Margin, Margin);
        rows.push_back({button->Name(), area, {}});
    }
    // The scheme is the outer loop, so each row ends up with all its light shots followed by all
    // its dark ones, which is the column order Lay expects.
    for (Graphics::TColorScheme scheme : {Graphics::TColorScheme::Light, Graphics::TColorScheme::Dark}) {
        Graphics::SetColorScheme(scheme);
        for (std::size_t i = 0; i < buttons.size(); ++i) CaptureRow(*buttons[i], rows[i], restingPointer);
    }
    Graphics::SetColorScheme(Graphics::TColorScheme::Light);
    Lay(rows);
}

void TContactSheet::Lay(const std::vector<TRow>& rows) {
    // Every column takes the width of the widest area, while each row keeps its own height.
    int cellWidth = 0, height = Header;
    for (const TRow& row : rows) {
        cellWidth = std::max(cellWidth, row.Area.Width());
        height += row.Area.Height() + Pad;
    }
    const int columns = States * Schemes;
    // With eight columns and cells 67 wide, the sheet is 120 + 8 * 77 + 10 = 746 wide. The last
    // cell starts at 669 and ends at 736, leaving Pad at the right edge.
    FSheet.SetSize(Label + columns * (cellWidth + Pad) + Pad, height + Pad);
    Graphics::TCanvas& canvas = FSheet.Canvas();
    canvas.Brush().SetColor(0xF4F1EE);
    canvas.FillRect({0, 0, FSheet.Width(), FSheet.Height()});
    canvas.Font().SetName("MS Sans Serif");
    canvas.Font().SetHeight(-13);
    canvas.Font().SetColor(Graphics::clBlack);
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsClear);
    for (int c = 0; c < columns; ++c) {
        const int x = Label + Pad + c * (cellWidth + Pad);
        canvas.Font().SetStyle({Graphics::fsBold});
        // The scheme's name stands only over its first state: with four states, column 4 gives 4 /
        // 4 = 1, "dark".
        if (c % States == 0) canvas.TextOut(x, 4, std::string(SchemeNames[c / States]) + " scheme");
        canvas.Font().SetStyle({});
        canvas.TextOut(x, 22, StateNames[c % States]);
    }
    int y = Header;
    for (const TRow& row : rows) {
        canvas.TextOut(Pad, y + row.Area.Height() / 2 - 8, row.Name);
        for (int c = 0; c < columns; ++c) {
            // Needs one shot for each column, so Capture must have gone through both schemes
            // before laying out.
            const Graphics::TPixelImage& shot = row.Shots[static_cast<std::size_t>(c)];
            const int x0 = Label + Pad + c * (cellWidth + Pad);
            for (int sy = 0; sy < shot.Height(); ++sy)
                for (int sx = 0; sx < shot.Width(); ++sx) FSheet.MutableImage().SetPixel(x0 + sx, y + sy, shot.Pixel(sx, sy));
        }
        y += row.Area.Height() + Pad;
    }
    // The shots were written straight into the image rather than through the canvas, so the bitmap
    // is told of the change here.
    FSheet.Modified();
}
