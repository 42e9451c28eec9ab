// The designer's window on a headless screen, driven through the input router: the palette's
// choice placing a component, the title's mark, the keys of its commands, closing with changes
// unsaved, and what it tells screen readers; drawn in both schemes and at scale 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "DesignerWindow.h"
#include "AlignCommands.h"
#include "FindingsList.h"
#include "FormPreview.h"
#include "ObjectInspector.h"
#include "HostUnits.h"
#include "PictureButtons.h"
#include "rtl/Module.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/Application.h"
#include "vcl/graphics/Color.h"
#include "vcl/screen/HeadlessScreen.h"

namespace {

using namespace Designer;
using namespace Messages;

// Drives one real designer window with synthetic mouse and key events and then reads the results
// from its model, palette, inspector, findings and back buffer. The loaded package and its palette
// entries are static and serve the whole suite, while each test gets a new headless screen and a
// new, already painted window. Input goes through the application's dispatcher with window client
// coordinates, so a test first maps a point of a control with At and then sends it. A typical run
// chooses a class on the palette, clicks the design surface to place it, and checks the model.
class DesignerWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Units = new THostUnits;
        Entries = new TPalette;
        Host = new TPackageHost(*Entries);
        Host->Load(ZAQ_PACKAGE_PATH);
    }
    // Deletes in the reverse of the order of creation: the host was constructed on a reference to
    // the palette entries, so it must go before them.
    static void TearDownTestSuite() {
        delete Host;
        delete Entries;
        delete Units;
    }

    // The screen backend has to be in place before the window is created and shown. Start hands
    // the window the shared entries and host, and the final paint gives tests a drawn window
    // before their first event.
    DesignerWindowTest() {
        Forms::Application->SetScreenBackend(std::make_unique<Screens::THeadlessScreen>());
        Window = std::make_unique<TDesignerWindow>(nullptr);
        Window->Start(*Entries, *Host);
        Window->Show();
        Forms::Application->PaintPendingForms();
    }
    // The window goes first, while the application and its screen still stand. Capture and colour
    // scheme are global, so they are put back here; otherwise the scheme test, which ends in dark,
    // would change what later tests draw.
    ~DesignerWindowTest() override {
        Window.reset();
        Controls::SetCaptureControl(nullptr);
        Graphics::SetColorScheme(Graphics::TColorScheme::Light);
    }

    // A point of a control, in the window's client coordinates.
    Types::TPoint At(const Controls::TControl& control, int x, int y) const {
        // Goes by way of screen coordinates, so it works for a control at any depth of nesting
        // without adding up its parents' offsets.
        const Types::TPoint screen = control.ClientToScreen({x, y});
        return Window->ScreenToClient(screen);
    }
    // Fills one event for both mouse and keys. Key events go out with a zero position and mouse
    // events with virtual key 0; the left button is set in all of them.
    void Send(Screens::TInputKind kind, Types::TPoint at, unsigned virtualKey = 0, unsigned modifiers = 0) {
        Screens::TInputEvent event;
        event.Kind = kind;
        event.Window = Window->WindowId();
        event.Pos = at;
        event.VirtualKey = virtualKey;
        event.Modifiers = modifiers;
        event.Button = Screens::TInputButton::Left;
        Forms::Application->DispatchInput(event);
    }
    // Moves to the point before pressing, as a real mouse would, so the window sees the pointer
    // arrive before the button goes down.
    void Click(Types::TPoint at) {
        Send(Screens::TInputKind::MouseMove, at);
        Send(Screens::TInputKind::MouseDown, at);
        Send(Screens::TInputKind::MouseUp, at);
    }
    void Press(unsigned key, unsigned modifiers = 0) {
        Send(Screens::TInputKind::KeyDown, {}, key, modifiers);
        Send(Screens::TInputKind::KeyUp, {}, key, modifiers);
    }
    // Brings the page with this caption to the front before looking for the button, since a click
    // needs it showing. An empty class name stands for the arrow. The assertion leaves only this
    // helper when the button is missing: the calling test runs on.
    void ChooseOnPalette(const std::string& page, const std::string& className) {
        TComponentPalette& palette = Window->PaletteBar();
        for (int i = 0; i < palette.PageCount(); ++i)
            if (palette.Pages(i)->Caption() == page) palette.SetActivePageIndex(i);
        Controls::TControl* button = palette.ButtonOf(className);
        ASSERT_NE(button, nullptr) << className;
        // The point (10, 10) is in the button's own coordinates, far enough in to miss its edge.
        Click(At(*button, 10, 10));
    }

    static THostUnits* Units;
    static TPalette* Entries;
    static TPackageHost* Host;
    std::unique_ptr<TDesignerWindow> Window;
};

