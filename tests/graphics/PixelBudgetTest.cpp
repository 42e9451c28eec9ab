// The pixel budget: which sizes pass, what a refusal says and raises, and that a bitmap asked for too
// much keeps what it had.
#include <gtest/gtest.h>

#include <string>

#include "formats/FormatTestSupport.h"
#include "rtl/Exception.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/PixelBudget.h"

using namespace Graphics;

namespace {

using FormatTest::MessageOf;

// What a check of the size raised: its message's start as long as `expected`, or "passes".
template <class TException>
std::string Outcome(const std::string& expected, int width, int height, TPixelUse use) {
    // MessageOf yields "<no exception>" when nothing was raised, which the next step turns into
    // "passes".
    const std::string message = MessageOf<TException>([&] { CheckPixelBudget("Tile", width, height, use); });
    // Cutting the message to the expected length makes the comparison a prefix match. With an
    // empty expectation a refusal comes out as "", which still differs from "passes".
    return message == "<no exception>" ? "passes" : message.substr(0, expected.size());
}

TEST(PixelBudget, SizesUpToTheLimitPassAndBeyondItAreRefusedNamingWhatSizeAndLimit) {
    // 8192 x 8192 and 32768 x 2048 both come to exactly 67108864 pixels, the last count allowed.
    // 32769 x 1 is tiny in area, so that row shows each side has its own limit.
    const struct {
        int Width, Height;
        const char* Expected;  // "" when the size passes
    } cases[] = {
        {8192, 8192, ""},
        {32768, 2048, ""},
        {0, 0, ""},
        {8192, 8193, "Tile of 8192 x 8193 pixels (67117056) is beyond the limit of 67108864 pixels (64 megapixels)"},
        {32768, 32768, "Tile of 32768 x 32768 pixels (1073741824) is beyond the limit"},
        {32769, 1, "Tile size 32769 x 1 is out of range (at most 32768 x 32768)"},
        {-1, 4, "Tile size -1 x 4 is out of range"},
    };
    for (const auto& c : cases) {
        const std::string expected = std::string(c.Expected).empty() ? "passes" : c.Expected;
        EXPECT_EQ(WithinPixelBudget(c.Width, c.Height), expected == "passes") << c.Width << "x" << c.Height;
        // The use decides only the exception class; the wording is the same for both.
        EXPECT_EQ(Outcome<Sysutils::EInvalidGraphic>(c.Expected, c.Width, c.Height, TPixelUse::Picture), expected);
        EXPECT_EQ(Outcome<Sysutils::EOutOfResources>(c.Expected, c.Width, c.Height, TPixelUse::Buffer), expected);
    }
}

TEST(PixelBudget, DataMustBeAbleToFillALargePictureButASmallOneAlwaysMay) {
    EXPECT_TRUE(PixelsFitData(SmallPicturePixels, 0, 1024));
    // One byte vouches for 1024 pixels, yet this fails: the small-picture allowance is not added
    // to what the data can fill.
    EXPECT_FALSE(PixelsFitData(SmallPicturePixels + 1024, 1, 1024));
    // 65536 bytes times 1024 is exactly 8192 x 8192; one byte less falls 1024 pixels short.
    EXPECT_TRUE(PixelsFitData(std::uint64_t{8192} * 8192, 65536, 1024));
    EXPECT_FALSE(PixelsFitData(std::uint64_t{8192} * 8192, 65535, 1024));
}

TEST(PixelBudget, ABitmapAskedForMoreKeepsItsPixels) {
    TBitmap bitmap;
    bitmap.SetSize(3, 2);
    // Both sides are within 32768, but the area is four times the limit, so the refusal must come
    // before the old 3 x 2 pixels are given up.
    const std::string message = MessageOf<Sysutils::EInvalidGraphic>([&] { bitmap.SetSize(16384, 16384); });
    EXPECT_NE(message.find("16384 x 16384"), std::string::npos) << message;
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
}

}  // namespace
