// Multi-scale images: the variant drawn at each window scale and its device pixels, the stored file
// in form files, building one from variants, and the files and variants it refuses.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FormatTestSupport.h"
#include "forms/FormFixture.h"
#include "rtl/Exception.h"
#include "rtl/Reader.h"
#include "rtl/Stream.h"
#include "rtl/TextFormParser.h"
#include "rtl/Writer.h"
#include "vcl/formats/BmpCodec.h"
#include "vcl/formats/GifCodec.h"
#include "vcl/formats/MultiScaleCodec.h"
#include "vcl/formats/MultiScaleImage.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/formats/PngImage.h"
#include "vcl/forms/Image.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Picture.h"

using namespace Graphics;
using FormatTest::Contains;
using FormatTest::MessageOf;
using FormatTest::SameImage;

namespace {

// Fully opaque 0xAARRGGBB values. Blue and Green have no red at all, which is what lets HasRed
// recognise the 1x variant.
constexpr TPixel Red = 0xFFFF0000u, Blue = 0xFF0000FFu, Green = 0xFF00FF00u, Grey = 0xFF808080u;

TDeviceScale Scale(double factor) { return TDeviceScale::OfFactor(factor); }

// The 1x variant is red all over and the 2x one blue, so every drawn pixel tells which was used;
// the 2x one has a green line one pixel wide, to see whether it stays sharp.
constexpr int LogicalSide = 16;
// A column of the 2x variant, counted in its own pixels. Below 2x it shares a device pixel with a
// neighbour at each scale tested: at 1.25 device column 8 covers source columns 12.8 to 14.4,
// which holds column 13 and some blue.
constexpr int LineColumn = 13;

// 16 x 16, the logical size itself, as a 1x variant has one pixel for each logical unit.
TPixelImage OneX() { return TPixelImage(LogicalSide, LogicalSide, Red); }

// 32 x 32, twice the logical side. The line runs the full height, so each row can be checked in
// the same way.
TPixelImage TwoX() {
    TPixelImage image(2 * LogicalSide, 2 * LogicalSide, Blue);
    for (int y = 0; y < image.Height(); ++y) image.SetPixel(LineColumn, y, Green);
    return image;
}

// The starting image of most tests. It is built anew for each caller, so one test case may change
// or damage it without touching another.
std::unique_ptr<TMultiScaleImage> OneAndTwoX() {
    auto image = std::make_unique<TMultiScaleImage>();
    image->AddVariant(Scale(1), OneX());
    image->AddVariant(Scale(2), TwoX());
    return image;
}

// Doubles as a snapshot of an image's state: tests compare these bytes before and after a refused
// change.
std::vector<std::uint8_t> SavedBytes(const TGraphic& graphic) {
    Classes::TMemoryStream stream;
    graphic.SaveToStream(stream);
    return stream.Bytes();
}

void Load(TGraphic& graphic, const std::vector<std::uint8_t>& file) {
    Classes::TBytesStream stream(file.data(), file.size());
    graphic.LoadFromStream(stream);
}

std::vector<std::uint8_t> Png(const TPixelImage& pixels) { return Pngimage::EncodePng(pixels, true); }

// A file of these variants as they are given, right or wrong.
std::vector<std::uint8_t> FileOf(const std::vector<std::pair<double, std::vector<std::uint8_t>>>& variants) {
    // Goes straight to the file writer, past the checks of AddVariant, so falling, repeated or
    // empty variants can be written. Scales are stored in 960ths: 1 becomes 960 and 2 becomes
    // 1920.
    std::vector<TScaleVariantFile> files;
    for (const auto& [factor, file] : variants) files.push_back({Scale(factor).Numerator(), file});
    return WriteScaleVariantFiles(files);
}

// ---- on a window at each scale ----

class MultiScaleOnAForm : public Testing::TFormFixture {
protected:
    // Away from the form's corner, because DrawnArea takes pixel (0,0) as the form's own colour.
    static constexpr int ImageLeft = 10, ImageTop = 10;

