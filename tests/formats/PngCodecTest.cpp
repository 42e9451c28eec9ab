// PNG decoding of every colour type (files made with libpng itself), encoding and broken files.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "FormatTestSupport.h"
#include "vcl/formats/PngCodec.h"

using namespace Graphics;
using namespace FormatTest;
using Pngimage::DecodePng;
using Pngimage::EncodePng;

namespace {

// A PNG of any layout, written by libpng from raw sample rows (no filtering byte).
struct TPngLayout {
    int Width = 1;
    int Height = 1;
    int BitDepth = 8;
    int ColorType = PNG_COLOR_TYPE_RGB;
    bool Interlaced = false;
    std::vector<png_color> Palette;
    std::vector<png_byte> PaletteAlpha;  // tRNS for palette images
    bool GreyTransparent = false;        // tRNS for grey images
    png_uint_16 GreyTransparentValue = 0;
    // One packed row per image line, so there must be Height of them, each long enough for Width
    // pixels at the chosen depth. BuildPng hands libpng bare pointers with no lengths.
    std::vector<std::vector<png_byte>> Rows;
};

// libpng calls this each time it has output. The io pointer is the vector registered in BuildPng,
// and appending keeps the pieces in file order.
void CollectBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Returns the finished file, or an empty vector plus a recorded test failure when libpng refuses
// the layout, so callers have to check for empty before decoding.
std::vector<std::uint8_t> BuildPng(const TPngLayout& s) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Both vectors exist and are filled before setjmp, so a jump back from libpng skips no
    // destructor and they are released normally on return.
    std::vector<png_bytep> rows;
    for (const auto& row : s.Rows) rows.push_back(const_cast<png_bytep>(row.data()));
    // No error callback was given, so libpng reports a fatal error by jumping back here, and
    // setjmp then returns nonzero. This must stand before the calls that can fail.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test file";
        return {};
    }
    png_set_write_fn(png, &out, CollectBytes, nullptr);
    png_set_IHDR(png, info, s.Width, s.Height, s.BitDepth, s.ColorType,
                 s.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!s.Palette.empty()) png_set_PLTE(png, info, s.Palette.data(), static_cast<int>(s.Palette.size()));
    // The alpha list may be shorter than the palette; PNG treats the entries past its end as
    // opaque.
    if (!s.PaletteAlpha.empty())
        png_set_tRNS(png, info, s.PaletteAlpha.data(), static_cast<int>(s.PaletteAlpha.size()), nullptr);
    // A grey image has no per-entry alpha. Its tRNS holds one sample value, and pixels equal to it
    // are transparent.
    png_color_16 grey{};
    grey.gray = s.GreyTransparentValue;
    if (s.GreyTransparent) png_set_tRNS(png, info, nullptr, 0, &grey);
    // Size, palette and transparency have to be set by now, because this call writes them out
    // ahead of the pixel data.
    png_write_info(png, info);
    // With Adam7 the full rows are offered once per pass, and libpng picks out the pixels
    // belonging to that pass.
    if (s.Interlaced) png_set_interlace_handling(png);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TPixelImage Decode(const std::vector<std::uint8_t>& bytes) { return DecodePng(bytes.data(), bytes.size()); }

struct TColourTypeCase {
    const char* Name;
    TPngLayout Source;
    std::vector<std::vector<TPixel>> Expected;  // top row first
};

// GoogleTest finds this overload by argument lookup and prints the case name in place of a dump of
// the struct's bytes.
void PrintTo(const TColourTypeCase& c, std::ostream* os) { *os << c.Name; }

class PngColourType : public ::testing::TestWithParam<TColourTypeCase> {};

TEST_P(PngColourType, DecodesToStraightArgb) {
    const std::vector<std::uint8_t> file = BuildPng(GetParam().Source);
    // Stops here if libpng could not build the input, so a bad layout is not mistaken for a
    // decoder error.
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(SameImage(FromRows(GetParam().Expected), Decode(file)));
}

// Samples narrower than a byte are packed from the high bit down. The Grey1 row 0xA0 is 1010 0000
// in binary, so its three pixels are 1, 0, 1, or white, black, white, and the last five bits are
// padding.
TPngLayout Raw(int width, int height, int depth, int colourType, std::vector<std::vector<png_byte>> rows) {
    TPngLayout s;
    s.Width = width;
    s.Height = height;
    s.BitDepth = depth;
    s.ColorType = colourType;
    s.Rows = std::move(rows);
    return s;
}

// At depth 4 each byte holds two palette indices, high half first. Row {0x01, 0x20} gives 0, 1, 2
// and one padding half: opaque red, green with alpha 0x40, and blue, which is opaque because only
// two alphas are given for three colours.
TPngLayout WithPalette(TPngLayout s, std::vector<png_color> palette, std::vector<png_byte> alpha = {}) {
    s.Palette = std::move(palette);
    s.PaletteAlpha = std::move(alpha);
    return s;
}

// The key clears alpha but not colour: with key 9, sample 7 becomes opaque grey while sample 9
// becomes 0x00090909.
TPngLayout WithGreyKey(TPngLayout s, png_uint_16 value) {
    s.GreyTransparent = true;
    s.GreyTransparentValue = value;
    return s;
}

