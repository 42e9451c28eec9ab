// Page controls on a headless form: pages changed by clicks on their tabs and by the keys, the
// focus kept out of hidden pages, the shown tab's pixels in both schemes, at scale 2 and right to
// left, the pages in a form file, and the screen reader's tab list.
#include <gtest/gtest.h>

#include "comctrls/ChangeCounter.h"
#include "forms/FreshComposition.h"
#include "stdctrls/ControlTestSupport.h"
#include "rtl/Exception.h"
#include "vcl/comctrls/PageControl.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/extctrls/Panel.h"

namespace {

using Comctrls::TPageControl;
using Comctrls::TTabSheet;
using Screens::TInputKind;

// Drives a page control of three sheets, each holding one focusable panel, and reads the result
// back as page index, visibility, focus, change count, pixels or written form text. The members
// build one another in declaration order: the page control first, then its sheets, then the panels
// inside them. The tests act through input events where a user's change is meant and through
// direct calls where the change must stay silent. The two form file tests delete the page control
// first and work with what the text declares.
struct TPageControlFixture : Testing::TControlFixture {
    TPageControl* Pages = Place<TPageControl>(10, 10, 180, 130);
    // Must stay below Pages and above Inside, since AddSheet uses the first and FocusableOn reads
    // the sheets. The braced list runs left to right, so "One" becomes page 0.
    TTabSheet* Sheets[3] = {AddSheet("One"), AddSheet("Two"), AddSheet("Three")};
    // A control that takes the focus on each page.
    Extctrls::TPanel* Inside[3] = {FocusableOn(0), FocusableOn(1), FocusableOn(2)};
    Testing::TChangeCounter Changes;

    // The counter is joined in the constructor body, after the members have added three sheets, so
    // Changes.Count starts at 0 whatever building the pages did.
    TPageControlFixture() { Pages->OnChange = Changes.Event(); }

