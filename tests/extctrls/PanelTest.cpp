// Panels on a headless form: the aligned children placed within the bevels and the border, the
// bevels' colours in both schemes and at scale 2, the caption's place, children composed over
// the face, the form file and the screen reader's role.
#include <gtest/gtest.h>

#include "forms/FreshComposition.h"
#include "stdctrls/ControlTestSupport.h"
#include "vcl/extctrls/Panel.h"
#include "vcl/stdctrls/Label.h"

namespace {

using Extctrls::TPanel;

// A control of one look that leaves most of its area to what lies below: its kept looks hold the
// face of the panel under it.
class TMarkControl : public Controls::TGraphicControl {
public:
    using Controls::TGraphicControl::TGraphicControl;
    // Returns true without touching the key, so the key says nothing of what lies below. A kept
    // look that includes the old face must therefore be renewed for some other reason than a
    // changed key.
    bool LookKey(Controls::TLookKey& key) const override { return true; }

protected:
    // Fills just a 3 by 3 corner; the rest of the control's area is left as it was, which is where
    // a stale face would show.
    void Paint() override {
        Canvas()->Brush().SetColor(Graphics::clRed);
        Canvas()->FillRect({0, 0, 3, 3});
    }
};

// Each test starts with a panel that covers 10 to 190 across and 10 to 130 down on the form.
// Points read from the form's pixels therefore carry an offset of 10 against coordinates inside
// the panel.
struct TPanelFixture : Testing::TControlFixture {
    TPanel* Panel = Place<TPanel>(10, 10, 180, 120);
};

TEST_F(TPanelFixture, AlignedChildrenShareWhatTheBevelsAndTheBorderLeave) {
    Panel->SetBorderWidth(2);
    Panel->SetBevelInner(Extctrls::bvLowered);
    Panel->SetBevelWidth(2);  // outer 2 + border 2 + inner 2
    struct Child {
        Controls::TAlign Align;
        Types::TRect Expected;  // left, top, right, bottom in the panel
    };
    // The frame of 6 leaves 6 to 174 across and 6 to 114 down. Top takes 20 and bottom 10 over the
    // full width, leaving 26 to 104 down; left then takes 30 and right 15 of that height, and the
    // client child gets 36 to 159.
    const Child children[] = {
        {Controls::alTop, {6, 6, 174, 26}},     {Controls::alBottom, {6, 104, 174, 114}},
        {Controls::alLeft, {6, 26, 36, 104}},   {Controls::alRight, {159, 26, 174, 104}},
        {Controls::alClient, {36, 26, 159, 104}},
    };
    std::vector<Controls::TControl*> placed;
    for (const Child& child : children) {
        // Alignment keeps a child's thickness and stretches its other side, so only the height
        // counts for top and bottom and only the width for left and right.
        auto* control = Place<TPanel>(Panel, 0, 0, 30, child.Align == Controls::alBottom ? 10 : 20);
        if (child.Align == Controls::alRight) control->SetWidth(15);
        control->SetAlign(child.Align);
        placed.push_back(control);
    }
    // Checked only once all children are in place, since each one added changes the room left for
    // the others.
    for (std::size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(placed[i]->BoundsRect(), children[i].Expected) << static_cast<int>(children[i].Align);

    // A thinner frame and a wider panel place them again.
    Panel->SetBevelInner(Extctrls::bvNone);
    Panel->SetWidth(200);
    // Without the inner bevel the frame is 2 + 2 = 4, and the panel is now 200 wide, so the top
    // child runs from 4 to 196.
    EXPECT_EQ(placed[0]->BoundsRect(), Types::TRect(4, 4, 196, 24));
    // Left is 4 + 30 = 34, top 4 + 20 = 24, right 196 - 15 = 181 and bottom 120 - 4 - 10 = 106.
    EXPECT_EQ(placed[4]->BoundsRect(), Types::TRect(34, 24, 181, 106));
}

TEST_F(TPanelFixture, BevelsTakeTheSchemesButtonColoursInWholeDevicePixels) {
    struct Case {
        Extctrls::TBevelCut Outer;
        Graphics::TColor TopLeft, BottomRight;
    };
    // A raised edge is light at the top left and dark at the bottom right, and a lowered one swaps
    // the two. bvSpace draws both in the face colour, so its edge cannot be told from the inside.
    const Case cases[] = {
        {Extctrls::bvRaised, Graphics::clBtnHighlight, Graphics::clBtnShadow},
        {Extctrls::bvLowered, Graphics::clBtnShadow, Graphics::clBtnHighlight},
        {Extctrls::bvSpace, Graphics::clBtnFace, Graphics::clBtnFace},
    };
    for (double scale : {1.0, 2.0}) {
        Form->SetDeviceScale(Graphics::TDeviceScale::OfFactor(scale));
        for (Graphics::TColorScheme scheme : {Graphics::TColorScheme::Light, Graphics::TColorScheme::Dark}) {
            Graphics::SetColorScheme(scheme);
            for (const Case& c : cases) {
                Panel->SetBevelOuter(c.Outer);
                const int s = static_cast<int>(scale);
                // The panel's edges in device pixels. Right and bottom name the last pixel inside,
                // hence the - 1: at scale 2 the panel runs from 20 to 379 across and from 20 to
                // 259 down.
                const int left = 10 * s, top = 10 * s, right = 190 * s - 1, bottom = 130 * s - 1;
                const std::string what = "scale " + std::to_string(scale) + " scheme " +
                                         std::to_string(static_cast<int>(scheme)) + " bevel " +
                                         std::to_string(static_cast<int>(c.Outer));
                // Walks through the whole thickness of the bevel, so at scale 2 both columns 20
                // and 21 must have the colour. The samples lie 20 units along each side, away from
                // the corners where two colours meet.
                for (int d = 0; d < s; ++d) {
                    EXPECT_EQ(PixelAt(left + d, top + 20 * s), SystemPixel(c.TopLeft)) << what;
                    EXPECT_EQ(PixelAt(left + 20 * s, top + d), SystemPixel(c.TopLeft)) << what;
                    EXPECT_EQ(PixelAt(right - d, top + 20 * s), SystemPixel(c.BottomRight)) << what;
                    EXPECT_EQ(PixelAt(left + 20 * s, bottom - d), SystemPixel(c.BottomRight)) << what;
                }
                // The first pixel past the bevel must already be face, which catches a bevel drawn
                // too thick.
                EXPECT_EQ(PixelAt(left + s, top + 20 * s), SystemPixel(Graphics::clBtnFace)) << what << " inside";
            }
        }
    }
    // The colour scheme is global and outlives this form, so it is put back for the tests that run
    // afterwards.
    Graphics::SetColorScheme(Graphics::TColorScheme::Light);
}

TEST_F(TPanelFixture, TheCaptionSitsOnTheMiddleLineWhereItsAlignmentAndReadingOrderSay) {
    struct Case {
        Stdctrls::TAlignment Alignment;
        Controls::TBiDiMode BiDi;
        int From, To;  // where the ink's middle may lie, across the panel
    };
    // Right-to-left reading mirrors the alignment: left-justified text must then lie in the same
    // range, 140 to 180, as right-justified text does otherwise.
    const Case cases[] = {
        {Stdctrls::taCenter, Controls::bdLeftToRight, 80, 100},
        {Stdctrls::taLeftJustify, Controls::bdLeftToRight, 0, 40},
        {Stdctrls::taRightJustify, Controls::bdLeftToRight, 140, 180},
        {Stdctrls::taLeftJustify, Controls::bdRightToLeft, 140, 180},
    };
    Panel->SetCaption("Panel");
    for (const Case& c : cases) {
        Panel->SetAlignment(c.Alignment);
        Panel->SetBiDiMode(c.BiDi);
        // The search area is 2 pixels inside the panel on each side, so that the bevel is not
        // taken for ink.
        const Types::TRect ink = InkBox({12, 12, 188, 128}, Graphics::clBtnFace);
        ASSERT_FALSE(ink.IsEmpty());
        // Takes the middle of the ink and subtracts the panel's offset of 10. The expected 60
        // below is half of the panel's height of 120.
        const int across = (ink.Left + ink.Right) / 2 - 10, down = (ink.Top + ink.Bottom) / 2 - 10;
        EXPECT_GE(across, c.From) << static_cast<int>(c.Alignment);
        EXPECT_LE(across, c.To) << static_cast<int>(c.Alignment);
        EXPECT_NEAR(down, 60, 3);
    }
}

TEST_F(TPanelFixture, ChildrenAreComposedOverTheFaceAndAChangedFaceReachesThem) {
    auto* label = Place<Stdctrls::TLabel>(Panel, 5, 5, 60, 20);
    label->SetCaption("On top");
    auto* clear = Place<Stdctrls::TLabel>(Panel, 5, 60, 60, 20);
    clear->SetCaption("Clear");
    clear->SetTransparent(true);
    auto* mark = Place<TMarkControl>(Panel, 40, 40, 100, 40);
    Panel->SetCaption("Panel");
    // Painted twice, so that looks are kept; then the face changes under them.
    for (int i = 0; i < 3; ++i) {
        mark->Repaint();
        Painted();
    }
    // The empty caption checks that the old text also disappears where children lie over it.
    for (const char* caption : {"Other", ""}) {
        Panel->SetCaption(caption);
        EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form)) << caption;
    }
    for (Graphics::TColor color : {Graphics::clYellow, Graphics::clBlue}) {
        Panel->SetColor(color);
        EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form));
        // The point is 58 across and 1 down in a label 60 wide, close to its top right corner and
        // clear of its short text, so only the background can show there.
        EXPECT_EQ(PixelAt(10 + 5 + 58, 10 + 60 + 1), SystemPixel(color)) << "a transparent label shows the face";
    }
    // Blue is the last colour the loop set. The opaque label was never given a colour itself, so
    // this one must have come from the panel.
    EXPECT_EQ(PixelAt(10 + 5 + 58, 10 + 5 + 18), SystemPixel(Graphics::clBlue)) << "an opaque label takes its parent's colour";
}

