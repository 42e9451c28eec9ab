// List boxes on a headless form, driven through the input router: the keys that move the
// selection, type-ahead, single, multiple and extended selection by pointer and keys, scrolling by
// the wheel and the scroll bar, sorting, only the rows in view drawn however long the list, the
// selection's colours in both schemes and at scale 2, the form file and the screen reader's role.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <vector>

#include "forms/FreshComposition.h"
#include "rtl/Exception.h"
#include "stdctrls/ControlTestSupport.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/stdctrls/ListBox.h"

namespace {

using Stdctrls::TListBox;
using Messages::VK_DOWN;

// Drives a list box on a headless form and checks what the user would see. The log class collects
// what the list reports, the fixture fills a list of known geometry and turns rows, wheel notches
// and text into input events, and the tests read back ItemIndex, TopIndex, the selected rows or
// the painted pixels. Input goes through the application's dispatcher, so focus, pointer capture
// and the fixture's clock are part of what is exercised. A test that changes the item list, the
// mode or the colour scheme does so on top of the fixture's 100 rows, and the scheme must be put
// back because it outlives the test.
class TListLog : public System::TObject {
public:
    // Counts notifications without looking at the sender; the key test compares this number with
    // the changes it saw in ItemIndex.
    void Clicked(System::TObject*) { ++Clicks; }
    // Keeps the row indices in the order they were painted, repeats included, so a test can judge
    // both which rows were drawn and how often.
    void DrawItem(Controls::TWinControl*, int index, Types::TRect, Stdctrls::TOwnerDrawState) { Drawn.push_back(index); }
    int Clicks = 0;
    std::vector<int> Drawn;
};

// The zero padding to five digits makes alphabetical and numeric order agree for indices up to
// 99999. Such a name takes 10 characters and the terminator, so it fits the 16 bytes.
std::string ItemName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "Item %05d", i);
    return name;
}

// A list of 100 rows of 16 at (10, 10), 150 x 100: inside its border 146 x 96, six rows in view,
// with its scroll bar along the right.
struct TListBoxFixture : Testing::TControlFixture {
    using Testing::TFormFixture::KeyStroke;
    TListBox* List = Place<TListBox>(10, 10, 150, 100);
    TListLog Log;

    TListBoxFixture() {
        // The fixed owner-drawn style lets the row height be set to 16, so pixel positions follow
        // from row numbers instead of from a font.
        List->SetStyle(Stdctrls::lbOwnerDrawFixed);
        List->SetItemHeight(16);
        Fill(100);
        // Connected after the fill, so nothing raised while the rows were added can reach the log.
        List->OnClick = System::TNotifyEvent(&Log, &TListLog::Clicked);
        // Key events go to the focused control, so without this the key tests would not reach the
        // list.
        Form->Focus().SetFocused(List);
    }
    void Fill(int count) {
        // The update bracket groups the clear and the additions into one change, which matters for
        // the test that fills 100000 rows.
        List->Items()->BeginUpdate();
        List->Items()->Clear();
        for (int i = 0; i < count; ++i) List->Items()->Add(ItemName(i));
        List->Items()->EndUpdate();
    }
    // The middle of the row shown at `row` in view.
    static int RowY(int row) { return 10 + 2 + row * 16 + 8; }
    // Sends a whole click as move, press and release at one point, with the same modifiers on all
    // three. Coordinates are the form's, not the list's.
    void ClickWith(int x, int y, unsigned modifiers) {
        for (Screens::TInputKind kind : {Screens::TInputKind::MouseMove, Screens::TInputKind::MouseDown,
                                          Screens::TInputKind::MouseUp}) {
            Screens::TInputEvent event;
            event.Kind = kind;
            event.Window = Form->WindowId();
            event.Pos = {x, y};
            event.Modifiers = modifiers;
            // The clock moves on a second per event, a shared count that later events in the same
            // test continue from.
            event.TimeMs = ClockMs += 1000;  // never a double click
            Forms::Application->DispatchInput(event);
        }
    }
    void Wheel(int x, int y, int delta) {
        Screens::TInputEvent event;
        event.Kind = Screens::TInputKind::Wheel;
        event.Window = Form->WindowId();
        event.Pos = {x, y};
        event.WheelDelta = delta;
        Forms::Application->DispatchInput(event);
    }
    // Sends the key press without a release; the keys tested here act on the press.
    void Press(unsigned key, unsigned modifiers = 0) { KeyStroke(Screens::TInputKind::KeyDown, key, modifiers); }
    // Feeds the text one byte at a time as a character of its own, so it has to be plain ASCII.
    void Type(const char* text) {
        for (const char* c = text; *c; ++c) Key(static_cast<char32_t>(*c), false);
    }
};