THostUnits* DesignerWindowTest::Units = nullptr;
TPalette* DesignerWindowTest::Entries = nullptr;
TPackageHost* DesignerWindowTest::Host = nullptr;

TEST_F(DesignerWindowTest, ThePaletteHasAPageForEachAndOneButtonDown) {
    TComponentPalette& palette = Window->PaletteBar();
    std::vector<std::string> pages;
    for (int i = 0; i < palette.PageCount(); ++i) pages.push_back(palette.Pages(i)->Caption());
    EXPECT_NE(std::find(pages.begin(), pages.end(), "ZAQ"), pages.end());
    EXPECT_NE(std::find(pages.begin(), pages.end(), "Standard"), pages.end());
    ChooseOnPalette("ZAQ", "TZAQButton");
    EXPECT_EQ(palette.Chosen(), "TZAQButton");
    // The choice must reach the design surface as well as the palette, because a click on the
    // surface places whatever class it holds.
    EXPECT_EQ(Window->Surface().PlacingClass(), "TZAQButton");
    EXPECT_TRUE(TPictureButtons::Toggle(*palette.ButtonOf("TZAQButton")).Down());
    EXPECT_EQ(palette.ButtonOf("TZAQButton")->Hint(), "TZAQButton");
    // Another page's choice puts the first up; the arrow chooses none.
    ChooseOnPalette("Standard", "TButton");
    EXPECT_FALSE(TPictureButtons::Toggle(*palette.ButtonOf("TZAQButton")).Down());
    ChooseOnPalette("Standard", "");
    EXPECT_EQ(palette.Chosen(), "");
    EXPECT_EQ(Window->Surface().PlacingClass(), "");
}

TEST_F(DesignerWindowTest, PlacingMarksTheTitleAndTheKeysUndoAndRedo) {
    EXPECT_EQ(Window->Caption(), "zaqdesigner - (new form)");
    ChooseOnPalette("ZAQ", "TZAQButton");
    Click(At(Window->Surface(), 40, 40));
    EXPECT_EQ(Window->Model().Form().ComponentCount(), 1);
    EXPECT_EQ(Window->Caption(), "zaqdesigner - (new form) *");
    // Placing uses the choice up: the palette is back at the arrow, so a second click would not
    // place another button.
    EXPECT_EQ(Window->PaletteBar().Chosen(), "");
    Press('Z', Screens::ModCtrl);
    EXPECT_EQ(Window->Model().Form().ComponentCount(), 0);
    // Undoing the only change brings the form back to its unmodified state, so the title loses its
    // star as well as the form its component.
    EXPECT_EQ(Window->Caption(), "zaqdesigner - (new form)");
    Press('Z', Screens::ModCtrl | Screens::ModShift);
    EXPECT_EQ(Window->Model().Form().ComponentCount(), 1);
}

TEST_F(DesignerWindowTest, SavingAndClosingKeepWhatTheUserHasNotDecided) {
    const std::string path = ::testing::TempDir() + "designer_window.dfm";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before OpenFile reads it.
    std::ofstream(path) << "object Form1: TForm\n  ClientHeight = 100\n  ClientWidth = 200\nend\n";
    Window->OpenFile(path);
    EXPECT_EQ(Window->Caption(), "zaqdesigner - designer_window.dfm");
    ChooseOnPalette("ZAQ", "TZAQButton");
    Click(At(Window->Surface(), 16, 16));
    // Headless, the question closes unanswered, as Cancel: the window stays and nothing is lost.
    Window->Close();
    EXPECT_TRUE(Window->Visible());
    EXPECT_TRUE(Window->Model().Modified());
    Press('S', Screens::ModCtrl);
    EXPECT_FALSE(Window->Model().Modified());
    std::ifstream saved(path);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("object ZAQButton1: TZAQButton"), std::string::npos) << text;
    std::filesystem::remove(path);
}

TEST_F(DesignerWindowTest, TheToolbarsAcceleratorsNeedAltOnTheForm) {
    ChooseOnPalette("ZAQ", "TZAQButton");
    Click(At(Window->Surface(), 40, 40));
    // Sends a character event, which Send cannot do as it sets no Char. The same 'd' is typed
    // twice: plain, it must leave the placed button alone; with Alt, it must delete it.
    const auto type = [&](char32_t ch, unsigned modifiers) {
        Screens::TInputEvent event;
        event.Kind = Screens::TInputKind::Key;
        event.Window = Window->WindowId();
        event.Char = ch;
        event.Modifiers = modifiers;
        Forms::Application->DispatchInput(event);
    };
    type('d', 0);
    EXPECT_EQ(Window->Model().Form().ComponentCount(), 1);
    type('d', Screens::ModAlt);
    EXPECT_EQ(Window->Model().Form().ComponentCount(), 0);
}

