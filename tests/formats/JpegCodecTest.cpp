// JPEG decoding and encoding: colour fidelity, other colour spaces, progress reports and EJPEG errors.
#include <cstdio>

#include "vcl/formats/JpegCodec.h"
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <csetjmp>
#include <cstdlib>
#include <functional>

#include "FormatTestSupport.h"

using namespace Graphics;
using namespace FormatTest;
using namespace Jpeg;

namespace {

// A JPEG written by libjpeg directly from raw samples, for layouts EncodeJpeg does not make.
struct TRawJpeg {
    int Width = 16;
    int Height = 16;
    // Samples per pixel, which has to agree with InSpace: 1 for grey, 3 for RGB, 4 for CMYK.
    int Components = 3;
    J_COLOR_SPACE InSpace = JCS_RGB;
    // The space the samples are converted to before compression, and so the one the decoder finds
    // in the file.
    J_COLOR_SPACE StoredSpace = JCS_YCbCr;
    bool Progressive = false;
    // Must return exactly Components samples, because BuildJpeg computes row starts from that
    // number.
    std::function<std::vector<JSAMPLE>(int x, int y)> SampleAt;
};

struct TTestErrorManager {
    // Must stay the first member: libjpeg only knows this part, and TestErrorExit casts its
    // address back to the whole struct.
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
};

// libjpeg does not expect error_exit to return, and its standard handler ends the process. Jumping
// back to BuildJpeg turns the error into a test failure instead.
void TestErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<TTestErrorManager*>(info->err)->Jump, 1); }

