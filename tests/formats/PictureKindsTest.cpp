// The picture kinds besides bitmaps (JPEG, GIF, PNG, icon, metafile, multi-scale): registration, the picture's
// stored Data, shared state on Assign, JPEG decoding on first draw, masks, alpha and refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "BombInputs.h"
#include "FormatTestSupport.h"
#include "rtl/Exception.h"
#include "rtl/Resources.h"
#include "rtl/Stream.h"
#include "vcl/formats/BmpCodec.h"
#include "vcl/formats/GIFImage.h"
#include "vcl/formats/JPEGImage.h"
#include "vcl/formats/MultiScaleCodec.h"
#include "vcl/formats/MultiScaleImage.h"
#include "vcl/formats/PictureDraw.h"
#include "vcl/formats/PngImage.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/Metafile.h"
#include "vcl/graphics/Picture.h"

using namespace Graphics;
using FormatTest::Contains;
using FormatTest::MessageOf;
using FormatTest::SameImage;

namespace {

// A pixel is 32 bits with alpha in the top byte, then red, green and blue. Clear is zero in its
// colour as well as its alpha, so tests can look for it with a plain ==.
constexpr TPixel Red = 0xFFFF0000u, Lime = 0xFF00FF00u, Blue = 0xFF0000FFu, White = 0xFFFFFFFFu,
                 Black = 0xFF000000u, Clear = 0x00000000u;

// One call of OnProgress, kept so that the order, the rows and the thread can be checked after the
// drawing is over.
struct TProgressReport {
    TProgressStage Stage;
    int Percent;
    bool RedrawNow;
    Types::TRect Rect;
    std::string Message;
    // Left out of the braces in Progressed, so this initialiser runs inside the handler itself and
    // captures the reporting thread rather than the test's.
    std::thread::id Thread = std::this_thread::get_id();  // the thread that reported
};

// Counts OnChange and records OnProgress of one graphic.
class TGraphicEvents : public System::TObject {
public:
    // Replaces the graphic's two handlers with methods of this object, so what is counted starts
    // here: a load finished earlier leaves no trace. Nothing detaches the handlers again, so the
    // graphic must not raise events after this object is gone. The tests declare it after the
    // graphic and raise nothing later.
    explicit TGraphicEvents(TGraphic& graphic) {
        graphic.OnChange = System::TNotifyEvent(this, &TGraphicEvents::Changed);
        graphic.OnProgress = TProgressEvent(this, &TGraphicEvents::Progressed);
    }
    int Changes = 0;
    std::vector<TProgressReport> Reports;

private:
    void Changed(System::TObject*) { ++Changes; }
    void Progressed(System::TObject*, TProgressStage stage, std::uint8_t percent, bool redrawNow,
                    const Types::TRect& rect, const System::AnsiString& message) {
        Reports.push_back({stage, percent, redrawNow, rect, message});
    }
};

// ---- sample files ----

std::vector<std::uint8_t> JpegFile() { return Jpeg::EncodeJpeg(FormatTest::PatternImage(40, 64), 90); }

std::vector<std::uint8_t> GifFile() {
    // Each of the six values stands once in every row, at changing columns, so a shifted row or a
    // mixed-up palette entry shows. Pixels are either opaque or wholly clear, because a GIF has no
    // partial alpha.
    return Gifimg::EncodeGif(FormatTest::FromRows({{Red, Lime, Clear, Blue, White, Black},
                                                   {Blue, Clear, Red, Lime, Black, White},
                                                   {White, Black, Blue, Red, Clear, Lime}}));
}

std::vector<std::uint8_t> PngFile() {
    // Alphas run from 0 over 1 and 0x7F to 0xFE and 0xFF, so rounding at both ends is exercised.
    // Two pixels have alpha 0, one with no colour and one with white, which tells whether the
    // colour beneath a clear pixel survives a round trip.
    return Pngimage::EncodePng(FormatTest::FromRows({{0xFFFF0000u, 0x80FF0000u, 0x00000000u, 0x4000FF00u, 0xC00000FFu},
                                                     {0xFF123456u, 0x01ABCDEFu, 0xFE00FF00u, 0x7F7F7F7Fu, 0xFFFFFFFFu},
                                                     {0x20FFFF00u, 0xFF000000u, 0x99336699u, 0x00FFFFFFu, 0xFF0000FFu}}),
                               true);
}

// An 8 x 8 icon whose pixels on the two diagonals are masked out; 4-bit icons use VGA colours only.
TPixelImage IconPicture() {
    // The diagonals are tested first and win over the colours. Elsewhere the sum of the
    // coordinates picks one: (3,0) gives 3 % 3 = 0 and Red, (1,0) gives Lime, (2,0) gives Blue.
    return FormatTest::MakeImage(8, 8, [](int x, int y) {
        if (x == y || x + y == 7) return Clear;
        return (x + y) % 3 == 0 ? Red : (x + y) % 3 == 1 ? Lime : Blue;
    });
}

std::vector<std::uint8_t> IcoFile(int bitCount) {
    TIconImage icon;
    icon.Image = IconPicture();
    icon.Width = icon.Height = 8;
    icon.BitCount = bitCount;
    return WriteIco(icon);
}

std::vector<std::uint8_t> BmpFile() {
    return WriteBmp(FormatTest::PatternImage(7, 5), TPixelFormat::pf24bit, {});
}

// The PNG above at 1x beside a 2x variant of its own.
std::vector<std::uint8_t> MultiScaleFile() {
    TMultiScaleImage image;
    // The 1x variant is 5 x 3, the size the kinds table expects of the whole image. The 2x variant
    // is 10 x 6 with a pattern of its own, so showing the wrong variant changes the pixels as well
    // as the size.
    image.AddVariantFile(TDeviceScale::OfFactor(1), PngFile());
    image.AddVariant(TDeviceScale::OfFactor(2), FormatTest::PatternImage(10, 6));
    Classes::TMemoryStream stream;
    image.SaveToStream(stream);
    return stream.Bytes();
}

// Loading these zero bytes gives an empty graphic of a class, which the tests then use as the
// target of an Assign.
std::vector<std::uint8_t> NoFile() { return {}; }

// ---- kinds ----

// A new graphic of the registered class, loaded from the file's bytes.
std::unique_ptr<TGraphic> Load(const std::string& className, const std::vector<std::uint8_t>& file) {
    // Goes through the registry rather than naming the class, so every test using it also depends
    // on the registration. Both throws turn a broken registration into a readable test failure
    // instead of a null dereference. Callers often pass a temporary as the file, so the graphic
    // must hold what it needs itself once LoadFromStream has returned.
    const TGraphicClass cls = TPicture::FindGraphicClass(className);
    if (!cls) throw std::runtime_error(className + " is not registered");
    std::unique_ptr<TGraphic> graphic(dynamic_cast<TGraphic*>(cls->Create(nullptr)));
    if (!graphic) throw std::runtime_error(className + " does not create a graphic");
    Classes::TBytesStream stream(file.data(), file.size());
    graphic->LoadFromStream(stream);
    return graphic;
}

template <class TKind>
TKind& As(TGraphic& graphic) {
    // A cast to a reference throws std::bad_cast when the graphic is of another class, so a wrong
    // kind ends the test here and no null can slip through.
    return dynamic_cast<TKind&>(graphic);
}

TPixelImage JpegPixels(TGraphic& g) { return As<Jpeg::TJPEGImage>(g).Pixels(); }
TPixelImage GifPixels(TGraphic& g) { return As<Gifimg::TGIFImage>(g).Pixels(); }
TPixelImage PngPixels(TGraphic& g) { return As<Pngimage::TPngImage>(g).Pixels(); }
TPixelImage IconPixels(TGraphic& g) { return As<TIcon>(g).Image(); }
TPixelImage BitmapPixels(TGraphic& g) { return As<TBitmap>(g).Image(); }
// Asks for factor 1 explicitly, because the size and pixels expected in the table are those of the
// 1x variant.
TPixelImage MultiScalePixels(TGraphic& g) { return As<TMultiScaleImage>(g).PixelsFor(TDeviceScale::OfFactor(1)); }
TPixelImage NoPixels(TGraphic&) { return {}; }

// One row drives the tests that run over all kinds: File builds the input, PixelsOf reads the
// picture out of the loaded graphic, and Width and Height are what both must agree with. The
// members are plain function pointers, so a lambda in a row may not capture anything.
struct TKindCase {
    const char* ClassName;
    std::vector<std::uint8_t> (*File)();
    TPixelImage (*PixelsOf)(TGraphic&);
    int Width;
    int Height;
};

// TMetafile has an empty file, no pixels and size 0 x 0, because loading real metafile data is
// refused. Loops over this table therefore have to guard pixel comparisons that make no sense for
// an empty picture. A new kind needs a row here to be covered by them.
const TKindCase Kinds[] = {
    {"TJPEGImage", JpegFile, JpegPixels, 40, 64},
    {"TGIFImage", GifFile, GifPixels, 6, 3},
    {"TPngImage", PngFile, PngPixels, 5, 3},
    {"TIcon", [] { return IcoFile(32); }, IconPixels, 8, 8},
    {"TMetafile", NoFile, NoPixels, 0, 0},
    {"TBitmap", BmpFile, BitmapPixels, 7, 5},
    {"TMultiScaleImage", MultiScaleFile, MultiScalePixels, 5, 3},
};

std::vector<std::uint8_t> SavedBytes(const TGraphic& graphic) {
    Classes::TMemoryStream stream;
    graphic.SaveToStream(stream);
    return stream.Bytes();
}

// A picture's Data for a graphic class: the counted class name, a 32-bit count, then the file.
std::vector<std::uint8_t> PictureData(const std::string& className, const std::vector<std::uint8_t>& file) {
    // The length goes into a single byte, which limits the class name's length. For "TMetafile"
    // and a file of 48 bytes the result is the byte 9, nine letters, the count as 30 00 00 00 and
    // then the file: 62 bytes in all.
    const std::string countedName = static_cast<char>(className.size()) + className;
    std::vector<std::uint8_t> data(countedName.begin(), countedName.end());
    FormatTest::PutLE32(data, static_cast<std::uint32_t>(file.size()));
    data.insert(data.end(), file.begin(), file.end());
    return data;
}

// A bitmap filled with one colour, as a drawing target.
std::unique_ptr<TBitmap> Background(int width, int height, TPixel colour) {
    auto bitmap = std::make_unique<TBitmap>();
    // The size has to be set before the fill, since only pixels that exist by then take the
    // colour.
    bitmap->SetSize(width, height);
    bitmap->MutableImage().Fill(colour);
    return bitmap;
}

std::string TempPath(const std::string& name) { return ::testing::TempDir() + name; }

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    Classes::TMemoryStream stream(bytes);
    stream.SaveToFile(path);
}

}  // namespace