TEST_F(TListBoxFixture, KeysMoveTheSelectionAndKeepItInView) {
    // The expected values build on one another. Six rows are in view, so Page Down from row 0 goes
    // to row 5, the last one visible, and the next one to row 10 with rows 5 to 10 showing. Page
    // Up then returns to row 5, the top one in view. End gives 99 with 94 on top, since 100 - 6 =
    // 94.
    struct Case {
        unsigned Key;
        int ItemIndex, TopIndex;
    };
    using namespace Messages;
    // From nothing selected, each key in turn.
    const Case cases[] = {
        {VK_DOWN, 0, 0},   {VK_DOWN, 1, 0}, {VK_UP, 0, 0},     {VK_NEXT, 5, 0}, {VK_NEXT, 10, 5},
        {VK_PRIOR, 5, 5},  {VK_END, 99, 94}, {VK_DOWN, 99, 94}, {VK_HOME, 0, 0}, {VK_UP, 0, 0},
    };
    int clicks = 0;
    for (const Case& c : cases) {
        // Taken before the key so that a key with no effect, such as Down on row 99 or Up on row
        // 0, does not raise the expected count. Of the ten keys, eight change the selection.
        const int before = List->ItemIndex();
        Press(c.Key);
        EXPECT_EQ(List->ItemIndex(), c.ItemIndex) << c.Key;
        EXPECT_EQ(List->TopIndex(), c.TopIndex) << c.Key;
        if (List->ItemIndex() != before) ++clicks;
    }
    EXPECT_EQ(Log.Clicks, clicks) << "OnClick hears each change the user makes, and only those";
}

TEST_F(TListBoxFixture, TypedLettersFindTheFirstItemTheyBeginAndTheSameLetterSteps) {
    // Replaces the 100 rows with five, at indices 0 to 4. The mixed case matters: a typed "b" has
    // to find "Banana".
    List->Items()->SetText("apple\napricot\nBanana\nblueberry\ncherry\n");
    struct Case {
        const char* Typed;
        int PauseMs;  // before typing
        int Expected;
    };
    // Letters typed without a pause add up, so "b" then "l" looks for "bl" and moves from 2 to 3.
    // After 1500 ms the search starts afresh. Repeating "a" steps from apple to apricot and wraps
    // back to apple, and an "x" that matches nothing leaves the selection on 4.
    const Case cases[] = {
        {"b", 0, 2},    {"l", 0, 3},    // "bl"
        {"a", 1500, 0}, {"a", 0, 1},    // the same letter again steps on
        {"a", 0, 0},    {"ch", 1500, 4}, {"x", 1500, 4},  // nothing begins with x
    };
    for (const Case& c : cases) {
        // Moves the simulated clock instead of sleeping, so the pause costs no real time.
        Headless->AdvanceClock(c.PauseMs);
        Type(c.Typed);
        EXPECT_EQ(List->ItemIndex(), c.Expected) << c.Typed;
    }
}

