// The designer as a developer uses it from a terminal: pictures from files (one, or the variants of
// one for several scales), values in the form file's grammar, changes to existing form files in
// either syntax, inspecting, trying a form, help, exit codes and finding packages by name.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "DesignerTestSupport.h"
#include "ZAQButton.h"
#include "formats/FormatTestSupport.h"
#include "rtl/FormNode.h"
#include "rtl/Reader.h"
#include "vcl/formats/BmpCodec.h"
#include "vcl/formats/GifCodec.h"
#include "vcl/formats/JpegCodec.h"
#include "vcl/formats/MultiScaleImage.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"

using namespace DesignerTest;

namespace {
// Cuts the path before its last slash, so /a/b/zaqdesigner gives /a/b. The search message tested
// at the end of this file must contain this folder literally.
std::string DesignerFolder() {
    const std::string path = ZAQ_DESIGNER_PATH;
    return path.substr(0, path.rfind('/'));
}

const std::string Package = ZAQ_PACKAGE_PATH;

// The stream lives for this one statement, so the file is closed and complete when the function
// returns and another process may read it.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A picture of each kind the registry knows, a two-frame glyph, and a file that is no picture.
struct TPictureFiles {
    // Each state picture gets a different format, so a mix-up between two properties shows in the
    // class name stored with the picture. The paths are set before the constructor's body runs and
    // writes to them.
    std::string Bmp = TempPath("normal.bmp");
    std::string Jpeg = TempPath("over.jpg");
    std::string Gif = TempPath("click.gif");
    std::string Png = TempPath("disable.png");
    std::string Glyph = TempPath("glyph.bmp");
    std::string Text = TempPath("notes.txt");

