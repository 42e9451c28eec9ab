// The keyboard on a focused picture button: Space presses while held and clicks on release, Enter
// clicks, Escape cancels, the group rules hold as for a pointer press, and the focus rectangle.
#include <gtest/gtest.h>

#include <algorithm>

#include "ButtonFixture.h"
#include "FormTextLines.h"
#include "forms/FreshComposition.h"
#include "rtl/Writer.h"
#include "vcl/controls/VirtualKeys.h"

namespace {

using namespace Zaqbutton;
using namespace Messages;
using Screens::TInputKind;
using Testing::TButtonSetup;
using Testing::TCountingButton;
using Testing::TPic;

class TKeyboardFixture : public Testing::TButtonFixture {
protected:
    TCountingButton* MakeFocused(const TButtonSetup& setup, const Types::TRect& bounds = ButtonRect) {
        TCountingButton* button = MakeButton(setup, nullptr, bounds);
        button->SetTabStop(true);
        Tab();
        button->ResetCounts();
        return button;
    }
    void Tab() {
        KeyStroke(TInputKind::KeyDown, VK_TAB);
        KeyStroke(TInputKind::KeyUp, VK_TAB);
    }
    void Press(unsigned key) { KeyStroke(TInputKind::KeyDown, key); }
    void Release(unsigned key) { KeyStroke(TInputKind::KeyUp, key); }
};

// What a button shows while Space is held and how it ends, for each kind of button.
struct TKeyCase {
    const char* Name;
    TButtonSetup Setup;
    TButtonState HeldState;
    TPic HeldPicture;
    bool EndDown;
    TButtonState EndState;
};

void PrintTo(const TKeyCase& c, std::ostream* os) { *os << c.Name; }

class SpaceTable : public TKeyboardFixture, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(SpaceTable, SpacePressesWhileHeldAndClicksOnRelease) {
    const TKeyCase& c = GetParam();
    TCountingButton* button = MakeFocused(c.Setup);
    Press(VK_SPACE);
    Press(VK_SPACE);  // the key repeats while held
    EXPECT_EQ(button->ButtonState(), c.HeldState);
    EXPECT_EQ(Testing::ShownPic(*button), c.HeldPicture);
    EXPECT_TRUE(button->KeyPressing());
    EXPECT_EQ(button->Clicks, 0);
    Release(VK_SPACE);
    EXPECT_EQ(button->Clicks, 1);
    EXPECT_EQ(button->Down(), c.EndDown);
    EXPECT_EQ(button->ButtonState(), c.EndState);
    EXPECT_EQ(Testing::ShownPic(*button), TPic::Normal);
    EXPECT_FALSE(button->KeyPressing());
}

TEST_P(SpaceTable, EnterClicksAsTheSpaceReleaseDoes) {
    const TKeyCase& c = GetParam();
    TCountingButton* button = MakeFocused(c.Setup);
    Press(VK_RETURN);
    Release(VK_RETURN);
    EXPECT_EQ(button->Clicks, 1);
    EXPECT_EQ(button->Down(), c.EndDown);
    EXPECT_EQ(button->ButtonState(), c.EndState);
}

TEST_P(SpaceTable, EscapeCancelsASpacePressWithoutAClick) {
    const TKeyCase& c = GetParam();
    TCountingButton* button = MakeFocused(c.Setup);
    Press(VK_SPACE);
    Press(VK_ESCAPE);
    Release(VK_ESCAPE);
    Release(VK_SPACE);
    EXPECT_EQ(button->Clicks, 0);
    EXPECT_EQ(button->Down(), c.Setup.Down);
    EXPECT_EQ(button->ButtonState(), c.Setup.Down ? bsExclusive : bsUp);
    EXPECT_EQ(Testing::ShownPic(*button), TPic::Normal);
}

const TKeyCase KeyCases[] = {
    {"NoGroup", {}, bsDown, TPic::Click, false, bsUp},
    {"GroupUp", {.Group = 1}, bsDown, TPic::Click, true, bsExclusive},
    {"GroupDownHeld", {.Group = 1, .Down = true}, bsExclusive, TPic::Normal, true, bsExclusive},
    {"GroupDownAllUp", {.Group = 1, .Down = true, .AllowAllUp = true}, bsExclusive, TPic::Normal, false, bsUp},
    {"NoClickPicture", {.Pictures = Testing::HasNormal}, bsDown, TPic::Normal, false, bsUp},
};
INSTANTIATE_TEST_SUITE_P(Buttons, SpaceTable, ::testing::ValuesIn(KeyCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TKeyboardFixture, AKeyPressReleasesTheMemberThatWasDown) {
    TCountingButton* first = MakeButton({.Group = 1, .Down = true}, nullptr, {10, 10, 50, 40});
    TCountingButton* second = MakeFocused({.Group = 1}, {60, 10, 100, 40});
    Press(VK_SPACE);
    EXPECT_TRUE(first->Down());  // only the release decides
    Release(VK_SPACE);
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(first->Down());
    EXPECT_EQ(first->ButtonState(), bsUp);
}

TEST_F(TKeyboardFixture, KeysDoNothingToADisabledOrUnfocusedButton) {
    TCountingButton* button = MakeButton({});
    Press(VK_SPACE);
    Release(VK_SPACE);
    Press(VK_RETURN);
    EXPECT_EQ(button->Clicks, 0);  // its TabStop is off: Tab never reached it
    EXPECT_FALSE(button->Focused());
    button->SetTabStop(true);
    Tab();
    ASSERT_TRUE(button->Focused());
    button->SetEnabled(false);
    Press(VK_SPACE);
    Release(VK_SPACE);
    Press(VK_RETURN);
    EXPECT_EQ(button->Clicks, 0);
    EXPECT_FALSE(button->KeyPressing());
}

TEST_F(TKeyboardFixture, LosingTheFocusCancelsASpacePress) {
    TCountingButton* button = MakeFocused({});
    Press(VK_SPACE);
    button->SetTabStop(false);
    Release(VK_SPACE);
    EXPECT_EQ(button->Clicks, 0);
    EXPECT_EQ(button->ButtonState(), bsUp);
    EXPECT_EQ(Testing::ShownPic(*button), TPic::Normal);
}

TEST_F(TKeyboardFixture, APointerPressDuringASpacePressDecides) {
    TCountingButton* button = MakeFocused({});
    Press(VK_SPACE);
    MoveTo(Inside);
    PressAt(Inside);
    Release(VK_SPACE);
    EXPECT_EQ(button->Clicks, 0);
    ReleaseAt(Inside);
    EXPECT_EQ(button->Clicks, 1);
}

TEST_F(TKeyboardFixture, TheFocusRectangleIsDottedInsideTheBoundsAndGoesWithTheFocus) {
    TCountingButton* button = MakeButton({});
    button->SetTabStop(true);
    Forms::Application->PaintPendingForms();
    const Graphics::TPixelImage before = Shown();
    Tab();
    Forms::Application->PaintPendingForms();
    const Graphics::TPixelImage focused = Shown();
    // The rectangle 2 pixels inside the button: every other pixel inverted, starting at its corner.
    const Types::TRect r{ButtonRect.Left + 2, ButtonRect.Top + 2, ButtonRect.Right - 2, ButtonRect.Bottom - 2};
    int inverted = 0;
    for (int y = 0; y < before.Height(); ++y) {
        for (int x = 0; x < before.Width(); ++x) {
            const bool onEdge = (x == r.Left || x == r.Right - 1 || y == r.Top || y == r.Bottom - 1) && x >= r.Left &&
                                x < r.Right && y >= r.Top && y < r.Bottom;
            const bool dot = onEdge && ((x - r.Left + y - r.Top) % 2 == 0);
            const Graphics::TPixel expected = dot ? before.Pixel(x, y) ^ 0x00FFFFFFu : before.Pixel(x, y);
            ASSERT_EQ(focused.Pixel(x, y), expected) << x << "," << y;
            inverted += dot;
        }
    }
    EXPECT_EQ(inverted, (r.Width() + r.Height()) - 2);  // half of the perimeter's pixels
    button->SetTabStop(false);
    Forms::Application->PaintPendingForms();
    for (int y = 0; y < before.Height(); ++y)
        for (int x = 0; x < before.Width(); ++x) ASSERT_EQ(Shown().Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
}

TEST_F(TKeyboardFixture, TheLookKeyTellsAFocusedButtonFromAnUnfocusedOne) {
    TCountingButton* button = MakeButton({});
    Controls::TLookKey unfocused, focused;
    ASSERT_TRUE(button->LookKey(unfocused));
    button->SetTabStop(true);
    Tab();
    ASSERT_TRUE(button->LookKey(focused));
    EXPECT_FALSE(focused == unfocused);
    button->SetEnabled(false);
    Controls::TLookKey disabled, disabledUnfocused;
    ASSERT_TRUE(button->LookKey(disabled));
    button->SetTabStop(false);
    ASSERT_TRUE(button->LookKey(disabledUnfocused));
    EXPECT_TRUE(disabled == disabledUnfocused);  // a disabled button draws no focus rectangle
}

TEST_F(TKeyboardFixture, KeptHoverLooksNeverShowAStaleFocusRectangle) {
    TCountingButton* button = MakeButton({.Pictures = 0});
    button->SetPictureNormal(Testing::KeyedPicture(12, 8, Graphics::MakePixel(30, 160, 60)).get());
    button->SetPictureOver(Testing::KeyedPicture(12, 8, Graphics::MakePixel(40, 90, 200)).get());
    button->SetTabStop(true);
    auto hoverAndCheck = [&](const char* when) {
        for (int round = 0; round < 2; ++round) {
            MoveTo(Inside);
            Forms::Application->PaintPendingForms();
            EXPECT_TRUE(Testing::IsFreshComposition(Shown(), *Form)) << when << ", hot";
            MoveTo(Elsewhere);
            Forms::Application->PaintPendingForms();
            EXPECT_TRUE(Testing::IsFreshComposition(Shown(), *Form)) << when << ", resting";
        }
    };
    hoverAndCheck("unfocused");
    Tab();
    Forms::Application->PaintPendingForms();
    EXPECT_TRUE(Testing::IsFreshComposition(Shown(), *Form)) << "focused";
    hoverAndCheck("focused");
    button->SetTabStop(false);
    Forms::Application->PaintPendingForms();
    hoverAndCheck("unfocused again");
}

TEST_F(TKeyboardFixture, TabStopIsStoredOnlyWhenOnAndTabOrderOnlyWhenSet) {
    TCountingButton* button = MakeButton({});
    button->SetName("Key1");
    const auto plain = Testing::ObjectLines(Classes::ComponentToText(Form.get()), "Key1");
    for (const std::string& line : plain) {
        EXPECT_EQ(line.find("TabStop"), std::string::npos) << line;
        EXPECT_EQ(line.find("TabOrder"), std::string::npos) << line;
    }
    button->SetTabStop(true);
    button->SetTabOrder(3);
    const auto set = Testing::ObjectLines(Classes::ComponentToText(Form.get()), "Key1");
    EXPECT_NE(std::find(set.begin(), set.end(), "TabStop = True"), set.end());
    EXPECT_NE(std::find(set.begin(), set.end(), "TabOrder = 3"), set.end());
}

}  // namespace