    MultiScaleOnAForm() {
        // The form is the owner and frees the image, so the raw pointer needs no delete.
        auto* image = new Extctrls::TImage(Form.get());
        image->SetParent(Form.get());
        // Larger than the 16 x 16 picture, so that a picture stretched to the control would show
        // as a wrong drawn area.
        image->SetBounds(ImageLeft, ImageTop, 40, 40);
        // The image built here is destroyed at the end of the statement; the control goes on with
        // what SetGraphic kept of it.
        image->Picture()->SetGraphic(OneAndTwoX().get());
    }

    // Returns a reference to the form's back buffer, not a copy. Finish with one frame before
    // asking for the next, as painting at another scale replaces what it shows.
    const TPixelImage& FrameAt(double factor) {
        Form->SetDeviceScale(Scale(factor));
        // Paints at once instead of waiting for a message loop, so the buffer read next already
        // has the new scale.
        Forms::Application->PaintPendingForms();
        return Form->BackBuffer();
    }
};

// The smallest rectangle holding every pixel that differs from the form's own colour.
Types::TRect DrawnArea(const TPixelImage& frame) {
    // Holds only while nothing is drawn at the top left corner of the form.
    const TPixel face = frame.Pixel(0, 0);
    // Starts inside out, with left and top at the far edges and right and bottom at zero, so the
    // first differing pixel sets all four sides. If no pixel differs it stays that way and equals
    // no real area.
    Types::TRect area{frame.Width(), frame.Height(), 0, 0};
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x)
            if (frame.Pixel(x, y) != face) {
                area.Left = std::min(area.Left, x);
                area.Top = std::min(area.Top, y);
                // Right and bottom lie one past the last pixel: a last differing column of 35
                // gives 36, so the width is simply right minus left.
                area.Right = std::max(area.Right, x + 1);
                area.Bottom = std::max(area.Bottom, y + 1);
            }
    return area;
}

TPixelImage Region(const TPixelImage& image, const Types::TRect& r) {
    // Reads from the image at each position of the rectangle, so the rectangle must lie wholly
    // inside it.
    return FormatTest::MakeImage(r.Width(), r.Height(),
                                 [&](int x, int y) { return image.Pixel(r.Left + x, r.Top + y); });
}

// Takes a plain function pointer, which is enough for the two tests below, and stops at the first
// match.
bool Any(const TPixelImage& image, bool (*test)(TPixel)) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (test(image.Pixel(x, y))) return true;
    return false;
}

// Looks at bits 16 to 23, as the shift is done before the mask. Mixing blue and green never gives
// red, so one such pixel inside the picture's area means that the 1x variant was used.
bool HasRed(TPixel p) { return (p >> 16 & 0xFF) != 0; }
// Neither of the 2x variant's own colours: a mix that only area averaging makes.
bool BlueAndGreenMixed(TPixel p) { return p != Blue && p != Green; }

}  // namespace

TEST_F(MultiScaleOnAForm, CoversExactlyTheScaledSizeFromTheOneXAtOneAndTheTwoXAbove) {
    const struct {
        double Factor;
        int Side;  // 16 x the factor
    } cases[] = {{1, 16}, {1.25, 20}, {1.5, 24}, {1.75, 28}, {2, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Factor);
        const TPixelImage& frame = FrameAt(c.Factor);
        // Ten logical units are not always a whole number of device pixels, 12.5 at 1.25 for one.
        // The expected corner therefore comes from the scale's own Edge and not from a rounding
        // made up here.
        const int left = static_cast<int>(Scale(c.Factor).Edge(ImageLeft));
        const int top = static_cast<int>(Scale(c.Factor).Edge(ImageTop));
        const Types::TRect expected{left, top, left + c.Side, top + c.Side};
        // An exact match: a picture one pixel too wide, too narrow or shifted fails, which a test
        // of the pixels inside would miss.
        EXPECT_EQ(DrawnArea(frame), expected);
        const TPixelImage drawn = Region(frame, expected);
        // At 1 the red variant is the right one, so it is compared whole and the checks for red
        // and for mixing are skipped.
        if (c.Factor == 1) {
            EXPECT_TRUE(SameImage(OneX(), drawn));
            continue;
        }
        EXPECT_FALSE(Any(drawn, HasRed)) << "the 1x variant was drawn";
        // Below 2 the 32 source columns are squeezed into 20, 24 or 28, so the green line must
        // blend with blue somewhere. At 2 each source pixel has its own device pixel and no blend
        // may appear.
        EXPECT_EQ(Any(drawn, BlueAndGreenMixed), c.Factor < 2) << "shrunk by averaging, drawn as it is at 2";
    }
}

