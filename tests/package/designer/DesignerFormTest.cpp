// Form files the designer writes through the package: the static class library and component read
// them back with every placed value, and the designer paints them in design state.
#include <gtest/gtest.h>

#include <memory>

#include "DesignerTestSupport.h"
#include "ZAQButton.h"
#include "rtl/Reader.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/forms/Form.h"

using namespace DesignerTest;

namespace {

// Runs `place` with the arguments after the package and returns the form file it wrote.
std::string PlaceForm(const std::vector<std::string>& arguments) {
    const std::string path = TempPath("placed.dfm");
    std::vector<std::string> args{"place", ZAQ_PACKAGE_PATH};
    args.insert(args.end(), arguments.begin(), arguments.end());
    args.insert(args.end(), {"--out", path});
    const TRunResult run = RunDesigner(args);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    const std::string text = ReadText(path);
    std::remove(path.c_str());
    return text;
}

std::unique_ptr<Forms::TForm> ReadForm(const std::string& text) {
    auto form = std::make_unique<Forms::TForm>(nullptr);
    Classes::ReadComponentResFromBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), form.get());
    return form;
}

Zaqbutton::TZAQButton* Button(const Forms::TForm& form, const std::string& name) {
    return dynamic_cast<Zaqbutton::TZAQButton*>(form.FindComponent(name));
}

}  // namespace

TEST(DesignerPlace, FormFileLoadsWithTheStaticLibraryWithEveryPlacedValue) {
    const std::string text = PlaceForm({"--form", "240x120", "--class", "TZAQButton", "--name", "ZAQButton1",
                                        "--bounds", "10,20,80,30", "--set", "Caption=Hello", "--set", "flat=true",
                                        "--set", "Layout=blGlyphTop", "--set", "Spacing=7", "--set",
                                        "Font.Style=[fsBold, fsItalic]", "--set", "Margin=$10", "--class",
                                        "TZAQButton", "--bounds", "100,20,60,25", "--set", "GroupIndex=2", "--set",
                                        "Down=True"});
    ASSERT_FALSE(text.empty());
    const auto form = ReadForm(text);
    EXPECT_EQ(form->Name(), "Form1");
    EXPECT_EQ(form->ClientWidth(), 240);
    EXPECT_EQ(form->ClientHeight(), 120);
    ASSERT_EQ(form->ControlCount(), 2);

    const Zaqbutton::TZAQButton* first = Button(*form, "ZAQButton1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), form.get());
    EXPECT_EQ(first->BoundsRect(), Types::Bounds(10, 20, 80, 30));
    EXPECT_EQ(first->Caption(), "Hello");
    EXPECT_TRUE(first->Flat());
    EXPECT_EQ(first->Layout(), Zaqbutton::blGlyphTop);
    EXPECT_EQ(first->Spacing(), 7);
    EXPECT_EQ(first->Margin(), 16);
    EXPECT_TRUE(first->Font()->Style().Contains(Graphics::fsBold));
    EXPECT_TRUE(first->Font()->Style().Contains(Graphics::fsItalic));

    // A group without --name gets the next free name made from its class.
    const Zaqbutton::TZAQButton* second = Button(*form, "ZAQButton2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->BoundsRect(), Types::Bounds(100, 20, 60, 25));
    EXPECT_EQ(second->GroupIndex(), 2);
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(second->Flat());
}

TEST(DesignerRender, PaintsAFlatButtonsBorderInDesignState) {
    const std::string dfm = TempPath("render.dfm");
    const std::string png = TempPath("render.png");
    {
        std::ofstream(dfm) << PlaceForm({"--form", "120x60", "--class", "TZAQButton", "--bounds", "20,10,80,40",
                                         "--set", "Flat=True"});
    }
    const TRunResult run = RunDesigner({"render", ZAQ_PACKAGE_PATH, dfm, png});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const auto bytes = ReadBytes(png);
    std::remove(dfm.c_str());
    std::remove(png.c_str());
    const Graphics::TPixelImage image = Pngimage::DecodePng(bytes.data(), bytes.size());
    ASSERT_EQ(image.Width(), 120);
    ASSERT_EQ(image.Height(), 60);

    const Graphics::TPixel background = Graphics::PixelFromRGB(Graphics::ColorToRGB(Graphics::clBtnFace));
    EXPECT_EQ(image.Pixel(5, 5), background);
    EXPECT_EQ(image.Pixel(60, 30), background) << "a flat, transparent button shows the form inside";
    int borderPixels = 0;
    for (int y = 10; y < 50; ++y) borderPixels += image.Pixel(20, y) != background;
    EXPECT_GT(borderPixels, 20) << "a flat button in design state shows its border";
}

TEST(DesignerRender, ReadsAFormFileWhoseRootClassAndEventsTheDesignerDoesNotHave) {
    const std::string dfm = TempPath("foreign.dfm");
    const std::string png = TempPath("foreign.png");
    {
        std::ofstream(dfm) << "object Form1: TForm1\n"
                              "  ClientHeight = 40\n"
                              "  ClientWidth = 50\n"
                              "  OnCreate = FormCreate\n"
                              "  object ZAQButton1: TZAQButton\n"
                              "    Left = 4\n"
                              "    Top = 4\n"
                              "    OnClick = ZAQButton1Click\n"
                              "  end\n"
                              "end\n";
    }
    const TRunResult run = RunDesigner({"render", ZAQ_PACKAGE_PATH, dfm, png});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    const auto bytes = ReadBytes(png);
    std::remove(dfm.c_str());
    std::remove(png.c_str());
    ASSERT_FALSE(bytes.empty());
    const Graphics::TPixelImage image = Pngimage::DecodePng(bytes.data(), bytes.size());
    EXPECT_EQ(image.Width(), 50);
    EXPECT_EQ(image.Height(), 40);
}