TPngLayout Interlaced(TPngLayout s) {
    s.Interlaced = true;
    return s;
}

// A 9x9 picture with a different colour in every pixel, to see each Adam7 pass land in place.
TColourTypeCase InterlacedCase() {
    // Nine is one more than the 8x8 block Adam7 repeats, so the last row and column begin new
    // blocks. The rows start empty, and the loop must add exactly nine to match the height.
    TPngLayout s = Interlaced(Raw(9, 9, 8, PNG_COLOR_TYPE_RGB, {}));
    std::vector<std::vector<TPixel>> expected;
    for (int y = 0; y < 9; ++y) {
        std::vector<png_byte> row;
        std::vector<TPixel> pixels;
        for (int x = 0; x < 9; ++x) {
            // The largest value is 8 * 28 = 224, which fits a byte, so no colour wraps round and
            // repeats.
            row.insert(row.end(), {static_cast<png_byte>(x * 28), static_cast<png_byte>(y * 28), 77});
            pixels.push_back(MakePixel(x * 28, y * 28, 77));
        }
        s.Rows.push_back(row);
        expected.push_back(pixels);
    }
    return {"RgbInterlaced", s, expected};
}

// Expected pixels are 0xAARRGGBB with colour not multiplied by alpha: {10, 20, 30, 0x80} gives
// 0x800A141E, and white with alpha 0 stays 0x00FFFFFF. For 16-bit samples the high byte is kept
// without rounding, so 0x00FF becomes 0, not 1. The case names become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PngColourType,
    ::testing::Values(
        TColourTypeCase{"Rgb8",
                        Raw(2, 1, 8, PNG_COLOR_TYPE_RGB, {{255, 0, 0, 1, 2, 3}}),
                        {{MakePixel(255, 0, 0), MakePixel(1, 2, 3)}}},
        TColourTypeCase{"Rgba8",
                        Raw(2, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, {{10, 20, 30, 0x80, 255, 255, 255, 0}}),
                        {{0x800A141Eu, 0x00FFFFFFu}}},
        TColourTypeCase{"Rgb16",
                        Raw(1, 1, 16, PNG_COLOR_TYPE_RGB, {{0xFF, 0xFF, 0x80, 0x00, 0x00, 0xFF}}),
                        {{MakePixel(255, 128, 0)}}},
        TColourTypeCase{
            "Grey8", Raw(2, 1, 8, PNG_COLOR_TYPE_GRAY, {{0, 200}}), {{MakePixel(0, 0, 0), MakePixel(200, 200, 200)}}},
        TColourTypeCase{"Grey1",
                        Raw(3, 1, 1, PNG_COLOR_TYPE_GRAY, {{0xA0}}),
                        {{MakePixel(255, 255, 255), MakePixel(0, 0, 0), MakePixel(255, 255, 255)}}},
        TColourTypeCase{"GreyAlpha8", Raw(1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {{100, 50}}), {{0x32646464u}}},
        TColourTypeCase{"GreyWithTransparentKey",
                        WithGreyKey(Raw(2, 1, 8, PNG_COLOR_TYPE_GRAY, {{7, 9}}), 9),
                        {{MakePixel(7, 7, 7), 0x00090909u}}},
        TColourTypeCase{"Palette4WithAlpha",
                        WithPalette(Raw(3, 2, 4, PNG_COLOR_TYPE_PALETTE, {{0x01, 0x20}, {0x21, 0x00}}),
                                    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {255, 0x40}),
                        {{MakePixel(255, 0, 0), 0x4000FF00u, MakePixel(0, 0, 255)},
                         {MakePixel(0, 0, 255), 0x4000FF00u, MakePixel(255, 0, 0)}}},
        InterlacedCase()),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PngRoundTrip, KeepsEveryChannelWithAlphaAndDropsAlphaWithout) {
    const TPixelImage colours = PatternImage(37, 23);
    // Alpha varies on its own pattern and wraps at 256: (0, 0) gets 0 and (36, 22) gets 538 & 0xFF
    // = 26. A fully transparent pixel must therefore keep its colour too.
    const TPixelImage image = MakeImage(37, 23, [&](int x, int y) {
        return (static_cast<TPixel>((x * 7 + y * 13) & 0xFF) << 24) | (colours.Pixel(x, y) & 0xFFFFFF);
    });
    EXPECT_TRUE(SameImage(image, Decode(EncodePng(image, true))));
    const TPixelImage opaque = Decode(EncodePng(image, false));
    // The mask leaves alpha out, since the encoder was told to drop it. The loop below then checks
    // that the decoder fills in 255, stopping at the first wrong pixel.
    EXPECT_TRUE(SameImage(image, opaque, 0x00FFFFFF));
    for (int y = 0; y < opaque.Height(); ++y)
        for (int x = 0; x < opaque.Width(); ++x) ASSERT_EQ(opaque.Pixel(x, y) >> 24, 0xFFu);
}

