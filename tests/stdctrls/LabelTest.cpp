// Labels on a headless form: the accelerator that focuses FocusControl, sizing to the caption,
// where alignment, layout and reading order put the text, transparency, the form file and the
// screen reader's role.
#include <gtest/gtest.h>

#include "stdctrls/ControlTestSupport.h"
#include "rtl/Module.h"
#include "vcl/controls/WinControl.h"
#include "vcl/stdctrls/Label.h"

namespace {

using Stdctrls::TLabel;

// A windowed control that asks for the focus, for a label to name, in code and in form files.
class TFocusTarget : public Controls::TWinControl {
    ZAQ_DECLARE_CLASS(TFocusTarget)
public:
    // The tab stop is set here, so that a target made by a form file has it as well as one made in
    // code.
    explicit TFocusTarget(Classes::TComponent* owner) : Controls::TWinControl(owner) { SetTabStop(true); }
};
ZAQ_IMPLEMENT_CREATABLE(TFocusTarget, Controls::TWinControl, "Tests", nullptr)
const bool Registered = [] {
    // Runs before the tests, as the initialiser of a constant. The form file below names
    // TFocusTarget by its class name, which can be found only once the class is registered.
    Classes::RegisterClass(&TFocusTarget::StaticClass());
    return true;
}();

// The label covers (10, 10) to (110, 50) until a test moves it, and the target lies below, clear
// of it.
struct TLabelFixture : Testing::TControlFixture {
    TLabel* Label = Place<TLabel>(10, 10, 100, 40);
    TFocusTarget* Target = Place<TFocusTarget>(10, 80, 50, 20);

