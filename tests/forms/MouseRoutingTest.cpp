// Mouse input through the application: the target under the pointer, capture, enter and leave,
// double clicks, disabled controls, and character keys offered as accelerators.
#include <gtest/gtest.h>

#include "controls/RecordingControl.h"
#include "forms/FormFixture.h"
#include "vcl/controls/WinControl.h"

namespace {

using namespace Messages;
using Testing::TRecordingControl;

// Sends made-up mouse, character and wheel events through Forms::Application and checks who
// received them, in which order and with which coordinates. The routing tests share one layout of
// two controls on a form and a third inside a panel. Those controls record messages and append to
// one shared log, so a test clears the records it is not about before the step it measures. Time
// matters for double and triple clicks, so those tests move ClockMs between presses. The wheel
// tests at the end use their own listeners, which note the message and decide whether it travels
// on to the parent.
class TPanel : public Controls::TWinControl {
public:
    using Controls::TWinControl::TWinControl;
};

struct TRoutingFixture : Testing::TFormFixture {
    // Stays above the controls: members are initialized in declaration order, and Make hands the
    // address of this log to each control it builds.
    std::vector<std::string> Log;
    // a at (10, 10) 40 x 20; b at (60, 10) 40 x 20; c inside a panel at (20, 60) whose client holds it at (5, 5).
    TRecordingControl* A = Make("a", Form.get(), 10, 10);
    TRecordingControl* B = Make("b", Form.get(), 60, 10);
    // Must come before C, whose initializer uses the panel as its parent.
    TPanel* Panel = MakePanel();
    TRecordingControl* C = Make("c", Panel, 5, 5);

