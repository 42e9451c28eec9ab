// Message box forms.
#include "vcl/dialogs/MessageForm.h"

#include <algorithm>

#include "rtl/Module.h"
#include "vcl/forms/Application.h"

namespace Dialogs {

namespace {
// Builds a message box completely in its constructor: the label, the buttons, their keyboard
// roles, the layout and last the position. That order matters, since the roles are looked up among
// the buttons made, the layout needs the label's final size and the number of buttons, and
// centring needs the form's final size.
struct TButtonKind {
    TMsgDlgBtn Button;
    const char* Caption;
    Controls::TModalResult Result;
};

// AddButtons walks this table and not the caller's set, so its order is the order of the row, and
// a button without an entry here would not appear.
constexpr TButtonKind ButtonKinds[] = {
    {mbYes, "&Yes", Controls::mrYes},          {mbNo, "&No", Controls::mrNo},
    {mbOK, "OK", Controls::mrOk},              {mbCancel, "Cancel", Controls::mrCancel},
    {mbAbort, "&Abort", Controls::mrAbort},    {mbRetry, "&Retry", Controls::mrRetry},
    {mbIgnore, "&Ignore", Controls::mrIgnore}, {mbAll, "&All", Controls::mrAll},
    {mbNoToAll, "N&o to All", Controls::mrNoToAll}, {mbYesToAll, "Yes to A&ll", Controls::mrYesToAll},
};

constexpr int Margin = 12, ButtonWidth = 75, ButtonHeight = 25, ButtonGap = 8, TextGap = 16;
// Longer lines wrap: a message box stays readable however long its text.
constexpr int MaxTextWidth = 420;

// The order of the results decides, not that of the buttons: with Yes and OK both in the row,
// {mrOk, mrYes} finds OK. Null when none matches.
Stdctrls::TButton* FirstWithResult(const std::vector<Stdctrls::TButton*>& buttons,
                                   std::initializer_list<Controls::TModalResult> results) {
    for (Controls::TModalResult result : results)
        for (Stdctrls::TButton* button : buttons)
            if (button->ModalResult() == result) return button;
    return nullptr;
}
}  // namespace

ZAQ_IMPLEMENT_CLASS(TMessageForm, Forms::TForm, "Dialogs", nullptr)

TMessageForm::TMessageForm(Classes::TComponent* owner, const std::string& text, const std::string& caption,
                           TMsgDlgButtons buttons)
    : Forms::TForm(owner) {
    SetCaption(caption);
    SetBorderStyle(Forms::bsDialog);
    SetBorderIcons({Forms::biSystemMenu});
    FMessage = new Stdctrls::TLabel(this);
    FMessage->SetParent(this);
    FMessage->SetShowAccelChar(false);
    FMessage->SetCaption(text);
    // The label has sized itself to the caption by now, so a short text keeps its natural width
    // and only a wider one is wrapped.
    if (FMessage->Width() > MaxTextWidth) {
        FMessage->SetWidth(MaxTextWidth);
        FMessage->SetWordWrap(true);
        // A word longer than a line (a long path) still keeps the box its width: the label cuts it.
        if (FMessage->Width() > MaxTextWidth) {
            FMessage->SetAutoSize(false);
            FMessage->SetWidth(MaxTextWidth);
        }
    }
    AddButtons(buttons.Empty() ? TMsgDlgButtons{mbOK} : buttons);
    ChooseDefaultAndCancel();
    Arrange();
    CentreOverActiveForm();
}

void TMessageForm::AddButtons(TMsgDlgButtons buttons) {
    for (const TButtonKind& kind : ButtonKinds) {
        if (!buttons.Contains(kind.Button)) continue;
        // The form owns the button as its component; FButtons only points to it and frees nothing.
        auto* button = new Stdctrls::TButton(this);
        button->SetParent(this);
        button->SetCaption(kind.Caption);
        button->SetModalResult(kind.Result);
        button->SetBounds(0, 0, ButtonWidth, ButtonHeight);
        FButtons.push_back(button);
    }
}

void TMessageForm::ChooseDefaultAndCancel() {
    using namespace Controls;
    if (Stdctrls::TButton* first = FirstWithResult(FButtons, {mrOk, mrYes, mrRetry, mrAll})) first->SetDefault(true);
    Stdctrls::TButton* cancel = FirstWithResult(FButtons, {mrCancel, mrNo, mrOk});
    // A lone button outside the list, such as Abort, still answers Escape.
    if (!cancel && FButtons.size() == 1) cancel = FButtons.front();
    if (cancel) cancel->SetCancel(true);
}

void TMessageForm::Arrange() {
    const int count = static_cast<int>(FButtons.size());
    // Gaps lie only between buttons: three take 3 * 75 + 2 * 8 = 241. The constructor swaps an
    // empty set for OK, so count is at least 1.
    const int rowWidth = count * ButtonWidth + (count - 1) * ButtonGap;
    const int clientWidth = std::max(FMessage->Width(), rowWidth) + 2 * Margin;
    FMessage->SetBounds(Margin, Margin, FMessage->Width(), FMessage->Height());
    const int top = FMessage->Top() + FMessage->Height() + TextGap;
    // With a text 300 wide and two buttons, the row is 158 and the client width 324, so the row
    // starts at 83.
    int left = (clientWidth - rowWidth) / 2;
    for (Stdctrls::TButton* button : FButtons) {
        button->SetBounds(left, top, ButtonWidth, ButtonHeight);
        left += ButtonWidth + ButtonGap;
    }
    SetBounds(Left(), Top(), clientWidth, top + ButtonHeight + Margin);
}

void TMessageForm::CentreOverActiveForm() {
    Forms::TCustomForm* over = Forms::Application ? Forms::Application->ActiveForm() : nullptr;
    if (!over && Forms::Application) over = Forms::Application->MainForm();
    if (!over) return;
    // Half the difference in size on each side; it is negative when the box is larger than the
    // form under it, and the box then sticks out evenly.
    SetBounds(over->Left() + (over->Width() - Width()) / 2, over->Top() + (over->Height() - Height()) / 2, Width(),
              Height());
}

}  // namespace Dialogs
