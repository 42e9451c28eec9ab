// Icon files: classic DIB entries of every depth with their AND masks, PNG entries, picking a size,
// writing, and broken directories.
#include <functional>

#include "FormatTestSupport.h"
#include "vcl/formats/BmpCodec.h"
#include "vcl/formats/IcoCodec.h"
#include "vcl/formats/PngCodec.h"

using namespace Graphics;
using namespace FormatTest;

namespace {

// Checks icon reading, writing and size selection on files built in memory. BuildIco wraps a
// directory around finished entry bodies, and IconDib makes a classic body by turning a bitmap
// file into a DIB with an AND mask behind it. Read decodes the result and the tests compare size,
// depth and pixels, where a masked pixel is expected to keep its colour but have zero alpha. The
// error cases start from a good entry or directory and spoil one part, relying on the byte offsets
// these two builders produce.
constexpr TPixel Black = MakePixel(0, 0, 0);
constexpr TPixel Red = MakePixel(255, 0, 0);
constexpr TPixel Blue = MakePixel(0, 0, 255);

std::vector<TIconImage> Read(const std::vector<std::uint8_t>& bytes) { return ReadIco(bytes.data(), bytes.size()); }

// An icon directory around ready-made entry bodies (DIBs or PNGs).
std::vector<std::uint8_t> BuildIco(const std::vector<std::vector<std::uint8_t>>& entries, int type = 1) {
    // The six-byte header is a reserved word, the type (1 for icons, 2 for cursors) and the number
    // of entries.
    std::vector<std::uint8_t> out;
    PutLE16(out, 0);
    PutLE16(out, static_cast<std::uint32_t>(type));
    PutLE16(out, static_cast<std::uint32_t>(entries.size()));
    // Bodies begin after the header and 16 bytes per entry: at 22 for one image and at 38 for two.
    // The error cases count on the 22.
    std::size_t offset = 6 + 16 * entries.size();
    for (const auto& entry : entries) {
        for (int i = 0; i < 8; ++i) out.push_back(0);  // size, colours, planes, bit count: informational
        PutLE32(out, static_cast<std::uint32_t>(entry.size()));
        PutLE32(out, static_cast<std::uint32_t>(offset));
        offset += entry.size();
    }
    // The bodies must follow in the same order as the directory entries, since the offsets were
    // added up in that order.
    for (const auto& entry : entries) out.insert(out.end(), entry.begin(), entry.end());
    return out;
}

// A classic icon entry: the bitmap writer's DIB with the height doubled and an AND mask appended,
// whose bits are set where `transparent(x, y)` holds.
std::vector<std::uint8_t> IconDib(const TPixelImage& image, TPixelFormat format, const std::vector<TPixel>& palette,
                                  const std::function<bool(int, int)>& transparent) {
    const std::vector<std::uint8_t> bmp = WriteBmp(image, format, palette);
    // Drops the 14-byte bitmap file header, leaving the 40-byte info header, the palette and the
    // pixel rows, which is how an icon stores its image.
    std::vector<std::uint8_t> dib(bmp.begin() + 14, bmp.end());
    // The height field, at offset 8 of the info header, counts colour rows and mask rows together,
    // so 16 becomes 32.
    SetLE32(dib, 8, static_cast<std::uint32_t>(2 * image.Height()));
    // One bit per pixel, padded to four bytes: widths 1 to 32 give a stride of 4, and 33 gives 8.
    const std::size_t stride = (image.Width() + 31) / 32 * 4;
    // Mask rows run from the bottom up, like the colour rows.
    for (int y = image.Height() - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        // The leftmost pixel sits in the highest bit, so x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < image.Width(); ++x)
            if (transparent(x, y)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        dib.insert(dib.end(), row.begin(), row.end());
    }
    return dib;
}

// On a square image a mask read upside down or mirrored would fall on the other diagonal and fail
// the comparison.
bool Diagonal(int x, int y) { return x == y; }

struct TDepthCase {
    const char* Name;
    TPixelFormat Format;
    // The depth the reader should report, which has to come from the DIB because BuildIco leaves
    // the directory's bit count at zero.
    int BitCount;
};

void PrintTo(const TDepthCase& c, std::ostream* os) { *os << c.Name; }

class IcoClassicDepth : public ::testing::TestWithParam<TDepthCase> {};

TEST_P(IcoClassicDepth, ColoursComeThroughAndMaskedPixelsBecomeTransparent) {
    const TDepthCase& c = GetParam();
    // A 24-bit image stores no palette of its own, so the 4-bit one merely supplies its test
    // colours.
    const std::vector<TPixel> palette =
        c.Format == TPixelFormat::pf1bit
            ? std::vector<TPixel>{Black, MakePixel(255, 255, 255)}
            : DefaultPalette(c.Format == TPixelFormat::pf24bit ? TPixelFormat::pf4bit : c.Format);
    // Each row is shifted by three colours against the one before, so misplaced rows or pixels do
    // not match.
    const TPixelImage image = MakeImage(16, 16, [&](int x, int y) { return palette[(x + 3 * y) % palette.size()]; });
    const std::vector<TIconImage> icons = Read(BuildIco({IconDib(image, c.Format, palette, Diagonal)}));
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].Width, 16);
    EXPECT_EQ(icons[0].Height, 16);
    EXPECT_EQ(icons[0].BitCount, c.BitCount);
    const TPixelImage expected = MakeImage(
        16, 16, [&](int x, int y) { return Diagonal(x, y) ? image.Pixel(x, y) & 0x00FFFFFF : image.Pixel(x, y); });
    EXPECT_TRUE(SameImage(expected, icons[0].Image));
}

