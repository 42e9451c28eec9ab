// The designer's palette and bitmap commands through the package, and its error reports.
#include <gtest/gtest.h>

#include <fstream>

#include "DesignerTestSupport.h"
#include "vcl/formats/PngCodec.h"

using namespace DesignerTest;

// Compares the whole of stdout, so order, tabs and repeats all count: 15 rows, the package's own
// class last. A control added to the class library's palette needs its row here.
TEST(DesignerPalette, ListsEachRegisteredClassOnceWithPageAndPackageDescription) {
    // The same package named twice is loaded once.
    const TRunResult run = RunDesigner({"palette", ZAQ_PACKAGE_PATH, ZAQ_PACKAGE_PATH});
    // Stops before the long comparison, so that a run that failed shows its own error instead of a
    // difference of 15 lines.
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // The class library's own controls come first, on its standard pages.
    EXPECT_EQ(run.Out,
              "Standard\tTLabel\tZAQ class library\n"
              "Standard\tTButton\tZAQ class library\n"
              "Standard\tTEdit\tZAQ class library\n"
              "Standard\tTCheckBox\tZAQ class library\n"
              "Standard\tTListBox\tZAQ class library\n"
              "Standard\tTComboBox\tZAQ class library\n"
              "Standard\tTScrollBar\tZAQ class library\n"
              "Standard\tTPanel\tZAQ class library\n"
              "Additional\tTImage\tZAQ class library\n"
              "Additional\tTShape\tZAQ class library\n"
              "Additional\tTSplitter\tZAQ class library\n"
              "Additional\tTScrollBox\tZAQ class library\n"
              "Win32\tTPageControl\tZAQ class library\n"
              "Win32\tTTreeView\tZAQ class library\n"
              "ZAQ\tTZAQButton\tZAQ Component for C++Builder/Delphi\n");
    // Repeating the same path is accepted without even a warning, unlike the same package under a
    // second name, which is an error.
    EXPECT_EQ(run.Err, "");
}

TEST(DesignerBitmap, WritesTheClassPaletteBitmapAsPng) {
    const std::string png = TempPath("palette.png");
    const TRunResult run = RunDesigner({"bitmap", ZAQ_PACKAGE_PATH, "TZAQButton", png});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const auto bytes = ReadBytes(png);
    // The picture is already in memory, so the file can go before any check on its contents has a
    // chance to fail.
    std::remove(png.c_str());
    const Graphics::TPixelImage image = Pngimage::DecodePng(bytes.data(), bytes.size());
    EXPECT_EQ(image.Width(), 24);
    EXPECT_EQ(image.Height(), 24);
    // Rows count from 0, so (0, 23) is the bottom left corner of the 24 x 24 picture. The pixel is
    // compared unmasked, so its top byte has to match as well as the three colours.
    EXPECT_EQ(image.Pixel(0, 23), Graphics::MakePixel(160, 160, 164));
}

// These classes belong to the class library, yet the command line still names a package. The size
// alone is checked, and the class name goes into the file name and the messages to tell which
// control failed.
TEST(DesignerBitmap, WritesTheClassLibraryControlsPicturesToo) {
    for (const char* cls : {"TLabel", "TEdit", "TCheckBox", "TPanel", "TImage", "TShape"}) {
        const std::string png = TempPath(std::string(cls) + ".png");
        const TRunResult run = RunDesigner({"bitmap", ZAQ_PACKAGE_PATH, cls, png});
        ASSERT_EQ(run.ExitCode, 0) << cls << "\n" << run.Err;
        const auto bytes = ReadBytes(png);
        std::remove(png.c_str());
        const Graphics::TPixelImage image = Pngimage::DecodePng(bytes.data(), bytes.size());
        EXPECT_EQ(image.Width(), 24) << cls;
        EXPECT_EQ(image.Height(), 24) << cls;
    }
}

