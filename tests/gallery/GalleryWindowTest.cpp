// The gallery's window created headless as the program creates it: its stored features read back,
// one frame shared by buttons of three sizes, round buttons that react only inside their disc, the
// scheme toggle, and its contact sheet.
#include <gtest/gtest.h>

#include <memory>

#include "ContactSheet.h"
#include "GalleryForm.h"
#include "vcl/forms/Application.h"
#include "vcl/graphics/Color.h"

namespace {

using Types::TPoint;

// Builds the gallery form on a headless screen for each test, drives it with made-up mouse events
// and checks button state and painted pixels. Input dispatches an event and then paints, so a
// pixel read afterwards shows its effect. The application, the form pointer, the mouse capture and
// the colour scheme are global, so the destructor puts the last three back for the next test.
class TGalleryFixture : public ::testing::Test {
protected:
    TGalleryFixture() {
        auto screen = std::make_unique<Screens::THeadlessScreen>();
        // Taken before the move, which hands the screen to the application; the tests read window
        // images through it.
        Headless = screen.get();
        Forms::Application->SetScreenBackend(std::move(screen));
        Forms::Application->CreateForm(GalleryForm);
        GalleryForm->Show();
        Forms::Application->PaintPendingForms();
    }
    ~TGalleryFixture() override {
        delete GalleryForm;
        GalleryForm = nullptr;
        // Capture and scheme outlive the form, so a test that stops halfway could otherwise pass
        // them on.
        Controls::SetCaptureControl(nullptr);
        Graphics::SetColorScheme(Graphics::TColorScheme::Light);
    }
    void Input(Screens::TInputKind kind, TPoint p) {
        Screens::TInputEvent event;
        event.Kind = kind;
        event.Window = GalleryForm->WindowId();
        event.Pos = p;
        // A full second between events puts the presses of two clicks 3000 ms apart, so they do
        // not pair as a double click.
        event.TimeMs = ClockMs += 1000;
        Forms::Application->DispatchInput(event);
        Forms::Application->PaintPendingForms();
    }
    void ClickAt(TPoint p) {
        // The move comes first so that the button is hot, or not, before the press.
        Input(Screens::TInputKind::MouseMove, p);
        Input(Screens::TInputKind::MouseDown, p);
        Input(Screens::TInputKind::MouseUp, p);
    }
    // Gives a window position for buttons that lie directly on the form.
    static TPoint At(const Zaqbutton::TZAQButton* b, int x, int y) { return {b->Left() + x, b->Top() + y}; }

    Screens::THeadlessScreen* Headless = nullptr;
    std::uint32_t ClockMs = 1000;
};

TEST_F(TGalleryFixture, ThreeSizesShareOneFrameCutInEightPixelSlices) {
    const auto* small = GalleryForm->FrameSmall;
    for (const Zaqbutton::TZAQButton* b : {GalleryForm->FrameWide, GalleryForm->FrameTiled, GalleryForm->FrameOnFace}) {
        EXPECT_EQ(b->SliceMargins()->AsRect(), small->SliceMargins()->AsRect()) << b->Name();
        // Compares the pixel storage, not the colours: equal copies would fail.
        EXPECT_TRUE(static_cast<const Graphics::TBitmap*>(b->PictureNormal()->Graphic())
                        ->Image()
                        .SharesPixelsWith(static_cast<const Graphics::TBitmap*>(small->PictureNormal()->Graphic())->Image()))
            << b->Name();
    }
    EXPECT_EQ(small->SliceMargins()->AsRect(), (Types::TRect{8, 8, 8, 8}));
    EXPECT_EQ(GalleryForm->FrameTiled->SliceMode(), Zaqbutton::smTile);
    // Its alpha corners let the photograph through; its centre is the frame's.
    const auto& shown = *Headless->WindowImage(GalleryForm->WindowId());
    // With margins of 8, (10, 14) lies past the corner slice, while (0, 0) is in it.
    EXPECT_NE(shown.Pixel(small->Left(), small->Top()), shown.Pixel(small->Left() + 10, small->Top() + 14));
}

TEST_F(TGalleryFixture, ARoundButtonReactsOnlyInsideItsDisc) {
    Zaqbutton::TZAQButton* disc = GalleryForm->DiscStretched;
    ASSERT_TRUE(disc->HitTestByPicture());
    int clicks = 0;
    struct TCounter : System::TObject {
        int* Count;
        void Clicked(System::TObject*) { ++*Count; }
    } counter;
    counter.Count = &clicks;
    disc->OnClick = System::TNotifyEvent(&counter, &TCounter::Clicked);
    // Inside the button's rectangle but outside the disc, so it neither clicks nor turns hot.
    ClickAt(At(disc, 2, 2));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(disc->Hot());
    ClickAt(At(disc, 40, 40));
    EXPECT_EQ(clicks, 1);
}

TEST_F(TGalleryFixture, TheToggleSwitchesTheSchemeAndTheDerivedPicturesFollow) {
    Zaqbutton::TZAQButton* leaf = GalleryForm->Leaf;
    // Makes the leaf show its disabled look, the one sampled below in both schemes.
    leaf->SetEnabled(false);
    Forms::Application->PaintPendingForms();
    // A reference to the window's image, so later reads see the repainted pixels without fetching
    // it again.
    const auto& shown = *Headless->WindowImage(GalleryForm->WindowId());
    const Graphics::TPixel lightLeaf = shown.Pixel(leaf->Left() + 40, leaf->Top() + 20);
    ClickAt(At(GalleryForm->SchemeToggle, 100, 20));
    EXPECT_EQ(Graphics::CurrentColorScheme(), Graphics::TColorScheme::Dark);
    EXPECT_NE(shown.Pixel(leaf->Left() + 40, leaf->Top() + 20), lightLeaf);
    ClickAt(At(GalleryForm->SchemeToggle, 100, 20));
    EXPECT_EQ(Graphics::CurrentColorScheme(), Graphics::TColorScheme::Light);
    // The exact pixel returns, so going through the dark scheme leaves no trace in the picture.
    EXPECT_EQ(shown.Pixel(leaf->Left() + 40, leaf->Top() + 20), lightLeaf);
}

TEST_F(TGalleryFixture, TheContactSheetHasEveryButtonInFourStatesAndTwoSchemes) {
    TContactSheet sheet(*GalleryForm, *Headless);
    const std::vector<Zaqbutton::TZAQButton*> buttons = GalleryForm->Buttons();
    sheet.Capture(buttons, {GalleryForm->ClientWidth() - 4, GalleryForm->ClientHeight() - 4});
    // Capture must put back the scheme, the toggle and, as checked at the end, the enabled
    // buttons.
    EXPECT_EQ(Graphics::CurrentColorScheme(), Graphics::TColorScheme::Light);
    EXPECT_FALSE(GalleryForm->SchemeToggle->Down());
    int widest = 0, rows = 0;
    for (const auto* b : buttons) {
        widest = std::max(widest, b->Width() + 12);
        rows += b->Height() + 12 + 10;
    }
    // Eight columns, four states in two schemes, each as wide as the widest cell plus 10. A widest
    // button of 100 makes cells of 112 and a sheet of 120 + 8 * 122 + 10 = 1106.
    EXPECT_EQ(sheet.Sheet().Width(), 120 + 8 * (widest + 10) + 10);
    EXPECT_EQ(sheet.Sheet().Height(), 40 + rows + 10);
    for (const auto* b : buttons) EXPECT_TRUE(b->Enabled()) << b->Name();
}

}  // namespace
