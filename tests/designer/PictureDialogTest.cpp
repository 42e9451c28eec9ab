// The picture dialog: its preview shows the picture's own pixels at the button's size, a file that
// does not load shows the reader's error and changes nothing, a folder of scales loads as one
// picture, and shown modally it is driven by the keys a user types.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../dialogs/DialogTestSupport.h"
#include "InspectorFixture.h"
#include "PictureDialog.h"
#include "vcl/formats/MultiScaleImage.h"
#include "vcl/extctrls/Panel.h"
#include "vcl/forms/Image.h"

namespace {

// Every test starts with the dialog already shown, since Shown reads pixels from its window and
// needs one to exist. The preview size is set before Show and stands in for a button of 40 by 30.
// Folder, WriteBitmap and Headless come from the base fixture.
struct TPictureDialogFixture : Testing::TDesignerFixture {
    Designer::TPictureDialog Dialog{nullptr};

    TPictureDialogFixture() {
        Dialog.SetPreviewSize(40, 30);
        Dialog.Show();
    }
    // The preview's pixels at the picture's place, as the window shows them.
    Graphics::TPixel Shown(int x, int y) {
        // Pending painting is done first, or the window's image could still hold what was there
        // before the last Load.
        Forms::Application->PaintPendingForms();
        const Extctrls::TImage& preview = *Dialog.Preview();
        // DestRect is in the preview's own coordinates while the window's image is indexed in the
        // dialog's, so the corner goes through screen coordinates, whatever controls lie between
        // the two.
        const Types::TPoint origin = preview.ClientToScreen({preview.DestRect().Left, preview.DestRect().Top});
        const Types::TPoint client = Dialog.ScreenToClient(origin);
        // The mask drops the top byte, so two pixels compare by their 24 colour bits alone.
        return Headless->WindowImage(Dialog.WindowId())->Pixel(client.X + x, client.Y + y) & 0x00FFFFFF;
    }
};

TEST_F(TPictureDialogFixture, ThePreviewShowsThePicturesPixelsAtTheButtonsSize) {
    ASSERT_TRUE(Dialog.Load(WriteBitmap("glyph.bmp", 16, 12)));
    EXPECT_EQ(Dialog.PreviewFace()->Width(), 40);
    EXPECT_EQ(Dialog.PreviewFace()->Height(), 30);
    const Types::TRect dest = Dialog.Preview()->DestRect();
    const Types::TPoint onScreen = Dialog.Preview()->ClientToScreen({dest.Left, dest.Top});
    const Types::TPoint face = Dialog.PreviewFace()->ScreenToClient(onScreen);
    // Centring a 16 by 12 picture on a 40 by 30 face gives (40 - 16) / 2 = 12 and (30 - 12) / 2 =
    // 9.
    EXPECT_EQ(face, (Types::TPoint{12, 9})) << "centred on the face, at its own size";
    EXPECT_EQ(dest.Width(), 16);
    EXPECT_EQ(dest.Height(), 12);
    // The static cast relies on a .bmp file loading as a TBitmap; a test over another format would
    // need another cast.
    const Graphics::TPixelImage& picture = static_cast<Graphics::TBitmap*>(Dialog.Picture().Graphic())->Image();
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(Shown(x, y), picture.Pixel(x, y) & 0x00FFFFFF) << x << "," << y;
    EXPECT_TRUE(Dialog.Changed());
    EXPECT_EQ(Dialog.PropertyText(), "@" + Folder + "/glyph.bmp");
}

TEST_F(TPictureDialogFixture, AFileThatDoesNotLoadShowsTheReadersErrorAndChangesNothing) {
    // A good picture goes in first, so that each failed load below has something it could wrongly
    // replace.
    ASSERT_TRUE(Dialog.Load(WriteBitmap("glyph.bmp", 16, 12)));
    // The eight bytes of the PNG signature are right and what follows is not, so this file fails
    // in its contents and not for its first bytes.
    std::ofstream(Folder + "/broken.png") << "\x89PNG\r\n\x1a\n not really";
    std::ofstream(Folder + "/notes.txt") << "no picture";
    // Three ways to fail: damaged contents, a file that is no picture, and no file at all. The
    // good picture and its path must survive each of them in turn.
    for (const std::string name : {"broken.png", "notes.txt", "missing.bmp"}) {
        EXPECT_FALSE(Dialog.Load(Folder + "/" + name)) << name;
        EXPECT_NE(Dialog.Error().find(name), std::string::npos) << Dialog.Error();
        EXPECT_EQ(Dialog.Picture().Width(), 16) << name;
        EXPECT_EQ(Dialog.PropertyText(), "@" + Folder + "/glyph.bmp") << name;
    }
    // Clear takes away the error of the last failed load together with the picture. The property
    // text then reads "nil" and not an empty string.
    Dialog.Clear();
    EXPECT_EQ(Dialog.Error(), "");
    EXPECT_EQ(Dialog.Picture().Graphic(), nullptr);
    EXPECT_EQ(Dialog.PropertyText(), "nil");
}

TEST_F(TPictureDialogFixture, AFolderOfScalesLoadsAsOnePictureOfEachScale) {
    std::filesystem::create_directory(Folder + "/icon");
    WriteBitmap("icon/icon.bmp", 16, 12);
    // The @2x file has twice the size, 32 by 24 against 16 by 12, and so counts as the same
    // picture at scale two.
    WriteBitmap("icon/icon@2x.bmp", 32, 24);
    ASSERT_TRUE(Dialog.Load(Folder + "/icon")) << Dialog.Error();
    const auto* variants = dynamic_cast<const Graphics::TMultiScaleImage*>(Dialog.Picture().Graphic());
    ASSERT_NE(variants, nullptr);
    EXPECT_EQ(variants->VariantCount(), 2);
    // The width is that of the plain file, 16, and not the 32 of the larger variant.
    EXPECT_EQ(Dialog.Picture().Width(), 16);
    WriteBitmap("icon/other.bmp", 16, 12);
    EXPECT_FALSE(Dialog.Load(Folder + "/icon")) << "two pictures in one folder";
    // The pointer must be the one from before: a refused folder leaves the very same graphic in
    // place, not an equal copy.
    EXPECT_EQ(dynamic_cast<const Graphics::TMultiScaleImage*>(Dialog.Picture().Graphic()), variants);
}

struct TModalPictureDialogFixture : Testing::TDialogFixture {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    std::string Folder = std::filesystem::temp_directory_path() / ("zaq-picture-" + std::to_string(getpid()));
    TModalPictureDialogFixture() { std::filesystem::create_directories(Folder); }
    ~TModalPictureDialogFixture() override { std::filesystem::remove_all(Folder); }
};

TEST_F(TModalPictureDialogFixture, ShownModallyEnterLoadsTheTypedPathAndEnterAgainTakesIt) {
    Graphics::TBitmap bitmap;
    bitmap.SetSize(8, 8);
    bitmap.SaveToFile(Folder + "/b.bmp");
    struct Case {
        const char* What;
        std::string Script;
        Controls::TModalResult Result;
        std::string Text;
    };
    // The first click goes to the path entry, and the later ones to Clear and OK. After Escape the
    // text still names the loaded file: cancelling shows in the modal result alone, so a caller
    // must look at that before using the text. In the last case nothing was ever loaded, so the
    // text is empty and not "nil".
    const Case cases[] = {
        {"Enter loads, Enter takes", "click 100 39\ntype " + Folder + "/b.bmp\nkeydown enter\nkeydown enter\n",
         Controls::mrOk, "@" + Folder + "/b.bmp"},
        {"Escape cancels", "click 100 39\ntype " + Folder + "/b.bmp\nkeydown enter\nkeydown escape\n",
         Controls::mrCancel, "@" + Folder + "/b.bmp"},
        {"Clear, then OK", "click 120 70\nclick 310 308\n", Controls::mrOk, "nil"},
        {"a broken path stays, and OK takes nothing new", "click 100 39\ntype " + Folder + "/none.bmp\n"
                                                          "keydown enter\nclick 310 308\n",
         Controls::mrOk, ""},
    };
    for (const Case& c : cases) {
        // Each case gets a new dialog, as a picture left from the case before would spoil the
        // empty text expected last.
        Designer::TPictureDialog dialog(nullptr);
        Controls::TModalResult result = Controls::mrNone;
        // Action must be set before OpenAndRun, whose script begins with the click that calls it.
        // ShowModal returns inside that call, so the result is there once the script has ended.
        Opener.Action = [&] { result = dialog.ShowModal(); };
        OpenAndRun(c.Script);
        EXPECT_EQ(result, c.Result) << c.What;
        EXPECT_EQ(dialog.PropertyText(), c.Text) << c.What;
    }
}

}  // namespace
