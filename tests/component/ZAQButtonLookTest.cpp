// The look a picture button works out from its state: settled state, background, border,
// checkerboard and offsets, for each combination that decides them, without painting.
#include <gtest/gtest.h>

#include "ZAQButtonLook.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/windows/Windows.h"

namespace {

using namespace Zaqbutton;
using enum TLookBackground;

// Holds a table of button inputs, each with the look expected from it, and two tests that walk the
// table. Both pass a row's Inputs to TZAQButtonLook::Of: the first compares the result with the
// row field by field, the second compares the packed looks of every pair of rows. A new row is
// therefore covered by both, and its Name is what a failure prints. The bitmap here is never
// filled, since the rows use only its address to say that there is a picture.
const Graphics::TBitmap Shown;
constexpr unsigned Raised = Windows::BDR_RAISEDINNER, Sunken = Windows::BDR_SUNKENOUTER;
// BF_MIDDLE has the edge drawing fill the interior too. Transparent rows with a border expect
// Outline, which leaves the interior alone.
constexpr unsigned Filled = Windows::BF_RECT | Windows::BF_MIDDLE, Outline = Windows::BF_RECT;

// Rows fill these members by position, so a change of order here must be made in every row.
struct TLookCase {
    const char* Name;
    TZAQButtonLook::TInputs Inputs;
    TButtonState State;
    TLookBackground Background;
    unsigned BorderEdge;
    unsigned BorderFlags;
    bool Checkerboard;
    // 1 in the rows that settle on bsDown or bsExclusive, with or without a picture, and 0 in the
    // others.
    int GlyphShift;     // both ways
    // Needs a picture as well as a pressed state: a held button without one expects 0 here
    // although its glyph moves.
    int PictureShift;   // the picture's top-left, by DownImageOffset = 3 when pressed
};

// Gives every row the same nonzero offsets, so rows at rest also show that these are ignored until
// pressed. The values differ so that a mix-up of the two is seen.
TZAQButtonLook::TInputs With(TZAQButtonLook::TInputs in) {
    in.DownImageOffset = 3;
    in.DownImageRightOffset = 5;
    return in;
}

// Inputs not named in a row keep their defaults. The settled state can differ from ButtonState:
// disabled wins over bsDown, and an enabled button still in bsDisabled becomes bsExclusive only
// with Down and a nonzero GroupIndex, otherwise bsUp. The checkerboard goes with bsExclusive while
// the button is not hot.
const TLookCase Cases[] = {
    {"plain, up", With({.Picture = &Shown}), bsUp, Picture, 0, 0, false, 0, 0},
    {"plain, no picture", With({}), bsUp, Empty, 0, 0, false, 0, 0},
    {"default border, up", With({.DefaultBorder = true, .Picture = &Shown}), bsUp, Picture, Raised, Filled, false, 0, 0},
    {"default border, transparent", With({.Transparent = true, .DefaultBorder = true, .Picture = &Shown}), bsUp,
     Picture, Raised, Outline, false, 0, 0},
    {"down", With({.ButtonState = bsDown, .DefaultBorder = true, .Picture = &Shown}), bsDown, Picture, Sunken, Filled,
     false, 1, 3},
    {"held down in a group", With({.ButtonState = bsExclusive, .Down = true, .GroupIndex = 1, .Picture = &Shown}),
     bsExclusive, Picture, 0, 0, true, 1, 3},
    {"disabled", With({.Enabled = false, .ButtonState = bsDown, .Picture = &Shown}), bsDisabled, Picture, 0, 0, false,
     0, 0},
    {"re-enabled, down in a group", With({.ButtonState = bsDisabled, .Down = true, .GroupIndex = 2}), bsExclusive, Empty,
     0, 0, true, 1, 0},
    {"re-enabled, down alone", With({.ButtonState = bsDisabled, .Down = true}), bsUp, Empty, 0, 0, false, 0, 0},
    {"flat, at rest", With({.Flat = true, .Picture = &Shown}), bsUp, Fill, 0, 0, false, 0, 0},
    {"flat, at rest, transparent", With({.Flat = true, .Transparent = true, .Picture = &Shown}), bsUp, Picture, 0, 0,
     false, 0, 0},
    {"flat, hot", With({.Flat = true, .Hot = true, .Picture = &Shown}), bsUp, Picture, Raised, Filled, false, 0, 0},
    {"flat, hot, no picture", With({.Flat = true, .Hot = true}), bsUp, Empty, Raised, Filled, false, 0, 0},
    {"flat, hot but disabled", With({.Enabled = false, .Flat = true, .Hot = true, .Picture = &Shown}), bsDisabled,
     Fill, 0, 0, false, 0, 0},
    {"flat, designing", With({.Flat = true, .Designing = true, .Picture = &Shown}), bsUp, Picture, Raised, Filled,
     false, 0, 0},
    {"flat, down", With({.ButtonState = bsDown, .Flat = true, .Transparent = true, .Picture = &Shown}), bsDown,
     Picture, Sunken, Outline, false, 1, 3},
    {"flat, held down in a group", With({.ButtonState = bsExclusive, .Down = true, .GroupIndex = 1, .Flat = true}),
     bsExclusive, Empty, Sunken, Filled, true, 1, 0},
    {"flat, held down in a group, hot",
     With({.ButtonState = bsExclusive, .Down = true, .GroupIndex = 1, .Flat = true, .Hot = true, .Picture = &Shown}),
     bsExclusive, Picture, Sunken, Filled, false, 1, 3},
};

}  // namespace