// ---- the registry and the stored Data ----

TEST(PictureKindsRegistryTest, EveryKindIsFoundByClassNameAndExtension) {
    for (const TKindCase& kind : Kinds) {
        const TGraphicClass cls = TPicture::FindGraphicClass(kind.ClassName);
        ASSERT_NE(cls, nullptr) << kind.ClassName;
        // Creating an object from the class that was found, and asking it for its name, shows that
        // the registered name and the object made from it belong together.
        std::unique_ptr<System::TObject> created(cls->Create(nullptr));
        EXPECT_EQ(created->ClassName(), kind.ClassName);
        EXPECT_NE(dynamic_cast<TGraphic*>(created.get()), nullptr) << kind.ClassName;
    }
    // The spellings vary on purpose: upper and lower case, with and without the leading dot. Two
    // extensions lead to TJPEGImage and two to TMetafile, so a lookup may not assume one extension
    // per class.
    const struct {
        const char* Extension;
        const char* ClassName;
    } extensions[] = {{"jpg", "TJPEGImage"}, {"JPEG", "TJPEGImage"}, {".gif", "TGIFImage"}, {"png", "TPngImage"},
                      {"ico", "TIcon"},      {"wmf", "TMetafile"},   {"EMF", "TMetafile"},  {"bmp", "TBitmap"},
                      {"msimg", "TMultiScaleImage"}};
    for (const auto& e : extensions) {
        const TGraphicClass cls = TPicture::GraphicClassForExtension(e.Extension);
        ASSERT_NE(cls, nullptr) << e.Extension;
        EXPECT_EQ(cls->ClassName(), e.ClassName) << e.Extension;
    }
}

TEST(PictureKindsDataTest, EveryKindRoundTripsThroughThePictureData) {
    const std::vector<std::uint8_t> tail{'T', 'A', 'I', 'L'};
    for (const TKindCase& kind : Kinds) {
        SCOPED_TRACE(kind.ClassName);
        std::unique_ptr<TGraphic> graphic = Load(kind.ClassName, kind.File());
        TPicture original;
        original.Assign(graphic.get());
        Classes::TMemoryStream stream;
        original.WriteData(stream);
        stream.WriteBuffer(tail.data(), 4);  // whatever follows must be left for the next reader
        // Writing left the position at the end, so the stream must be rewound before the same
        // bytes can be read back.
        stream.SetPosition(0);

        TPicture copy;
        copy.ReadData(stream);
        ASSERT_NE(copy.Graphic(), nullptr);
        EXPECT_EQ(copy.Graphic()->ClassName(), kind.ClassName);
        // Equality catches both mistakes: reading into the four tail bytes and stopping short of
        // them. Either would make the next reader of the stream start at the wrong place.
        EXPECT_EQ(stream.Position(), stream.Size() - 4) << "the graphic read beyond its own data";
        EXPECT_EQ(copy.Width(), kind.Width);
        EXPECT_EQ(copy.Height(), kind.Height);
        EXPECT_TRUE(SameImage(kind.PixelsOf(*graphic), kind.PixelsOf(*copy.Graphic())));
        // Compares the files that both graphics would save, so a copy that looks right but was
        // encoded anew with different bytes still fails.
        EXPECT_EQ(SavedBytes(*copy.Graphic()), SavedBytes(*graphic));
    }
}