    // The form is the owner whatever the parent is, so the fixture keeps plain pointers and does
    // not delete the controls itself.
    TRecordingControl* Make(const char* tag, Controls::TWinControl* parent, int x, int y) {
        auto* control = new TRecordingControl(Form.get(), &Log, tag);
        control->SetParent(parent);
        control->SetBounds(x, y, 40, 20);
        return control;
    }
    TPanel* MakePanel() {
        auto* panel = new TPanel(Form.get());
        panel->SetParent(Form.get());
        panel->SetBounds(20, 60, 100, 60);
        return panel;
    }
};

TEST_F(TRoutingFixture, APressGoesToTheTopmostControlWithItsOwnCoordinates) {
    // Covers (30, 15) to (70, 35) and so overlaps a at (35, 20). Made last, it lies on top, and
    // the press is at 35 - 30 = 5, 20 - 15 = 5 inside it.
    TRecordingControl* over = Make("over", Form.get(), 30, 15);
    Down(35, 20);
    ASSERT_EQ(over->MouseCalls.size(), 1u);
    EXPECT_EQ(over->MouseCalls[0].X, 5);
    EXPECT_EQ(over->MouseCalls[0].Y, 5);
    EXPECT_TRUE(A->MouseCalls.empty());
    // Ends the capture taken by the press. While it is held, the next press would not be routed by
    // position to c.
    Up(35, 20);
    // Inside a windowed child, relative to the child control.
    Down(27, 67);
    // The panel at (20, 60) and c at (5, 5) in it put c at (25, 65) on the form, so (27, 67) is
    // (2, 2) in c.
    ASSERT_EQ(C->MouseCalls.size(), 1u);
    EXPECT_EQ(C->MouseCalls[0].X, 2);
    EXPECT_EQ(C->MouseCalls[0].Y, 2);
}

TEST_F(TRoutingFixture, WhileCapturedMovesAndTheReleaseReachTheCaptureControlEvenOutsideTheWindow) {
    Down(15, 15);
    EXPECT_EQ(Controls::GetCaptureControl(), A);
    Move(70, 15);          // over b
    Move(-20, 400);        // outside the window
    Up(-20, 400);
    EXPECT_EQ(B->Count(WM_MOUSEMOVE), 0);
    // The press, two moves and the release. Captured positions stay relative to a at (10, 10),
    // even when negative: 70 - 10 = 60, -20 - 10 = -30, 400 - 10 = 390.
    ASSERT_EQ(A->MouseCalls.size(), 4u);
    EXPECT_EQ(A->MouseCalls[1].X, 60);
    EXPECT_EQ(A->MouseCalls[2].X, -30);
    EXPECT_EQ(A->MouseCalls[2].Y, 390);
    EXPECT_EQ(A->MouseCalls[3].Kind, 'U');
    // Capture is given up before the control hears of the release, so a handler that looks at it
    // finds none.
    EXPECT_EQ(A->MouseCalls[3].CaptureDuringCall, nullptr);
    // A release outside the control's bounds makes no click, although capture delivers it.
    EXPECT_EQ(A->Clicks, 0);
    EXPECT_EQ(Controls::GetCaptureControl(), nullptr);
    // Without capture the pointer outside the window reaches nobody.
    Move(-20, 400);
    EXPECT_EQ(A->MouseCalls.size(), 4u);
}

TEST_F(TRoutingFixture, EnterAndLeaveFollowThePointerIncludingLeavingTheWindow) {
    Move(15, 15);
    Move(16, 16);
    Move(65, 15);
    Move(5, 5);            // the form itself
    Move(25, 65);          // c inside the panel
    LeaveWindow();
    std::vector<std::string> crossings;
    // The log also holds moves, so just the crossings are picked out. The second move within a
    // must add no enter, and the stop on the bare form shows as a leave with no enter after it.
    for (const std::string& entry : Log)
        if (entry.rfind("enter", 0) == 0 || entry.rfind("leave", 0) == 0) crossings.push_back(entry);
    EXPECT_EQ(crossings, (std::vector<std::string>{"enter:a", "leave:a", "enter:b", "leave:b", "enter:c", "leave:c"}));
    EXPECT_EQ(Forms::Application->MouseControl(), nullptr);
}

TEST_F(TRoutingFixture, EnterAndLeaveAreSentRightAfterTheEventThatCausedThem) {
    Move(15, 15);
    Log.clear();
    Move(65, 15);
    // The control under the pointer gets its move first; then the old one hears the leave and the
    // new one the enter.
    EXPECT_EQ(Log, (std::vector<std::string>{"move:b", "leave:a", "enter:b"}));
    EXPECT_EQ(Forms::Application->MouseControl(), B);
}

TEST_F(TRoutingFixture, CapturedDragOutOfTheWindowLeavesTheControlAndTheReleaseStillArrives) {
    Move(15, 15);
    Down(15, 15);
    Move(500, 500);
    // Capture decides where messages go, not what is under the pointer: a is left once, yet still
    // gets the release at (500, 500).
    EXPECT_EQ(Forms::Application->MouseControl(), nullptr);
    EXPECT_EQ(A->Count(CM_MOUSELEAVE), 1);
    Up(500, 500);
    EXPECT_EQ(A->Count(WM_LBUTTONUP), 1);
}

TEST_F(TRoutingFixture, ASecondQuickPressNearbyIsADoubleClick) {
    struct TCase {
        const char* Name;
        std::uint32_t DelayMs;
        int Dx;
        bool Double;
    };
    const TCase cases[] = {
        {"at once", 0, 0, true},
        {"at the time limit", 500, 0, true},
        {"too late", 501, 0, false},
        {"moved 4 pixels", 100, 4, true},
        {"moved 5 pixels", 100, 5, false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        A->Messages.clear();
        A->MouseCalls.clear();
        // Far beyond the 500 ms limit, so the first press cannot pair with the last one of the
        // previous case.
        ClockMs += 10000;
        Click(15, 15);
        ClockMs += test.DelayMs;
        // Even 5 pixels to the right, at x = 20, the press is still on a, which reaches from 10 to
        // 50, so distance alone decides.
        Down(15 + test.Dx, 15);
        Up(15 + test.Dx, 15);
        EXPECT_EQ(A->Count(WM_LBUTTONDBLCLK), test.Double ? 1 : 0);
        // A double click replaces the second press message: one down and one double click, against
        // two downs otherwise.
        EXPECT_EQ(A->Count(WM_LBUTTONDOWN), test.Double ? 1 : 2);
        ASSERT_EQ(A->MouseCalls.size() >= 4, true);
        // The last call is the release, so the one before it is the second press. The size check
        // above keeps this index valid.
        const Controls::TShiftState shift = A->MouseCalls[A->MouseCalls.size() - 2].Shift;
        EXPECT_EQ(shift.Contains(Controls::ssDouble), test.Double);
    }
}

TEST_F(TRoutingFixture, APressOnAnotherControlOrWithoutDoubleClicksIsPlain) {
    Click(15, 15);
    Down(65, 15);
    Up(65, 15);
    EXPECT_EQ(B->Count(WM_LBUTTONDBLCLK), 0);

    // Without this style the second quick press arrives as an ordinary press.
    A->SetControlStyle(A->ControlStyle() - Controls::TControlStyle{Controls::csDoubleClicks});
    ClockMs += 5000;
    Click(15, 15);
    Click(15, 15);
    EXPECT_EQ(A->Count(WM_LBUTTONDBLCLK), 0);
    // A third press after a double click starts a new pair.
    A->SetControlStyle(A->ControlStyle() + Controls::TControlStyle{Controls::csDoubleClicks});
    A->Messages.clear();
    ClockMs += 5000;
    Click(15, 15);
    Click(15, 15);
    Click(15, 15);
    // The three presses arrive as down, double click, down.
    EXPECT_EQ(A->Count(WM_LBUTTONDBLCLK), 1);
    EXPECT_EQ(A->Count(WM_LBUTTONDOWN), 2);
}

TEST_F(TRoutingFixture, AThirdQuickPressIsAPressThenATripleClickAndAFourthADoubleClickAgain) {
    Click(15, 15);
    Click(15, 15);
    // Drops the first pair, so the counts below cover the third and fourth presses alone.
    A->Messages.clear();
    ClockMs += 300;  // timed from the second press
    Click(16, 15);
    const std::vector<unsigned> third{WM_LBUTTONDOWN, CM_TRIPLECLICK, WM_LBUTTONUP};
    std::vector<unsigned> presses;
    for (unsigned m : A->Messages)
        if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == CM_TRIPLECLICK || m == WM_LBUTTONDBLCLK) presses.push_back(m);
    EXPECT_EQ(presses, third);
    // The third press counted as a plain one, so the fourth pairs with it.
    Click(16, 15);
    EXPECT_EQ(A->Count(WM_LBUTTONDBLCLK), 1);
    EXPECT_EQ(A->Count(CM_TRIPLECLICK), 1);
    // Too late after the second press, the third is a plain first press.
    A->Messages.clear();
    ClockMs += 5000;
    Click(15, 15);
    Click(15, 15);
    // One millisecond over the limit, measured from the second press.
    ClockMs += 501;
    Click(15, 15);
    EXPECT_EQ(A->Count(CM_TRIPLECLICK), 0);
}

TEST_F(TRoutingFixture, ADisabledControlSwallowsThePressButStillCountsAsUnderThePointer) {
    A->SetEnabled(false);
    Move(15, 15);
    Down(15, 15);
    Up(15, 15);
    EXPECT_EQ(A->Count(WM_LBUTTONDOWN), 0);
    EXPECT_EQ(A->Count(WM_MOUSEMOVE), 0);
    EXPECT_EQ(Controls::GetCaptureControl(), nullptr);
    // Hit testing still finds the disabled control, which gets its enter though no move or press
    // reaches it.
    EXPECT_EQ(Forms::Application->MouseControl(), A);
    EXPECT_EQ(A->Count(CM_MOUSEENTER), 1);
    // A disabled container swallows what is meant for its children.
    Panel->SetEnabled(false);
    // c itself is still enabled; the state of its parent is enough to stop the press.
    Down(27, 67);
    EXPECT_EQ(C->Count(WM_LBUTTONDOWN), 0);
}

TEST_F(TRoutingFixture, TheCursorPositionIsTheLastPointerPositionOnTheScreen) {
    Move(15, 25);
    EXPECT_EQ(Forms::Application->CursorPos(), (Types::TPoint{FormLeft + 15, FormTop + 25}));
    EXPECT_EQ(Controls::FindDragTarget({FormLeft + 15, FormTop + 25}, true), A);
    // One pixel left of the form there is no target. Both calls take screen positions, not form
    // ones.
    EXPECT_EQ(Controls::FindDragTarget({FormLeft - 1, FormTop}, true), nullptr);
}

TEST_F(TRoutingFixture, ADestroyedControlUnderThePointerIsForgotten) {
    Move(15, 15);
    // Deleted while it is the control under the pointer. The next move must not send a leave to
    // the dead object.
    delete A;
    Move(65, 15);
    EXPECT_EQ(Forms::Application->MouseControl(), B);
    EXPECT_EQ(B->Count(CM_MOUSEENTER), 1);
}

TEST_F(TRoutingFixture, CharactersAreOfferedUntilAControlTakesThem) {
    struct TCase {
        char32_t Typed;
        bool Alt;
        std::uint16_t Offered;
    };
    // Letters are offered in upper case, with or without Alt, beyond ASCII too: U+00E9 becomes
    // 0xC9. A digit stays as it is.
    const TCase cases[] = {{U's', true, 'S'}, {U'S', false, 'S'}, {U'7', false, '7'}, {U'\u00e9', true, 0xC9}};
    std::vector<std::pair<std::uint16_t, bool>> seen;
    for (const TCase& test : cases) {
        seen.clear();
        A->BeforeDispatch = [&](TMessage& m) {
            if (m.Msg != CM_DIALOGCHAR) return;
            // Bit 29 of LParam is the Alt flag of Windows character messages.
            seen.emplace_back(static_cast<std::uint16_t>(m.WParam), (m.LParam & (1 << 29)) != 0);
            // A nonzero result takes the character and ends the search.
            m.Result = 1;
        };
        C->BeforeDispatch = [&](TMessage& m) {
            // A marker no case expects: if c were asked after a took the character, seen would
            // hold two entries.
            if (m.Msg == CM_DIALOGCHAR) seen.emplace_back(0xFFFF, false);
        };
        Key(test.Typed, test.Alt);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].first, test.Offered);
        EXPECT_EQ(seen[0].second, test.Alt);
    }
    // Nobody takes it: every control, also inside the panel, is asked once.
    A->BeforeDispatch = nullptr;
    C->BeforeDispatch = nullptr;
    Key(U'q', false);
    // Four cases plus this key for a. b and c count just this one, as a took the earlier four
    // before their turn.
    EXPECT_EQ(A->Count(CM_DIALOGCHAR), 5);
    EXPECT_EQ(B->Count(CM_DIALOGCHAR), 1);
    EXPECT_EQ(C->Count(CM_DIALOGCHAR), 1);
}

}  // namespace

