// Combo boxes on a headless form, driven through the input router: the list dropped as a popup
// window past the form's edge and chosen from by pointer, keys and wheel, the entry of csDropDown
// with its limit, the look in both schemes, the form file and the screen reader's role.
#include <gtest/gtest.h>

#include "forms/FreshComposition.h"
#include "stdctrls/ControlTestSupport.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/stdctrls/ComboBox.h"

namespace {

using Stdctrls::TComboBox;
using namespace Messages;

// Drives one combo box by pointer, keys and wheel, and checks its choice, its text, the events it
// raises and the popup window of its list. The fixture fills the box with ten colours and binds
// its three events to the log, whose counters tell how often each was raised. Input for the form
// goes through the inherited helpers; input for the dropped list needs that window's own id and
// client coordinates. The id can be had only while the list is down, so a test that needs it
// afterwards must keep a copy.
class TComboLog : public System::TObject {
public:
    void Changed(System::TObject*) { ++Changes; }
    void Selected(System::TObject*) { ++Selects; }
    void Clicked(System::TObject*) { ++Clicks; }
    int Changes = 0, Selects = 0, Clicks = 0;
};

// A csDropDownList of ten colours near the form's bottom at (20, 120), 120 x 21: its list of eight
// rows of 16 (132 high) drops to screen y 50 + 141 = 191, past the form's bottom at 200.
struct TComboBoxFixture : Testing::TControlFixture {
    using Testing::TFormFixture::Click;
    using Testing::TFormFixture::KeyStroke;
    TComboBox* Combo = Place<TComboBox>(20, 120, 120, 21);
    TComboLog Log;

    TComboBoxFixture() {
        // The tests start from the style without an entry; the one about typed text switches to
        // csDropDown itself.
        Combo->SetStyle(Stdctrls::csDropDownList);
        // Tests rely on this order: Blue is 2, Yellow 5, Black 6, and only those two names begin
        // with B.
        Combo->Items()->SetText("Red\nGreen\nBlue\nCyan\nMagenta\nYellow\nBlack\nWhite\nGray\nOrange\n");
        Combo->OnChange = System::TNotifyEvent(&Log, &TComboLog::Changed);
        Combo->OnSelect = System::TNotifyEvent(&Log, &TComboLog::Selected);
        Combo->OnClick = System::TNotifyEvent(&Log, &TComboLog::Clicked);
    }
    // Input in another of the application's windows (the dropped list's), in its client pixels.
    void InputTo(Screens::TWindowId window, Screens::TInputKind kind, int x, int y) {
        // Builds the event by hand, as the target is a window other than the form. Each event is
        // stamped a second after the last, so two presses in a row are not taken for a double
        // click.
        Screens::TInputEvent event;
        event.Kind = kind;
        event.Window = window;
        event.Pos = {x, y};
        event.TimeMs = ClockMs += 1000;
        Forms::Application->DispatchInput(event);
    }
    // Sends a move before the press, as a real pointer would, then the release at the same point.
    void ClickIn(Screens::TWindowId window, int x, int y) {
        for (auto kind : {Screens::TInputKind::MouseMove, Screens::TInputKind::MouseDown, Screens::TInputKind::MouseUp})
            InputTo(window, kind, x, y);
    }
    // Sends the key down alone; the box acts on that, so no test here needs the key up.
    void Press(unsigned key, unsigned modifiers = 0) { KeyStroke(Screens::TInputKind::KeyDown, key, modifiers); }
    void Wheel(Screens::TWindowId window, int x, int y, int delta) {
        Screens::TInputEvent event;
        event.Kind = Screens::TInputKind::Wheel;
        event.Window = window;
        event.Pos = {x, y};
        event.WheelDelta = delta;
        Forms::Application->DispatchInput(event);
    }
    // Gives 0 while no list is down.
    Screens::TWindowId ListWindow() const { return Combo->DropDownForm() ? Combo->DropDownForm()->WindowId() : 0; }
};

TEST_F(TComboBoxFixture, AClickDropsTheListAsAPopupWindowPastTheFormsEdgeAndAClickInItChooses) {
    Click(60, 130);
    ASSERT_TRUE(Combo->DroppedDown());
    // Kept because ListWindow no longer gives this id once the list is closed, and the check that
    // the window went needs it.
    const Screens::TWindowId list = ListWindow();
    const Screens::TWindowSettings* settings = Headless->Settings(list);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->Popup);
    // The form's client area starts at screen (100, 50), and the box ends at 120 + 21 = 141 in it.
    // The height of 132 is eight rows of 16 and a border of 2 at top and bottom.
    EXPECT_EQ(settings->Bounds, Types::Bounds(100 + 20, 50 + 141, 120, 132));
    EXPECT_GT(settings->Bounds.Bottom, FormTop + FormHeight) << "the list reaches past its form";
    EXPECT_EQ(Forms::Application->ActiveForm(), Form.get()) << "the form keeps the focus";
    EXPECT_TRUE(Combo->Focused());