    // The sheet joins through SetPageControl, while the form is what its constructor is given.
    TTabSheet* AddSheet(const char* caption) {
        auto* sheet = new TTabSheet(Form.get());
        sheet->SetPageControl(Pages);
        sheet->SetCaption(caption);
        return sheet;
    }
    Extctrls::TPanel* FocusableOn(int page) {
        auto* panel = Place<Extctrls::TPanel>(Sheets[page], 5, 5, 40, 20);
        // The tab stop is what puts the panel in the form's tab order, which a later test compares
        // as a whole list.
        panel->SetTabStop(true);
        return panel;
    }
    // The middle of a tab, in the form's client coordinates.
    Types::TPoint TabMiddle(int index) const {
        // TabRect answers in the page control's own coordinates, so its Left and Top are added.
        // With the control at 10, a tab from 2 to 42 has its middle at 22 and is clicked at x =
        // 32.
        const Types::TRect tab = Pages->TabRect(index);
        return {Pages->Left() + (tab.Left + tab.Right) / 2, Pages->Top() + (tab.Top + tab.Bottom) / 2};
    }
    // Sends the key down and up again with the same modifiers, so no key is still held when the
    // next step begins.
    void Press(unsigned key, unsigned modifiers) {
        KeyStroke(TInputKind::KeyDown, key, modifiers);
        KeyStroke(TInputKind::KeyUp, key, modifiers);
    }
    // Tells whether the focus was taken. Callers assert it, because a key sent to some other
    // control would prove nothing.
    bool Focus(Controls::TControl* control) { return Form->Focus().SetFocused(control); }
};

TEST_F(TPageControlFixture, TheFirstPageShowsAndTheOthersAreHiddenAndPlacedInsideTheFrame) {
    EXPECT_EQ(Pages->ActivePage(), Sheets[0]);
    EXPECT_TRUE(Sheets[0]->Visible());
    EXPECT_FALSE(Sheets[1]->Visible());
    EXPECT_FALSE(Sheets[2]->Visible());
    const Types::TRect page = Sheets[0]->BoundsRect();
    // The frame takes 4 pixels at each side: 180 - 4 = 176 and 130 - 4 = 126. The top has no fixed
    // number because it depends on the height of the tabs.
    EXPECT_EQ(page.Left, 4);
    EXPECT_EQ(page.Right, 176);
    EXPECT_EQ(page.Bottom, 126);
    EXPECT_GT(page.Top, Pages->TabRect(0).Bottom);
    // Sheet 2 has been hidden until now, so this checks that its placing does not depend on having
    // been the active page at the start.
    Pages->SetActivePageIndex(2);
    EXPECT_EQ(Sheets[2]->BoundsRect(), page) << "a page shown later is placed as the first";
    EXPECT_EQ(Changes.Count, 0) << "only the user's changes are told";
}

// The steps share one fixture and each starts from the page the step before it left. Adding,
// removing or moving a row changes what the rows after it must expect.
TEST_F(TPageControlFixture, ClicksAndKeysShowThePagesTheyName) {
    struct Step {
        const char* What;
        int Click;            // a tab to click, or -1
        unsigned Key, Modifiers;
        Controls::TControl* (*FocusBefore)(TPageControlFixture&);  // nullptr: leave the focus
        int Expected;
    };
    // Neither lambda captures anything, which lets it convert to the plain function pointer in
    // Step. The fixture is passed in when the step runs, so the panel chosen is the one on the
    // page active at that moment.
    auto inside = [](TPageControlFixture& f) -> Controls::TControl* { return f.Inside[f.Pages->ActivePageIndex()]; };
    auto tabs = [](TPageControlFixture& f) -> Controls::TControl* { return f.Pages; };
    // Ctrl+Tab wraps, from 2 to 0 and with Shift from 0 to 2, while the arrow keys stop at the
    // ends. The last row shows that PageUp needs Ctrl: page 2 stays.
    const Step steps[] = {
        {"click on the third tab", 2, 0, 0, nullptr, 2},
        {"click on the first tab", 0, 0, 0, nullptr, 0},
        {"Ctrl+Tab inside a page", -1, Messages::VK_TAB, Screens::ModCtrl, inside, 1},
        {"Ctrl+Tab again", -1, Messages::VK_TAB, Screens::ModCtrl, inside, 2},
        {"Ctrl+Tab round the end", -1, Messages::VK_TAB, Screens::ModCtrl, inside, 0},
        {"Ctrl+Shift+Tab round the start", -1, Messages::VK_TAB, Screens::ModCtrl | Screens::ModShift, inside, 2},
        {"Ctrl+PageUp", -1, Messages::VK_PRIOR, Screens::ModCtrl, inside, 1},
        {"Ctrl+PageDown on the tabs", -1, Messages::VK_NEXT, Screens::ModCtrl, tabs, 2},
        {"Left on the tabs", -1, Messages::VK_LEFT, 0, tabs, 1},
        {"Home on the tabs", -1, Messages::VK_HOME, 0, tabs, 0},
        {"Left stops at the first", -1, Messages::VK_LEFT, 0, tabs, 0},
        {"End on the tabs", -1, Messages::VK_END, 0, tabs, 2},
        {"Right stops at the last", -1, Messages::VK_RIGHT, 0, tabs, 2},
        {"PageUp without Ctrl", -1, Messages::VK_PRIOR, 0, inside, 2},
    };
    // Counts the steps that really changed the page. Of the 14 steps, 11 do; the two arrow keys at
    // the ends and the plain PageUp must leave the event's count as it was.
    int changes = 0;
    for (const Step& step : steps) {
        const int before = Pages->ActivePageIndex();
        // The focus is set again for each step that asks for it, because a page change moves it
        // from the hidden page to the tabs. Without this the second Ctrl+Tab would no longer start
        // inside a page.
        if (step.FocusBefore) {
            ASSERT_TRUE(Focus(step.FocusBefore(*this))) << step.What;
        }
        // Tab 0 is a real target, so -1 marks a step without a click.
        if (step.Click >= 0) {
            const Types::TPoint at = TabMiddle(step.Click);
            Click(at.X, at.Y);
            EXPECT_EQ(Form->Focus().Focused(), Pages) << step.What << ": a click focuses the tabs";
        } else {
            Press(step.Key, step.Modifiers);
        }
        EXPECT_EQ(Pages->ActivePageIndex(), step.Expected) << step.What;
        if (Pages->ActivePageIndex() != before) ++changes;
        EXPECT_EQ(Changes.Count, changes) << step.What;
    }
}

TEST_F(TPageControlFixture, CtrlTabLeavesAPageControlThatDoesNotHoldTheFocus) {
    // The page control ends at y = 10 + 130 = 140, so this panel at 145 lies below it and belongs
    // to no page.
    auto* outside = Place<Extctrls::TPanel>(150, 145, 10, 5);
    outside->SetTabStop(true);
    ASSERT_TRUE(Focus(outside));
    Press(Messages::VK_TAB, Screens::ModCtrl);
    EXPECT_EQ(Pages->ActivePageIndex(), 0);
}

TEST_F(TPageControlFixture, TheFocusNeverStaysInAHiddenPage) {
    ASSERT_TRUE(Focus(Inside[0]));
    // Hides page 0 while its panel has the focus, which is the case under test.
    Press(Messages::VK_TAB, Screens::ModCtrl);
    EXPECT_EQ(Form->Focus().Focused(), Pages) << "the focus in the page that went comes back to the tabs";
    // Tab goes through the shown page only.
    std::vector<Controls::TControl*> order = Form->Focus().TabOrderList();
    // All three panels are tab stops, yet the panels of pages 0 and 2 are missing here because
    // their sheets are hidden.
    EXPECT_EQ(order, (std::vector<Controls::TControl*>{Pages, Inside[1]}));
}

TEST_F(TPageControlFixture, TheShownTabIsRaisedInTheSchemesColoursAtAnyScaleAndReadingOrder) {
    for (double scale : {1.0, 2.0}) {
        Form->SetDeviceScale(Graphics::TDeviceScale::OfFactor(scale));
        // Both factors are whole numbers, so the cast loses nothing and s can multiply pixel
        // positions.
        const int s = static_cast<int>(scale);
        for (Graphics::TColorScheme scheme : {Graphics::TColorScheme::Light, Graphics::TColorScheme::Dark}) {
            Graphics::SetColorScheme(scheme);
            for (Controls::TBiDiMode bidi : {Controls::bdLeftToRight, Controls::bdRightToLeft}) {
                Pages->SetBiDiMode(bidi);
                for (int active = 0; active < 3; ++active) {
                    Pages->SetActivePageIndex(active);
                    const std::string what = "scale " + std::to_string(s) + " scheme " +
                                             std::to_string(static_cast<int>(scheme)) + " bidi " +
                                             std::to_string(static_cast<int>(bidi)) + " page " + std::to_string(active);
                    for (int tab = 0; tab < 3; ++tab) {
                        // Layout positions are unscaled and are multiplied by s last. The 3 keeps
                        // the sample off the tab's left edge: a tab at 2 is read at x = 15, or 30
                        // at scale 2, and the top row at 10, or 20.
                        const Types::TRect r = Pages->TabRect(tab);
                        const int x = (Pages->Left() + r.Left + 3) * s, top = (Pages->Top()) * s;
                        // The shown tab's top edge is the highlight at the control's top; the
                        // others start two pixels lower.
                        const Graphics::TColor atTop = tab == active ? Graphics::clBtnHighlight : Graphics::clBtnFace;
                        EXPECT_EQ(PixelAt(x, top), SystemPixel(atTop)) << what << " tab " << tab;
                        // An unselected tab's highlight lies two unscaled pixels down, at y = 12,
                        // or 24 at scale 2.
                        if (tab != active) {
                            EXPECT_EQ(PixelAt(x, top + 2 * s), SystemPixel(Graphics::clBtnHighlight)) << what << " tab " << tab;
                        }
                    }
                    if (bidi == Controls::bdRightToLeft) {
                        EXPECT_GT(Pages->TabRect(0).Left, Pages->TabRect(1).Left) << "the first tab on the right";
                    }
                    EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form)) << what;
                }
            }
        }
    }
    // The scheme is set by a free function and not on the form, so it is put back for the tests
    // that run after this one.
    Graphics::SetColorScheme(Graphics::TColorScheme::Light);
}

