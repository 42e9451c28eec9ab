// Entries on a headless form, driven through the input router as a user types, points and
// pastes: editing keys, the mouse, the clipboard with outside text, bounds, undo, overwrite,
// scrolling, what is shown (password, selection, caret), the form file and the screen reader.
#include <gtest/gtest.h>

#include <string>

#include "forms/FreshComposition.h"
#include "stdctrls/ControlTestSupport.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/EntryText.h"
#include "vcl/stdctrls/Label.h"

namespace {

using Screens::ModCtrl;
using Screens::ModShift;
using Screens::TInputKind;
using Stdctrls::TEdit;
using namespace Messages;

// Receiver for the entry's OnChange: a count shows a notification that comes twice or not at all,
// which comparing the text alone would not.
struct TChangeCounter : System::TObject {
    int Count = 0;
    void Changed(System::TObject*) { ++Count; }
};

// GoogleTest builds a new fixture for each test, so the text, caret, overwrite mode and count
// start over between tests but carry on from case to case inside one.
struct TEditFixture : Testing::TControlFixture {
    // The entry covers x 10 to 160 and y 10 to 31 on the form, and the pointer tests rely on it:
    // (14, 20) lies just past the start of the text and (150, 20) near the right edge.
    TEdit* Edit = Place<TEdit>(10, 10, 150, 21);
    TChangeCounter Changes;