    TPictureFiles() {
        const Graphics::TPixelImage face = FormatTest::PatternImage(40, 24);
        WriteBytes(Bmp, Graphics::WriteBmp(face, Graphics::TPixelFormat::pf24bit, {}));
        // JPEG loses detail, so what reads back differs from `face`. Tests therefore compare with
        // the decoded file and not with this pattern.
        WriteBytes(Jpeg, Jpeg::EncodeJpeg(face, 90));
        WriteBytes(Gif, Gifimg::EncodeGif(FormatTest::PatternImage(16, 16)));
        WriteBytes(Png, Pngimage::EncodePng(face, true));
        // At 32 x 16 the bitmap is exactly two 16 x 16 squares side by side, the shape from which
        // two glyph frames are detected.
        WriteBytes(Glyph, Graphics::WriteBmp(FormatTest::PatternImage(32, 16), Graphics::TPixelFormat::pf24bit, {}));
        std::ofstream(Text) << "not a picture\n";
    }
    // Deletes the files when the test's scope ends, which includes the early return of a failed
    // ASSERT.
    ~TPictureFiles() {
        for (const std::string* path : {&Bmp, &Jpeg, &Gif, &Png, &Glyph, &Text}) std::remove(path->c_str());
    }
};

// The order is kept, head before tail. It matters because on the designer's command line a --set
// belongs to the --class or --name before it.
std::vector<std::string> Concat(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Loads the form with the class library inside the test process, so the designer's output is
// judged by a reader other than the designer itself. Text and binary forms both come through here.
// The form has no owner, so the returned pointer is what frees it.
std::unique_ptr<Forms::TForm> ReadForm(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    auto form = std::make_unique<Forms::TForm>(nullptr);
    Classes::ReadComponentResFromBytes(bytes.data(), bytes.size(), form.get());
    return form;
}

// A missing component and one of another class both end as a null pointer from dynamic_cast, and
// both throw, which googletest reports as a failure. The button belongs to the form, so the
// reference must not outlive it.
Zaqbutton::TZAQButton& Button(const Forms::TForm& form, const std::string& name) {
    auto* button = dynamic_cast<Zaqbutton::TZAQButton*>(form.FindComponent(name));
    if (!button) throw std::runtime_error("no button " + name);
    return *button;
}

// A graphic's pixels as a bitmap takes them, the same way for a file and for a form's picture.
Graphics::TPixelImage PixelsOf(const Graphics::TGraphic* graphic) {
    Graphics::TBitmap bitmap;
    bitmap.Assign(graphic);
    return bitmap.Image();
}

// Goes through the same bitmap assignment as a picture held by a form. Both sides are then decoded
// alike, and a lossy format can still be compared pixel for pixel.
Graphics::TPixelImage PixelsOfFile(const std::string& path) {
    Graphics::TPicture picture;
    picture.LoadFromFileByContent(path);
    return PixelsOf(picture.Graphic());
}

// The class name a stored picture payload is framed with.
std::string StoredClassOf(const std::string& formPath, const std::string& object, const std::string& property) {
    const std::vector<std::uint8_t> bytes = ReadBytes(formPath);
    const Classes::TFormObject root = Classes::ParseForm(bytes.data(), bytes.size());
    // Looks at the root's direct children and no deeper, which is enough for forms whose buttons
    // lie on the form itself.
    for (const Classes::TFormObject& child : root.Children) {
        if (child.Name != object) continue;
        for (const auto& [name, value] : child.Properties) {
            if (name != property) continue;
            const auto payload = value.Payload();
            // The payload begins with a length byte followed by that many characters of class
            // name: a first byte of 7 takes bytes 1 to 7, as in TBitmap. The test for empty comes
            // first because there would be no length byte to read.
            return payload.empty() ? "" : std::string(payload.begin() + 1, payload.begin() + 1 + payload[0]);
        }
    }
    // A missing object or property gives an empty string, which matches none of the class names
    // the tests expect, so it shows up as a failure.
    return "";
}

// Several tests count on the 240 x 120 form made here. A test that keeps two forms at once has to
// pass a name for each, or the second overwrites the first. The check does not stop the test,
// since the function must return a path; removing the file is left to the caller.
std::string PlacedForm(const std::vector<std::string>& options, const std::string& name = "placed.dfm") {
    const std::string path = TempPath(name);
    const TRunResult run = RunDesigner(Concat({"place", Package, "--form", "240x120"}, Concat(options, {"--out", path})));
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    return path;
}

// Any failure of stat counts as absent, not just a missing file.
bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

TEST(DesignerPictures, FourStatePicturesAndAGlyphFromFilesReadBackInTheClassLibraryWithTheirPixels) {
    const TPictureFiles files;
    const std::string dfm = PlacedForm({"--class", "TZAQButton", "--name", "Ok", "--bounds", "10,10,80,40",
                                        "--set", "PictureNormal=@" + files.Bmp, "--set", "PictureOver=@" + files.Jpeg,
                                        "--set", "PictureClick=@" + files.Gif, "--set",
                                        "PictureDisable=@" + files.Png, "--set", "Glyph=@" + files.Glyph});
    // The stored class names show that each picture is kept in its own format rather than turned
    // into a bitmap on the way into the form.
    EXPECT_EQ(StoredClassOf(dfm, "Ok", "PictureNormal.Data"), "TBitmap");
    EXPECT_EQ(StoredClassOf(dfm, "Ok", "PictureOver.Data"), "TJPEGImage");
    EXPECT_EQ(StoredClassOf(dfm, "Ok", "PictureClick.Data"), "TGIFImage");
    EXPECT_EQ(StoredClassOf(dfm, "Ok", "PictureDisable.Data"), "TPngImage");

    const auto form = ReadForm(dfm);
    const Zaqbutton::TZAQButton& ok = Button(*form, "Ok");
    // The entries hold references and pointers into `files` and `form`, both of which live to the
    // end of the test.
    const struct {
        const char* Name;
        const Graphics::TPicture* Picture;
        const std::string& File;
    } pictures[] = {{"PictureNormal", ok.PictureNormal(), files.Bmp},
                    {"PictureOver", ok.PictureOver(), files.Jpeg},
                    {"PictureClick", ok.PictureClick(), files.Gif},
                    {"PictureDisable", ok.PictureDisable(), files.Png}};
    for (const auto& p : pictures) {
        // Stops here when a picture was not stored at all, before its pixels are asked for.
        ASSERT_NE(p.Picture->Graphic(), nullptr) << p.Name;
        EXPECT_TRUE(FormatTest::SameImage(PixelsOfFile(p.File), PixelsOf(p.Picture->Graphic()))) << p.Name;
    }
    EXPECT_TRUE(FormatTest::SameImage(PixelsOfFile(files.Glyph), ok.GetGlyph()->Image()));
    // Assigned through the property's setter, as in a designer: two square frames are detected.
    EXPECT_EQ(ok.GetNumGlyphs(), 2);
    std::remove(dfm.c_str());
}

namespace {

// A folder of picture files, removed with them.
struct TVariantFolder {
    // The path is initialised before the body creates the folder. The destructor removes the
    // folder with its contents, so files put in by Add need no list of their own.
    explicit TVariantFolder(const std::string& name) : Path(TempPath(name)) { std::filesystem::create_directory(Path); }
    ~TVariantFolder() { std::filesystem::remove_all(Path); }
    void Add(const std::string& file, const std::vector<std::uint8_t>& bytes) const {
        WriteBytes(Path + "/" + file, bytes);
    }

    const std::string Path;
};

std::vector<std::uint8_t> PngOf(const Graphics::TPixelImage& pixels) { return Pngimage::EncodePng(pixels, true); }

std::vector<std::uint8_t> SquarePng(int side) { return PngOf(FormatTest::PatternImage(side, side)); }

}  // namespace

TEST(DesignerPictures, AFolderOrAListOfVariantsForSeveralScalesIsStoredAsOnePictureThatReadsBackWithEach) {
    const TVariantFolder folder("variants");
    // The sides are 16 times the scale: 16 for 1x, 24 for 1.5x and 32 for 2x. Sizes that did not
    // agree in this way would be refused.
    const Graphics::TPixelImage oneX = FormatTest::PatternImage(16, 16);
    const Graphics::TPixelImage oneAndAHalfX = FormatTest::PatternImage(24, 24);
    const Graphics::TPixelImage twoX = FormatTest::PatternImage(32, 32);
    folder.Add("ok.png", PngOf(oneX));
    // The scale is read from the file name, and PNG and BMP variants may be mixed in one picture.
    folder.Add("ok@1.5x.bmp", Graphics::WriteBmp(oneAndAHalfX, Graphics::TPixelFormat::pf24bit, {}));
    folder.Add("ok@2x.png", PngOf(twoX));
    // A file that is no picture must be passed over; the count of three variants below would not
    // hold otherwise.
    folder.Add("notes.txt", {'n'});
    const std::string fromFolder = PlacedForm(
        {"--class", "TZAQButton", "--name", "Ok", "--bounds", "4,4,16,16", "--set", "PictureNormal=@" + folder.Path},
        "folder.dfm");
    EXPECT_EQ(StoredClassOf(fromFolder, "Ok", "PictureNormal.Data"), "TMultiScaleImage");

    const auto form = ReadForm(fromFolder);
    // The graphic belongs to the button's picture and so to `form`, which therefore has to stay
    // alive while the pointer is used.
    const auto* picture =
        dynamic_cast<const Graphics::TMultiScaleImage*>(Button(*form, "Ok").PictureNormal()->Graphic());
    ASSERT_NE(picture, nullptr);
    // The logical size is that of the 1x variant, however large the others are.
    EXPECT_EQ(picture->Width(), 16);
    EXPECT_EQ(picture->Height(), 16);
    const struct {
        double Scale;
        const Graphics::TPixelImage& Pixels;
    } variants[] = {{1, oneX}, {1.5, oneAndAHalfX}, {2, twoX}};
    // Must hold before the loop asks for variants 0 to 2. The table is in rising order of scale,
    // the order in which the picture keeps its variants.
    ASSERT_EQ(picture->VariantCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(picture->VariantScale(i), Graphics::TDeviceScale::OfFactor(variants[i].Scale)) << i;
        EXPECT_TRUE(FormatTest::SameImage(variants[i].Pixels, picture->VariantPixels(i))) << i;
    }

    // Listed in any order, the same files make the same form.
    const std::string fromList = PlacedForm(
        {"--class", "TZAQButton", "--name", "Ok", "--bounds", "4,4,16,16", "--set",
         "PictureNormal=@" + folder.Path + "/ok@2x.png," + folder.Path + "/ok.png," + folder.Path + "/ok@1.5x.bmp"},
        "list.dfm");
    // Compared inside EXPECT_TRUE, so a difference does not print two whole form files with their
    // picture data.
    EXPECT_TRUE(ReadText(fromList) == ReadText(fromFolder));
    // Inspecting reports the logical size once and then the scales, in the same rising order.
    const TRunResult inspect = RunDesigner({"inspect", Package, fromFolder, "Ok"});
    EXPECT_NE(inspect.Out.find("PictureNormal         = TMultiScaleImage 16 x 16 (1x, 1.5x, 2x)\n"), std::string::npos)
        << inspect.Out;
    std::remove(fromFolder.c_str());
    std::remove(fromList.c_str());
}

TEST(DesignerPictures, VariantsThatMakeNoOnePictureAreRefusedSayingWhyAndNothingIsWritten) {
    const std::vector<std::uint8_t> oneX = SquarePng(16);
    // Each case has one fault and is otherwise in order, so the message can have just one cause.
    // The 5x file is 80 pixels wide, exactly 5 times 16, so its scale is wrong and not its size.
    // The JPEG named as a PNG has the right 32 x 32 pixels. The 33 x 32 file is one pixel wider
    // than 2 times 16.
    const struct {
        const char* Name;
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Files;
        std::string Property;
        std::vector<std::string> Err;  // each must appear on stderr
    } cases[] = {
        {"no picture",
         {{"notes.txt", {'n'}}},
         "PictureNormal",
         {"Error setting Form1.ZAQButton1.PictureNormal: The folder ", "holds no picture: it needs NAME.png (1x)"}},
        {"two pictures",
         {{"ok.png", oneX}, {"cancel@2x.png", SquarePng(32)}},
         "PictureNormal",
         {"holds the variants of 2 pictures (cancel, ok)"}},
        {"sizes that do not fit",
         {{"ok.png", oneX}, {"ok@2x.png", PngOf(FormatTest::PatternImage(33, 32))}},
         "PictureOver",
         {"/ok@2x.png: Cannot add a 2x variant", "is 33 x 32 pixels, where 2x of its logical 16 x 16 is 32 x 32"}},
        {"two files for one scale",
         {{"ok.png", oneX},
          {"ok.bmp", Graphics::WriteBmp(FormatTest::PatternImage(16, 16), Graphics::TPixelFormat::pf24bit, {})}},
         "PictureNormal",
         {"/ok.bmp and ", "/ok.png are both the 1x variant"}},
        {"a scale beyond 4x",
         {{"ok.png", oneX}, {"ok@5x.png", SquarePng(80)}},
         "PictureNormal",
         {"/ok@5x.png names a scale of 5x, where variants are from 1x to 4x"}},
        {"a JPEG named as a PNG",
         {{"ok.png", oneX}, {"ok@2x.png", Jpeg::EncodeJpeg(FormatTest::PatternImage(32, 32), 90)}},
         "PictureClick",
         {"/ok@2x.png: Cannot add a 2x variant to a multi-scale image: it is neither a PNG nor a BMP file"}},
        {"a bitmap property",
         {{"ok.png", oneX}, {"ok@2x.png", SquarePng(32)}},
         "Glyph",
         {"Glyph: a bitmap holds one picture at one size; variants for several scales are for picture properties"}},
    };
    const std::string out = TempPath("refused.dfm");
    for (const auto& c : cases) {
        // Made anew in each round under the same name. Its destructor empties and removes it at
        // the end of the round, so the files of one case cannot join those of the next.
        const TVariantFolder folder("refused");
        for (const auto& [name, bytes] : c.Files) folder.Add(name, bytes);
        // Runs the command directly, since PlacedForm would report the expected failure as an
        // error.
        const TRunResult run = RunDesigner({"place", Package, "--form", "100x50", "--class", "TZAQButton", "--set",
                                            c.Property + "=@" + folder.Path, "--out", out});
        EXPECT_EQ(run.ExitCode, 1) << c.Name;
        // Messages hold temporary paths in the middle, so the pieces around them are looked for
        // one by one.
        for (const std::string& piece : c.Err)
            EXPECT_NE(run.Err.find(piece), std::string::npos) << c.Name << ": " << run.Err;
        EXPECT_FALSE(Exists(out)) << c.Name << ": a failed command writes nothing";
    }

    // An existing form keeps its bytes when a list names a file that is not there.
    const TVariantFolder folder("listed");
    // Only the 1x file is written. The form below is placed from the folder, which is fine, while
    // the later list also names a 2x file that does not exist.
    folder.Add("ok.png", oneX);
    const std::string dfm =
        PlacedForm({"--class", "TZAQButton", "--name", "Ok", "--set", "PictureNormal=@" + folder.Path});
    // Taken before the failing edit, so that the comparison after it shows whether the file was
    // touched.
    const std::string before = ReadText(dfm);
    const TRunResult run = RunDesigner({"edit", Package, dfm, "--name", "Ok", "--set",
                                        "PictureNormal=@" + folder.Path + "/ok.png," + folder.Path + "/ok@2x.png"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("Cannot open file \"" + folder.Path + "/ok@2x.png\""), std::string::npos) << run.Err;
    EXPECT_TRUE(ReadText(dfm) == before);
    std::remove(dfm.c_str());
}

TEST(DesignerValues, TakeTheFormFilesGrammarAndReportWhatTheComponentDidNotKeep) {
    // The values use the form file's notation. In 'It''s'#33 the doubled quote stands for one
    // quote and #33 is the exclamation mark, giving It's! as the caption. $10 is hexadecimal, so
    // Spacing becomes 16.
    const std::string dfm =
        PlacedForm({"--class", "TZAQButton", "--name", "B", "--set", "Font.Name=DejaVu Sans", "--set",
                    "Font.Style=[fsBold, fsUnderline]", "--set", "Color=clRed", "--set", "Caption='It''s'#33",
                    "--set", "Layout=blGlyphBottom", "--set", "Spacing=$10", "--set", "DownImageOffset=-3"});
    const auto form = ReadForm(dfm);
    const Zaqbutton::TZAQButton& b = Button(*form, "B");
    EXPECT_EQ(b.Font()->Name(), "DejaVu Sans");
    EXPECT_TRUE(b.Font()->Style().Contains(Graphics::fsBold));
    EXPECT_TRUE(b.Font()->Style().Contains(Graphics::fsUnderline));
    EXPECT_FALSE(b.ParentFont()) << "a font of its own is stored";
    EXPECT_EQ(b.Color(), Graphics::clRed);
    EXPECT_EQ(b.Caption(), "It's!");
    EXPECT_EQ(b.Layout(), Zaqbutton::blGlyphBottom);
    EXPECT_EQ(b.Spacing(), 16);
    EXPECT_EQ(b.DownImageOffset(), -3);
    std::remove(dfm.c_str());

    const TPictureFiles files;
    const std::string out = TempPath("refused.dfm");
    struct Case {
        std::vector<std::string> Sets;
        int ExitCode;
        std::vector<std::string> Err;  // each must appear on stderr
    };
    // Two kinds of outcome: a value that cannot be read or assigned ends the command with status
    // 1, while one that the component merely alters gives a warning and status 0.
    const std::vector<Case> cases = {
        // What the reader does not take, the command line does not take either.
        {{"Margin=0x10"}, 1, {"Value of Margin: bad number: 'x' after the digits"}},
        {{"Layout=Bottom"}, 1, {"Error setting Form1.ZAQButton1.Layout: unknown identifier Bottom", "blGlyphBottom"}},
        {{"Font.Style=fsBold"}, 1, {"Font.Style: wrong value kind: set expected, found identifier"}},
        {{"Glyph.Name=x"}, 1, {"Glyph.Name: property does not exist"}},
        {{"Glyph=" + files.Glyph}, 1, {"Glyph: a picture is given as @FILE"}},
        {{"PictureNormal=@" + files.Text}, 1, {"PictureNormal: " + files.Text + " is not a picture"}},
        {{"PictureNormal=@/no/such.png"}, 1, {"PictureNormal: Cannot open file \"/no/such.png\""}},
        // A value the setter ignores or changes: written as the component holds it, with a warning.
        {{"Margin=-5"}, 0, {"warning: Form1.ZAQButton1.Margin: Integer value -5 was not kept; the component holds -1"}},
        {{"Author=Me"}, 0, {"warning: Form1.ZAQButton1.Author", "holds 'Written by ZAQ'"}},
        {{"NumGlyphs=4", "Down=True"}, 0, {"Down: Boolean value True was not kept; the component holds False"}},
    };
    for (const Case& c : cases) {
        // Cases that succeed leave the file behind. Without this, a later case that fails would
        // appear to have written it.
        std::remove(out.c_str());
        std::vector<std::string> args{"place", Package, "--form", "100x50", "--class", "TZAQButton"};
        // Each value gets its own --set, in the order given, all for the one button. With
        // NumGlyphs=4 and Down=True the second is the one reported as not kept.
        for (const std::string& set : c.Sets) args.insert(args.end(), {"--set", set});
        const TRunResult run = RunDesigner(Concat(args, {"--out", out}));
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Sets[0] << ": " << run.Err;
        for (const std::string& part : c.Err) EXPECT_NE(run.Err.find(part), std::string::npos) << c.Sets[0] << ": " << run.Err;
        // Covers both directions: a refused value leaves no file, and a warning alone does not
        // keep the form from being written.
        EXPECT_EQ(Exists(out), c.ExitCode == 0) << c.Sets[0] << ": a failed command writes nothing";
    }
    std::remove(out.c_str());
}

TEST(DesignerPlace, PutsAComponentWithoutBoundsAtItsDefaultSizeInAFreeSpot) {
    // The first button takes the top left 100 x 60 of the 240 x 120 form; the other two have no
    // bounds and must find room for themselves. Unnamed components are numbered by class, hence
    // ZAQButton1 to ZAQButton3.
    const std::string dfm = PlacedForm({"--class", "TZAQButton", "--bounds", "0,0,100,60", "--class", "TZAQButton",
                                        "--class", "TZAQButton"});
    const auto form = ReadForm(dfm);
    const Types::TRect first = Button(*form, "ZAQButton1").BoundsRect();
    const Types::TRect second = Button(*form, "ZAQButton2").BoundsRect();
    const Types::TRect third = Button(*form, "ZAQButton3").BoundsRect();
    // The size a button has when nobody gives it one, 23 x 22.
    EXPECT_EQ(second.Width(), 23);
    EXPECT_EQ(second.Height(), 22);
    for (const Types::TRect& r : {second, third}) {
        // The first button fills the corner from (0, 0), so free space lies to its right or below
        // it. A left edge of exactly 100 is still clear, because Right is the first column outside
        // the rectangle.
        EXPECT_TRUE(r.Left >= first.Right || r.Top >= first.Bottom) << r.Left << "," << r.Top;
        EXPECT_LE(r.Right, 240);
        EXPECT_LE(r.Bottom, 120);
    }
    // Also expects the third to lie right of or below the second, not before it.
    EXPECT_TRUE(third.Left >= second.Right || third.Top >= second.Bottom) << "placed apart from each other";
    std::remove(dfm.c_str());

    // A caption that spills out of its button is named; one that fits is not.
    const TRunResult run = RunDesigner({"place", Package, "--form", "240x120", "--class", "TZAQButton", "--set",
                                        "Caption=Cancel", "--class", "TZAQButton", "--bounds", "100,8,80,30", "--set",
                                        "Caption=Fits", "--out", dfm});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    // At the default size the button is 23 pixels wide, too narrow for Cancel. The second has 80
    // and must not be mentioned anywhere in stderr.
    EXPECT_NE(run.Err.find("warning: Form1.ZAQButton1: its caption is "), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find("ZAQButton2"), std::string::npos) << run.Err;
    std::remove(dfm.c_str());

    // A label sizes itself to its caption, whose accelerator's "&" takes no room.
    const TRunResult label = RunDesigner({"place", Package, "--form", "240x120", "--class", "TLabel", "--set",
                                          "Caption=&Find what:", "--out", dfm});
    EXPECT_EQ(label.ExitCode, 0) << label.Err;
    // Any warning about the caption would show here, so the label has to have taken a size that
    // holds its text.
    EXPECT_EQ(label.Err, "");
    std::remove(dfm.c_str());
}

TEST(DesignerEdit, ChangesAddsAndDeletesInTheSyntaxTheFileCameIn) {
    const TPictureFiles files;
    // The same steps run on a text form and on a binary one, so neither syntax can fall behind the
    // other.
    for (const bool binary : {false, true}) {
        const std::string dfm = TempPath(binary ? "edit.bin" : "edit.dfm");
        std::vector<std::string> place{"--class", "TZAQButton", "--name", "A", "--bounds", "8,8,60,30",
                                       "--class", "TZAQButton", "--name", "B", "--bounds", "80,8,60,30"};
        if (binary) place.push_back("--binary");
        const std::string placed = PlacedForm(place, binary ? "edit.bin" : "edit.dfm");
        // PlacedForm builds the path from the name by itself; this makes sure the edits below work
        // on the file it wrote.
        ASSERT_EQ(placed, dfm);

        // One command changes two components: each --set goes to the last --name before it, and
        // Form1 names the form itself.
        TRunResult run = RunDesigner({"edit", Package, dfm, "--name", "A", "--set", "Caption=Changed", "--set",
                                      "PictureOver=@" + files.Png, "--name", "Form1", "--set", "Caption=Mine"});
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        run = RunDesigner({"add", Package, dfm, "--class", "TZAQButton", "--name", "C", "--set", "Flat=True"});
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        run = RunDesigner({"delete", Package, dfm, "B"});
        ASSERT_EQ(run.ExitCode, 0) << run.Err;

        const std::string bytes = ReadText(dfm);
        // Searching backwards from position 0 can match there alone, so this asks whether the file
        // starts with TPF0, the signature of a binary form. The answer must be yes exactly when
        // the form was placed as binary.
        EXPECT_EQ(bytes.rfind("TPF0", 0) == 0, binary) << "written back in the syntax it came in";
        const auto form = ReadForm(dfm);
        EXPECT_EQ(form->Caption(), "Mine");
        EXPECT_EQ(Button(*form, "A").Caption(), "Changed");
        EXPECT_NE(Button(*form, "A").PictureOver()->Graphic(), nullptr);
        EXPECT_TRUE(Button(*form, "C").Flat());
        EXPECT_EQ(form->FindComponent("B"), nullptr);

        // A failing command leaves the file as it was, whatever went before it on its line.
        const struct {
            // In the first case a good Caption comes before the bad Layout, and in the delete case
            // C exists while Z does not. A command that saved step by step would leave Lost in the
            // file or C gone. The list Form1, A, C also shows that the earlier add and delete were
            // stored.
            std::vector<std::string> Args;
            const char* Err;
        } refused[] = {
            {{"edit", Package, dfm, "--name", "A", "--set", "Caption=Lost", "--set", "Layout=Nowhere"}, "Nowhere"},
            {{"edit", Package, dfm, "--name", "Z", "--set", "Caption=Lost"}, "has no component Z; it has Form1, A, C"},
            {{"add", Package, dfm, "--class", "TZAQButton", "--name", "A"}, "has a component A already"},
            {{"delete", Package, dfm, "C", "Z"}, "has no component Z"},
            {{"edit", Package, dfm, "--name", "A", "--set", "PictureNormal=@" + files.Text}, "is not a picture"},
        };
        for (const auto& r : refused) {
            run = RunDesigner(r.Args);
            EXPECT_EQ(run.ExitCode, 1) << r.Err;
            EXPECT_NE(run.Err.find(r.Err), std::string::npos) << run.Err;
            EXPECT_EQ(ReadText(dfm), bytes) << r.Err;
        }
        std::remove(dfm.c_str());
    }
}

TEST(DesignerEdit, KeepsEverythingItDidNotChangeByteForByteWithTheRootClassAndEvents) {
    // The demo's form is read here and edited as a temporary copy, so the one in the source tree
    // stays as it is.
    const std::string original = ReadText(std::string(ZAQ_SOURCE_DIR) + "/demo/Unit1.dfm");
    const std::string dfm = TempPath("Unit1.dfm");
    std::ofstream(dfm, std::ios::binary) << original;
    TRunResult run = RunDesigner({"edit", Package, dfm, "--name", "ZAQButton2", "--set", "Caption=Same"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // Puts back the caption the file had, this time written as character codes followed by quoted
    // text. The comparison below then covers this line as well as the ones never touched.
    run = RunDesigner({"edit", Package, dfm, "--name", "ZAQButton2", "--set", "Caption=#48260#53556'1'"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_TRUE(ReadText(dfm) == original) << "the demo's form, changed and changed back, is the same file";

    const std::string events = TempPath("events.dfm");
    // The form's class TForm1 and the two event handlers exist as names in this file alone. The
    // designer has nothing to connect them to and must still write them back.
    std::ofstream(events) << "object Form1: TForm1\n  Caption = 'E'\n  OnCreate = FormCreate\n"
                             "  object ZAQButton1: TZAQButton\n    Caption = 'x'\n    OnClick = ZAQButton1Click\n"
                             "    PictureNormal.Data = {" + FormatTest::PictureDataHex("TBitmap", ReadBytes(
                                 std::string(ZAQ_SOURCE_DIR) + "/demo/pictures/P5.bmp")) + "}\n  end\nend\n";
    run = RunDesigner({"edit", Package, events, "--name", "ZAQButton1", "--set", "Caption=y", "--set", "Flat=True"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::string text = ReadText(events);
    // With a start position of 0, rfind returns 0 or npos, so this checks how the text begins: the
    // root's class, caption and event are unchanged.
    EXPECT_EQ(text.rfind("object Form1: TForm1\n  Caption = 'E'\n  OnCreate = FormCreate\n", 0), 0u) << text;
    // The new Flat line goes between Caption and OnClick, while the properties already there keep
    // their order with the picture data last.
    EXPECT_NE(text.find("    Caption = 'y'\n    Flat = True\n    OnClick = ZAQButton1Click\n    PictureNormal.Data"),
              std::string::npos)
        << text;
    std::remove(dfm.c_str());
    std::remove(events.c_str());
}

TEST(DesignerInspect, ListsPublishedPropertiesInStoredOrderMarkingDefaults) {
    const TPictureFiles files;
    const std::string dfm = PlacedForm({"--class", "TZAQButton", "--name", "Ok", "--bounds", "10,10,80,40", "--set",
                                        "Caption=OK", "--set", "PictureOver=@" + files.Jpeg, "--set",
                                        "Font.Style=[fsBold]"});
    TRunResult run = RunDesigner({"inspect", Package, dfm});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // Without a component name the command gives one line for the form and one for each component.
    // The word text tells the syntax of the file.
    EXPECT_EQ(run.Out, "Form1: TForm (240 x 120, text)\n  Ok: TZAQButton at 10,10 size 80 x 40\n");

    run = RunDesigner({"inspect", Package, dfm, "Ok"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::string& out = run.Out;
    EXPECT_EQ(out.rfind("Ok: TZAQButton\n", 0), 0u) << out;
    // Each name has the two spaces of indentation before it and a space after it, so it cannot
    // match as part of a longer name.
    const char* const inOrder[] = {"  Left ", "  Caption ", "  Font.Style ", "  Glyph ", "  Margin ",
                                   "  PictureNormal ", "  PictureOver ", "  Author ", "  DefaultBorder "};
    std::size_t at = 0;
    for (const char* name : inOrder) {
        // Each search starts where the last name was found, so a name listed too early is missed
        // and reported. After a miss `at` stays put, so one missing name does not make the ones
        // after it fail too.
        const std::size_t found = out.find(name, at);
        EXPECT_NE(found, std::string::npos) << name << " in stored order\n" << out;
        at = found == std::string::npos ? at : found;
    }
    // Returns the line from its name up to the line break, or an empty string when the property is
    // not listed. An empty string would also pass a check that "(default" is absent, so a check
    // for the value goes with those.
    auto lineOf = [&](const std::string& name) {
        const std::size_t start = out.find("  " + name + " ");
        return start == std::string::npos ? std::string() : out.substr(start, out.find('\n', start) - start);
    };
    EXPECT_NE(lineOf("Caption").find("= 'OK'"), std::string::npos) << lineOf("Caption");
    EXPECT_EQ(lineOf("Caption").find("(default"), std::string::npos);
    EXPECT_NE(lineOf("Font.Style").find("= [fsBold]"), std::string::npos);
    // The JPEG's own size, 40 x 24, is shown and not that of the button, which is 80 x 40.
    EXPECT_NE(lineOf("PictureOver").find("= TJPEGImage 40 x 24"), std::string::npos) << lineOf("PictureOver");
    EXPECT_EQ(lineOf("PictureOver").find("(default"), std::string::npos);
    EXPECT_NE(lineOf("PictureNormal").find("(none)   (default: not stored)"), std::string::npos);
    EXPECT_NE(lineOf("Margin").find("= -1   (default: not stored)"), std::string::npos) << lineOf("Margin");
    EXPECT_NE(lineOf("Color").find("= clBtnFace"), std::string::npos);

    run = RunDesigner({"inspect", Package, dfm, "Nobody"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("has no component Nobody"), std::string::npos) << run.Err;
    std::remove(dfm.c_str());
}

TEST(DesignerTry, RunsTheFormHeadlessSoThatHoverAndPressShowTheirPictures) {
    const std::string face = std::string(ZAQ_SOURCE_DIR) + "/demo/pictures/";
    // The button covers 55 x 36 from (20, 20), so its middle is at about (47, 38), the point the
    // script moves to and the pixel checked below. Different pictures at rest and under the
    // pointer make the change visible.
    const std::string dfm = PlacedForm({"--class", "TZAQButton", "--name", "Ok", "--bounds", "20,20,55,36", "--set",
                                        "PictureNormal=@" + face + "P5.bmp", "--set", "PictureOver=@" + face + "P6.bmp",
                                        "--set", "DefaultBorder=False"});
    const std::string script = TempPath("try.events");
    const std::string rest = TempPath("rest.png");
    const std::string hover = TempPath("hover.png");
    // The script runs in order: a picture before the pointer arrives, the move onto the button,
    // then a second picture.
    std::ofstream(script) << "snap " << rest << "\nmove 47 38\nsnap " << hover << "\n";
    const TRunResult run = RunDesigner({"try", Package, dfm, "--screen=headless", "--events=" + script});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const auto restBytes = ReadBytes(rest);
    const auto hoverBytes = ReadBytes(hover);
    // Both snapshots must hold something before they are decoded.
    ASSERT_FALSE(restBytes.empty());
    ASSERT_FALSE(hoverBytes.empty());
    const Graphics::TPixelImage atRest = Pngimage::DecodePng(restBytes.data(), restBytes.size());
    const Graphics::TPixelImage hovered = Pngimage::DecodePng(hoverBytes.data(), hoverBytes.size());
    // The face's middle is green at rest and lighter over it: the form runs, not designs.
    const Graphics::TPixel middle = atRest.Pixel(47, 38);
    EXPECT_NE(middle, hovered.Pixel(47, 38));
    // Green sits in bits 8 to 15 of a pixel and red in bits 16 to 23, so this says there is more
    // green than red. It confirms that the probe hit the face and not the form's ground.
    EXPECT_GT((middle >> 8) & 0xFF, (middle >> 16) & 0xFF) << FormatTest::Hex(middle);
    for (const std::string* path : {&dfm, &script, &rest, &hover}) std::remove(path->c_str());
}

TEST(DesignerTry, AtADisplayScaleTheWindowDrawsThePictureVariantMadeForIt) {
    const TVariantFolder folder("try-variants");
    // Plain colours of one kind, red for 1x and blue for 2x, so a single pixel tells which variant
    // was drawn. A stretched 1x picture would still be red.
    folder.Add("face.png", PngOf(Graphics::TPixelImage(16, 16, Graphics::MakePixel(255, 0, 0))));
    folder.Add("face@2x.png", PngOf(Graphics::TPixelImage(32, 32, Graphics::MakePixel(0, 0, 255))));
    const std::string dfm = PlacedForm({"--class", "TZAQButton", "--bounds", "10,10,16,16", "--set",
                                        "DefaultBorder=False", "--set", "PictureNormal=@" + folder.Path});
    const struct {
        const char* Scale;
        int Width;                // of the snapshot: the form's 240 logical pixels
        Graphics::TPixel Middle;  // of the button
    } cases[] = {{"1", 240, Graphics::MakePixel(255, 0, 0)}, {"2", 480, Graphics::MakePixel(0, 0, 255)}};
    const std::string snapshot = TempPath("scaled.png");
    for (const auto& c : cases) {
        const TRunResult run = RunDesigner(
            {"try", Package, dfm, "--screen=headless", "--scale=" + std::string(c.Scale), "--snapshot=" + snapshot});
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        const auto bytes = ReadBytes(snapshot);
        const Graphics::TPixelImage shot = Pngimage::DecodePng(bytes.data(), bytes.size());
        EXPECT_EQ(shot.Width(), c.Width) << c.Scale;
        // The button spans 10 to 26 in logical pixels, so its middle is at 18. At scale 1 that is
        // 18 * 240 / 240 = 18, at scale 2 it is 18 * 480 / 240 = 36.
        EXPECT_EQ(shot.Pixel(18 * c.Width / 240, 18 * c.Width / 240), c.Middle) << c.Scale;
    }
    for (const std::string* path : {&dfm, &snapshot}) std::remove(path->c_str());
}

TEST(DesignerTry, FailuresOfTheRunEndItWithStatus1AndAMissingDisplayIsSaidOnce) {
    const std::string dfm = PlacedForm({"--class", "TZAQButton", "--name", "Ok"}, "try-failures.dfm");
    const std::string typo = TempPath("typo.events");
    const std::string unwritable = TempPath("unwritable.events");
    const std::string later = TempPath("later.png");
    std::ofstream(typo) << "move 10 10\nclik 10 10\n";
    // The first snapshot cannot be written because its folder does not exist. The second could be,
    // so its absence afterwards shows that the script stopped at the failure.
    std::ofstream(unwritable) << "snap /nonexistent/x.png\nsnap " << later << "\n";
    const std::string noDisplay = "DISPLAY= WAYLAND_DISPLAY=";
    const struct {
        std::vector<std::string> Options;
        std::string Environment;
        int ExitCode;
        std::string Err;  // stderr holds it once
    } cases[] = {
        {{"--screen=headless", "--events=" + typo}, "", 1,
         "zaqdesigner: EConvertError: " + typo + ": Event script line 2: unknown command 'clik'"},
        {{"--screen=headless", "--events=/nonexistent.events"}, "", 1,
         "zaqdesigner: EFOpenError: Cannot open the event script '/nonexistent.events': No such file or directory"},
        {{"--screen=headless", "--snapshot=/nonexistent/x.png"}, "", 1,
         "zaqdesigner: EFOpenError: Cannot create file \"/nonexistent/x.png\""},
        {{"--screen=headless", "--events=" + unwritable}, "", 1,
         unwritable + ": Event script line 1: Cannot create file \"/nonexistent/x.png\""},
        {{}, noDisplay, 0,
         "zaqdesigner: no display is reachable (neither DISPLAY nor WAYLAND_DISPLAY is set): the window runs headless\n"},
        {{"--screen=x11"}, "DISPLAY=:239", 0,
         "zaqdesigner: Cannot open the display: no X server answered at display ':239'; the window runs headless\n"},
        {{"--screen=sdl"}, noDisplay + " XDG_RUNTIME_DIR= SDL_VIDEODRIVER=", 0,
         "zaqdesigner: Cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY names a display server"},
    };
    for (const auto& c : cases) {
        const TRunResult run = RunDesigner(Concat({"try", Package, dfm}, c.Options), c.Environment);
        // Names the case in messages by its last option, or by its environment when it has none.
        const std::string shown = c.Options.empty() ? c.Environment : c.Options.back();
        EXPECT_EQ(run.ExitCode, c.ExitCode) << shown << "\n" << run.Err;
        // Said once, with nothing else beside it.
        EXPECT_EQ(run.Err.find(c.Err), run.Err.rfind(c.Err)) << shown << "\n" << run.Err;
        EXPECT_NE(run.Err.find(c.Err), std::string::npos) << shown << "\n" << run.Err;
        // One line break in all of stderr means one message, with no second report of the same
        // failure from another layer.
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << shown << "\n" << run.Err;
    }
    EXPECT_FALSE(Exists(later));
    for (const std::string* path : {&dfm, &typo, &unwritable}) std::remove(path->c_str());
}

TEST(DesignerCommandLine, HelpsOnEveryCommandAndFindsPackagesByNameWhereItSaysItLooks) {
    // Splits the package's path at its last slash. The bare file name alone makes the designer
    // search for it, and the folder is given back to the search through ZAQ_PACKAGE_PATH.
    const std::string folder = Package.substr(0, Package.rfind('/'));
    const std::string name = Package.substr(Package.rfind('/') + 1);
    const std::string list = "ZAQ\tTZAQButton\tZAQ Component for C++Builder/Delphi\n";
    // Help that was asked for goes to stdout with status 0, even among other arguments or for a
    // form that does not exist. A usage error goes to stderr with status 2, and a package that
    // cannot be found gives 1. The last case fixes the order of the folders in the message, with
    // /nowhere between the library folder and the current one.
    const struct {
        std::vector<std::string> Args;
        std::string Environment;
        int ExitCode;
        std::string Out;  // must appear on stdout
        std::string Err;  // must appear on stderr
    } cases[] = {
        {{"--help"}, "", 0, "usage: zaqdesigner COMMAND", ""},
        {{"help", "try"}, "", 0, "usage: zaqdesigner try PKG.so... FORM.dfm", ""},
        {{"place", "--help"}, "", 0, "usage: zaqdesigner place PKG.so...", ""},
        {{"edit", Package, "x.dfm", "-h"}, "", 0, "usage: zaqdesigner edit", ""},
        {{"unit", "--help"}, "", 0, "usage: zaqdesigner unit [PKG.so...] FORM.dfm [OUT-STEM]", ""},
        {{"unit"}, "", 2, "", "zaqdesigner unit: needs FORM.dfm and at most an OUT-STEM"},
        {{"help", "paint"}, "", 2, "", "unknown command paint"},
        {{"render", Package, "only.dfm"}, "", 2, "", "zaqdesigner render: needs FORM.dfm OUT.png"},
        {{"place", Package, "--form", "10x10", "--class", "TZAQButton", "--colour", "red"}, "", 2, "",
         "unknown option --colour\nTry 'zaqdesigner place --help'."},
        {{"try", Package, "f.dfm", "--screen=vnc"}, "", 2, "", "\"vnc\" is none of wayland, x11, sdl and headless"},
        {{"render", Package, "f.dfm", "f.png", "--scale=5"}, "", 2, "", "--scale: \"5\" is no factor from 1 to 4"},
        {{"try", Package, "f.dfm", "--scale=half"}, "", 2, "", "--scale: \"half\" is no factor from 1 to 4"},
        {{"palette", name}, "ZAQ_PACKAGE_PATH=/nowhere:" + Quoted(folder), 0, list, ""},
        {{"palette", name}, "ZAQ_PACKAGE_PATH=/nowhere", 1, "",
         "package " + name + ": not found; looked beside zaqdesigner, in its installation's library folder, in the "
         "folders of ZAQ_PACKAGE_PATH and in the current folder: " + DesignerFolder() + ", " + DesignerFolder() +
             "/../lib, /nowhere, ."},
    };
    for (const auto& c : cases) {
        const TRunResult run = RunDesigner(c.Args, c.Environment);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Args[0] << " " << c.Args.back() << "\n" << run.Err;
        // An empty expected text is found at position 0 of any output, so a blank column in the
        // table asks for nothing here.
        EXPECT_NE(run.Out.find(c.Out), std::string::npos) << run.Out;
        EXPECT_NE(run.Err.find(c.Err), std::string::npos) << run.Err;
        // Adds what the search above cannot say: where no output is expected, stdout has to be
        // empty.
        if (c.Out.empty()) { EXPECT_EQ(run.Out, ""); }
    }
}
