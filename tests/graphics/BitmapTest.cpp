// Bitmaps: monochrome conversions, transparent colour, resizing, shared pixels on Assign, change
// notifications, palettes, BMP streams and scaled (transparent) drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "PixelGrid.h"
#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/formats/BmpCodec.h"

using namespace Graphics;
using PixelGrid::Grid;
using PixelGrid::GridOf;
using PixelGrid::Paint;

namespace {

// Rows come first, so the result is indexed [y][x] like the other grids: Blank(48, 6) is six
// strings of 48 letters.
Grid Blank(int width, int height, char letter = 'Z') {
    return Grid(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), letter));
}

// Hooks its own Count into the graphic's single OnChange slot, so counting starts at construction
// and whatever was done to the graphic before is left out. The handler keeps this object's address
// and nothing here unhooks it, so the counter has to outlive the last change made to the graphic.
class TChangeCounter : public System::TObject {
public:
    explicit TChangeCounter(TGraphic& graphic) { graphic.OnChange = System::TNotifyEvent(this, &TChangeCounter::Count); }
    int Calls = 0;

private:
    void Count(System::TObject*) { ++Calls; }
};

}  // namespace

// Pixels equal to the brush colour turn white and the rest turn black, whatever their brightness.
// With a blue brush "RBG" becomes "KWK": only the B matches.
TEST(BitmapMonochromeTest, ToMonochromeKeysOnTheBrushColour) {
    const struct {
        TColor Brush;
        Grid Before;
        Grid After;
    } cases[] = {
        {clBlue, {"RBG", "BBK"}, {"KWK", "WWK"}},
        {clBtnFace, {"FWF", "KFZ"}, {"WKW", "KWK"}},  // a system colour is compared by its RGB value
        {clWhite, {"WKW"}, {"WKW"}},
    };
    for (const auto& c : cases) {
        TBitmap bitmap;
        Paint(bitmap, c.Before);
        bitmap.Canvas().Brush().SetColor(c.Brush);
        // Attached after the painting and the brush colour, so the one call expected below belongs
        // to SetMonochrome alone, although it changes pixels, format and palette together.
        TChangeCounter changes(bitmap);
        bitmap.SetMonochrome(true);
        EXPECT_EQ(GridOf(bitmap), c.After) << ColorToString(c.Brush);
        EXPECT_TRUE(bitmap.Monochrome());
        EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pf1bit);
        // The order matters as well as the colours: index 0 is black and index 1 is white.
        EXPECT_EQ(bitmap.PaletteEntries(), (std::vector<TPixel>{PixelFromRGB(0), PixelFromRGB(0xFFFFFF)}));
        EXPECT_EQ(changes.Calls, 1);
    }
}

// The way back from one bit: 0 pixels take the font colour and 1 pixels the brush colour, so "KWK"
// with a red font and a yellow brush becomes "RYR".
TEST(BitmapMonochromeTest, FromMonochromeTakesFontAndBrushColours) {
    TBitmap bitmap;
    Paint(bitmap, {"KWK", "WWK"});
    bitmap.SetMonochrome(true);  // brush white: white stays 1, black 0
    // An ASSERT, because the colours expected after the way back mean nothing unless this starting
    // pattern is right.
    ASSERT_EQ(GridOf(bitmap), (Grid{"KWK", "WWK"}));
    bitmap.Canvas().Font().SetColor(clRed);
    bitmap.Canvas().Brush().SetColor(clYellow);
    bitmap.SetMonochrome(false);
    EXPECT_EQ(GridOf(bitmap), (Grid{"RYR", "YYR"}));
    EXPECT_FALSE(bitmap.Monochrome());
    EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pfDevice);
    // The black and white entries belong to the one-bit format, so they go with it, and without
    // entries there is no palette handle either.
    EXPECT_TRUE(bitmap.PaletteEntries().empty());
    EXPECT_EQ(bitmap.Palette(), 0u);
}

