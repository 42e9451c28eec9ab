// Push buttons on a headless form: what clicks them and what does not, the raised, pressed and
// default faces in the system colours, the form file and the screen reader's view.
#include <gtest/gtest.h>

#include "stdctrls/ControlTestSupport.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/stdctrls/Button.h"

namespace {

using Stdctrls::TButton;

// Derives from TObject so that a TNotifyEvent can be bound to its method.
struct TClicks : System::TObject {
    int Count = 0;
    void Click(System::TObject*) { ++Count; }
};

// First covers x 10 to 84 and y 10 to 34, and Second starts at x 100 in the same row. The
// coordinates in the tests below follow from these bounds, so moving a button means changing them
// too.
struct TButtonFixture : Testing::TControlFixture {
    TButton* First = Place<TButton>(10, 10, 75, 25);
    TButton* Second = Place<TButton>(100, 10, 75, 25);
    TClicks Clicks;
    // For the cases' actions.
    using TFormFixture::Click;
    using TFormFixture::Down;
    using TFormFixture::Form;
    using TFormFixture::Key;
    using TFormFixture::KeyStroke;
    using TFormFixture::Move;
    using TFormFixture::Up;

    // Only First reports to Clicks, so a key that goes to Second leaves the count alone. The '&'
    // makes F its accelerator.
    TButtonFixture() {
        First->SetCaption("&First");
        First->OnClick = System::TNotifyEvent(&Clicks, &TClicks::Click);
    }
    void KeyDown(unsigned key) { KeyStroke(Screens::TInputKind::KeyDown, key); }
    void KeyUp(unsigned key) { KeyStroke(Screens::TInputKind::KeyUp, key); }
};

TEST_F(TButtonFixture, WhatClicksItAndWhatDoesNot) {
    using namespace Messages;
    struct Case {
        const char* What;
        // A plain function pointer is enough because the actions capture nothing; they reach the
        // buttons through the fixture passed in.
        void (*Act)(TButtonFixture&);
        int Clicks;
    };
    const Case cases[] = {
        {"a press and release over it", [](TButtonFixture& f) { f.Click(20, 20); }, 1},
        {"a press dragged off before the release",
         [](TButtonFixture& f) {
             f.Down(20, 20);
             // y 100 is well below the button's last row, 34, so the release happens outside it.
             f.Move(20, 100);
             f.Up(20, 100);
         },
         0},
        {"its accelerator", [](TButtonFixture& f) { f.Key(U'f', true); }, 1},
        {"Space held and let go while focused",
         [](TButtonFixture& f) {
             f.Form->Focus().SetFocused(f.First);
             f.KeyDown(VK_SPACE);
             f.KeyUp(VK_SPACE);
         },
         1},
        {"Enter while focused",
         [](TButtonFixture& f) {
             f.Form->Focus().SetFocused(f.First);
             // No key up follows: Enter clicks on the key going down, while the Space case sends
             // both halves.
             f.KeyDown(VK_RETURN);
         },
         1},
        {"Enter when it is the default and nothing is focused",
         [](TButtonFixture& f) {
             f.First->SetDefault(true);
             f.KeyDown(VK_RETURN);
         },
         1},
        {"Enter when it is the default but another button is focused",
         [](TButtonFixture& f) {
             f.First->SetDefault(true);
             // The focused button takes Enter ahead of the default one, so First stays at 0.
             f.Form->Focus().SetFocused(f.Second);
             f.KeyDown(VK_RETURN);
         },
         0},
        {"Escape when it is the cancel button, another focused",
         [](TButtonFixture& f) {
             f.First->SetCancel(true);
             // Unlike Enter for the default button, Escape reaches the cancel button even while
             // another button has the focus.
             f.Form->Focus().SetFocused(f.Second);
             f.KeyDown(VK_ESCAPE);
         },
         1},
        {"Escape when it is not", [](TButtonFixture& f) { f.KeyDown(VK_ESCAPE); }, 0},
        {"Enter with Ctrl",
         [](TButtonFixture& f) {
             f.First->SetDefault(true);
             f.KeyStroke(Screens::TInputKind::KeyDown, VK_RETURN, Screens::ModCtrl);
         },
         0},
        {"Enter when the default is disabled",
         [](TButtonFixture& f) {
             f.First->SetDefault(true);
             f.First->SetEnabled(false);
             f.KeyDown(VK_RETURN);
         },
         0},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so the focus, flags and count left by the case before are
        // put back first. Without this, a case that disabled First or made it the default would
        // change the results of those after it.
        Form->Focus().SetFocused(nullptr);
        First->SetDefault(false);
        First->SetCancel(false);
        First->SetEnabled(true);
        Clicks.Count = 0;
        // Sets the cases a second apart on the fixture's clock, so that presses at the same spot
        // do not follow each other at the same moment.
        ClockMs += 1000;
        c.Act(*this);
        EXPECT_EQ(Clicks.Count, c.Clicks) << c.What;
    }
}

TEST_F(TButtonFixture, ItsFaceIsRaisedPressedWhileHeldAndFramedWhileEnterWouldClickIt) {
    const auto corner = [this] { return PixelAt(10, 10); };
    // The last pixel inside First: 10 + 75 - 1 = 84 across and 10 + 25 - 1 = 34 down. Both lambdas
    // read the pixel anew at each call, so they show the state after the latest step.
    const auto farCorner = [this] { return PixelAt(84, 34); };
    EXPECT_EQ(corner(), SystemPixel(Graphics::clBtnHighlight));
    EXPECT_EQ(farCorner(), SystemPixel(Graphics::cl3DDkShadow));
    EXPECT_EQ(PixelAt(40, 14), SystemPixel(Graphics::clBtnFace));
    // A press focuses it, which frames it: the face starts a pixel in.
    Down(20, 20);
    EXPECT_EQ(corner(), SystemPixel(Graphics::clWindowFrame)) << "focused";
    // The frame now takes the pixel at (10, 10), so the edge that tells pressed from raised is
    // read one pixel further in, at (11, 11).
    EXPECT_EQ(PixelAt(11, 11), SystemPixel(Graphics::clBtnShadow)) << "pressed";
    // The button is still held here; leaving it is enough to raise the face again, before any
    // release.
    Move(20, 100);
    EXPECT_EQ(PixelAt(11, 11), SystemPixel(Graphics::clBtnHighlight)) << "up again off the button";
    Up(20, 100);
    First->SetDefault(true);
    // The press above left First focused, which frames it by itself. Clearing the focus shows that
    // being the default is enough for the frame.
    Form->Focus().SetFocused(nullptr);
    EXPECT_EQ(corner(), SystemPixel(Graphics::clWindowFrame)) << "the default";
    Form->Focus().SetFocused(Second);
    // First is still the default, yet loses its frame: the frame follows whichever button Enter
    // would click, and that is now Second, whose top left pixel is (100, 10).
    EXPECT_EQ(corner(), SystemPixel(Graphics::clBtnHighlight)) << "another button takes Enter";
    EXPECT_EQ(PixelAt(100, 10), SystemPixel(Graphics::clWindowFrame)) << "the focused one shows it does";
}

TEST_F(TButtonFixture, AFormFileKeepsWhatDiffersFromTheDefaultsOnly) {
    // The fixture's own buttons go first, so that the form holds just the two read from the text.
    // First and Second are not used again in this test.
    delete First;
    delete Second;
    const std::string written = ReadAndWriteBack(
        "  object Ok: TButton\n    Left = 8\n    Top = 8\n    Width = 75\n    Height = 25\n"
        "    Caption = 'OK'\n    Default = True\n    ModalResult = 1\n  end\n"
        "  object No: TButton\n    Left = 90\n    Top = 8\n    Width = 75\n    Height = 25\n"
        "    Cancel = True\n    Caption = '&No'\n    TabStop = False\n  end\n");
    // Cancel and TabStop do not appear, since Ok leaves them at their defaults. The lines are
    // compared in order, so a change in the order of writing fails here too.
    EXPECT_EQ(Testing::ObjectLines(written, "Ok"),
              (std::vector<std::string>{"Left = 8", "Top = 8", "Width = 75", "Height = 25", "Caption = 'OK'",
                                        "Default = True", "ModalResult = 1"}))
        << written;
    // The other way round: Cancel and TabStop differ from their defaults and are kept, while
    // Default and ModalResult are left out.
    EXPECT_EQ(Testing::ObjectLines(written, "No"),
              (std::vector<std::string>{"Left = 90", "Top = 8", "Width = 75", "Height = 25", "Cancel = True",
                                        "Caption = '&No'", "TabStop = False"}))
        << written;
}

TEST_F(TButtonFixture, AScreenReaderReadsAPushButtonWhoseClickGivesTheFormItsResult) {
    First->SetModalResult(Controls::mrRetry);
    const Controls::TAccessibleDescription description = First->DescribeAccessible();
    EXPECT_EQ(description.Role, Controls::TAccessibleRole::PushButton);
    // The name is the caption "&First" without its accelerator mark.
    EXPECT_EQ(description.Name, "First");
    EXPECT_EQ(description.Actions, std::vector<std::string>{"click"});
    // The argument is an index into the Actions list above, where "click" stands at 0.
    EXPECT_TRUE(First->DoAccessibleAction(0));
    // The action has the effects of a real click: OnClick runs once and the form takes the
    // button's modal result.
    EXPECT_EQ(Clicks.Count, 1);
    EXPECT_EQ(Form->ModalResult(), Controls::mrRetry);
    First->SetEnabled(false);
    EXPECT_FALSE(First->DoAccessibleAction(0)) << "a disabled button does nothing";
}

}  // namespace
