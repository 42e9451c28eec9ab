// GIF decoding of the first frame on its logical screen, the simple encoder, and broken files.
#include <gif_lib.h>

#include <functional>

#include "FormatTestSupport.h"
#include "vcl/formats/GifCodec.h"

using namespace Graphics;
using namespace FormatTest;
using namespace Gifimg;

namespace {

// Checks the GIF decoder and encoder against pictures whose pixels are known in advance. Round
// trips go through EncodeGif and back through Decode, while layouts with offsets, interlacing, a
// local colour table or a second frame are described in a TGifLayout, written to bytes by BuildGif
// and then decoded. Broken files run as a parameterised suite in which a case supplies a function
// that makes the bytes and a piece of the message it expects. BuildGif reports giflib trouble as a
// non-fatal failure and still returns its bytes, so read that message first when a decoding check
// fails as well.
constexpr TPixel Red = MakePixel(255, 0, 0);
constexpr TPixel Green = MakePixel(0, 255, 0);
constexpr TPixel Blue = MakePixel(0, 0, 255);
constexpr TPixel White = MakePixel(255, 255, 255);

TGifFrame Decode(const std::vector<std::uint8_t>& bytes) { return DecodeGif(bytes.data(), bytes.size()); }

// A GIF assembled record by record with giflib, for layouts EncodeGif does not make.
struct TGifLayout {
    int ScreenWidth = 4;
    int ScreenHeight = 3;
    // Indices 0 to 3 are red, green, blue and white. The number of entries must be a power of two,
    // because GifMakeMapObject returns null for other counts.
    std::vector<GifColorType> GlobalColours{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    int Background = 0;
    // A negative value writes no graphics control block; zero or more is the palette index to make
    // transparent.
    int Transparent = -1;
    int Left = 0;
    int Top = 0;
    int Width = 4;
    int Height = 3;
    bool Interlaced = false;
    // When empty, no local table is written and the frame uses the global one.
    std::vector<GifColorType> LocalColours;
    // Rows hold Width indices each and go out exactly as listed; BuildGif does no interlace
    // reordering.
    std::vector<std::vector<GifPixelType>> StoredRows;  // in file order (pass order when interlaced)
    // Repeats the frame at the same place with its pixels all set to index 3.
    bool SecondFrame = false;
};

// Output callback for giflib. UserData is the vector handed to EGifOpen, and returning the full
// count tells giflib the write succeeded.
int Collect(GifFileType* gif, const GifByteType* data, int count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + count);
    return count;
}

// The caller owns the returned map. An empty table gives null, which stands for "no table" and
// which GifFreeMapObject accepts.
ColorMapObject* MapOf(const std::vector<GifColorType>& colours) {
    return colours.empty() ? nullptr : GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
}

// Writes the records in file order: screen, optional control block, then one or two frames. Once a
// call fails, ok stays false and the && chains skip the later writes, but closing and freeing
// still happen.
std::vector<std::uint8_t> BuildGif(const TGifLayout& s) {
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, Collect, &error);
    ColorMapObject* global = MapOf(s.GlobalColours);
    ColorMapObject* local = MapOf(s.LocalColours);
    // The version goes out with the screen descriptor, so it has to be chosen first. Control
    // blocks belong to GIF89a.
    EGifSetGifVersion(gif, true);
    // giflib keeps its own copy of the colour map, so global still has to be freed below.
    bool ok = EGifPutScreenDesc(gif, s.ScreenWidth, s.ScreenHeight, 8, s.Background, global) == GIF_OK;
    // A control block applies to the image that follows it, so it goes before the frame loop and
    // affects the first frame only.
    if (s.Transparent >= 0) {
        const GraphicsControlBlock control{DISPOSE_DO_NOT, false, 0, s.Transparent};
        GifByteType block[4];
        EGifGCBToExtension(&control, block);
        ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block) == GIF_OK;
    }
    for (int frame = 0; frame < (s.SecondFrame ? 2 : 1); ++frame) {
        ok = ok && EGifPutImageDesc(gif, s.Left, s.Top, s.Width, s.Height, s.Interlaced, local) == GIF_OK;
        // The row is copied because the layout is const, while the second frame overwrites the
        // indices and EGifPutLine takes a writable buffer.
        for (auto row : s.StoredRows) {
            if (frame == 1) std::fill(row.begin(), row.end(), 3);
            ok = ok && EGifPutLine(gif, row.data(), static_cast<int>(row.size())) == GIF_OK;
        }
    }
    // The close call stands on the left of && so that it runs even after an earlier failure; it
    // writes the trailer and releases the handle.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(global);
    GifFreeMapObject(local);
    EXPECT_TRUE(ok) << "giflib could not write the test file";
    return out;
}