TEST(PictureKindsAssignTest, SameKindSharesAndNilEmptiesEachWithOneChange) {
    for (const TKindCase& kind : Kinds) {
        SCOPED_TRACE(kind.ClassName);
        std::unique_ptr<TGraphic> source = Load(kind.ClassName, kind.File());
        // Set on the source before the copy is made, so that finding it on the copy afterwards
        // shows that Assign carries the flag along. The events are recorded on the copy alone and
        // are not disturbed by this.
        source->SetTransparent(true);
        std::unique_ptr<TGraphic> copy = Load(kind.ClassName, NoFile());
        TGraphicEvents events(*copy);

        copy->Assign(source.get());
        EXPECT_EQ(events.Changes, 1);
        EXPECT_EQ(copy->Width(), kind.Width);
        EXPECT_EQ(copy->Height(), kind.Height);
        EXPECT_TRUE(copy->Transparent());
        const TPixelImage pixels = kind.PixelsOf(*copy);
        // The empty metafile has no pixels that could be shared. For the other kinds equal pixels
        // would not do: both graphics have to refer to the same storage.
        if (!pixels.Empty()) {
            EXPECT_TRUE(pixels.SharesPixelsWith(kind.PixelsOf(*source)));
        }

        // Assigning nil must empty only this graphic. Its pixels were shared with the source a
        // moment ago, so the last check of the loop makes sure that the source still has its full
        // width.
        copy->Assign(nullptr);
        EXPECT_EQ(events.Changes, 2);
        EXPECT_TRUE(copy->Empty());
        EXPECT_EQ(copy->Width(), 0);
        EXPECT_TRUE(SavedBytes(*copy).empty());
        EXPECT_EQ(source->Width(), kind.Width) << "emptying a copy left the source alone";
    }
}

TEST(PictureKindsAssignTest, OtherKindsAreRefused) {
    std::unique_ptr<TGraphic> gif = Load("TGIFImage", GifFile());
    // TBitmap is missing from this list because it accepts the other kinds by drawing them, which
    // the next test covers.
    for (const char* className : {"TJPEGImage", "TPngImage", "TIcon", "TMetafile", "TMultiScaleImage"}) {
        std::unique_ptr<TGraphic> target = Load(className, NoFile());
        EXPECT_THROW(target->Assign(gif.get()), Sysutils::EConvertError) << className;
    }
}

TEST(PictureKindsAssignTest, BitmapsTakeTheDrawnPixelsOfEveryKind) {
    // Over the white a bitmap starts with: what each kind shows when drawn.
    auto overWhite = [](const TPixelImage& image) {
        // Works out what a bitmap should hold after the kind was drawn on it. Opaque pixels stay
        // as they are, clear ones turn white, and half-covering red, 0x80FF0000, becomes about
        // 0xFFFF7F7F.
        return FormatTest::MakeImage(image.Width(), image.Height(),
                                     [&](int x, int y) { return BlendPixel(image.Pixel(x, y), White); });
    };
    for (const TKindCase& kind : Kinds) {
        SCOPED_TRACE(kind.ClassName);
        std::unique_ptr<TGraphic> graphic = Load(kind.ClassName, kind.File());
        TBitmap bitmap;
        bitmap.Assign(graphic.get());
        EXPECT_EQ(bitmap.Width(), kind.Width);
        EXPECT_EQ(bitmap.Height(), kind.Height);
        if (kind.Width > 0) {
            EXPECT_TRUE(SameImage(overWhite(kind.PixelsOf(*graphic)), bitmap.Image()));
        }
    }
}

// ---- JPEG ----

TEST(JPEGImageTest, CopiesShareOneDecode) {
    const std::vector<std::uint8_t> file = JpegFile();
    std::unique_ptr<TGraphic> loaded = Load("TJPEGImage", file);
    TPicture first;
    first.Assign(loaded.get());
    TPicture second;
    second.Assign(&first);
    auto& a = As<Jpeg::TJPEGImage>(*first.Graphic());
    auto& b = As<Jpeg::TJPEGImage>(*second.Graphic());
    // Two separate graphics are needed here. If both pictures held the same object, the checks on
    // shared decoding below would hold trivially.
    ASSERT_NE(&a, &b);
    EXPECT_EQ(a.Width(), 40);
    EXPECT_EQ(a.Height(), 64);
    EXPECT_FALSE(a.IsDecoded()) << "the size comes from the header alone";
    EXPECT_FALSE(b.IsDecoded());

    // The recorder listens to the first copy while the second is drawn. The decode then belongs to
    // the second one, so when the first is drawn afterwards, any report would mean that it had
    // decoded for itself.
    TGraphicEvents firstEvents(a);
    auto target = Background(40, 64, Black);
    target->Canvas().Draw(0, 0, &b);
    EXPECT_TRUE(a.IsDecoded());
    EXPECT_TRUE(a.Pixels().SharesPixelsWith(b.Pixels()));
    target->Canvas().Draw(0, 0, &a);
    EXPECT_TRUE(firstEvents.Reports.empty()) << "the other copy decoded again";
    EXPECT_TRUE(SameImage(Jpeg::DecodeJpeg(file.data(), file.size()), target->Image()));
}

TEST(JPEGImageTest, DecodingReportsProgressInOrder) {
    std::unique_ptr<TGraphic> jpeg = Load("TJPEGImage", JpegFile());
    TGraphicEvents events(*jpeg);
    auto target = Background(40, 64, Black);
    target->Canvas().Draw(0, 0, jpeg.get());

    const std::vector<TProgressReport>& reports = events.Reports;
    // One report for the start, one for the end and at least one in between. The loop below leaves
    // out the first and the last, which are checked on their own.
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports.front().Stage, TProgressStage::psStarting);
    EXPECT_EQ(reports.front().Percent, 0);
    EXPECT_FALSE(reports.front().RedrawNow);
    int lastPercent = 0;
    for (std::size_t i = 1; i + 1 < reports.size(); ++i) {
        const TProgressReport& r = reports[i];
        EXPECT_EQ(r.Stage, TProgressStage::psRunning) << i;
        EXPECT_FALSE(r.RedrawNow) << i;
        EXPECT_GT(r.Percent, lastPercent) << i;
        EXPECT_LT(r.Percent, 100) << i;
        // The bottom edge follows from the percentage by integer division, so it rounds down: at
        // 25 percent it is 25 * 64 / 100 = 16 rows, at 30 percent it is 19. The decoder has to
        // round the same way for this to match.
        EXPECT_EQ(r.Rect, Types::Rect(0, 0, 40, r.Percent * 64 / 100)) << "the rows decoded so far, " << i;
        lastPercent = r.Percent;
    }
    EXPECT_EQ(reports.back().Stage, TProgressStage::psEnding);
    EXPECT_EQ(reports.back().Percent, 100);
    EXPECT_TRUE(reports.back().RedrawNow);
    EXPECT_EQ(reports.back().Rect, Types::Rect(0, 0, 40, 64));

    target->Canvas().Draw(0, 0, jpeg.get());
    EXPECT_EQ(events.Reports.size(), reports.size()) << "a second draw decodes nothing";
}

