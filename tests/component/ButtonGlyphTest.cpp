// The glyph painter: frame detection, the slot and frame table, both disabled images and the layout.
#include <gtest/gtest.h>

#include "ButtonGlyph.h"
#include "GlyphCache.h"
#include "vcl/graphics/Bitmap.h"

using namespace Zaqbutton;
using Graphics::TBitmap;
using Graphics::TPixel;

namespace {
// Most sources start filled with olive. The bottom-left pixel's colour is the one masked out, so
// only pixels drawn in another colour show.
constexpr TPixel Olive = Graphics::MakePixel(128, 128, 0);
constexpr TPixel Black = Graphics::MakePixel(0, 0, 0);
constexpr TPixel White = Graphics::MakePixel(255, 255, 255);
constexpr TPixel Gray = Graphics::MakePixel(128, 128, 128);
constexpr TPixel Green = Graphics::MakePixel(0, 160, 0);

// Resolves a system colour to the pixel it stands for now. Callers compare the low 24 bits only,
// which leaves the alpha byte out of the check.
TPixel Sys(Graphics::TColor c) { return Graphics::PixelFromRGB(Graphics::ColorToRGB(c)); }

// A zero width or height is allowed. Tests that draw more pixels through MutableImage call
// Modified again before they use the bitmap.
std::unique_ptr<TBitmap> Filled(int w, int h, TPixel p) {
    auto b = std::make_unique<TBitmap>();
    b->SetSize(w, h);
    b->MutableImage().Fill(p);
    b->Modified();
    return b;
}

// The pixel of a painter's built image for a state.
TPixel ImagePixel(TButtonGlyph& painter, TButtonState state, int x, int y) {
    // Building comes first because it yields the slot. The slot is used unchecked, so the painter
    // needs a source with pixels: an empty one gives -1.
    const int slot = painter.BuildStateImage(state);
    return painter.StateList()->Image(slot).Pixel(x, y);
}

// The alpha is the top byte, and zero means transparent. The colour bits below it can still be
// read for a masked pixel.
bool IsMasked(TButtonGlyph& painter, TButtonState state, int x, int y) {
    return (ImagePixel(painter, state, x, y) >> 24) == 0;
}
}  // namespace

// Before is the frame count set ahead of SetSource, After the count expected once the source is
// in.
struct FrameCase {
    int Width, Height, Before, After;
};

class FrameDetection : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameDetection, SetSourceDerivesTheFrameCount) {
    const FrameCase c = GetParam();
    TButtonGlyph painter;
    painter.SetFrameCount(static_cast<TNumGlyphs>(c.Before));
    auto source = Filled(c.Width, c.Height, Olive);
    painter.SetSource(source.get());
    EXPECT_EQ(painter.FrameCount(), c.After);
}

// A width that is a whole multiple of the height gives the count: 64 / 16 = 4. A quotient above 4
// falls back to one frame (80 / 16 = 5), while 40 / 16 leaves a remainder and keeps the earlier 3.
// An empty source also keeps the earlier count.
INSTANTIATE_TEST_SUITE_P(Sizes, FrameDetection,
                         ::testing::Values(FrameCase{64, 16, 1, 4}, FrameCase{32, 16, 1, 2}, FrameCase{80, 16, 3, 1},
                                           FrameCase{40, 16, 3, 3}, FrameCase{0, 16, 2, 2}, FrameCase{0, 0, 2, 2},
                                           FrameCase{16, 16, 4, 1}));

// Assigning to the painter's own bitmap bypasses SetSource, the step that derives the count, so 64
// x 16 stays at 1 instead of becoming 4.
TEST(ButtonGlyph, LoadingTheSourceInPlaceKeepsTheFrameCount) {
    TButtonGlyph painter;
    auto wide = Filled(64, 16, Olive);
    painter.Source()->Assign(wide.get());
    EXPECT_EQ(painter.FrameCount(), 1);
}

