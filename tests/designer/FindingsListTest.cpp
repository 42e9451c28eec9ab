// The findings list on a headless form, driven through the input router: a click on a finding, or
// Enter on the one selected by the arrows, hands its component on to be selected; each row draws
// its kind's icon; new findings keep the selection on the same finding.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../forms/FormFixture.h"
#include "FindingsList.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/stdctrls/Button.h"
#include "vcl/stdctrls/Edit.h"

namespace {

using Designer::TFindingKind;
using Designer::TFormFinding;

// Rows of 20 from the list's top at (10, 10) inside its border of 2.
constexpr int ListLeft = 10, ListTop = 10, RowHeight = 20;

class TFindingsListTest : public Testing::TFormFixture {
protected:
    TFindingsListTest() {
        Designed.SetName("Form1");
        for (const char* name : {"Button1", "Button2", "Edit1"}) {
            auto* control = std::string(name) == "Edit1" ? static_cast<Controls::TControl*>(new Stdctrls::TEdit(&Designed))
                                                          : new Stdctrls::TButton(&Designed);
            control->SetName(name);
            control->SetParent(&Designed);
        }
        List = new Designer::TFindingsList(Form.get());
        List->SetParent(Form.get());
        List->SetBounds(ListLeft, ListTop, 180, 100);
        List->OnSelectComponent = [this](Classes::TComponent* component) { Chosen.push_back(component); };
        List->SetFindings(Findings());
        Form->Focus().SetFocused(List);
        Forms::Application->PaintPendingForms();
    }
    std::vector<TFormFinding> Findings() {
        return {{Component("Button1"), TFindingKind::UnnamedControl, "Button1: no name", "", "", 0},
                {Component("Button2"), TFindingKind::CaptionContrast, "Button2: 2.00:1", "hot", "dark", 2},
                {Component("Edit1"), TFindingKind::LeftOutOfTabOrder, "Edit1: TabStop", "", "", 0}};
    }
    Classes::TComponent* Component(const char* name) { return Designed.FindComponent(name); }
    static int RowY(int row) { return ListTop + 2 + row * RowHeight + RowHeight / 2; }
    void ClickRow(int row) {
        ClockMs += 1000;  // never a double click
        Click(ListLeft + 60, RowY(row));
    }
    void Press(unsigned key) { KeyStroke(Screens::TInputKind::KeyDown, key); KeyStroke(Screens::TInputKind::KeyUp, key); }

    Forms::TForm Designed{nullptr};
    Designer::TFindingsList* List = nullptr;
    std::vector<Classes::TComponent*> Chosen;
};

TEST_F(TFindingsListTest, AClickOnAFindingSelectsItsComponent) {
    ClickRow(1);
    ClickRow(2);
    EXPECT_EQ(Chosen, (std::vector<Classes::TComponent*>{Component("Button2"), Component("Edit1")}));
    ClickRow(4);  // below the last row
    EXPECT_EQ(Chosen.size(), 2u);
    // What a screen reader hears: the list by its name, the selected finding as its description.
    const Controls::TAccessibleDescription description = List->DescribeAccessible();
    EXPECT_EQ(description.Name, "Form checks");
    EXPECT_EQ(description.Description, "Edit1: TabStop");
}

TEST_F(TFindingsListTest, EnterOnTheSelectedFindingSelectsItsComponent) {
    Press(Messages::VK_DOWN);
    Press(Messages::VK_DOWN);
    EXPECT_EQ(Chosen.size(), 2u) << "moving the selection by keys selects as it goes";
    Chosen.clear();
    Press(Messages::VK_RETURN);
    EXPECT_EQ(Chosen, std::vector<Classes::TComponent*>{Component("Button2")});
}

TEST_F(TFindingsListTest, DrawsAnIconOfItsKindBeforeEachFinding) {
    // The icons' middles: three colours, none the list's own.
    std::set<Graphics::TPixel> icons;
    const Graphics::TPixel window = Graphics::PixelFromRGB(Graphics::ColorToRGB(Graphics::clWindow)) & 0xFFFFFF;
    for (int row = 0; row < 3; ++row) {
        const Graphics::TPixel icon = Shown().Pixel(ListLeft + 2 + 3 + 3, RowY(row)) & 0xFFFFFF;
        EXPECT_NE(icon, window) << "row " << row;
        icons.insert(icon);
    }
    EXPECT_EQ(icons.size(), 3u);
}

TEST_F(TFindingsListTest, NewFindingsKeepTheSelectionOnTheSameFinding) {
    ClickRow(1);
    std::vector<TFormFinding> fewer = Findings();
    fewer.erase(fewer.begin());
    List->SetFindings(fewer);
    ASSERT_NE(List->SelectedFinding(), nullptr);
    EXPECT_EQ(List->SelectedFinding()->Component, Component("Button2"));
    EXPECT_EQ(List->Count(), 2);
    List->SetFindings({});
    EXPECT_EQ(List->SelectedFinding(), nullptr);
}

}  // namespace