TEST_F(TListBoxFixture, PointerAndKeysSelectOneManyOrARange) {
    // One action and the complete selection expected after it. Rows count from the top of the view
    // and equal item indices here, because these steps do not scroll the list.
    struct Step {
        int Row;            // clicked row, or -1 for the key below
        unsigned Modifiers;
        unsigned Key;
        std::vector<int> Selected;
    };
    struct Case {
        const char* What;
        bool Multi, Extended;
        std::vector<Step> Steps;
    };
    const unsigned shift = Screens::ModShift, ctrl = Screens::ModCtrl;
    // In the extended case the Ctrl click on row 2 takes it out of 1 to 4 and also makes it the
    // new anchor. That is why Shift+Down then selects 2 and 3 and drops 1 and 4. Space on a row
    // already selected keeps it there, while in the plain multiple mode Space toggles the current
    // row.
    const Case cases[] = {
        {"single", false, false, {{2, 0, 0, {2}}, {4, ctrl, 0, {4}}, {-1, shift, VK_DOWN, {5}}}},
        {"multiple toggles", true, false,
         {{1, 0, 0, {1}}, {3, 0, 0, {1, 3}}, {1, 0, 0, {3}}, {-1, 0, Messages::VK_SPACE, {1, 3}}}},
        {"extended", true, true,
         {{1, 0, 0, {1}},
          {4, shift, 0, {1, 2, 3, 4}},
          {2, ctrl, 0, {1, 3, 4}},
          {-1, shift, VK_DOWN, {2, 3}},
          {5, 0, 0, {5}},
          {-1, 0, Messages::VK_SPACE, {5}}}},
    };
    for (const Case& c : cases) {
        // Both flags are set before the clearing, so a case starts empty in its own mode and
        // inherits nothing from the one before.
        List->SetMultiSelect(c.Multi);
        List->SetExtendedSelect(c.Extended);
        List->ClearSelection();
        for (const Step& step : c.Steps) {
            if (step.Row >= 0) ClickWith(40, RowY(step.Row), step.Modifiers);
            else Press(step.Key, step.Modifiers);
            std::vector<int> selected;
            // Reads the selection item by item over the whole list, so a stray selection outside
            // the view would show up too.
            for (int i = 0; i < List->Count(); ++i)
                if (List->Selected(i)) selected.push_back(i);
            EXPECT_EQ(selected, step.Selected) << c.What << " after row " << step.Row;
        }
    }
    // Dragging over the rows moves a single selection with the pointer, to the edge row beyond them.
    List->SetMultiSelect(false);
    // The pointer is moved there first and then pressed, so the drag starts on row 1 as a real one
    // would.
    Move(40, RowY(1));
    Down(40, RowY(1));
    Move(40, RowY(3));
    EXPECT_EQ(List->ItemIndex(), 3);
    // The point is well outside the list, which ends at (160, 110). The list still follows the
    // drag, and the selection stops at row 5, the last one in view.
    Move(300, 300);
    EXPECT_EQ(List->ItemIndex(), 5);
    Up(300, 300);
    Move(40, RowY(0));
    EXPECT_EQ(List->ItemIndex(), 5) << "once let go, moving selects nothing";
}

TEST_F(TListBoxFixture, TheWheelAndTheScrollBarScrollWithoutMovingTheSelection) {
    // Gives the scrolling something it must leave alone; row 1 stays selected even once the top
    // row is 7 and it is out of view.
    List->SetItemIndex(1);
    // The middle of the scroll bar: from the right edge at 160 go back 2 for the border and 8 for
    // half the bar's 16, which gives 150.
    const int barX = 10 + 150 - 2 - 8;
    struct Case {
        const char* What;
        void (*Act)(TListBoxFixture&, int barX);
        int TopIndex;
    };
    // The cases run on from one another. A notch is 120 and scrolls three rows, so 240 the other
    // way asks for 3 - 6 and stops at 0. The down arrow adds one, the track adds a page of six to
    // reach 7, and the up arrow takes one off.
    const Case cases[] = {
        {"a notch towards the user", [](TListBoxFixture& f, int) { f.Wheel(40, 50, -120); }, 3},
        {"two notches away", [](TListBoxFixture& f, int) { f.Wheel(40, 50, 240); }, 0},
        {"the down arrow", [](TListBoxFixture& f, int x) { f.ClickWith(x, 10 + 100 - 2 - 8, 0); }, 1},
        {"the track below the thumb", [](TListBoxFixture& f, int x) { f.ClickWith(x, 90, 0); }, 7},
        {"the up arrow", [](TListBoxFixture& f, int x) { f.ClickWith(x, 10 + 2 + 8, 0); }, 6},
    };
    for (const Case& c : cases) {
        c.Act(*this, barX);
        EXPECT_EQ(List->TopIndex(), c.TopIndex) << c.What;
        EXPECT_EQ(List->ItemIndex(), 1) << c.What;
    }
    // The thumb dragged to the bottom shows the last rows.
    List->SetTopIndex(0);
    // With the top row at 0 the thumb sits right under the up arrow, so 2 for the border, 16 for
    // the arrow and 2 more land just inside it.
    Move(barX, 10 + 2 + 16 + 2);
    Down(barX, 10 + 2 + 16 + 2);
    // Dragging far past the bar's end must stop at the last top row, 100 - 6 = 94.
    Move(barX, 300);
    Up(barX, 300);
    EXPECT_EQ(List->TopIndex(), 94);
    // A list with nothing to scroll leaves the wheel to its parent.
    Fill(3);
    // Three rows fit in the six in view, so the top row has nowhere to go.
    Wheel(40, 50, -120);
    EXPECT_EQ(List->TopIndex(), 0);
}