// Large enough to start decoding on a worker thread as soon as it is loaded.
std::vector<std::uint8_t> LargeJpegFile() { return Jpeg::EncodeJpeg(FormatTest::PatternImage(640, 480), 85); }

TEST(JPEGImageTest, ALargePictureDecodedAheadReportsOnTheDrawingThreadAndMatches) {
    const std::vector<std::uint8_t> file = LargeJpegFile();
    std::unique_ptr<TGraphic> jpeg = Load("TJPEGImage", file);
    // Attached only after Load has returned, when decoding may already be under way. The starting
    // report is still expected in the list, so reports have to be held back until the picture is
    // first used.
    TGraphicEvents events(*jpeg);
    EXPECT_FALSE(As<Jpeg::TJPEGImage>(*jpeg).IsDecoded()) << "decoded ahead, but delivered on first use";
    auto target = Background(640, 480, Black);
    target->Canvas().Draw(0, 0, jpeg.get());

    EXPECT_TRUE(SameImage(Jpeg::DecodeJpeg(file.data(), file.size()), target->Image()));
    const std::vector<TProgressReport>& reports = events.Reports;
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.front().Stage, TProgressStage::psStarting);
    EXPECT_EQ(reports.back().Stage, TProgressStage::psEnding);
    EXPECT_EQ(reports.back().Rect, Types::Rect(0, 0, 640, 480));
    for (std::size_t i = 1; i + 1 < reports.size(); ++i) {
        EXPECT_EQ(reports[i].Stage, TProgressStage::psRunning) << i;
        EXPECT_LT(reports[i].Percent, 100) << i;
        // Begins with the second running report, because the one before the first is the starting
        // report, whose rectangle is not compared here. Unlike the small picture, only the growth
        // of the decoded rows is checked, not their exact relation to the percentage.
        if (i > 1) { EXPECT_GT(reports[i].Rect.Bottom, reports[i - 1].Rect.Bottom) << i; }
    }
    // A worker may do the decoding, but handlers must run on the thread that draws, so that they
    // can touch the same objects as the drawing code without locking.
    for (const TProgressReport& r : reports) EXPECT_EQ(r.Thread, std::this_thread::get_id());
}

TEST(JPEGImageTest, ALargePictureFreedOrReloadedBeforeItsFirstDrawIsSafe) {
    const std::vector<std::uint8_t> file = LargeJpegFile();
    // The graphic that Load returns is a temporary, destroyed at the semicolon without ever being
    // drawn, so its worker can still be busy when the state is released. Repeating it gives
    // different timings a chance.
    for (int round = 0; round < 3; ++round) Load("TJPEGImage", file);  // freed while decoding
    std::unique_ptr<TGraphic> jpeg = Load("TJPEGImage", file);
    Classes::TBytesStream again(file.data(), file.size());
    jpeg->LoadFromStream(again);  // replaces the state a worker may still be decoding
    // Asking for the pixels uses the state of the second load. Waiting for, or taking, a result of
    // the replaced state must not disturb it.
    EXPECT_TRUE(SameImage(Jpeg::DecodeJpeg(file.data(), file.size()), As<Jpeg::TJPEGImage>(*jpeg).Pixels()));
}

// Bytes linked into the program stay put: a large picture starts decoding before its header is read.
TEST(JPEGImageTest, ALargePictureFromLinkedBytesDecodesTheSameAndABadHeaderStillRaises) {
    const std::vector<std::uint8_t> file = LargeJpegFile();
    Jpeg::TJPEGImage jpeg;
    // The Program lifetime promises that the bytes stay where they are, which lets the loader read
    // them without a copy. The promise holds here because the vector is declared before the image
    // and so is destroyed after it. The same order is kept for the damaged file below.
    Classes::TBytesStream linked(file.data(), file.size(), Classes::TBytesLifetime::Program);
    jpeg.LoadFromStream(linked);
    EXPECT_EQ(jpeg.Width(), 640);
    EXPECT_TRUE(SameImage(Jpeg::DecodeJpeg(file.data(), file.size()), jpeg.Pixels()));

    std::vector<std::uint8_t> noComponents = file;
    // Looks for the baseline frame header, FF C0. Its component count is the tenth byte, after the
    // marker (2), length (2), precision (1), height (2) and width (2), hence i + 9. The search
    // starts behind the two bytes of the start marker, and the loop's bound keeps i + 9 inside the
    // file.
    for (std::size_t i = 2; i + 10 < noComponents.size(); ++i)
        if (noComponents[i] == 0xFF && noComponents[i + 1] == 0xC0) {
            noComponents[i + 9] = 0;
            break;
        }
    Jpeg::TJPEGImage bad;
    Classes::TBytesStream badStream(noComponents.data(), noComponents.size(), Classes::TBytesLifetime::Program);
    // Decoding may have begun by the time the header is found to be bad. The error must
    // nevertheless reach the caller of LoadFromStream as an EJPEG, and the image must be left
    // empty.
    EXPECT_TRUE(Contains(MessageOf<Jpeg::EJPEG>([&] { bad.LoadFromStream(badStream); }), "JPEG error #"));
    EXPECT_TRUE(bad.Empty());
}

