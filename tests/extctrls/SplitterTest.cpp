// Splitters on a headless form, dragged through the input router: the control beside them resized
// within MinSize on both sides, for each alignment and resize style, their bevel's colours, the
// form file and the screen reader's role.
#include <gtest/gtest.h>

#include "comctrls/ChangeCounter.h"
#include "stdctrls/ControlTestSupport.h"
#include "vcl/extctrls/Panel.h"
#include "vcl/extctrls/Splitter.h"

namespace {

using Extctrls::TPanel;
using Extctrls::TSplitter;

// Split builds a side, a bar and a rest, and Drag moves the bar with pointer events while Moves
// counts its OnMoved calls. The three pointers are null until Split has run, so Drag and SideSize
// need it first. A test that splits more than once deletes all three controls in between, so that
// the new ones have the form to themselves.
struct TSplitterFixture : Testing::TControlFixture {
    TPanel* Side = nullptr;
    TSplitter* Bar = nullptr;
    TPanel* Rest = nullptr;
    Testing::TChangeCounter Moves;

    // The form (200 x 150) split at `align` into a 60-pixel side, the bar and the rest.
    void Split(Controls::TAlign align) {
        // Only one of the two 60s lasts, the width for left and right or the height for top and
        // bottom; alignment stretches the other.
        Side = Place<TPanel>(0, 0, 60, 60);
        Side->SetAlign(align);
        // Aligned and sized before it joins the form, as a form file sets it up.
        Bar = new TSplitter(Form.get());
        Bar->SetAlign(align);
        // Three pixels both ways make the bar 3 thick whichever direction it is aligned in.
        Bar->SetBounds(0, 0, 3, 3);
        Bar->SetParent(Form.get());
        Bar->OnMoved = Moves.Event();
        Rest = Place<TPanel>(0, 0, 10, 10);
        // The rest takes whatever the side and the bar leave, so it shrinks as the side grows.
        Rest->SetAlign(Controls::alClient);
    }
    int SideSize() const { return Bar->Align() == Controls::alLeft || Bar->Align() == Controls::alRight ? Side->Width() : Side->Height(); }
    // Drags the bar's middle by `by` along its direction, checking the size half way when asked.
    void Drag(int by, int* halfWay = nullptr) {
        const bool across = Bar->Align() == Controls::alLeft || Bar->Align() == Controls::alRight;
        // The starting point is read once, before the press. With a live style the bar moves
        // during the drag, and later points computed from its position would drift.
        const int x = Bar->Left() + Bar->Width() / 2, y = Bar->Top() + Bar->Height() / 2;
        Move(x, y);
        Down(x, y);
        Move(across ? x + by / 2 : x, across ? y : y + by / 2);
        // Read with the button still down, which is what tells the live styles from the one that
        // waits for the release.
        if (halfWay) *halfWay = SideSize();
        Move(across ? x + by : x, across ? y : y + by);
        Up(across ? x + by : x, across ? y : y + by);
    }
};

TEST_F(TSplitterFixture, DraggingResizesTheControlBesideItWithinMinSizeOnBothSides) {
    struct Case {
        Controls::TAlign Align;
        // By is the pointer's way, not the change in size. For right and bottom the side grows
        // against the axis: -30 turns 60 into 90, and 25 turns it into 35.
        int By, Expected;
    };
    // The rest is 200 - 63 = 137 wide or 150 - 63 = 87 high; it keeps MinSize (30).
    const Case cases[] = {
        {Controls::alLeft, 30, 90},    {Controls::alLeft, -50, 30},   {Controls::alLeft, 300, 167},
        {Controls::alRight, -30, 90},  {Controls::alRight, 25, 35},   {Controls::alRight, -300, 167},
        {Controls::alTop, 20, 80},     {Controls::alTop, 200, 117},   {Controls::alBottom, -20, 80},
        {Controls::alBottom, 45, 30},
    };
    for (const Case& c : cases) {
        Split(c.Align);
        Drag(c.By);
        const std::string what = std::to_string(static_cast<int>(c.Align)) + " by " + std::to_string(c.By);
        // At the far end the limit is the form less the bar and the rest's minimum: 200 - 3 - 30 =
        // 167 across and 150 - 3 - 30 = 117 down. At the near end, left by -50 would give 10 and
        // is held at 30.
        EXPECT_EQ(SideSize(), c.Expected) << what;
        // One drag tells one move, although the pointer moved twice while the button was down.
        EXPECT_EQ(Moves.Count, 1) << what;
        // The bar and the rest follow the new size.
        switch (c.Align) {
            case Controls::alLeft: EXPECT_EQ(Bar->Left(), Side->Left() + Side->Width()) << what; break;
            case Controls::alRight: EXPECT_EQ(Bar->Left() + Bar->Width(), Side->Left()) << what; break;
            case Controls::alTop: EXPECT_EQ(Bar->Top(), Side->Top() + Side->Height()) << what; break;
            default: EXPECT_EQ(Bar->Top() + Bar->Height(), Side->Top()) << what; break;
        }
        EXPECT_GE(c.Align == Controls::alLeft || c.Align == Controls::alRight ? Rest->Width() : Rest->Height(), 30) << what;
        delete Side;
        delete Bar;
        delete Rest;
        // The counter belongs to the fixture and outlives each bar, so it has to start again from
        // zero for the next case.
        Moves.Count = 0;
    }
}

TEST_F(TSplitterFixture, TheLiveStylesResizeAsThePointerMovesAndNoneOnRelease) {
    struct Case {
        Extctrls::TResizeStyle Style;
        int HalfWay;
    };
    // Half of the 40-pixel drag makes 60 + 20 = 80 for the styles that follow the pointer, pattern
    // and line included. rsNone still shows 60 there, and all four end at 100.
    const Case cases[] = {{Extctrls::rsUpdate, 80}, {Extctrls::rsPattern, 80}, {Extctrls::rsLine, 80}, {Extctrls::rsNone, 60}};
    for (const Case& c : cases) {
        Split(Controls::alLeft);
        Bar->SetResizeStyle(c.Style);
        int halfWay = 0;
        Drag(40, &halfWay);
        EXPECT_EQ(halfWay, c.HalfWay) << static_cast<int>(c.Style);
        EXPECT_EQ(Side->Width(), 100) << static_cast<int>(c.Style);
        delete Side;
        delete Bar;
        delete Rest;
    }
}

TEST_F(TSplitterFixture, ABarWithNothingBesideItOrADragBackToTheStartTellsNoMove) {
    Split(Controls::alLeft);
    // A press and release on the spot leaves the size as it was, so OnMoved must stay silent.
    Drag(0);
    EXPECT_EQ(Moves.Count, 0);
    // With the side moved to the top, the left-aligned bar has no control of its own alignment
    // beside it. The drag that follows must then cope with a null ResizedControl.
    Side->SetAlign(Controls::alTop);
    EXPECT_EQ(Bar->ResizedControl(), nullptr);
    Drag(20);
    EXPECT_EQ(Moves.Count, 0);
}

TEST_F(TSplitterFixture, ABeveledBarTakesTheSchemesButtonColoursAtAnyScale) {
    Split(Controls::alLeft);
    Bar->SetBeveled(true);
    for (double scale : {1.0, 2.0}) {
        Form->SetDeviceScale(Graphics::TDeviceScale::OfFactor(scale));
        const int s = static_cast<int>(scale);
        for (Graphics::TColorScheme scheme : {Graphics::TColorScheme::Light, Graphics::TColorScheme::Dark}) {
            Graphics::SetColorScheme(scheme);
            const std::string what = "scale " + std::to_string(s) + " scheme " + std::to_string(static_cast<int>(scheme));
            // The bar covers 60 to 63 across: highlight at its first pixel, face in the middle and
            // shadow at its last. At scale 2 the columns read are 120, 122 and 125.
            EXPECT_EQ(PixelAt(60 * s, 70 * s), SystemPixel(Graphics::clBtnHighlight)) << what;
            EXPECT_EQ(PixelAt(61 * s, 70 * s), SystemPixel(Graphics::clBtnFace)) << what;
            EXPECT_EQ(PixelAt(63 * s - 1, 70 * s), SystemPixel(Graphics::clBtnShadow)) << what;
        }
    }
    // Puts the global scheme back so that later tests do not run in the dark one.
    Graphics::SetColorScheme(Graphics::TColorScheme::Light);
    EXPECT_EQ(Bar->DescribeAccessible().Role, Controls::TAccessibleRole::Separator);
}

TEST_F(TSplitterFixture, AFormFileKeepsOnlyWhatDiffersFromTheDefaults) {
    // Splitter1 names no alignment and still ends up as a left-hand bar, so alLeft is its default
    // and is not written back. Its height is read as 150 but written as 147, because Splitter2
    // takes 3 pixels along the bottom.
    const std::string written = ReadAndWriteBack(
        "  object Panel1: TPanel\n    Left = 0\n    Top = 0\n    Width = 60\n    Height = 150\n    Align = alLeft\n  end\n"
        "  object Splitter1: TSplitter\n    Left = 60\n    Top = 0\n    Width = 3\n    Height = 150\n  end\n"
        "  object Splitter2: TSplitter\n    Left = 0\n    Top = 147\n    Width = 200\n    Height = 3\n"
        "    Align = alBottom\n    Beveled = True\n    MinSize = 10\n    ResizeStyle = rsUpdate\n  end\n");
    // Splitter1 stands beside Panel1, above Splitter2.
    EXPECT_EQ(Testing::ObjectLines(written, "Splitter1"),
              (std::vector<std::string>{"Left = 60", "Top = 0", "Width = 3", "Height = 147"}))
        << written;
    // Each of the last four properties differs from its default, so all of them must survive the
    // round trip.
    EXPECT_EQ(Testing::ObjectLines(written, "Splitter2"),
              (std::vector<std::string>{"Left = 0", "Top = 147", "Width = 200", "Height = 3", "Align = alBottom",
                                        "Beveled = True", "MinSize = 10", "ResizeStyle = rsUpdate"}))
        << written;
    auto* bar = dynamic_cast<TSplitter*>(Form->FindComponent("Splitter1"));
    ASSERT_NE(bar, nullptr);
    // The file holds no link from the bar to the panel; the bar finds its neighbour from how the
    // two are aligned and placed.
    EXPECT_EQ(bar->ResizedControl(), Form->FindComponent("Panel1"));
}

}  // namespace
