// A hovered button is shown again from its kept looks, and never from one that a change since has
// put out of date, whether the change shows at once or only at the next hover.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "ButtonFixture.h"
#include "forms/FreshComposition.h"
#include "vcl/controls/KeptLooks.h"
#include "vcl/graphics/Canvas.h"

namespace {

using Testing::TCountingButton;

// Form is made public because the changes in TChange are free functions that reach it through a
// reference to the fixture.
class THoverLooksFixture : public Testing::TButtonFixture {
public:
    using Testing::TButtonFixture::Form;

    THoverLooksFixture() {
        // Starts without pictures and then sets just two, a green normal one and a blue one for
        // hovering, so the resting and the hot look differ clearly.
        Button = MakeButton({.Pictures = 0});
        Button->SetPictureNormal(Testing::KeyedPicture(12, 8, Graphics::MakePixel(30, 160, 60)).get());
        Button->SetPictureOver(Testing::KeyedPicture(12, 8, Graphics::MakePixel(40, 90, 200)).get());
        // Paints the starting state, so that what a test counts or compares later comes from its
        // own moves.
        Forms::Application->PaintPendingForms();
    }

    // Painting after each move matters: without it the two moves could end in a single paint, and
    // the hot look would never be drawn.
    void Hover() {
        MoveTo(Inside);
        Forms::Application->PaintPendingForms();
        MoveTo(Elsewhere);
        Forms::Application->PaintPendingForms();
    }
    void HoverIn() {
        MoveTo(Inside);
        Forms::Application->PaintPendingForms();
    }

    // What the screen shows is what painting everything afresh gives.
    ::testing::AssertionResult ShowsFreshComposition() const { return Testing::IsFreshComposition(Shown(), *Form); }

    TCountingButton* Button = nullptr;
};

TEST_F(THoverLooksFixture, HoversAfterTheSecondAreShownFromKeptLooks) {
    // The kept bytes are a total for the whole program, so the test compares with the value at its
    // start.
    const std::size_t before = Controls::TKeptLooks::KeptBytes();
    Hover();
    Hover();
    // Two looks of 40 x 30 pixels at 4 bytes each make 9600 bytes.
    EXPECT_EQ(Controls::TKeptLooks::KeptBytes(), before + 2u * 40u * 30u * 4u) << "the resting and the hot look";
    for (int round = 0; round < 2; ++round) {
        HoverIn();
        EXPECT_TRUE(ShowsFreshComposition()) << "hot";
        const Graphics::TPixelImage& over = Button->PictureOver()->Bitmap()->Image();
        // Shared pixels show that the hover picture itself is in use; one that only looks equal
        // would not pass.
        EXPECT_TRUE(Button->ShownPicture()->Bitmap()->Image().SharesPixelsWith(over));
        MoveTo(Elsewhere);
        Forms::Application->PaintPendingForms();
        EXPECT_TRUE(ShowsFreshComposition()) << "resting";
    }
}

struct TChange {
    std::string Name;
    // Gets the fixture as well as the button, for a change made to the form behind it.
    std::function<void(THoverLooksFixture&, TCountingButton&)> Make;
};

void PrintTo(const TChange& change, std::ostream* os) { *os << change.Name; }

class THoverLooksChange : public THoverLooksFixture, public ::testing::WithParamInterface<TChange> {};

TEST_P(THoverLooksChange, TheNextHoverShowsIt) {
    // Two hovers come first so that both looks are already kept; otherwise the change would have
    // nothing to put out of date.
    Hover();
    Hover();
    GetParam().Make(*this, *Button);
    Forms::Application->PaintPendingForms();
    HoverIn();
    EXPECT_TRUE(ShowsFreshComposition()) << "hot";
    MoveTo(Elsewhere);
    Forms::Application->PaintPendingForms();
    EXPECT_TRUE(ShowsFreshComposition()) << "resting";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, THoverLooksChange,
    ::testing::Values(
        TChange{"AnotherOverPicture",
                [](auto&, TCountingButton& button) {
                    button.SetPictureOver(Testing::KeyedPicture(12, 8, Graphics::MakePixel(250, 250, 0)).get());
                }},
        TChange{"OverPictureDrawnOn",
                [](auto&, TCountingButton& button) {
                    // The picture is altered in place through its canvas, so no setter of the
                    // button is called.
                    Graphics::TCanvas& canvas = button.PictureOver()->Bitmap()->Canvas();
                    canvas.Brush().SetColor(Graphics::clLime);
                    canvas.FillRect({0, 0, 4, 4});
                }},
        TChange{"OverPictureKeyColour",
                [](auto&, TCountingButton& button) {
                    // This is the colour the hover picture was made with, so pixels of that colour
                    // turn transparent and what lies behind shows through.
                    button.PictureOver()->Bitmap()->SetTransparentColor(
                        static_cast<Graphics::TColor>(Graphics::RGBFromPixel(Graphics::MakePixel(40, 90, 200))));
                }},
        TChange{"Caption", [](auto&, TCountingButton& button) { button.SetText("Go"); }},
        TChange{"Flat", [](auto&, TCountingButton& button) { button.SetFlat(true); }},
        TChange{"DisabledAndEnabled",
                [](auto&, TCountingButton& button) {
                    // The paint in between brings the disabled look on screen; without it the two
                    // calls could cancel out unseen.
                    button.SetEnabled(false);
                    Forms::Application->PaintPendingForms();
                    button.SetEnabled(true);
                }},
        TChange{"FormColour", [](THoverLooksFixture& f, auto&) { f.Form->SetColor(Graphics::clAqua); }}),
    [](const ::testing::TestParamInfo<TChange>& info) { return info.param.Name; });

}  // namespace