    TEditFixture() {
        // The event points at the counter held by this fixture, so the counter has to last as long
        // as the entry can still change.
        Edit->OnChange = System::TNotifyEvent(&Changes, &TChangeCounter::Changed);
        Form->Focus().SetFocused(Edit);
    }
    // Sends the key's down and up by key code and no character, so it serves editing keys and
    // shortcuts; text has to go through Type.
    void Press(unsigned key, unsigned modifiers = 0) {
        KeyStroke(TInputKind::KeyDown, key, modifiers);
        KeyStroke(TInputKind::KeyUp, key, modifiers);
    }
    // Typed as a keyboard types: each character arrives as a key event of its own.
    void Type(const std::u32string& text) {
        // The flag says whether Alt is held; false makes it plain typing, true an accelerator.
        for (char32_t ch : text) Key(ch, false);
    }
    std::string Selected() const { return Edit->SelText(); }
};

TEST_F(TEditFixture, EditingKeysChangeTheTextAndTheSelectionAsTheTableSays) {
    // The key is pressed first and the text typed after it, so {VK_LEFT, ModShift, U"p!"} extends
    // the selection once more and then types over it. Key 0 presses nothing.
    struct Step {
        unsigned Key;
        unsigned Modifiers;
        std::u32string Typed;  // typed after the key, if any
    };
    // Caret counts characters while Text holds UTF-8 bytes: the case beyond ASCII ends at caret 3
    // though its text is six bytes long.
    struct Case {
        const char* What;
        std::vector<Step> Steps;
        std::string Text, Selection;
        int Caret;
    };
    // Two traces. "Hello" with Shift+Left twice selects "lo"; "p" replaces it, giving "Help", and
    // "!" goes in at caret 4, leaving 5. In the undo case with Backspace, "ab" and Left put the
    // caret at 1, "c" gives "acb", two Backspaces leave "b", and "d" gives "db"; one undo takes
    // that whole run back to "ab" with the caret at 1, restoring the "a" that was there before the
    // run.
    const Case cases[] = {
        {"typing", {{0, 0, U"Hello"}}, "Hello", "", 5},
        {"Shift+Left extends, typing replaces", {{0, 0, U"Hello"}, {VK_LEFT, ModShift, U""}, {VK_LEFT, ModShift, U"p!"}},
         "Help!", "", 5},
        {"Left collapses a selection to its start", {{0, 0, U"abc"}, {VK_HOME, ModShift, U""}, {VK_LEFT, 0, U"x"}},
         "xabc", "", 1},
        {"Home, Shift+End selects", {{0, 0, U"one two"}, {VK_HOME, 0, U""}, {VK_END, ModShift, U""}}, "one two",
         "one two", 7},
        {"Ctrl+Left by words", {{0, 0, U"one two three"}, {VK_LEFT, ModCtrl, U""}, {VK_LEFT, ModCtrl | ModShift, U""}},
         "one two three", "two ", 4},
        {"Ctrl+Right by words", {{0, 0, U"one two"}, {VK_HOME, 0, U""}, {VK_RIGHT, ModCtrl, U"X"}}, "one Xtwo", "", 5},
        {"Backspace and Delete", {{0, 0, U"abcd"}, {VK_BACK, 0, U""}, {VK_HOME, 0, U""}, {VK_DELETE, 0, U""}}, "bc", "",
         0},
        {"Ctrl+Backspace takes a word", {{0, 0, U"one two"}, {VK_BACK, ModCtrl, U""}}, "one ", "", 4},
        {"Ctrl+A selects all", {{0, 0, U"all of it"}, {'A', ModCtrl, U""}}, "all of it", "all of it", 9},
        {"Insert overwrites", {{0, 0, U"abcd"}, {VK_HOME, 0, U""}, {VK_INSERT, 0, U"XY"}}, "XYcd", "", 2},
        {"characters beyond ASCII", {{0, 0, U"h\u00e9\u4e2d"}, {VK_LEFT, ModShift, U""}}, "h\xC3\xA9\xE4\xB8\xAD",
         "\xE4\xB8\xAD", 3},
        {"undo undoes the typing, then the undo", {{0, 0, U"abc"}, {'Z', ModCtrl, U""}, {'Z', ModCtrl, U"!"}}, "abc!",
         "", 4},
        {"undo takes back typing with the characters Backspace took in it",
         {{0, 0, U"ab"}, {VK_LEFT, 0, U"c"}, {VK_BACK, 0, U""}, {VK_BACK, 0, U"d"}, {'Z', ModCtrl, U""}}, "ab", "", 1},
        {"undo after a selection deleted brings it back",
         {{0, 0, U"abc"}, {VK_LEFT, ModShift, U""}, {VK_BACK, 0, U""}, {'Z', ModCtrl, U""}}, "abc", "", 2},
    };
    for (const Case& c : cases) {
        Edit->SetText("");
        // Overwrite mode outlasts SetText, and the "Insert overwrites" case leaves it on. Left so,
        // the later case that types "c" between "a" and "b" would replace the "b".
        if (Edit->Overwrite()) Press(VK_INSERT);
        for (const Step& step : c.Steps) {
            if (step.Key) Press(step.Key, step.Modifiers);
            Type(step.Typed);
        }
        EXPECT_EQ(Edit->Text(), c.Text) << c.What;
        EXPECT_EQ(Selected(), c.Selection) << c.What;
        // Checked apart from the selection, since an empty selection says nothing of where the
        // caret stands.
        EXPECT_EQ(Edit->CaretOffset(), c.Caret) << c.What;
    }
}

// The label's accelerator and the typed letter are the same "n", so only Alt decides whether it is
// text or moves the focus.
TEST_F(TEditFixture, PlainLettersGoToTheEntryAndAltLettersStillReachAccelerators) {
    auto* label = Place<Stdctrls::TLabel>(10, 40, 50, 15);
    auto* other = Place<TEdit>(10, 60, 100, 21);
    label->SetCaption("&Name");
    label->SetFocusControl(other);
    Type(U"n");
    EXPECT_EQ(Edit->Text(), "n");
    EXPECT_TRUE(Edit->Focused());
    Key(U'n', true);
    EXPECT_TRUE(other->Focused());
    // The entry had the focus when Alt+N arrived, so this shows that the accelerator was not typed
    // into it as well.
    EXPECT_EQ(Edit->Text(), "n");
}

TEST_F(TEditFixture, ThePointerPlacesTheCaretDragsASelectionAndADoubleClickTakesAWord) {
    Edit->SetText("alpha beta gamma");
    // Any height inside the entry's 10 to 31 does, as it holds a single line.
    const int y = 20;
    // The text starts at 13, the entry's left edge plus 3, so 14 is one pixel into the first
    // letter and nearest to offset 0.
    Click(14, y);
    EXPECT_EQ(Edit->CaretOffset(), 0);
    EXPECT_EQ(Edit->SelLength(), 0);
    // Presses close in time count up to double and triple clicks, so each independent press below
    // first moves the clock well on.
    ClockMs += 2000;  // no double click
    Down(14, y);
    // The move between press and release makes the drag: it starts at offset 0 and ends right of
    // the last letter, so all 16 characters are taken.
    Move(150, y);
    Up(150, y);
    EXPECT_EQ(Selected(), "alpha beta gamma");
    ClockMs += 2000;
    // The middle of the text lies in "beta".
    const int middle = 10 + 3 + Edit->Canvas()->TextWidth("alpha be");
    // The x is measured with the entry's own canvas, so it falls between "be" and "ta" whatever
    // font is in use.
    Click(middle, y);
    // 100 ms keeps the next click in the same series, which makes it the second one and takes the
    // word.
    ClockMs += 100;
    Click(middle, y);
    EXPECT_EQ(Selected(), "beta");
    ClockMs += 100;
    Click(middle, y);
    EXPECT_EQ(Selected(), "alpha beta gamma") << "a third click takes the line";
    ClockMs += 2000;
    // Only the press is sent, so the collapse is seen to come with the button going down and not
    // with its release. The text is 16 characters long, so a press right of it puts the caret at
    // 16.
    Input(TInputKind::MouseDown, 150, y);
    EXPECT_EQ(Edit->SelLength(), 0) << "a plain press collapses";
    EXPECT_EQ(Edit->CaretOffset(), 16);
    // With Shift it extends from the caret.
    Input(TInputKind::MouseUp, 150, y);
    ClockMs += 2000;
    // The event is filled in by hand so that Shift travels with the press. The caret at 16 serves
    // as the anchor, and a press at offset 0 therefore selects everything between.
    Screens::TInputEvent press;
    press.Kind = TInputKind::MouseDown;
    press.Window = Form->WindowId();
    press.Pos = {14, y};
    press.Modifiers = ModShift;
    // The event carries the test's own clock, which was just moved on, so this press does not
    // count as a further click of the earlier series.
    press.TimeMs = ClockMs;
    Forms::Application->DispatchInput(press);
    EXPECT_EQ(Selected(), "alpha beta gamma");
}

TEST_F(TEditFixture, TheKeyboardsFocusSelectsTheWholeTextThePointersPlacesTheCaretWhereItPoints) {
    // 80 letters and "end" make 83 characters, far wider than the box, so that selecting all of it
    // would also scroll.
    Edit->SetText(std::string(80, 'w') + "end");
    // The fixture focuses the entry, so the focus is taken away first; Tab then has to bring it
    // back.
    Form->Focus().SetFocused(nullptr);
    KeyStroke(TInputKind::KeyDown, VK_TAB);
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Edit->SelLength(), 83);
    // Unfocused again, so that the click below is what gives the focus and its way of doing so can
    // be told from Tab's.
    Form->Focus().SetFocused(nullptr);
    // Set anew, it shows its start; a press there puts the caret there, not in the text scrolled
    // to its end as selecting all of it would.
    Edit->SetText(std::string(80, 'v') + "end");
    ClockMs += 2000;
    Click(14, 20);
    // Had the press selected the whole text, as Tab does, this would be 83.
    EXPECT_EQ(Edit->SelLength(), 0);
    EXPECT_EQ(Edit->CaretOffset(), 0);
    EXPECT_EQ(Edit->ScrollOffset(), 0);
}

