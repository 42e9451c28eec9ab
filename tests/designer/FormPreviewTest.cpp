// The form preview shown on a headless screen: what its window shows is the form file rendered
// headless at the preview's scale and in its scheme, and it follows the form when told it changed.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "DesignerPartsSupport.h"
#include "FormFile.h"
#include "FormPreview.h"
#include "FormRenderer.h"
#include "vcl/graphics/Color.h"

namespace {

using Designer::TFormPreview;
using Graphics::TColorScheme;
using Graphics::TDeviceScale;

// Writes a small form to a temporary file, opens it, and compares the preview's window pixel by
// pixel with a separate render of the same form. Both sides read one live form object, so an edit
// reaches the next separate render at once, while the window keeps its old picture until
// FormChanged is called. The preview has to be shown before its window can be read.
constexpr const char* PreviewedForm =
    "object Form1: TForm\n  ClientWidth = 160\n  ClientHeight = 90\n"
    "  object ZAQButton1: TZAQButton\n    Left = 8\n    Top = 8\n    Width = 80\n    Height = 30\n"
    "    Caption = 'Preview'\n  end\n"
    "  object Button1: TButton\n    Left = 8\n    Top = 48\n    Caption = 'OK'\n  end\n"
    "end\n";

class TFormPreviewTest : public DesignerParts::TPackageFixture {
protected:
    TFormPreviewTest() {
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before Open reads it.
        std::ofstream(Path) << PreviewedForm;
        File = std::make_unique<Designer::TFormFile>(Designer::TFormFile::Open(Path));
    }
    ~TFormPreviewTest() override {
        File.reset();
        std::remove(Path.c_str());
    }
    // The designer's headless render of the file in that scheme.
    Graphics::TPixelImage Rendered(TDeviceScale scale, TColorScheme scheme) {
        // The scheme is global state, set for this one render and then put to Light, whatever it
        // was before.
        Graphics::SetColorScheme(scheme);
        std::vector<std::string> warnings;
        Graphics::TPixelImage image = Designer::TFormRenderer::Render(*File, warnings, scale);
        Graphics::SetColorScheme(TColorScheme::Light);
        return image;
    }
    // Whether the preview's window shows `expected` where its image lies.
    ::testing::AssertionResult ShowsInItsWindow(const TFormPreview& preview, const Graphics::TPixelImage& expected) {
        Forms::Application->PaintPendingForms();
        const Graphics::TPixelImage& shown = *Headless->WindowImage(preview.WindowId());
        // Both origins are in the same coordinates, so subtracting them cancels the window's
        // position: an image at (130, 95) in a client area at (100, 60) lies at (30, 35).
        const Types::TPoint image = preview.Image()->ClientOrigin(), client = preview.ClientOrigin();
        const Types::TPoint at{image.X - client.X, image.Y - client.Y};
        // Keeps the loops below inside the window's image; an exact fit passes.
        if (at.X + expected.Width() > shown.Width() || at.Y + expected.Height() > shown.Height())
            return ::testing::AssertionFailure() << "the window cuts the image off";
        for (int y = 0; y < expected.Height(); ++y)
            for (int x = 0; x < expected.Width(); ++x)
                if ((shown.Pixel(at.X + x, at.Y + y) & 0xFFFFFF) != (expected.Pixel(x, y) & 0xFFFFFF))
                    return ::testing::AssertionFailure() << "differs at " << x << "," << y;
        return ::testing::AssertionSuccess();
    }

    const std::string Path = ::testing::TempDir() + "previewed.dfm";
    std::unique_ptr<Designer::TFormFile> File;
};

TEST_F(TFormPreviewTest, ShowsTheHeadlessRenderAtItsScaleAndScheme) {
    struct TCase {
        double Factor;
        TColorScheme Scheme;
    };
    TFormPreview preview(nullptr, File->Form());
    preview.Show();
    // The second case changes scale and scheme together, the third the scheme alone. The last one
    // also decides the caption checked after the loop.
    for (const TCase& c : {TCase{2, TColorScheme::Dark}, TCase{1.5, TColorScheme::Light}, TCase{1.5, TColorScheme::Dark}}) {
        preview.SetScale(TDeviceScale::OfFactor(c.Factor));
        preview.SetScheme(c.Scheme);
        const Graphics::TPixelImage expected = Rendered(TDeviceScale::OfFactor(c.Factor), c.Scheme);
        EXPECT_EQ(preview.Rendered().Width(), expected.Width());
        EXPECT_TRUE(ShowsInItsWindow(preview, expected)) << c.Factor << (c.Scheme == TColorScheme::Dark ? " dark" : " light");
        // Rendered has already set Light, so this catches a scheme left behind by the painting
        // that follows it.
        EXPECT_EQ(Graphics::CurrentColorScheme(), TColorScheme::Light) << "the preview leaves the scheme as it was";
    }
    EXPECT_NE(preview.Caption().find("1.5x, dark scheme"), std::string::npos) << preview.Caption();
}

TEST_F(TFormPreviewTest, PaintsAgainWhenToldTheFormChanged) {
    TFormPreview preview(nullptr, File->Form());
    preview.Show();
    // Taken before the caption changes, because Rendered draws the form as it is at the call.
    const Graphics::TPixelImage before = Rendered(preview.Scale(), preview.Scheme());
    Find(File->Form(), "ZAQButton1")->SetCaption("Changed");
    EXPECT_TRUE(ShowsInItsWindow(preview, before)) << "not yet told";
    preview.FormChanged();
    const Graphics::TPixelImage after = Rendered(preview.Scale(), preview.Scheme());
    EXPECT_TRUE(ShowsInItsWindow(preview, after));
    // Shows that the two renders really differ; without that the check above would prove nothing.
    EXPECT_FALSE(ShowsInItsWindow(preview, before));
}

}  // namespace