// In automatic mode the colour is worked out from the bitmap; in fixed mode it is the one that was
// set. The monochrome case shows that white is a rule of its own: with the white brush the
// bottom-left Y turns black, yet the transparent colour is white.
TEST(BitmapTransparencyTest, TransparentColorInEachMode) {
    const struct {
        const char* Name;
        std::function<void(TBitmap&)> Setup;
        TColor Expected;
    } cases[] = {
        {"auto: bottom-left pixel", [](TBitmap& b) { Paint(b, {"RGB", "YKW"}); }, clYellow},
        {"auto: monochrome", [](TBitmap& b) { Paint(b, {"RGB", "YKW"}); b.SetMonochrome(true); }, clWhite},
        {"auto: empty", [](TBitmap&) {}, clDefault},
        {"fixed", [](TBitmap& b) { Paint(b, {"RGB", "YKW"}); b.SetTransparentColor(clBtnFace); }, clBtnFace},
        {"fixed then auto", [](TBitmap& b) { Paint(b, {"RGB", "YKW"}); b.SetTransparentColor(clRed);
                                             // Going back to automatic drops the red set before,
                                             // so the bottom-left Y decides again.
                                             b.SetTransparentMode(TTransparentMode::tmAuto); }, clYellow},
        {"auto then fixed keeps the colour", [](TBitmap& b) { Paint(b, {"RG", "BK"});
                                                             // Switching to fixed without naming a colour freezes
                                                             // the one automatic mode gives at that moment, here
                                                             // the B at the bottom left. The second Paint puts a
                                                             // G there and the answer stays blue.
                                                             b.SetTransparentMode(TTransparentMode::tmFixed);
                                                             Paint(b, {"RG", "GK"}); }, clBlue},
    };
    for (const auto& c : cases) {
        TBitmap bitmap;
        c.Setup(bitmap);
        EXPECT_EQ(bitmap.TransparentColor(), c.Expected) << c.Name;
    }
    // The colour and the mode move together: a real colour selects fixed mode and clDefault
    // selects automatic. The bitmap is empty, so this doesn't depend on its pixels.
    TBitmap bitmap;
    bitmap.SetTransparentColor(clRed);
    EXPECT_EQ(bitmap.TransparentMode(), TTransparentMode::tmFixed);
    bitmap.SetTransparentColor(clDefault);
    EXPECT_EQ(bitmap.TransparentMode(), TTransparentMode::tmAuto);
}

// Width and height are set in two separate steps, so each case passes through an intermediate
// size: for 4 x 2 the width adds a white column and the height then changes nothing. Pixels that
// stay inside keep their place.
TEST(BitmapSizeTest, NewSizesKeepTheTopLeftPartAndAddWhite) {
    const struct {
        int Width, Height;
        Grid Expected;
    } cases[] = {
        {2, 2, {"RG", "YK"}},
        {4, 2, {"RGBW", "YKZW"}},
        {3, 1, {"RGB"}},
        {3, 3, {"RGB", "YKZ", "WWW"}},
        {0, 2, {"", ""}},
    };
    for (const auto& c : cases) {
        TBitmap bitmap;
        Paint(bitmap, {"RGB", "YKZ"});
        bitmap.SetWidth(c.Width);
        bitmap.SetHeight(c.Height);
        EXPECT_EQ(bitmap.Width(), c.Width);
        EXPECT_EQ(bitmap.Height(), c.Height);
        // An empty bitmap has no pixels to compare, so for it only the two sizes above are
        // checked.
        if (!bitmap.Empty()) {
            EXPECT_EQ(GridOf(bitmap), c.Expected) << c.Width << "x" << c.Height;
        }
    }
}