// Gathers the samples first and then feeds them to libjpeg one row at a time. The sample vector is
// complete before setjmp, so a jump passes over no C++ object that still needs destroying.
std::vector<std::uint8_t> BuildJpeg(const TRawJpeg& source) {
    std::vector<JSAMPLE> samples;
    for (int y = 0; y < source.Height; ++y)
        for (int x = 0; x < source.Width; ++x) {
            const std::vector<JSAMPLE> pixel = source.SampleAt(x, y);
            samples.insert(samples.end(), pixel.begin(), pixel.end());
        }
    jpeg_compress_struct info;
    TTestErrorManager error;
    // The error manager is attached before jpeg_create_compress, which can already report errors.
    // jpeg_std_error fills in all handlers, so the replacement of error_exit has to come after it.
    info.err = jpeg_std_error(&error.Base);
    error.Base.error_exit = TestErrorExit;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Returns zero when the jump point is set and 1 when TestErrorExit arrives here, so it must
    // come before the first call that may fail.
    if (setjmp(error.Jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        ADD_FAILURE() << "libjpeg could not write the test file";
        return {};
    }
    jpeg_create_compress(&info);
    // libjpeg allocates and may enlarge the buffer itself, and the caller has to release it with
    // free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = source.Width;
    info.image_height = source.Height;
    info.input_components = source.Components;
    info.in_color_space = source.InSpace;
    // The defaults depend on in_color_space, so it is set beforehand. They also choose a stored
    // space, which the next call replaces.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, source.StoredSpace);
    jpeg_set_quality(&info, 95, TRUE);
    // The scan script is made for the chosen components and colour space, so it comes after
    // jpeg_set_colorspace.
    if (source.Progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which both ends the loop and selects the row.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = samples.data() + static_cast<std::size_t>(info.next_scanline) * source.Width * source.Components;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Buffer and size hold their final values only after jpeg_finish_compress.
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

TPixelImage Decode(const std::vector<std::uint8_t>& bytes, const TJpegProgress& progress = {}) {
    return DecodeJpeg(bytes.data(), bytes.size(), progress);
}

// Largest difference among the three colour bytes, with alpha left out: channel differences of 3,
// 0 and 1 give 3.
int ChannelDistance(TPixel a, TPixel b) {
    int worst = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        worst =
            std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

// Every pixel opaque and within `tolerance` of `expected(x, y)` in each channel.
template <class TExpected>
::testing::AssertionResult CloseTo(const TPixelImage& image, TExpected expected, int tolerance) {
    // Stops at the first pixel that is off, so the message names one position. An image without
    // pixels passes, so the size has to be asserted separately.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const TPixel p = image.Pixel(x, y);
            if ((p >> 24) != 0xFF || ChannelDistance(p, expected(x, y)) > tolerance)
                return ::testing::AssertionFailure()
                       << "(" << x << "," << y << ") is " << Hex(p) << ", expected about " << Hex(expected(x, y));
        }
    return ::testing::AssertionSuccess();
}

TEST(JpegRoundTrip, FlatColourComesBackCloseAndOpaque) {
    const TPixel colour = MakePixel(200, 100, 50);
    // A single colour has no edges, so only colour conversion and rounding add error, which is why
    // a tolerance of 3 is enough.
    const TPixelImage image(64, 48, colour);
    const TPixelImage back = Decode(EncodeJpeg(image, 90));
    ASSERT_EQ(back.Width(), 64);
    ASSERT_EQ(back.Height(), 48);
    EXPECT_TRUE(CloseTo(
        back, [&](int, int) { return colour; }, 3));
}

TEST(JpegRoundTrip, ColourBlocksKeepTheirPlaceAndQualityMatters) {
    // 16x16 blocks of distinct colours: a swapped channel or flipped row would show at once.
    const TPixel colours[] = {MakePixel(255, 0, 0),   MakePixel(0, 255, 0), MakePixel(0, 0, 255),
                              MakePixel(255, 255, 0), MakePixel(0, 0, 0),   MakePixel(255, 255, 255)};
    // The second row of blocks starts three colours further on, so each of the six blocks has its
    // own colour: (20,20) gives 1 + 3 = 4, black.
    auto colourAt = [&](int x, int y) { return colours[(x / 16 + 3 * (y / 16)) % 6]; };
    const TPixelImage image = MakeImage(48, 32, colourAt);
    const std::vector<std::uint8_t> fine = EncodeJpeg(image, 95);
    const TPixelImage back = Decode(fine);
    // Chroma subsampling blurs the two pixels either side of a block edge; those only need to be opaque.
    EXPECT_TRUE(CloseTo(
        back,
        [&](int x, int y) {
            const int dx = x % 16, dy = y % 16;
            // Handing back the decoded pixel makes its distance zero, which leaves only the
            // opacity check. Columns and rows 2 to 13 of a block are compared in full.
            return (dx < 2 || dx > 13 || dy < 2 || dy > 13) ? back.Pixel(x, y) : colourAt(x, y);
        },
        12));
    // Ties the quality argument to the result: the same picture at quality 10 must take fewer
    // bytes than at 95.
    EXPECT_LT(EncodeJpeg(image, 10).size(), fine.size());
}

TEST(JpegHeader, ReportsSizeComponentsAndScanMode) {
    struct TCase {
        const char* Name;
        TRawJpeg Source;
        TJpegHeader Expected;
    };
    // The values follow the field order of TRawJpeg, so reordering that struct changes what these
    // lists mean.
    TRawJpeg grey{
        40, 24, 1, JCS_GRAYSCALE, JCS_GRAYSCALE, false, [](int x, int) { return std::vector<JSAMPLE>{JSAMPLE(x)}; }};
    // 33 x 17 is no multiple of the block size, so a header that reported padded dimensions would
    // be noticed.
    TRawJpeg progressive{33, 17, 3, JCS_RGB, JCS_YCbCr, true, [](int, int) { return std::vector<JSAMPLE>{1, 2, 3}; }};
    const TCase cases[] = {{"Grey", grey, {40, 24, 1, false, true}},
                           {"Progressive", progressive, {33, 17, 3, true, false}}};
    for (const TCase& c : cases) {
        const std::vector<std::uint8_t> file = BuildJpeg(c.Source);
        const TJpegHeader h = ReadJpegHeader(file.data(), file.size());
        EXPECT_EQ(h.Width, c.Expected.Width) << c.Name;
        EXPECT_EQ(h.Height, c.Expected.Height) << c.Name;
        EXPECT_EQ(h.Components, c.Expected.Components) << c.Name;
        EXPECT_EQ(h.Progressive, c.Expected.Progressive) << c.Name;
        EXPECT_EQ(h.Grayscale, c.Expected.Grayscale) << c.Name;
        // The quick peek has to agree with the full header reader on the same file.
        int width = 0, height = 0;
        ASSERT_TRUE(PeekJpegSize(file.data(), file.size(), width, height)) << c.Name;
        EXPECT_EQ(width, h.Width) << c.Name;
        EXPECT_EQ(height, h.Height) << c.Name;
    }
}


TEST(JpegDecode, GreyProgressiveAndCmykFilesBecomeOpaqueRgb) {
    struct TCase {
        const char* Name;
        TRawJpeg Source;
        std::function<TPixel(int, int)> Expected;
    };
    const TCase cases[] = {
        {"Grey",
         {32, 16, 1, JCS_GRAYSCALE, JCS_GRAYSCALE, false,
          [](int x, int) { return std::vector<JSAMPLE>{JSAMPLE(x < 16 ? 40 : 220)}; }},
         [](int x, int) { return x < 16 ? MakePixel(40, 40, 40) : MakePixel(220, 220, 220); }},
        {"Progressive",
         {24, 24, 3, JCS_RGB, JCS_YCbCr, true,
          [](int, int y) {
              // The change at row 8 lies on a luma block boundary, but a subsampled chroma block
              // can cover 16 rows, so colour still spreads across it.
              return std::vector<JSAMPLE>{JSAMPLE(y < 8 ? 250 : 10), 120, 30};
          }},
         [](int, int y) { return MakePixel(y < 8 ? 250 : 10, 120, 30); }},
        // Adobe CMYK stores inverted inks: 255 means none. Pure red is no cyan, full magenta and yellow.
        {"AdobeCmyk",
         {16, 16, 4, JCS_CMYK, JCS_CMYK, false,
          [](int, int) {
              return std::vector<JSAMPLE>{255, 0, 0, 255};
          }},
         [](int, int) { return MakePixel(255, 0, 0); }},
        {"AdobeYcck",
         {16, 16, 4, JCS_CMYK, JCS_YCCK, false,
          [](int, int) {
              // No cyan, no magenta, full yellow and no black: yellow, stored this time as YCCK.
              return std::vector<JSAMPLE>{255, 255, 0, 255};
          }},
         [](int, int) { return MakePixel(255, 255, 0); }},
    };
    for (const TCase& c : cases) {
        const std::vector<std::uint8_t> file = BuildJpeg(c.Source);
        const TPixelImage image = Decode(file);
        ASSERT_EQ(image.Width(), c.Source.Width) << c.Name;
        // Away from the colour edge, where subsampling and ringing blur.
        EXPECT_TRUE(CloseTo(
            image,
            [&](int x, int y) {
                // The image size tells which case is running: the grey one changes at column 16
                // and the progressive one at row 8, with four pixels exempt on either side. A new
                // case 32 wide or 24 high would get the same exemption.
                const bool nearEdge =
                    (c.Source.Width == 32 && x >= 12 && x < 20) || (c.Source.Height == 24 && y >= 4 && y < 12);
                return nearEdge ? image.Pixel(x, y) : c.Expected(x, y);
            },
            6))
            << c.Name;
    }
}

TEST(JpegDecode, ReportsProgressEverySixteenRowsAndAtTheEnd) {
    const std::vector<std::uint8_t> file = EncodeJpeg(PatternImage(20, 40), 75);
    std::vector<std::pair<int, int>> reports;
    Decode(file, [&](int percent, int rows) { reports.emplace_back(percent, rows); });
    // With 40 rows, 16 rows are 40 percent and 32 are 80. The last report comes after the
    // remaining eight rows, at 100.
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{40, 16}, {80, 32}, {100, 40}}));
}

