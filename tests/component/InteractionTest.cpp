// The picture button's answers to the pointer, enable changes, notification messages and accelerator
// keys, driven through the application's input routing: state, shown picture and kind of repaint.
#include <gtest/gtest.h>

#include <vector>

#include "ButtonFixture.h"
#include "ButtonGlyph.h"
#include "rtl/Exception.h"
#include "vcl/controls/WinControl.h"

namespace {

using namespace Zaqbutton;
using Screens::TInputButton;
using Testing::TButtonSetup;
using Testing::TCountingButton;
using Testing::TPic;
using Types::TPoint;

// Do carries out the three groups differently: the first goes through the input routing, while the
// others act on the button itself, except CaptureElsewhere, which gives the capture to the form.
// All these names are later brought into scope by using enum beside those of TPic, so a new step
// must not have the name of a picture, or the file will not compile.
enum class TStep {
    Enter, MoveAgain, Leave, LeaveWindow, Press, Release, ReleaseOutside, RightPress,  // routed input
    Disabling, Enabling, MakeFlat, Ungroup, Design, DragAutomatic, CaptureElsewhere,       // settings
    SendEnter, SendLeave, SendPress, SendFontChanged, ChangeCaption, SendSysColorChange  // messages
};

// The tables fill this by position, so the order of the fields is the order of the outcome
// columns; moving a field changes the meaning of every row.
struct TOutcome {
    TButtonState State;
    // Kept apart from State because they vary on their own: after a press is dragged out of a
    // plain button the state is bsUp while Hot and Pressing are both still true.
    bool Hot, Pressing, Down;
    TPic Shown;
    // Counts for the tested event alone. Invalidates and Repaints are separate kinds of request:
    // entering a plain button costs 0 and 1, leaving it costs 1 and 0, so a swap of the two calls
    // fails a row.
    int PictureChanges, Invalidates, Repaints, Clicks;
};

struct TInteractionCase {
    const char* Name;
    TButtonSetup Setup;
    // Run in order before counting starts, to bring the button into the starting situation; an
    // empty list tests the button as it was created.
    std::vector<TStep> Before;
    TStep Event;
    TOutcome Expect;
};

// GoogleTest finds this by the type of its argument and uses it in failure messages; without it
// the case would be printed as raw bytes.
void PrintTo(const TInteractionCase& c, std::ostream* os) { *os << c.Name; }

// No group, not flat, and with all four pictures, as the rows built on it show: they expect
// Normal, Over, Click and Disable in turn.
constexpr TButtonSetup Plain{};
constexpr TButtonSetup Flat{.Flat = true};
constexpr TButtonSetup Grouped{.Group = 1};
constexpr TButtonSetup GroupedDown{.Group = 1, .Down = true};
// Designated initialisers must follow the declaration order of TButtonSetup, so Group comes before
// Down and Down before AllowAllUp here.
constexpr TButtonSetup GroupedDownAllUp{.Group = 1, .Down = true, .AllowAllUp = true};
// Pictures is a bit mask, and leaving a bit out is what the rows about a missing picture need:
// pressed without HasClick, the button goes on showing Over and the expected number of picture
// changes is 0.
constexpr TButtonSetup NoClickPicture{.Pictures = Testing::HasNormal | Testing::HasOver | Testing::HasDisable};
constexpr TButtonSetup NoDisablePicture{.Pictures = Testing::HasNormal | Testing::HasOver | Testing::HasClick};
constexpr TButtonSetup NormalPictureOnly{.Pictures = Testing::HasNormal};

class TInteractionFixture : public Testing::TButtonFixture {
protected:
    // A second point on the button, and the button's client point under Inside.
    static constexpr TPoint InsideToo{35, 32};
    // SendPress packs this into the message's lParam. That message skips the routing and goes
    // straight to the button, so the point is in client coordinates, unlike InsideToo, which
    // MoveTo takes.
    static constexpr TPoint InsideClient{10, 10};