TEST(GifRoundTrip, FewColoursComeBackExactlyAndOpaque) {
    // Eight red levels times eight green levels give at most 64 colours, so a 256-entry palette
    // can hold them exactly.
    const TPixelImage image = MakeImage(23, 17, [](int x, int y) { return MakePixel((x % 8) * 30, (y % 8) * 30, 99); });
    const TGifFrame frame = Decode(EncodeGif(image));
    EXPECT_TRUE(SameImage(image, frame.Image));
    EXPECT_FALSE(frame.HasTransparency);
    EXPECT_EQ(frame.TransparentIndex, -1);
}

TEST(GifRoundTrip, TransparentPixelsGetAlphaZeroAndTheRestStays) {
    // The transparent pixels carry a non-zero colour under zero alpha, so transparency has to be
    // recognised by alpha and not by a pixel value of 0.
    const TPixelImage image = MakeImage(
        10, 6, [](int x, int y) { return (x + y) % 3 == 0 ? TPixel(0x00123456) : MakePixel(x * 20, y * 40, 7); });
    const TGifFrame frame = Decode(EncodeGif(image));
    ASSERT_TRUE(frame.HasTransparency);
    EXPECT_GE(frame.TransparentIndex, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            // Only the alpha of a transparent pixel is checked; its colour may change on the way
            // through the palette.
            if ((x + y) % 3 == 0)
                EXPECT_EQ(frame.Image.Pixel(x, y) >> 24, 0u) << x << "," << y;
            else
                EXPECT_EQ(frame.Image.Pixel(x, y), image.Pixel(x, y)) << x << "," << y;
        }
}

TEST(GifRoundTrip, ManyColoursFallBackToAColourCube) {
    const TPixelImage image = PatternImage(64, 64);  // far more than 256 colours
    const TGifFrame frame = Decode(EncodeGif(image));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const TPixel a = image.Pixel(x, y), b = frame.Image.Pixel(x, y);
            ASSERT_EQ(b >> 24, 0xFFu);
            // A channel with six even levels has steps of 51 and rounds by at most 25.5; seven
            // levels have steps of 42.5 and round by at most 21.25. Errors of that size fit the
            // limits of 26 and 22.
            ASSERT_LE(std::abs(int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF)), 26) << x << "," << y;
            ASSERT_LE(std::abs(int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF)), 22) << x << "," << y;
            ASSERT_LE(std::abs(int(a & 0xFF) - int(b & 0xFF)), 26) << x << "," << y;
        }
}

TEST(GifDecode, FrameSitsOnTheLogicalScreenWithTheRestTransparent) {
    TGifLayout layout;
    layout.Left = 1;
    layout.Top = 1;
    layout.Width = 2;
    layout.Height = 1;
    layout.Background = 1;
    // Indices 2 and 3 are blue and white, and with the frame at (1,1) they land on (1,1) and
    // (2,1).
    layout.StoredRows = {{2, 3}};
    const TGifFrame frame = Decode(BuildGif(layout));
    const TPixel clear = Green & 0x00FFFFFF;  // the background colour, fully transparent
    EXPECT_TRUE(
        SameImage(FromRows({{clear, clear, clear, clear}, {clear, Blue, White, clear}, {clear, clear, clear, clear}}),
                  frame.Image));
}

TEST(GifDecode, FramePartlyOutsideTheScreenIsClipped) {
    TGifLayout layout;
    layout.ScreenWidth = 2;
    layout.ScreenHeight = 2;
    layout.Left = 1;
    layout.Top = 1;
    layout.Width = 3;
    layout.Height = 2;
    // The frame spans columns 1 to 3 and rows 1 to 2 of a 2 x 2 screen, so just its first pixel,
    // index 1 or green, is visible at (1,1). The other five must be dropped.
    layout.StoredRows = {{1, 2, 3}, {3, 3, 3}};
    const TGifFrame frame = Decode(BuildGif(layout));
    ASSERT_EQ(frame.Image.Width(), 2);
    EXPECT_EQ(frame.Image.Pixel(1, 1), Green);
    EXPECT_EQ(frame.Image.Pixel(0, 0) >> 24, 0u);
}

TEST(GifDecode, InterlacedRowsReturnToTheirPlaces) {
    TGifLayout layout;
    layout.ScreenWidth = layout.Width = 1;
    layout.ScreenHeight = layout.Height = 10;
    layout.Interlaced = true;
    // The default four colours are too few for ten row numbers, so the table is rebuilt with 16
    // entries, the next power of two.
    layout.GlobalColours.clear();
    for (int i = 0; i < 16; ++i) layout.GlobalColours.push_back({GifByteType(i * 10), 0, 0});
    // Stored order of rows 0..9: pass 1 rows 0, 8; pass 2 row 4; pass 3 rows 2, 6; pass 4 odd rows.
    for (int row : {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}) layout.StoredRows.push_back({GifPixelType(row)});
    // A row's index is its own row number, so its red value tells where it belongs: the fourth
    // stored line holds index 2 and must appear in row 2 with red 20.
    const TGifFrame frame = Decode(BuildGif(layout));
    for (int y = 0; y < 10; ++y) EXPECT_EQ(frame.Image.Pixel(0, y), MakePixel(y * 10, 0, 0)) << "row " << y;
}

