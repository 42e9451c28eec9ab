// Bitmap reading and writing: round trips, every stored layout, RLE streams and broken files.
#include <functional>

#include "FormatTestSupport.h"
#include "vcl/formats/BmpCodec.h"

using namespace Graphics;
using namespace FormatTest;

namespace {

constexpr TPixel Black = MakePixel(0, 0, 0);
constexpr TPixel White = MakePixel(255, 255, 255);
constexpr TPixel Red = MakePixel(255, 0, 0);
constexpr TPixel Green = MakePixel(0, 255, 0);
constexpr TPixel Blue = MakePixel(0, 0, 255);

// A hand-made DIB: header fields, bit masks, colour table (0x00RRGGBB) and the stored pixel bytes.
struct TDibFields {
    // The defaults describe a 1x1, 24-bit uncompressed DIB, so a test sets just the fields it
    // cares about. Fields are written as given and not checked against each other, which is how
    // the error cases get contradictory headers.
    std::uint32_t HeaderSize = 40;
    std::int32_t Width = 1;
    // Positive means the bottom row is stored first, negative means the top row is first.
    std::int32_t Height = 1;
    std::uint16_t BitCount = 24;
    std::uint32_t Compression = 0;
    std::uint32_t ImageSize = 0;
    // Not derived from Palette. A test with a short colour table must set both, because 0 stands
    // for the full table of the bit depth.
    std::uint32_t ColorsUsed = 0;
    std::vector<std::uint32_t> Masks;  // inside a header of 52+ bytes, else after the 40-byte header
    std::vector<std::uint32_t> Palette;
    std::vector<std::uint8_t> Pixels;
};

// Serialises the fields in the order header, masks, colour table, pixels. The header size selects
// the layout: 12 gives the core header with 16-bit sizes, anything else the info header fields. An
// unsupported size such as 20 still gets all 40 bytes, so only the declared size is wrong.
std::vector<std::uint8_t> BuildDib(const TDibFields& s) {
    std::vector<std::uint8_t> out;
    PutLE32(out, s.HeaderSize);
    if (s.HeaderSize == 12) {
        PutLE16(out, static_cast<std::uint32_t>(s.Width));
        PutLE16(out, static_cast<std::uint32_t>(s.Height));
        PutLE16(out, 1);
        PutLE16(out, s.BitCount);
        // Core header palettes use three bytes per entry, in the order blue, green, red. 0xFF0000
        // becomes 00 00 FF.
        for (std::uint32_t c : s.Palette) {
            out.push_back(static_cast<std::uint8_t>(c));
            out.push_back(static_cast<std::uint8_t>(c >> 8));
            out.push_back(static_cast<std::uint8_t>(c >> 16));
        }
    } else {
        PutLE32(out, static_cast<std::uint32_t>(s.Width));
        PutLE32(out, static_cast<std::uint32_t>(s.Height));
        PutLE16(out, 1);
        PutLE16(out, s.BitCount);
        PutLE32(out, s.Compression);
        PutLE32(out, s.ImageSize);
        PutLE32(out, 2835);
        PutLE32(out, 2835);
        PutLE32(out, s.ColorsUsed);
        PutLE32(out, 0);
        std::size_t masksInHeader = 0;
        if (s.HeaderSize >= 52) {
            // The header size limits how many masks fit. With 52 bytes the offsets 40, 44 and 48
            // qualify, giving three masks; from 56 bytes on there are four. Masks the test did not
            // supply are written as zero.
            for (std::size_t i = 0; i < 4 && 40 + 4 * i < s.HeaderSize; ++i) {
                PutLE32(out, i < s.Masks.size() ? s.Masks[i] : 0);
                ++masksInHeader;
            }
            // Pads the larger headers with zeros up to their declared size, so that the palette
            // starts exactly where the header says it ends.
            out.resize(s.HeaderSize, 0);
        }
        // Only a plain 40-byte header is followed by separate masks. They must come before the
        // palette and the pixels, since the reader finds them directly behind the header.
        for (std::size_t i = masksInHeader; i < s.Masks.size() && s.HeaderSize == 40; ++i) PutLE32(out, s.Masks[i]);
        for (std::uint32_t c : s.Palette) PutLE32(out, c);
    }
    out.insert(out.end(), s.Pixels.begin(), s.Pixels.end());
    return out;
}

// Puts the 14-byte file header in front of the DIB. The pixel offset is counted back from the end,
// so it covers masks and palette of any length: for ValidFields() the DIB has 40 + 8 + 8 = 56
// bytes and the offset is 14 + 56 - 8 = 62.
std::vector<std::uint8_t> BuildBmp(const TDibFields& s) {
    const std::vector<std::uint8_t> dib = BuildDib(s);
    std::vector<std::uint8_t> out{'B', 'M'};
    PutLE32(out, static_cast<std::uint32_t>(14 + dib.size()));
    PutLE32(out, 0);
    PutLE32(out, static_cast<std::uint32_t>(14 + dib.size() - s.Pixels.size()));
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

TBmpImage Read(const std::vector<std::uint8_t>& bytes) { return ReadBmp(bytes.data(), bytes.size()); }

// ---- round trips ----

std::vector<TPixel> DistinctPalette(int count) {
    std::vector<TPixel> palette;
    for (int i = 0; i < count; ++i) palette.push_back(MakePixel(i, 255 - i, (i * 37) & 0xFF));
    return palette;
}

// Pixels the format stores exactly: palette entries, or colours on the 5/6-bit grid.
TPixelImage ImageFor(TPixelFormat format, int width, int height, const std::vector<TPixel>& palette) {
    // The indexed formats take the remainder by the palette size, so they need a palette that is
    // not empty. The other formats ignore it.
    return MakeImage(width, height, [&](int x, int y) {
        const int r = (x * 37 + y * 11) & 0xFF, g = (x * 5 + y * 53) & 0xFF, b = (x * y + 97) & 0xFF;
        switch (format) {
            case TPixelFormat::pf1bit:
            case TPixelFormat::pf4bit:
            case TPixelFormat::pf8bit: return palette[(x * 7 + y * 3) % palette.size()];
            // Clearing the low three bits (two for 6-bit green) leaves values that lose nothing
            // when the writer shortens them.
            case TPixelFormat::pf15bit: return MakePixel(r & 0xF8, g & 0xF8, b & 0xF8);
            case TPixelFormat::pf16bit: return MakePixel(r & 0xF8, g & 0xFC, b & 0xF8);
            default: return MakePixel(r, g, b);
        }
    });
}

// 5- and 6-bit channels widen to 8 bits with rounding, so the written values come back as these.
TPixel Widen(TPixel p, int redBits, int greenBits, int blueBits) {
    // Scales the stored value from 0..max to 0..255, and adding max / 2 makes the division round
    // to nearest. For v = 128, five bits store 16 and give (4080 + 15) / 31 = 132, while six bits
    // store 32 and give (8160 + 31) / 63 = 130.
    auto widen = [](std::uint32_t v, int bits) {
        const std::uint32_t max = (1u << bits) - 1, stored = v >> (8 - bits);
        return static_cast<int>((stored * 255 + max / 2) / max);
    };
    return MakePixel(widen((p >> 16) & 0xFF, redBits), widen((p >> 8) & 0xFF, greenBits), widen(p & 0xFF, blueBits));
}

struct TRoundTripCase {
    const char* Name;
    TPixelFormat Format;
    int Width;
    int Height;
    std::vector<TPixel> Palette;  // empty: the default palette
    // Exact size in bytes, headers and row padding included, so a change in the written layout
    // fails even when the pixels survive.
    std::size_t FileSize;
    // Differs from Format where the writer falls back to 24 bits, as for pf32bit and pfDevice.
    TPixelFormat ReadFormat;
};

// GoogleTest finds this overload by argument lookup and uses it in failure messages; otherwise it
// would dump the raw bytes of the struct.
void PrintTo(const TRoundTripCase& c, std::ostream* os) { *os << c.Name; }

class BmpRoundTrip : public ::testing::TestWithParam<TRoundTripCase> {};

// Writes an image, reads it back and writes the result again. The first pass checks size, format,
// pixels and palette, the second that the reader returned all the writer needs to produce the same
// bytes.
TEST_P(BmpRoundTrip, PixelsFormatAndFileSizeSurvive) {
    const TRoundTripCase& c = GetParam();
    const std::vector<TPixel> palette = c.Palette.empty() ? DefaultPalette(c.Format) : c.Palette;
    const TPixelImage image = ImageFor(c.Format, c.Width, c.Height, palette);
    // Passes the case's own palette, not the resolved one. When it is empty the writer has to pick
    // the default palette itself, and the later palette comparison checks that it picked the same
    // one.
    const std::vector<std::uint8_t> file = WriteBmp(image, c.Format, c.Palette);
    EXPECT_EQ(file.size(), c.FileSize);
    const TBmpImage back = Read(file);
    EXPECT_EQ(back.Format, c.ReadFormat);
    TPixelImage expected = image;
    // The 5- and 6-bit formats do not return the source values, since 0x80 comes back as 132 or
    // 130. The expectation is therefore widened the same way as the reader does it.
    if (c.Format == TPixelFormat::pf15bit || c.Format == TPixelFormat::pf16bit) {
        const int greenBits = c.Format == TPixelFormat::pf16bit ? 6 : 5;
        expected =
            MakeImage(c.Width, c.Height, [&](int x, int y) { return Widen(image.Pixel(x, y), 5, greenBits, 5); });
    }
    EXPECT_TRUE(SameImage(expected, back.Image));
    if (!palette.empty()) {
        EXPECT_EQ(back.Palette, palette);
    }
    // A second generation is byte-identical: nothing drifts.
    EXPECT_EQ(WriteBmp(back.Image, back.Format, back.Palette), file);
}

// Each size is headers plus palette plus rows padded to four bytes. Bits4OddWidth has 54 + 16 * 4
// = 118 bytes before the pixels, and its 7 pixels need 4 bytes in each of 3 rows. Bits1 needs 5
// bytes for 33 pixels, padded to 8, over 7 rows. Bits16 has 12 bytes more in front than Bits15
// because it stores three bit masks.
INSTANTIATE_TEST_SUITE_P(
    Formats, BmpRoundTrip,
    ::testing::Values(
        TRoundTripCase{"Bits24", TPixelFormat::pf24bit, 356, 499, {}, 532986, TPixelFormat::pf24bit},
        TRoundTripCase{"Bits8Full", TPixelFormat::pf8bit, 36, 18, DistinctPalette(256), 1726, TPixelFormat::pf8bit},
        TRoundTripCase{"Bits8Short", TPixelFormat::pf8bit, 5, 3, DistinctPalette(7), 14 + 40 + 28 + 24,
                       TPixelFormat::pf8bit},
        TRoundTripCase{"Bits4", TPixelFormat::pf4bit, 40, 20, {}, 518, TPixelFormat::pf4bit},
        TRoundTripCase{"Bits4OddWidth", TPixelFormat::pf4bit, 7, 3, {}, 118 + 12, TPixelFormat::pf4bit},
        TRoundTripCase{"Bits1", TPixelFormat::pf1bit, 33, 7, {}, 62 + 56, TPixelFormat::pf1bit},
        TRoundTripCase{"Bits15", TPixelFormat::pf15bit, 13, 5, {}, 54 + 140, TPixelFormat::pf15bit},
        TRoundTripCase{"Bits16", TPixelFormat::pf16bit, 13, 5, {}, 66 + 140, TPixelFormat::pf16bit},
        TRoundTripCase{"Bits32AsBits24", TPixelFormat::pf32bit, 10, 3, {}, 54 + 96, TPixelFormat::pf24bit},
        TRoundTripCase{"DeviceAsBits24", TPixelFormat::pfDevice, 1, 1, {}, 58, TPixelFormat::pf24bit}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(BmpWrite, StoresRowsBottomUpWithAPlainInfoHeader) {
    const TPixelImage image = FromRows({{Red}, {Blue}});
    const std::vector<std::uint8_t> file = WriteBmp(image, TPixelFormat::pf24bit, {});
    // 54 header bytes plus two rows, each a 3-byte pixel padded to 4. That is why the second row
    // starts at byte 58 and not at 57.
    ASSERT_EQ(file.size(), 62u);
    // The header fields are little-endian and these values are small, so looking at the lowest
    // byte is enough.
    EXPECT_EQ(file[10], 54);  // pixel data offset
    EXPECT_EQ(file[14], 40);  // header size
    EXPECT_EQ(file[22], 2);   // positive height: bottom-up
    EXPECT_EQ(file[30], 0);   // BI_RGB
    // The first stored row is the bottom one (blue), as B, G, R.
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 54, file.begin() + 57), (std::vector<std::uint8_t>{0xFF, 0, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 58, file.begin() + 61), (std::vector<std::uint8_t>{0, 0, 0xFF}));
}

TEST(BmpWrite, MapsColoursOutsideThePaletteToTheNearestEntry) {
    // Without a palette the writer uses its default 16 colours. Each source pixel lies slightly
    // off one of them, such as (0, 0, 140) beside (0, 0, 128).
    const TPixelImage image = FromRows({{MakePixel(250, 10, 5), MakePixel(120, 130, 125), MakePixel(200, 190, 195),
                                         MakePixel(10, 10, 10), MakePixel(0, 0, 140), MakePixel(255, 255, 250)}});
    const TBmpImage back = Read(WriteBmp(image, TPixelFormat::pf4bit, {}));
    EXPECT_TRUE(SameImage(
        FromRows({{Red, MakePixel(128, 128, 128), MakePixel(192, 192, 192), Black, MakePixel(0, 0, 128), White}}),
        back.Image));
}

TEST(BmpWrite, PrefersTheExactEntryOverAnEarlierNearOne) {
    const std::vector<TPixel> palette{MakePixel(101, 100, 100), MakePixel(100, 100, 100)};
    EXPECT_EQ(NearestPaletteIndex(palette, MakePixel(100, 100, 100)), 1);
    // 103 is 2 away from entry 0 and 3 away from entry 1, so the first entry wins here by
    // distance.
    EXPECT_EQ(NearestPaletteIndex(palette, MakePixel(103, 100, 100)), 0);
    const TBmpImage back = Read(WriteBmp(FromRows({{MakePixel(100, 100, 100)}}), TPixelFormat::pf1bit, palette));
    EXPECT_EQ(back.Image.Pixel(0, 0), MakePixel(100, 100, 100));
}

TEST(BmpWrite, TruncatesAnOversizedPaletteAndRefusesEmptyImages) {
    // One bit can address two entries, so of the ten supplied only two may reach the file.
    const TBmpImage back = Read(WriteBmp(PatternImage(4, 4), TPixelFormat::pf1bit, DistinctPalette(10)));
    EXPECT_EQ(back.Palette.size(), 2u);
    EXPECT_TRUE(Contains(
        MessageOf<Sysutils::EInvalidGraphic>([] { WriteBmp(TPixelImage(), TPixelFormat::pf24bit, {}); }), "empty"));
}

// ---- every stored layout, both orientations ----

struct TLayoutCase {
    const char* Name;
    std::uint16_t BitCount;
    std::uint32_t Compression;
    std::vector<std::uint32_t> Masks;
    std::vector<std::uint32_t> Palette;
    // Both rows are given as seen in the picture, not in file order; the test arranges them for
    // each orientation.
    std::vector<std::uint8_t> TopRow;  // stored bytes including padding
    std::vector<std::uint8_t> BottomRow;
    std::vector<std::vector<TPixel>> Expected;  // top row first
    TPixelFormat Format;
};

struct TOrientedLayout {
    TLayoutCase Layout;
    bool TopDown;
};

void PrintTo(const TOrientedLayout& c, std::ostream* os) {
    *os << c.Layout.Name << (c.TopDown ? " top-down" : " bottom-up");
}

class BmpLayout : public ::testing::TestWithParam<TOrientedLayout> {};

// Builds one two-row file from the case and expects the same picture whether the rows are stored
// bottom-up or top-down. Taking the sign of the height wrongly would swap the rows.
TEST_P(BmpLayout, DecodesStoredRowsInTheRightPlaces) {
    const TLayoutCase& c = GetParam().Layout;
    const bool topDown = GetParam().TopDown;
    TDibFields fields;
    fields.Width = static_cast<std::int32_t>(c.Expected[0].size());
    fields.Height = topDown ? -2 : 2;
    fields.BitCount = c.BitCount;
    fields.Compression = c.Compression;
    fields.Masks = c.Masks;
    fields.Palette = c.Palette;
    fields.ColorsUsed = static_cast<std::uint32_t>(c.Palette.size());
    // The row stored first is the top one only in a top-down file.
    const auto& first = topDown ? c.TopRow : c.BottomRow;
    const auto& second = topDown ? c.BottomRow : c.TopRow;
    fields.Pixels = first;
    fields.Pixels.insert(fields.Pixels.end(), second.begin(), second.end());

    const TBmpImage bmp = Read(BuildBmp(fields));
    EXPECT_TRUE(SameImage(FromRows(c.Expected), bmp.Image));
    EXPECT_EQ(bmp.Format, c.Format);
    // The same DIB without its file header, as a resource stores it.
    const std::vector<std::uint8_t> dib = BuildDib(fields);
    EXPECT_TRUE(SameImage(FromRows(c.Expected), ReadDib(dib.data(), dib.size()).Image));
}

// The stored bytes can be checked by hand. In Bits1, 0xA0 begins with the bits 1, 0, 1, hence
// white, black, white. In Bits16Rgb555, the bytes 10 42 form 0x4210, which is 16 in each channel
// and widens to 132. In Bits16Bitfields565, 10 84 form 0x8410, whose 6-bit green of 32 widens to
// 130. Bits32Bitfields puts red in the lowest byte, so 1, 2, 3 is read as red, green, blue and not
// reversed as in Bits24.
const TLayoutCase LayoutCases[] = {
    {"Bits1",
     1,
     0,
     {},
     {0x000000, 0xFFFFFF},
     {0xA0, 0, 0, 0},
     {0x60, 0, 0, 0},
     {{White, Black, White}, {Black, White, White}},
     TPixelFormat::pf1bit},
    {"Bits4",
     4,
     0,
     {},
     {0xFF0000, 0x00FF00, 0x0000FF},
     {0x01, 0x20, 0, 0},
     {0x22, 0x00, 0, 0},
     {{Red, Green, Blue}, {Blue, Blue, Red}},
     TPixelFormat::pf4bit},
    {"Bits8",
     8,
     0,
     {},
     {0xFF0000, 0x00FF00, 0x0000FF},
     {2, 0, 1, 0},
     {1, 1, 2, 0},
     {{Blue, Red, Green}, {Green, Green, Blue}},
     TPixelFormat::pf8bit},
    {"Bits16Rgb555",
     16,
     0,
     {},
     {},
     {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0},
     {0x00, 0x00, 0xFF, 0x7F, 0x10, 0x42, 0, 0},
     {{Red, Green, Blue}, {Black, White, MakePixel(132, 132, 132)}},
     TPixelFormat::pf15bit},
    {"Bits16Bitfields565",
     16,
     3,
     {0xF800, 0x07E0, 0x001F},
     {},
     {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0},
     {0x10, 0x84, 0xFF, 0xFF, 0x00, 0x00, 0, 0},
     {{Red, Green, Blue}, {MakePixel(132, 130, 132), White, Black}},
     TPixelFormat::pf16bit},
    {"Bits24",
     24,
     0,
     {},
     {},
     {0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0},
     {1, 2, 3, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0},
     {{Red, Green, Blue}, {MakePixel(3, 2, 1), White, Black}},
     TPixelFormat::pf24bit},
    {"Bits32ZeroAlphaIsOpaque",
     32,
     0,
     {},
     {},
     {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0},
     {1, 2, 3, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0},
     {{Red, Green, Blue}, {MakePixel(3, 2, 1), White, Black}},
     TPixelFormat::pf32bit},
    {"Bits32Bitfields",
     32,
     3,
     {0x000000FF, 0x0000FF00, 0x00FF0000},
     {},
     {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0},
     {1, 2, 3, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0},
     {{Red, Green, Blue}, {MakePixel(1, 2, 3), Black, White}},
     TPixelFormat::pf32bit},
};

std::vector<TOrientedLayout> BothOrientations() {
    std::vector<TOrientedLayout> cases;
    for (const TLayoutCase& c : LayoutCases) {
        cases.push_back({c, false});
        cases.push_back({c, true});
    }
    return cases;
}

// The orientation suffix keeps the two instances of a layout apart, as GoogleTest requires unique
// names. It has no spaces, unlike the PrintTo text, because test names may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(BitDepths, BmpLayout, ::testing::ValuesIn(BothOrientations()), [](const auto& info) {
    return std::string(info.param.Layout.Name) + (info.param.TopDown ? "TopDown" : "BottomUp");
});

class BmpHeaderVersion : public ::testing::TestWithParam<std::uint32_t> {};

// Varies just the header size while palette and pixels stay the same, so a reader that misjudges
// the header's length would take the colours or pixels from the wrong place. From 52 bytes on, the
// header also carries zero masks, which must not matter for uncompressed data.
TEST_P(BmpHeaderVersion, ReadsTheSamePixelsFromEveryHeaderSize) {
    TDibFields fields;
    fields.HeaderSize = GetParam();
    fields.Width = 2;
    fields.Height = 2;
    fields.BitCount = 8;
    fields.Palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    if (fields.HeaderSize != 12) fields.ColorsUsed = 4;
    if (fields.HeaderSize == 12) fields.Palette.resize(256, 0);  // the core header always has a full table
    // Two pixels per row plus two padding bytes. The first row, indices 0 and 1, is the bottom
    // one.
    fields.Pixels = {0, 1, 0, 0, 2, 3, 0, 0};
    const TBmpImage bmp = Read(BuildBmp(fields));
    EXPECT_TRUE(SameImage(FromRows({{Blue, White}, {Red, Green}}), bmp.Image));
    EXPECT_EQ(bmp.Palette[3], White);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BmpHeaderVersion, ::testing::Values(12u, 40u, 52u, 56u, 108u, 124u));

TEST(BmpRead, KeepsStraightAlphaFromAnAlphaMask) {
    TDibFields fields;
    fields.HeaderSize = 124;
    fields.Width = 2;
    fields.BitCount = 32;
    fields.Compression = 3;
    fields.Masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    // Read as little-endian values, the pixels are 0x80302010 and 0x00FFFFFF. The second one must
    // keep its white although its alpha is 0, so colour is neither multiplied by alpha nor
    // cleared.
    fields.Pixels = {0x10, 0x20, 0x30, 0x80, 0xFF, 0xFF, 0xFF, 0x00};
    const TBmpImage bmp = Read(BuildBmp(fields));
    EXPECT_EQ(bmp.Image.Pixel(0, 0), 0x80302010u);
    EXPECT_EQ(bmp.Image.Pixel(1, 0), 0x00FFFFFFu);
}

TEST(BmpRead, ReadsAlphaBitfieldMasksStoredAfterAPlainHeader) {
    TDibFields fields;
    fields.Width = 1;
    fields.BitCount = 16;
    fields.Compression = 6;  // BI_ALPHABITFIELDS
    // Masks are given in the order red, green, blue, alpha. The stored value is 0x8F5F, and each
    // 4-bit channel is scaled by 17, so alpha 8 becomes 0x88 and green 5 becomes 0x55.
    fields.Masks = {0x0F00, 0x00F0, 0x000F, 0xF000};
    fields.Pixels = {0x5F, 0x8F, 0, 0};  // alpha 8, red 15, green 5, blue 15
    EXPECT_EQ(Read(BuildBmp(fields)).Image.Pixel(0, 0), 0x88FF55FFu);
}

// Both orders of black and white count as monochrome. One other colour in the palette, or a depth
// of four bits with the same two colours, does not.
TEST(BmpRead, MonochromeMeansOneBitBlackAndWhite) {
    struct TCase {
        std::uint16_t BitCount;
        std::vector<std::uint32_t> Palette;
        bool Monochrome;
    };
    const TCase cases[] = {{1, {0x000000, 0xFFFFFF}, true},
                           {1, {0xFFFFFF, 0x000000}, true},
                           {1, {0x000000, 0xFF0000}, false},
                           {4, {0x000000, 0xFFFFFF}, false}};
    for (const TCase& c : cases) {
        TDibFields fields;
        fields.BitCount = c.BitCount;
        fields.Palette = c.Palette;
        fields.ColorsUsed = 2;
        // The image is 1x1, and one padded row is four bytes at either depth.
        fields.Pixels = {0, 0, 0, 0};
        const TBmpImage bmp = Read(BuildBmp(fields));
        EXPECT_EQ(bmp.Monochrome, c.Monochrome)
            << c.BitCount << " bpp, palette " << c.Palette[0] << "/" << c.Palette[1];
    }
}

// The two entries take 8 bytes, so the pixels start at 40 + 8 = 48. A reader that assumed 256
// entries would look for them far beyond the end of this buffer.
TEST(BmpRead, ShortColourTableIsFollowedDirectlyByPixelsInADib) {
    TDibFields fields;
    fields.Width = 3;
    fields.BitCount = 8;
    fields.Palette = {0x0000FF, 0x00FF00};
    fields.ColorsUsed = 2;
    fields.Pixels = {1, 0, 1, 0};
    const std::vector<std::uint8_t> dib = BuildDib(fields);
    const TBmpImage bmp = ReadDib(dib.data(), dib.size());
    EXPECT_TRUE(SameImage(FromRows({{Green, Blue, Green}}), bmp.Image));
    EXPECT_EQ(bmp.Palette.size(), 2u);
}

// ---- RLE ----

struct TRleCase {
    const char* Name;
    std::uint32_t Compression;
    int Width;
    int Height;
    std::vector<std::uint8_t> Stream;
    std::vector<std::vector<TPixel>> Expected;  // top row first
};

void PrintTo(const TRleCase& c, std::ostream* os) { *os << c.Name; }

class BmpRle : public ::testing::TestWithParam<TRleCase> {};

// Feeds a raw RLE stream to the reader with a fixed four-colour palette, so the indices 0 to 3
// mean black, red, green and blue. Compression 1 goes with 8 bits per pixel, the other value used
// here, 2, with 4 bits.
TEST_P(BmpRle, DecodesAHandMadeStream) {
    const TRleCase& c = GetParam();
    TDibFields fields;
    fields.Width = c.Width;
    fields.Height = c.Height;
    fields.BitCount = c.Compression == 1 ? 8 : 4;
    fields.Compression = c.Compression;
    fields.Palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    fields.ColorsUsed = 4;
    fields.ImageSize = static_cast<std::uint32_t>(c.Stream.size());
    fields.Pixels = c.Stream;
    const TBmpImage bmp = Read(BuildBmp(fields));
    EXPECT_TRUE(SameImage(FromRows(c.Expected), bmp.Image));
}

// Streams start at the bottom row. In Rle8, 02 01 draws two red pixels, 00 02 01 00 skips one,
// which stays black, and 01 03 adds a blue one. Later 00 03 announces three literal bytes,
// followed by a zero that makes their count even, and 06 03 asks for six pixels in a row of four.
// In Rle4, 05 12 alternates the indices 1 and 2 over five pixels, and the literal 31 20 supplies
// 3, 1, 2 with its last nibble unused.
INSTANTIATE_TEST_SUITE_P(
    Streams, BmpRle,
    ::testing::Values(
        // Runs, a delta across a gap, a literal run with padding, a run clipped at the row end.
        TRleCase{"Rle8",
                 1,
                 4,
                 3,
                 {0x02, 0x01, 0x00, 0x02, 0x01, 0x00, 0x01, 0x03, 0x00, 0x00,  //
                  0x00, 0x03, 0x02, 0x03, 0x01, 0x00, 0x01, 0x02, 0x00, 0x00,  //
                  0x06, 0x03, 0x00, 0x01},
                 {{Blue, Blue, Blue, Blue}, {Green, Blue, Red, Green}, {Red, Red, Black, Blue}}},
        // A delta that skips two rows leaves them in palette colour 0; no end-of-bitmap code needed.
        TRleCase{"Rle8DeltaDown",
                 1,
                 3,
                 3,
                 {0x00, 0x02, 0x01, 0x02, 0x02, 0x02},
                 {{Black, Green, Green}, {Black, Black, Black}, {Black, Black, Black}}},
        // Alternating nibbles in a run, an odd literal run, a two-pixel run.
        TRleCase{"Rle4",
                 2,
                 5,
                 2,
                 {0x05, 0x12, 0x00, 0x00, 0x00, 0x03, 0x31, 0x20, 0x02, 0x30, 0x00, 0x01},
                 {{Blue, Red, Green, Blue, Black}, {Red, Green, Red, Green, Red}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- broken files ----

TDibFields ValidFields() {
    TDibFields fields;
    fields.Width = 4;
    fields.Height = 2;
    fields.BitCount = 8;
    fields.Palette = {0x000000, 0xFFFFFF};
    fields.ColorsUsed = 2;
    fields.Pixels = {0, 1, 0, 1, 1, 0, 1, 0};
    return fields;
}

// Keeps the headers and palette of ValidFields(), so the stream starts at offset 62 as well. An
// imageSize of 0 leaves the stored size unstated.
TDibFields RleFields(std::vector<std::uint8_t> stream, std::uint32_t imageSize = 0) {
    TDibFields fields = ValidFields();
    fields.Compression = 1;
    fields.Pixels = std::move(stream);
    fields.ImageSize = imageSize;
    return fields;
}

// Turns a small edit of the fields into a generator for TErrorCase. The edit is copied into the
// closure and applied to fresh fields on each call, so cases cannot affect each other and no file
// is built until the test runs.
template <class TMutate>
std::function<std::vector<std::uint8_t>()> Mutated(TMutate mutate) {
    return [mutate] {
        TDibFields fields = ValidFields();
        mutate(fields);
        return BuildBmp(fields);
    };
}

struct TErrorCase {
    const char* Name;
    std::function<std::vector<std::uint8_t>()> Make;
    // A part of the message, not all of it. It usually ends with the byte offset, which pins down
    // the field the reader objected to.
    std::string Expected;
};

void PrintTo(const TErrorCase& c, std::ostream* os) { *os << c.Name; }

class BmpError : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(BmpError, RaisesInvalidGraphicNamingTheProblem) {
    const std::vector<std::uint8_t> bytes = GetParam().Make();
    const std::string message = MessageOf<Sysutils::EInvalidGraphic>([&] { Read(bytes); });
    EXPECT_TRUE(Contains(message, "Bitmap image is not valid: "));
    EXPECT_TRUE(Contains(message, GetParam().Expected));
}

// Offsets count from the start of the file, so header fields sit at 14 plus their place in the
// DIB: width at 18, height at 22, bit count at 28, compression at 30. MostNegativeHeight matters
// because INT32_MIN has no positive counterpart in 32 bits. HugeImageInATinyFile uses a size that
// passes the range check, 32768 * 32768 = 1073741824 bytes, and must fail on the missing data
// instead.
INSTANTIATE_TEST_SUITE_P(
    Files, BmpError,
    ::testing::Values(
        TErrorCase{"Empty", [] { return std::vector<std::uint8_t>{}; }, "file header truncated at offset 0"},
        TErrorCase{"BadSignature",
                   [] {
                       auto bytes = BuildBmp(ValidFields());
                       bytes[0] = 'X';
                       return bytes;
                   },
                   "bad signature (no \"BM\") at offset 0"},
        TErrorCase{"TruncatedInfoHeader",
                   [] {
                       auto bytes = BuildBmp(ValidFields());
                       // Leaves 16 of the 40 header bytes, enough to read the declared size but
                       // not the rest.
                       bytes.resize(30);
                       return bytes;
                   },
                   "header of 40 bytes truncated at offset 14"},
        TErrorCase{"UnknownHeaderSize", Mutated([](TDibFields& s) { s.HeaderSize = 20; }),
                   "unsupported header size 20 at offset 14"},
        TErrorCase{"ZeroWidth", Mutated([](TDibFields& s) { s.Width = 0; }), "width 0 out of range at offset 18"},
        TErrorCase{"NegativeWidth", Mutated([](TDibFields& s) { s.Width = -4; }), "width -4 out of range at offset 18"},
        TErrorCase{"OversizedWidth", Mutated([](TDibFields& s) { s.Width = 40000; }),
                   "width 40000 out of range at offset 18"},
        TErrorCase{"ZeroHeight", Mutated([](TDibFields& s) { s.Height = 0; }), "height 0 out of range at offset 22"},
        TErrorCase{"OversizedTopDownHeight", Mutated([](TDibFields& s) { s.Height = -40000; }),
                   "height -40000 out of range at offset 22"},
        TErrorCase{"MostNegativeHeight", Mutated([](TDibFields& s) { s.Height = INT32_MIN; }),
                   "out of range at offset 22"},
        TErrorCase{"OddBitCount", Mutated([](TDibFields& s) { s.BitCount = 7; }),
                   "unsupported bit count 7 at offset 28"},
        TErrorCase{"JpegCompression", Mutated([](TDibFields& s) { s.Compression = 4; }),
                   "unsupported compression 4 at offset 30"},
        TErrorCase{"Rle8WithFourBits", Mutated([](TDibFields& s) {
                       s.Compression = 1;
                       s.BitCount = 4;
                   }),
                   "RLE8 compression with 4 bits per pixel at offset 30"},
        TErrorCase{"BitfieldsWithEightBits", Mutated([](TDibFields& s) { s.Compression = 3; }),
                   "bit fields with 8 bits per pixel at offset 30"},
        TErrorCase{"PixelDataCutShort",
                   [] {
                       auto bytes = BuildBmp(ValidFields());
                       bytes.resize(bytes.size() - 3);
                       return bytes;
                   },
                   "pixel data of 8 bytes runs beyond the end at offset 62"},
        TErrorCase{"HugeImageInATinyFile", Mutated([](TDibFields& s) { s.Width = s.Height = 32768; }),
                   "pixel data of 1073741824 bytes runs beyond the end"},
        TErrorCase{"PixelOffsetBeyondTheEnd",
                   [] {
                       auto bytes = BuildBmp(ValidFields());
                       // Overwrites the pixel offset, stored at byte 10 of the file header, after
                       // the file is built, because BuildBmp always computes a matching one.
                       SetLE32(bytes, 10, 5000);
                       return bytes;
                   },
                   "pixel data offset 5000 beyond the end at offset 10"},
        TErrorCase{"PixelOffsetInsideTheHeader",
                   [] {
                       auto bytes = BuildBmp(ValidFields());
                       // 20 lies inside the file but before byte 54, where the info header ends.
                       SetLE32(bytes, 10, 20);
                       return bytes;
                   },
                   "pixel data offset 20 inside the header at offset 10"},
        TErrorCase{"BitMasksCutShort",
                   [] {
                       TDibFields fields = ValidFields();
                       fields.BitCount = 16;
                       fields.Compression = 3;
                       // The palette is removed so that the masks are expected directly behind the
                       // header, at offset 54.
                       fields.Palette.clear();
                       fields.ColorsUsed = 0;
                       auto bytes = BuildBmp(fields);
                       // Leaves five bytes after the header where three masks need twelve.
                       bytes.resize(14 + 40 + 5);
                       return bytes;
                   },
                   "bit masks truncated at offset 54"},
        TErrorCase{"RleLiteralRunBeyondTheData",
                   [] {
                       // The code promises four literal pixels but one byte follows. The reported
                       // offset is that of the code, not of the missing data.
                       return BuildBmp(RleFields({0x00, 0x04, 0x01}));
                   },
                   "RLE literal run of 4 pixels runs beyond the end at offset 62"},
        TErrorCase{"RleCodeCutInHalf",
                   [] {
                       // The run 02 01 is complete; the single 00 at 62 + 2 = 64 lacks its second
                       // byte.
                       return BuildBmp(RleFields({0x02, 0x01, 0x00}));
                   },
                   "RLE data ends inside a code at offset 64"},
        TErrorCase{"RleDeltaBelowTheImage",
                   [] {
                       // Moves five rows on in an image of two.
                       return BuildBmp(RleFields({0x00, 0x02, 0x00, 0x05}));
                   },
                   "RLE delta moves beyond the image at offset 62"},
        TErrorCase{"RlePixelsAfterTheLastRow",
                   [] {
                       // Two end-of-line codes use up both rows, so the run at 62 + 4 = 66 has no
                       // row left to go to.
                       return BuildBmp(RleFields({0x00, 0x00, 0x00, 0x00, 0x01, 0x01}));
                   },
                   "RLE pixels below the last row at offset 66"},
        TErrorCase{"RleSizeBeyondTheData",
                   [] {
                       // The stream itself is valid. Only the declared size of 900 is wrong, so
                       // the error points at that header field, at 14 + 20 = 34.
                       return BuildBmp(RleFields({0x00, 0x01}, 900));
                   },
                   "RLE data size 900 beyond the end at offset 34"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Offsets from ReadDib count from the DIB header, so the palette is reported at 40 and not at 54.
// The 1000 entries would need 4000 bytes, while only 16 follow the header.
TEST(BmpDibError, PaletteBeyondTheDataIsReportedWithItsOffset) {
    TDibFields fields = ValidFields();
    fields.ColorsUsed = 1000;
    const std::vector<std::uint8_t> dib = BuildDib(fields);
    EXPECT_TRUE(Contains(MessageOf<Sysutils::EInvalidGraphic>([&] { ReadDib(dib.data(), dib.size()); }),
                         "palette of 1000 colours runs beyond the end at offset 40"));
}

}  // namespace