    // Carries out one step and checks nothing, so the same code serves for preparation and for the
    // tested event. The switch has no default: an enumerator added without a case would leave its
    // rows testing no event at all.
    void Do(TCountingButton& b, TStep step) {
        using namespace Messages;
        switch (step) {
            case TStep::Enter: MoveTo(Inside); break;
            case TStep::MoveAgain: MoveTo(InsideToo); break;
            // This moves the pointer away from the button, whereas LeaveWindow takes it out of the
            // window; the rows expect the same outcome from both for a button that is hot and not
            // pressed.
            case TStep::Leave: MoveTo(Elsewhere); break;
            case TStep::LeaveWindow: LeaveWindow(); break;
            case TStep::Press: PressAt(Inside); break;
            case TStep::Release: ReleaseAt(Inside); break;
            // The press may still be held when this arrives, so the button gets a release at a
            // point outside it and has to end the press without a click.
            case TStep::ReleaseOutside: ReleaseAt(Elsewhere); break;
            case TStep::RightPress: PressAt(Inside, TInputButton::Right); break;
            case TStep::Disabling: b.SetEnabled(false); break;
            case TStep::Enabling: b.SetEnabled(true); break;
            case TStep::MakeFlat: b.SetFlat(true); break;
            case TStep::Ungroup: b.SetGroupIndex(0); break;
            case TStep::Design: b.SetDesigning(true); break;
            case TStep::DragAutomatic: b.SetDragMode(Controls::dmAutomatic); break;
            // With the capture held by the form, a following Enter must leave the button not hot
            // and its picture Normal.
            case TStep::CaptureElsewhere: Controls::SetCaptureControl(Form.get()); break;
            // Sent directly because the row for a hot button needs a second enter while the
            // pointer stays where it is; MoveAgain covers the plain move.
            case TStep::SendEnter: b.Perform(CM_MOUSEENTER, 0, 0); break;
            // Separates the leave message from the move that normally comes with it. On a pressed
            // plain button the message alone shows Normal but keeps bsDown with 0 Invalidates; the
            // routed Leave also turns the state to bsUp and costs 1.
            case TStep::SendLeave: b.Perform(CM_MOUSELEAVE, 0, 0); break;
            // The router passes nothing to a disabled control; the platform's press still may.
            case TStep::SendPress: b.Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(InsideClient.X, InsideClient.Y)); break;
            case TStep::SendFontChanged: b.Perform(CM_FONTCHANGED, 0, 0); break;
            case TStep::ChangeCaption: b.SetCaption("Go"); break;
            case TStep::SendSysColorChange: b.Perform(CM_SYSCOLORCHANGE, 0, 0); break;
        }
    }

    // Uses EXPECT throughout, so one run reports every column that differs. The counters hold
    // whatever has happened since the last ResetCounts, which the caller must have placed just
    // before the event.
    static void ExpectOutcome(const TCountingButton& b, const TOutcome& e) {
        EXPECT_EQ(b.ButtonState(), e.State);
        EXPECT_EQ(b.Hot(), e.Hot);
        EXPECT_EQ(b.Pressing(), e.Pressing);
        EXPECT_EQ(b.Down(), e.Down);
        EXPECT_EQ(Testing::ShownPic(b), e.Shown);
        EXPECT_EQ(b.PictureChanges, e.PictureChanges);
        EXPECT_EQ(b.Invalidates, e.Invalidates);
        EXPECT_EQ(b.Repaints, e.Repaints);
        EXPECT_EQ(b.Clicks, e.Clicks);
    }
};

class InteractionTable : public TInteractionFixture, public ::testing::WithParamInterface<TInteractionCase> {};

// Preparation, reset, event and check must stay in this order. For a plain release, the Enter and
// Press before it already cost 2 picture changes, 1 Invalidate and 1 Repaint; without the reset
// they would be added to the expected 0, 1 and 0.
TEST_P(InteractionTable, TheEventSetsStatePictureAndRepaint) {
    const TInteractionCase& c = GetParam();
    TCountingButton* b = MakeButton(c.Setup);
    for (TStep step : c.Before) Do(*b, step);
    b->ResetCounts();
    Do(*b, c.Event);
    ExpectOutcome(*b, c.Expect);
}

using enum TStep;
using enum TPic;

