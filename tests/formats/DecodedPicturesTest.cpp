// The registry of decoded pictures: equal stored data is decoded once and shared, reads the same as
// a fresh decode of every kind, detaches on a write, keeps nothing nobody holds and raises the same
// errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FormatTestSupport.h"
#include "rtl/Stream.h"
#include "vcl/formats/BmpCodec.h"
#include "vcl/formats/GIFImage.h"
#include "vcl/formats/IcoCodec.h"
#include "vcl/formats/JPEGImage.h"
#include "vcl/formats/MultiScaleImage.h"
#include "vcl/formats/PngImage.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/DecodedPictures.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/Picture.h"

using namespace Graphics;
using FormatTest::SameImage;

namespace {

// Pixels are written as 0xAARRGGBB. Clear has zero alpha, so formats that keep transparency must
// bring it back as such, while the other three colours are fully opaque.
constexpr TPixel Red = 0xFFFF0000u, Lime = 0xFF00FF00u, Blue = 0xFF0000FFu, Clear = 0x00000000u;

// Turns the registry on or off for one test and back on after it.
class TRegistrySwitch {
public:
    // The setting is global, so the object must live in the narrowest block that needs it: each
    // read after that block goes through the registry again.
    explicit TRegistrySwitch(bool enabled) { TDecodedPictures::SetEnabled(enabled); }
    // Turns the registry on whatever its state was before, also when an exception leaves the
    // block. An inner switch nested in an outer one would therefore end the outer one's effect
    // early.
    ~TRegistrySwitch() { TDecodedPictures::SetEnabled(true); }
};

// Nine pixels a row is deliberately no multiple of four bytes: BMP rows are padded, here from 27
// to 28 bytes at 24 bits and from 9 to 12 at 8 bits, so padding is covered too.
std::vector<std::uint8_t> BmpFile(TPixelFormat format) {
    return WriteBmp(FormatTest::PatternImage(9, 6), format, DefaultPalette(format));
}

std::vector<std::uint8_t> IcoFile() {
    TIconImage icon;
    // Transparent along the diagonal; elsewhere an odd x + y gives red and an even one blue. So
    // (3,3) is clear, (1,0) red and (2,0) blue.
    icon.Image = FormatTest::MakeImage(8, 8, [](int x, int y) { return x == y ? Clear : (x + y) % 2 ? Red : Blue; });
    icon.Width = icon.Height = 8;
    icon.BitCount = 32;
    return WriteIco(icon);
}

// A 1x and a 2x variant, each drawn from its own pattern.
std::vector<std::uint8_t> MultiScaleFile() {
    // The sizes must agree with one logical size of 5 x 4, as 2 x 5 = 10 and 2 x 4 = 8; a variant
    // that does not fit the others is refused.
    TMultiScaleImage image;
    image.AddVariant(TDeviceScale::OfFactor(1), FormatTest::PatternImage(5, 4));
    image.AddVariant(TDeviceScale::OfFactor(2), FormatTest::PatternImage(10, 8));
    Classes::TMemoryStream stream;
    image.SaveToStream(stream);
    return stream.Bytes();
}

template <class TKind>
TKind& As(TGraphic& graphic) {
    // A cast to a reference throws std::bad_cast when the graphic is of another class, so a wrong
    // class ends the test instead of handing on a null pointer.
    return dynamic_cast<TKind&>(graphic);
}

// ClassName goes into the stored data and must name the class that PixelsOf casts to. File builds
// the bytes anew at each call.
struct TKindCase {
    const char* Name;
    const char* ClassName;
    std::function<std::vector<std::uint8_t>()> File;
    std::function<TPixelImage(TGraphic&)> PixelsOf;
};

// Returns the image by value. The sharing checks compare such returned copies, so they rely on a
// copied TPixelImage still referring to the same pixels.
TPixelImage BitmapPixels(TGraphic& g) { return As<TBitmap>(g).Image(); }

// Tests below pick entries by index: 3 is the JPEG and 5 the PNG. Put new kinds at the end, or
// change those indices with them.
const TKindCase Kinds[] = {
    {"24-bit bitmap", "TBitmap", [] { return BmpFile(TPixelFormat::pf24bit); }, BitmapPixels},
    {"8-bit bitmap", "TBitmap", [] { return BmpFile(TPixelFormat::pf8bit); }, BitmapPixels},
    {"1-bit bitmap", "TBitmap", [] { return BmpFile(TPixelFormat::pf1bit); }, BitmapPixels},
    {"JPEG", "TJPEGImage", [] { return Jpeg::EncodeJpeg(FormatTest::PatternImage(24, 16), 90); },
     [](TGraphic& g) { return As<Jpeg::TJPEGImage>(g).Pixels(); }},
    {"GIF", "TGIFImage", [] { return Gifimg::EncodeGif(FormatTest::FromRows({{Red, Lime, Clear}, {Blue, Clear, Red}})); },
     [](TGraphic& g) { return As<Gifimg::TGIFImage>(g).Pixels(); }},
    {"PNG", "TPngImage",
     [] { return Pngimage::EncodePng(FormatTest::FromRows({{0x80FF0000u, 0xFF00FF00u}, {0x00000000u, 0x400000FFu}}), true); },
     [](TGraphic& g) { return As<Pngimage::TPngImage>(g).Pixels(); }},
    {"icon", "TIcon", IcoFile, [](TGraphic& g) { return As<TIcon>(g).Image(); }},
    {"multi-scale", "TMultiScaleImage", MultiScaleFile,
     [](TGraphic& g) { return As<TMultiScaleImage>(g).VariantPixels(1); }},
};

// A picture read from its stored Data, as a form file holds it.
std::unique_ptr<TPicture> ReadPicture(const std::string& className, const std::vector<std::uint8_t>& file) {
    // The class name is stored with a one-byte length before it, so it may have at most 255
    // characters. "TBitmap" gives 7, then its seven letters, then the four-byte file size and the
    // file.
    std::vector<std::uint8_t> data{static_cast<std::uint8_t>(className.size())};
    data.insert(data.end(), className.begin(), className.end());
    FormatTest::PutLE32(data, static_cast<std::uint32_t>(file.size()));
    data.insert(data.end(), file.begin(), file.end());
    Classes::TBytesStream stream(data.data(), data.size());
    auto picture = std::make_unique<TPicture>();
    picture->ReadData(stream);
    return picture;
}

// What drawing the picture over grey gives, at twice its size so scaling is covered too.
TPixelImage Drawn(TPicture& picture) {
    // The fill is opaque grey, so transparent pixels show as grey and translucent ones as a blend;
    // a difference in alpha thus becomes a difference in the result. A 9 x 6 bitmap gives an 18 x
    // 12 target.
    TBitmap target;
    target.SetSize(picture.Width() * 2, picture.Height() * 2);
    target.MutableImage().Fill(0xFF808080u);
    picture.Graphic()->Draw(target.Canvas(), Types::Rect(0, 0, target.Width(), target.Height()));
    return target.Image();
}

std::vector<std::uint8_t> Saved(const TPicture& picture) {
    Classes::TMemoryStream stream;
    picture.WriteData(stream);
    return stream.Bytes();
}

}  // namespace