TEST(ButtonGlyph, SourceChangesNotifyTheOwnerAndReleaseImages) {
    TButtonGlyph painter;
    int notified = 0;
    struct Counter : System::TObject {
        int* N;
        void Bump(System::TObject*) { ++*N; }
    } counter;
    counter.N = &notified;
    painter.FOnSourceChange = System::TNotifyEvent(&counter, &Counter::Bump);
    auto source = Filled(32, 16, Olive);
    painter.SetSource(source.get());
    // At least one notification is required; the exact number is left open.
    EXPECT_GE(notified, 1);
    // An image must exist first, or the -1 expected after the drawing would prove nothing.
    ASSERT_NE(painter.BuildStateImage(bsUp), -1);
    painter.Source()->Canvas().Pixel(0, 0, Graphics::clRed);
    EXPECT_EQ(painter.StateIndex(bsUp), -1) << "drawing on the source releases the built images";
}

TEST(ButtonGlyph, SlotAndFrameTable) {
    TButtonGlyph painter;
    // Four 4 x 4 frames of distinct colours, olive in the bottom-left corner of the first.
    auto source = Filled(16, 4, Olive);
    const TPixel frames[4] = {Graphics::MakePixel(255, 0, 0), Graphics::MakePixel(0, 255, 0),
                              Graphics::MakePixel(0, 0, 255), Graphics::MakePixel(255, 255, 0)};
    // Only rows 0 and 1 are coloured; rows 2 and 3 stay olive, so every frame keeps a bottom-left
    // pixel to mask by.
    for (int f = 0; f < 4; ++f)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) source->MutableImage().SetPixel(f * 4 + x, y, frames[f]);
    source->Modified();

    for (int count : {2, 3, 4}) {
        SCOPED_TRACE(count);
        // The order matters: SetSource derives 4 from 16 x 4, and SetFrameCount then overrides it
        // with the count under test.
        painter.SetSource(source.get());
        painter.SetFrameCount(static_cast<TNumGlyphs>(count));
        const int up = painter.BuildStateImage(bsUp);
        const int down = painter.BuildStateImage(bsDown);
        const int exclusive = painter.BuildStateImage(bsExclusive);
        // Below three frames there is no frame for the pressed state: building it returns the up
        // slot and its own index stays -1.
        if (count < 3) {
            EXPECT_EQ(down, up);
            EXPECT_EQ(painter.StateIndex(bsDown), -1);
        } else {
            EXPECT_NE(down, up);
            EXPECT_EQ(ImagePixel(painter, bsDown, 1, 0), frames[2]);
        }
        EXPECT_NE(exclusive, up) << "the held-down state always has a slot of its own";
        // With four frames, x 1 of the last one is source x 3 * 4 + 1 = 13, yellow. With fewer,
        // the slot holds a copy of frame 0.
        EXPECT_EQ(ImagePixel(painter, bsExclusive, 1, 0), count == 4 ? frames[3] : frames[0]);
        EXPECT_EQ(ImagePixel(painter, bsUp, 1, 0), frames[0]);
        EXPECT_TRUE(IsMasked(painter, bsUp, 0, 3)) << "olive, the bottom-left colour, is masked";
        EXPECT_TRUE(painter.Source()->IsDormant());
    }
}

// Both painters have 16 x 16 frames, so they get the same list, yet each holds its own slot in it.
TEST(ButtonGlyph, SharedListsForPaintersOfTheSameFrameSize) {
    TButtonGlyph a, b;
    auto source = Filled(32, 16, Olive);
    a.SetSource(source.get());
    b.SetSource(source.get());
    a.BuildStateImage(bsUp);
    b.BuildStateImage(bsUp);
    EXPECT_EQ(a.StateList(), b.StateList());
    EXPECT_NE(a.StateIndex(bsUp), b.StateIndex(bsUp));
}

// With no width there is nothing to store, so both the plain and the disabled path return -1 and
// no list is ever obtained.
TEST(ButtonGlyph, OneDimensionZeroNeitherFailsNorStores) {
    TButtonGlyph painter;
    auto source = Filled(0, 16, Olive);
    painter.SetSource(source.get());
    EXPECT_EQ(painter.BuildStateImage(bsUp), -1);
    EXPECT_EQ(painter.BuildStateImage(bsDisabled), -1);
    EXPECT_EQ(painter.StateList(), nullptr);
}