TEST_F(TListBoxFixture, OnlyTheRowsInViewAreDrawnHoweverLongTheList) {
    // The handler is called because the fixture chose an owner-drawn style; it records the index
    // and paints nothing itself.
    List->OnDrawItem = Stdctrls::TDrawItemEvent(&Log, &TListLog::DrawItem);
    Fill(100000);
    // Selecting a row below the view scrolls just far enough to show it as the last of six, hence
    // 49995 on top.
    List->SetItemIndex(50000);
    // Six whole rows in view, the selection's the last of them; a frame may be painted into each
    // of the window's buffers, but no row outside the view is drawn.
    auto drawnRows = [this] {
        // Emptied before painting, so the log holds this paint alone. The set then folds rows
        // drawn twice into one.
        Log.Drawn.clear();
        Painted();
        return std::set<int>(Log.Drawn.begin(), Log.Drawn.end());
    };
    EXPECT_EQ(drawnRows(), (std::set<int>{49995, 49996, 49997, 49998, 49999, 50000}));
    // The selection is already on the last row in view, so Page Down moves by five to 50005 and
    // leaves 50000 on top.
    Press(Messages::VK_NEXT);
    EXPECT_EQ(drawnRows(), (std::set<int>{50000, 50001, 50002, 50003, 50004, 50005}));
    // Six rows painted once into each of two buffers make 12; more would mean rows drawn without
    // need.
    EXPECT_LE(Log.Drawn.size(), 12u);
}

TEST_F(TListBoxFixture, TheSelectionTakesTheSchemesHighlightInWholeDevicePixels) {
    List->SetItemIndex(1);
    for (double scale : {1.0, 2.0}) {
        // PixelAt takes device pixels, so the logical points below are multiplied by the same
        // factor.
        Form->SetDeviceScale(Graphics::TDeviceScale::OfFactor(scale));
        const int s = static_cast<int>(scale);
        for (Graphics::TColorScheme scheme : {Graphics::TColorScheme::Light, Graphics::TColorScheme::Dark}) {
            Graphics::SetColorScheme(scheme);
            List->Invalidate();
            const std::string what = "scale " + std::to_string(s) + " scheme " + std::to_string(static_cast<int>(scheme));
            // Right of the text, inside the focus rectangle.
            EXPECT_EQ(PixelAt(130 * s, RowY(1) * s), SystemPixel(Graphics::clHighlight)) << what;
            // Row 2 is the unselected neighbour at the same x, which shows that the highlight
            // stops at its own row.
            EXPECT_EQ(PixelAt(130 * s, RowY(2) * s), SystemPixel(Graphics::clWindow)) << what;
            EXPECT_EQ(PixelAt(10 * s, 50 * s), SystemPixel(Graphics::clBtnShadow)) << what << " border";
            // The bar covers x from 142 to 158, and y 60 lies on the track between the thumb at
            // the top and the down arrow.
            EXPECT_EQ(PixelAt(152 * s, 60 * s), SystemPixel(Graphics::clScrollBar)) << what << " scroll bar track";
            EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form)) << what;
        }
    }
    // The scheme is global state, so it is put back for the checks below and for the tests that
    // run afterwards.
    Graphics::SetColorScheme(Graphics::TColorScheme::Light);
    // Text inks the rows that hold it.
    Form->SetDeviceScale(Graphics::TDeviceScale::OfFactor(1));
    // Row 2 is not selected, so its background is the window colour and whatever differs from it
    // inside the box is text.
    EXPECT_FALSE(InkBox({14, RowY(2) - 6, 100, RowY(2) + 6}, Graphics::clWindow).IsEmpty());
    // A standard list's rows are as high as its font's lines, and its looks may be kept.
    List->SetStyle(Stdctrls::lbStandard);
    // The height now comes from the font, so the test accepts a range instead of one number and
    // takes the row's middle from this rectangle.
    const Types::TRect row = List->ItemRect(1);
    EXPECT_GT(row.Height(), 8);
    EXPECT_LT(row.Height(), 24);
    for (int i = 0; i < 3; ++i) {
        List->Repaint();
        EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form));
    }
    EXPECT_EQ(PixelAt(10 + 130, 10 + (row.Top + row.Bottom) / 2), SystemPixel(Graphics::clHighlight));
}