TEST(DecodedPicturesTest, EachKindReadsTheSameWithTheRegistryAsWithout) {
    for (const TKindCase& kind : Kinds) {
        const std::vector<std::uint8_t> file = kind.File();
        std::unique_ptr<TPicture> plain;
        {
            // Only this read bypasses the registry; the switch ends with the block, before the
            // next two reads.
            TRegistrySwitch off(false);
            plain = ReadPicture(kind.ClassName, file);
        }
        // Held until the end of the loop body, so its decoded pixels are still in use when the
        // second read asks for the same data.
        const std::unique_ptr<TPicture> first = ReadPicture(kind.ClassName, file);
        const std::unique_ptr<TPicture> second = ReadPicture(kind.ClassName, file);
        ASSERT_EQ(second->Graphic()->ClassName(), kind.ClassName) << kind.Name;
        EXPECT_TRUE(kind.PixelsOf(*second->Graphic()).SharesPixelsWith(kind.PixelsOf(*first->Graphic()))) << kind.Name;
        // Shows that the plain picture was decoded separately. Without this the comparisons below
        // might compare one set of pixels with itself.
        EXPECT_FALSE(kind.PixelsOf(*plain->Graphic()).SharesPixelsWith(kind.PixelsOf(*first->Graphic()))) << kind.Name;
        EXPECT_TRUE(SameImage(kind.PixelsOf(*plain->Graphic()), kind.PixelsOf(*second->Graphic()))) << kind.Name;
        EXPECT_TRUE(SameImage(Drawn(*plain), Drawn(*second))) << kind.Name;
        EXPECT_EQ(Saved(*plain), Saved(*second)) << kind.Name;
        // Only whether there is a palette is compared, not its value, which may differ between two
        // pictures.
        EXPECT_EQ(plain->Graphic()->Palette() != 0, second->Graphic()->Palette() != 0) << kind.Name;
    }
}

