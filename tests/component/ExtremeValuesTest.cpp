// Picture buttons read from a form file with positions, sizes, margins and offsets at the integer
// extremes: they paint (headless), hover and press without undefined behaviour, and the form
// written back holds every value as it was read.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ButtonFixture.h"
#include "ButtonGlyph.h"
#include "FormTextLines.h"
#include "rtl/Reader.h"
#include "rtl/TextFormParser.h"
#include "rtl/Writer.h"
#include "vcl/controls/Messages.h"
#include "vcl/graphics/PixelImage.h"

namespace {

using namespace Zaqbutton;
using Testing::TPic;

// The values of one button in a form file.
struct TExtremeCase {
    const char* Name;
    int Left, Top, Width, Height;
    int Margin, Spacing, CaptionMargin, DownImageOffset, DownImageRightOffset;
    const char* Layout;
    bool Flat, Stretch, Proportional, Center, Enabled;
};

constexpr int Max = INT_MAX;
constexpr int Min = INT_MIN;

const TExtremeCase Cases[] = {
    {"AllAtMax", Max, Max, Max, Max, Max, Max, Max, Max, Max, "blGlyphLeft", false, false, false, false, true},
    {"AllAtMin", Min, Min, Min, Min, Min, Min, Min, Min, Min, "blGlyphRight", false, true, false, false, true},
    {"AllMinusOne", -1, -1, -1, -1, -1, -1, -1, -1, -1, "blGlyphTop", true, false, true, true, true},
    {"AllZero", 0, 0, 0, 0, 0, 0, 0, 0, 0, "blGlyphBottom", false, false, false, true, true},
    {"HugeFromTheCorner", 0, 0, Max, Max, Max, Min, Min, Min, Max, "blGlyphRight", false, true, true, false, true},
    {"HugeFromTheFarCorner", Min, Min, Max, Max, -1, -1, Max, Max, Min, "blGlyphTop", false, false, false, true, true},
    {"WrapsPastTheRight", Max, 10, Max, 30, 0, Max, 1, Min, Max, "blGlyphBottom", true, true, false, false, true},
    {"SmallWithHugeMargins", 10, 10, 40, 30, Max, Max, Min, Max, Min, "blGlyphLeft", false, true, true, true, true},
    {"SmallDisabled", 60, 40, 40, 30, Max, -1, Max, Min, Max, "blGlyphLeft", true, false, true, true, false},
    {"SharedThirdsAtMax", -5, -5, Max, 20, -1, -1, 0, Max, Max, "blGlyphLeft", false, false, true, false, true},
};

std::string Line(const std::string& name, int value) { return name + " = " + std::to_string(value); }
std::string Line(const std::string& name, bool value) { return name + " = " + (value ? "True" : "False"); }

// The button's lines for the table's properties, in published order, defaults left out as the
// writer leaves them out.
std::vector<std::string> TableLines(const TExtremeCase& c) {
    std::vector<std::string> lines{Line("Left", c.Left), Line("Top", c.Top), Line("Width", c.Width),
                                   Line("Height", c.Height)};
    if (!c.Enabled) lines.push_back(Line("Enabled", false));
    if (c.Flat) lines.push_back(Line("Flat", true));
    if (std::string(c.Layout) != "blGlyphLeft") lines.push_back(std::string("Layout = ") + c.Layout);
    if (c.Margin != -1) lines.push_back(Line("Margin", c.Margin));
    if (c.Spacing != 4) lines.push_back(Line("Spacing", c.Spacing));
    if (c.Stretch) lines.push_back(Line("Stretch", true));
    if (c.Center) lines.push_back(Line("Center", true));
    if (c.Proportional) lines.push_back(Line("Proportional", true));
    if (c.CaptionMargin != 0) lines.push_back(Line("CaptionMargin", c.CaptionMargin));
    if (c.DownImageOffset != 1) lines.push_back(Line("DownImageOffset", c.DownImageOffset));
    if (c.DownImageRightOffset != 0) lines.push_back(Line("DownImageRightOffset", c.DownImageRightOffset));
    return lines;
}

// What the controls keep of the values: a size below 0 is 0, and a margin below -1 is refused.
TExtremeCase Kept(TExtremeCase c) {
    c.Width = std::max(c.Width, 0);
    c.Height = std::max(c.Height, 0);
    if (c.Margin < -1) c.Margin = -1;
    return c;
}

bool IsTableProperty(const std::string& name) {
    for (const char* p : {"Left", "Top", "Width", "Height", "Enabled", "Flat", "Layout", "Margin", "Spacing", "Stretch",
                          "Center", "Proportional", "CaptionMargin", "DownImageOffset", "DownImageRightOffset"})
        if (name == p) return true;
    return false;
}

// The table's property lines of one object in a written form.
std::vector<std::string> WrittenTableLines(const std::string& text, const std::string& name) {
    std::vector<std::string> lines;
    for (const std::string& line : Testing::ObjectLines(text, name)) {
        const auto at = line.find(" = ");
        if (at != std::string::npos && IsTableProperty(line.substr(0, at))) lines.push_back(line);
    }
    return lines;
}

// The lines of a binary property as the writer stores it, from "Name = {" to its closing brace.
std::string StoredBlock(const std::string& text, const std::string& name) {
    const std::size_t start = text.rfind('\n', text.find(name + " = {")) + 1;
    const std::size_t end = text.find('}', start);
    return text.substr(start, end + 1 - start) + "\n";
}

const Graphics::TPixel NormalColour = Graphics::MakePixel(200, 40, 40);

// A glyph of two frames and the four state pictures, as a form file stores them.
std::string PictureBlocks() {
    Forms::TForm holder(nullptr);
    auto* b = new TZAQButton(&holder);
    b->SetName("Holder");
    b->SetParent(&holder);
    Graphics::TBitmap glyph;
    glyph.SetSize(16, 8);
    glyph.MutableImage().Fill(Graphics::MakePixel(0, 0, 160));
    glyph.MutableImage().SetPixel(0, 7, Graphics::MakePixel(128, 128, 0));
    glyph.Modified();
    b->SetGlyph(&glyph);
    b->SetPictureNormal(Testing::KeyedPicture(12, 6, NormalColour).get());
    b->SetPictureOver(Testing::KeyedPicture(12, 7, Graphics::MakePixel(10, 200, 10)).get());
    b->SetPictureClick(Testing::StatePicture(TPic::Click).get());
    b->SetPictureDisable(Testing::StatePicture(TPic::Disable).get());
    const std::string text = Classes::ComponentToText(&holder);
    std::string blocks = StoredBlock(text, "Glyph.Data");
    for (const char* name : {"PictureNormal.Data", "PictureOver.Data", "PictureClick.Data", "PictureDisable.Data"})
        blocks += StoredBlock(text, name);
    return blocks;
}

std::string ButtonName(std::size_t index) { return "ZAQButton" + std::to_string(index + 1); }

std::string FormText() {
    const std::string pictures = PictureBlocks();
    // Visible: the form opens its window on the headless screen as soon as it is read.
    std::string text =
        "object ExtremesForm: TForm\n  Left = 100\n  Top = 50\n  Width = 200\n  Height = 150\n  Visible = True\n";
    for (std::size_t i = 0; i < std::size(Cases); ++i) {
        text += "  object " + ButtonName(i) + ": TZAQButton\n";
        for (const std::string& line : TableLines(Cases[i])) text += "    " + line + "\n";
        text += "    Caption = '&Go there'\n" + pictures + "  end\n";
    }
    return text + "end\n";
}

class ExtremeValues : public Testing::TFormFixture {
protected:
    TZAQButton* Button(std::size_t index) const {
        return dynamic_cast<TZAQButton*>(Form->FindComponent(ButtonName(index)));
    }
    // Enter, press, move, release and leave through the button's own messages, with a paint after
    // each: most of these buttons lie where no pointer reaches.
    void HoverAndPress(TZAQButton& b) {
        for (int round = 0; round < 2; ++round) {
            b.Perform(Messages::CM_MOUSEENTER, 0, 0);
            Forms::Application->PaintPendingForms();
            b.Perform(Messages::WM_LBUTTONDOWN, Messages::MK_LBUTTON, Messages::PointToLParam(1, 1));
            Forms::Application->PaintPendingForms();
            b.Perform(Messages::WM_MOUSEMOVE, Messages::MK_LBUTTON, Messages::PointToLParam(-1, -1));
            b.Perform(Messages::WM_MOUSEMOVE, Messages::MK_LBUTTON, Messages::PointToLParam(2, 2));
            Forms::Application->PaintPendingForms();
            b.Perform(Messages::WM_LBUTTONUP, 0, Messages::PointToLParam(2, 2));
            b.Perform(Messages::CM_MOUSELEAVE, 0, 0);
            Forms::Application->PaintPendingForms();
        }
    }
    // The button painted on its own at a few places of a small target, in each of its looks.
    static void PaintAlone(TZAQButton& b) {
        Graphics::TPixelImage image(48, 32);
        for (const Types::TPoint origin : {Types::TPoint{0, 0}, Types::TPoint{-7, 5}, Types::TPoint{40, 30}}) {
            b.PaintTo(image, origin, {0, 0, image.Width(), image.Height()});
            b.Perform(Messages::CM_MOUSEENTER, 0, 0);
            b.PaintTo(image, origin, {0, 0, image.Width(), image.Height()});
            b.Perform(Messages::WM_LBUTTONDOWN, Messages::MK_LBUTTON, Messages::PointToLParam(0, 0));
            b.PaintTo(image, origin, {0, 0, image.Width(), image.Height()});
            b.Perform(Messages::WM_LBUTTONUP, 0, Messages::PointToLParam(0, 0));
            b.Perform(Messages::CM_MOUSELEAVE, 0, 0);
        }
    }
};

TEST_F(ExtremeValues, ReadPaintedHoveredAndPressedTheFormWritesBackAsRead) {
    const std::string source = FormText();
    Form = std::make_unique<Forms::TForm>(nullptr);
    Classes::ReadRootComponent(Classes::ParseTextForm(source), Form.get());
    const std::string read = Classes::ComponentToText(Form.get());
    for (std::size_t i = 0; i < std::size(Cases); ++i)
        EXPECT_EQ(WrittenTableLines(read, ButtonName(i)), TableLines(Kept(Cases[i]))) << Cases[i].Name;

    ASSERT_TRUE(Form->HandleAllocated());
    Forms::Application->PaintPendingForms();
    // Real pointer input across the window reaches the buttons that lie on it.
    for (const Types::TPoint p : {Types::TPoint{1, 1}, Types::TPoint{20, 15}, Types::TPoint{70, 50},
                                  Types::TPoint{150, 100}, Types::TPoint{199, 149}}) {
        Move(p.X, p.Y);
        Forms::Application->PaintPendingForms();
        ClockMs += 1000;
        Down(p.X, p.Y);
        Forms::Application->PaintPendingForms();
        Up(p.X, p.Y);
        Forms::Application->PaintPendingForms();
    }
    LeaveWindow();
    for (std::size_t i = 0; i < std::size(Cases); ++i) {
        SCOPED_TRACE(Cases[i].Name);
        TZAQButton* b = Button(i);
        ASSERT_NE(b, nullptr);
        HoverAndPress(*b);
        PaintAlone(*b);
        Form->Invalidate();
        Forms::Application->PaintPendingForms();
    }
    EXPECT_EQ(Classes::ComponentToText(Form.get()), read);
    // The button of the largest size from the corner shows its stretched picture where nothing
    // lies above it; the buttons past the edges leave the window alone.
    EXPECT_EQ(Shown().Pixel(150, 100), NormalColour);

    // The binary form holds the same values.
    const std::vector<std::uint8_t> binary = Classes::ComponentToBinary(Form.get());
    Forms::TForm fromBinary(nullptr);
    Classes::ReadComponentResFromBytes(binary.data(), binary.size(), &fromBinary);
    EXPECT_EQ(Classes::ComponentToText(&fromBinary), read);
}

// The layout of glyph and caption wraps as the platform's integers do and divides toward zero;
// the results for ordinary values stay as they were.
struct TWrapLayoutCase {
    const char* Name;
    bool HasGlyph;  // 16 x 8, one frame
    Types::TRect Client;
    TButtonLayout Layout;
    int Margin, Spacing;
    Types::TPoint Glyph;
};

const TWrapLayoutCase WrapLayoutCases[] = {
    {"Ordinary", true, {0, 0, 40, 30}, blGlyphLeft, -1, 4, {12, 11}},
    {"PlacedPastTheLargestLeft", true, {Max - 2, 0, Max, 30}, blGlyphLeft, 5, 4, {Min + 2, 11}},
    // The height wraps to -4, and (-4 - 8 + 1) / 2 is -5 toward zero, not -6.
    {"HeightThatWrapsCentresTowardZero", true, {0, Min + 3, 40, Max}, blGlyphLeft, 0, 4, {0, Max - 1}},
    {"NoGlyphInTheLargestClient", false, {0, 0, Max, Max}, blGlyphLeft, -1, 4, {Min / 2, Min / 2}},
    {"MarginAtMaxFromTheRight", true, {0, 0, 40, 30}, blGlyphRight, Max, 4, {-2147483623, 11}},
    {"MarginAtMaxFromTheBottomOfTheTallestClient", true, {0, Min, 40, -1}, blGlyphBottom, Max, 4, {12, Max - 7}},
};

class WrapLayoutTable : public ::testing::TestWithParam<TWrapLayoutCase> {};

TEST_P(WrapLayoutTable, PlacesTheGlyphWithWrappingSums) {
    const TWrapLayoutCase& c = GetParam();
    TButtonGlyph painter;
    Graphics::TBitmap glyph;
    glyph.SetSize(16, 8);
    if (c.HasGlyph) {
        painter.SetSource(&glyph);
        painter.SetFrameCount(1);
    }
    Graphics::TBitmap canvasOwner;
    canvasOwner.SetSize(4, 4);
    Types::TPoint glyphPos;
    Types::TRect textRect;
    painter.ComputeLayout(&canvasOwner.Canvas(), c.Client, {0, 0}, "", c.Layout, c.Margin, c.Spacing, glyphPos,
                          textRect, 0);
    EXPECT_EQ(glyphPos.X, c.Glyph.X);
    EXPECT_EQ(glyphPos.Y, c.Glyph.Y);
}

INSTANTIATE_TEST_SUITE_P(Extremes, WrapLayoutTable, ::testing::ValuesIn(WrapLayoutCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