TEST_F(TPageControlFixture, AFormFileKeepsThePagesAsChildrenAndTheActivePage) {
    // Leaves the form to the controls the text declares. Nothing below uses Pages, Sheets or
    // Inside again.
    delete Pages;
    // ActivePage names TabSheet2 before that sheet has been read, so the name can be settled only
    // once the children exist.
    const std::string written = ReadAndWriteBack(
        "  object PageControl1: TPageControl\n    Left = 8\n    Top = 8\n    Width = 180\n    Height = 120\n"
        "    ActivePage = TabSheet2\n"
        "    object TabSheet1: TTabSheet\n      Caption = 'General'\n    end\n"
        "    object TabSheet2: TTabSheet\n      Caption = 'Advanced'\n"
        "      object Panel1: TPanel\n        Left = 4\n        Top = 4\n        Width = 50\n        Height = 20\n"
        "      end\n    end\n  end\n");
    auto* pages = dynamic_cast<TPageControl*>(Form->FindComponent("PageControl1"));
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->ActivePage(), Form->FindComponent("TabSheet2"));
    EXPECT_FALSE(pages->Pages(0)->Visible());
    EXPECT_EQ(Form->FindComponent("Panel1")->GetParentComponent(), pages->Pages(1));
    const std::vector<std::string> control = Testing::ObjectLines(written, "PageControl1");
    ASSERT_GE(control.size(), 6u) << written;
    EXPECT_EQ(control[4], "ActivePage = TabSheet2") << written;
    EXPECT_EQ(control[5], "object TabSheet1: TTabSheet") << written;
    const std::vector<std::string> sheet = Testing::ObjectLines(written, "TabSheet1");
    // The sheets had no bounds in the text read, yet they are written with them: Width is 180 - 4
    // - 4 = 172. Top and Height are taken from the live page because they follow the tabs' height.
    EXPECT_EQ(sheet, (std::vector<std::string>{"Left = 4", "Top = " + std::to_string(pages->Pages(0)->Top()),
                                               "Width = 172", "Height = " + std::to_string(pages->Pages(0)->Height()),
                                               "Caption = 'General'"}))
        << "placed by its page control; no Visible or Align\n" << written;
}