TEST_F(TEditFixture, PastedOutsideTextIsMadeOneBoundedLineAndAPasswordIsNeitherCopiedNorCut) {
    Screens::TScreenBackend& screen = Forms::Application->Screen();
    struct Case {
        const char* What;
        std::string Clipboard;
        int MaxLength;
        std::string Expected;
    };
    // In the second case \xFF is not valid UTF-8 and becomes U+FFFD, the bytes EF BF BD; the NUL
    // is dropped, "x" stays and the line break ends the text. The explicit length keeps the NUL in
    // the string, which a plain literal would end at. In the last case 8 << 20 bytes arrive and
    // EntryTextLimit characters stay.
    const Case cases[] = {
        {"plain", "pasted", 0, "pasted"},
        {"invalid UTF-8, NUL and a second line", std::string("ok\xFF\0x\nsecond", 13), 0, "ok\xEF\xBF\xBDx"},
        {"beyond MaxLength", "abcdefgh", 5, "abcde"},
        {"megabytes", std::string(8 << 20, 'm'), 0, std::string(Stdctrls::EntryTextLimit, 'm')},
    };
    for (const Case& c : cases) {
        Edit->SetText("");
        // Set for every case, so that the bound of 5 does not reach the next one. 0 sets no bound
        // of the entry's own, and EntryTextLimit still holds.
        Edit->SetMaxLength(c.MaxLength);
        screen.SetClipboardText(c.Clipboard);
        Press('V', ModCtrl);
        EXPECT_EQ(Edit->Text(), c.Expected) << c.What;
    }
    Edit->SetMaxLength(0);
    Edit->SetText("secret");
    // A marker: a copy or cut that went through would have replaced it.
    screen.SetClipboardText("before");
    Edit->SetPasswordChar("*");
    Press('A', ModCtrl);
    Press('C', ModCtrl);
    Press('X', ModCtrl);
    EXPECT_EQ(screen.ClipboardText(), "before");
    EXPECT_EQ(Edit->Text(), "secret");
    // The selection made by Ctrl+A outlasts the change of password character, so Ctrl+X cuts the
    // whole text without selecting it again.
    Edit->SetPasswordChar("");
    Press('X', ModCtrl);
    EXPECT_EQ(screen.ClipboardText(), "secret");
    EXPECT_EQ(Edit->Text(), "");
    // Shift+Insert pastes as Ctrl+V does, here the text just cut.
    Press(VK_INSERT, ModShift);
    EXPECT_EQ(Edit->Text(), "secret");
}

