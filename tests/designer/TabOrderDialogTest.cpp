// The tab order dialog on a headless screen, driven through the input router: Ctrl+Up and
// Ctrl+Down move the selected control, the buttons do too, Enter answers OK and Escape Cancel; and
// which of a parent's controls it lists, in what order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FocusableControls.h"
#include "TabOrderDialog.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/extctrls/Panel.h"
#include "vcl/forms/Application.h"
#include "vcl/screen/HeadlessScreen.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/Label.h"

namespace {

using Designer::TTabOrderDialog;

// The designed form holds five controls placed out of tab order, one of them a label. Tests reach
// the dialog in two ways: ShownDialog with Stroke, where each key is handled before the next line
// of the test, and Queue followed by Execute, where the keys must be waiting before the modal loop
// starts.
class TTabOrderDialogTest : public ::testing::Test {
protected:
    TTabOrderDialogTest() {
        auto screen = std::make_unique<Screens::THeadlessScreen>();
        // The pointer is kept before the move, since the application owns the screen afterwards
        // and the tests still push events to it and count its windows.
        Screen = screen.get();
        Forms::Application->SetScreenBackend(std::move(screen));
        // A test before may have ended the application's loop, which a modal dialog runs.
        if (Forms::Application->Terminated()) Forms::Application->Run();
        Designed.SetName("Form1");
        // Placed as Edit1, Label1, Edit2, Button1, Edit3; tab orders 2, -, 0, 1, 3.
        Add<Stdctrls::TEdit>("Edit1", 2);
        // The label's number equals that of Edit2, which does no harm to the expected order
        // because a label cannot take the focus and is left out of the list.
        Add<Stdctrls::TLabel>("Label1", 0);
        Add<Stdctrls::TEdit>("Edit2", 0);
        Add<Stdctrls::TButton>("Button1", 1);
        Add<Stdctrls::TEdit>("Edit3", 3);
    }
    // Mouse capture is global, so it is released here and not carried into the next test.
    ~TTabOrderDialogTest() override { Controls::SetCaptureControl(nullptr); }

    // The control is created with the designed form as its owner, which frees it, so the raw
    // pointer is not kept. The parent is set before the tab order, as that number is a place among
    // the parent's controls.
    template <class T>
    void Add(const char* name, int tabOrder) {
        auto* control = new T(&Designed);
        control->SetName(name);
        control->SetParent(&Designed);
        control->SetTabOrder(tabOrder);
    }
    // Comparing names and not pointers lets a failed check print an order that can be read.
    static std::vector<std::string> Names(const std::vector<Controls::TControl*>& controls) {
        std::vector<std::string> names;
        for (const Controls::TControl* control : controls) names.push_back(control->Name());
        return names;
    }
    // Shown without a modal loop, so the test keeps control and can look at the list between keys.
    // The caller owns the dialog and must keep it while it sends strokes.
    std::unique_ptr<TTabOrderDialog> ShownDialog() {
        auto dialog = std::make_unique<TTabOrderDialog>(nullptr, Designer::TFocusableControls::InTabOrder(Designed));
        dialog->Show();
        Forms::Application->PaintPendingForms();
        return dialog;
    }
    // Sends the press and the release straight to the form's window, as a real key would give
    // both.
    static void Stroke(const Forms::TForm& form, unsigned key, unsigned modifiers = 0) {
        for (Screens::TInputKind kind : {Screens::TInputKind::KeyDown, Screens::TInputKind::KeyUp}) {
            Screens::TInputEvent event;
            event.Kind = kind;
            event.Window = form.WindowId();
            event.VirtualKey = key;
            event.Modifiers = modifiers;
            Forms::Application->DispatchInput(event);
        }
    }

    // Keys the modal dialog finds waiting when it runs: they go to the active form, the dialog.
    void Queue(unsigned key, unsigned modifiers = 0) {
        for (Screens::TInputKind kind : {Screens::TInputKind::KeyDown, Screens::TInputKind::KeyUp}) {
            // The event names no window, because the dialog that is to get it has not been created
            // yet.
            Screens::TInputEvent event;
            event.Kind = kind;
            event.VirtualKey = key;
            event.Modifiers = modifiers;
            Screen->PushEvent(event);
        }
    }

