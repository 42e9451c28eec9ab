// Form files the designer writes through the package: the static class library and component read
// them back with every placed value, and the designer paints them in design state.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "DesignerTestSupport.h"
#include "ZAQButton.h"
#include "formats/FormatTestSupport.h"
#include "rtl/Reader.h"
#include "vcl/formats/JpegCodec.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/forms/Form.h"

using namespace DesignerTest;

namespace {

// Runs `place` with the arguments after the package and returns the form file it wrote.
std::string PlaceForm(const std::vector<std::string>& arguments) {
    // The name is the same for every call in this process, so calls must follow one another; each
    // reads its file and deletes it before returning.
    const std::string path = TempPath("placed.dfm");
    std::vector<std::string> args{"place", ZAQ_PACKAGE_PATH};
    args.insert(args.end(), arguments.begin(), arguments.end());
    args.insert(args.end(), {"--out", path});
    const TRunResult run = RunDesigner(args);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a void function. After a
    // failed run the caller still gets text, which is empty if no file was written.
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    const std::string text = ReadText(path);
    std::remove(path.c_str());
    return text;
}

// Builds an empty form without an owner and lets the reader fill it from the file's bytes. The
// caller holds the form, and pointers found through it are valid only while it lives.
std::unique_ptr<Forms::TForm> ReadForm(const std::string& text) {
    auto form = std::make_unique<Forms::TForm>(nullptr);
    Classes::ReadComponentResFromBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), form.get());
    return form;
}

// Gives null both for a name the form doesn't have and for a component of another class, so
// callers assert on the result before they use it.
Zaqbutton::TZAQButton* Button(const Forms::TForm& form, const std::string& name) {
    return dynamic_cast<Zaqbutton::TZAQButton*>(form.FindComponent(name));
}

}  // namespace