TEST(JpegDecode, AStreamCutInsideTheScanStillGivesTheWholePicture) {
    // Flat blue on top, busy below; the cut falls in the busy part's data.
    const TPixelImage busy = PatternImage(64, 64);
    const TPixelImage image =
        MakeImage(64, 64, [&](int x, int y) { return y < 16 ? MakePixel(0, 0, 255) : busy.Pixel(x, y); });
    std::vector<std::uint8_t> file = EncodeJpeg(image, 90);
    std::size_t scan = 0;
    // FF DA is the start-of-scan marker. Zero can serve as "not found" because a JPEG begins with
    // FF D8, so no match is possible at position 0.
    for (std::size_t i = 0; i + 1 < file.size() && scan == 0; ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xDA) scan = i;
    ASSERT_NE(scan, 0u);
    // Keeps all headers and half of the scan data, so the size is known but the lower rows are
    // incomplete.
    file.resize(scan + (file.size() - scan) / 2);
    const TPixelImage back = Decode(file);
    EXPECT_EQ(back.Width(), 64);
    EXPECT_EQ(back.Height(), 64);
    // Only a pixel from the flat top is compared, as its data precedes the cut. What fills the
    // missing part is left open.
    EXPECT_LE(ChannelDistance(back.Pixel(0, 0), MakePixel(0, 0, 255)), 3);
}