TEST_F(TEditFixture, SelectingOffersThePrimarySelectionAndTheMiddleButtonPastesItWhereItPoints) {
    Screens::TScreenBackend& screen = Forms::Application->Screen();
    using Screens::TSelection;
    const int y = 20;
    struct Case {
        const char* What;
        const char* Password;
        std::string Primary;  // what the selection offers after a drag over the whole text
    };
    const Case cases[] = {
        {"a drag offers what it selects", "", "alpha beta"},
        {"a password is not offered", "*", "before"},
    };
    for (const Case& c : cases) {
        // A marker that a drag over the password must leave in place and a drag over plain text
        // must replace.
        screen.SetSelectionText(TSelection::Primary, "before");
        // Set before the drag, since the selection is offered while it is being made.
        Edit->SetPasswordChar(c.Password);
        Edit->SetText("alpha beta");
        ClockMs += 2000;
        Down(14, y);
        Move(150, y);
        Up(150, y);
        EXPECT_EQ(screen.SelectionText(TSelection::Primary, 100), c.Primary) << c.What;
        EXPECT_EQ(screen.ClipboardText(), "") << c.What << ": the clipboard is left as it was";
    }
    Edit->SetPasswordChar("");
    // The last drag ran from offset 0 to 10, so its anchor is 0: Shift+Home brings the caret back
    // to the anchor and selects nothing, and Shift+Right then takes just "a". With an anchor at 10
    // the two keys would give "lpha beta".
    Press(VK_HOME, ModShift);
    Press(VK_RIGHT, ModShift);
    EXPECT_EQ(screen.SelectionText(TSelection::Primary, 100), "a") << "keys offer their selection too";

    // Pressed after "alpha", the middle button puts the primary selection there.
    screen.SetSelectionText(TSelection::Primary, " middle\nsecond line");
    ClockMs += 2000;
    // The right edge of "alpha" in the window: the entry's left at 10, 3 for border and margin,
    // then the measured width.
    const int afterAlpha = 10 + 3 + Edit->Canvas()->TextWidth("alpha");
    Down(afterAlpha, y, Screens::TInputButton::Middle);
    Up(afterAlpha, y, Screens::TInputButton::Middle);
    // The primary selection is made one line like any outside text, so " middle" goes in with its
    // leading space and "second line" is left out.
    EXPECT_EQ(Edit->Text(), "alpha middle beta");
    Edit->SetReadOnly(true);
    ClockMs += 2000;
    Down(afterAlpha, y, Screens::TInputButton::Middle);
    EXPECT_EQ(Edit->Text(), "alpha middle beta") << "a read-only entry takes nothing";
    // Unfocused, the press focuses it without selecting it all, which would offer its own text.
    Edit->SetReadOnly(false);
    // With the entry unfocused, the middle press has to focus it and paste in one go.
    Form->Focus().SetFocused(nullptr);
    Edit->SetText("own");
    screen.SetSelectionText(TSelection::Primary, "+outside");
    ClockMs += 2000;
    Down(150, y, Screens::TInputButton::Middle);
    // The press lies right of "own", so the paste goes in at its end. Had focusing selected all,
    // "own" would have become the primary selection and would have been pasted in place of
    // "+outside".
    EXPECT_EQ(Edit->Text(), "own+outside");
    EXPECT_TRUE(Edit->Focused());
}

