// Scroll boxes on a headless form: bars shown only where the children reach past the box, scrolled
// through the input router by arrows, track and thumb, by the wheel and by Tab to a control out of
// view; the bars' pixels in both schemes and at scale 2; the form file and the screen reader's roles.
#include <gtest/gtest.h>

#include "forms/FreshComposition.h"
#include "stdctrls/ControlTestSupport.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/extctrls/Panel.h"
#include "vcl/extctrls/ScrollBox.h"

namespace {

using Extctrls::TPanel;
using Extctrls::TScrollBox;
constexpr int T = Extctrls::TScrollBoxBar::Thickness;

struct TScrollBoxFixture : Testing::TControlFixture {
    // 150 x 100 at (10, 10): with both bars, 134 x 84 of it shows the children.
    TScrollBox* Box = Place<TScrollBox>(10, 10, 150, 100);
    TPanel* Near = nullptr;
    TPanel* Far = nullptr;

    // Children reaching 260 across and 210 down.
    void Fill() {
        Near = Place<TPanel>(Box, 10, 10, 50, 30);
        Place<TPanel>(Box, 200, 40, 60, 30);
        Far = Place<TPanel>(Box, 20, 180, 40, 30);
    }
    // The wheel turned with the pointer near the box's top-left corner, over a child when one is
    // there, which leaves it to the box.
    void Wheel(int notches, bool shift) {
        Screens::TInputEvent event;
        event.Kind = Screens::TInputKind::Wheel;
        event.Window = Form->WindowId();
        event.Pos = {20, 20};
        event.Modifiers = shift ? Screens::ModShift : 0;
        event.WheelDelta = notches * Messages::WHEEL_DELTA;
        Forms::Application->DispatchInput(event);
    }
};

TEST_F(TScrollBoxFixture, BarsShowOnlyWhereTheChildrenReachPastTheBox) {
    struct Case {
        const char* What;
        Types::TRect Child;
        bool Horz, Vert;
    };
    const Case cases[] = {
        {"fits", {0, 0, 150, 100}, false, false},
        {"wider", {0, 0, 151, 50}, true, false},
        {"taller", {0, 0, 50, 101}, false, true},
        {"wider, and then too tall beside the bar", {0, 0, 151, 90}, true, true},
        {"taller, and then too wide beside the bar", {0, 0, 140, 101}, true, true},
    };
    for (const Case& c : cases) {
        auto* child = Place<TPanel>(Box, c.Child.Left, c.Child.Top, c.Child.Width(), c.Child.Height());
        Box->UpdateScrollBars();
        EXPECT_EQ(Box->HorzScrollBar()->Visible(), c.Horz) << c.What;
        EXPECT_EQ(Box->VertScrollBar()->Visible(), c.Vert) << c.What;
        EXPECT_EQ(Box->Controls(Box->ControlCount() - 1), Box->VertScrollBar()) << c.What << ": the bars stay on top";
        delete child;
        EXPECT_FALSE(Box->HorzScrollBar()->Visible() || Box->VertScrollBar()->Visible()) << c.What << ": gone with it";
    }
    Fill();
    Box->SetAutoScroll(false);
    EXPECT_FALSE(Box->HorzScrollBar()->Visible() || Box->VertScrollBar()->Visible()) << "AutoScroll off";
}

TEST_F(TScrollBoxFixture, ArrowsTrackAndThumbScrollTheChildren) {
    Fill();
    // Form coordinates of the vertical bar (x 144..160 in the box) and the horizontal one.
    const int vx = 10 + 150 - T / 2, hy = 10 + 100 - T / 2;
    struct Step {
        const char* What;
        Types::TPoint Down, Up;
        Types::TPoint Expected;
    };
    const Step steps[] = {
        {"down arrow", {vx, 10 + 84 - 4}, {vx, 10 + 84 - 4}, {0, 16}},
        {"down arrow again", {vx, 10 + 84 - 4}, {vx, 10 + 84 - 4}, {0, 32}},
        {"up arrow", {vx, 14}, {vx, 14}, {0, 16}},
        {"track below the thumb: a page", {vx, 10 + 84 - T - 2}, {vx, 10 + 84 - T - 2}, {0, 100}},
        {"track above the thumb: a page back", {vx, 10 + T + 1}, {vx, 10 + T + 1}, {0, 16}},
        {"right arrow", {10 + 134 - 4, hy}, {10 + 134 - 4, hy}, {16, 16}},
        {"track right of the thumb, to the end", {10 + 134 - T - 2, hy}, {10 + 134 - T - 2, hy}, {126, 16}},
    };
    for (const Step& step : steps) {
        Move(step.Down.X, step.Down.Y);
        Down(step.Down.X, step.Down.Y);
        Up(step.Up.X, step.Up.Y);
        EXPECT_EQ(Box->ScrollPos(), step.Expected) << step.What;
        EXPECT_EQ(Near->Left(), 10 - step.Expected.X) << step.What;
        EXPECT_EQ(Near->Top(), 10 - step.Expected.Y) << step.What;
        EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form)) << step.What;
    }
    // Dragging the thumb to the bottom scrolls to the end; the range is 210 for a view of 84.
    const Types::TRect thumb = Box->VertScrollBar()->ThumbRect();
    const int x = vx, y = 10 + (thumb.Top + thumb.Bottom) / 2;
    Move(x, y);
    Down(x, y);
    Move(x, y + 200);
    Up(x, y + 200);
    EXPECT_EQ(Box->ScrollPos().Y, 210 - 84);
    EXPECT_EQ(Far->Top() + Far->Height(), 84) << "the last child's bottom at the view's";
}