TEST(JPEGImageTest, BadHeadersRaiseEJPEGWhenThePictureDataIsRead) {
    const std::vector<std::uint8_t> good = JpegFile();
    std::vector<std::uint8_t> noSize = good;
    for (std::size_t i = 2; i + 8 < noSize.size(); ++i)
        if (noSize[i] == 0xFF && noSize[i + 1] == 0xC0) {
            for (std::size_t at = i + 5; at < i + 9; ++at) noSize[at] = 0;  // height and width
            break;
        }
    const struct {
        const char* Name;
        std::vector<std::uint8_t> File;
    } cases[] = {
        {"not a JPEG", {'B', 'M', 1, 2, 3, 4, 5, 6}},
        {"start marker only", {0xFF, 0xD8}},
        {"cut inside the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 40)},
        {"frame of no pixels", noSize},
    };
    for (const auto& c : cases) {
        // The count in front of the file always matches its real length, so the picture's own
        // framing is sound and the error has to come from the JPEG header. The size is read during
        // ReadData, which is why these files fail there and not at the first draw.
        const std::vector<std::uint8_t> data = PictureData("TJPEGImage", c.File);
        Classes::TBytesStream stream(data.data(), data.size());
        TPicture picture;
        EXPECT_TRUE(Contains(MessageOf<Jpeg::EJPEG>([&] { picture.ReadData(stream); }), "JPEG error #")) << c.Name;
    }
}

TEST(JPEGImageTest, DrawsStretchedAndClippedLikeABitmap) {
    std::unique_ptr<TGraphic> jpeg = Load("TJPEGImage", JpegFile());
    const TPixelImage source = As<Jpeg::TJPEGImage>(*jpeg).Pixels();
    jpeg->SetTransparent(true);  // no effect on a JPEG

    auto doubled = Background(80, 128, Black);
    doubled->Canvas().StretchDraw(Types::Rect(0, 0, 80, 128), jpeg.get());
    auto shifted = Background(10, 10, Black);
    shifted->Canvas().Draw(-3, -2, jpeg.get());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // Each source pixel covers a 2 x 2 block and the lower right corner of that block is
            // compared: source pixel (3,4) is looked up at (7,9). A stretch that starts its
            // rounding one pixel off would show there.
            ASSERT_EQ(doubled->Image().Pixel(2 * x + 1, 2 * y + 1), source.Pixel(x, y)) << x << "," << y;
            // Drawing at (-3,-2) cuts off three columns and two rows, so the target's (0,0) shows
            // the source's (3,2).
            ASSERT_EQ(shifted->Image().Pixel(x, y), source.Pixel(x + 3, y + 2)) << x << "," << y;
        }
}

TEST(JPEGImageTest, SizeCannotBeSetAndTheFileIsSavedUnchanged) {
    const std::vector<std::uint8_t> file = JpegFile();
    std::unique_ptr<TGraphic> jpeg = Load("TJPEGImage", file);
    EXPECT_THROW(jpeg->SetWidth(10), Sysutils::EInvalidGraphicOperation);
    EXPECT_THROW(jpeg->SetHeight(10), Sysutils::EInvalidGraphicOperation);
    EXPECT_EQ(jpeg->Width(), 40);
    EXPECT_EQ(jpeg->Palette(), 0u);
    // The result is dropped on purpose: the call forces the decode, so the next check shows that
    // saving still gives the bytes that were loaded and does not encode the pixels again.
    As<Jpeg::TJPEGImage>(*jpeg).Pixels();
    EXPECT_EQ(SavedBytes(*jpeg), file);
}

// ---- GIF ----

TEST(GIFImageTest, TransparentPixelsStayUndrawnAndTransparentAlsoSkipsItsColour) {
    // A file with a transparent index (whose colour, black, also appears opaque), and one without,
    // whose transparent colour is then its bottom-left pixel (white).
    const std::vector<std::uint8_t> withIndex = Gifimg::EncodeGif(FormatTest::FromRows({{Red, Clear, Black, Blue}}));
    const std::vector<std::uint8_t> withoutIndex =
        Gifimg::EncodeGif(FormatTest::FromRows({{Red, White, Blue, Black}, {White, Lime, Red, Blue}}));
    // File is a reference, so the two vectors above must outlive this table. In the last case the
    // transparent colour is White, taken from the bottom left, so the White pixels at (1,0) and
    // (0,1) both stay undrawn.
    const struct {
        const char* Name;
        const std::vector<std::uint8_t>& File;
        bool Transparent;
        std::vector<std::vector<TPixel>> Expected;
    } cases[] = {
        {"index, opaque", withIndex, false, {{Red, Lime, Black, Blue}}},
        {"index, transparent", withIndex, true, {{Red, Lime, Lime, Blue}}},
        {"no index, opaque", withoutIndex, false, {{Red, White, Blue, Black}, {White, Lime, Red, Blue}}},
        {"no index, transparent", withoutIndex, true, {{Red, Lime, Blue, Black}, {Lime, Lime, Red, Blue}}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TGraphic> gif = Load("TGIFImage", c.File);
        gif->SetTransparent(c.Transparent);
        // Lime is the background so that an undrawn pixel shows up as Lime, which neither the
        // black nor the white transparent colour could be mistaken for.
        auto target = Background(gif->Width(), gif->Height(), Lime);
        target->Canvas().Draw(0, 0, gif.get());
        EXPECT_TRUE(SameImage(FormatTest::FromRows(c.Expected), target->Image())) << c.Name;
    }
}

// ---- PNG ----

TEST(PngImageTest, PartlyTransparentPixelsBlendOverTheBackground) {
    const int alphas[] = {0, 1, 64, 128, 192, 254, 255};
    std::vector<TPixel> row;
    // The shift binds tighter than the or, so alpha 64 gives 0x40FF0000: the same pure red in
    // every pixel, with only its cover changing.
    for (int a : alphas) row.push_back(static_cast<TPixel>(a) << 24 | 0xFF0000u);
    std::unique_ptr<TGraphic> png = Load("TPngImage", Pngimage::EncodePng(FormatTest::FromRows({row}), true));
    auto target = Background(static_cast<int>(row.size()), 1, Blue);
    target->Canvas().Draw(0, 0, png.get());
    for (std::size_t i = 0; i < row.size(); ++i) {
        const TPixel p = target->Image().Pixel(static_cast<int>(i), 0);
        const int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
        // With pure red over pure blue, red equals the alpha and blue equals what is left of it:
        // alpha 64 gives about 64 red and 191 blue. One step either way is allowed for rounding.
        EXPECT_NEAR(red, alphas[i], 1) << "alpha " << alphas[i];
        EXPECT_EQ(green, 0) << "alpha " << alphas[i];
        EXPECT_NEAR(blue, 255 - alphas[i], 1) << "alpha " << alphas[i];
        EXPECT_EQ(p >> 24, 0xFFu) << "over an opaque background the result is opaque";
    }
}

TEST(PngImageTest, BlendsIntoPartlyTransparentTargets) {
    // In the third case both alphas are about one half. The cover is 0.5 + 0.5 * 0.5 = 0.75, or
    // 0xC0. Red contributes 0.5 of that and blue 0.25, so the colour is two thirds red (0xAA) and
    // one third blue (0x55).
    const struct {
        TPixel Source, Target, Expected;
    } cases[] = {
        {0x80FF0000u, 0x00000000u, 0x80FF0000u},  // over nothing: the source as it is
        {0x00FF0000u, 0x800000FFu, 0x800000FFu},  // nothing over something
        {0x80FF0000u, 0x800000FFu, 0xC0AA0055u},  // half over half: 3/4 cover, red weighs twice
    };
    for (const auto& c : cases) {
        const TPixel p = BlendPixel(c.Source, c.Target);
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), static_cast<int>((c.Expected >> shift) & 0xFF), 1)
                << FormatTest::Hex(c.Source) << " over " << FormatTest::Hex(c.Target) << " gave " << FormatTest::Hex(p);
    }
}