INSTANTIATE_TEST_SUITE_P(Depths, IcoClassicDepth,
                         ::testing::Values(TDepthCase{"Bits1", TPixelFormat::pf1bit, 1},
                                           TDepthCase{"Bits4", TPixelFormat::pf4bit, 4},
                                           TDepthCase{"Bits8", TPixelFormat::pf8bit, 8},
                                           TDepthCase{"Bits24", TPixelFormat::pf24bit, 24}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(IcoWrite, FourBitIconKeepsPaletteColoursAndTransparency) {
    const std::vector<TPixel> vga = DefaultPalette(TPixelFormat::pf4bit);
    // Width and Height are not filled in, so the writer has to take the sides from Image.
    TIconImage icon;
    // The 4 x 4 corner is fully transparent, and the rest uses exact palette colours that survive
    // four-bit storage.
    icon.Image = MakeImage(32, 32, [&](int x, int y) { return (x < 4 && y < 4) ? TPixel(0) : vga[(x * y) % 16]; });
    icon.BitCount = 4;
    const std::vector<std::uint8_t> file = WriteIco(icon);
    // Directory header 6, entry 16, info header 40, sixteen palette entries of four bytes 64, then
    // 32 colour rows of 16 bytes and 32 mask rows of 4: 766 bytes in all.
    EXPECT_EQ(file.size(), 6u + 16 + 40 + 64 + 32 * 16 + 32 * 4);
    const TIconImage back = Read(file).at(0);
    EXPECT_EQ(back.BitCount, 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Under the mask only the alpha is compared, as the stored palette colour there does
            // not matter.
            if (x < 4 && y < 4)
                ASSERT_EQ(back.Image.Pixel(x, y) >> 24, 0u) << x << "," << y;
            else
                ASSERT_EQ(back.Image.Pixel(x, y), icon.Image.Pixel(x, y)) << x << "," << y;
        }
}

TEST(IcoWrite, ThirtyTwoBitIconKeepsStraightAlpha) {
    TIconImage icon;
    const TPixelImage colours = PatternImage(24, 20);
    // Alpha grows by 10 per column from 0 to 230 while the colours stay as they are, so a writer
    // or reader that multiplied colour by alpha would be caught. Column 0 must keep its colour
    // even at alpha 0.
    icon.Image = MakeImage(
        24, 20, [&](int x, int y) { return (static_cast<TPixel>(x * 10) << 24) | (colours.Pixel(x, y) & 0xFFFFFF); });
    icon.BitCount = 32;
    const TIconImage back = Read(WriteIco(icon)).at(0);
    EXPECT_EQ(back.BitCount, 32);
    EXPECT_TRUE(SameImage(icon.Image, back.Image));
}

TEST(IcoRead, ThirtyTwoBitEntryWithoutAlphaFallsBackToTheMask) {
    const TPixelImage image = PatternImage(8, 8);
    // The 24-bit body provides a ready info header and mask; only the pixel rows between them need
    // replacing.
    std::vector<std::uint8_t> dib = IconDib(image, TPixelFormat::pf24bit, {}, Diagonal);
    // Rewrite as 32 bits per pixel with zero alpha bytes.
    std::vector<std::uint8_t> wide(dib.begin(), dib.begin() + 40);
    // The low byte of the bit count, at offset 14 of the info header. The high byte is already
    // zero.
    wide[14] = 32;
    // Bottom row first, as in the original body; rows of 32-bit pixels need no padding.
    for (int y = 7; y >= 0; --y)
        for (int x = 0; x < 8; ++x) PutLE32(wide, image.Pixel(x, y) & 0xFFFFFF);
    // Takes the mask back from the end of the old body: eight rows of four bytes.
    wide.insert(wide.end(), dib.end() - 8 * 4, dib.end());
    // With alpha zero in the whole image the channel carries no information, so pixels outside the
    // mask must come back opaque and not invisible.
    const TIconImage back = Read(BuildIco({wide})).at(0);
    EXPECT_TRUE(SameImage(
        MakeImage(8, 8,
                  [&](int x, int y) { return Diagonal(x, y) ? image.Pixel(x, y) & 0xFFFFFF : image.Pixel(x, y); }),
        back.Image));
}

TEST(IcoRead, PngEntriesAndSeveralImagesInDirectoryOrder) {
    TIconImage small;
    small.Image = TPixelImage(16, 16, Red);
    small.BitCount = 4;
    const std::vector<std::uint8_t> smallFile = WriteIco(small);
    // A file with one image has its body at 6 + 16 = 22.
    const std::vector<std::uint8_t> smallDib(smallFile.begin() + 22, smallFile.end());
    const TPixelImage large = TPixelImage(48, 48, 0x80000000u | (Blue & 0xFFFFFF));
    // Type 2 marks a cursor file, so this also shows that the reader accepts cursors. The two
    // entries mix a DIB with a PNG.
    const std::vector<TIconImage> icons = Read(BuildIco({smallDib, Pngimage::EncodePng(large, true)}, 2));
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].Width, 16);
    EXPECT_EQ(icons[0].Image.Pixel(5, 5), Red);
    EXPECT_EQ(icons[1].Width, 48);
    EXPECT_EQ(icons[1].BitCount, 32);
    EXPECT_TRUE(SameImage(large, icons[1].Image));
}

