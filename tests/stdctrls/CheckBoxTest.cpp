// Check boxes on a headless form, driven through the input router: clicks, drags out and back,
// Space, the accelerator and the grayed state; the box's pixels in both schemes and both reading
// orders, the focus rectangle, the form file and the screen reader's view.
#include <gtest/gtest.h>

#include <string>

#include "forms/FreshComposition.h"
#include "stdctrls/ControlTestSupport.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/stdctrls/CheckBox.h"

namespace {

using Screens::TInputKind;
using Stdctrls::TCheckBox;
using Stdctrls::TCheckBoxState;

// Sends pointer, key and accelerator input to one check box and checks its state, click count,
// pixels, form-file text and accessible description. The fixture puts the box at (10, 10), 120 by
// 20, and binds its OnClick to a counter. Tests send input through the fixture's helpers and then
// ask the box for its state; pixel checks first paint the pending forms and then read the shown
// image. The colour scheme is set by a free function, not on the form, so the test that changes it
// sets Light again at its end.
struct TClickCounter : System::TObject {
    int Count = 0;
    void Clicked(System::TObject*) { ++Count; }
};

// Place makes the form both owner and parent of the box, so the fixture holds a plain pointer and
// frees nothing itself.
struct TCheckBoxFixture : Testing::TControlFixture {
    TCheckBox* Box = Place<TCheckBox>(10, 10, 120, 20);
    TClickCounter Clicks;