TEST(PngImageTest, StretchedAndClippedDrawingKeepsEachPixelsAlpha) {
    std::unique_ptr<TGraphic> png = Load("TPngImage", Pngimage::EncodePng(FormatTest::FromRows({{Red, Clear}, {Clear, Lime}}), true));
    auto stretched = Background(4, 4, Blue);
    stretched->Canvas().StretchDraw(Types::Rect(0, 0, 4, 4), png.get());
    EXPECT_TRUE(SameImage(FormatTest::FromRows({{Red, Red, Blue, Blue},
                                                {Red, Red, Blue, Blue},
                                                {Blue, Blue, Lime, Lime},
                                                {Blue, Blue, Lime, Lime}}),
                          stretched->Image()));
    auto clipped = Background(2, 2, Blue);
    // Only one source pixel lands inside the target in each of these three draws. At (-1,1) it is
    // the clear one at (1,0), at (1,-1) the clear one at (0,1), and at (1,1) the red one at (0,0).
    // An offset applied to the wrong axis or lost in clipping would bring in Red or Lime too
    // early.
    clipped->Canvas().Draw(-1, 1, png.get());
    EXPECT_TRUE(SameImage(FormatTest::FromRows({{Blue, Blue}, {Blue, Blue}}), clipped->Image()));
    clipped->Canvas().Draw(1, -1, png.get());
    EXPECT_TRUE(SameImage(FormatTest::FromRows({{Blue, Blue}, {Blue, Blue}}), clipped->Image()));
    clipped->Canvas().Draw(1, 1, png.get());
    EXPECT_TRUE(SameImage(FormatTest::FromRows({{Blue, Blue}, {Blue, Red}}), clipped->Image()));
}

TEST(PngImageTest, SavesTheOriginalFileUntilThePixelsChange) {
    const std::vector<std::uint8_t> file = PngFile();
    std::unique_ptr<TGraphic> png = Load("TPngImage", file);
    std::unique_ptr<TGraphic> copy = Load("TPngImage", NoFile());
    copy->Assign(png.get());
    EXPECT_EQ(SavedBytes(*png), file);

    TGraphicEvents events(*png);
    // Changing the width changes the pixels, so the file that was loaded no longer describes them
    // and saving has to encode a new one. The copy assigned before must not follow.
    png->SetWidth(7);
    EXPECT_EQ(events.Changes, 1);
    const std::vector<std::uint8_t> saved = SavedBytes(*png);
    EXPECT_NE(saved, file);
    const TPixelImage before = Pngimage::DecodePng(file.data(), file.size());
    const TPixelImage after = Pngimage::DecodePng(saved.data(), saved.size());
    ASSERT_EQ(after.Width(), 7);
    ASSERT_EQ(after.Height(), 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(after.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
        for (int x = 5; x < 7; ++x) EXPECT_EQ(after.Pixel(x, y) >> 24, 0u) << "new pixels are clear";
    }
    EXPECT_EQ(SavedBytes(*copy), file) << "a copy made before keeps the original";
    EXPECT_EQ(copy->Width(), 5);
}

// ---- icons ----

TEST(IconTest, DrawsThroughItsMaskWhateverTransparentSays) {
    for (int bitCount : {4, 32})
        for (bool transparent : {false, true}) {
            std::unique_ptr<TGraphic> icon = Load("TIcon", IcoFile(bitCount));
            icon->SetTransparent(transparent);
            auto target = Background(8, 8, White);
            target->Canvas().Draw(0, 0, icon.get());
            const TPixelImage expected = FormatTest::MakeImage(8, 8, [](int x, int y) {
                const TPixel p = IconPicture().Pixel(x, y);
                return p == Clear ? White : p;
            });
            EXPECT_TRUE(SameImage(expected, target->Image())) << bitCount << " bits, transparent " << transparent;
        }
}

TEST(IconTest, LoadsTheDemoIconByExtension) {
    TPicture picture;
    // The result depends on this file in the source tree as well as on the code, so exchanging the
    // demo icon can change the two size checks.
    picture.LoadFromFile(std::string(ZAQ_SOURCE_DIR) + "/demo/pictures/MAINICON.ico");
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Graphic()->ClassName(), "TIcon");
    EXPECT_EQ(picture.Width(), TIcon::PreferredSize);
    EXPECT_EQ(picture.Height(), TIcon::PreferredSize);
}

TEST(IconTest, LoadsALinkedInIconResourceAndRefusesMissingOnes) {
    // Static, so the bytes outlast the registrations below, which are given bare pointers into
    // them.
    static const std::vector<std::uint8_t> file = IcoFile(32);
    const Classes::TResourceRegistration icon("ICON", "PICTUREKINDSICON", file.data(), file.data() + file.size());
    const Classes::TResourceRegistration data("RCDATA", "PICTUREKINDSDATA", file.data(), file.data() + file.size());

    TIcon loaded;
    TGraphicEvents events(loaded);
    // The name was registered in capitals and is asked for in mixed case, so the lookup has to
    // ignore case.
    loaded.LoadFromResourceName(0, "PictureKindsIcon");
    EXPECT_EQ(events.Changes, 1);
    EXPECT_TRUE(SameImage(As<TIcon>(*Load("TIcon", file)).Image(), loaded.Image()));
    EXPECT_EQ(loaded.Width(), 8);
    EXPECT_EQ(SavedBytes(loaded), file);

    // The second name does exist, but as RCDATA. It must count as missing too, so an icon is
    // searched by type and name together, and the message has to name both.
    for (const char* missing : {"NOSUCHICON", "PICTUREKINDSDATA"}) {
        const std::string message = MessageOf<Sysutils::EResNotFound>([&] { loaded.LoadFromResourceName(0, missing); });
        EXPECT_TRUE(Contains(message, missing));
        EXPECT_TRUE(Contains(message, "ICON"));
    }
    EXPECT_EQ(loaded.Width(), 8) << "a failed load keeps the icon";
    EXPECT_EQ(loaded.BitCount(), 32);
}

// ---- metafiles ----