TEST_F(MultiScaleOnAForm, AtTwoTheTwoXIsDrawnPixelForPixelSoAOnePixelLineStaysOneDevicePixelWide) {
    const TPixelImage& frame = FrameAt(2);
    // From (20,20) to (52,52): both the position and the 16-unit side are doubled.
    const Types::TRect area{2 * ImageLeft, 2 * ImageTop, 2 * ImageLeft + 32, 2 * ImageTop + 32};
    EXPECT_TRUE(SameImage(TwoX(), Region(frame, area)));
    // The line must be at device column 20 + 13 = 33, with pure blue in columns 32 and 34. ASSERT
    // ends the test at the first bad row instead of repeating the message for each.
    for (int y = area.Top; y < area.Bottom; ++y) {
        ASSERT_EQ(frame.Pixel(area.Left + LineColumn - 1, y), Blue) << y;
        ASSERT_EQ(frame.Pixel(area.Left + LineColumn, y), Green) << y;
        ASSERT_EQ(frame.Pixel(area.Left + LineColumn + 1, y), Blue) << y;
    }
}

TEST(MultiScaleImageTest, PicksTheSmallestVariantMadeForTheScaleOrAboveElseTheLargest) {
    const struct {
        std::vector<double> Variants;
        double Scale;
        // The factor of the variant expected. With 1, 1.5 and 2 present, scale 1.25 takes 1.5, the
        // first that is large enough, while 3 is above them all and falls back to 2.
        double Picked;
    } cases[] = {
        {{1, 1.5, 2}, 1, 1},
        {{1, 1.5, 2}, 1.25, 1.5},
        {{1, 1.5, 2}, 1.5, 1.5},
        {{1, 1.5, 2}, 1.75, 2},
        {{1, 1.5, 2}, 2, 2},
        {{1, 1.5, 2}, 3, 2},
        {{2}, 1, 2},
        {{1}, 2, 1},
        {{1, 4}, 2.5, 4},
    };
    for (const auto& c : cases) {
        TMultiScaleImage image;
        // Each variant is 8 x its factor wide, so the width alone identifies it: 8 at 1, 12 at
        // 1.5, 16 at 2 and 32 at 4.
        for (double factor : c.Variants)
            image.AddVariant(Scale(factor),
                             TPixelImage(static_cast<int>(8 * factor), static_cast<int>(8 * factor), Red));
        EXPECT_EQ(image.PixelsFor(Scale(c.Scale)).Width(), static_cast<int>(8 * c.Picked))
            << c.Variants.size() << " variants, at " << c.Scale;
    }
}

TEST(MultiScaleImageTest, WithAOneXVariantDrawsAtOneExactlyAsThePlainPng) {
    const TPixelImage pattern = FormatTest::PatternImage(16, 16);
    // The alpha x * 16 + y takes each value from 0 at (0,0) to 255 at (15,15) exactly once, so
    // blending is compared at each possible opacity.
    const TPixelImage translucent = FormatTest::MakeImage(16, 16, [&](int x, int y) {
        return (static_cast<TPixel>((x * 16 + y) & 0xFF) << 24) | (pattern.Pixel(x, y) & 0xFFFFFF);
    });
    Pngimage::TPngImage png;
    Load(png, Png(translucent));
    TMultiScaleImage image;
    // Given the same encoded file as the plain picture, so a difference can only come from how the
    // two are drawn.
    image.AddVariantFile(Scale(1), Png(translucent));
    // Solid red, to make it plain if the 2x variant were drawn at scale 1.
    image.AddVariant(Scale(2), TPixelImage(32, 32, Red));
    // The first rectangle is 16 x 16 and inside the target, the second has the same size but
    // starts left of it and is clipped, and the third stretches the picture to 24 x 8.
    for (const Types::TRect& rect : {Types::Rect(3, 2, 19, 18), Types::Rect(-5, 4, 11, 20), Types::Rect(0, 0, 24, 8)}) {
        TBitmap plain, variants;
        for (TBitmap* target : {&plain, &variants}) {
            // Both targets start with the same opaque grey, since translucent pixels mix with what
            // lies beneath them.
            target->SetSize(24, 20);
            target->MutableImage().Fill(Grey);
        }
        plain.Canvas().StretchDraw(rect, &png);
        variants.Canvas().StretchDraw(rect, &image);
        EXPECT_TRUE(SameImage(plain.Image(), variants.Image())) << rect.Left << "," << rect.Top;
    }
}