TEST_F(TPanelFixture, AFormFileKeepsWhatDiffersFromTheDefaultsAndTheChildrenInside) {
    // The fixture's own panel has to go first, or it would be written back along with the objects
    // read here. Panel must not be used after this.
    delete Panel;
    const std::string written = ReadAndWriteBack(
        "  object Panel1: TPanel\n    Left = 0\n    Top = 0\n    Width = 200\n    Height = 41\n"
        "    Align = alTop\n    BevelInner = bvLowered\n    BorderWidth = 3\n    Caption = 'Tools'\n"
        "    object Label1: TLabel\n      Left = 8\n      Top = 8\n      Width = 30\n      Height = 13\n"
        "      Caption = 'Inside'\n    end\n  end\n"
        "  object Panel2: TPanel\n    Left = 0\n    Top = 60\n    Width = 185\n    Height = 41\n"
        "    Caption = 'Panel2'\n  end\n");
    const std::vector<std::string> expected{"Left = 0",          "Top = 0",         "Width = 200",
                                            "Height = 41",       "Align = alTop",   "BevelInner = bvLowered",
                                            "BorderWidth = 3",   "Caption = 'Tools'", "object Label1: TLabel",
                                            "Left = 8",          "Top = 8",         "Width = 38"};
    std::vector<std::string> first = Testing::ObjectLines(written, "Panel1");
    first.resize(std::min(first.size(), expected.size()));
    // The panel's own eight properties come before its children, so the label's object line is the
    // ninth.
    EXPECT_EQ(first[8], expected[8]) << written;
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 8),
              std::vector<std::string>(expected.begin(), expected.begin() + 8))
        << written;
    // The five are Left, Top, Width, Height and Caption. The caption is written although it equals
    // the component's name.
    EXPECT_EQ(Testing::ObjectLines(written, "Panel2").size(), 5u) << "Color and ParentColor are defaults\n" << written;
    auto* label = dynamic_cast<Stdctrls::TLabel*>(Form->FindComponent("Label1"));
    ASSERT_NE(label, nullptr);
    // The form finds the label by name, yet its parent is the panel: being found through the form
    // and being placed inside a panel are separate relations.
    EXPECT_EQ(label->Parent(), Form->FindComponent("Panel1"));
}

TEST_F(TPanelFixture, AScreenReaderReadsAPanelByItsCaption) {
    // The ampersand marks the access key and is not part of the name read aloud.
    Panel->SetCaption("&Options");
    const Controls::TAccessibleDescription description = Panel->DescribeAccessible();
    EXPECT_EQ(description.Role, Controls::TAccessibleRole::Panel);
    EXPECT_EQ(description.Name, "Options");
}

}  // namespace