// Assign takes over pixels, palette entries, format and transparency, but the pixels stay one
// shared image until a write. The first write gives the writer its own image, and the other side
// must not notice.
TEST(BitmapAssignTest, CopySharesPixelsUntilEitherSideWrites) {
    TBitmap original;
    Paint(original, {"RGB", "YKZ"});
    // The settings that follow give the original something other than a new bitmap's state in each
    // property, so one that Assign forgot would show in the copy.
    original.SetPaletteEntries({PixelFromRGB(0xFF), PixelFromRGB(0xFF00)});
    original.SetTransparentColor(clLime);
    original.SetTransparent(true);
    original.SetPixelFormat(TPixelFormat::pf8bit);

    TBitmap copy;
    copy.Assign(&original);
    EXPECT_TRUE(copy.Image().SharesPixelsWith(original.Image()));
    EXPECT_EQ(copy.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_EQ(copy.PaletteEntries(), original.PaletteEntries());
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(copy.TransparentMode(), TTransparentMode::tmFixed);
    EXPECT_EQ(copy.TransparentColor(), clLime);
    // Equal entries, but separate handles: changing or dropping one bitmap's palette must not
    // reach the other.
    EXPECT_NE(copy.Palette(), original.Palette()) << "each bitmap has its own palette";

    // Only the top-left pixel is written, so the copy reads "WGB" while the original still reads
    // "RGB".
    copy.Canvas().Pixel(0, 0, clWhite);
    EXPECT_FALSE(copy.Image().SharesPixelsWith(original.Image()));
    EXPECT_EQ(GridOf(original), (Grid{"RGB", "YKZ"}));
    EXPECT_EQ(GridOf(copy), (Grid{"WGB", "YKZ"}));

    // The copy still has lime as its fixed colour here. The monochrome source is in automatic
    // mode, so white as the answer proves that Assign replaced the mode too; a fixed mode left
    // behind would still give lime.
    TBitmap mono;
    Paint(mono, {"KW"});
    mono.SetMonochrome(true);
    copy.Assign(&mono);
    EXPECT_TRUE(copy.Monochrome());
    EXPECT_EQ(copy.TransparentColor(), clWhite);
}

namespace {

// A graphic that is not a bitmap: vertical stripes of red and blue, with its own size.
class TStripes : public TGraphic {
public:
    bool Empty() const override { return false; }
    int Width() const override { return 3; }
    int Height() const override { return 2; }
    // The setters do nothing, so the size stays 3 x 2 and whoever assigns this graphic has to
    // adapt to it.
    void SetWidth(int) override {}
    void SetHeight(int) override {}
    // The colour depends on the distance from rect.Left, not on x itself, so the stripes start
    // with red wherever they are drawn: distances 0, 1, 2 give R, B, R.
    void Draw(TCanvas& canvas, const Types::TRect& rect) override {
        for (int y = rect.Top; y < rect.Bottom; ++y)
            for (int x = rect.Left; x < rect.Right; ++x) canvas.Pixel(x, y, (x - rect.Left) % 2 ? clBlue : clRed);
    }
    void LoadFromStream(Classes::TStream&) override {}
    void SaveToStream(Classes::TStream&) const override {}
};

}  // namespace

// A graphic that isn't a bitmap has no pixels to share, so the target takes its size and lets it
// draw itself. The resizing, the drawing, the transparency flag and the dropped palette are
// reported as a single change.
TEST(BitmapAssignTest, OtherGraphicsAreDrawnAndNilEmpties) {
    TStripes stripes;
    stripes.SetTransparent(true);
    TBitmap target;
    // A different size, black pixels and a palette of its own, so that anything left over from the
    // old contents would show after Assign.
    Paint(target, {"KKKKK"});
    target.SetPaletteEntries({PixelFromRGB(0)});
    TChangeCounter changes(target);
    target.Assign(&stripes);
    EXPECT_EQ(GridOf(target), (Grid{"RBR", "RBR"}));
    EXPECT_TRUE(target.Transparent());
    EXPECT_TRUE(target.PaletteEntries().empty());
    EXPECT_EQ(changes.Calls, 1);
    target.Assign(nullptr);
    EXPECT_TRUE(target.Empty());
    EXPECT_EQ(target.Width(), 0);
    // The counter is never reset: one call for the stripes and one for nil.
    EXPECT_EQ(changes.Calls, 2);
}

// One operation gives one notification however many properties it touches, and none when nothing
// changes: asking for 3 x 2 on a bitmap already that size counts 0, and so does Dormant.
TEST(BitmapChangeTest, EveryChangeRaisesOnChangeOnce) {
    const struct {
        const char* Name;
        std::function<void(TBitmap&)> Change;
        int Expected;
    } cases[] = {
        {"Assign", [](TBitmap& b) { TBitmap other; Paint(other, {"RG"}); other.SetTransparent(true); b.Assign(&other); }, 1},
        {"Assign nil", [](TBitmap& b) { b.Assign(nullptr); }, 1},
        {"SetWidth", [](TBitmap& b) { b.SetWidth(5); }, 1},
        {"SetSize", [](TBitmap& b) { b.SetSize(5, 6); }, 1},
        {"same size", [](TBitmap& b) { b.SetSize(3, 2); }, 0},
        {"FillRect", [](TBitmap& b) { b.Canvas().FillRect(Types::Rect(0, 0, 2, 2)); }, 1},
        {"Pixel", [](TBitmap& b) { b.Canvas().Pixel(1, 1, clRed); }, 1},
        {"Draw", [](TBitmap& b) { TBitmap other; Paint(other, {"R"}); b.Canvas().Draw(0, 0, &other); }, 1},
        {"PixelFormat", [](TBitmap& b) { b.SetPixelFormat(TPixelFormat::pf24bit); }, 1},
        {"Monochrome", [](TBitmap& b) { b.SetMonochrome(true); }, 1},
        {"Palette", [](TBitmap& b) { b.SetPaletteEntries({PixelFromRGB(0)}); }, 1},
        {"TransparentColor", [](TBitmap& b) { b.SetTransparentColor(clRed); }, 1},
        {"TransparentMode", [](TBitmap& b) { b.SetTransparentMode(TTransparentMode::tmFixed); }, 1},
        {"Transparent", [](TBitmap& b) { b.SetTransparent(true); }, 1},
        {"LoadFromStream", [](TBitmap& b) {
             TBitmap other; Paint(other, {"RG"});
             // Saving leaves the position behind the last byte, so the stream is rewound before
             // loading.
             Classes::TMemoryStream s; other.SaveToStream(s); s.SetPosition(0); b.LoadFromStream(s); }, 1},
        {"Dormant", [](TBitmap& b) { b.Dormant(); }, 0},
    };
    for (const auto& c : cases) {
        TBitmap bitmap;
        Paint(bitmap, {"RGB", "YKZ"});
        // Attached after Paint, whose own changes would otherwise be counted in each case.
        TChangeCounter changes(bitmap);
        c.Change(bitmap);
        EXPECT_EQ(changes.Calls, c.Expected) << c.Name;
    }
}

// A palette handle exists only while the bitmap has entries, and CopyPalette copies the entries,
// not the handle.
TEST(BitmapPaletteTest, HandleOnlyWithEntriesAndCopyPalette) {
    TBitmap a;
    TBitmap b;
    EXPECT_EQ(a.Palette(), 0u);
    a.SetPaletteEntries({PixelFromRGB(0x0000FF), PixelFromRGB(0x00FF00), PixelFromRGB(0xFF0000)});
    b.CopyPalette(a);
    EXPECT_EQ(b.PaletteEntries(), a.PaletteEntries());
    EXPECT_NE(a.Palette(), 0u);
    EXPECT_NE(b.Palette(), 0u);
    EXPECT_NE(a.Palette(), b.Palette());
    // Replacing three entries with one keeps the handle, so a caller that holds it need not fetch
    // it again after the colours change.
    const HPALETTE before = a.Palette();
    a.SetPaletteEntries({PixelFromRGB(0)});
    EXPECT_EQ(a.Palette(), before) << "the handle stays while the bitmap has a palette";
    // Copying from a bitmap without a palette takes the palette away, and the handle goes back to
    // 0.
    TBitmap none;
    b.CopyPalette(none);
    EXPECT_EQ(b.Palette(), 0u);
    // 256 entries are as many as an 8-bit pixel can index; 257 is the first count past that.
    EXPECT_THROW(a.SetPaletteEntries(std::vector<TPixel>(257)), Sysutils::EInvalidGraphic);
}

TEST(BitmapStreamTest, BmpRoundTripAndBrokenData) {
    TBitmap source;
    Paint(source, {"RGBY", "KWZM", "FFRR"});
    Classes::TMemoryStream stream;
    source.SaveToStream(stream);
    // The two BMP headers take 14 + 40 = 54 bytes, so a larger size means that something was
    // written after them. An ASSERT, because the first byte is read next and forty bytes are cut
    // from the stream later.
    ASSERT_GT(stream.Size(), 54);
    EXPECT_EQ(stream.Bytes()[0], 'B');

    stream.SetPosition(0);
    TBitmap loaded;
    loaded.LoadFromStream(stream);
    EXPECT_EQ(GridOf(loaded), GridOf(source));

    TBitmap mono;
    Paint(mono, {"KWWK"});
    mono.SetMonochrome(true);
    Classes::TMemoryStream monoStream;
    mono.SaveToStream(monoStream);
    monoStream.SetPosition(0);
    // Loads over the colour picture from before: the size, the pixels and the format all have to
    // come from the new file, so 4 x 3 becomes 4 x 1 with one bit a pixel.
    loaded.LoadFromStream(monoStream);
    EXPECT_EQ(GridOf(loaded), (Grid{"KWWK"}));
    EXPECT_EQ(loaded.PixelFormat(), TPixelFormat::pf1bit);

    // Forty bytes hold the 14-byte file header and only 26 of the 40 bytes of the info header, so
    // the data ends inside a header.
    std::vector<std::uint8_t> broken(stream.Bytes().begin(), stream.Bytes().begin() + 40);
    Classes::TMemoryStream brokenStream(broken);
    EXPECT_THROW(loaded.LoadFromStream(brokenStream), Sysutils::EInvalidGraphic);

    TBitmap empty;
    Classes::TMemoryStream emptyStream;
    empty.SaveToStream(emptyStream);
    EXPECT_EQ(emptyStream.Size(), 0) << "an empty bitmap stores no bytes";
    // No bytes at all are not broken data: they load as an empty bitmap, which makes the round
    // trip work for empty bitmaps too.
    loaded.LoadFromStream(emptyStream);
    EXPECT_TRUE(loaded.Empty());
}

namespace {

// A 16-colour file whose header leaves its colour count 0 ("all sixteen"), as other writers store
// it; this writer fills the count in, so a fresh write shows in the bytes.
std::vector<std::uint8_t> FileWithZeroColourCount() {
    TBitmap bitmap;
    Paint(bitmap, {"RGBY", "KWZM"});
    bitmap.SetPixelFormat(TPixelFormat::pf4bit);
    Classes::TMemoryStream stream;
    bitmap.SaveToStream(stream);
    std::vector<std::uint8_t> bytes = stream.Bytes();
    // The field sits 32 bytes into the info header, which follows the 14-byte file header, so it
    // starts at byte 46. It is four bytes long, and the fill below clears just those.
    constexpr std::size_t colourCountAt = 14 + 32;
    std::fill_n(bytes.begin() + colourCountAt, 4, std::uint8_t{0});
    return bytes;
}

// Uses a new stream for each call, so the result holds this bitmap's bytes and nothing else, and
// two results can be compared directly.
std::vector<std::uint8_t> Saved(const TBitmap& bitmap) {
    Classes::TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return stream.Bytes();
}

// A stream built from bytes is read from its start, so no rewind is needed here.
void LoadBytes(TBitmap& bitmap, const std::vector<std::uint8_t>& bytes) {
    Classes::TMemoryStream stream(bytes);
    bitmap.LoadFromStream(stream);
}

// One kind of change for the test that saves afresh; Name labels the failure output.
struct TBitmapChange {
    const char* Name;
    std::function<void(TBitmap&)> Apply;
};

}  // namespace

// Saving an unchanged bitmap gives back the file as it was read. The zero colour count is the
// proof: a fresh write would fill it in, and the bytes would differ.
TEST(BitmapStoredBytesTest, AnUnchangedBitmapAndItsCopiesSaveTheBytesTheyWereLoadedFrom) {
    const std::vector<std::uint8_t> stored = FileWithZeroColourCount();
    TBitmap loaded;
    LoadBytes(loaded, stored);
    EXPECT_EQ(Saved(loaded), stored);

    TBitmap copy;
    copy.Assign(&loaded);
    copy.SetTransparentColor(clRed);  // not stored in the file
    EXPECT_EQ(Saved(copy), stored);
    EXPECT_EQ(Saved(loaded), stored);
}

// The bitmap is changed through a copy, which checks two things at once: the copy no longer saves
// the stored bytes, and the original it came from still does.
TEST(BitmapStoredBytesTest, EachChangeOfPixelsPaletteSizeOrFormatSavesAfresh) {
    const std::vector<std::uint8_t> stored = FileWithZeroColourCount();
    const TBitmapChange changes[] = {
        {"pixels", [](TBitmap& b) { b.Canvas().Pixel(0, 0, clBlue); }},
        {"palette", [](TBitmap& b) {
             std::vector<TPixel> entries = b.PaletteEntries();
             // The same colours in reverse order: neither the number of entries nor the set of
             // colours changes, so only a look at the order can tell the palettes apart.
             std::reverse(entries.begin(), entries.end());
             b.SetPaletteEntries(entries);
         }},
        {"size", [](TBitmap& b) { b.SetSize(5, 2); }},
        {"pixel format", [](TBitmap& b) { b.SetPixelFormat(TPixelFormat::pf24bit); }},
        {"monochrome", [](TBitmap& b) { b.SetMonochrome(true); }},
        {"alpha format", [](TBitmap& b) { b.SetAlphaFormat(TAlphaFormat::afDefined); }},
    };
    for (const TBitmapChange& change : changes) {
        SCOPED_TRACE(change.Name);
        TBitmap original;
        LoadBytes(original, stored);
        TBitmap changed;
        changed.Assign(&original);
        change.Apply(changed);

        const std::vector<std::uint8_t> written = Saved(changed);
        EXPECT_NE(written, stored);
        // Different bytes alone could be rubbish, so they are loaded again and must show what the
        // changed bitmap shows.
        TBitmap reread;
        LoadBytes(reread, written);
        EXPECT_EQ(GridOf(reread), GridOf(changed));
        EXPECT_EQ(Saved(original), stored) << "the copy it was made from keeps its bytes";
    }
}

namespace {

// Draws the source into a 4 x 4 canvas of grey ('Z') pixels and returns what the canvas shows.
Grid DrawOnto(TBitmap& source, const Types::TRect& rect, const Grid& background = {"ZZZZ", "ZZZZ", "ZZZZ", "ZZZZ"}) {
    TBitmap target;
    Paint(target, background);
    target.Canvas().StretchDraw(rect, &source);
    return GridOf(target);
}

}  // namespace

TEST(BitmapDrawTest, TransparentStretchLeavesTheKeyOutAtAnyPosition) {
    TBitmap source;
    Paint(source, {"RM", "MB"});  // bottom-left M is the automatic key
    source.SetTransparent(true);
    // Each case follows from where the source pixels land. For (-1, 1, 3, 5) each one covers 2 x
    // 2, starting one column left of the canvas: rows 1 and 2 show the visible half of R and then
    // the key, "RZZZ"; row 3 shows the key and then B, "ZBBZ".
    const struct {
        Types::TRect Rect;
        Grid Expected;
    } cases[] = {
        {Types::Rect(0, 0, 4, 4), {"RRZZ", "RRZZ", "ZZBB", "ZZBB"}},
        {Types::Rect(0, 0, 2, 2), {"RZZZ", "ZBZZ", "ZZZZ", "ZZZZ"}},
        {Types::Rect(-1, -1, 1, 1), {"BZZZ", "ZZZZ", "ZZZZ", "ZZZZ"}},
        {Types::Rect(3, 3, 5, 5), {"ZZZZ", "ZZZZ", "ZZZZ", "ZZZR"}},
        {Types::Rect(-2, -2, 2, 2), {"BBZZ", "BBZZ", "ZZZZ", "ZZZZ"}},      // partly outside, top-left
        {Types::Rect(2, 2, 6, 6), {"ZZZZ", "ZZZZ", "ZZRR", "ZZRR"}},        // partly outside, bottom-right
        {Types::Rect(-1, 1, 3, 5), {"ZZZZ", "RZZZ", "RZZZ", "ZBBZ"}},
        {Types::Rect(4, 0, 8, 4), {"ZZZZ", "ZZZZ", "ZZZZ", "ZZZZ"}},        // wholly outside
        {Types::Rect(-10, -10, -6, -6), {"ZZZZ", "ZZZZ", "ZZZZ", "ZZZZ"}},
        {Types::Rect(3, 3, 1, 1), {"ZZZZ", "ZZZZ", "ZZZZ", "ZZZZ"}},        // mirrored: nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrawOnto(source, c.Rect), c.Expected)
            << c.Rect.Left << "," << c.Rect.Top << "," << c.Rect.Right << "," << c.Rect.Bottom;

    // With red as the fixed key the roles change: R is left out and the two M pixels, skipped
    // until now, are drawn.
    source.SetTransparentColor(clRed);
    EXPECT_EQ(DrawOnto(source, Types::Rect(0, 0, 2, 2)), (Grid{"ZMZZ", "MBZZ", "ZZZZ", "ZZZZ"}));
    source.SetTransparent(false);
    EXPECT_EQ(DrawOnto(source, Types::Rect(1, 1, 3, 3)), (Grid{"ZZZZ", "ZRMZ", "ZMBZ", "ZZZZ"}));
}

TEST(BitmapDrawTest, NearestNeighbourPicksTheSourcePixels) {
    TBitmap row;
    Paint(row, {"RGBY"});
    // A target pixel takes the source pixel under its centre, and a centre on a border takes the
    // lower one. Four pixels drawn three wide have centres at 0.67, 2.0 and 3.33, which gives R,
    // G, Y; drawn one wide, the centre is 2.0 and gives G.
    const struct {
        Types::TRect Rect;
        std::string Expected;  // the first row of an 8-wide canvas
    } cases[] = {
        {Types::Rect(0, 0, 8, 1), "RRGGBBYY"},
        {Types::Rect(0, 0, 4, 1), "RGBYZZZZ"},
        {Types::Rect(0, 0, 2, 1), "RBZZZZZZ"},
        {Types::Rect(0, 0, 3, 1), "RGYZZZZZ"},
        {Types::Rect(0, 0, 1, 1), "GZZZZZZZ"},
        {Types::Rect(-1, 0, 7, 1), "RGGBBYYZ"},  // clipped on the left: same pixels as unclipped
        {Types::Rect(0, 0, 6, 1), "RRGBBYZZ"},
    };
    for (const auto& c : cases) {
        TBitmap target;
        Paint(target, {"ZZZZZZZZ"});
        target.Canvas().StretchDraw(c.Rect, &row);
        EXPECT_EQ(GridOf(target)[0], c.Expected) << c.Rect.Left << ".." << c.Rect.Right;
    }
    // The same rule on both axes: the middle of three pixels has its centre at 1.5 * 2 / 3 = 1.0,
    // a tie, so it repeats the first column or row.
    TBitmap square;
    Paint(square, {"RG", "BY"});
    TBitmap target;
    Paint(target, {"ZZZ", "ZZZ", "ZZZ"});
    target.Canvas().StretchDraw(Types::Rect(0, 0, 3, 3), &square);
    EXPECT_EQ(GridOf(target), (Grid{"RRG", "RRG", "BBY"})) << "ties go to the lower source pixel";
}

// Source and target overlap, shifted by one. Copying in place from left to right would read pixels
// already overwritten and give "RRRR"; "RRGB" needs the old pixels.
TEST(BitmapDrawTest, DrawingABitmapIntoItselfReadsTheOldPixels) {
    TBitmap bitmap;
    Paint(bitmap, {"RGBY"});
    bitmap.Canvas().Draw(1, 0, &bitmap);
    EXPECT_EQ(GridOf(bitmap), (Grid{"RRGB"}));
}

namespace {

// What a transparent natural-size draw must leave, pixel by pixel, for comparison.
Grid ExpectedKeyedDraw(const Grid& background, const Grid& source, int left, int top, char key) {
    // Starts from the background, so whatever the source leaves out or doesn't reach keeps its
    // letter. The first source row sets the width, so there must be at least one row and all must
    // be equally long.
    Grid result = background;
    for (int y = 0; y < static_cast<int>(source.size()); ++y)
        for (int x = 0; x < static_cast<int>(source[0].size()); ++x) {
            const int tx = left + x;
            const int ty = top + y;
            // Skips what falls outside the background, which lets left and top be negative or too
            // large.
            if (ty < 0 || ty >= static_cast<int>(result.size()) || tx < 0 || tx >= static_cast<int>(result[0].size()))
                continue;
            if (source[y][x] != key) result[ty][tx] = source[y][x];
        }
    return result;
}

}  // namespace

TEST(BitmapDrawTest, WideTransparentGlyphsMatchThePixelByPixelRule) {
    // Long runs between the key pixels, so drawing copies whole runs.
    const Grid glyph = {
        std::string(5, 'M') + std::string(30, 'R') + std::string(5, 'M'),
        std::string(40, 'G'),
        std::string(20, 'B') + std::string(20, 'M'),
        std::string(40, 'M'),
    };
    TBitmap source;
    Paint(source, glyph);
    source.SetTransparent(true);  // the bottom-left pixel M is the key
    const Grid background = Blank(48, 6);
    // The places cover each kind of clipping on the 48 x 6 canvas: (-7, -1) cuts left and top,
    // (30, 3) cuts right and bottom, (-50, 0) ends at column -10, and (8, 7) starts below the last
    // row.
    for (const auto& [left, top] : {std::pair{0, 0}, {4, 1}, {-7, -1}, {30, 3}, {-50, 0}, {8, 7}}) {
        TBitmap target;
        Paint(target, background);
        target.Canvas().Draw(left, top, &source);
        EXPECT_EQ(GridOf(target), ExpectedKeyedDraw(background, glyph, left, top, 'M')) << left << "," << top;
    }

    // Changes to the glyph and to its transparent colour show in the next draw.
    source.Canvas().Pixel(0, 0, clYellow);
    // Fuchsia is the key, so this splits the unbroken run of G in row 1, while the blue pixel
    // below starts a run in a row that had none. The bottom-left pixel isn't touched, so the key
    // stays the same.
    source.Canvas().Pixel(10, 1, clFuchsia);
    source.Canvas().Pixel(39, 3, clBlue);
    Grid changed = glyph;
    changed[0][0] = 'Y';
    changed[1][10] = 'M';
    changed[3][39] = 'B';
    TBitmap target;
    Paint(target, background);
    target.Canvas().Draw(1, 1, &source);
    EXPECT_EQ(GridOf(target), ExpectedKeyedDraw(background, changed, 1, 1, 'M'));

    // Only the key changes, not a pixel: the G row now drops out and the M pixels are drawn. Runs
    // remembered for the old key would give the old picture.
    source.SetTransparentColor(clLime);
    Paint(target, background);
    target.Canvas().Draw(1, 1, &source);
    EXPECT_EQ(GridOf(target), ExpectedKeyedDraw(background, changed, 1, 1, 'G'));

    // The copy begins with the source's pixels and key, then writes red into the lime row. Its
    // draw must show that pixel, so it can't go on using runs found for the source.
    TBitmap copy;
    copy.Assign(&source);
    copy.Canvas().Pixel(20, 1, clRed);
    changed[1][20] = 'R';
    Paint(target, background);
    target.Canvas().Draw(0, 0, &copy);
    EXPECT_EQ(GridOf(target), ExpectedKeyedDraw(background, changed, 0, 0, 'G'));
}

namespace {

// A 32-bit bitmap file whose pixels carry the given straight alpha values over one colour.
std::vector<std::uint8_t> BitmapFileWithAlpha(const std::vector<int>& alphas, TPixel colour) {
    TPixelImage image(static_cast<int>(alphas.size()), 1);
    // The alpha goes into the top byte and replaces whatever the colour had there: 128 over black
    // gives 0x80000000.
    for (std::size_t i = 0; i < alphas.size(); ++i)
        image.SetPixel(static_cast<int>(i), 0, (colour & 0xFFFFFFu) | static_cast<TPixel>(alphas[i]) << 24);
    return WriteBmpWithAlpha(image);
}

std::unique_ptr<TBitmap> LoadedBitmap(const std::vector<std::uint8_t>& bytes) {
    Classes::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // WriteBuffer leaves the position at the end, and loading starts from the current position.
    stream.SetPosition(0);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromStream(stream);
    return bitmap;
}

}  // namespace

// Draws black at alpha 0, 128 and 255 over one ground colour: the first pixel leaves the ground,
// the second mixes with it and the third hides it. If the key applied as well, the opaque black
// pixel would be left out and the ground would show there.
TEST(BitmapAlphaTest, TranslucentFileBlendsOverTheCanvasAndNoKeyApplies) {
    auto loaded = LoadedBitmap(BitmapFileWithAlpha({0, 128, 255}, MakePixel(0, 0, 0)));
    TBitmap& bitmap = *loaded;
    ASSERT_EQ(bitmap.AlphaFormat(), TAlphaFormat::afDefined);
    EXPECT_TRUE(bitmap.Translucent());
    bitmap.SetTransparent(true);  // its bottom-left colour is black, as the opaque pixel is
    TBitmap target;
    target.SetSize(3, 1);
    target.MutableImage().Fill(MakePixel(200, 100, 50));
    target.Canvas().Draw(0, 0, &bitmap);
    EXPECT_EQ(target.Image().Pixel(0, 0), MakePixel(200, 100, 50));
    const TPixel half = target.Image().Pixel(1, 0);
    // Black adds nothing, so what remains is the ground's share, (255 - 128) / 255 of each
    // channel: about 99 of 200 here. The tolerance of 1 leaves the rounding open.
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 200 * 127 / 255, 1);
    EXPECT_NEAR(static_cast<int>((half >> 8) & 0xFF), 100 * 127 / 255, 1);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 50 * 127 / 255, 1);
    EXPECT_EQ(target.Image().Pixel(2, 0), MakePixel(0, 0, 0));
    TCover cover;
    // The ground shows through two of the three pixels, so drawing underneath must not be left
    // out.
    EXPECT_FALSE(bitmap.OpaqueCover(Types::Rect(0, 0, 3, 1), cover));
}