// ---- stored ----

TEST(MultiScaleImageTest, ATImageKeepsBothVariantsThroughTextAndBinaryFormFiles) {
    const auto original = OneAndTwoX();
    Forms::TForm form(nullptr);
    form.SetName("Form1");
    auto* image = new Extctrls::TImage(&form);
    image->SetName("Image1");
    image->SetParent(&form);
    image->Picture()->SetGraphic(original.get());
    // Both forms are written before any reading. The table below points into these two buffers, so
    // they must stay alive and unchanged through the loop.
    const std::string text = Classes::ComponentToText(&form);
    const std::vector<std::uint8_t> binary = Classes::ComponentToBinary(&form);

    const struct {
        const char* Name;
        const std::uint8_t* Bytes;
        std::size_t Size;
    } files[] = {{"text", reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                 {"binary", binary.data(), binary.size()}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.Name);
        Forms::TForm read(nullptr);
        // One call reads both kinds: the bytes themselves must tell whether they are text or
        // binary.
        Classes::ReadComponentResFromBytes(f.Bytes, f.Size, &read);
        const auto* readImage = dynamic_cast<Extctrls::TImage*>(read.FindComponent("Image1"));
        // Stops here if the component is absent or of another class, because the next line goes
        // through the pointer.
        ASSERT_NE(readImage, nullptr);
        const auto* picture = dynamic_cast<const TMultiScaleImage*>(readImage->Picture()->Graphic());
        ASSERT_NE(picture, nullptr);
        // The logical size, not the 32 pixels of the larger variant.
        EXPECT_EQ(picture->Width(), 16);
        EXPECT_EQ(picture->Height(), 16);
        ASSERT_EQ(picture->VariantCount(), 2);
        EXPECT_EQ(picture->VariantScale(0), Scale(1));
        EXPECT_EQ(picture->VariantScale(1), Scale(2));
        EXPECT_TRUE(SameImage(OneX(), picture->VariantPixels(0)));
        EXPECT_TRUE(SameImage(TwoX(), picture->VariantPixels(1)));
        // Goes beyond equal pixels: the stored variant files must come back byte for byte.
        EXPECT_EQ(SavedBytes(*picture), SavedBytes(*original));
        // Writing the form that was read must give the first text again, so repeated saving does
        // not alter a form file.
        EXPECT_EQ(Classes::ComponentToText(&read), text);
    }
}

TEST(MultiScaleImageTest, StoresEachVariantsFileAsGivenInsideTwentyFourBytesOfFraming) {
    const std::vector<std::uint8_t> png = Png(OneX());
    const std::vector<std::uint8_t> bmp = WriteBmp(TwoX(), TPixelFormat::pf24bit, {});
    TMultiScaleImage image;
    // Added largest first on purpose: the file is expected to hold the variants by rising scale,
    // so the PNG comes out first below.
    image.AddVariantFile(Scale(2), bmp);
    image.AddVariantFile(Scale(1), png);
    const std::vector<std::uint8_t> saved = SavedBytes(image);
    // The framing is a 12-byte header plus 6 bytes before each of the two files, a two-byte scale
    // and a four-byte length: 12 + 2 x 6 = 24.
    EXPECT_EQ(saved.size(), 24 + png.size() + bmp.size());
    const std::vector<TScaleVariantFile> stored = ReadScaleVariantFiles(saved);
    ASSERT_EQ(stored.size(), 2u);
    // A byte-for-byte match, which decoding and encoding the picture again would not ensure.
    EXPECT_EQ(std::vector<std::uint8_t>(stored[0].File.begin(), stored[0].File.end()), png);
    EXPECT_EQ(std::vector<std::uint8_t>(stored[1].File.begin(), stored[1].File.end()), bmp);
    EXPECT_TRUE(SameImage(TwoX(), image.VariantPixels(1))) << "a 24-bit bitmap is opaque";
}