TEST(PngRoundTrip, SnapshotFileIsAnOpaquePng) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "zaq_png_snapshot_test.png";
    const TPixelImage image = PatternImage(64, 40);
    Pngimage::WritePngFile(path.string(), image);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before the comparison, so a failing check leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_TRUE(SameImage(image, Decode(bytes)));
}

TEST(PngErrors, WritingToAMissingFolderRaisesFOpenError) {
    const std::string message = MessageOf<Sysutils::EFOpenError>(
        [] { Pngimage::WritePngFile("/nonexistent-folder-zaq/snapshot.png", PatternImage(2, 2)); });
    EXPECT_TRUE(Contains(message, "/nonexistent-folder-zaq/snapshot.png"));
}

TEST(PngErrors, EncodingAnEmptyImageIsRefused) {
    EXPECT_TRUE(Contains(MessageOf<Sysutils::EInvalidGraphic>([] { EncodePng(TPixelImage(), true); }), "empty"));
}

struct TErrorCase {
    const char* Name;
    // A function rather than ready bytes, so the file is built while the test runs and not when
    // the cases are registered.
    std::function<std::vector<std::uint8_t>()> Make;
    std::string Expected;
};

void PrintTo(const TErrorCase& c, std::ostream* os) { *os << c.Name; }

class PngError : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(PngError, RaisesInvalidGraphicNamingTheProblem) {
    // Built outside the guarded call, so an exception raised while making the file cannot pass for
    // the decoder's. For the Empty case the decoder gets size 0 and a pointer that may be null.
    const std::vector<std::uint8_t> bytes = GetParam().Make();
    const std::string message = MessageOf<Sysutils::EInvalidGraphic>([&] { Decode(bytes); });
    EXPECT_TRUE(Contains(message, "PNG image is not valid: "));
    EXPECT_TRUE(Contains(message, GetParam().Expected));
}

// The checksum PNG chunks carry, worked out bit by bit without a table. It starts from all ones
// and is inverted at the end, so empty input gives 0.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied only when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Overwrites four existing bytes, highest first: 30000 is 0x7530 and is stored as 00 00 75 30. The
// vector is not grown, so at + 4 must lie within it.
void PutBE32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// Rewrites the IHDR size fields and the chunk's checksum, leaving the pixel data alone.
void SetIhdrSize(std::vector<std::uint8_t>& bytes, std::uint32_t width, std::uint32_t height) {
    // The signature takes 8 bytes, then the chunk length and type take 4 each, which puts the
    // width at 16 and the height at 20.
    PutBE32(bytes, 16, width);
    PutBE32(bytes, 20, height);
    // Must come after both sizes are written. The checksum covers the 4 type bytes and 13 data
    // bytes from offset 12, and is stored right behind them at 29.
    PutBE32(bytes, 29, Crc32(bytes.data() + 12, 17));
}

std::vector<std::uint8_t> ValidPng() { return EncodePng(PatternImage(40, 30), true); }

INSTANTIATE_TEST_SUITE_P(
    Files, PngError,
    ::testing::Values(TErrorCase{"Empty", [] { return std::vector<std::uint8_t>{}; }, "bad signature at offset 0"},
                      TErrorCase{"BadSignature",
                                 [] {
                                     auto bytes = ValidPng();
                                     bytes[1] = 'Q';
                                     return bytes;
                                 },
                                 "bad signature at offset 0"},
                      TErrorCase{"CutInsideTheHeader",
                                 [] {
                                     auto bytes = ValidPng();
                                     // Leaves only 4 of the 13 header data bytes, which begin at
                                     // 16, the offset named in the message.
                                     bytes.resize(20);
                                     return bytes;
                                 },
                                 "data ends early at offset 16"},
                      TErrorCase{"CutInsideThePixels",
                                 [] {
                                     auto bytes = ValidPng();
                                     // The expected text gives no offset here, as the place of the
                                     // cut depends on how well the pixels compress.
                                     bytes.resize(bytes.size() / 2);
                                     return bytes;
                                 },
                                 "data ends early"},
                      TErrorCase{"HeaderChecksumWrong",
                                 [] {
                                     auto bytes = ValidPng();
                                     // Offset 29 is the first byte of the header's checksum. The
                                     // header data itself stays correct, so only the checksum
                                     // comparison can fail.
                                     bytes[29] ^= 0xFF;
                                     return bytes;
                                 },
                                 "CRC error"},
                      TErrorCase{
                          "WiderThanAllowed",
                          [] { return BuildPng(Raw(40000, 1, 1, PNG_COLOR_TYPE_GRAY, {std::vector<png_byte>(5000)})); },
                          "Invalid IHDR data (Image width exceeds user limit in IHDR)"},
                      TErrorCase{"HugeSizeInATinyFile",
                                 [] {
                                     auto bytes = BuildPng(Raw(1, 1, 8, PNG_COLOR_TYPE_RGB, {{1, 2, 3}}));
                                     // The checksum is renewed along with the sizes, so the header
                                     // passes and the shortage of pixel data is what gets
                                     // reported. 30000 is also below the width limit that the
                                     // 40000 case runs into.
                                     SetIhdrSize(bytes, 30000, 30000);
                                     return bytes;
                                 },
                                 "image data too short for 30000 x 30000 pixels"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