TEST_F(TScrollBoxFixture, TheWheelScrollsDownAndShiftScrollsAcrossWithinTheRange) {
    Fill();
    // Near stays under the pointer: it is as large as the box.
    Near->SetBounds(0, 0, 260, 210);
    struct Step {
        int Notches;
        bool Shift;
        Types::TPoint Expected;
    };
    const Step steps[] = {{-1, false, {0, 48}}, {-1, false, {0, 96}}, {-1, false, {0, 126}},
                          {2, false, {0, 30}},  {-2, true, {96, 30}}, {-5, true, {126, 30}}, {9, true, {0, 30}}};
    for (const Step& step : steps) {
        Wheel(step.Notches, step.Shift);
        EXPECT_EQ(Box->ScrollPos(), step.Expected) << step.Notches << (step.Shift ? " shifted" : "");
    }
}

TEST_F(TScrollBoxFixture, TabToAControlOutOfViewBringsItIntoView) {
    Fill();
    Near->SetTabStop(true);
    Far->SetTabStop(true);
    KeyStroke(Screens::TInputKind::KeyDown, Messages::VK_TAB);
    ASSERT_EQ(Form->Focus().Focused(), Near);
    EXPECT_EQ(Box->ScrollPos(), Types::TPoint(0, 0));
    KeyStroke(Screens::TInputKind::KeyDown, Messages::VK_TAB);
    ASSERT_EQ(Form->Focus().Focused(), Far);
    EXPECT_EQ(Box->ScrollPos(), Types::TPoint(0, 210 - 84)) << "as little as shows it whole";
    KeyStroke(Screens::TInputKind::KeyDown, Messages::VK_TAB);
    EXPECT_EQ(Box->ScrollPos(), Types::TPoint(0, 10)) << "back to the first, its top at the view's";
}

TEST_F(TScrollBoxFixture, TheBarsTakeTheSchemesButtonColoursAtAnyScale) {
    Fill();
    for (double scale : {1.0, 2.0}) {
        Form->SetDeviceScale(Graphics::TDeviceScale::OfFactor(scale));
        const int s = static_cast<int>(scale);
        for (Graphics::TColorScheme scheme : {Graphics::TColorScheme::Light, Graphics::TColorScheme::Dark}) {
            Graphics::SetColorScheme(scheme);
            const std::string what = "scale " + std::to_string(s) + " scheme " + std::to_string(static_cast<int>(scheme));
            const int barLeft = (10 + 150 - T) * s;
            // Raised as the scroll bar control's arrows are: a light outer edge, a highlight inside it.
            EXPECT_EQ(PixelAt(barLeft, 11 * s), SystemPixel(Graphics::cl3DLight)) << what << " the up arrow's edge";
            EXPECT_EQ(PixelAt(barLeft + s, 12 * s), SystemPixel(Graphics::clBtnHighlight)) << what << " the up arrow's light";
            EXPECT_EQ(PixelAt(barLeft + s, (10 + 60) * s), SystemPixel(Graphics::clScrollBar)) << what << " the track below the thumb";
            EXPECT_EQ(PixelAt(barLeft + 8 * s, (10 + T + 10) * s), SystemPixel(Graphics::clBtnFace)) << what << " the thumb";
            EXPECT_EQ(PixelAt((10 + 150 - 2) * s, (10 + 100 - 2) * s), SystemPixel(Graphics::clBtnFace)) << what << " the corner";
            EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form)) << what;
        }
    }
    Graphics::SetColorScheme(Graphics::TColorScheme::Light);
    Form->SetDeviceScale(Graphics::TDeviceScale::OfFactor(1));
    // Pressing the track below the thumb darkens it while held, as on the scroll bar control.
    const int barX = 10 + 150 - T / 2, trackY = 10 + 84 - T - 2;
    Move(barX, trackY);
    Down(barX, trackY);
    EXPECT_EQ(PixelAt(barX, trackY), SystemPixel(Graphics::cl3DDkShadow));
    Up(barX, trackY);
    EXPECT_EQ(PixelAt(barX, trackY), SystemPixel(Graphics::clScrollBar));
    EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form));
}

TEST_F(TScrollBoxFixture, AFormFileKeepsTheChildrenAndNotTheBars) {
    delete Box;
    const std::string written = ReadAndWriteBack(
        "  object ScrollBox1: TScrollBox\n    Left = 8\n    Top = 8\n    Width = 150\n    Height = 100\n"
        "    object Panel1: TPanel\n      Left = 10\n      Top = 180\n      Width = 40\n      Height = 30\n    end\n"
        "  end\n");
    auto* box = dynamic_cast<TScrollBox*>(Form->FindComponent("ScrollBox1"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->VertScrollBar()->Visible()) << "the range is known once the box is read";
    EXPECT_EQ(Testing::ObjectLines(written, "ScrollBox1"),
              (std::vector<std::string>{"Left = 8", "Top = 8", "Width = 150", "Height = 100", "object Panel1: TPanel",
                                        "Left = 10", "Top = 180", "Width = 40", "Height = 30"}))
        << written;
}

TEST_F(TScrollBoxFixture, AScreenReaderReadsAScrollPaneWithItsScrollBars) {
    Fill();
    EXPECT_EQ(Box->DescribeAccessible().Role, Controls::TAccessibleRole::ScrollPane);
    EXPECT_EQ(Box->VertScrollBar()->DescribeAccessible().Role, Controls::TAccessibleRole::ScrollBar);
    EXPECT_EQ(Box->VertScrollBar()->Parent(), Box);
}

}  // namespace