TEST(MultiScaleImageTest, CopiesShareVariantsAndKeepThemWhenTheOriginalGainsOne) {
    TMultiScaleImage image;
    image.AddVariant(Scale(1), OneX());
    TMultiScaleImage copy;
    copy.Assign(&image);
    // Checks that assigning copies no pixels, which matters for large variants.
    EXPECT_TRUE(copy.VariantPixels(0).SharesPixelsWith(image.VariantPixels(0)));
    image.AddVariant(Scale(2), TwoX());
    EXPECT_EQ(image.VariantCount(), 2);
    // Sharing covers the pixels and not the list: a variant added to the original later must not
    // turn up in the copy.
    EXPECT_EQ(copy.VariantCount(), 1);
    EXPECT_EQ(SavedBytes(image), SavedBytes(*OneAndTwoX())) << "the order variants come in does not matter";
}

// ---- refused ----

TEST(MultiScaleImageTest, VariantSizesAreTheScaleTimesTheLogicalSizeRoundedAHalfEitherWay) {
    // 15 x 1.5 is 22.5, exactly half way, so 22 and 23 are both taken. 15 x 1.25 is 18.75 and
    // allows only 19, and 15 x 1.75 is 26.25 and allows only 26.
    const struct {
        double Factor;
        int Side;  // of a variant beside a 15 x 15 one at 1x
        bool Taken;
    } cases[] = {
        {2, 30, true},    {2, 31, false},   {2, 29, false},    {1.5, 22, true},   {1.5, 23, true},
        {1.5, 21, false}, {1.5, 24, false}, {1.25, 19, true},  {1.25, 18, false}, {3, 45, true},
        {3, 46, false},   {1.75, 26, true}, {1.75, 27, false}, {1.75, 25, false},
    };
    for (const auto& c : cases) {
        TMultiScaleImage image;
        // An odd side, since an even one gives no half at 1.5 and would leave that case untested.
        image.AddVariant(Scale(1), TPixelImage(15, 15, Red));
        const std::string message = MessageOf<Sysutils::EInvalidGraphic>(
            [&] { image.AddVariant(Scale(c.Factor), TPixelImage(c.Side, c.Side, Blue)); });
        if (c.Taken) {
            EXPECT_EQ(message, "<no exception>") << c.Factor << "x of " << c.Side;
            EXPECT_EQ(image.VariantCount(), 2);
        } else {
            EXPECT_TRUE(Contains(message, "is " + std::to_string(c.Side) + " x " + std::to_string(c.Side) + " pixels"))
                << c.Factor << "x of " << c.Side;
            EXPECT_TRUE(Contains(message, "of its logical 15 x 15")) << c.Factor << "x of " << c.Side;
            // The refused variant must not have been added before its size was checked.
            EXPECT_EQ(image.VariantCount(), 1);
        }
    }
}