TEST_F(TEditFixture, ReadOnlyAndMaxLengthRefuseWhatDoesNotFitAndOnChangeTellsEachChange) {
    Type(U"abc");
    // One notification for each character typed, not one for the run.
    EXPECT_EQ(Changes.Count, 3);
    Edit->SetMaxLength(4);
    // Of "def" only "d" fits within 4 characters. The refused "e" and "f" change nothing and so
    // are not told, which leaves the count at 4.
    Type(U"def");
    EXPECT_EQ(Edit->Text(), "abcd");
    EXPECT_EQ(Changes.Count, 4);
    Edit->SetReadOnly(true);
    // Typing, deleting and pasting are tried in turn, since each is a way in that the read-only
    // entry has to refuse.
    Type(U"x");
    Press(VK_BACK);
    Forms::Application->Screen().SetClipboardText("y");
    Press('V', ModCtrl);
    EXPECT_EQ(Edit->Text(), "abcd");
    EXPECT_EQ(Changes.Count, 4);
    // ReadOnly holds back the user, not the program: a text set in code still changes the entry
    // and is told.
    Edit->SetText("set in code");
    EXPECT_EQ(Changes.Count, 5);
}

TEST_F(TEditFixture, ALongTextScrollsToKeepTheCaretInTheBox) {
    Type(std::u32string(60, U'w'));
    EXPECT_GT(Edit->ScrollOffset(), 0);
    // The entry's bounds less a two-pixel border on each side, so that the border does not count
    // as ink.
    const Types::TRect box{10 + 2, 10 + 2, 10 + 150 - 2, 10 + 21 - 2};
    // The caret is in the box: a column of the window text colour.
    const Types::TRect ink = InkBox(box, Graphics::clWindow);
    EXPECT_LE(ink.Right, box.Right);
    Press(VK_HOME);
    EXPECT_EQ(Edit->ScrollOffset(), 0);
    Press(VK_END);
    EXPECT_GT(Edit->ScrollOffset(), 0);
    // The caret was at the end of a scrolled text; a text that fits again must not stay shifted
    // out of view.
    Edit->SetText("short");
    EXPECT_EQ(Edit->ScrollOffset(), 0);
}

TEST_F(TEditFixture, RightToLeftAlignmentPutsTheTextAgainstTheRightEdgeAndThePointerFindsItThere) {
    // Unfocused, the entry draws no caret, so the ink measured below is that of the letters alone.
    Form->Focus().SetFocused(nullptr);
    Edit->SetText("abc");
    const Types::TRect box{12, 12, 158, 29};
    const Types::TRect leftToRight = InkBox(box, Graphics::clWindow);
    Edit->SetBiDiMode(Controls::bdRightToLeft);
    const Types::TRect rightToLeft = InkBox(box, Graphics::clWindow);
    // The box spans 12 to 158. Left-aligned, "abc" must end before 60; against the right edge it
    // must start after 110, so the two ranges cannot be mistaken for each other.
    EXPECT_LT(leftToRight.Right, 60);
    EXPECT_GT(rightToLeft.Left, 110);
    // Same width, so the letters moved as a whole.
    EXPECT_EQ(rightToLeft.Width(), leftToRight.Width());
    ClockMs += 2000;
    // The alignment changes where the text stands, not the order of Latin letters: offset 0 is
    // still at the left of "abc" and 3 at its right.
    Click(rightToLeft.Left - 1, 20);
    EXPECT_EQ(Edit->CaretOffset(), 0);
    ClockMs += 2000;
    Click(rightToLeft.Right + 2, 20);
    EXPECT_EQ(Edit->CaretOffset(), 3);
}