TEST_F(TPageControlFixture, AnActivePageOfAnotherControlIsRefusedNamingIt) {
    delete Pages;
    try {
        // TabSheet9 does exist, but under PageControl2. The refusal is therefore about whose page
        // it is and not about an unknown name.
        ReadAndWriteBack(
            "  object PageControl1: TPageControl\n    ActivePage = TabSheet9\n  end\n"
            "  object PageControl2: TPageControl\n    object TabSheet9: TTabSheet\n    end\n  end\n");
        FAIL() << "read";
    } catch (const Sysutils::EReadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("ActivePage"), std::string::npos) << message;
        EXPECT_NE(message.find("TabSheet9 is not a page of PageControl1"), std::string::npos) << message;
    }
}

TEST_F(TPageControlFixture, AScreenReaderReadsATabListOfPageTabsEachOverItsPageWithTheShownOneSelected) {
    Pages->SetActivePageIndex(1);
    EXPECT_EQ(Pages->DescribeAccessible().Role, Controls::TAccessibleRole::PageTabList);
    Controls::TAccessibleItems& tabs = *Pages->AccessibleItems();
    ASSERT_EQ(tabs.AccessibleItemCount(Controls::TAccessibleItems::TopLevel), 3);
    for (int i = 0; i < 3; ++i) {
        // Items are reached by key: the index gives a key under TopLevel, and that key then gives
        // the description and the sheet.
        const Controls::TAccessibleItems::TKey key = tabs.AccessibleItemAt(Controls::TAccessibleItems::TopLevel, i);
        const Controls::TAccessibleDescription tab = tabs.DescribeAccessibleItem(key);
        EXPECT_EQ(tab.Role, Controls::TAccessibleRole::PageTab);
        EXPECT_EQ(tabs.AccessibleItemControl(key), Sheets[i]) << i << ": its page is below it";
        EXPECT_EQ(Sheets[i]->DescribeAccessible().Role, Controls::TAccessibleRole::Panel);
        EXPECT_EQ(tab.Name, Sheets[i]->Caption());
        EXPECT_EQ((tab.States & Controls::asSelected) != 0, i == 1) << i;
        EXPECT_NE(tab.States & Controls::asShowing, 0u) << i << ": every tab shows";
        const Types::TRect r = Pages->TabRect(i);
        // Only the corner is converted to the screen; the width and height are those of the tab's
        // own rectangle.
        const Types::TPoint at = Pages->ClientToScreen({r.Left, r.Top});
        EXPECT_EQ(tab.Extents, Types::Bounds(at.X, at.Y, r.Width(), r.Height())) << i << ": where its tab is";
    }
}

TEST_F(TPageControlFixture, APageThatGoesShowsItsNeighbour) {
    Pages->SetActivePageIndex(2);
    // The last page goes while it is active, so there is no page after it and the one before is
    // shown.
    delete Sheets[2];
    EXPECT_EQ(Pages->ActivePage(), Sheets[1]);
    EXPECT_TRUE(Sheets[1]->Visible());
    // Taking out page 0 moves "Two" from index 1 to 0. The check compares the sheet itself, since
    // the active page must stay the same although its index changes.
    Sheets[0]->SetParent(nullptr);
    EXPECT_EQ(Pages->PageCount(), 1);
    EXPECT_EQ(Pages->ActivePage(), Sheets[1]);
    // The sheet no longer has a parent, so the test deletes it itself.
    delete Sheets[0];
}

}  // namespace