TEST(DesignerWindow, HeadlessTheDesignersWindowIsCapturedWithTheFormOnIt) {
    const std::string form = TempPath("captured.dfm");
    const std::string png = TempPath("captured.png");
    // A strong colour makes the form easy to tell from the window around it. The stream is a
    // temporary, closed at the end of this statement, before the designer opens the file.
    std::ofstream(form) << "object Form1: TForm\n  Color = clRed\n  ClientHeight = 50\n  ClientWidth = 60\nend\n";
    const TRunResult run = RunDesigner({"design", ZAQ_PACKAGE_PATH, form, "--screen=headless", "--capture=" + png});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const auto bytes = ReadBytes(png);
    std::remove(png.c_str());
    std::remove(form.c_str());
    const Graphics::TPixelImage image = Pngimage::DecodePng(bytes.data(), bytes.size());
    // This is the size of the designer's whole window; the form on it has a client area of just 60
    // x 50.
    EXPECT_EQ(image.Width(), 1200);
    // Row 96 is where the form's ground begins, so the probe lies 3 pixels in from the left and 3
    // down, at (3, 99). The mask drops the top byte and leaves the colours to compare.
    EXPECT_EQ(image.Height(), 900);
    // The form's ground, below the toolbar and the palette, between its grid's dots.
    EXPECT_EQ(image.Pixel(3, 96 + 3) & 0xFFFFFF, Graphics::MakePixel(255, 0, 0) & 0xFFFFFF);
}

// Status 1 goes with a command line that is well formed but asks for something that cannot be had,
// such as a property named Colour. Status 2 goes with one that cannot be understood, such as
// --bounds with three numbers.
TEST(DesignerErrors, ReportWhatIsWrongExitingWithOneForBadInputAndTwoForABadCommandLine) {
    const std::string missingForm = TempPath("missing.dfm");
    const std::string unused = TempPath("unused.out");
    struct Case {
        std::vector<std::string> Args;
        int ExitCode;
        const char* Expected;
    };
    // The expected texts are fragments looked for anywhere in stderr. The Layout case wants the
    // list of valid names, so a user who mistypes a value is told what could have been written.
    const std::vector<Case> cases = {
        {{"palette", "/no/such/libPKG.so"}, 1, "not found"},
        {{"palette", ZAQ_RTL_PATH}, 1, "not a package"},
        {{"bitmap", ZAQ_PACKAGE_PATH, "TNoSuchButton", unused}, 1, "unknown class TNoSuchButton"},
        {{"place", ZAQ_PACKAGE_PATH, "--form", "100x50", "--class", "TNoSuchButton", "--out", unused}, 1,
         "unknown class TNoSuchButton"},
        {{"place", ZAQ_PACKAGE_PATH, "--form", "100x50", "--class", "TZAQButton", "--set", "Colour=clRed", "--out",
          unused},
         1, "Colour: property does not exist"},
        {{"place", ZAQ_PACKAGE_PATH, "--form", "100x50", "--class", "TZAQButton", "--set", "Layout=blSideways",
          "--out", unused},
         1, "blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom"},
        {{"place", ZAQ_PACKAGE_PATH, "--form", "100x50", "--class", "TZAQButton", "--bounds", "1,2,3", "--out", unused},
         2, "needs 4 numbers"},
        {{"place", ZAQ_PACKAGE_PATH, "--form", "100x50", "--out", unused}, 2, "at least one --class"},
        {{"render", ZAQ_PACKAGE_PATH, missingForm, unused}, 1, "missing.dfm"},
        {{"unit", ZAQ_PACKAGE_PATH, missingForm}, 1, "Cannot open file"},
        {{"paint", ZAQ_PACKAGE_PATH}, 2, "unknown command paint"},
        {{"design", ZAQ_PACKAGE_PATH, missingForm, "--screen=headless"}, 1, "missing.dfm"},
        {{"design", ZAQ_PACKAGE_PATH, missingForm, unused}, 2, "takes at most one form file"},
        {{"design", ZAQ_PACKAGE_PATH, "--capture"}, 2, "--capture needs a value"},
        {{"design", ZAQ_PACKAGE_PATH, "--size=3"}, 2, "unknown option --size"},
        {{}, 2, "no command"},
    };
    for (const Case& c : cases) {
        // With no command on a display the designer's window would open.
        const TRunResult run = RunDesigner(c.Args, c.Args.empty() ? "env -u DISPLAY -u WAYLAND_DISPLAY" : "");
        // Joins the arguments into one line for the failure messages, since the table's entries
        // have no names of their own. For the case without a command it stays empty.
        std::string shown;
        for (const std::string& a : c.Args) shown += a + " ";
        EXPECT_EQ(run.ExitCode, c.ExitCode) << shown;
        EXPECT_NE(run.Err.find(c.Expected), std::string::npos) << shown << "\n" << run.Err;
        // Errors belong on stderr alone, so that a script reading stdout gets nothing from a
        // failed command.
        EXPECT_EQ(run.Out, "") << shown;
    }
    // None of the cases should create this file; the call clears it away if a command did, and its
    // result is ignored.
    std::remove(unused.c_str());
}