TEST(ButtonGlyph, DisabledFrameRecolouredAgainstTheUnchangedCopy) {
    // Frame 1 holds white, gray, olive (the transparent colour) and green pixels.
    auto source = Filled(8, 2, Olive);
    // With two frames of 4 pixels, frame 1 starts at x 4, so these become x 0, 1 and 2 of the
    // disabled image.
    source->MutableImage().SetPixel(4, 0, White);
    source->MutableImage().SetPixel(5, 0, Gray);
    source->MutableImage().SetPixel(6, 0, Green);
    source->Modified();
    TButtonGlyph painter;
    painter.SetSource(source.get());
    // 8 / 2 derives four frames, so the count has to be set to 2 afterwards.
    ASSERT_EQ(painter.FrameCount(), 4);
    painter.SetFrameCount(2);
    EXPECT_EQ(ImagePixel(painter, bsDisabled, 0, 0) & 0xFFFFFF, Sys(Graphics::clBtnHighlight) & 0xFFFFFF);
    EXPECT_EQ(ImagePixel(painter, bsDisabled, 1, 0) & 0xFFFFFF, Sys(Graphics::clBtnShadow) & 0xFFFFFF);
    // Compared with its alpha: a colour that is none of the recoloured ones stays opaque and
    // unchanged.
    EXPECT_EQ(ImagePixel(painter, bsDisabled, 2, 0), Green);
    // The recoloured transparent colour becomes the face, which the bottom-left mask hides.
    EXPECT_TRUE(IsMasked(painter, bsDisabled, 3, 0));
}

TEST(ButtonGlyph, DisabledFrameWithWhiteTransparentColourEndsAsFace) {
    auto source = Filled(4, 2, White);
    source->MutableImage().SetPixel(2, 0, Black);
    source->Modified();
    TButtonGlyph painter;
    painter.SetSource(source.get());
    ASSERT_EQ(painter.FrameCount(), 2);
    // White is tested twice: as white (highlight) and as the transparent colour (face); the later wins.
    EXPECT_EQ(ImagePixel(painter, bsDisabled, 1, 0) & 0xFFFFFF, Sys(Graphics::clBtnFace) & 0xFFFFFF);
}

// Each black pixel leaves a shadow pixel in place and a highlight one step right and down: (1, 1)
// gives (1, 1) and (2, 2). Everything else becomes face.
TEST(ButtonGlyph, OneFrameDisabledImageIsEmbossedFromBlackPixels) {
    auto source = Filled(4, 4, Olive);
    source->MutableImage().SetPixel(1, 1, Black);
    source->Modified();
    TButtonGlyph painter;
    painter.SetSource(source.get());
    ASSERT_EQ(painter.FrameCount(), 1);
    const TPixel face = Sys(Graphics::clBtnFace);
    EXPECT_EQ(ImagePixel(painter, bsDisabled, 1, 1) & 0xFFFFFF, Sys(Graphics::clBtnShadow) & 0xFFFFFF);
    EXPECT_EQ(ImagePixel(painter, bsDisabled, 2, 2) & 0xFFFFFF, Sys(Graphics::clBtnHighlight) & 0xFFFFFF);
    EXPECT_TRUE(IsMasked(painter, bsDisabled, 0, 0)) << "the face-coloured ground is transparent";
    EXPECT_EQ(ImagePixel(painter, bsDisabled, 0, 0) & 0xFFFFFF, face & 0xFFFFFF);
}

// Green is not black, so no pixel is embossed and the face ground, masked throughout, is all that
// remains.
TEST(ButtonGlyph, OneFrameWithoutBlackIsWhollyTransparentWhenDisabled) {
    auto source = Filled(4, 4, Green);
    TButtonGlyph painter;
    painter.SetSource(source.get());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_TRUE(IsMasked(painter, bsDisabled, x, y)) << x << "," << y;
}

TEST(ButtonGlyph, MonochromeSourceEmbossesItsZeroBits) {
    auto source = Filled(4, 4, White);
    // The black pixel is set before the conversion to one bit, which turns it into the zero bit
    // that is embossed at (2, 1), with its highlight at (3, 2).
    source->MutableImage().SetPixel(2, 1, Black);
    source->Modified();
    source->SetMonochrome(true);  // brush colour white: white pixels become 1, the black one 0
    TButtonGlyph painter;
    painter.SetSource(source.get());
    EXPECT_EQ(ImagePixel(painter, bsDisabled, 2, 1) & 0xFFFFFF, Sys(Graphics::clBtnShadow) & 0xFFFFFF);
    EXPECT_EQ(ImagePixel(painter, bsDisabled, 3, 2) & 0xFFFFFF, Sys(Graphics::clBtnHighlight) & 0xFFFFFF);
}