    TLabelFixture() {
        // The form's colour is the background that the ink and the transparent label are measured
        // against.
        Form->SetColor(Graphics::clBtnFace);
        Label->SetCaption("&Name");
        Label->SetFocusControl(Target);
    }
};

TEST_F(TLabelFixture, ItsAcceleratorFocusesTheFocusControlUnlessSomethingStandsInTheWay) {
    struct Case {
        const char* What;
        // A plain function pointer, so the lambdas capture nothing and get the fixture passed in.
        void (*Arrange)(TLabelFixture&);
        bool Focuses;
    };
    const Case cases[] = {
        {"as it is", [](TLabelFixture&) {}, true},
        {"no focus control", [](TLabelFixture& f) { f.Label->SetFocusControl(nullptr); }, false},
        {"accelerators not shown", [](TLabelFixture& f) { f.Label->SetShowAccelChar(false); }, false},
        {"label disabled", [](TLabelFixture& f) { f.Label->SetEnabled(false); }, false},
        {"target cannot take the focus", [](TLabelFixture& f) { f.Target->SetEnabled(false); }, false},
        {"target freed", [](TLabelFixture& f) { delete f.Target; }, false},
    };
    // Each case starts from a label that would focus its target; the freed target comes last.
    for (const Case& c : cases) {
        Form->Focus().SetFocused(nullptr);
        Label->SetEnabled(true);
        Label->SetShowAccelChar(true);
        // Uses the fixture's own pointer, which is good only until a case frees the target; a case
        // added after that one would hand a freed control to the label.
        Label->SetFocusControl(Target);
        Target->SetEnabled(true);
        c.Arrange(*this);
        Key(U'n', true);
        const Controls::TControl* focused = Form->Focus().Focused();
        // Only whether something has the focus is compared here, as after the last case there is
        // no target left to compare with.
        EXPECT_EQ(focused != nullptr, c.Focuses) << c.What;
        if (c.Focuses) {
            EXPECT_EQ(focused, Target) << c.What;
        }
    }
}

TEST_F(TLabelFixture, AutoSizeFitsTheCaptionKeepingTheEdgeItsAlignmentHangsFrom) {
    // AutoSize is off while the bounds are set, so that 300 by 5 really stands; turning it on then
    // has to shrink the width and grow the height.
    Label->SetAutoSize(false);
    Label->SetBounds(100, 10, 300, 5);
    Label->SetAutoSize(true);
    const Types::TRect fitted = Label->BoundsRect();
    EXPECT_EQ(fitted.Left, 100);
    EXPECT_GT(fitted.Width(), 20);
    EXPECT_LT(fitted.Width(), 80);
    EXPECT_GE(fitted.Height(), 12);

    // Set before the caption changes, since the alignment decides which edge stays put when the
    // label is resized. The longer caption then moves Left and keeps Right.
    Label->SetAlignment(Stdctrls::taRightJustify);
    Label->SetCaption("&Name and more");
    EXPECT_EQ(Label->BoundsRect().Right, fitted.Right) << "a right-aligned label grows to the left";
    EXPECT_GT(Label->Width(), fitted.Width());

    // Wrapped, it stays within its width (taking its widest line) and grows a line down.
    Label->SetWordWrap(true);
    // The width for wrapping is that of "Name" alone, so the four words cannot stand on one line.
    Label->SetWidth(fitted.Width());
    Label->SetCaption("one two three four");
    EXPECT_LE(Label->Width(), fitted.Width());
    // fitted.Height() is the height of one line, so this asks for at least two.
    EXPECT_GE(Label->Height(), 2 * fitted.Height());

    // An empty caption still takes a line.
    Label->SetCaption("");
    // Otherwise an empty label would shrink to nothing and its neighbours would have no line to go
    // by.
    EXPECT_EQ(Label->Height(), fitted.Height());
}

TEST_F(TLabelFixture, AlignmentLayoutAndReadingOrderPlaceTheText) {
    struct Case {
        Stdctrls::TAlignment Alignment;
        Stdctrls::TTextLayout Layout;
        Controls::TBiDiMode BiDi;
        const char* Horizontal;  // left, centre, right third of the label
        const char* Vertical;
    };
    const Case cases[] = {
        {Stdctrls::taLeftJustify, Stdctrls::tlTop, Controls::bdLeftToRight, "left", "top"},
        {Stdctrls::taCenter, Stdctrls::tlCenter, Controls::bdLeftToRight, "centre", "centre"},
        {Stdctrls::taRightJustify, Stdctrls::tlBottom, Controls::bdLeftToRight, "right", "bottom"},
        // Right-to-left alignment mirrors left and right.
        {Stdctrls::taLeftJustify, Stdctrls::tlTop, Controls::bdRightToLeft, "right", "top"},
        {Stdctrls::taRightJustify, Stdctrls::tlTop, Controls::bdRightToLeft, "left", "top"},
    };
    // Sorts by the middle of the ink, not its edges, so the width of the letters does not matter.
    // With a size of 150, a middle below 50 is "left" and from 100 on "right".
    auto third = [](int from, int to, int size) {
        const int middle = (from + to) / 2;
        return middle < size / 3 ? "left" : middle >= 2 * size / 3 ? "right" : "centre";
    };
    for (const Case& c : cases) {
        // With AutoSize on, the label would shrink to its caption and leave no room for alignment
        // to show.
        Label->SetAutoSize(false);
        Label->SetBounds(10, 10, 150, 60);
        Label->SetCaption("Mid");
        Label->SetAlignment(c.Alignment);
        Label->SetLayout(c.Layout);
        Label->SetBiDiMode(c.BiDi);
        const Types::TRect ink = InkBox(Label->BoundsRect(), Graphics::clBtnFace);
        // Ends the test when nothing was drawn, as the position of an empty box would mean
        // nothing.
        ASSERT_FALSE(ink.IsEmpty());
        // 10 is the label's own left edge; taking it off gives positions within the label.
        EXPECT_STREQ(third(ink.Left - 10, ink.Right - 10, 150), c.Horizontal) << c.Horizontal << "/" << c.Vertical;
        const char* vertical = third(ink.Top - 10, ink.Bottom - 10, 60);
        // The same helper serves the vertical, so its "left" stands for top and its "right" for
        // bottom. The std::string makes the comparison one of contents and not of pointers.
        EXPECT_STREQ(vertical == std::string("left") ? "top" : vertical == std::string("right") ? "bottom" : "centre",
                     c.Vertical)
            << c.Horizontal << "/" << c.Vertical;
    }
}

TEST_F(TLabelFixture, AnOpaqueLabelFillsItsColourATransparentOneLeavesWhatLiesBelow) {
    Label->SetAutoSize(false);
    // No text, so that the pixel at (15, 15), five in from the label's corner, can show only a
    // background.
    Label->SetCaption("");
    Label->SetColor(Graphics::clYellow);
    EXPECT_EQ(PixelAt(15, 15), SystemPixel(Graphics::clYellow));
    EXPECT_TRUE(Label->IsOpaque());
    Label->SetTransparent(true);
    EXPECT_EQ(PixelAt(15, 15), SystemPixel(Graphics::clBtnFace));
    EXPECT_FALSE(Label->IsOpaque());
    Controls::TLookKey key;
    EXPECT_FALSE(Label->LookKey(key)) << "what it shows depends on what lies below";
}

TEST_F(TLabelFixture, ADisabledCaptionIsEmbossedInTheSchemesButtonColours) {
    for (Graphics::TColorScheme scheme : {Graphics::TColorScheme::Light, Graphics::TColorScheme::Dark}) {
        Graphics::SetColorScheme(scheme);
        // Large enough for strokes of full coverage, where the colours show unblended.
        Label->Font()->SetSize(28);
        // Relies on wide strokes: on thin ones smoothing would blend the two colours, and the
        // exact comparison below would find neither.
        Label->SetCaption("W");
        Label->SetEnabled(false);
        const Graphics::TPixelImage& image = Painted();
        bool highlight = false, shadow = false;
        for (int y = 10; y < 10 + Label->Height(); ++y)
            for (int x = 10; x < 10 + Label->Width(); ++x) {
                // Gathered over the whole label, as an embossed caption shows the two colours in
                // different places. The mask leaves out the top byte.
                highlight |= (image.Pixel(x, y) & 0x00FFFFFF) == SystemPixel(Graphics::clBtnHighlight);
                shadow |= (image.Pixel(x, y) & 0x00FFFFFF) == SystemPixel(Graphics::clBtnShadow);
            }
        EXPECT_TRUE(highlight && shadow) << static_cast<int>(scheme);
    }
    // The scheme belongs to the whole program, so later tests would otherwise run in the dark one.
    Graphics::SetColorScheme(Graphics::TColorScheme::Light);
}

TEST_F(TLabelFixture, AFormFileKeepsWhatDiffersFromTheDefaultsOnly) {
    // Both of the fixture's controls go, so that the written form holds only the file's objects.
    // Neither pointer may be used after this.
    delete Label;
    delete Target;
    // Label1 names Panel1 before the file has declared it, so the reference has to be settled once
    // all objects are read.
    const std::string written = ReadAndWriteBack(
        "  object Label1: TLabel\n    Left = 8\n    Top = 8\n    Width = 120\n    Height = 30\n"
        "    Alignment = taCenter\n    AutoSize = False\n    Caption = '&Find what:'\n    FocusControl = Panel1\n"
        "    Transparent = True\n    Layout = tlCenter\n    WordWrap = True\n  end\n"
        "  object Label2: TLabel\n    Left = 8\n    Top = 50\n    Width = 38\n    Height = 13\n"
        "    Caption = 'Label2'\n  end\n"
        "  object Panel1: TFocusTarget\n  end\n");
    const std::vector<std::string> first = Testing::ObjectLines(written, "Label1");
    const std::vector<std::string> expected{"Left = 8",           "Top = 8",          "Width = 120",
                                            "Height = 30",        "Alignment = taCenter", "AutoSize = False",
                                            "Caption = '&Find what:'", "FocusControl = Panel1", "Transparent = True",
                                            "Layout = tlCenter",  "WordWrap = True"};
    // Compares the lines in order, so a property written in another place fails as well as one
    // missing.
    EXPECT_EQ(first, expected) << written;
    const std::vector<std::string> second = Testing::ObjectLines(written, "Label2");
    // Left, Top, Width, Height and Caption: AutoSize, Alignment and the rest are at their defaults
    // and left out.
    EXPECT_EQ(second.size(), 5u) << written;
}

TEST_F(TLabelFixture, AScreenReaderReadsALabelByItsCaption) {
    const Controls::TAccessibleDescription description = Label->DescribeAccessible();
    EXPECT_EQ(description.Role, Controls::TAccessibleRole::Label);
    // The ampersand only marks the accelerator and must not be read out.
    EXPECT_EQ(description.Name, "Name");
}

// As a mnemonic label names its entry: the control a label focuses is read by the label's caption.
TEST_F(TLabelFixture, TheControlALabelFocusesIsReadByTheLabelsCaptionWhileItIsTheLabels) {
    // Asks the target anew at each call, so a name that was kept from before would show.
    const auto name = [this] { return Target->DescribeAccessible().Name; };
    EXPECT_EQ(name(), "Name");
    // The target itself is not touched: a new caption has to reach it through the label.
    Label->SetCaption("&Surname");
    EXPECT_EQ(name(), "Surname");

    TLabel* other = Place<TLabel>(10, 120, 100, 20);
    other->SetCaption("Other");
    other->SetFocusControl(Target);
    // Two labels now point at the target, and the one that claimed it last names it.
    EXPECT_EQ(name(), "Other");
    // The label it no longer is leaves the name alone; the label that names it takes it along.
    Label->SetFocusControl(nullptr);
    // Label had already lost the target to the other one, so letting go of it must not clear the
    // other's name.
    EXPECT_EQ(name(), "Other");
    delete other;
    // Empty, not "Surname": Label let go of the target above, so there is none to fall back to.
    EXPECT_EQ(name(), "");
    Target->SetHint("a hint");
    // The hint names the control only when no label does.
    EXPECT_EQ(name(), "a hint");
}

}  // namespace
