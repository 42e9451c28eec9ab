// Handlers that free what they were called for: the button, a sibling in its group, the form or the
// action. Each is reached through the application's loop as a user would reach it; the program goes
// on, nothing touches what was freed (the sanitizer build watches), and the next event is routed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "component/ButtonFixture.h"
#include "vcl/controls/Action.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/screen/HeadlessScreen.h"

namespace {

using Testing::TCountingButton;

// CaseName indexes its callbacks array by these values, so the order here and there must agree. A
// new value also needs a case in Hook and an entry in the instantiated list.
enum class TCallback {
    ClickByPointer, ClickByAccelerator, DblClick, MouseDown, MouseMove, MouseUp, ActionExecute,
    // A group member released by the broadcast clears its action's Checked, whose OnChange runs.
    ReleasedMembersActionChange
};
// CaseName reads its victims array by these values in the same way, and VictimOf maps each one to
// an object of the fixture.
enum class TVictim { Button, Sibling, Form, Action };

// Frees its victim the first time any of its handlers runs.
struct TFreer : System::TObject {
    System::TObjectWatch Victim;
    int Calls = 0;
    // The pointer is taken out and the watch cleared before the delete, so a second run, even one
    // started by the destruction itself, deletes null, which does nothing. Calls still rises then,
    // and the test's expectation of exactly one call fails.
    void Free() {
        ++Calls;
        System::TObject* victim = Victim.Object();
        Victim.Watch(nullptr);
        delete victim;
    }
    void Notify(System::TObject*) { Free(); }
    void Mouse(System::TObject*, Controls::TMouseButton, Controls::TShiftState, int, int) { Free(); }
    void MouseMove(System::TObject*, Controls::TShiftState, int, int) { Free(); }
};

class FreedInCallbackTable : public ::testing::TestWithParam<std::tuple<TCallback, TVictim>> {
protected:
    // A, B and C share a group; B is down through its checked action; D stands apart.
    static constexpr Types::TPoint AtA{20, 20}, AtD{20, 90};

    // The application takes ownership of the screen, so Headless keeps a plain pointer for pushing
    // events. The form is held through a watch and not an owning pointer, because a handler may
    // delete it in mid-test. Checking ActionB here comes before Hook sets any handler, so this
    // change isn't counted as a call.
    FreedInCallbackTable() {
        auto screen = std::make_unique<Screens::THeadlessScreen>();
        Headless = screen.get();
        Forms::Application->SetScreenBackend(std::move(screen));
        auto* form = new Forms::TForm(nullptr);
        FormWatch.Watch(form);
        form->SetBounds(100, 50, 200, 150);
        ActionA = new Actnlist::TAction(form);
        ActionA->SetCaption("&Go");
        ActionB = new Actnlist::TAction(form);
        A = MakeButton(form, 10, 10, 1);
        B = MakeButton(form, 70, 10, 1);
        C = MakeButton(form, 130, 10, 1);
        D = MakeButton(form, 10, 80, 0);
        A->SetAction(ActionA);
        B->SetAction(ActionB);
        ActionB->SetChecked(true);
        form->Show();
        // Copied while the form exists: events are still pushed to this window after the form has
        // been freed.
        Window = form->WindowId();
        Forms::Application->PaintPendingForms();
    }
    // When the test has already freed the form there is nothing left to delete. The capture
    // control is shared by the whole program, so it is cleared to keep one case from affecting the
    // next.
    ~FreedInCallbackTable() override {
        delete FormWatch.Get();
        Controls::SetCaptureControl(nullptr);
    }

    // Each button is 50 x 30, so A at (10, 10) contains AtA (20, 20) and D at (10, 80) contains
    // AtD (20, 90).
    static TCountingButton* MakeButton(Forms::TForm* form, int left, int top, int group) {
        auto* button = new TCountingButton(form);
        button->SetBounds(left, top, 50, 30);
        button->SetFlat(true);
        button->SetGroupIndex(group);
        button->SetAllowAllUp(true);
        button->SetParent(form);
        return button;
    }

    // Must be asked before the trigger runs, since the plain pointers aren't reset when their
    // objects are freed.
    System::TObject* VictimOf(TVictim victim) const {
        switch (victim) {
            case TVictim::Button: return A;
            case TVictim::Sibling: return C;
            case TVictim::Form: return FormWatch.Get();
            case TVictim::Action: return ActionA;
        }
        return nullptr;
    }