    Screens::THeadlessScreen* Screen = nullptr;
    Forms::TForm Designed{nullptr};
};

TEST_F(TTabOrderDialogTest, RunsModallyAndAnswersTheOrderChosenOrNone) {
    // From Edit2, Button1, Edit1, Edit3 with Edit2 selected, one Ctrl+Down swaps the first two,
    // which gives the order expected below.
    Queue(Messages::VK_DOWN, Screens::ModCtrl);
    Queue(Messages::VK_RETURN);
    const auto chosen = TTabOrderDialog::Execute(Designed);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(Names(*chosen), (std::vector<std::string>{"Button1", "Edit2", "Edit1", "Edit3"}));
    // The designed form is never shown, so the dialog's window was the only one and the count
    // returns to zero.
    EXPECT_EQ(Screen->Windows().size(), 0u) << "the dialog's window goes when it closes";

    // The same move is made again but ended with Escape: the answer must be no order at all, not
    // the changed one.
    Queue(Messages::VK_DOWN, Screens::ModCtrl);
    Queue(Messages::VK_ESCAPE);
    EXPECT_FALSE(TTabOrderDialog::Execute(Designed).has_value());
}

TEST_F(TTabOrderDialogTest, ListsTheFocusableControlsInTabOrder) {
    EXPECT_EQ(Names(Designer::TFocusableControls::InTabOrder(Designed)),
              (std::vector<std::string>{"Edit2", "Button1", "Edit1", "Edit3"}));
    const auto dialog = ShownDialog();
    // Four of the five controls are listed, the label being the one left out.
    ASSERT_EQ(dialog->List()->Count(), 4);
    EXPECT_EQ(dialog->List()->Items()->Strings(0), "Edit2: TEdit");
    EXPECT_EQ(dialog->List()->ItemIndex(), 0);
}

TEST_F(TTabOrderDialogTest, CtrlUpAndDownMoveTheSelectedControl) {
    const auto dialog = ShownDialog();
    Stroke(*dialog, Messages::VK_DOWN, Screens::ModCtrl);
    // Edit2 goes from place 0 to 1 and then to 2, passing Button1 and Edit1.
    Stroke(*dialog, Messages::VK_DOWN, Screens::ModCtrl);
    EXPECT_EQ(Names(dialog->Order()), (std::vector<std::string>{"Button1", "Edit1", "Edit2", "Edit3"}));
    EXPECT_EQ(dialog->List()->ItemIndex(), 2) << "the moved control stays selected";
    // A plain arrow moves the selection, not the control.
    Stroke(*dialog, Messages::VK_DOWN);
    // The plain arrow took the selection from place 2 to 3, so this moves Edit3 up past Edit2.
    Stroke(*dialog, Messages::VK_UP, Screens::ModCtrl);
    EXPECT_EQ(Names(dialog->Order()), (std::vector<std::string>{"Button1", "Edit1", "Edit3", "Edit2"}));
    // Nothing moves past either end.
    Stroke(*dialog, Messages::VK_DOWN, Screens::ModCtrl);
    // The first stroke brings Edit3 back to place 3, the last; this one has nowhere to go and must
    // leave the order as it is.
    Stroke(*dialog, Messages::VK_DOWN, Screens::ModCtrl);
    EXPECT_EQ(Names(dialog->Order()), (std::vector<std::string>{"Button1", "Edit1", "Edit2", "Edit3"}));
    // The list's text is checked besides Order, since both have to follow each move.
    EXPECT_EQ(dialog->List()->Items()->Strings(3), "Edit3: TEdit");
    Stroke(*dialog, Messages::VK_RETURN);
    EXPECT_EQ(dialog->ModalResult(), Controls::mrOk);
}

TEST_F(TTabOrderDialogTest, TheMoveButtonsMoveAndEscapeCancels) {
    const auto dialog = ShownDialog();
    // Edit3 starts at place 3, goes up to 2 and 1, then down to 2, so the clicks end one place
    // above the start. The selection must follow the control, or the second click would move
    // another one.
    dialog->List()->SetItemIndex(3);
    dialog->MoveUpButton()->Click();
    dialog->MoveUpButton()->Click();
    dialog->MoveDownButton()->Click();
    EXPECT_EQ(Names(dialog->Order()), (std::vector<std::string>{"Edit2", "Button1", "Edit3", "Edit1"}));
    Stroke(*dialog, Messages::VK_ESCAPE);
    EXPECT_EQ(dialog->ModalResult(), Controls::mrCancel);
    // The designed form is untouched: the designer applies the order.
    EXPECT_EQ(Designed.FindComponent("Edit1") ? static_cast<Controls::TControl*>(Designed.FindComponent("Edit1"))->TabOrder() : -1, 2);
}

}  // namespace