TEST(MetafileTest, LoadingRefusesAndSaysWhatWasGiven) {
    // The least that marks an enhanced metafile: a first record of type 1 and the signature " EMF"
    // at offset 40. The remaining bytes stay zero, since recognising the kind should not need
    // them.
    std::vector<std::uint8_t> emf(48, 0);
    emf[0] = 1;
    emf[40] = ' ', emf[41] = 'E', emf[42] = 'M', emf[43] = 'F';
    const struct {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        const char* Kind;
    } cases[] = {
        {"placeable", {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0}, "placeable Windows metafile"},
        {"enhanced", emf, "enhanced metafile"},
        {"plain", {1, 0, 9, 0, 0, 3, 0, 0}, "Windows metafile"},
        {"other", {'h', 'e', 'l', 'l', 'o'}, "not a known metafile"},
    };
    for (const auto& c : cases) {
        TMetafile metafile;
        Classes::TBytesStream stream(c.Bytes.data(), c.Bytes.size());
        const std::string message = MessageOf<Sysutils::EInvalidGraphic>([&] { metafile.LoadFromStream(stream); });
        EXPECT_TRUE(Contains(message, "Metafiles are not supported")) << c.Name;
        EXPECT_TRUE(Contains(message, c.Kind)) << c.Name;
        EXPECT_TRUE(Contains(message, std::to_string(c.Bytes.size()) + " bytes")) << c.Name;
    }

    // The same bytes are refused on two more paths, through a file chosen by its extension and
    // through stored picture data, and the message must arrive unchanged by the picture in
    // between.
    const std::string path = TempPath("PictureKindsTest.emf");
    WriteFile(path, emf);
    TPicture picture;
    EXPECT_TRUE(Contains(MessageOf<Sysutils::EInvalidGraphic>([&] { picture.LoadFromFile(path); }),
                         "Metafiles are not supported"));
    EXPECT_EQ(picture.Graphic(), nullptr);
    std::remove(path.c_str());

    const std::vector<std::uint8_t> data = PictureData("TMetafile", emf);
    Classes::TBytesStream stream(data.data(), data.size());
    EXPECT_TRUE(Contains(MessageOf<Sysutils::EInvalidGraphic>([&] { picture.ReadData(stream); }), "enhanced metafile"));
}

TEST(MetafileTest, KeepsASetSizeAndDrawsNothing) {
    TMetafile metafile;
    TGraphicEvents events(metafile);
    EXPECT_TRUE(metafile.Empty());
    metafile.SetWidth(30);
    metafile.SetHeight(20);
    metafile.SetHeight(20);
    metafile.SetWidth(-5);
    // Three of the four calls count: 30, then 20, then -5, which is stored as 0. Setting 20 a
    // second time changes nothing and raises no event.
    EXPECT_EQ(events.Changes, 3);
    EXPECT_EQ(metafile.Width(), 0);
    EXPECT_EQ(metafile.Height(), 20);
    // Gives the metafile an area of 30 x 20 again. Otherwise an empty rectangle, rather than the
    // metafile, would be the reason that nothing is drawn.
    metafile.SetWidth(30);
    auto target = Background(40, 30, Lime);
    target->Canvas().Draw(0, 0, &metafile);
    EXPECT_TRUE(SameImage(TPixelImage(40, 30, Lime), target->Image()));
    EXPECT_TRUE(SavedBytes(metafile).empty());
}

// ---- small files that claim huge pictures ----

