// The file dialog's list.
#include "vcl/dialogs/FileList.h"

#include <algorithm>

#include "rtl/Module.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/stdctrls/ControlDrawing.h"
#include "vcl/windows/Windows.h"

namespace Dialogs {

using namespace Messages;

namespace {
// Shows a folder's entries as rows and keeps one selection and a scroll position. Keys and clicks
// go through Select, which limits the index, scrolls it into view and raises OnSelect on a change;
// SetItemIndex does the same work silently for code. Painting and hit testing both count rows from
// FTopIndex using RowHeight, so the two must keep the same geometry.
constexpr int Border = 2, TextInset = 4;
}  // namespace

ZAQ_IMPLEMENT_CLASS(TFileList, Controls::TCustomControl, "Dialogs", nullptr)

TFileList::TFileList(Classes::TComponent* owner) : Controls::TCustomControl(owner) {
    SetControlStyle(ControlStyle() << Controls::csOpaque);
    SetColor(Graphics::clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 200, 150);
}

// Resets the fields directly, so OnSelect is not raised. Pointers obtained earlier from Selected
// must not be used afterwards.
void TFileList::SetEntries(std::vector<TFolderEntry> entries) {
    FEntries = std::move(entries);
    FItemIndex = -1;
    FTopIndex = 0;
    Invalidate();
}

const TFolderEntry* TFileList::Selected() const {
    return FItemIndex >= 0 && FItemIndex < static_cast<int>(FEntries.size()) ? &FEntries[FItemIndex] : nullptr;
}

int TFileList::RowHeight() const {
    // Measures on a canvas of its own, so the height can be asked for outside painting.
    Graphics::TCanvas measuring;
    measuring.SetFont(*Font());
    return measuring.TextHeight("Wg") + 2;
}

// Counts whole rows: a height of 206 and rows of 18 give (206 - 4) / 18 = 11. At least 1, so that
// paging still moves in a very low control.
int TFileList::VisibleRows() const { return std::max(1, (Height() - 2 * Border) / RowHeight()); }

void TFileList::SetItemIndex(int value) {
    // An empty list has an upper bound of -1, so the only possible result is no selection.
    value = std::clamp(value, -1, static_cast<int>(FEntries.size()) - 1);
    if (value == FItemIndex) return;
    FItemIndex = value;
    ScrollIntoView();
    Invalidate();
}

void TFileList::ScrollIntoView() {
    if (FItemIndex < 0) return;
    // Scrolls no further than needed: with 11 rows in view from 0, selecting index 11 makes the
    // top 11 - 11 + 1 = 1.
    if (FItemIndex < FTopIndex) FTopIndex = FItemIndex;
    else if (FItemIndex >= FTopIndex + VisibleRows()) FTopIndex = FItemIndex - VisibleRows() + 1;
}

void TFileList::Select(int index) {
    // Without this the clamp below would have an upper bound of -1 under its lower bound of 0.
    if (FEntries.empty()) return;
    const int before = FItemIndex;
    SetItemIndex(std::clamp(index, 0, static_cast<int>(FEntries.size()) - 1));
    if (FItemIndex != before && OnSelect) OnSelect(this);
}

void TFileList::KeyDown(unsigned key) {
    const int page = VisibleRows();
    switch (key) {
        // With nothing selected this asks for -2, which Select raises to 0, the first row.
        case VK_UP: Select(FItemIndex - 1); break;
        case VK_DOWN: Select(FItemIndex + 1); break;
        case VK_PRIOR: Select(FItemIndex - page); break;
        case VK_NEXT: Select(FItemIndex < 0 ? page - 1 : FItemIndex + page); break;
        case VK_HOME: Select(0); break;
        case VK_END: Select(static_cast<int>(FEntries.size()) - 1); break;
        default: break;
    }
}

void TFileList::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_KEYDOWN: KeyDown(static_cast<unsigned>(message.WParam)); break;
        case WM_LBUTTONDBLCLK:
            Controls::TCustomControl::Dispatch(message);
            // A handler may replace the entries, as entering a folder does, so nothing here reads
            // them after the call.
            if (Selected() && OnOpen) OnOpen(this);
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Controls::TCustomControl::Dispatch(message);
            // The selected row has a focus frame only while the list is focused, so a focus change
            // needs a repaint.
            Invalidate();
            break;
        default: Controls::TCustomControl::Dispatch(message); break;
    }
}

void TFileList::MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    if (Forms::TCustomForm* form = Forms::GetParentForm(this); form && CanFocus()) form->Focus().SetFocused(this);
    const int row = (y - Border) / RowHeight();
    // The check on y is needed because integer division rounds toward zero: at y = 0, (0 - 2) / 18
    // is 0 and would pick the top row. A click below the last entry leaves the selection alone.
    if (button == Controls::mbLeft && y >= Border && FTopIndex + row < static_cast<int>(FEntries.size()))
        Select(FTopIndex + row);
    Controls::TCustomControl::MouseDown(button, shift, x, y);
}

void TFileList::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    const Types::TRect client = ClientRect();
    const int rowHeight = RowHeight();
    // One row more than fits whole, so that a partly visible row at the bottom is painted too.
    const int last = std::min(static_cast<int>(FEntries.size()), FTopIndex + VisibleRows() + 1);
    for (int i = FTopIndex; i < last; ++i) {
        const int top = Border + (i - FTopIndex) * rowHeight;
        const Types::TRect row{Border, top, client.Right - Border, top + rowHeight};
        const bool selected = i == FItemIndex;
        if (selected) {
            canvas.Brush().SetColor(Graphics::clHighlight);
            canvas.FillRect(row);
        }
        canvas.Font().SetColor(selected ? Graphics::clHighlightText : Graphics::clWindowText);
        const TFolderEntry& entry = FEntries[static_cast<std::size_t>(i)];
        const std::string shown = ShownName(entry.Name) + (entry.Folder && entry.Name != ".." ? "/" : "");
        Types::TRect textRect{row.Left + TextInset, row.Top, row.Right, row.Bottom};
        Stdctrls::DrawCaption(canvas, shown, textRect,
                              Windows::DT_NOPREFIX | Windows::DT_SINGLELINE | Windows::DT_VCENTER, Enabled());
        if (selected && Focused()) Stdctrls::DrawFocusFrame(canvas, row);
    }
    // Drawn last, so that the frame lies over the edge of a partly visible bottom row.
    Types::TRect frame = client;
    Stdctrls::DrawSunkenField(canvas, frame);
}

}  // namespace Dialogs