TEST(DesignerPlace, FormFileLoadsWithTheStaticLibraryWithEveryPlacedValue) {
    // Each --class opens a new group, and the --name, --bounds and --set after it belong to that
    // button. The values are spelled in different ways on purpose of coverage: a lower-case
    // property name, an enumeration value, a set, a sub-property and a hexadecimal number.
    const std::string text = PlaceForm({"--form", "240x120", "--class", "TZAQButton", "--name", "ZAQButton1",
                                        "--bounds", "10,20,80,30", "--set", "Caption=Hello", "--set", "flat=true",
                                        "--set", "Layout=blGlyphTop", "--set", "Spacing=7", "--set",
                                        "Font.Style=[fsBold, fsItalic]", "--set", "Margin=$10", "--class",
                                        "TZAQButton", "--bounds", "100,20,60,25", "--set", "GroupIndex=2", "--set",
                                        "Down=True"});
    // Stops here when nothing was written, so that the reader isn't handed empty text.
    ASSERT_FALSE(text.empty());
    const auto form = ReadForm(text);
    EXPECT_EQ(form->Name(), "Form1");
    EXPECT_EQ(form->ClientWidth(), 240);
    EXPECT_EQ(form->ClientHeight(), 120);
    ASSERT_EQ(form->ControlCount(), 2);

    const Zaqbutton::TZAQButton* first = Button(*form, "ZAQButton1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), form.get());
    // Bounds takes left, top, width and height, the same order as --bounds.
    EXPECT_EQ(first->BoundsRect(), Types::Bounds(10, 20, 80, 30));
    EXPECT_EQ(first->Caption(), "Hello");
    EXPECT_TRUE(first->Flat());
    EXPECT_EQ(first->Layout(), Zaqbutton::blGlyphTop);
    EXPECT_EQ(first->Spacing(), 7);
    // Margin was given as $10, which is hexadecimal: 1 * 16 + 0 = 16.
    EXPECT_EQ(first->Margin(), 16);
    EXPECT_TRUE(first->Font()->Style().Contains(Graphics::fsBold));
    EXPECT_TRUE(first->Font()->Style().Contains(Graphics::fsItalic));

    // A group without --name gets the next free name made from its class.
    const Zaqbutton::TZAQButton* second = Button(*form, "ZAQButton2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->BoundsRect(), Types::Bounds(100, 20, 60, 25));
    EXPECT_EQ(second->GroupIndex(), 2);
    EXPECT_TRUE(second->Down());
    // The flat=true of the first group must not carry over to the second.
    EXPECT_FALSE(second->Flat());
}

TEST(DesignerRender, PaintsAFlatButtonsBorderInDesignState) {
    const std::string dfm = TempPath("render.dfm");
    const std::string png = TempPath("render.png");
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the designer opens it. PlaceForm works on its own file name and
        // doesn't touch this one.
        std::ofstream(dfm) << PlaceForm({"--form", "120x60", "--class", "TZAQButton", "--bounds", "20,10,80,40",
                                         "--set", "Flat=True"});
    }
    const TRunResult run = RunDesigner({"render", ZAQ_PACKAGE_PATH, dfm, png});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const auto bytes = ReadBytes(png);
    // Both files go as soon as the picture is in memory, so the assertions below can end the test
    // without leaving them behind.
    std::remove(dfm.c_str());
    std::remove(png.c_str());
    const Graphics::TPixelImage image = Pngimage::DecodePng(bytes.data(), bytes.size());
    ASSERT_EQ(image.Width(), 120);
    ASSERT_EQ(image.Height(), 60);

    // clBtnFace is a system colour; it is resolved to RGB and then to the image's pixel format so
    // that pixels can be compared directly.
    const Graphics::TPixel background = Graphics::PixelFromRGB(Graphics::ColorToRGB(Graphics::clBtnFace));
    // The button covers x 20 to 99 and y 10 to 49, so (5, 5) is bare form and (60, 30) is the
    // button's middle.
    EXPECT_EQ(image.Pixel(5, 5), background);
    EXPECT_EQ(image.Pixel(60, 30), background) << "a flat, transparent button shows the form inside";
    int borderPixels = 0;
    // Column 20 is the button's left edge and rows 10 to 49 are its full height. More than 20 of
    // these 40 pixels must differ, so a few gaps, at the corners for example, do no harm.
    for (int y = 10; y < 50; ++y) borderPixels += image.Pixel(20, y) != background;
    EXPECT_GT(borderPixels, 20) << "a flat button in design state shows its border";
}

// At a scale the picture has the device size, and the button's border lies where the form's
// logical pixels put it, whole device pixels wide.
TEST(DesignerRender, PaintsAtTheScaleAsked) {
    const std::string dfm = TempPath("scaled.dfm");
    const std::string png = TempPath("scaled.png");
    {
        std::ofstream(dfm) << PlaceForm({"--form", "120x60", "--class", "TZAQButton", "--bounds", "20,10,80,40"});
    }
    const TRunResult run = RunDesigner({"render", ZAQ_PACKAGE_PATH, dfm, png, "--scale=150%"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const auto bytes = ReadBytes(png);
    std::remove(dfm.c_str());
    std::remove(png.c_str());
    const Graphics::TPixelImage image = Pngimage::DecodePng(bytes.data(), bytes.size());
    // 120 x 60 logical pixels at 150% make 180 x 90 device pixels.
    ASSERT_EQ(image.Width(), 180);
    ASSERT_EQ(image.Height(), 90);
    const Graphics::TPixel background = Graphics::PixelFromRGB(Graphics::ColorToRGB(Graphics::clBtnFace));
    // Logical left 20 * 1.5 = 30, so 29 is the last column of the form. Row 40 is well inside the
    // button, which spans device rows 15 to 74.
    EXPECT_EQ(image.Pixel(29, 40), background);
    EXPECT_NE(image.Pixel(30, 40), background) << "the border starts at device pixel 30 (logical 20)";
}

TEST(DesignerRender, ReadsAFormFileWhoseRootClassAndEventsTheDesignerDoesNotHave) {
    const std::string dfm = TempPath("foreign.dfm");
    const std::string png = TempPath("foreign.png");
    {
        // Written by hand because the root class TForm1 and the two handler names have to be ones
        // that nothing here defines. The root's own properties must still be applied, which the
        // picture's size shows below.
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

namespace {

// A sound small JPEG whose first Huffman table is broken: its header reads, its decode fails.
std::vector<std::uint8_t> JpegFailingOnDecode() {
    std::vector<std::uint8_t> bytes = Jpeg::EncodeJpeg(Graphics::TPixelImage(16, 16, Graphics::OpaqueAlpha), 80);
    // The scan starts after the two-byte start-of-image marker. The bound keeps the marker, the
    // length, the table's id and its 16 code counts, bytes i to i + 20, inside the buffer.
    for (std::size_t i = 2; i + 21 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC4) {
            bytes[i + 5] += 3;  // three one-bit codes, taken from the three-bit ones: they no longer fit
            // Byte i + 5 counts the one-bit codes and i + 7 the three-bit ones. Moving three
            // between them leaves the total unchanged, so the segment's length still matches its
            // symbols, but only two one-bit codes can exist.
            bytes[i + 7] -= 3;
            break;
        }
    return bytes;
}

// Picture data of a JPEG in a form file's hexadecimal notation.
std::string JpegPictureHex(const std::vector<std::uint8_t>& file) { return FormatTest::PictureDataHex("TJPEGImage", file); }

}  // namespace

TEST(DesignerRender, RefusesWhatItCannotPaintSayingWhatAndWritesNothing) {
    // Each case pairs a form with the pieces of error text it must cause. The first asks for 32768
    // * 32768 = 1073741824 pixels, 16 times the limit.
    const struct {
        const char* Name;
        std::string Form;
        std::vector<std::string> Expected;
    } cases[] = {
        {"huge client area",
         "object Form1: TForm\n  ClientHeight = 32768\n  ClientWidth = 32768\nend\n",
         {"32768 x 32768", "limit of 67108864 pixels (64 megapixels) for one buffer"}},
        {"picture failing at its first draw",
         "object Form1: TForm\n  ClientHeight = 40\n  ClientWidth = 50\n  object ZAQButton1: TZAQButton\n"
         "    Width = 30\n    Height = 20\n    PictureNormal.Data = {" +
             JpegPictureHex(JpegFailingOnDecode()) + "}\n  end\nend\n",
         {"Cannot draw ZAQButton1.PictureNormal (a TJPEGImage of a TZAQButton): JPEG error #"}},
    };
    for (const auto& c : cases) {
        const std::string dfm = TempPath("refused.dfm");
        const std::string png = TempPath("refused.png");
        // A picture left under this name would defeat the check below that the run wrote nothing.
        std::remove(png.c_str());
        { std::ofstream(dfm) << c.Form; }
        const TRunResult run = RunDesigner({"render", ZAQ_PACKAGE_PATH, dfm, png});
        std::remove(dfm.c_str());
        // Exactly 1 tells a refusal from a crash, which shows up as a shell status above 128 or as
        // -1.
        EXPECT_EQ(run.ExitCode, 1) << c.Name;
        for (const std::string& part : c.Expected)
            EXPECT_NE(run.Err.find(part), std::string::npos) << c.Name << ": " << run.Err;
        // ReadBytes gives no bytes for a missing file as well as for an empty one, so either
        // passes.
        EXPECT_TRUE(ReadBytes(png).empty()) << c.Name;
        std::remove(png.c_str());
    }
}

TEST(DesignerRender, PaintsAJpegWhoseDataEndsEarlyAndWarnsOfIt) {
    // A varied picture, so that the compressed data is long enough for half of it to be missed.
    Graphics::TPixelImage busy(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) busy.SetPixel(x, y, Graphics::MakePixel(x * 8, y * 8, (x * y) & 0xFF));
    std::vector<std::uint8_t> cut = Jpeg::EncodeJpeg(busy, 90);
    std::size_t scan = 0;
    // FF DA marks the start of the scan. Zero can stand for "not found" because a JPEG begins with
    // FF D8.
    for (std::size_t i = 0; i + 1 < cut.size() && scan == 0; ++i)
        if (cut[i] == 0xFF && cut[i + 1] == 0xDA) scan = i;
    ASSERT_NE(scan, 0u);
    // Keeps the headers whole and half of the rest: with the scan at 600 of 1000 bytes, 800
    // remain. The end marker is lost too.
    cut.resize(scan + (cut.size() - scan) / 2);
    const std::string dfm = TempPath("cut.dfm");
    const std::string png = TempPath("cut.png");
    {
        std::ofstream(dfm) << "object Form1: TForm\n  ClientHeight = 40\n  ClientWidth = 50\n"
                              "  object ZAQButton1: TZAQButton\n    Width = 32\n    Height = 32\n"
                              "    PictureNormal.Data = {"
                           << JpegPictureHex(cut) << "}\n  end\nend\n";
    }
    const TRunResult run = RunDesigner({"render", ZAQ_PACKAGE_PATH, dfm, png});
    const auto bytes = ReadBytes(png);
    std::remove(dfm.c_str());
    std::remove(png.c_str());
    // A damaged picture that can still be drawn is a warning: the run succeeds, and the error text
    // names the component and property.
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Err.find("zaqdesigner: warning: ZAQButton1.PictureNormal: JPEG warning #"), std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("Premature end of JPEG file"), std::string::npos) << run.Err;
    EXPECT_FALSE(bytes.empty());
}

// As a user tries captions: Font.Size typed in points, a right-to-left paragraph, colour emoji.
TEST(DesignerRender, CaptionsInOtherScriptsFollowTheirParagraphDirectionAndEmojiKeepTheirColours) {
    const std::string dfm = TempPath("scripts.dfm");
    const std::string png = TempPath("scripts.png");
    // Ltr and Rtl share caption, font size and button size and differ only in BiDiMode. The three
    // buttons are stacked 40 pixels apart, at tops 0, 40 and 80.
    const std::string text = PlaceForm({"--form", "200x120", "--class", "TZAQButton", "--name", "Ltr", "--bounds",
                                        "0,0,200,40", "--set", "Caption=Open שלום", "--set", "Font.Size=14",
                                        "--class", "TZAQButton", "--name", "Rtl", "--bounds", "0,40,200,40", "--set",
                                        "Caption=Open שלום", "--set", "Font.Size=14", "--set", "BiDiMode=bdRightToLeft",
                                        "--class", "TZAQButton", "--name", "Emoji", "--bounds", "0,80,200,40",
                                        "--set", "Caption=OK 👍"});
    // 14 points at 96 pixels per inch are 14 * 96 / 72 = 18.67, rounded to 19; the minus sign
    // marks a character height.
    EXPECT_NE(text.find("Font.Height = -19"), std::string::npos) << text;
    EXPECT_EQ(text.find("Size"), std::string::npos) << "Size is stored as the height it stands for";
    { std::ofstream(dfm) << text; }
    const TRunResult run = RunDesigner({"render", ZAQ_PACKAGE_PATH, dfm, png});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const auto bytes = ReadBytes(png);
    std::remove(dfm.c_str());
    std::remove(png.c_str());
    const Graphics::TPixelImage image = Pngimage::DecodePng(bytes.data(), bytes.size());
    const Graphics::TPixel face = Graphics::PixelFromRGB(Graphics::ColorToRGB(Graphics::clBtnFace));

    // Which columns of each button's inner rows carry ink, from the first inked one.
    auto inkColumns = [&](int top) {
        std::vector<bool> columns;
        // Four pixels are left out on each side, and in the rows too, to keep the button's border
        // from counting as ink.
        for (int x = 4; x < 196; ++x) {
            bool ink = false;
            for (int y = top + 4; y < top + 36; ++y) ink = ink || image.Pixel(x, y) != face;
            columns.push_back(ink);
        }
        // With no ink at all, find returns the end and everything is erased, which is why the
        // result is checked for being empty below.
        columns.erase(columns.begin(), std::find(columns.begin(), columns.end(), true));
        return columns;
    };
    const std::vector<bool> leftToRight = inkColumns(0), rightToLeft = inkColumns(40);
    ASSERT_FALSE(leftToRight.empty());
    EXPECT_NE(leftToRight, rightToLeft) << "the right-to-left paragraph puts the Hebrew word first, on the right";

    int coloured = 0;
    for (int y = 80; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            const Graphics::TPixel p = image.Pixel(x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The gap between the strongest and weakest channel measures colour: a grey such as
            // (240, 240, 240) gives 0, a yellow such as (255, 200, 50) gives 205. Black or grey
            // text therefore doesn't count.
            coloured += std::max({r, g, b}) - std::min({r, g, b}) > 60;
        }
    EXPECT_GT(coloured, 10) << "the emoji is drawn in colour";
}
