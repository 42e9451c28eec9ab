// Keyboard focus on a form: Tab order among the controls that ask for the focus, the focus
// messages, and where key downs, key ups and characters go.
#include <gtest/gtest.h>

#include "controls/RecordingControl.h"
#include "forms/FormFixture.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/controls/WinControl.h"

namespace {

using namespace Messages;
using Screens::TInputKind;
using Testing::TRecordingControl;

// Serves only as a parent between the form and a control. It never asks for the focus here, so Tab
// must pass through it to the control inside.
class TPanel : public Controls::TWinControl {
public:
    using Controls::TWinControl::TWinControl;
};

// The initialisers run in the order of declaration, after the base has made the form. Moving a
// line changes the Tab order the tests expect, and Panel has to stay above C, which takes it as
// its parent. The form is passed as owner, so the fixture keeps plain pointers.
struct TFocusFixture : Testing::TFormFixture {
    // Created in this order: a, b, a panel holding c, d; all ask for the focus.
    TRecordingControl* A = Make("a", Form.get());
    TRecordingControl* B = Make("b", Form.get());
    TPanel* Panel = MakePanel();
    TRecordingControl* C = Make("c", Panel);
    TRecordingControl* D = Make("d", Form.get());

    TRecordingControl* Make(const char* tag, Controls::TWinControl* parent) {
        auto* control = new TRecordingControl(Form.get(), nullptr, tag);
        control->SetParent(parent);
        control->SetBounds(0, 0, 10, 10);
        control->SetTabStop(true);
        return control;
    }
    TPanel* MakePanel() {
        auto* panel = new TPanel(Form.get());
        panel->SetParent(Form.get());
        panel->SetBounds(0, 50, 100, 60);
        return panel;
    }
    Controls::TControl* Focused() { return Form->Focus().Focused(); }
    // Sends a whole key stroke, down and then up, with the same Shift state on both.
    void Tab(bool back = false) {
        KeyStroke(TInputKind::KeyDown, VK_TAB, back ? Screens::ModShift : 0);
        KeyStroke(TInputKind::KeyUp, VK_TAB, back ? Screens::ModShift : 0);
    }
};

TEST_F(TFocusFixture, TabGoesRoundInCreationOrderAndShiftTabGoesBack) {
    EXPECT_EQ(Focused(), nullptr);
    // C lies inside the panel yet comes between B and D: the panel's place among its siblings
    // decides when its contents are reached. The final A shows the wrap from last to first.
    const std::vector<Controls::TControl*> forward{A, B, C, D, A};
    for (Controls::TControl* expected : forward) {
        Tab();
        EXPECT_EQ(Focused(), expected) << expected->Name();
    }
    // Goes on from A, where the forward round ended, so the first step back already wraps to D.
    const std::vector<Controls::TControl*> backward{D, C, B, A, D};
    for (Controls::TControl* expected : backward) {
        Tab(true);
        EXPECT_EQ(Focused(), expected);
    }
}

TEST_F(TFocusFixture, ShiftTabFromNoFocusTakesTheLast) {
    Tab(true);
    EXPECT_EQ(Focused(), D);
}

TEST_F(TFocusFixture, TabOrderComesBeforeCreationOrder) {
    D->SetTabOrder(-1);
    B->SetTabOrder(2);
    A->SetTabOrder(1);
    C->SetTabOrder(1);
    // Lower numbers come first, and equal ones keep creation order: D has -1, A and C share 1 with
    // A created earlier, and B has 2. C is ranked among the form's own controls although its
    // parent is the panel.
    const std::vector<Controls::TControl*> expected{D, A, C, B};
    EXPECT_EQ(Form->Focus().TabOrderList(), expected);
}

TEST_F(TFocusFixture, ControlsThatCannotTakeTheFocusAreSkipped) {
    struct Case {
        const char* What;
        // Takes the fixture as an argument because the lambdas capture nothing, yet need to reach
        // B.
        std::function<void(TFocusFixture&)> Make;
    };
    const Case cases[] = {
        {"no tab stop", [](TFocusFixture& f) { f.B->SetTabStop(false); }},
        {"disabled", [](TFocusFixture& f) { f.B->SetEnabled(false); }},
        {"hidden", [](TFocusFixture& f) { f.B->SetVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Undoes what the previous row did to B, so that each row tests one obstacle alone. Focus
        // then starts on A, from where Tab would otherwise reach B.
        B->SetTabStop(true);
        B->SetEnabled(true);
        B->SetVisible(true);
        Form->Focus().SetFocused(A);
        c.Make(*this);
        Tab();
        EXPECT_EQ(Focused(), C);
        // A refused request returns false and leaves the focus where it was, here on C.
        EXPECT_FALSE(Form->Focus().SetFocused(B));
        EXPECT_EQ(Focused(), C);
    }
    // The last row left B hidden, and it must be able to take the focus for the step below.
    B->SetVisible(true);
    Panel->SetEnabled(false);
    ASSERT_TRUE(Form->Focus().SetFocused(B));
    Tab();
    EXPECT_EQ(Focused(), D);  // c's panel is disabled
}

TEST_F(TFocusFixture, MovingTheFocusTellsTheOldControlFirstThenTheNew) {
    std::vector<std::string> log;
    for (TRecordingControl* control : {A, B}) {
        // The control is captured by value because the loop variable changes. Its name is read
        // when a message arrives, so naming the controls after this loop is early enough.
        control->BeforeDispatch = [&log, control](TMessage& m) {
            if (m.Msg == WM_SETFOCUS) log.push_back(control->Name() + " set");
            if (m.Msg == WM_KILLFOCUS) log.push_back(control->Name() + " kill");
        };
    }
    A->SetName("a");
    B->SetName("b");
    Tab();
    Tab();
    // The first Tab gives only "a set", as nobody held the focus before; the second gives "a kill"
    // and then "b set".
    EXPECT_EQ(log, (std::vector<std::string>{"a set", "a kill", "b set"}));
    EXPECT_FALSE(A->Focused());
    EXPECT_TRUE(B->Focused());
}

TEST_F(TFocusFixture, GivingUpTheTabStopOrBeingFreedLosesTheFocus) {
    Tab();
    // The focus is dropped at once and not handed to a neighbour; it takes the next Tab to give it
    // to B, now the first that asks.
    A->SetTabStop(false);
    EXPECT_FALSE(A->Focused());
    EXPECT_EQ(Focused(), nullptr);
    Tab();
    EXPECT_EQ(Focused(), B);
    // The form must forget a control that is freed, or Focused would return a dangling pointer. B
    // may not be used after this.
    delete B;
    EXPECT_EQ(Focused(), nullptr);
    Tab();
    EXPECT_EQ(Focused(), C);  // from no focus, the first that asks for it
}

TEST_F(TFocusFixture, KeysGoToTheFocusedControlOnly) {
    KeyStroke(TInputKind::KeyDown, VK_SPACE);  // nobody has the focus: nobody hears it
    EXPECT_EQ(A->Count(WM_KEYDOWN), 0);
    Tab();
    KeyStroke(TInputKind::KeyDown, VK_SPACE, Screens::ModAlt);
    KeyStroke(TInputKind::KeyUp, VK_SPACE);
    EXPECT_EQ(B->Count(WM_KEYDOWN) + C->Count(WM_KEYDOWN), 0);
    std::vector<std::pair<unsigned, LPARAM>> heard;
    // Installed after the strokes with Space, so only the Enter strokes below are recorded.
    A->BeforeDispatch = [&heard](TMessage& m) {
        if (m.Msg == WM_KEYDOWN || m.Msg == WM_KEYUP) heard.emplace_back(m.Msg, m.LParam);
    };
    KeyStroke(TInputKind::KeyDown, VK_RETURN, Screens::ModAlt);
    KeyStroke(TInputKind::KeyUp, VK_RETURN);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, WM_KEYDOWN);
    EXPECT_EQ(heard[0].second, TWMKey::AltFlag);
    EXPECT_EQ(heard[1].first, WM_KEYUP);
    EXPECT_EQ(heard[1].second, TWMKey::ReleaseFlags);
    // Ctrl+Tab is not Tab: it reaches the focused control and the focus stays.
    KeyStroke(TInputKind::KeyDown, VK_TAB, Screens::ModCtrl);
    EXPECT_EQ(Focused(), A);
    // The three are Alt+Space, Alt+Enter and Ctrl+Tab. The plain Tab that brought the focus here
    // is not among them, since it moves the focus instead of being delivered.
    EXPECT_EQ(A->Count(WM_KEYDOWN), 3);
}

TEST_F(TFocusFixture, ACharacterReachesTheFocusedControlOnlyWhenNoAcceleratorTookIt) {
    Tab();
    Tab();  // b has the focus
    // A nonzero result marks the character as taken. The comparison is with 'S' although 's' is
    // sent, so the message must carry the upper-case letter.
    A->BeforeDispatch = [](TMessage& m) {
        if (m.Msg == CM_DIALOGCHAR && m.WParam == 'S') m.Result = 1;
    };
    Key(U's', true);
    Key(U's', false);
    EXPECT_EQ(B->Count(WM_CHAR), 0);
    EXPECT_EQ(B->Count(CM_DIALOGCHAR), 0);  // a took it before b was asked
    Key(U' ', false);
    Key(U'q', true);
    // A refuses both the space and the q, so B is asked about each as an accelerator, refuses too,
    // and then receives each as a character: two of either message.
    ASSERT_EQ(B->Count(WM_CHAR), 2);
    EXPECT_EQ(B->Count(CM_DIALOGCHAR), 2);
}

}  // namespace