    TCheckBoxFixture() {
        // The focus rectangle test passes this same colour to InkBox as the ground; with any other
        // form colour the bare background would count as ink.
        Form->SetColor(Graphics::clBtnFace);
        // The ampersand makes C the accelerator that the tests send as Key(U'c', true); it is no
        // part of the name a screen reader gets.
        Box->SetCaption("&Check me");
        Box->OnClick = System::TNotifyEvent(&Clicks, &TClickCounter::Clicked);
    }
    // Form-client coordinates of a point of the box, and of its caption.
    static constexpr int BoxX = 10 + 6, BoxY = 10 + 10, CaptionX = 10 + 40;
    // Both halves are needed: the key down only presses the box, and the state changes when the
    // key comes up.
    void Space() {
        KeyStroke(TInputKind::KeyDown, Messages::VK_SPACE);
        KeyStroke(TInputKind::KeyUp, Messages::VK_SPACE);
    }
};

TEST_F(TCheckBoxFixture, ClicksSpaceAndTheAcceleratorToggleItAsTheUserExpects) {
    using Step = void (*)(TCheckBoxFixture&);
    // Do is a plain function pointer, so the lambdas capture nothing and get the fixture as their
    // argument.
    struct Case {
        const char* What;
        bool AllowGrayed;
        Step Do;
        std::vector<TCheckBoxState> States;  // after each of four steps
    };
    // Clicks on the caption, 40 pixels into the control, to show that the whole control takes the
    // click and not just the square.
    const Step click = [](TCheckBoxFixture& f) { f.Click(f.CaptionX, f.BoxY); };
    const Case cases[] = {
        {"clicks", false, click, {Stdctrls::cbChecked, Stdctrls::cbUnchecked, Stdctrls::cbChecked, Stdctrls::cbUnchecked}},
        {"clicks with grayed", true, click,
         {Stdctrls::cbGrayed, Stdctrls::cbChecked, Stdctrls::cbUnchecked, Stdctrls::cbGrayed}},
        {"space", false, [](TCheckBoxFixture& f) { f.Space(); },
         {Stdctrls::cbChecked, Stdctrls::cbUnchecked, Stdctrls::cbChecked, Stdctrls::cbUnchecked}},
        {"accelerator", false, [](TCheckBoxFixture& f) { f.Key(U'c', true); },
         {Stdctrls::cbChecked, Stdctrls::cbUnchecked, Stdctrls::cbChecked, Stdctrls::cbUnchecked}},
        {"pressed, dragged out, released", false,
         [](TCheckBoxFixture& f) {
             f.Move(f.BoxX, f.BoxY);
             f.Down(f.BoxX, f.BoxY);
             // The control ends at y = 30, so y = 100 is well outside it when the button comes up,
             // and the press changes nothing.
             f.Move(f.BoxX, 100);
             f.Up(f.BoxX, 100);
         },
         {Stdctrls::cbUnchecked, Stdctrls::cbUnchecked, Stdctrls::cbUnchecked, Stdctrls::cbUnchecked}},
        {"pressed, out and back in, released", false,
         [](TCheckBoxFixture& f) {
             f.Down(f.BoxX, f.BoxY);
             f.Move(f.BoxX, 100);
             // Coming back before the release makes the press count again, so each round toggles
             // once.
             f.Move(f.BoxX, f.BoxY);
             f.Up(f.BoxX, f.BoxY);
         },
         {Stdctrls::cbChecked, Stdctrls::cbUnchecked, Stdctrls::cbChecked, Stdctrls::cbUnchecked}},
    };
    for (const Case& c : cases) {
        // Each case starts over from an unchecked, focused box, whatever the case before left;
        // "clicks with grayed", for one, ends on cbGrayed.
        Box->SetAllowGrayed(c.AllowGrayed);
        Box->SetState(Stdctrls::cbUnchecked);
        Form->Focus().SetFocused(Box);
        // Zeroed after the setup calls, so that only the four steps below can add to the count.
        Clicks.Count = 0;
        int changes = 0;
        TCheckBoxState before = Box->State();
        for (std::size_t i = 0; i < c.States.size(); ++i) {
            ClockMs += 1000;  // no two presses make a double click
            c.Do(*this);
            EXPECT_EQ(Box->State(), c.States[i]) << c.What << ", step " << i;
            // Counts real changes of state as the expected number of OnClick calls: four for
            // "clicks", none for the press released outside.
            changes += Box->State() != before;
            before = Box->State();
            EXPECT_FALSE(Box->Pressed()) << c.What;
        }
        EXPECT_EQ(Clicks.Count, changes) << c.What << ": OnClick once for each change";
        EXPECT_TRUE(Box->Focused()) << c.What;
    }
}

TEST_F(TCheckBoxFixture, ADisabledBoxTakesNoInput) {
    Box->SetEnabled(false);
    Click(CaptionX, BoxY);
    Space();
    Key(U'c', true);
    EXPECT_EQ(Box->State(), Stdctrls::cbUnchecked);
    EXPECT_EQ(Clicks.Count, 0);
    // The click must not have moved the focus to the disabled box either.
    EXPECT_EQ(Form->Focus().Focused(), nullptr);
}

TEST_F(TCheckBoxFixture, HeldDownItLooksPressedAndLosingTheFocusCancelsTheSpacePress) {
    Form->Focus().SetFocused(Box);
    // Only the key down is sent, which leaves the box held in its pressed state for the checks
    // that follow.
    KeyStroke(TInputKind::KeyDown, Messages::VK_SPACE);
    EXPECT_TRUE(Box->Pressed());
    // The square starts at y = 13, so y = 15 is its third row, the first one inside the two border
    // pixels. An unchecked box that is not pressed shows clWindow inside.
    EXPECT_EQ(PixelAt(BoxX, 10 + 5), SystemPixel(Graphics::clBtnFace)) << "a pressed box's inside is the button face";
    Form->Focus().SetFocused(nullptr);
    EXPECT_FALSE(Box->Pressed());
    // The key up arrives after the press was cancelled and must not toggle the box.
    KeyStroke(TInputKind::KeyUp, Messages::VK_SPACE);
    EXPECT_EQ(Box->State(), Stdctrls::cbUnchecked);
}

TEST_F(TCheckBoxFixture, TheBoxShowsItsStateInTheSchemesColoursOnTheSideItsReadingOrderSays) {
    // Inside is the colour at a point the mark does not cover, Mark the colour at a point it does;
    // for the unchecked box the two are equal, since no mark is drawn.
    struct Case {
        TCheckBoxState State;
        Graphics::TColor Inside, Mark;
    };
    const Case cases[] = {
        {Stdctrls::cbUnchecked, Graphics::clWindow, Graphics::clWindow},
        {Stdctrls::cbChecked, Graphics::clWindow, Graphics::clWindowText},
        {Stdctrls::cbGrayed, Graphics::clBtnFace, Graphics::clBtnShadow},
    };
    // The box is 13 pixels square, centred on the height: top at 10 + 3; the mark's third
    // column spans rows 4 + 3 to 4 + 5 of it.
    for (Controls::TBiDiMode mode : {Controls::bdLeftToRight, Controls::bdRightToLeft}) {
        Box->SetBiDiMode(mode);
        // Left to right the square starts at the control's left edge, x = 10; right to left it
        // ends at the right edge, so it starts at 130 - 13 = 117.
        const int left = mode == Controls::bdLeftToRight ? 10 : 10 + 120 - 13, top = 13;
        for (Graphics::TColorScheme scheme : {Graphics::TColorScheme::Light, Graphics::TColorScheme::Dark}) {
            Graphics::SetColorScheme(scheme);
            for (const Case& c : cases) {
                Box->SetState(c.State);
                const std::string what = std::to_string(static_cast<int>(c.State)) + " mode " +
                                         std::to_string(static_cast<int>(mode)) + " scheme " +
                                         std::to_string(static_cast<int>(scheme));
                // Row 6 is the middle of the 13 rows, away from the corners: two dark columns at
                // the left and the highlight in column 12, the last.
                EXPECT_EQ(PixelAt(left, top + 6), SystemPixel(Graphics::clBtnShadow)) << what;
                EXPECT_EQ(PixelAt(left + 1, top + 6), SystemPixel(Graphics::cl3DDkShadow)) << what;
                EXPECT_EQ(PixelAt(left + 12, top + 6), SystemPixel(Graphics::clBtnHighlight)) << what;
                EXPECT_EQ(PixelAt(left + 2 + 7, top + 2 + 7), SystemPixel(c.Inside)) << what;
                // Column 5, row 8 of the square, in the middle of the mark's rows 7 to 9 there.
                EXPECT_EQ(PixelAt(left + 2 + 3, top + 2 + 6), SystemPixel(c.Mark)) << what;
                EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form)) << what;
            }
        }
    }
    // Only EXPECT checks stand above, and they do not leave the test when they fail, so this line
    // is reached after a mismatch too.
    Graphics::SetColorScheme(Graphics::TColorScheme::Light);
}