    // Both click callbacks use the same OnClick; Trigger makes the difference by sending a pointer
    // click or a key. ReleasedMembersActionChange hooks B's action although A is the button
    // clicked.
    void Hook(TCallback callback) {
        using System::TNotifyEvent;
        switch (callback) {
            case TCallback::ClickByPointer:
            case TCallback::ClickByAccelerator: A->OnClick = TNotifyEvent(&Freer, &TFreer::Notify); break;
            case TCallback::DblClick: A->OnDblClick = TNotifyEvent(&Freer, &TFreer::Notify); break;
            case TCallback::MouseDown: A->OnMouseDown = Controls::TMouseEvent(&Freer, &TFreer::Mouse); break;
            case TCallback::MouseMove: A->OnMouseMove = Controls::TMouseMoveEvent(&Freer, &TFreer::MouseMove); break;
            case TCallback::MouseUp: A->OnMouseUp = Controls::TMouseEvent(&Freer, &TFreer::Mouse); break;
            case TCallback::ActionExecute: ActionA->SetOnExecute(TNotifyEvent(&Freer, &TFreer::Notify)); break;
            case TCallback::ReleasedMembersActionChange: ActionB->OnChange = TNotifyEvent(&Freer, &TFreer::Notify); break;
        }
    }

    // A character makes the event an Alt combination; mouse events leave it 0 and carry no
    // modifier.
    void Push(Screens::TInputKind kind, Types::TPoint at = {}, char32_t ch = 0) {
        Screens::TInputEvent event;
        event.Kind = kind;
        event.Window = Window;
        event.Pos = at;
        event.Char = ch;
        event.Modifiers = ch ? Screens::ModAlt : 0;
        Headless->PushEvent(event);
    }
    // All three events are queued before any is handled, so a victim freed on the move or the
    // press still has the rest of the click arriving after it.
    void ClickAt(Types::TPoint at) {
        Push(Screens::TInputKind::MouseMove, at);
        Push(Screens::TInputKind::MouseDown, at);
        Push(Screens::TInputKind::MouseUp, at);
    }

    void Trigger(TCallback callback) {
        if (callback == TCallback::ClickByAccelerator) {
            // Alt+G matches the "&Go" caption that A has through ActionA.
            Push(Screens::TInputKind::Key, {}, U'g');
        } else {
            ClickAt(AtA);
            // Within the double-click time: the second press is a double click.
            if (callback == TCallback::DblClick) ClickAt(AtA);
        }
        Forms::Application->ProcessMessages();
    }

    Screens::THeadlessScreen* Headless = nullptr;
    System::TWatch<Forms::TForm> FormWatch;
    Screens::TWindowId Window = 0;
    Actnlist::TAction* ActionA = nullptr;
    Actnlist::TAction* ActionB = nullptr;
    // These may dangle once Trigger has run, so the test follows D through a watch of its own.
    TCountingButton *A = nullptr, *B = nullptr, *C = nullptr, *D = nullptr;
    // Handlers point into this member. The destructor's body deletes the form before members are
    // destroyed, so Freer outlives every button and action.
    TFreer Freer;
};

TEST_P(FreedInCallbackTable, TheProgramGoesOnAndRoutesTheNextEvent) {
    const auto [callback, victim] = GetParam();
    Freer.Victim.Watch(VictimOf(victim));
    // D goes only with the form, so this watch tells the form cases from the others.
    const System::TWatch<TCountingButton> d(D);
    Hook(callback);

    Trigger(callback);

    EXPECT_EQ(Freer.Calls, 1);
    EXPECT_FALSE(Freer.Victim.Alive());
    if (d) {
        ClickAt(AtD);
        Forms::Application->ProcessMessages();
        // Trigger presses only at AtA, so the single click counted is the one pushed afterwards.
        EXPECT_EQ(d->Clicks, 1);
    } else {
        // The window is gone with its form; its events find no one.
        ClickAt(AtD);
        Forms::Application->ProcessMessages();
        EXPECT_FALSE(FormWatch.Alive());
    }
}

// Callback 0 with victim 1 gives "ClickByPointerFreesSibling".
std::string CaseName(const ::testing::TestParamInfo<std::tuple<TCallback, TVictim>>& info) {
    static const char* const callbacks[] = {"ClickByPointer", "ClickByAccelerator", "DblClick", "MouseDown",
                                            "MouseMove", "MouseUp", "ActionExecute", "ReleasedMembersActionChange"};
    static const char* const victims[] = {"Button", "Sibling", "Form", "Action"};
    return std::string(callbacks[static_cast<int>(std::get<0>(info.param))]) + "Frees" +
           victims[static_cast<int>(std::get<1>(info.param))];
}

// Eight callbacks by four victims make 32 cases, each with a fresh fixture.
INSTANTIATE_TEST_SUITE_P(
    CallbackFrees, FreedInCallbackTable,
    ::testing::Combine(::testing::Values(TCallback::ClickByPointer, TCallback::ClickByAccelerator, TCallback::DblClick,
                                         TCallback::MouseDown, TCallback::MouseMove, TCallback::MouseUp,
                                         TCallback::ActionExecute, TCallback::ReleasedMembersActionChange),
                       ::testing::Values(TVictim::Button, TVictim::Sibling, TVictim::Form, TVictim::Action)),
    CaseName);

}  // namespace