TEST(JpegErrors, EJpegIsAnInvalidGraphicWithLibjpegsCode) {
    // The number is taken from jerror.h throughout, since the values can differ between libjpeg
    // builds.
    const EJPEG error(JERR_NO_SOI);
    EXPECT_EQ(std::string(error.what()), "JPEG error #" + std::to_string(JERR_NO_SOI));
    EXPECT_EQ(error.ErrorCode(), JERR_NO_SOI);
    // Handlers written for EInvalidGraphic must catch JPEG errors too; the cast gives null if the
    // base class is lost.
    EXPECT_NE(dynamic_cast<const Sysutils::EInvalidGraphic*>(&error), nullptr);
}

// The code libjpeg gives the first failure.
struct TErrorCase {
    const char* Name;
    std::function<std::vector<std::uint8_t>()> Make;
    // The exact code expected in the exception, and not just some failure.
    int Code;
};

void PrintTo(const TErrorCase& c, std::ostream* os) { *os << c.Name; }

class JpegError : public ::testing::TestWithParam<TErrorCase> {};

// The cases patch this 24 x 16 picture, so a frame height of 16 in them is the true one.
std::vector<std::uint8_t> ValidJpeg() { return EncodeJpeg(PatternImage(24, 16), 80); }

// "JPEG error #" followed by a number and nothing else.
bool IsJpegErrorMessage(const std::string& message) {
    const std::string prefix = "JPEG error #";
    // rfind with position 0 matches at the very start only, and the size check rejects a prefix
    // with no number behind it.
    if (message.rfind(prefix, 0) != 0 || message.size() == prefix.size()) return false;
    return message.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

TEST_P(JpegError, RaisesEJpegWithTheLibraryCode) {
    const std::vector<std::uint8_t> bytes = GetParam().Make();
    // If nothing is thrown, code stays -1 and message stays empty, so both checks below fail. An
    // exception of another type leaves the test and fails it as well.
    int code = -1;
    std::string message;
    try {
        Decode(bytes);
    } catch (const EJPEG& e) {
        code = e.ErrorCode();
        message = e.what();
    }
    EXPECT_EQ(code, GetParam().Code);
    EXPECT_TRUE(IsJpegErrorMessage(message)) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Files, JpegError,
    ::testing::Values(TErrorCase{"Empty", [] { return std::vector<std::uint8_t>{}; }, JERR_INPUT_EMPTY},
                      TErrorCase{"NotAJpeg",
                                 [] { return std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0}; },
                                 JERR_NO_SOI},
                      TErrorCase{"CutBeforeTheFrame",
                                 [] {
                                     auto bytes = ValidJpeg();
                                     // Thirty bytes end before the frame header, so no picture has
                                     // been announced yet.
                                     bytes.resize(30);
                                     return bytes;
                                 },
                                 JERR_NO_IMAGE},
                      TErrorCase{"ZeroWidth",
                                 [] {
                                     auto bytes = ValidJpeg();
                                     SetJpegFrameSize(bytes, 0, 16);
                                     return bytes;
                                 },
                                 JERR_EMPTY_IMAGE},
                      TErrorCase{"WiderThanAllowed",
                                 [] {
                                     auto bytes = ValidJpeg();
                                     // 40000 fits the 16-bit field and lies below libjpeg's own
                                     // limit of 65500, so the refusal comes from the codec's
                                     // tighter bound.
                                     SetJpegFrameSize(bytes, 40000, 16);
                                     return bytes;
                                 },
                                 JERR_IMAGE_TOO_BIG},
                      TErrorCase{"CorruptQuantTable",
                                 [] {
                                     auto bytes = ValidJpeg();
                                     // Looks for FF DB, the quantisation table marker, starting
                                     // after the two-byte start marker. Two length bytes follow
                                     // it, so i + 4 is the byte whose low half is the table
                                     // number.
                                     for (std::size_t i = 2; i + 4 < bytes.size(); ++i)
                                         if (bytes[i] == 0xFF && bytes[i + 1] == 0xDB) {
                                             bytes[i + 4] = 0x37;  // table number 7 does not exist
                                             break;
                                         }
                                     return bytes;
                                 },
                                 JERR_DQT_INDEX}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(JpegErrors, HeaderOfAnOversizedImageIsReadButDecodingIsRefused) {
    std::vector<std::uint8_t> bytes = ValidJpeg();
    // 33000 is under libjpeg's limit but over the decoder's, so reading the header succeeds and
    // only decoding raises the error.
    SetJpegFrameSize(bytes, 24, 33000);
    const TJpegHeader header = ReadJpegHeader(bytes.data(), bytes.size());
    EXPECT_EQ(header.Height, 33000);
    EXPECT_TRUE(
        Contains(MessageOf<EJPEG>([&] { Decode(bytes); }), "JPEG error #" + std::to_string(JERR_IMAGE_TOO_BIG)));
}

TEST(JpegHeader, APeekFindsNoSizeWhereNoFrameHeaderLiesBeforeTheScan) {
    const std::vector<std::uint8_t> valid = ValidJpeg();
    // In turn: no data at all, a PNG signature, a scan directly after the start marker, a segment
    // length of 0xFFF0 in a seven-byte file, and a real JPEG cut before its frame header.
    const std::vector<std::uint8_t> cases[] = {
        {},
        {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A},
        {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00},
        {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xF0, 0x00},  // a segment longer than the file
        {valid.begin(), valid.begin() + 24},
    };
    for (const std::vector<std::uint8_t>& bytes : cases) {
        int width = -1, height = -1;
        // For the empty vector data() may be null, so the peek has to look at the size before it
        // reads a byte.
        EXPECT_FALSE(PeekJpegSize(bytes.data(), bytes.size(), width, height)) << bytes.size() << " bytes";
    }
}

TEST(JpegErrors, EncodingAnEmptyImageRaisesEJpeg) {
    // The whole message is compared, and its code is the one the ZeroWidth case expects from
    // decoding.
    EXPECT_EQ(MessageOf<EJPEG>([] { EncodeJpeg(TPixelImage(), 80); }),
              "JPEG error #" + std::to_string(JERR_EMPTY_IMAGE));
}

}  // namespace
