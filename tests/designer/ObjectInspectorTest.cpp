// The object inspector over a form file, driven through the input router as a user clicks and types.
#include <gtest/gtest.h>

#include "InspectorFixture.h"
#include "vcl/comctrls/PageControl.h"
#include "vcl/extctrls/Panel.h"
#include "vcl/extctrls/ScrollBox.h"
#include "vcl/forms/Image.h"
#include "FontFamilies.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/ComboBox.h"

namespace {

// Puts an object inspector on the host window and edits the sample form through it with simulated
// clicks and keys. A typical test inspects a component, finds a row by its property path, works
// its editor, and then compares the row's value, the live component and the text of the form file.
// Nested rows such as Font.Size have to be opened before they can be clicked, and a row must be
// scrolled into view first, because clicks go to real positions in the window. Edits add up within
// a test, since its steps share one form file.
struct TInspectorFixture : Testing::TDesignerFixture {
    // Owned by the host, so the fixture's base frees it and nothing here deletes it.
    Designer::TObjectInspector* Inspector = nullptr;

    TInspectorFixture() {
        Inspector = new Designer::TObjectInspector(Host.get());
        Inspector->SetParent(Host.get());
        Inspector->SetBounds(0, 0, 400, 500);
        Inspector->SetCallbacks(Callbacks());
    }
    Designer::TInspectorRow& RowOf(const std::string& path) {
        Designer::TInspectorRow* row = Inspector->Row(path);
        // Throwing ends the test with the missing path in its message, where a null row would be
        // dereferenced.
        if (!row) throw std::runtime_error("no row " + path);
        return *row;
    }
    std::size_t RowIndex(const Designer::TInspectorRow& row) const {
        const auto& rows = Inspector->Rows();
        // Gives the number of rows if the row is not in the list, so callers must pass one that
        // is.
        return static_cast<std::size_t>(std::find(rows.begin(), rows.end(), &row) - rows.begin());
    }
    // Scrolls the row into view, as a user would, and clicks its editor.
    void ClickEditor(Designer::TInspectorRow& row) {
        // The cast relies on each row being a direct child of its page's scroll box.
        static_cast<Extctrls::TScrollBox*>(row.Parent())->ScrollInView(&row);
        Forms::Application->PaintPendingForms();
        // The row must have an editor; one that only opens, like Font, has none and is clicked on
        // the row itself.
        Click(*row.Editor());
    }
    // Focuses the row's editor, as the keyboard does (a click would drop a list down).
    void FocusEditor(Designer::TInspectorRow& row) {
        // A failed ASSERT leaves only this helper; the calling test carries on with the failure
        // recorded.
        ASSERT_NE(row.Editor(), nullptr) << row.Property().Path;
        ASSERT_TRUE(Host->Focus().SetFocused(row.Editor())) << row.Property().Path;
    }
    // Opens the nested rows down to the path: "Font.Style" opens Font, then Font.Style.
    void OpenDownTo(const std::string& path) {
        // Opens from the outside in. For "Font.Style" the first dot is at 4, so "Font" is opened;
        // the next search finds none, and substr with npos yields the whole path, which is opened
        // last. A path without a dot is opened once.
        for (std::size_t dot = path.find('.'); ; dot = path.find('.', dot + 1)) {
            RowOf(path.substr(0, dot)).SetExpanded(true);
            if (dot == std::string::npos) return;
        }
    }
};

// How the user gives a row its new value.
enum class TGesture { Retype, TypeIntoList, StepDown, Check };

TEST_F(TInspectorFixture, EachKindOfPropertyIsEditedInItsEditorAndReachesTheComponentAndTheFormText) {
    struct Case {
        const char* Component;
        const char* Path;
        const char* OpenFirst;  // a nested row to expand before, or ""
        TGesture Gesture;
        const char* Typed;
        const char* Shown;    // the row's value afterwards
        const char* Written;  // a line of the form text afterwards
    };
    // The cases run in order on one form file. Text typed without quotes is quoted on the way in,
    // while text already quoted is read as a literal. $00123456 comes back in decimal as 1193046,
    // and a font size of 12 is stored as a height of -16, which is -(12 * 96 / 72).
    const Case cases[] = {
        {"OkButton", "Caption", "", TGesture::Retype, "Go on", "'Go on'", "Caption = 'Go on'"},
        {"OkButton", "Width", "", TGesture::Retype, "90", "90", "Width = 90"},
        {"OkButton", "Hint", "", TGesture::Retype, "'It''s'", "'It''s'", "Hint = 'It''s'"},
        {"OkButton", "BiDiMode", "", TGesture::StepDown, "", "bdRightToLeft", "BiDiMode = bdRightToLeft"},
        {"OkButton", "Default", "", TGesture::StepDown, "", "True", "Default = True"},
        {"OkButton", "Anchors.akRight", "Anchors", TGesture::Check, "", "True", "Anchors = [akLeft, akTop, akRight]"},
        {"Panel1", "Color", "", TGesture::TypeIntoList, "clRed", "clRed", "Color = clRed"},
        {"Panel1", "Color", "", TGesture::TypeIntoList, "$00123456", "1193046", "Color = 1193046"},
        {"Panel1", "Font.Name", "Font", TGesture::TypeIntoList, "DejaVu Sans", "'DejaVu Sans'",
         "Font.Name = 'DejaVu Sans'"},
        {"Panel1", "Font.Size", "Font", TGesture::Retype, "12", "12", "Font.Height = -16"},
        {"Panel1", "Font.Style.fsBold", "Font.Style", TGesture::Check, "", "True", "Font.Style = [fsBold]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Component) + "." + c.Path + " <- " + c.Typed);
        Inspector->Inspect(&Component(c.Component));
        // An empty string means the row is already visible.
        if (*c.OpenFirst) OpenDownTo(c.OpenFirst);
        Designer::TInspectorRow& row = RowOf(c.Path);
        ASSERT_TRUE(row.Visible());
        switch (c.Gesture) {
            case TGesture::Retype:
                ClickEditor(row);
                Retype(c.Typed);
                Press(Messages::VK_RETURN);
                break;
            case TGesture::TypeIntoList:
                FocusEditor(row);
                // The count is read once, before the first key, so the text shrinking under the
                // loop does not cut it short.
                for (std::size_t i = row.EditedText().size(); i > 0; --i) Press(Messages::VK_BACK);
                Type(c.Typed);
                Press(Messages::VK_RETURN);
                break;
            case TGesture::StepDown:
                FocusEditor(row);
                // No Enter follows: stepping to another list entry is enough to apply it.
                Press(Messages::VK_DOWN);
                break;
            case TGesture::Check: ClickEditor(row); break;
        }
        EXPECT_EQ(Inspector->ErrorText(), "");
        // The row is looked up again instead of reusing the reference from before the edit.
        EXPECT_EQ(RowOf(c.Path).Property().Value, c.Shown);
        EXPECT_NE(FormText().find(c.Written), std::string::npos) << FormText();
    }
    // The live components are checked too, after all the cases, so each property holds its last
    // edit: Color is $00123456 and no longer clRed.
    EXPECT_EQ(static_cast<Stdctrls::TButton&>(Component("OkButton")).Caption(), "Go on");
    EXPECT_EQ(static_cast<Extctrls::TPanel&>(Component("Panel1")).Font()->Size(), 12);
    EXPECT_EQ(static_cast<Extctrls::TPanel&>(Component("Panel1")).Color(), Graphics::TColor(0x00123456));
}

TEST_F(TInspectorFixture, AColoursSwatchShowsItAndAFontsNameIsChosenFromTheInstalledFamilies) {
    Inspector->Inspect(&Component("Panel1"));
    Designer::TInspectorRow& color = RowOf("Color");
    FocusEditor(color);
    for (std::size_t i = color.EditedText().size(); i > 0; --i) Press(Messages::VK_BACK);
    Type("clLime");
    Press(Messages::VK_RETURN);
    // The window's image shows the new colour only once the pending paint has run.
    Forms::Application->PaintPendingForms();
    // Aims at the middle of the swatch's width, 11 pixels below the row's top, and converts that
    // point to the host's coordinates, which the window image uses.
    const Types::TPoint swatch = HostPoint(color, {color.ValueLeft() + Designer::TInspectorRow::SwatchWidth / 2, 11});
    EXPECT_EQ(Headless->WindowImage(Host->WindowId())->Pixel(swatch.X, swatch.Y) & 0x00FFFFFF,
              Graphics::PixelFromRGB(Graphics::ColorToRGB(Graphics::clLime)) & 0x00FFFFFF);
    OpenDownTo("Font");
    Designer::TInspectorRow& name = RowOf("Font.Name");
    auto& list = static_cast<Stdctrls::TComboBox&>(*name.Editor());
    EXPECT_EQ(list.Items()->Count(), 0) << "fontconfig is asked only when the list is wanted";
    FocusEditor(name);
    Press(Messages::VK_DOWN, Screens::ModAlt);  // Alt+Down drops the list
    ASSERT_TRUE(list.DroppedDown());
    // From here on the test needs at least one installed font family.
    EXPECT_GT(list.Items()->Count(), 0);
    EXPECT_EQ(list.Items()->Count(), static_cast<int>(Designer::InstalledFontFamilies().size()));
    Press(Messages::VK_DOWN);
    Press(Messages::VK_RETURN);
    // Down and Enter pick from the dropped list. The panel's entry in the sample names no font, so
    // a changed name can only come from that choice.
    const std::string chosen = static_cast<Extctrls::TPanel&>(Component("Panel1")).Font()->Name();
    EXPECT_NE(chosen, "MS Sans Serif");
    EXPECT_EQ(name.Property().Value, "'" + chosen + "'");
}

TEST_F(TInspectorFixture, TheDesignerMayShowAnotherComponentFromInsideItsCallback) {
    Designer::TInspectorCallbacks callbacks = Callbacks();
    // A copy of the original callback, taken before the member is replaced; calling through the
    // member instead would make the new callback call itself.
    const auto apply = callbacks.ApplyProperty;
    callbacks.ApplyProperty = [&](Classes::TComponent& component, const std::string& path, const std::string& text) {
        const std::string error = apply(component, path, text);
        // Switches the inspector to another component while the edited row is still waiting for
        // its answer, which is the situation under test. The edit is applied first, so it must
        // still land on OkButton.
        Inspector->Inspect(&Component("Panel1"));
        return error;
    };
    Inspector->SetCallbacks(callbacks);
    Inspector->Inspect(&Component("OkButton"));
    ClickEditor(RowOf("Caption"));
    Retype("Moved on");
    Press(Messages::VK_RETURN);
    EXPECT_EQ(Inspector->Inspected(), &Component("Panel1"));
    EXPECT_EQ(static_cast<Stdctrls::TButton&>(Component("OkButton")).Caption(), "Moved on");
}

TEST_F(TInspectorFixture, APictureIsLoadedAndClearedThroughThePictureChooser) {
    const std::string file = WriteBitmap("glyph.bmp", 16, 12);
    // Captured by reference below, so assigning to it changes what the chooser answers next: "@"
    // and a path loads a file, "nil" clears the picture, and an empty text makes the chooser
    // return false, as a cancelled one does.
    std::string answer = "@" + file;
    Inspector->ChoosePicture = [&](Classes::TComponent&, const std::string& path, std::string& text) {
        EXPECT_EQ(path, "Picture");
        text = answer;
        return !answer.empty();
    };
    Inspector->Inspect(&Component("Image1"));
    auto& image = static_cast<Extctrls::TImage&>(Component("Image1"));
    ClickEditor(RowOf("Picture"));
    // The size is that of the bitmap written above.
    EXPECT_EQ(RowOf("Picture").Property().Value, "TBitmap 16 x 12");
    EXPECT_TRUE(RowOf("Picture").Property().Stored);
    ASSERT_NE(image.Picture()->Graphic(), nullptr);
    EXPECT_EQ(image.Picture()->Width(), 16);
    EXPECT_NE(FormText().find("Picture.Data"), std::string::npos);
    answer = "";
    ClickEditor(RowOf("Picture"));
    EXPECT_EQ(image.Picture()->Width(), 16) << "cancelled: nothing changes";
    answer = "nil";
    ClickEditor(RowOf("Picture"));
    EXPECT_EQ(RowOf("Picture").Property().Value, "(none)");
    EXPECT_EQ(FormText().find("Picture.Data"), std::string::npos);
    // A file that cannot be loaded has to leave the cleared picture as it is and name the file in
    // the error.
    answer = "@" + Folder + "/missing.png";
    ClickEditor(RowOf("Picture"));
    EXPECT_NE(Inspector->ErrorText().find("missing.png"), std::string::npos) << Inspector->ErrorText();
    EXPECT_EQ(RowOf("Picture").Property().Value, "(none)");
}

TEST_F(TInspectorFixture, ABadValueShowsTheReadersErrorAndAppliesNothingUntilEscapeTakesItBack) {
    struct Case {
        const char* Path;
        const char* Typed;
        const char* InError;  // part of the error shown
    };
    // A word for a number, a number far out of range, a string without its closing quote, and a
    // name that is no identifier. The first three errors must name the property, the last one the
    // rejected text.
    const Case cases[] = {
        {"Width", "wide", "Width"},
        {"Left", "1e99", "Left"},
        {"Caption", "'unclosed", "Caption"},
        {"Name", "Two words", "Two words"},
    };
    Inspector->Inspect(&Component("OkButton"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        // Taken anew for each case, so that a refused value can be shown to leave the whole form
        // text unchanged.
        const std::string before = FormText();
        Designer::TInspectorRow& row = RowOf(c.Path);
        // A copy, so it still holds the old value for the comparisons after the edit.
        const std::string value = row.Property().Value;
        ClickEditor(row);
        Retype(c.Typed);
        Press(Messages::VK_RETURN);
        EXPECT_NE(Inspector->ErrorText().find(c.InError), std::string::npos) << Inspector->ErrorText();
        EXPECT_FALSE(row.Error().empty());
        EXPECT_GT(row.Height(), Designer::TInspectorRow::RowHeight) << "the error shows under the value";
        // Needs a row that is not the last in the list; the next one must start exactly where the
        // taller row ends.
        EXPECT_EQ(Inspector->Rows()[RowIndex(row) + 1]->Top(), row.Top() + row.Height()) << "rows below make room";
        EXPECT_EQ(row.EditedText(), c.Typed) << "the text stays to be corrected";
        EXPECT_EQ(FormText(), before);
        EXPECT_EQ(row.Property().Value, value);
        // Escape drops the typed text and the error together, and the row returns to its normal
        // height, so the next case starts clean.
        Press(Messages::VK_ESCAPE);
        EXPECT_EQ(row.EditedText(), value);
        EXPECT_EQ(row.Error(), "");
        EXPECT_EQ(row.Height(), Designer::TInspectorRow::RowHeight);
        EXPECT_EQ(Inspector->ErrorText(), "");
    }
    EXPECT_EQ(Component("OkButton").Name(), "OkButton");
}

TEST_F(TInspectorFixture, LeavingARowAppliesItsTextAndTabMovesThroughTheRows) {
    Inspector->Inspect(&Component("OkButton"));
    ClickEditor(RowOf("Left"));
    Retype("20");
    // Nothing but Tab follows the typing, so it is the loss of focus that applies the 20.
    Press(Messages::VK_TAB);
    EXPECT_EQ(static_cast<Controls::TControl&>(Component("OkButton")).Left(), 20);
    EXPECT_TRUE(RowOf("Top").Editor()->Focused()) << "Tab goes to the next row";
    Press(Messages::VK_TAB);
    EXPECT_TRUE(RowOf("Width").Editor()->Focused());
    Press(Messages::VK_TAB, Screens::ModShift);
    EXPECT_TRUE(RowOf("Top").Editor()->Focused());
    // Three rows were left, Left, Top and Width, but only Left had new text.
    EXPECT_EQ(Applied, 1) << "leaving a row unchanged applies nothing";
}

TEST_F(TInspectorFixture, ValuesTheFormFileHoldsAreBoldAndFollowChanges) {
    Inspector->Inspect(&Component("OkButton"));
    auto bold = [&](const std::string& path) {
        const Designer::TInspectorRow& row = RowOf(path);
        // True only if the value is stored and also drawn bold. A false result would not tell
        // which part failed, so the unstored Hint is checked in two separate steps below.
        return row.Property().Stored && row.Editor()->Font()->Style().Contains(Graphics::TFontStyle::fsBold);
    };
    EXPECT_TRUE(bold("Caption"));
    EXPECT_TRUE(bold("Width"));
    EXPECT_FALSE(RowOf("Hint").Property().Stored);
    EXPECT_FALSE(RowOf("Hint").Editor()->Font()->Style().Contains(Graphics::TFontStyle::fsBold));
    ClickEditor(RowOf("Hint"));
    Retype("Says OK");
    Press(Messages::VK_RETURN);
    EXPECT_TRUE(bold("Hint"));
    EXPECT_FALSE(RowOf("Font").Property().Stored);
    RowOf("Font").SetExpanded(true);
    ClickEditor(RowOf("Font.Size"));
    Retype("10");
    Press(Messages::VK_RETURN);
    // Only the Stored flag is checked, not the bold face, because the Font row has no editor.
    // Setting Font.Size alone is what marks it.
    EXPECT_TRUE(RowOf("Font").Property().Stored) << "an object is bold when the file holds a part of it";
    // A change made elsewhere (an undo) shows after Refresh.
    static_cast<Controls::TControl&>(Component("OkButton")).SetHint("");
    // SetHint went straight to the component, past the inspector, so the row is read again only
    // here. An empty hint is no longer written to the file, and the row stops being stored.
    Inspector->Refresh();
    EXPECT_EQ(RowOf("Hint").EditedText(), "''");
    EXPECT_FALSE(RowOf("Hint").Property().Stored);
}

TEST_F(TInspectorFixture, NestedObjectsAndSetsOpenAndCloseByPointerAndKeys) {
    Inspector->Inspect(&Component("OkButton"));
    Designer::TInspectorRow& font = RowOf("Font");
    EXPECT_FALSE(RowOf("Font.Size").Visible());
    // The top of a row further down, used to measure how far opening Font pushes the rest.
    const int below = RowOf("ModalResult").Top();
    const Types::TRect box = font.ExpanderRect();
    // The point is relative to the row and lies just inside its expander box.
    Click(font, {box.Left + 4, box.Top + 4});
    EXPECT_TRUE(font.Expanded());
    EXPECT_TRUE(RowOf("Font.Size").Visible());
    EXPECT_FALSE(RowOf("Font.Style.fsBold").Visible()) << "a set inside stays closed";
    // Opening Font adds its six direct children. Font.Style counts as one of them, and its own
    // members add nothing while it is closed.
    EXPECT_EQ(RowOf("ModalResult").Top(), below + 6 * Designer::TInspectorRow::RowHeight) << "rows below move down";
    EXPECT_GT(RowOf("Font.Size").Top(), font.Top());
    // A click on the name half of the row gives it the focus, which the keys below need.
    Click(font, {font.ValueLeft() / 2, 5});
    EXPECT_TRUE(font.Focused()) << "a row without an editor takes the focus";
    Press(Messages::VK_LEFT);
    EXPECT_FALSE(font.Expanded());
    EXPECT_FALSE(RowOf("Font.Size").Visible());
    EXPECT_EQ(RowOf("ModalResult").Top(), below);
    Press(Messages::VK_RIGHT);
    EXPECT_TRUE(font.Expanded());
    // Sent as a character, unlike the arrow keys, so this covers the other way a row takes its
    // input.
    Type("-");
    EXPECT_FALSE(font.Expanded());
}

TEST_F(TInspectorFixture, TheEventsPageProposesTheUsualHandlerNameOnADoubleClick) {
    Inspector->Inspect(&Component("OkButton"));
    Designer::TInspectorRow& click = RowOf("OnClick");
    // A row sits in a scroll box and the scroll box on its page, hence two steps up.
    EXPECT_EQ(click.Parent()->Parent(), Inspector->EventsPage());
    EXPECT_EQ(RowOf("Caption").Parent()->Parent(), Inspector->PropertiesPage());
    // The events page has to be the visible one before its rows can be clicked.
    Inspector->Pages()->SetActivePage(Inspector->EventsPage());
    Forms::Application->PaintPendingForms();
    DoubleClick(*click.Editor());
    // The proposed name is the component's name followed by the event's name without "On":
    // OkButton and OnClick give OkButtonClick.
    EXPECT_EQ(click.EditedText(), "OkButtonClick");
    EXPECT_EQ(click.Property().Value, "OkButtonClick");
    EXPECT_TRUE(click.Property().Stored);
    EXPECT_NE(FormText().find("OnClick = OkButtonClick"), std::string::npos) << FormText();
    // A bound one keeps its name; a name typed binds another, and one that is no identifier is refused.
    DoubleClick(*click.Editor());
    EXPECT_EQ(click.Property().Value, "OkButtonClick");
    ClickEditor(RowOf("OnMouseDown"));
    // Plain typing is enough here, as the event is unbound and its entry starts empty.
    Type("Pressed");
    Press(Messages::VK_RETURN);
    EXPECT_NE(FormText().find("OnMouseDown = Pressed"), std::string::npos);
    ClickEditor(RowOf("OnMouseUp"));
    Type("not one");
    Press(Messages::VK_RETURN);
    EXPECT_NE(Inspector->ErrorText().find("not one"), std::string::npos) << Inspector->ErrorText();
    // The refused name must not leave even an empty entry for the event in the file.
    EXPECT_EQ(FormText().find("OnMouseUp"), std::string::npos);
}

TEST_F(TInspectorFixture, AScreenReaderReadsEachRowsNameAndValue) {
    Inspector->Inspect(&Component("OkButton"));
    const Controls::TAccessibleDescription caption = RowOf("Caption").DescribeAccessible();
    EXPECT_EQ(caption.Name, "Caption");
    EXPECT_EQ(caption.Description, "'OK'");
    // The editor holds the focus while a value is edited, so it has to carry the row's name
    // itself.
    EXPECT_EQ(RowOf("Caption").Editor()->DescribeAccessible().Name, "Caption");
    EXPECT_EQ(RowOf("Caption").Editor()->DescribeAccessible().Text.Text, "'OK'");
    const Controls::TAccessibleDescription font = RowOf("Font").DescribeAccessible();
    EXPECT_EQ(font.Name, "Font");
    // The states are bit flags, so each is tested with a mask: a closed Font row can be expanded
    // but is not expanded now.
    EXPECT_TRUE(font.States & Controls::asExpandable);
    EXPECT_FALSE(font.States & Controls::asExpanded);
    EXPECT_TRUE(RowOf("Font").DescribeAccessible().States & Controls::asFocusable);
}

TEST_F(TInspectorFixture, TypingIntoAValueAppliesNothingUntilEnter) {
    Inspector->Inspect(&Component("OkButton"));
    ClickEditor(RowOf("Caption"));
    Retype("abc");
    EXPECT_EQ(Applied, 0);
    // The row keeps the old value beside the typed text until Enter, and Pending tells that the
    // two differ.
    EXPECT_EQ(RowOf("Caption").Property().Value, "'OK'");
    EXPECT_TRUE(RowOf("Caption").Pending());
    Press(Messages::VK_RETURN);
    EXPECT_EQ(Applied, 1);
    EXPECT_FALSE(RowOf("Caption").Pending());
    EXPECT_EQ(RowOf("Caption").EditedText(), "'abc'") << "shown as the form file writes it";
}

}  // namespace

namespace {

TEST_F(TInspectorFixture, TheFormItselfIsInspectedAndChangedAsItsComponentsAre) {
    // The form goes through the same callbacks as its components; its title is a stored property
    // like a button's caption.
    Inspector->Inspect(&Component("Form1"));
    EXPECT_EQ(RowOf("Caption").Property().Value, "'Sample'");
    EXPECT_TRUE(RowOf("Caption").Property().Stored);
    ClickEditor(RowOf("Caption"));
    Retype("Settings");
    Press(Messages::VK_RETURN);
    EXPECT_EQ(File->Form().Caption(), "Settings");
    EXPECT_NE(FormText().find("Caption = 'Settings'"), std::string::npos);
    // Inspecting nothing is allowed and empties the list of rows.
    Inspector->Inspect(nullptr);
    EXPECT_TRUE(Inspector->Rows().empty());
}

}  // namespace