TEST_F(TListBoxFixture, SortingPlacesItemsAndTheSelectionFollowsEditsOfTheList) {
    List->Items()->SetText("pear\nApple\nbanana\n");
    List->SetItemIndex(0);
    // Sorting moves pear from 0 to 2, and the selection has to move with the item instead of
    // staying at its old index.
    List->SetSorted(true);
    EXPECT_EQ(List->Items()->Text(), "Apple\nbanana\npear\n");
    EXPECT_EQ(List->ItemIndex(), 2) << "the selection stays with pear";
    // On a sorted list Add returns where the item went: cherry lands between banana and pear,
    // which pushes the selected pear to 3.
    EXPECT_EQ(List->Items()->Add("cherry"), 2);
    EXPECT_EQ(List->ItemIndex(), 3);
    // Removing Apple in front of the selection shifts pear back to 2, so the next deletion hits
    // pear itself.
    List->Items()->Delete(0);
    EXPECT_EQ(List->ItemIndex(), 2);
    List->Items()->Delete(2);
    EXPECT_EQ(List->ItemIndex(), -1) << "the selected item went";
    // Two items are left, so 7 is out of range and is refused with an exception instead of
    // answering false.
    EXPECT_THROW(List->Selected(7), Sysutils::EListError);
}

TEST_F(TListBoxFixture, AFormFileStoresItemsAsAStringListAndRefusesABadOne) {
    // Takes the fixture's list off the form before the form file is read; List dangles from here
    // on and must not be used below.
    delete List;
    const std::string written = ReadAndWriteBack(
        "  object ListBox1: TListBox\n    Left = 8\n    Top = 8\n    Width = 121\n    Height = 97\n"
        "    ItemHeight = 13\n    Items.Strings = (\n      'One'\n      'It''s two'\n      'Three')\n"
        "    MultiSelect = True\n    Sorted = True\n    TabOrder = 0\n  end\n");
    // Sorted = True shows in the result: "It's two" comes before "One", although the file had them
    // the other way round. The doubled quote is how a form file writes one quote inside a string.
    const std::vector<std::string> expected{"Left = 8", "Top = 8", "Width = 121", "Height = 97",
                                            "ItemHeight = 13", "Items.Strings = (", "'It''s two'", "'One'",
                                            "'Three')", "MultiSelect = True", "Sorted = True"};
    EXPECT_EQ(Testing::ObjectLines(written, "ListBox1"), expected) << written;

    auto* list = new TListBox(Form.get());
    list->SetName("ListBox2");
    list->SetParent(Form.get());
    // Caught by hand because the message has to be examined: it should name the property, the
    // reason and the line.
    try {
        Classes::ReadRootComponent(
            Classes::ParseTextForm("object Form1: TForm\n  object ListBox3: TListBox\n    Items.Strings = (\n"
                                   "      'a'\n      7)\n  end\nend\n"),
            Form.get());
        // Reached only when the number 7 in the string list did not make the reader throw.
        ADD_FAILURE() << "a list holding a number was read";
    } catch (const Sysutils::EReadError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Items.Strings"), std::string::npos) << message;
        EXPECT_NE(message.find("not a string"), std::string::npos) << message;
        EXPECT_NE(message.find("line"), std::string::npos) << message;
    }
}

// The description offered is the text of the selected item, here "Item 00003", and not its index.
TEST_F(TListBoxFixture, AScreenReaderReadsAListWithItsSelectedItem) {
    List->SetItemIndex(3);
    const Controls::TAccessibleDescription description = List->DescribeAccessible();
    EXPECT_EQ(description.Role, Controls::TAccessibleRole::List);
    EXPECT_EQ(description.Description, ItemName(3));
}

}  // namespace