TEST(GifDecode, LocalColoursWinAndTransparencyComesFromTheControlBlock) {
    TGifLayout layout;
    layout.Width = layout.ScreenWidth = 3;
    layout.Height = layout.ScreenHeight = 1;
    // These greys differ from the global table at every index, so using the wrong table shows in
    // every pixel.
    layout.LocalColours = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
    layout.Transparent = 2;
    layout.StoredRows = {{0, 1, 2}};
    layout.SecondFrame = true;  // only the first frame counts
    const TGifFrame frame = Decode(BuildGif(layout));
    EXPECT_TRUE(frame.HasTransparency);
    EXPECT_EQ(frame.TransparentIndex, 2);
    EXPECT_EQ(frame.TransparentColor, MakePixel(3, 3, 3));
    // Index 2 keeps its local colour 3,3,3 but loses its alpha. The second frame would have
    // painted 4,4,4 everywhere.
    EXPECT_TRUE(SameImage(FromRows({{MakePixel(1, 1, 1), MakePixel(2, 2, 2), 0x00030303u}}), frame.Image));
}

struct TErrorCase {
    const char* Name;
    // Called inside the test body, so a failure raised while building the file is reported against
    // the right case.
    std::function<std::vector<std::uint8_t>()> Make;
    std::string Expected;
};

// googletest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const TErrorCase& c, std::ostream* os) { *os << c.Name; }

class GifError : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(GifError, RaisesInvalidGraphicNamingTheProblem) {
    const std::vector<std::uint8_t> bytes = GetParam().Make();
    const std::string message = MessageOf<Sysutils::EInvalidGraphic>([&] { Decode(bytes); });
    EXPECT_TRUE(Contains(message, "GIF image is not valid: "));
    EXPECT_TRUE(Contains(message, GetParam().Expected));
}

// The cases that resize this file to 13 + 3 * 256 bytes depend on its having a global table of 256
// entries.
std::vector<std::uint8_t> ValidGif() { return EncodeGif(PatternImage(30, 20)); }

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, GifError,
    ::testing::Values(TErrorCase{"Empty", [] { return std::vector<std::uint8_t>{}; },
                                 "Failed to read from given file at offset 0"},
                      TErrorCase{"BadMagic",
                                 [] {
                                     auto bytes = ValidGif();
                                     bytes[0] = 'J';
                                     return bytes;
                                 },
                                 "Data is not in GIF format at offset 6"},
                      TErrorCase{"CutInsideThePixels",
                                 [] {
                                     auto bytes = ValidGif();
                                     // Where reading stops depends on the compressed length, so
                                     // the expected text gives no offset.
                                     bytes.erase(bytes.end() - 40, bytes.end());
                                     return bytes;
                                 },
                                 "Failed to read from given file"},
                      TErrorCase{"NoImageBeforeTheTrailer",
                                 [] {
                                     auto bytes = ValidGif();
                                     bytes.resize(13 + 3 * 256);  // header, screen and global colour table
                                     // A semicolon is the GIF trailer byte. Placed straight after
                                     // the colour table it ends the file properly, but without a
                                     // frame.
                                     bytes.push_back(';');
                                     return bytes;
                                 },
                                 "no image before the trailer"},
                      TErrorCase{"UnknownRecord",
                                 [] {
                                     auto bytes = ValidGif();
                                     bytes.resize(13 + 3 * 256);
                                     // Records begin with a comma, an exclamation mark or a
                                     // semicolon; a hash is none of them.
                                     bytes.push_back('#');
                                     return bytes;
                                 },
                                 "Wrong record type detected"},
                      TErrorCase{"HugeScreen",
                                 [] {
                                     TGifLayout layout;
                                     // Only the screen is oversized and the frame stays 4 x 3, so
                                     // the refusal has to come from the screen size.
                                     layout.ScreenWidth = 40000;
                                     layout.StoredRows = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
                                     return BuildGif(layout);
                                 },
                                 "screen size 40000 x 3 out of range at offset 6"},
                      TErrorCase{"EmptyFrame",
                                 [] {
                                     TGifLayout layout;
                                     // With no stored rows, giflib is asked for no pixel lines
                                     // after the zero-width descriptor.
                                     layout.Width = 0;
                                     return BuildGif(layout);
                                 },
                                 "frame has no pixels"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(GifErrors, EncodingAnEmptyImageIsRefused) {
    EXPECT_TRUE(Contains(MessageOf<Sysutils::EInvalidGraphic>([] { EncodeGif(TPixelImage()); }), "empty"));
}

}  // namespace