TEST(IcoPick, ChoosesExactThenLargerThenSmallerPreferringDepth) {
    auto icon = [](int side, int bits) {
        TIconImage i;
        i.Width = i.Height = side;
        i.BitCount = bits;
        return i;
    };
    // The shallower of the two 32-pixel icons comes first, so simply taking the first match would
    // fail.
    const std::vector<TIconImage> icons{icon(16, 4), icon(32, 4), icon(32, 32), icon(48, 8)};
    struct TCase {
        int Preferred;
        int Side;
        int Bits;
    };
    // Each line is the preferred side, then the expected side and depth. An exact 32 takes the
    // deeper icon; 24 and 40 move up to 32 and 48; 64 has nothing larger and drops to 48. Zero is
    // no ordinary size: it selects the largest icon, where the next-larger rule would give 16.
    const TCase cases[] = {{32, 32, 32}, {16, 16, 4}, {24, 32, 32}, {40, 48, 8}, {64, 48, 8}, {8, 16, 4}, {0, 48, 8}};
    for (const TCase& c : cases) {
        const TIconImage picked = PickIcon(icons, c.Preferred);
        EXPECT_EQ(picked.Width, c.Side) << "preferred " << c.Preferred;
        EXPECT_EQ(picked.BitCount, c.Bits) << "preferred " << c.Preferred;
    }
    EXPECT_TRUE(Contains(MessageOf<Sysutils::EInvalidGraphic>([] { PickIcon({}, 32); }), "no images"));
}

TEST(IcoWrite, RefusesSidesOutsideOneTo256) {
    // The two values lie just beyond the ends of the range. The directory keeps a side in one
    // byte, with 0 standing for 256, so 257 cannot be stored.
    for (int side : {0, 257}) {
        TIconImage icon;
        icon.Image = TPixelImage(side, 4);
        EXPECT_TRUE(Contains(MessageOf<Sysutils::EInvalidGraphic>([&] { WriteIco(icon); }), "sides must be 1..256"));
    }
}