TEST(DecodedPicturesTest, AWriteToOneSharedPictureLeavesTheOthersAsRead) {
    const std::vector<std::uint8_t> bmp = BmpFile(TPixelFormat::pf24bit);
    const std::vector<std::uint8_t> png = Kinds[5].File();
    const struct {
        // Each case refers to one of the two vectors above rather than copying it, so those must
        // outlive the loop.
        const char* ClassName;
        const std::vector<std::uint8_t>& File;
        std::function<void(TGraphic&)> Write;
    } cases[] = {
        {"TBitmap", bmp, [](TGraphic& g) { As<TBitmap>(g).Canvas().Pixel(0, 0, clBlack); }},
        {"TBitmap", bmp, [](TGraphic& g) { As<TBitmap>(g).SetMonochrome(true); }},
        {"TBitmap", bmp, [](TGraphic& g) { As<TBitmap>(g).SetWidth(3); }},
        {"TPngImage", png, [](TGraphic& g) { As<Pngimage::TPngImage>(g).SetPixels(TPixelImage(2, 2, Lime)); }},
    };
    // Each case reads its pair afresh, so a write made in one case cannot carry over into the
    // next.
    for (const auto& c : cases) {
        const std::unique_ptr<TPicture> written = ReadPicture(c.ClassName, c.File);
        const std::unique_ptr<TPicture> other = ReadPicture(c.ClassName, c.File);
        // Taken before the write, as the reference for both pictures. The first check below proves
        // that the write changed something; otherwise the other two would prove nothing.
        const TPixelImage before = Drawn(*other);
        c.Write(*written->Graphic());
        EXPECT_FALSE(SameImage(before, Drawn(*written))) << c.ClassName;
        EXPECT_TRUE(SameImage(before, Drawn(*other))) << c.ClassName;
        // The registry still hands out what the data holds.
        EXPECT_TRUE(SameImage(before, Drawn(*ReadPicture(c.ClassName, c.File)))) << c.ClassName;
    }
}

TEST(DecodedPicturesTest, AJpegDecodedOnFirstDrawIsDecodedForEveryPictureSharingIt) {
    const std::vector<std::uint8_t> file = Kinds[3].File();
    const std::unique_ptr<TPicture> drawn = ReadPicture("TJPEGImage", file);
    const std::unique_ptr<TPicture> waiting = ReadPicture("TJPEGImage", file);
    // Reading alone must leave the JPEG undecoded, or the last check would hold without any
    // drawing.
    EXPECT_FALSE(As<Jpeg::TJPEGImage>(*waiting->Graphic()).IsDecoded());
    // The result is dropped: the call is made only because drawing needs the pixels and so forces
    // the decode.
    Drawn(*drawn);
    EXPECT_TRUE(As<Jpeg::TJPEGImage>(*waiting->Graphic()).IsDecoded());
}

TEST(DecodedPicturesTest, KeepsNothingOnceTheLastPictureIsGone) {
    const std::vector<std::uint8_t> file = BmpFile(TPixelFormat::pf8bit);
    // Counts are compared with this starting value rather than with zero, so entries held
    // elsewhere do not matter.
    const std::size_t before = TDecodedPictures::LiveEntries();
    auto first = ReadPicture("TBitmap", file);
    auto copy = std::make_unique<TPicture>();
    copy->Assign(first.get());
    // The picture that was read goes first, leaving the assigned copy as the sole holder of the
    // entry.
    first.reset();
    EXPECT_EQ(TDecodedPictures::LiveEntries(), before + 1);  // the copy still shows the pixels
    copy.reset();
    EXPECT_EQ(TDecodedPictures::LiveEntries(), before);
}