TEST(ZAQButtonLookTest, EachStateHasItsLook) {
    for (const TLookCase& c : Cases) {
        const TZAQButtonLook look = TZAQButtonLook::Of(c.Inputs);
        EXPECT_EQ(look.State, c.State) << c.Name;
        EXPECT_EQ(look.Background, c.Background) << c.Name;
        EXPECT_EQ(look.BorderEdge, c.BorderEdge) << c.Name;
        EXPECT_EQ(look.BorderFlags, c.BorderFlags) << c.Name;
        EXPECT_EQ(look.Checkerboard, c.Checkerboard) << c.Name;
        EXPECT_EQ(look.GlyphOffset, (Types::TPoint{c.GlyphShift, c.GlyphShift})) << c.Name;
        EXPECT_EQ(look.PictureOffset, c.PictureShift) << c.Name;
        // The right offset has no column of its own: it is the 5 from With whenever the picture
        // moves, else 0.
        EXPECT_EQ(look.PictureRightOffset, c.PictureShift ? 5 : 0) << c.Name;
        // Follows Flat alone, even in rows where no border is drawn.
        EXPECT_EQ(look.InsetByBorder, c.Inputs.Flat) << c.Name;
        // Compares addresses. The picture is passed on even where the background is Fill.
        EXPECT_EQ(look.Picture, c.Inputs.Picture) << c.Name;
    }
}

TEST(ZAQButtonLookTest, LooksThatDifferPackDifferently) {
    // Takes each pair in both orders and each row with itself, so equal looks must also pack
    // equally.
    for (const TLookCase& a : Cases)
        for (const TLookCase& b : Cases) {
            const TZAQButtonLook lookA = TZAQButtonLook::Of(a.Inputs), lookB = TZAQButtonLook::Of(b.Inputs);
            // The offsets and the picture's address are left out, so looks differing only in those
            // must share a packed value. "flat, hot" and "flat, designing" agree in all the fields
            // compared here and must pack the same.
            const bool samePaint = lookA.State == lookB.State && lookA.Background == lookB.Background &&
                                   lookA.BorderEdge == lookB.BorderEdge && lookA.BorderFlags == lookB.BorderFlags &&
                                   lookA.Checkerboard == lookB.Checkerboard && lookA.InsetByBorder == lookB.InsetByBorder &&
                                   lookA.Transparent == lookB.Transparent;
            EXPECT_EQ(lookA.Packed() == lookB.Packed(), samePaint) << a.Name << " / " << b.Name;
        }
}