struct TErrorCase {
    const char* Name;
    // Builds the broken file when the test runs, from a fresh copy of the valid entry.
    std::function<std::vector<std::uint8_t>()> Make;
    std::string Expected;
};

void PrintTo(const TErrorCase& c, std::ostream* os) { *os << c.Name; }

class IcoError : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(IcoError, RaisesInvalidGraphicNamingTheProblem) {
    const std::vector<std::uint8_t> bytes = GetParam().Make();
    const std::string message = MessageOf<Sysutils::EInvalidGraphic>([&] { Read(bytes); });
    EXPECT_TRUE(Contains(message, "Icon image is not valid: "));
    EXPECT_TRUE(Contains(message, GetParam().Expected));
}

// The body is 168 bytes: info header 40, palette 64, eight colour rows of 4 and eight mask rows of
// 4. The offsets in the cases below follow from this.
std::vector<std::uint8_t> ValidEntry() { return IconDib(PatternImage(8, 8), TPixelFormat::pf4bit, {}, Diagonal); }

INSTANTIATE_TEST_SUITE_P(
    Files, IcoError,
    ::testing::Values(
        TErrorCase{"Empty", [] { return std::vector<std::uint8_t>{}; }, "directory header truncated at offset 0"},
        TErrorCase{"WrongType", [] { return BuildIco({ValidEntry()}, 3); }, "not an icon or cursor at offset 0"},
        TErrorCase{"NoImages", [] { return BuildIco({}); }, "no images at offset 4"},
        TErrorCase{"DirectoryCutShort",
                   [] {
                       auto bytes = BuildIco({ValidEntry(), ValidEntry()});
                       // Two entries need 38 bytes of header and directory, so 30 cuts the second
                       // entry in half.
                       bytes.resize(30);
                       return bytes;
                   },
                   "directory of 2 entries runs beyond the end at offset 6"},
        TErrorCase{"EntryBeyondTheData",
                   [] {
                       auto bytes = BuildIco({ValidEntry()});
                       // Offset 14 is the size field of the first entry, eight bytes into it; the
                       // data offset stays at 22.
                       SetLE32(bytes, 14, 100000);
                       return bytes;
                   },
                   "image 0 data (100000 bytes at 22) runs beyond the end at offset 14"},
        TErrorCase{"EntryOffsetWraps",
                   [] {
                       auto bytes = BuildIco({ValidEntry()});
                       // Added in 32 bits, 0xFFFFFFF0 + 168 wraps round to 152, which lies inside
                       // the 190-byte file. The bounds check has to notice the wrap.
                       SetLE32(bytes, 18, 0xFFFFFFF0u);
                       return bytes;
                   },
                   "runs beyond the end at offset 14"},
        TErrorCase{"MaskMissing",
                   [] {
                       auto entry = ValidEntry();
                       // Removes exactly the mask, so the body ends at 136, where the mask should
                       // start. That offset counts from the DIB, while the 22 in the message
                       // counts from the file.
                       entry.resize(entry.size() - 32);
                       return BuildIco({entry});
                   },
                   "image 0 (Bitmap image is not valid: AND mask runs beyond the end at offset 136) at offset 22"},
        TErrorCase{"BadBitmapInside",
                   [] {
                       auto entry = ValidEntry();
                       // Offset 4 of the info header is the width. The offset in the expected text
                       // is again relative to the DIB.
                       SetLE32(entry, 4, 0);
                       return BuildIco({entry});
                   },
                   "width 0 out of range at offset 4"},
        TErrorCase{"CompressedBitmapInside",
                   [] {
                       auto entry = ValidEntry();
                       // Compression 1 is RLE8, which requires eight bits per pixel, so both
                       // fields change together and the compression itself is what gets refused.
                       entry[14] = 8;
                       SetLE32(entry, 16, 1);
                       return BuildIco({entry});
                   },
                   "compressed icon image"},
        TErrorCase{"BrokenPngInside",
                   [] {
                       auto png = Pngimage::EncodePng(PatternImage(4, 4), true);
                       // The PNG signature and header chunk take 33 bytes, so the cut falls in the
                       // next chunk. BuildIco records the shortened length, which leaves the
                       // directory itself valid.
                       png.resize(40);
                       return BuildIco({png});
                   },
                   "PNG image is not valid"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