namespace {

// The most memory the process ever held, in megabytes.
long PeakMegabytes() {
    // Linux reports ru_maxrss in kilobytes, hence the division. The value is a high-water mark
    // that never falls, so the difference of two readings is the growth beyond the earlier peak,
    // even when the memory has been released in between.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Far below the gigabytes the files claim, far above what reading a few of their bytes costs.
constexpr long LargeAllocationMegabytes = 64;

struct TBombCase {
    // Also serves as the test's name in the instantiation, so it must be unique and made of
    // letters and digits.
    const char* Name;
    const char* ClassName;
    // A function rather than the bytes, so that a file is built when its own test runs and not for
    // all cases at registration.
    std::function<std::vector<std::uint8_t>()> File;
    std::vector<std::string> Expected;  // the format, the size claimed, the limit
};

// GoogleTest finds this overload by the type's namespace and prints the name for a parameter
// instead of a dump of its bytes.
void PrintTo(const TBombCase& c, std::ostream* os) { *os << c.Name; }

class PictureBomb : public ::testing::TestWithParam<TBombCase> {};

TEST_P(PictureBomb, IsRefusedWhenThePictureDataIsReadBeforeAnyLargeAllocation) {
    // The file is built before the first memory reading, so its own cost is already part of the
    // peak and only the reading of the picture is measured.
    const std::vector<std::uint8_t> data = PictureData(GetParam().ClassName, GetParam().File());
    const long peakBefore = PeakMegabytes();
    Classes::TBytesStream stream(data.data(), data.size());
    TPicture picture;
    const std::string message = MessageOf<Sysutils::EInvalidGraphic>([&] { picture.ReadData(stream); });
    for (const std::string& part : GetParam().Expected) EXPECT_TRUE(Contains(message, part));
    EXPECT_EQ(picture.Graphic(), nullptr) << "nothing of the bad picture is kept";
    EXPECT_LT(PeakMegabytes() - peakBefore, LargeAllocationMegabytes);
}

// 67108864 is 8192 * 8192, so a picture of exactly that size is still within the limit. It is
// defined ahead of the cases because they are initialised from it.
const std::string Budget = "limit of 67108864 pixels (64 megapixels)";

// Each case isolates one rule. The first bitmap meets the limit exactly, so only its data refuses
// it: 2 bytes at 1024 pixels a byte cover 2048 pixels. The second has 131072 * 1024 = 16384 *
// 8192, enough data, so only the limit is left. The JPEG of 8000 x 8000 has 64000000 pixels, below
// the limit, but its 1000 x 1000 blocks need at least 125000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, PictureBomb,
    ::testing::Values(
        TBombCase{"RleEndingAtOnceYetClaimingSixtyFourMegapixels", "TBitmap",
                  [] { return BombInputs::RleBitmap(8192, 8192, {0, 1}); },
                  {"Bitmap image", "RLE data of 2 bytes cannot fill 8192 x 8192 pixels", "1024 pixels a byte"}},
        TBombCase{"RleWithEnoughDataForItsSizeButBeyondTheBudget", "TBitmap",
                  [] { return BombInputs::RleBitmap(16384, 8192, std::vector<std::uint8_t>(131072, 0)); },
                  {"Bitmap image of 16384 x 8192 pixels", Budget}},
        TBombCase{"GifScreenBeyondTheBudgetAroundOnePixel", "TGIFImage",
                  [] { return BombInputs::OnePixelGif(32768, 32768, 0, 0); },
                  {"GIF image of 32768 x 32768 pixels", Budget}},
        TBombCase{"GifFrameFarOutAndNoScreen", "TGIFImage",
                  [] { return BombInputs::OnePixelGif(0, 0, 30000, 30000); },
                  {"GIF image of 30001 x 30001 pixels", Budget}},
        TBombCase{"JpegClaimingThirtyTwoThousandSquare", "TJPEGImage",
                  [] { return BombInputs::JpegClaiming(32000, 32000); },
                  {"JPEG image of 32000 x 32000 pixels", Budget}},
        TBombCase{"JpegWithinTheBudgetButWithoutTheData", "TJPEGImage",
                  [] { return BombInputs::JpegClaiming(8000, 8000); },
                  {"JPEG image of 8000 x 8000 pixels cannot come from", "a bit for every 8 x 8 block"}},
        TBombCase{"OneBitPngWhosePixelsAreThirtyTwoTimesItsData", "TPngImage",
                  [] { return BombInputs::OneBitPng(32768, 32768, 131072); },
                  {"PNG image of 32768 x 32768 pixels", Budget}},
        TBombCase{"MultiScaleVariantsEachWithinTheBudgetButNotTogether", "TMultiScaleImage",
                  [] {
                      // The variants hold 16777216 and 67108864 pixels. Each fits the limit alone,
                      // the second one exactly, but together they make 83886080, so the sum has to
                      // be checked and not just each variant.
                      const std::vector<std::uint8_t> oneX = BombInputs::OneBitPng(4096, 4096, 16);
                      const std::vector<std::uint8_t> twoX = BombInputs::OneBitPng(8192, 8192, 16);
                      return WriteScaleVariantFiles({{960, oneX}, {1920, twoX}});
                  },
                  {"Multi-scale image is not valid: its variants hold 83886080 pixels together", Budget}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

TEST(IconTest, DecodesOnlyThePickedEntryOfADirectoryPointingAtOneImageAgainAndAgain) {
    // The entries share one image, so the file stays small while decoding every entry would not.
    // For images 256 pixels square, 1100 of them come to 72089600 pixels, about 275 megabytes at
    // four bytes each, far beyond the allowance checked below.
    const std::vector<std::uint8_t> file = BombInputs::IconOfOneImageManyTimes(1100);
    const long peakBefore = PeakMegabytes();
    std::unique_ptr<TGraphic> icon = Load("TIcon", file);
    EXPECT_EQ(icon->Width(), 256);
    EXPECT_LT(PeakMegabytes() - peakBefore, LargeAllocationMegabytes);
    // Every image kept is more than one picture may hold.
    EXPECT_TRUE(Contains(MessageOf<Sysutils::EInvalidGraphic>([&] { ReadIco(file.data(), file.size()); }),
                         "its 1100 images hold more than the " + Budget));
}

TEST(IconTest, AnEntryThatIsNotDrawnIsNotDecoded) {
    TIconImage shown;
    shown.Image = TPixelImage(32, 32, Red);
    shown.BitCount = 4;
    const std::vector<std::uint8_t> shownFile = WriteIco(shown);
    // Skips the 6-byte header and the single 16-byte directory entry, which leaves the bare image
    // data to be put into a directory made by hand.
    const std::vector<std::uint8_t> picked(shownFile.begin() + 22, shownFile.end());
    std::vector<std::uint8_t> broken = Pngimage::EncodePng(TPixelImage(48, 48, Blue), true);
    // The signature takes 8 bytes and the header chunk 25, so 40 bytes keep the size of 48 x 48
    // readable and cut into the chunk after it.
    broken.resize(40);  // its header stays, its pixels are gone
    std::vector<std::uint8_t> file;
    FormatTest::PutLE16(file, 0);
    FormatTest::PutLE16(file, 1);
    FormatTest::PutLE16(file, 2);
    // The first image follows the 6-byte header and two entries of 16 bytes, at 38. Each later
    // offset adds the length of the image before it, so the images must be appended in the same
    // order as the entries.
    std::uint32_t offset = 6 + 32;
    const std::vector<std::uint8_t>* entries[] = {&picked, &broken};
    for (const std::vector<std::uint8_t>* entry : entries) {
        // These eight bytes would hold the size, colours, planes and bit count. Left at zero they
        // are the same in both entries, so the choice between 32 and 48 pixels has to come from
        // the images' own headers.
        for (int b = 0; b < 8; ++b) file.push_back(0);
        FormatTest::PutLE32(file, static_cast<std::uint32_t>(entry->size()));
        FormatTest::PutLE32(file, offset);
        offset += static_cast<std::uint32_t>(entry->size());
    }
    file.insert(file.end(), picked.begin(), picked.end());
    file.insert(file.end(), broken.begin(), broken.end());

    TIcon icon;
    Classes::TBytesStream stream(file.data(), file.size());
    // The load succeeds although the second entry cannot be decoded, which shows that its pixels
    // were not touched.
    icon.LoadFromStream(stream);
    EXPECT_EQ(icon.Width(), 32);
    EXPECT_EQ(icon.Image().Pixel(3, 3), Red);
    // Picked by its size, the broken entry is decoded and refused.
    EXPECT_TRUE(Contains(MessageOf<Sysutils::EInvalidGraphic>([&] { ReadPickedIcon(file.data(), file.size(), 48); }),
                         "image 1 (PNG image is not valid"));
}

TEST(JPEGImageTest, DataThatEndsEarlyGivesTheWholePictureAndReportsLibjpegsWarning) {
    std::vector<std::uint8_t> cut = JpegFile();
    std::size_t scan = 0;
    // Finds the first start-of-scan marker, FF DA. The compressed pixels come after it, so
    // everything before it is needed for the size and the tables.
    for (std::size_t i = 0; i + 1 < cut.size() && scan == 0; ++i)
        if (cut[i] == 0xFF && cut[i + 1] == 0xDA) scan = i;
    ASSERT_NE(scan, 0u);
    // Keeps the headers whole and drops the second half of the rest: with the scan at 600 in a
    // file of 2000 bytes, 1300 would remain. The assertion before it matters, because with scan at
    // 0 the cut could run through the headers.
    cut.resize(scan + (cut.size() - scan) / 2);
    const struct {
        const char* Name;
        std::vector<std::uint8_t> File;
        std::string Warning;
    } cases[] = {{"sound", JpegFile(), ""}, {"cut", cut, "Premature end of JPEG file"}};
    for (const auto& c : cases) {
        std::unique_ptr<TGraphic> graphic = Load("TJPEGImage", c.File);
        auto& jpeg = As<Jpeg::TJPEGImage>(*graphic);
        // Attached before the pixels are first asked for, as that request delivers the decode and
        // its reports.
        TGraphicEvents events(jpeg);
        EXPECT_EQ(jpeg.Pixels().Width(), 40) << c.Name;
        EXPECT_EQ(jpeg.Pixels().Height(), 64) << c.Name;
        // The code must be non-zero exactly when a warning is expected, so the sound file also
        // shows that no warning is invented.
        EXPECT_EQ(jpeg.Warning().Code != 0, !c.Warning.empty()) << c.Name;
        EXPECT_TRUE(Contains(jpeg.Warning().Text, c.Warning)) << c.Name;
        ASSERT_FALSE(events.Reports.empty()) << c.Name;
        EXPECT_EQ(events.Reports.back().Stage, TProgressStage::psEnding) << c.Name;
        // The ending report carries the warning's text, so a handler learns of incomplete data
        // without asking the image.
        EXPECT_EQ(events.Reports.back().Message, jpeg.Warning().Text) << c.Name;
    }
}