TEST_F(TCheckBoxFixture, TheFocusRectangleFramesTheCaptionWhileFocused) {
    // Starts right of the 13-pixel square, so that only the caption and the focus rectangle can
    // leave ink in it.
    const Types::TRect area{10 + 13, 10, 10 + 120, 30};
    const Types::TRect unfocused = InkBox(area, Graphics::clBtnFace);
    Form->Focus().SetFocused(Box);
    const Types::TRect focused = InkBox(area, Graphics::clBtnFace);
    // The frame must reach further than the letters at the left, top and bottom. If no caption
    // were drawn, the unfocused box would be empty with Left 0, and this check would fail.
    EXPECT_LT(focused.Left, unfocused.Left);
    EXPECT_LT(focused.Top, unfocused.Top);
    EXPECT_GT(focused.Bottom, unfocused.Bottom);
}

TEST_F(TCheckBoxFixture, AFormFileKeepsWhatDiffersFromTheDefaultsOnly) {
    // The form owns the fixture's box and would write it out along with the three objects read
    // below.
    delete Box;
    const std::string written = ReadAndWriteBack(
        "  object CheckBox1: TCheckBox\n    Left = 8\n    Top = 8\n    Width = 97\n    Height = 17\n"
        "    AllowGrayed = True\n    Caption = 'Grayed'\n    State = cbGrayed\n    TabStop = False\n  end\n"
        "  object CheckBox2: TCheckBox\n    Left = 8\n    Top = 30\n    Width = 97\n    Height = 17\n"
        "    Caption = 'Checked'\n    Checked = True\n    State = cbChecked\n  end\n"
        "  object CheckBox3: TCheckBox\n    Left = 8\n    Top = 50\n    Width = 97\n    Height = 17\n"
        "    Caption = 'CheckBox3'\n  end\n");
    EXPECT_EQ(Testing::ObjectLines(written, "CheckBox1"),
              (std::vector<std::string>{"Left = 8", "Top = 8", "Width = 97", "Height = 17", "AllowGrayed = True",
                                        "Caption = 'Grayed'", "State = cbGrayed", "TabStop = False"}))
        << written;
    EXPECT_EQ(Testing::ObjectLines(written, "CheckBox2"),
              (std::vector<std::string>{"Left = 8", "Top = 30", "Width = 97", "Height = 17", "Caption = 'Checked'",
                                        "Checked = True", "State = cbChecked"}))
        << written;
    // Five lines are the four bounds and the caption, which leaves no room for a State, Checked or
    // AllowGrayed line.
    EXPECT_EQ(Testing::ObjectLines(written, "CheckBox3").size(), 5u) << written;
}

TEST_F(TCheckBoxFixture, AScreenReaderReadsItsStateAndClicksIt) {
    Box->SetAllowGrayed(true);
    // The order in which a box that allows grayed moves on from unchecked: grayed, checked, then
    // unchecked, where neither bit is set.
    const unsigned expected[] = {Controls::asIndeterminate, Controls::asChecked, 0};
    for (unsigned states : expected) {
        ASSERT_TRUE(Box->DoAccessibleAction(0));
        const Controls::TAccessibleDescription description = Box->DescribeAccessible();
        EXPECT_EQ(description.Role, Controls::TAccessibleRole::CheckBox);
        EXPECT_EQ(description.Name, "Check me");
        // The mask leaves out other state bits, such as asFocusable, which is checked after the
        // loop.
        EXPECT_EQ(description.States & (Controls::asChecked | Controls::asIndeterminate), states);
        EXPECT_EQ(description.Actions, std::vector<std::string>{"click"});
    }
    EXPECT_TRUE(Box->DescribeAccessible().States & Controls::asFocusable);
}

}  // namespace