// Outcome columns: state, hot, pressing, down, shown picture, picture changes, direct Invalidates,
// Repaints, clicks. The table rows that each case exercises lead its name.
const TInteractionCase InteractionCases[] = {
    {"Row01_RightPressChangesNothing", Plain, {Enter}, RightPress, {bsUp, true, false, false, Over, 0, 0, 0, 0}},
    {"Row01_PressOnDisabledChangesNothing", Plain, {Disabling}, SendPress, {bsDisabled, false, false, false, Disable, 0, 0, 0, 0}},
    {"Row02_PressShowsTheClickPicture", Plain, {Enter}, Press, {bsDown, true, true, false, Click, 1, 1, 0, 0}},
    {"Row02_PressWithoutClickPictureKeepsTheBackground", NoClickPicture, {Enter}, Press, {bsDown, true, true, false, Over, 0, 1, 0, 0}},
    {"Row03_PressOnADownMemberOnlyTracks", GroupedDown, {Enter}, Press, {bsExclusive, true, true, true, Over, 0, 0, 0, 0}},
    {"Row04_AMoveThatKeepsTheStateAsksNothing", Plain, {Enter, Press}, MoveAgain, {bsDown, true, true, false, Click, 0, 0, 0, 0}},
    {"Row05_20_DraggingOutLooksUpAndTheLeaveShowsNormal", Plain, {Enter, Press}, Leave, {bsUp, true, true, false, Normal, 1, 1, 0, 0}},
    {"Row06_20_ADownMemberStaysExclusiveOutside", GroupedDown, {Enter, Press}, Leave, {bsExclusive, true, true, true, Normal, 1, 0, 0, 0}},
    {"Row07_15_18_AFlatButtonNotHotEntersOnAMove", Plain, {Enter, Press, Release, MakeFlat}, MoveAgain, {bsUp, true, false, false, Over, 1, 0, 1, 0}},
    {"Row07_14_AButtonNotFlatIsNotReevaluated", Plain, {Enter, Press, Release}, MoveAgain, {bsUp, false, false, false, Click, 0, 0, 0, 0}},
    {"Row08_AHotFlatButtonIgnoresMoves", Flat, {Enter}, MoveAgain, {bsUp, true, false, false, Over, 0, 0, 0, 0}},
    {"Row09_AReleaseWithoutPressDoesNothing", Plain, {Enter}, Release, {bsUp, true, false, false, Over, 0, 0, 0, 0}},
    {"Row10_AReleaseInsideClicksAndKeepsThePicture", Plain, {Enter, Press}, Release, {bsUp, false, false, false, Click, 0, 1, 0, 1}},
    {"Row10_15_18_AFlatButtonIsHotAgainAfterRelease", Flat, {Enter, Press}, Release, {bsUp, true, false, false, Over, 1, 1, 1, 1}},
    {"Row11_AReleaseOutsideShowsNormal", Plain, {Enter, Press, Leave}, ReleaseOutside, {bsUp, false, false, false, Normal, 1, 0, 0, 0}},
    {"Row11_16_19_AFlatButtonLeavesAfterReleaseOutside", Flat, {Enter, Press, Leave}, ReleaseOutside, {bsUp, false, false, false, Normal, 2, 1, 0, 0}},
    {"Row12_AReleaseInsideTakesTheMemberDown", Grouped, {Enter, Press}, Release, {bsExclusive, true, false, true, Click, 0, 0, 1, 1}},
    {"Row12_ADownMemberWithoutAllowAllUpStaysDown", GroupedDown, {Enter, Press}, Release, {bsExclusive, true, false, true, Over, 0, 0, 1, 1}},
    {"Row12_ADownMemberWithAllowAllUpGoesUp", GroupedDownAllUp, {Enter, Press}, Release, {bsUp, true, false, false, Over, 0, 0, 1, 1}},
    {"Row13_AMemberReleasedOutsideRepaints", Grouped, {Enter, Press, Leave}, ReleaseOutside, {bsUp, true, false, false, Normal, 1, 0, 1, 0}},
    {"Row13_ADownMemberReleasedOutsideIsExclusive", GroupedDown, {Enter, Press, Leave}, ReleaseOutside, {bsExclusive, true, false, true, Normal, 1, 0, 1, 0}},
    {"Row17_AHotButtonIgnoresEnter", Plain, {Enter}, SendEnter, {bsUp, true, false, false, Over, 0, 0, 0, 0}},
    {"Row17_ADisabledButtonIgnoresEnter", Plain, {Disabling}, Enter, {bsDisabled, false, false, false, Disable, 0, 0, 0, 0}},
    {"Row17_AutomaticDraggingIgnoresEnter", Plain, {DragAutomatic}, Enter, {bsUp, false, false, false, Normal, 0, 0, 0, 0}},
    {"Row17_AHeldCaptureIgnoresEnter", Plain, {CaptureElsewhere}, Enter, {bsUp, false, false, false, Normal, 0, 0, 0, 0}},
    {"Row18_EnterShowsTheOverPicture", Plain, {}, Enter, {bsUp, true, false, false, Over, 1, 0, 1, 0}},
    {"Row18_EnterWithoutOverPictureStillGetsHot", NormalPictureOnly, {}, Enter, {bsUp, true, false, false, Normal, 0, 0, 1, 0}},
    {"Row18_ADesignedButtonGetsHotWithoutTheOverPicture", Plain, {Design}, Enter, {bsUp, true, false, false, Normal, 0, 0, 1, 0}},
    {"Row19_LeaveShowsNormal", Plain, {Enter}, Leave, {bsUp, false, false, false, Normal, 1, 1, 0, 0}},
    {"Row19_LeavingTheWindowLeavesTheButton", Plain, {Enter}, LeaveWindow, {bsUp, false, false, false, Normal, 1, 1, 0, 0}},
    {"Row20_LeaveWhileNotHotOnlyShowsNormal", Plain, {Enter, Press, Release}, Leave, {bsUp, false, false, false, Normal, 1, 0, 0, 0}},
    {"Row20_LeaveWhilePressingKeepsHot", Plain, {Enter, Press}, SendLeave, {bsDown, true, true, false, Normal, 1, 0, 0, 0}},
    {"Row21_ADisabledButtonIgnoresLeave", Plain, {Disabling, Enter}, Leave, {bsDisabled, false, false, false, Disable, 0, 0, 0, 0}},
    {"Row22_24_DisablingShowsTheDisablePicture", Plain, {Enter}, Disabling, {bsDisabled, true, false, false, Disable, 1, 0, 1, 0}},
    {"Row22_DisablingWithoutDisablePictureKeepsTheBackground", NoDisablePicture, {Enter}, Disabling, {bsDisabled, true, false, false, Over, 0, 0, 1, 0}},
    {"Row22_24_DisablingDropsThePress", Plain, {Enter, Press}, Disabling, {bsDisabled, true, false, false, Disable, 1, 0, 1, 0}},
    {"Row22_14_DisablingAFlatButtonLeavesHotAsItIs", Flat, {Enter}, Disabling, {bsDisabled, true, false, false, Disable, 1, 0, 1, 0}},
    {"Row23_25_EnablingShowsNormalWithoutReevaluatingHover", Plain, {Enter, Disabling}, Enabling, {bsUp, true, false, false, Normal, 1, 0, 1, 0}},
    {"Row23_15_18_AFlatButtonUnderThePointerEndsHot", Flat, {Disabling, Enter}, Enabling, {bsUp, true, false, false, Over, 2, 0, 2, 0}},
    {"Row23_16_19_AFlatButtonElsewhereEndsNotHot", Flat, {Enter, Disabling, Leave}, Enabling, {bsUp, false, false, false, Normal, 2, 1, 1, 0}},
    {"Row25_AnEnabledDownMemberIsExclusive", GroupedDown, {Disabling}, Enabling, {bsExclusive, false, false, true, Normal, 1, 0, 1, 0}},
    {"Row25_AnEnabledDownButtonWithoutGroupIsUp", GroupedDown, {Disabling, Ungroup}, Enabling, {bsUp, false, false, true, Normal, 1, 0, 1, 0}},
    {"Row26_ASystemColourChangeRepaintsNothing", Plain, {Enter}, SendSysColorChange, {bsUp, true, false, false, Over, 0, 0, 0, 0}},
    {"Row27_AFontChangeOnlyInvalidates", Plain, {Enter}, SendFontChanged, {bsUp, true, false, false, Over, 0, 1, 0, 0}},
    {"Row27_ACaptionChangeOnlyInvalidates", Plain, {Enter}, ChangeCaption, {bsUp, true, false, false, Over, 0, 1, 0, 0}},
};

