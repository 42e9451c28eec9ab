// The tab order dialog: its list and buttons, and the moves they make.
#include "TabOrderDialog.h"

#include "FocusableControls.h"
#include "vcl/controls/VirtualKeys.h"

namespace Designer {

namespace {
constexpr int Margin = 8, ListWidth = 220, ListHeight = 200, ButtonWidth = 90, ButtonHeight = 25;
}  // namespace

ZAQ_IMPLEMENT_CLASS(TTabOrderDialog, Forms::TForm, "Designer", nullptr)

TTabOrderDialog::TTabOrderDialog(Classes::TComponent* owner, std::vector<Controls::TControl*> order)
    : Forms::TForm(owner), FOrder(std::move(order)) {
    SetCaption("Tab Order");
    SetBorderStyle(Forms::bsDialog);
    // Three margins: left of the list, between list and buttons, and right of the buttons.
    SetClientWidth(Margin * 3 + ListWidth + ButtonWidth);
    SetClientHeight(Margin * 2 + ListHeight);
    FList = new Stdctrls::TListBox(this);
    FList->SetParent(this);
    FList->SetBounds(Margin, Margin, ListWidth, ListHeight);
    FList->SetHint("Controls in tab order");
    // With mrNone a click moves the control and leaves the dialog open; only OK and Cancel carry a
    // result that ends it.
    FMoveUp = AddButton("Move &Up", Margin, Controls::mrNone);
    FMoveUp->OnClick = System::TNotifyEvent(this, &TTabOrderDialog::MoveUpClick);
    FMoveDown = AddButton("Move &Down", Margin * 2 + ButtonHeight, Controls::mrNone);
    FMoveDown->OnClick = System::TNotifyEvent(this, &TTabOrderDialog::MoveDownClick);
    // OK and Cancel are placed up from the list's lower edge: OK at 150, Cancel at 183, ending at
    // 208 where the list ends.
    FOk = AddButton("OK", Margin + ListHeight - 2 * ButtonHeight - Margin, Controls::mrOk);
    FOk->SetDefault(true);
    FCancel = AddButton("Cancel", Margin + ListHeight - ButtonHeight, Controls::mrCancel);
    FCancel->SetCancel(true);
    ShowOrder();
    // The rows must exist before one can be selected, so this follows ShowOrder.
    if (!FOrder.empty()) FList->SetItemIndex(0);
}

Stdctrls::TButton* TTabOrderDialog::AddButton(const char* caption, int top, Controls::TModalResult result) {
    auto* button = new Stdctrls::TButton(this);
    button->SetParent(this);
    button->SetBounds(Margin * 2 + ListWidth, top, ButtonWidth, ButtonHeight);
    button->SetCaption(caption);
    button->SetModalResult(result);
    return button;
}

void TTabOrderDialog::ShowOrder() {
    // Read before Clear, which may lose the selection, and put back once the rows are there again.
    const int selected = FList->ItemIndex();
    FList->Items()->BeginUpdate();
    FList->Items()->Clear();
    for (const Controls::TControl* control : FOrder) FList->Items()->Add(control->Name() + ": " + control->ClassName());
    FList->Items()->EndUpdate();
    FList->SetItemIndex(selected);
}

void TTabOrderDialog::MoveSelected(int step) {
    const int from = FList->ItemIndex();
    const int to = from + step;
    // Nothing selected, or a step past either end, changes nothing; the order does not wrap round.
    if (from < 0 || to < 0 || to >= static_cast<int>(FOrder.size())) return;
    // A row's index is also its index in FOrder, so the list must keep showing FOrder row for row.
    std::swap(FOrder[static_cast<std::size_t>(from)], FOrder[static_cast<std::size_t>(to)]);
    ShowOrder();
    // ShowOrder selected the old row again, which now holds the other control; this follows the
    // moved one, so repeated steps carry it on.
    FList->SetItemIndex(to);
}

void TTabOrderDialog::MoveUpClick(System::TObject*) { MoveSelected(-1); }

void TTabOrderDialog::MoveDownClick(System::TObject*) { MoveSelected(1); }

void TTabOrderDialog::Dispatch(Messages::TMessage& message) {
    if (message.Msg == Messages::CM_ACTIVATE) {
        Forms::TForm::Dispatch(message);
        // The form handles activation first; the list gets the focus only if no control has it by
        // then.
        if (!Focus().Focused()) Focus().SetFocused(FList);
        return;
    }
    // The form hears Up and Down before the focused list only when Ctrl is held.
    if (message.Msg == Messages::CM_DIALOGKEY && (message.WParam == Messages::VK_UP || message.WParam == Messages::VK_DOWN)) {
        MoveSelected(message.WParam == Messages::VK_UP ? -1 : 1);
        // The key is marked as handled even when the control is already at the end and nothing
        // moved.
        message.Result = 1;
        return;
    }
    Forms::TForm::Dispatch(message);
}

std::optional<std::vector<Controls::TControl*>> TTabOrderDialog::Execute(const Controls::TWinControl& parent) {
    TTabOrderDialog dialog(nullptr, TFocusableControls::InTabOrder(parent));
    // Any answer but OK drops the dialog's own copy of the order, so the parent's controls are
    // left as they were.
    if (dialog.ShowModal() != Controls::mrOk) return std::nullopt;
    // The order is copied into the result before the local dialog, which holds it, is destroyed.
    return dialog.Order();
}

}  // namespace Designer