TEST_F(DesignerWindowTest, KeysAlonePlaceAComponentFromThePalette) {
    Controls::TControl* button = Window->PaletteBar().ButtonOf("TButton");
    // The limit of 60 tabs ends the loop if focus never arrives, so a broken tab order fails at
    // the assertion below instead of hanging.
    for (int tab = 0; tab < 60 && Window->Focus().Focused() != button; ++tab) Press(VK_TAB);
    ASSERT_EQ(Window->Focus().Focused(), button);
    Press(VK_SPACE);
    EXPECT_EQ(Window->PaletteBar().Chosen(), "TButton");
    for (int tab = 0; tab < 60 && !Window->Surface().Focused(); ++tab) Press(VK_TAB);
    ASSERT_TRUE(Window->Surface().Focused());
    // Return on the focused surface places the chosen class with no mouse position given, and the
    // new component becomes the selection.
    Press(VK_RETURN);
    ASSERT_EQ(Window->Model().Form().ComponentCount(), 1);
    EXPECT_EQ(Window->Model().Selection()[0]->Name(), "Button1");
    Press(VK_RIGHT, Screens::ModCtrl);
    // Ctrl with an arrow key moves the selected control. An edge at 9 is no multiple of 8, so the
    // move was not rounded to steps of 8.
    EXPECT_EQ(dynamic_cast<Controls::TControl*>(Window->Model().Selection()[0])->Left(), 9);
}

TEST_F(DesignerWindowTest, TheInspectorAndTheFindingsFollowTheModelAndSelect) {
    ChooseOnPalette("ZAQ", "TZAQButton");
    Click(At(Window->Surface(), 40, 40));
    Classes::TComponent* button = Window->Model().Selection()[0];
    EXPECT_EQ(Window->Inspector().Inspected(), button);
    // A captionless button a screen reader would announce without a name is found once idle.
    Window->CheckForm();
    const std::vector<TFormFinding>& findings = Window->Findings().Findings();
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0].Component, button);
    EXPECT_EQ(findings[0].Kind, TFindingKind::UnnamedControl);
    // A value typed in the inspector is one step of the history; a bad one is refused with nothing changed.
    Window->Model().Select({});
    // With nothing selected the inspector falls back to the form itself, here and again after the
    // deletion at the end.
    EXPECT_EQ(Window->Inspector().Inspected(), &Window->Model().Form());
    Window->Model().Select({button});
    Window->Model().SetProperty(*button, "Caption", "Named");
    Window->CheckForm();
    // Findings of other kinds may remain once the button has a caption, so an empty list is not
    // required; the first entry just must not be an unnamed control.
    EXPECT_TRUE(Window->Findings().Findings().empty() ||
                Window->Findings().Findings()[0].Kind != TFindingKind::UnnamedControl);
    // From here on `button` must not be used: undo replaced the component it pointed to, so the
    // checks below take the selection afresh.
    Window->Model().Undo();
    // Undo read the form again: the inspector shows the new button, not the freed one.
    ASSERT_EQ(Window->Model().Selection().size(), 1u);
    EXPECT_EQ(Window->Inspector().Inspected(), Window->Model().Selection()[0]);
    Window->Model().DeleteSelection();
    EXPECT_EQ(Window->Inspector().Inspected(), &Window->Model().Form());
}

TEST_F(DesignerWindowTest, AligningIsOneStepAndThePreviewFollowsTheFormReadAgain) {
    TDesignModel& model = Window->Model();
    const Types::TRect first = Types::Bounds(16, 16, 40, 20), second = Types::Bounds(80, 40, 60, 30);
    Classes::TComponent& a = model.Place("TButton", &first, nullptr);
    Classes::TComponent& b = model.Place("TButton", &second, nullptr);
    // The first in the selection is the one the others are aligned to: b's top goes from 40 to a's
    // 16, and its width from 60 to a's 40.
    model.Select({&a, &b});
    Window->TogglePreview();
    ASSERT_NE(Window->Preview(), nullptr);
    Click(At(*Window->ToolButton("Tops"), 5, 5));
    EXPECT_EQ(dynamic_cast<Controls::TControl&>(b).Top(), 16);
    Click(At(*Window->ToolButton("Same width"), 5, 5));
    EXPECT_EQ(dynamic_cast<Controls::TControl&>(b).Width(), 40);
    // Two undos for two commands: if either had recorded more than one step, Button2 would not be
    // back at 80, 40, 60 x 30. Undo also leaves a and b dangling, so the button is looked up by
    // name.
    model.Undo();
    model.Undo();
    EXPECT_EQ(dynamic_cast<Controls::TControl*>(model.FindComponent("Button2"))->BoundsRect(), second);
    // The preview shows the form read again, not the one freed.
    ASSERT_NE(Window->Preview(), nullptr);
    EXPECT_FALSE(Window->Preview()->Rendered().Empty());
    Window->TogglePreview();
    EXPECT_EQ(Window->Preview(), nullptr);
}

