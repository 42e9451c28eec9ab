// The inspector over the package's picture button, the component the designer is for: its
// pictures and glyph go through the picture chooser, its slice margins open as a nested object.
#include <gtest/gtest.h>

#include "InspectorFixture.h"
#include "Palette.h"
#include "FormDesigner.h"
#include "PackageHost.h"
#include "PictureDialog.h"
#include "rtl/Reader.h"
#include "vcl/extctrls/Panel.h"
#include "vcl/extctrls/ScrollBox.h"
#include "vcl/forms/Image.h"

namespace {

// The package stays loaded for the whole test program, as the designer keeps it for its run.
void LoadPackageOnce() {
    // Both are static so that they outlive each single test. The palette comes first because the
    // host keeps to it: statics are destroyed in reverse order, so the host goes before the
    // palette it was given.
    static Designer::TPalette palette;
    static Designer::TPackageHost host(palette);
    // Each fixture calls this function, and only the first call finds no packages and loads.
    if (host.Packages().empty()) host.Load(ZAQ_PACKAGE_PATH);
}

// The button is put on the form by the designer's own Place and then inspected. Its class lives in
// the package, so the tests hold it as a plain TComponent and reach its pictures by property name.
struct TZAQButtonInspectorFixture : Testing::TDesignerFixture {
    Designer::TObjectInspector* Inspector = nullptr;
    Classes::TComponent* Button = nullptr;

    TZAQButtonInspectorFixture() {
        // This has to come before Place, which is given the class by name and needs the package
        // that brings it.
        LoadPackageOnce();
        Designer::TPlacement placement;
        placement.ClassName = "TZAQButton";
        placement.Name = "OkButton2";
        std::vector<std::string> warnings;
        Designer::TFormDesigner::Place(*File, placement, warnings);
        // Place is given only the name, so the new component is looked up by it afterwards.
        Button = File->Form().FindComponent("OkButton2");
        Inspector = new Designer::TObjectInspector(Host.get());
        Inspector->SetParent(Host.get());
        Inspector->SetBounds(0, 0, 400, 500);
        // The callbacks are set before Inspect, so they are there from the first component the
        // inspector shows.
        Inspector->SetCallbacks(Callbacks());
        Inspector->Inspect(Button);
    }
};

TEST_F(TZAQButtonInspectorFixture, PicturesAndTheGlyphGoThroughThePictureChooser) {
    const std::string file = WriteBitmap("face.bmp", 20, 16);
    std::string asked;
    // Takes the place of the picture dialog: it notes which property was asked for and answers
    // with the "@" and path text that the dialog's PropertyText would give. Returning true means
    // that a picture was chosen.
    Inspector->ChoosePicture = [&](Classes::TComponent& component, const std::string& path, std::string& text) {
        EXPECT_EQ(&component, Button);
        asked = path;
        text = "@" + file;
        return true;
    };
    for (const std::string path : {"PictureNormal", "PictureOver", "Glyph"}) {
        Designer::TInspectorRow& row = *Inspector->Row(path);
        ASSERT_EQ(row.Property().Kind, Designer::TInspectorKind::Picture) << path;
        // The click goes to a place on the screen, so the row is first scrolled into view and the
        // form painted.
        static_cast<Extctrls::TScrollBox*>(row.Parent())->ScrollInView(&row);
        Forms::Application->PaintPendingForms();
        Click(*row.Editor());
        // The variable still holds the path of the round before, and the three paths differ, so
        // this also shows that the chooser was called anew.
        EXPECT_EQ(asked, path);
        // The row is looked up again by its path and not through the earlier reference, so the
        // check holds even if the inspector made its rows anew.
        EXPECT_EQ(Inspector->Row(path)->Property().Value, "TBitmap 20 x 16") << Inspector->ErrorText();
        EXPECT_TRUE(Inspector->Row(path)->Property().Stored) << path;
        // The form's text carries the picture's data itself and not only the path it was loaded
        // from.
        EXPECT_NE(FormText().find(path + ".Data"), std::string::npos) << path;
    }
}

TEST_F(TZAQButtonInspectorFixture, SliceMarginsOpenAsANestedObjectAndTakeNumbers) {
    Designer::TInspectorRow& margins = *Inspector->Row("SliceMargins");
    EXPECT_EQ(margins.Property().Kind, Designer::TInspectorKind::Nested);
    // The nested row exists before its parent is expanded and is merely hidden, so Row finds it in
    // both states.
    EXPECT_FALSE(Inspector->Row("SliceMargins.Left")->Visible());
    margins.SetExpanded(true);
    Designer::TInspectorRow& left = *Inspector->Row("SliceMargins.Left");
    ASSERT_TRUE(left.Visible());
    static_cast<Extctrls::TScrollBox*>(left.Parent())->ScrollInView(&left);
    Forms::Application->PaintPendingForms();
    Click(*left.Editor());
    Retype("3");
    // Enter is what hands the typed number over to the property; the checks below come after it.
    Press(Messages::VK_RETURN);
    EXPECT_EQ(Inspector->ErrorText(), "");
    EXPECT_NE(FormText().find("SliceMargins.Left = 3"), std::string::npos) << FormText();
    // Changing one margin makes the whole nested object count as stored, although only its Left
    // was set.
    EXPECT_TRUE(margins.Property().Stored);
}

TEST_F(TZAQButtonInspectorFixture, ThePictureDialogShowsTheButtonsPictureAtTheButtonsSize) {
    std::vector<std::string> warnings;
    Designer::SetPropertyText(&File->Form(), Button, "PictureNormal", "@" + WriteBitmap("face.bmp", 20, 16), warnings);
    // The button's 60 by 40 differs from the picture's 20 by 16, so the face size checked below
    // can only have come from the button.
    static_cast<Controls::TControl*>(Button)->SetBounds(96, 8, 60, 40);
    Designer::TPictureDialog dialog(nullptr);
    // The property is handed over before Show, so the first painting already has the picture and
    // the button's size.
    dialog.ShowPropertyOf(*Button, "PictureNormal");
    dialog.Show();
    Forms::Application->PaintPendingForms();
    EXPECT_EQ(dialog.PreviewFace()->Width(), 60);
    EXPECT_EQ(dialog.PreviewFace()->Height(), 40);
    const Types::TRect dest = dialog.Preview()->DestRect();
    // The picture's corner is turned into the dialog's coordinates, in which the window's image is
    // indexed.
    const Types::TPoint origin = dialog.ScreenToClient(dialog.Preview()->ClientToScreen({dest.Left, dest.Top}));
    const Graphics::TPixelImage& shown = *Headless->WindowImage(dialog.WindowId());
    const auto* property = Classes::FindPropertyByName(Button, "PictureNormal");
    // The picture is read through the property's type information, as this test has no declaration
    // of the button's class to call.
    const auto* picture = dynamic_cast<const Graphics::TPicture*>(property->GetObj(Button));
    const auto* bitmap = dynamic_cast<const Graphics::TBitmap*>(picture->Graphic());
    ASSERT_NE(bitmap, nullptr);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(shown.Pixel(origin.X + x, origin.Y + y) & 0x00FFFFFF, bitmap->Image().Pixel(x, y) & 0x00FFFFFF)
                << x << "," << y;
    EXPECT_EQ(dialog.Changed(), false) << "showing the property's picture is no change";
}

}  // namespace