TEST(DecodedPicturesTest, BadDataRaisesTheSameMessageWithTheRegistryAsWithout) {
    std::vector<std::uint8_t> cutBmp = BmpFile(TPixelFormat::pf24bit);
    // Leaves the 14-byte file header and 26 bytes more, far too few for six pixel rows of 28
    // bytes.
    cutBmp.resize(40);
    std::vector<std::uint8_t> cutPng = Kinds[5].File();
    cutPng.resize(cutPng.size() / 2);
    // A whole signature followed by two bytes, where the GIF screen descriptor takes seven.
    const std::vector<std::uint8_t> notGif{'G', 'I', 'F', '8', '9', 'a', 1, 2};
    const struct {
        const char* ClassName;
        std::vector<std::uint8_t> File;
    } cases[] = {{"TBitmap", cutBmp}, {"TPngImage", cutPng}, {"TGIFImage", notGif}, {"TJPEGImage", {0xFF, 0xD8, 0xFF}}};
    for (const auto& c : cases) {
        const auto read = [&] { ReadPicture(c.ClassName, c.File); };
        std::string plain;
        {
            TRegistrySwitch off(false);
            plain = FormatTest::MessageOf<Sysutils::Exception>(read);
        }
        // Needed because two reads that both succeed would also give equal texts.
        EXPECT_NE(plain, "<no exception>") << c.ClassName;
        EXPECT_EQ(FormatTest::MessageOf<Sysutils::Exception>(read), plain) << c.ClassName;
        // Read once more on purpose: the failure before it must not leave behind an entry that
        // changes the outcome.
        EXPECT_EQ(FormatTest::MessageOf<Sysutils::Exception>(read), plain) << c.ClassName;
    }
}

TEST(DecodedPicturesTest, PayloadsOfOneSizeWithOtherBytesAreDecodedApart) {
    std::vector<std::uint8_t> file = BmpFile(TPixelFormat::pf24bit);
    const std::unique_ptr<TPicture> first = ReadPicture("TBitmap", file);
    // The last row is 27 bytes of pixels and one of padding, so the fifth byte from the end is
    // byte 23 of the row: the red byte of pixel 7. Changing the padding would not show when drawn.
    // The size stays the same, so only the content tells the payloads apart.
    file[file.size() - 5] ^= 0xFF;  // one pixel of the last row
    const std::unique_ptr<TPicture> other = ReadPicture("TBitmap", file);
    const std::unique_ptr<TPicture> again = ReadPicture("TBitmap", file);
    EXPECT_FALSE(BitmapPixels(*first->Graphic()).SharesPixelsWith(BitmapPixels(*other->Graphic())));
    EXPECT_FALSE(SameImage(Drawn(*first), Drawn(*other)));
    // The third read must find the entry of the changed data, not the equally long one made first.
    EXPECT_TRUE(BitmapPixels(*again->Graphic()).SharesPixelsWith(BitmapPixels(*other->Graphic())));
}

TEST(DecodedPicturesTest, AFileLoadedTwiceIsDecodedOnce) {
    const std::string path = ::testing::TempDir() + "decoded-twice.png";
    {
        Classes::TMemoryStream stream(Kinds[5].File());
        stream.SaveToFile(path);
    }
    // All three live to the end of the test, so the first still holds its pixels while the second
    // loads.
    TPicture first, second, plain;
    first.LoadFromFile(path);
    second.LoadFromFile(path);
    {
        TRegistrySwitch off(false);
        plain.LoadFromFile(path);
    }
    const auto pixels = [](TPicture& p) { return As<Pngimage::TPngImage>(*p.Graphic()).Pixels(); };
    EXPECT_TRUE(pixels(first).SharesPixelsWith(pixels(second)));
    EXPECT_TRUE(SameImage(pixels(plain), pixels(second)));
    std::remove(path.c_str());
}