TEST(MultiScaleImageTest, ABadVariantIsRefusedSayingWhyAndLeavesTheImageAsItWas) {
    // A valid picture of the right size for 2x, so it is refused for its format and not for being
    // damaged.
    const std::vector<std::uint8_t> gif = Gifimg::EncodeGif(TPixelImage(32, 32, Blue));
    const std::vector<std::uint8_t> wholePng = Png(TwoX());
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes keep the stated size
    // intact and end inside the start of the next chunk.
    const std::vector<std::uint8_t> cutPng(wholePng.begin(), wholePng.begin() + 40);
    const struct {
        const char* Name;
        std::function<void(TMultiScaleImage&)> Add;
        const char* Expected;
    } cases[] = {
        {"a second 2x", [](TMultiScaleImage& i) { i.AddVariant(Scale(2), TwoX()); },
         "2x variant to a multi-scale image: it has one already"},
        {"inconsistent", [](TMultiScaleImage& i) { i.AddVariant(Scale(1.5), TPixelImage(25, 24, Blue)); },
         "the 1.5x variant is 25 x 24 pixels, where 1.5x of its logical 16 x 16 is 24 x 24"},
        {"a GIF", [&](TMultiScaleImage& i) { i.AddVariantFile(Scale(3), gif); },
         "3x variant to a multi-scale image: it is neither a PNG nor a BMP"},
        {"a broken PNG", [&](TMultiScaleImage& i) { i.AddVariantFile(Scale(3), cutPng); }, "PNG image is not valid"},
        {"no pixels", [](TMultiScaleImage& i) { i.AddVariant(Scale(3), TPixelImage()); }, "variant of no pixels"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so that one failed change cannot hide or cause another.
        const auto image = OneAndTwoX();
        const std::vector<std::uint8_t> before = SavedBytes(*image);
        EXPECT_TRUE(Contains(MessageOf<Sysutils::EInvalidGraphic>([&] { c.Add(*image); }), c.Expected)) << c.Name;
        // Comparing the saved bytes catches a half-made change, such as a replaced file, that the
        // count of variants would miss.
        EXPECT_EQ(SavedBytes(*image), before) << c.Name;
        EXPECT_EQ(image->VariantCount(), 2) << c.Name;
    }

    TMultiScaleImage full;
    // Scales rise by an eighth from 1 and the sides by one pixel from 8, which keeps them
    // consistent: the last of the 16 is 2.875 with 23 pixels, and 8 x 2.875 = 23.
    for (int i = 0; i < MaxScaleVariants; ++i) full.AddVariant(Scale(1 + i * 0.125), TPixelImage(8 + i, 8 + i, Red));
    // A 32-pixel variant at 4x fits the logical 8 x 8 and its scale is not yet taken, so the
    // number of variants is the sole reason to refuse it.
    EXPECT_TRUE(
        Contains(MessageOf<Sysutils::EInvalidGraphic>([&] { full.AddVariant(Scale(4), TPixelImage(32, 32, Red)); }),
                 "it holds 16 variants, the most one may"));
}

TEST(MultiScaleImageTest, ABrokenFileIsRefusedSayingWhatAndWhereAndLeavesTheImageAsItWas) {
    const std::vector<std::uint8_t> good = SavedBytes(*OneAndTwoX());
    // Where the second variant's own header begins: after the 12-byte file header, the 6 bytes
    // before the first variant and that variant's PNG. Its length is 2 bytes further on and its
    // file 6.
    const std::size_t secondHeader = 12 + 6 + Png(OneX()).size();
    // Overwrites bytes in a copy and keeps the length, so each damaged file differs from the good
    // one only there. The position plus the new bytes must stay within the file.
    auto changed = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
        std::vector<std::uint8_t> file = good;
        std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
        return file;
    };
    std::vector<std::uint8_t> trailing = good;
    trailing.insert(trailing.end(), {1, 2, 3});
    std::vector<std::uint8_t> brokenPng = Png(TwoX());
    // Byte 20 is the top byte of the height in the PNG header chunk. Flipping it makes the height
    // absurd and also breaks the chunk's checksum.
    brokenPng[20] ^= 0xFF;
    const struct {
        const char* Name;
        std::vector<std::uint8_t> File;
        // Pieces that must all occur in the message. The numbers follow from little-endian bytes:
        // BF 03 is 959, one below 1x, and 01 0F is 3841, one above 4x, which is 3840. Offsets 8,
        // 10 and 12 are the version, the count and the first scale.
        std::vector<std::string> Expected;
    } cases[] = {
        {"no signature", changed(1, {'X'}), {"no multi-scale signature at offset 0"}},
        {"cut in the header",
         std::vector<std::uint8_t>(good.begin(), good.begin() + 10),
         {"the header ends after 10 bytes"}},
        {"a later version", changed(8, {2, 0}), {"version 2 is not the version 1 this reader knows at offset 8"}},
        {"no variants", changed(10, {0, 0}), {"0 variants, where 1 to 16 are allowed at offset 10"}},
        {"seventeen variants", changed(10, {17, 0}), {"17 variants"}},
        {"below 1x", changed(12, {0xBF, 0x03}), {"variant 1 of 2 is 959/960, outside", "at offset 12"}},
        {"above 4x", changed(secondHeader, {0x01, 0x0F}), {"variant 2 of 2 is 3841/960"}},
        {"falling scales",
         FileOf({{2, Png(TwoX())}, {1, Png(OneX())}}),
         {"(960/960) does not rise above the one before it (1920/960)"}},
        {"a scale twice", FileOf({{1, Png(OneX())}, {1, Png(OneX())}}), {"does not rise"}},
        {"a length beyond the end",
         changed(secondHeader + 2, {0xFF, 0xFF, 0, 0}),
         {"variant 2 of 2 claims 65535 bytes, but only", "at offset " + std::to_string(secondHeader + 2)}},
        {"cut inside a variant", std::vector<std::uint8_t>(good.begin(), good.end() - 5), {"variant 2 of 2 claims"}},
        {"an empty variant", FileOf({{1, {}}}), {"variant 1 of 1 holds no file"}},
        {"bytes after the last variant",
         trailing,
         {"3 bytes follow the last variant at offset " + std::to_string(good.size())}},
        {"a GIF variant",
         FileOf({{1, Gifimg::EncodeGif(OneX())}}),
         {"the file of the 1x variant at offset 18: it is neither a PNG nor a BMP"}},
        {"a broken PNG variant",
         FileOf({{1, Png(OneX())}, {2, brokenPng}}),
         {"the file of the 2x variant at offset " + std::to_string(secondHeader + 6), "PNG image is not valid"}},
        {"inconsistent sizes",
         FileOf({{1, Png(OneX())}, {2, Png(TPixelImage(33, 32, Blue))}}),
         {"the 2x variant is 33 x 32 pixels, where 2x of its logical 16 x 16 is 32 x 32 at offset"}},
        {"3x of no whole size",
         FileOf({{3, Png(TPixelImage(49, 48, Blue))}}),
         {"the 3x variant is 49 x 48 pixels, which is 3x of no whole size"}},
    };
    for (const auto& c : cases) {
        // Loads into an image that already holds variants, to see that a failed load does not
        // clear them first.
        const auto image = OneAndTwoX();
        const std::string message = MessageOf<Sysutils::EInvalidGraphic>([&] { Load(*image, c.File); });
        EXPECT_TRUE(Contains(message, "Multi-scale image is not valid: ")) << c.Name;
        for (const std::string& piece : c.Expected) EXPECT_TRUE(Contains(message, piece)) << c.Name;
        // The good file was itself saved from such an image, so equal bytes mean that nothing of
        // it was replaced.
        EXPECT_EQ(SavedBytes(*image), good) << c.Name;
    }
}