    // The list shows its items in its own window.
    Forms::Application->PaintPendingForms();
    const Graphics::TPixelImage* shown = Headless->WindowImage(list);
    ASSERT_NE(shown, nullptr);
    // Counts the pixels of the first row, y 2 to 17, that differ from the window colour; more than
    // ten are taken as text.
    int ink = 0;
    for (int y = 2; y < 2 + 16; ++y)
        for (int x = 4; x < 60; ++x)
            ink += (shown->Pixel(x, y) & 0x00FFFFFF) != SystemPixel(Graphics::clWindow);
    EXPECT_GT(ink, 10) << "the first row holds text";

    // The pointer over a row marks it; a click there chooses it and closes the list.
    InputTo(list, Screens::TInputKind::MouseMove, 30, 2 + 16 * 2 + 8);
    EXPECT_EQ(Combo->ItemIndex(), -1) << "hovering chooses nothing yet";
    ClickIn(list, 30, 2 + 16 * 2 + 8);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Headless->Settings(list), nullptr) << "its window went";
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(Combo->GetText(), "Blue");
    // One choice by the user raises each of the three events exactly once.
    EXPECT_EQ(Log.Changes, 1);
    EXPECT_EQ(Log.Selects, 1);
    EXPECT_EQ(Log.Clicks, 1);

    // A press elsewhere closes the list without a choice.
    Click(60, 130);
    ASSERT_TRUE(Combo->DroppedDown());
    // A point on the form outside both the box, which starts at y = 120, and the list below it.
    Click(150, 20);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->ItemIndex(), 2);
    EXPECT_EQ(Log.Changes, 1);
}

TEST_F(TComboBoxFixture, KeysStepThroughTheItemsAndDriveTheDroppedList) {
    Form->Focus().SetFocused(Combo);
    // The rows form one sequence: each key acts on what the row before left, so a row cannot be
    // moved or dropped without changing those after it.
    struct Case {
        unsigned Key, Modifiers;
        int ItemIndex;
        bool Dropped;
    };
    // From no choice, Down goes to item 0. Page Down goes from 0 to 7, the last of the eight rows
    // in view. In the dropped list two Ups move the mark from 7 to 5, and only Return makes that
    // the choice. After F4 the mark moves to 6, but Escape keeps 5.
    const Case cases[] = {
        {VK_DOWN, 0, 0, false},  {VK_DOWN, 0, 1, false}, {VK_UP, 0, 0, false},
        {VK_END, 0, 9, false},   {VK_HOME, 0, 0, false}, {VK_NEXT, 0, 7, false},
        {VK_DOWN, Screens::ModAlt, 7, true},   // Alt+Down drops the list
        {VK_UP, 0, 7, true},     {VK_UP, 0, 7, true},    // the list's mark moves, the choice waits
        {VK_RETURN, 0, 5, false},
        {VK_F1 + 3, 0, 5, true}, {VK_DOWN, 0, 5, true},  {VK_ESCAPE, 0, 5, false},  // F4 drops, Escape leaves it
    };
    for (const Case& c : cases) {
        Press(c.Key, c.Modifiers);
        EXPECT_EQ(Combo->ItemIndex(), c.ItemIndex) << c.Key;
        EXPECT_EQ(Combo->DroppedDown(), c.Dropped) << c.Key;
    }
    EXPECT_EQ(Combo->GetText(), "Yellow");
    // The six keys before the list drops change the choice once each, and Return adds the seventh.
    EXPECT_EQ(Log.Changes, 7) << "each choice the user made, and none while the list was down";
    // A typed letter picks the next item it begins.
    Key(U'b', false);
    // The search starts after the current item: from Yellow at 5 the next B is Black at 6, and
    // from there it goes round past the end to Blue at 2. Upper and lower case count as the same.
    EXPECT_EQ(Combo->GetText(), "Black");
    Key(U'B', false);
    EXPECT_EQ(Combo->GetText(), "Blue");
}

TEST_F(TComboBoxFixture, TheWheelStepsTheChoiceOrScrollsTheDroppedList) {
    Combo->SetItemIndex(3);
    // One notch is 120 and a negative delta moves down the list, so this goes from 3 to 4; the 240
    // below is two notches up, back to 2.
    Wheel(Form->WindowId(), 60, 130, -120);
    EXPECT_EQ(Combo->ItemIndex(), 4);
    Wheel(Form->WindowId(), 60, 130, 240);
    EXPECT_EQ(Combo->ItemIndex(), 2);
    Click(60, 130);
    ASSERT_TRUE(Combo->DroppedDown());
    // The list box is the drop-down form's first child; the cast gives null if it is of another
    // type, and the ASSERT then ends the test.
    auto* list = dynamic_cast<Stdctrls::TListBox*>(Combo->DropDownForm()->Controls(0));
    ASSERT_NE(list, nullptr);
    Wheel(ListWindow(), 30, 40, -120);
    // With eight of ten rows in view the top row can go no further than 10 - 8 = 2. The choice
    // stays, as the wheel over the list only scrolls.
    EXPECT_EQ(list->TopIndex(), 2) << "ten items, eight in view";
    EXPECT_EQ(Combo->ItemIndex(), 2);
}