// Alpha that is 255 throughout carries no information, so such a file loads with its alpha
// ignored; a single lower value is enough to keep it.
TEST(BitmapAlphaTest, OpaqueAlphaLoadsAsAPlainBitmapAndAlphaSurvivesSaving) {
    EXPECT_EQ(LoadedBitmap(BitmapFileWithAlpha({255, 255}, MakePixel(1, 2, 3)))->AlphaFormat(), TAlphaFormat::afIgnored);
    auto translucent = LoadedBitmap(BitmapFileWithAlpha({10, 255, 90}, MakePixel(9, 8, 7)));
    Classes::TMemoryStream saved;
    translucent->SaveToStream(saved);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(saved.Size()));
    saved.SetPosition(0);
    saved.ReadBuffer(bytes.data(), saved.Size());
    auto again = LoadedBitmap(bytes);
    EXPECT_EQ(again->AlphaFormat(), TAlphaFormat::afDefined);
    // Compared with the first loaded bitmap, not with the values put into the file, so the check
    // is that saving and loading again changes nothing. Pixels 0 and 2 are the two with partial
    // alpha.
    EXPECT_EQ(again->Image().Pixel(0, 0), translucent->Image().Pixel(0, 0));
    EXPECT_EQ(again->Image().Pixel(2, 0), translucent->Image().Pixel(2, 0));
}