TEST_F(TEditFixture, APasswordShowsItsCharacterTheSelectionItsColourOnlyWhileFocused) {
    const Types::TRect box{12, 12, 158, 29};
    Edit->SetPasswordChar("*");
    // "iii" and "WWW" have as many letters but very different widths, so equal ink shows that the
    // stars alone are drawn and the letters' widths do not show through.
    Edit->SetText("iii");
    Form->Focus().SetFocused(nullptr);
    const Types::TRect narrow = InkBox(box, Graphics::clWindow);
    Edit->SetText("WWW");
    EXPECT_EQ(InkBox(box, Graphics::clWindow), narrow) << "both are three stars";

    Edit->SetPasswordChar("");
    Edit->SelectAll();
    // Looks for one pixel of the highlight colour in the box. The mask drops the top byte, so that
    // only the colour is compared. It paints anew at each call and so sees the state just set.
    auto highlighted = [&] {
        const Graphics::TPixelImage& image = Painted();
        for (int y = box.Top; y < box.Bottom; ++y)
            for (int x = box.Left; x < box.Right; ++x)
                if ((image.Pixel(x, y) & 0x00FFFFFF) == SystemPixel(Graphics::clHighlight)) return true;
        return false;
    };
    EXPECT_FALSE(highlighted()) << "HideSelection hides it while unfocused";
    Form->Focus().SetFocused(Edit);
    Edit->SelectAll();
    EXPECT_TRUE(highlighted());
    EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form));
    // The entry still has its selection from before; only the property and the focus change, so
    // the colour must come from HideSelection being off.
    Edit->SetHideSelection(false);
    Form->Focus().SetFocused(nullptr);
    EXPECT_TRUE(highlighted());
}

TEST_F(TEditFixture, AFormFileKeepsWhatDiffersFromTheDefaultsAndItsTextComesInAsOutsideText) {
    // The fixture's entry goes first, so that the form written back holds only what the file
    // brings. Edit must not be used after this.
    delete Edit;
    const std::string written = ReadAndWriteBack(
        "  object Edit1: TEdit\n    Left = 8\n    Top = 8\n    Width = 121\n    Height = 21\n"
        "    MaxLength = 8\n    PasswordChar = '*'\n    ReadOnly = True\n    TabOrder = 1\n"
        "    Text = 'ab'#255'c'#0'd'#13#10'second'\n  end\n"
        "  object Edit2: TEdit\n    Left = 8\n    Top = 40\n    Width = 121\n    Height = 21\n"
        "    Text = 'Edit2'\n  end\n");
    // #255 is a character and stays, #0 is dropped, and the line break ends the text, so "second"
    // is gone. What is left is five characters, within the MaxLength of 8.
    EXPECT_EQ(Testing::ObjectLines(written, "Edit1"),
              (std::vector<std::string>{"Left = 8", "Top = 8", "Width = 121", "Height = 21", "MaxLength = 8",
                                        "PasswordChar = '*'", "ReadOnly = True", "TabOrder = 1",
                                        "Text = 'ab'#255'cd'"}))
        << written;
    // The five are Left, Top, Width, Height and Text; a property at its default would add a line.
    EXPECT_EQ(Testing::ObjectLines(written, "Edit2").size(), 5u) << written;
}

TEST_F(TEditFixture, AScreenReaderHearsAnEntryNamedByItsHintNeverByItsText) {
    // Text and hint differ only in the case of one letter, so the comparison below tells which of
    // them was read out.
    Edit->SetText("password");
    Edit->SetHint("Password");
    const Controls::TAccessibleDescription description = Edit->DescribeAccessible();
    EXPECT_EQ(description.Role, Controls::TAccessibleRole::Entry);
    EXPECT_EQ(description.Name, "Password");
    // States is a set of bits, of which only the focused one is looked at; the fixture's
    // constructor gave the entry the focus.
    EXPECT_TRUE(description.States & Controls::asFocused);
}

}  // namespace