TEST(MultiScaleImageTest, AFormFileWithABadVariantFailsTheReadNamingThePropertyAndKeepsNothing) {
    // The 2x variant is 31 pixels wide where 32 are due, so each PNG decodes well on its own and
    // only the two together are wrong.
    const std::vector<std::uint8_t> file = FileOf({{1, Png(OneX())}, {2, Png(TPixelImage(31, 32, Blue))}});
    // Written by hand as form text, because a TMultiScaleImage would not accept this variant and
    // so could not save it.
    const std::string text = "object Form1: TForm\n  object Image1: TImage\n    Picture.Data = {" +
                             FormatTest::PictureDataHex("TMultiScaleImage", file) + "}\n  end\nend\n";
    Forms::TForm form(nullptr);
    // The reader raises its own class of error, which must carry the path to the property in front
    // of the image's message.
    const std::string message = MessageOf<Sysutils::EReadError>([&] {
        Classes::ReadRootComponent(Classes::ParseForm(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                   &form);
    });
    EXPECT_TRUE(Contains(message,
                         "Error reading Form1.Image1.Picture.Data: Multi-scale image is not valid: "
                         "the 2x variant is 31 x 32 pixels"));
    // Image1 had been started when its picture failed, and it must not stay on the form half read.
    EXPECT_EQ(form.ComponentCount(), 0);
}

TEST(MultiScaleImageTest, ItsSizeIsItsVariantsAndCannotBeSet) {
    const auto image = OneAndTwoX();
    EXPECT_THROW(image->SetWidth(20), Sysutils::EInvalidGraphicOperation);
    EXPECT_THROW(image->SetHeight(20), Sysutils::EInvalidGraphicOperation);
    // The variants are numbered from 0, so with two of them 2 is the first index out of range.
    EXPECT_THROW(image->VariantScale(2), Sysutils::EListError);
    // The refused SetWidth must have left the logical width as it was.
    EXPECT_EQ(image->Width(), 16);
}
