// The base mouse handlers: capture, the click rule, double clicks and the shift state they report.
#include <gtest/gtest.h>

#include "controls/RecordingControl.h"

namespace {

using namespace Messages;
using Controls::TShiftState;
using Testing::TRecordingControl;

// Sends mouse messages straight to a control without parent or window. It is 40 by 20, so x from 0
// to 39 and y from 0 to 19 count as inside.
struct TMouseFixture : ::testing::Test {
    TRecordingControl Control{nullptr};
    TMouseFixture() { Control.SetBounds(0, 0, 40, 20); }
    // The capture is global and outlives the test. It is cleared here while Control still exists,
    // so that the next test starts without one.
    ~TMouseFixture() override { Controls::SetCaptureControl(nullptr); }
    // The key flags travel in the first parameter and the point, relative to the control, is
    // packed into the second.
    void Send(unsigned msg, int x, int y, unsigned keys = 0) { Control.Perform(msg, keys, PointToLParam(x, y)); }
};

TEST_F(TMouseFixture, APressCapturesAndTheReleaseFreesTheCaptureBeforeMouseUp) {
    Send(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    EXPECT_EQ(Controls::GetCaptureControl(), &Control);
    Send(WM_LBUTTONUP, 5, 5);
    ASSERT_EQ(Control.MouseCalls.size(), 2u);
    // CaptureDuringCall was noted inside MouseDown and MouseUp, so it shows the order of steps:
    // the capture is taken before MouseDown and given up before MouseUp.
    EXPECT_EQ(Control.MouseCalls[0].CaptureDuringCall, &Control);
    EXPECT_EQ(Control.MouseCalls[1].Kind, 'U');
    EXPECT_EQ(Control.MouseCalls[1].CaptureDuringCall, nullptr);
    EXPECT_EQ(Control.Clicks, 1);
}

TEST_F(TMouseFixture, AClickNeedsThePressAndTheReleaseInside) {
    struct TCase {
        const char* Name;
        bool Press;
        int ReleaseX, ReleaseY;
        int Clicks;
    };
    // The press is at (10, 10). (39, 19) is the last pixel inside, while x = 40 and y = -1 are the
    // first ones outside. The last case follows releases that gave no click, so a press left over
    // from them would show up as a click.
    const TCase cases[] = {
        {"inside", true, 39, 19, 1},
        {"released right of it", true, 40, 10, 0},
        {"released above it", true, 10, -1, 0},
        {"release without press", false, 10, 10, 0},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // The cases share one control, so the counter starts anew for each.
        Control.Clicks = 0;
        if (test.Press) Send(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
        Send(WM_LBUTTONUP, test.ReleaseX, test.ReleaseY);
        EXPECT_EQ(Control.Clicks, test.Clicks);
        // The release must clear the flag even when it brings no click, or a later release without
        // a press would count as one.
        EXPECT_FALSE(Control.ControlState().Contains(Controls::TControlStateItem::csClicked));
    }
}

TEST_F(TMouseFixture, StyleFlagsSwitchCaptureAndClicksOff) {
    // An empty style takes away the flags for capture and click; MouseDown and MouseUp are still
    // called, as the two recorded calls show.
    Control.SetControlStyle({});
    Send(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    EXPECT_EQ(Controls::GetCaptureControl(), nullptr);
    Send(WM_LBUTTONUP, 5, 5);
    EXPECT_EQ(Control.Clicks, 0);
    EXPECT_EQ(Control.MouseCalls.size(), 2u);

    Control.SetControlStyle({Controls::csNoStdEvents});
    Send(WM_LBUTTONDOWN, 5, 5);
    // Still the two calls from before: with csNoStdEvents the press does not even reach MouseDown.
    EXPECT_EQ(Control.MouseCalls.size(), 2u);
}

TEST_F(TMouseFixture, ADoubleClickFiresDblClickAndAPressWithDouble) {
    Send(WM_LBUTTONDBLCLK, 3, 4, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(Control.DblClicks, 1);
    EXPECT_EQ(Controls::GetCaptureControl(), &Control);
    ASSERT_EQ(Control.MouseCalls.size(), 1u);
    const Testing::TMouseCall& call = Control.MouseCalls[0];
    EXPECT_EQ(call.Kind, 'D');
    EXPECT_EQ(call.Button, Controls::mbLeft);
    // ssLeft and ssShift come from the key flags that were sent; ssDouble is added by the handler
    // and is what tells this press from a plain one.
    EXPECT_EQ(call.Shift, (TShiftState{Controls::ssDouble, Controls::ssLeft, Controls::ssShift}));
    EXPECT_EQ(call.X, 3);
    EXPECT_EQ(call.Y, 4);
}

TEST_F(TMouseFixture, OtherButtonsReportTheirButtonWithoutCaptureOrClick) {
    struct TCase {
        unsigned Down, Up;
        Controls::TMouseButton Button;
    };
    for (const TCase& test : {TCase{WM_RBUTTONDOWN, WM_RBUTTONUP, Controls::mbRight},
                              TCase{WM_MBUTTONDOWN, WM_MBUTTONUP, Controls::mbMiddle}}) {
        // Both buttons use the same control, so the calls of the previous one are dropped and
        // indexes 0 and 1 are the press and the release of this one.
        Control.MouseCalls.clear();
        Send(test.Down, 1, 2);
        EXPECT_EQ(Controls::GetCaptureControl(), nullptr);
        Send(test.Up, 1, 2);
        ASSERT_EQ(Control.MouseCalls.size(), 2u);
        EXPECT_EQ(Control.MouseCalls[0].Button, test.Button);
        EXPECT_EQ(Control.MouseCalls[1].Button, test.Button);
        EXPECT_EQ(Control.Clicks, 0);
    }
}

TEST_F(TMouseFixture, NegativeCoordinatesArriveSigned) {
    Send(WM_MOUSEMOVE, -7, -300);
    ASSERT_EQ(Control.MouseCalls.size(), 1u);
    // Read as unsigned 16-bit values, -7 would arrive as 65529 and -300 as 65236. Such points do
    // occur, since a captured control gets moves from outside its bounds.
    EXPECT_EQ(Control.MouseCalls[0].X, -7);
    EXPECT_EQ(Control.MouseCalls[0].Y, -300);
}

TEST_F(TMouseFixture, TheEventsGetTheControlAsSender) {
    struct TSink : System::TObject {
        System::TObject* Sender = nullptr;
        int X = 0;
        void Down(System::TObject* sender, Controls::TMouseButton, TShiftState, int x, int) {
            Sender = sender;
            X = x;
        }
    } sink;
    // The event points at sink, which ends with the test body while Control lives on in the
    // fixture; no press may be sent after that.
    Control.OnMouseDown = Controls::TMouseEvent(&sink, &TSink::Down);
    Send(WM_LBUTTONDOWN, 9, 1);
    EXPECT_EQ(sink.Sender, &Control);
    EXPECT_EQ(sink.X, 9);
}

}  // namespace