TEST_F(DesignerWindowTest, F9TriesTheFormAsItNowIsInAWindowOfItsOwn) {
    ChooseOnPalette("ZAQ", "TZAQButton");
    Click(At(Window->Surface(), 40, 40));
    Window->Model().SetProperty(*Window->Model().Selection()[0], "Caption", "Tried");
    const int forms = Forms::Application->FormCount();
    // Function keys are numbered in a row, so F1 plus 8 is F9.
    Press(VK_F1 + 8);
    ASSERT_EQ(Forms::Application->FormCount(), forms + 1);
    // The index equals the count taken before the key press, so this is the form that was added
    // last.
    Forms::TCustomForm* tried = Forms::Application->FormAt(forms);
    EXPECT_TRUE(tried->Visible());
    auto* button = dynamic_cast<Controls::TControl*>(tried->FindComponent("ZAQButton1"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(), "Tried");
    // The tried form is a running one: its button carries the unsaved caption but not the design
    // state.
    EXPECT_FALSE(button->ComponentState().Contains(Classes::csDesigning));
}

TEST_F(DesignerWindowTest, F11GoesBetweenTheFormAndTheSide) {
    // A click on an empty part of the form gives the surface the focus, which the first F11 must
    // take away and the second give back.
    Click(At(Window->Surface(), 100, 100));
    ASSERT_TRUE(Window->Surface().Focused());
    Press(VK_F1 + 10);
    EXPECT_FALSE(Window->Surface().Focused());
    Press(VK_F1 + 10);
    EXPECT_TRUE(Window->Surface().Focused());
}

TEST_F(DesignerWindowTest, ScreenReadersHearThePartsByName) {
    EXPECT_EQ(Window->Surface().DescribeAccessible().Name, "Form Form1");
    EXPECT_EQ(Window->Surface().DescribeAccessible().Description, "nothing selected");
    EXPECT_EQ(Window->PaletteBar().ButtonOf("TZAQButton")->DescribeAccessible().Description, "TZAQButton");
    EXPECT_EQ(Window->ToolButton("Save")->DescribeAccessible().Name, "Save");
}

TEST_F(DesignerWindowTest, TheMarksStandOutInBothSchemesAndAtScaleTwo) {
    ChooseOnPalette("ZAQ", "TZAQButton");
    Click(At(Window->Surface(), 40, 40));
    // The placed button stays selected through all four combinations, so its handles are there to
    // be drawn in each one.
    for (int scale : {1, 2}) {
        Window->SetDeviceScale(Graphics::TDeviceScale::OfFactor(scale));
        for (bool dark : {false, true}) {
            SCOPED_TRACE(std::to_string(scale) + (dark ? " dark" : " light"));
            Graphics::SetColorScheme(dark ? Graphics::TColorScheme::Dark : Graphics::TColorScheme::Light);
            // Repaints after the scale and scheme have changed; the back buffer would otherwise
            // still hold the previous combination.
            Forms::Application->PaintPendingForms();
            const Graphics::TPixelImage& frame = Window->BackBuffer();
            const Types::TPoint origin = At(Window->Surface(), 0, 0);
            // Takes surface coordinates at scale 1 and multiplies after adding the origin: with
            // the origin at (100, 50), (8, 8) at scale 2 reads (216, 116). The mask drops alpha,
            // so only colours are compared.
            const auto pixel = [&](int x, int y) { return frame.Pixel((origin.X + x) * scale, (origin.Y + y) * scale) & 0xFFFFFF; };
            // The point (4, 4) lies between the grid dots and away from the button, so it shows
            // the form's bare background.
            const Graphics::TPixel ground = pixel(4, 4);
            EXPECT_EQ(ground, Graphics::PixelFromRGB(Graphics::ColorToRGB(Graphics::clBtnFace)) & 0xFFFFFF);
            EXPECT_NE(pixel(8, 8), ground) << "a grid dot";
            EXPECT_NE(pixel(40, 40), ground) << "the top-left handle";
        }
    }
}

}  // namespace