TEST_F(TComboBoxFixture, AnEntryTakesTypedTextUpToItsLimitAndFindsTheItemItNames) {
    Combo->SetStyle(Stdctrls::csDropDown);
    Form->Focus().SetFocused(Combo);
    for (char32_t ch : U"Gree") Key(ch, false);
    EXPECT_EQ(Combo->GetText(), "Gree");
    // The start of a name is not enough; the item is found only when the whole text equals it.
    EXPECT_EQ(Combo->ItemIndex(), -1);
    Key(U'n', false);
    EXPECT_EQ(Combo->ItemIndex(), 1) << "the text names an item";
    Press(VK_BACK);
    EXPECT_EQ(Combo->GetText(), "Gree");
    // Five letters and one Backspace make six changes; finding the item adds none of its own.
    EXPECT_EQ(Log.Changes, 6);
    // Clicking the entry types; only the button drops the list.
    Click(40, 130);
    EXPECT_FALSE(Combo->DroppedDown());
    // The box ends at x = 140, so x = 130 is on the button, while x = 40 above is in the entry.
    Click(130, 130);
    EXPECT_TRUE(Combo->DroppedDown());
    // Closes the list first, so that the typing below goes to the entry alone.
    Press(VK_ESCAPE);
    Combo->SetText("");
    Combo->SetMaxLength(3);
    // Six characters are typed and three stay; in UTF-8 those three take nine bytes, so a limit in
    // bytes would have cut after the first.
    for (char32_t ch : U"한국어입니다") Key(ch, false);
    EXPECT_EQ(Combo->GetText(), "한국어") << "the limit counts characters, not bytes";
}

TEST_F(TComboBoxFixture, ItsFaceTakesTheSchemesColoursAndAFocusedListShowsItsChoiceSelected) {
    // Without the focus the face would not show its choice in the highlight colour that is checked
    // below.
    Form->Focus().SetFocused(Combo);
    Combo->SetItemIndex(0);
    for (double scale : {1.0, 2.0}) {
        Form->SetDeviceScale(Graphics::TDeviceScale::OfFactor(scale));
        // Both factors are whole numbers, so the cast loses nothing and each logical point can be
        // multiplied by s.
        const int s = static_cast<int>(scale);
        for (Graphics::TColorScheme scheme : {Graphics::TColorScheme::Light, Graphics::TColorScheme::Dark}) {
            Graphics::SetColorScheme(scheme);
            Combo->Invalidate();
            const std::string what = "scale " + std::to_string(s) + " scheme " + std::to_string(static_cast<int>(scheme));
            EXPECT_EQ(PixelAt(20 * s, 130 * s), SystemPixel(Graphics::clBtnShadow)) << what << " border";
            // x = 110 lies right of the short text "Red" and left of the arrow, so the pixel is
            // plain background of the choice.
            EXPECT_EQ(PixelAt(110 * s, 130 * s), SystemPixel(Graphics::clHighlight)) << what << " selected choice";
            EXPECT_EQ(PixelAt(20 * s + 120 * s - 10 * s, 130 * s), SystemPixel(Graphics::clBtnText)) << what << " arrow";
            EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form)) << what;
        }
    }
    Graphics::SetColorScheme(Graphics::TColorScheme::Light);
}

TEST_F(TComboBoxFixture, AFormFileKeepsTheItemsAfterTheIndexThatPointsIntoThem) {
    // The form would otherwise write this box out too, beside the two read below.
    delete Combo;
    const std::string written = ReadAndWriteBack(
        "  object ComboBox1: TComboBox\n    Left = 8\n    Top = 8\n    Width = 145\n    Height = 21\n"
        "    Style = csDropDownList\n    ItemIndex = 1\n    Items.Strings = (\n      'One'\n      'Two')\n  end\n"
        "  object ComboBox2: TComboBox\n    Left = 8\n    Top = 40\n    Width = 145\n    Height = 21\n"
        "    Text = 'Free text'\n  end\n");
    // ItemIndex is read before any item exists, so it has to be held until the strings arrive. The
    // Text line, absent from the input, shows that it then picked 'Two'.
    const std::vector<std::string> expected{"Left = 8",         "Top = 8",   "Width = 145",        "Height = 21",
                                            "Style = csDropDownList", "ItemIndex = 1", "Text = 'Two'", "Items.Strings = (",
                                            "'One'",            "'Two')"};
    EXPECT_EQ(Testing::ObjectLines(written, "ComboBox1"), expected) << written;
    const std::vector<std::string> second{"Left = 8", "Top = 40", "Width = 145", "Height = 21", "Text = 'Free text'"};
    EXPECT_EQ(Testing::ObjectLines(written, "ComboBox2"), second) << written;
}

TEST_F(TComboBoxFixture, AScreenReaderReadsAComboBoxByItsChoice) {
    Combo->SetItemIndex(4);
    const Controls::TAccessibleDescription description = Combo->DescribeAccessible();
    EXPECT_EQ(description.Role, Controls::TAccessibleRole::ComboBox);
    // The name is the text of the chosen item, here index 4.
    EXPECT_EQ(description.Name, "Magenta");
}

}  // namespace