namespace {

// Hears the wheel and takes it or leaves it to its parent.
class TWheelListener : public Controls::TWinControl {
public:
    TWheelListener(Classes::TComponent* owner, std::vector<std::string>& log, const char* tag, bool takes)
        : Controls::TWinControl(owner), FLog(log), FTag(tag), FTakes(takes) {}
    // Returns without the inherited Dispatch, so passing the wheel to the parent is up to the
    // sender, which goes by Result.
    void Dispatch(Messages::TMessage& message) override {
        if (message.Msg == Messages::WM_MOUSEWHEEL) {
            const auto& wheel = static_cast<const Messages::TWMMouseWheel&>(message);
            FLog.push_back(FTag + " " + std::to_string(wheel.WheelDelta()) + " at " + std::to_string(wheel.XPos()) +
                           "," + std::to_string(wheel.YPos()));
            if (FTakes) message.Result = 1;
            return;
        }
        Controls::TWinControl::Dispatch(message);
    }

private:
    std::vector<std::string>& FLog;
    std::string FTag;
    bool FTakes;
};

struct TWheelFixture : Testing::TFormFixture {
    std::vector<std::string> Log;
    // Takes a position within the form; the listeners report the one on the screen.
    void Wheel(int x, int y, int delta) {
        Screens::TInputEvent event;
        event.Kind = Screens::TInputKind::Wheel;
        event.Window = Form->WindowId();
        event.Pos = {x, y};
        event.WheelDelta = delta;
        Forms::Application->DispatchInput(event);
    }
};

TEST_F(TWheelFixture, TheWheelGoesToTheControlUnderThePointerAndUpItsParentsUntilOneTakesIt) {
    auto* outer = new TWheelListener(Form.get(), Log, "outer", true);
    outer->SetParent(Form.get());
    outer->SetBounds(10, 10, 150, 100);
    auto* inner = new TWheelListener(Form.get(), Log, "inner", false);
    inner->SetParent(outer);
    inner->SetBounds(10, 10, 50, 50);
    // inner starts at 10 + 10 = 20 on the form, so (25, 25) hits it. It declines and outer takes
    // the same message. The form's offset of (100, 50) gives 125,75.
    Wheel(25, 25, -120);
    // The position is the pointer's on the screen, as wheel messages carry it.
    EXPECT_EQ(Log, (std::vector<std::string>{"inner -120 at 125,75", "outer -120 at 125,75"}));
    Log.clear();
    // Past inner, which ends at 70, but within outer, so outer alone is asked.
    Wheel(100, 80, 240);
    EXPECT_EQ(Log, (std::vector<std::string>{"outer 240 at 200,130"}));
    Log.clear();
    outer->SetEnabled(false);
    Wheel(25, 25, 120);
    EXPECT_TRUE(Log.empty()) << "a disabled control and what it holds hear no wheel";
}

}  // namespace