// The case name becomes the end of the test name, so it must be unique within the table and made
// of letters, digits and underscores. A leading row number also lets a test filter select by row.
INSTANTIATE_TEST_SUITE_P(Rows, InteractionTable, ::testing::ValuesIn(InteractionCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Pressing, dragging out and back in: the look follows the pointer with one deferred repaint per
// change; the moves never pick a picture (the leave on the way out shows the normal one).
struct TDragCase {
    const char* Name;
    TButtonSetup Setup;
    // In this array and the two below, index 0 is the press, 1 the drag out and 2 the drag back
    // in.
    TButtonState States[3];
    TPic Shown[3];
    int Invalidates[3];
};

class DragTable : public TInteractionFixture, public ::testing::WithParamInterface<TDragCase> {};

// The first move makes the button hot, so the press starts from the Over picture. For "Up" the
// state then goes bsDown, bsUp, bsDown, while the picture goes Click, Normal, Normal: coming back
// restores the pressed state but not the click picture.
TEST_P(DragTable, TheLookFollowsThePointerWhilePressed) {
    const TDragCase& c = GetParam();
    TCountingButton* b = MakeButton(c.Setup);
    MoveTo(Inside);
    const TStep steps[3] = {Press, Leave, Enter};
    for (int i = 0; i < 3; ++i) {
        // Reset inside the loop, so that each expected number belongs to one step. Counted from
        // the start, the "Up" case would give 1, 2, 3 rather than 1, 1, 1.
        b->ResetCounts();
        Do(*b, steps[i]);
        EXPECT_EQ(b->ButtonState(), c.States[i]) << "step " << i;
        EXPECT_EQ(Testing::ShownPic(*b), c.Shown[i]) << "step " << i;
        EXPECT_EQ(b->Invalidates, c.Invalidates[i]) << "step " << i;
        // Coming back in with the button held differs from a first enter, which costs one Repaint:
        // while pressed, the changes of look ask for Invalidate alone.
        EXPECT_EQ(b->Repaints, 0) << "step " << i;
        EXPECT_TRUE(b->Pressing());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drags, DragTable,
    ::testing::Values(TDragCase{"Up", Plain, {bsDown, bsUp, bsDown}, {Click, Normal, Normal}, {1, 1, 1}},
                      TDragCase{"Down", GroupedDown, {bsExclusive, bsExclusive, bsExclusive}, {Over, Normal, Normal}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The inside test of the release: the button's client pixels, edges included.
struct TReleaseCase {
    // Relative to the button's top left corner, and deliberately allowed to lie one pixel outside
    // it.
    int X, Y;
    int Clicks;
};

class ReleasePointTable : public TInteractionFixture, public ::testing::WithParamInterface<TReleaseCase> {};

TEST_P(ReleasePointTable, OnlyAReleaseOnAClientPixelClicks) {
    const TReleaseCase& c = GetParam();
    TCountingButton* b = MakeButton(Plain);
    // The points in the table are edge points only for a 40 x 30 client area, so the test stops
    // here if the fixture's button has another size.
    ASSERT_EQ(b->ClientWidth(), 40);
    ASSERT_EQ(b->ClientHeight(), 30);
    MoveTo(Inside);
    PressAt(Inside);
    // The release is routed through the form, so the button's corner is added to turn the client
    // point into a form point.
    ReleaseAt({ButtonRect.Left + c.X, ButtonRect.Top + c.Y});
    EXPECT_EQ(b->Clicks, c.Clicks);
    // Holds for the points outside too: a release ends the press wherever it happens, and its
    // position decides only about the click.
    EXPECT_FALSE(b->Pressing());
    EXPECT_EQ(b->ButtonState(), bsUp);
}

// Valid columns are 0 to 39 and valid rows 0 to 29. (39, 29) and (0, 0) are the extreme pixels
// that click; each of the other four is off by one in a single direction, so it fails for one
// comparison alone.
INSTANTIATE_TEST_SUITE_P(Points, ReleasePointTable,
                         ::testing::Values(TReleaseCase{39, 29, 1}, TReleaseCase{0, 0, 1}, TReleaseCase{40, 29, 0},
                                           TReleaseCase{39, 30, 0}, TReleaseCase{-1, 0, 0}, TReleaseCase{0, -1, 0}));

class OtherButtonTable : public TInteractionFixture, public ::testing::WithParamInterface<TInputButton> {};

// Holds the left button and then presses and releases another one. The second press must change
// nothing, yet its release completes the click begun by the left press, since the release is
// accepted whichever button it names.
TEST_P(OtherButtonTable, PressesNothingButItsReleaseEndsTheLeftPress) {
    TCountingButton* b = MakeButton(Plain);
    MoveTo(Inside);
    PressAt(Inside);
    // Clears the left press's own costs, so that the sum below covers just the second press and
    // the click count starts from 0.
    b->ResetCounts();
    PressAt(Inside, GetParam());
    EXPECT_EQ(b->ButtonState(), bsDown);
    EXPECT_TRUE(b->Pressing());
    // Adding the counts makes one check of three: the sum is 0 only when none of them has moved.
    EXPECT_EQ(b->Invalidates + b->Repaints + b->PictureChanges, 0);
    ReleaseAt(Inside, GetParam());
    EXPECT_FALSE(b->Pressing());
    EXPECT_EQ(b->ButtonState(), bsUp);
    EXPECT_EQ(b->Clicks, 1);
    // The left release that follows finds no press.
    ReleaseAt(Inside);
    // Still 1 from the other button's release. A second click here would mean that the press had
    // outlived it.
    EXPECT_EQ(b->Clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, OtherButtonTable, ::testing::Values(TInputButton::Right, TInputButton::Middle));

// A double click: two clicks, and the double-click event only when the first click left it down.
struct TDoubleClickCase {
    const char* Name;
    TButtonSetup Setup;
    // How many OnDblClick events are expected, while DownAfter is the button's Down value after
    // both clicks. The two are independent: an up member with AllowAllUp fires once and ends up.
    int DblClicks;
    bool DownAfter;
};

class DoubleClickTable : public TInteractionFixture, public ::testing::WithParamInterface<TDoubleClickCase> {};

TEST_P(DoubleClickTable, FiresOnlyWhenDownAfterTheFirstClick) {
    const TDoubleClickCase& c = GetParam();
    TCountingButton* b = MakeButton(c.Setup);
    int dblClickEvents = 0;
    // The event needs an object derived from TObject and a method that takes the sender. Both the
    // object and the integer it counts in are local, so the button must not fire this event after
    // the test body has ended.
    struct TCounter : System::TObject {
        int* Count;
        void Bump(System::TObject*) { ++*Count; }
    } counter;
    counter.Count = &dblClickEvents;
    b->OnDblClick = System::TNotifyEvent(&counter, &TCounter::Bump);
    MoveTo(Inside);
    // Both presses at the same moment: the second arrives as a double click.
    Down(Inside.X, Inside.Y);
    ReleaseAt(Inside);
    Down(Inside.X, Inside.Y);
    // The second press is tracked like any other, which is why its release clicks again and the
    // total is 2 even where the double-click event fires.
    EXPECT_TRUE(b->Pressing());
    ReleaseAt(Inside);
    EXPECT_EQ(dblClickEvents, c.DblClicks);
    EXPECT_EQ(b->Clicks, 2);
    EXPECT_EQ(b->Down(), c.DownAfter);
}

// "UpMember" goes down on the first click, fires, and stays down on the second because AllowAllUp
// is off. "UpMemberAllowAllUp" goes down, fires and comes up again. "DownMemberAllowAllUp" comes
// up first, so it fires nothing, and goes down on the second click. Without a group the button is
// not down after the first click, so nothing fires.
INSTANTIATE_TEST_SUITE_P(
    Groups, DoubleClickTable,
    ::testing::Values(TDoubleClickCase{"NoGroup", Plain, 0, false}, TDoubleClickCase{"UpMember", Grouped, 1, true},
                      TDoubleClickCase{"UpMemberAllowAllUp", {.Group = 1, .AllowAllUp = true}, 1, false},
                      TDoubleClickCase{"DownMemberAllowAllUp", GroupedDownAllUp, 0, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// The accelerator key as the form offers it: taken only by a button that is enabled, visible and on
// a shown parent; a taken key clicks and changes nothing else.
enum class TAccelPlace { Ready, Disabled, Invisible, HiddenParent, NoParent };

// Place and Key are varied one at a time against the "Ready" case, so a failing row points to the
// one condition that was missed.
struct TAccelCase {
    const char* Name;
    TAccelPlace Place;
    char16_t Key;
    bool Taken;
};

class AcceleratorTable : public TInteractionFixture, public ::testing::WithParamInterface<TAccelCase> {};

TEST_P(AcceleratorTable, ATakenKeyClicksAndAnyOtherGoesToTheDefaultHandling) {
    const TAccelCase& c = GetParam();
    // A container between form and button, so that the parent can be hidden while the form stays
    // shown. The form is given as its owner, and the test does not delete it.
    auto* panel = new Controls::TWinControl(Form.get());
    panel->SetParent(Form.get());
    panel->SetBounds(0, 0, 100, 100);
    // A member that is already down, so its state differs from bsUp. A pointer click on such a
    // button costs one Invalidate-free Repaint; the key must click without even that.
    TCountingButton* b = MakeButton(GroupedDown, panel);
    b->SetCaption("&Go");
    if (c.Place == TAccelPlace::Disabled) b->SetEnabled(false);
    if (c.Place == TAccelPlace::Invisible) b->SetVisible(false);
    if (c.Place == TAccelPlace::HiddenParent) panel->SetVisible(false);
    if (c.Place == TAccelPlace::NoParent) b->SetParent(nullptr);
    // Finishes the painting that the setup asked for before the state and picture are recorded and
    // the counters cleared.
    Forms::Application->PaintPendingForms();
    // Recorded rather than written into the table, because the place changes it: the disabled
    // button has another state than the ready one, and the key must leave either as it was.
    const TButtonState state = b->ButtonState();
    const TPic shown = Testing::ShownPic(*b);
    b->ResetCounts();

    // Without a parent the button cannot be reached through the form, so the message goes to it
    // directly. The cast gives both branches of the conditional a common type.
    Controls::TControl* receiver = c.Place == TAccelPlace::NoParent ? static_cast<Controls::TControl*>(b) : Form.get();
    const Messages::LRESULT result = receiver->Perform(Messages::CM_DIALOGCHAR, c.Key, 0);

    EXPECT_EQ(result, c.Taken ? 1 : 0);
    EXPECT_EQ(b->Clicks, c.Taken ? 1 : 0);
    // The exact list matters. For a refused key, the single entry shows that the message did reach
    // the button and was passed on, so the 0 clicks are the button's own refusal and not a message
    // lost on the way.
    EXPECT_EQ(b->DefaultMessages, c.Taken ? std::vector<unsigned>{} : std::vector<unsigned>{Messages::CM_DIALOGCHAR});
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(b->ButtonState(), state);
    EXPECT_EQ(Testing::ShownPic(*b), shown);
    EXPECT_EQ(b->Invalidates + b->Repaints + b->PictureChanges, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AcceleratorTable,
    ::testing::Values(TAccelCase{"Ready", TAccelPlace::Ready, u'G', true},
                      TAccelCase{"ReadyOtherKey", TAccelPlace::Ready, u'O', false},
                      TAccelCase{"Disabled", TAccelPlace::Disabled, u'G', false},
                      TAccelCase{"Invisible", TAccelPlace::Invisible, u'G', false},
                      TAccelCase{"HiddenParent", TAccelPlace::HiddenParent, u'G', false},
                      TAccelCase{"NoParent", TAccelPlace::NoParent, u'G', false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Starts from a typed character instead of a message sent by hand, and types a small g against the
// capital in the caption, so it also covers matching without regard to case.
TEST_F(TInteractionFixture, ATypedAcceleratorClicksThroughTheApplication) {
    TCountingButton* b = MakeButton(Plain);
    b->SetCaption("&Go");
    Key(U'g', true);
    EXPECT_EQ(b->Clicks, 1);
}

// An OnClick that raises inside the release: the error reaches the caller, the press is over and
// any group toggle done, but the hover is not re-evaluated.
struct TRaisingClickCase {
    // State, Down, Hot and Shown are the values left behind after the exception has passed through
    // the release, not those at the time of the click.
    const char* Name;
    TButtonSetup Setup;
    TButtonState State;
    bool Down, Hot;
    TPic Shown;
};

class RaisingClickTable : public TInteractionFixture, public ::testing::WithParamInterface<TRaisingClickCase> {};

// Throws on every call. The object is local to the test and has to outlive the release that calls
// it.
struct TRaiser : System::TObject {
    void Raise(System::TObject*) { throw Sysutils::Exception("click failed"); }
};

// What is left behind shows how far the release got before OnClick ran: the press is over and a
// group member has already toggled, but the hover handling that comes later has been skipped.
TEST_P(RaisingClickTable, TheErrorPropagatesAfterThePressEnded) {
    const TRaisingClickCase& c = GetParam();
    TCountingButton* b = MakeButton(c.Setup);
    TRaiser raiser;
    b->OnClick = System::TNotifyEvent(&raiser, &TRaiser::Raise);
    MoveTo(Inside);
    PressAt(Inside);
    // The exception must travel out through the routing to the caller; if anything on the way
    // swallowed it, this line would fail even with the button's state correct.
    EXPECT_THROW(ReleaseAt(Inside), Sysutils::Exception);
    EXPECT_FALSE(b->Pressing());
    EXPECT_EQ(b->ButtonState(), c.State);
    EXPECT_EQ(b->Down(), c.Down);
    EXPECT_EQ(b->Hot(), c.Hot);
    EXPECT_EQ(Testing::ShownPic(*b), c.Shown);
}

// A normal release on the flat button ends hot with Over; here it stays not hot with Click. The
// group member keeps Hot from the enter and is down with bsExclusive, so its toggle came before
// the event.
INSTANTIATE_TEST_SUITE_P(
    Buttons, RaisingClickTable,
    // A flat button would be hot again with its over picture had the tracking run.
    ::testing::Values(TRaisingClickCase{"FlatWithoutGroup", Flat, bsUp, false, false, Click},
                      TRaisingClickCase{"GroupMember", Grouped, bsExclusive, true, true, Click}),
    [](const auto& info) { return std::string(info.param.Name); });

// A system colour change drops every built glyph image and builds the current state's alone.
struct TSysColorCase {
    const char* Name;
    TButtonSetup Setup;
    std::vector<TStep> Before;
    // The state that the steps in Before must lead to. It is asserted before the message is sent,
    // so a wrong preparation is not mistaken for a wrong rebuild.
    TButtonState Current;
};

class SysColorTable : public TInteractionFixture, public ::testing::WithParamInterface<TSysColorCase> {};

TEST_P(SysColorTable, RebuildsOnlyTheCurrentStateImage) {
    const TSysColorCase& c = GetParam();
    TCountingButton* b = MakeButton(c.Setup);
    Graphics::TBitmap glyph;
    // Four square frames side by side: 64 / 16 = 4, which the assertion on GetNumGlyphs confirms,
    // so each of the four states has a frame of its own.
    glyph.SetSize(64, 16);
    b->SetGlyph(&glyph);
    ASSERT_EQ(b->GetNumGlyphs(), 4);
    for (TStep step : c.Before) Do(*b, step);
    ASSERT_EQ(b->ButtonState(), c.Current);
    const TButtonState states[] = {bsUp, bsDisabled, bsDown, bsExclusive};
    // Builds all four images first. Otherwise an image missing after the message could simply have
    // been absent all along, and the test would not show that anything was dropped.
    for (TButtonState s : states) ASSERT_NE(b->GlyphPainter()->BuildStateImage(s), -1);
    b->ResetCounts();

    b->Perform(Messages::CM_SYSCOLORCHANGE, 0, 0);

    // An index of -1 means that no image is held. Comparing two truth values checks both
    // directions at once: the current state must have an image and the other three must not. The
    // lookup is by StateIndex because BuildStateImage would create what is being looked for.
    for (TButtonState s : states) EXPECT_EQ(b->GlyphPainter()->StateIndex(s) != -1, s == c.Current) << static_cast<int>(s);
    EXPECT_EQ(b->Invalidates + b->Repaints + b->PictureChanges, 0);
}

// One case for each of the four states in the loop. "HeldDown" needs no steps, as a group member
// created down is bsExclusive from the start.
INSTANTIATE_TEST_SUITE_P(States, SysColorTable,
                         ::testing::Values(TSysColorCase{"Up", Plain, {}, bsUp},
                                           TSysColorCase{"Pressed", Plain, {Enter, Press}, bsDown},
                                           TSysColorCase{"HeldDown", GroupedDown, {}, bsExclusive},
                                           TSysColorCase{"Disabled", Plain, {Disabling}, bsDisabled}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
