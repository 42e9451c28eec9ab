// Tree views on a headless form: nodes expanded, collapsed and selected by clicks and keys through
// the input router, the selection's and the buttons' pixels in both schemes and at scale 2, the
// nodes' stored text read and written back and refused when broken, the screen reader's items, and
// the scroll bar: shown when needed, scrolling by its arrows, track and thumb, drawn as a scroll bar's.
#include <gtest/gtest.h>

#include "comctrls/ChangeCounter.h"
#include "forms/FreshComposition.h"
#include "rtl/Exception.h"
#include "stdctrls/ControlTestSupport.h"
#include "vcl/comctrls/TreeView.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/stdctrls/ScrollBar.h"

namespace {

using Comctrls::TTreeNode;
using Comctrls::TTreeView;
using Screens::TInputKind;

// A node in a node in a node ..., `lines` deep.
std::string DeepChain(int lines) {
    std::string text;
    // Line i + 1 gets i tabs, so DeepChain(3) has lines with 0, 1 and 2 tabs, and the last line of
    // DeepChain(102) has 101. Zero lines give an empty text.
    for (int i = 0; i < lines; ++i) text += std::string(static_cast<std::size_t>(i), '\t') + "n\n";
    return text;
}

// Seven nodes, one to a line, with one tab for each level. Three rows show when all is collapsed,
// five with Fruits open and seven with everything open. The texts are all different, so Node can
// find a node by its text.
constexpr const char* Garden = "Fruits\n\tApple\n\tPear\nVegetables\n\tCarrot\n\t\tOrange carrot\nNuts\n";

// A tree filled with Garden, nothing selected and all nodes collapsed. Tests that need other nodes
// replace the text, and the scroll bar's fixture further down builds on this one.
struct TTreeViewFixture : Testing::TControlFixture {
    TTreeView* Tree = Place<TTreeView>(10, 10, 180, 130);
    Testing::TChangeCounter Changes;

    TTreeViewFixture() {
        // The text is set before the event is joined, so loading the nodes cannot be counted as a
        // change.
        Tree->Items()->SetText(Garden);
        Tree->OnChange = Changes.Event();
    }
    // Goes through the nodes in the order of their lines, including those under collapsed parents,
    // and returns the first with that text, or null when there is none.
    TTreeNode* Node(const std::string& text) const {
        for (TTreeNode* n = Tree->Items()->GetFirstNode(); n; n = Tree->Items()->GetNext(n))
            if (n->Text() == text) return n;
        return nullptr;
    }
    // A point of a node's part, in the form's client coordinates.
    Types::TPoint At(const Types::TRect& r) const { return {Tree->Left() + (r.Left + r.Right) / 2, Tree->Top() + (r.Top + r.Bottom) / 2}; }
    void ClickAt(Types::TPoint p) { Click(p.X, p.Y); }
    // Sends both halves of the stroke, so the key is not held when the next one comes.
    void Press(unsigned key) {
        KeyStroke(TInputKind::KeyDown, key);
        KeyStroke(TInputKind::KeyUp, key);
    }
    // Gives a text even when nothing is selected, so a step can compare and print it without
    // touching a null node.
    std::string SelectedText() const { return Tree->Selected() ? Tree->Selected()->Text() : "(none)"; }
};

TEST_F(TTreeViewFixture, ClicksOnButtonsExpandAndCollapseAndClicksOnTextSelect) {
    EXPECT_EQ(Tree->VisibleNodes().size(), 3u) << "collapsed at first";
    // Three rows become four: Carrot appears, but its own child stays hidden because Carrot is
    // still collapsed.
    ClickAt(At(Tree->ButtonRect(Node("Vegetables"))));
    EXPECT_TRUE(Node("Vegetables")->Expanded());
    EXPECT_EQ(Tree->VisibleNodes().size(), 4u);
    EXPECT_EQ(Changes.Count, 0) << "a button changes no selection";
    EXPECT_EQ(Form->Focus().Focused(), Tree);
    ClickAt(At(Tree->TextRect(Node("Carrot"))));
    EXPECT_EQ(SelectedText(), "Carrot");
    EXPECT_EQ(Changes.Count, 1);
    ClickAt(At(Tree->TextRect(Node("Carrot"))));
    EXPECT_EQ(Changes.Count, 1) << "the same node again is no change";
    // A double click on a text opens it.
    const Types::TPoint carrot = At(Tree->TextRect(Node("Carrot")));
    // ClockMs is not moved on before this click, unlike in ClickApart, so clicks repeated at this
    // point can count as a double click.
    Click(carrot.X, carrot.Y);
    EXPECT_TRUE(Node("Carrot")->Expanded());
    // Collapsing the parent of the selection moves the selection to it.
    ClickAt(At(Tree->ButtonRect(Node("Vegetables"))));
    EXPECT_FALSE(Node("Vegetables")->Expanded());
    EXPECT_EQ(SelectedText(), "Vegetables");
    // The move to the parent is told like a click's: one change for Carrot and one for Vegetables.
    EXPECT_EQ(Changes.Count, 2);
    // The point is 120 down in a tree 130 high, inside the control but well below the three rows
    // left.
    ClickAt({Tree->Left() + 90, Tree->Top() + 120});
    EXPECT_EQ(SelectedText(), "Vegetables") << "below the last row nothing is hit";
}

// One sequence on one tree: each step starts from the selection and the open nodes the step before
// left, so a row cannot be moved alone.
TEST_F(TTreeViewFixture, KeysMoveTheSelectionAndExpandAndCollapse) {
    ASSERT_TRUE(Form->Focus().SetFocused(Tree));
    struct Step {
        const char* What;
        unsigned Key;  // a virtual key, else 0
        char32_t Typed;
        const char* Selected;
        int Shown;  // rows shown after it
    };
    // Opening Fruits adds two rows (3 to 5), + on Vegetables adds Carrot (6) and * adds its child
    // too (7). Left has two meanings: on an open node it collapses, as Carrot does from 7 to 6,
    // and otherwise it goes to the parent. On a collapsed top node it does neither.
    const Step steps[] = {
        {"Down from none", Messages::VK_DOWN, 0, "Fruits", 3},
        {"Right expands", Messages::VK_RIGHT, 0, "Fruits", 5},
        {"Right again goes in", Messages::VK_RIGHT, 0, "Apple", 5},
        {"Right on a leaf stays", Messages::VK_RIGHT, 0, "Apple", 5},
        {"Down", Messages::VK_DOWN, 0, "Pear", 5},
        {"Down into the next top node", Messages::VK_DOWN, 0, "Vegetables", 5},
        {"+ expands", 0, U'+', "Vegetables", 6},
        {"* expands all below", 0, U'*', "Vegetables", 7},
        {"End", Messages::VK_END, 0, "Nuts", 7},
        {"Up", Messages::VK_UP, 0, "Orange carrot", 7},
        {"Left goes to the parent", Messages::VK_LEFT, 0, "Carrot", 7},
        {"Left collapses", Messages::VK_LEFT, 0, "Carrot", 6},
        {"- collapses", 0, U'-', "Carrot", 6},
        {"Left to the parent", Messages::VK_LEFT, 0, "Vegetables", 6},
        {"- collapses it", 0, U'-', "Vegetables", 5},
        {"Home", Messages::VK_HOME, 0, "Fruits", 5},
        {"Up stops at the top", Messages::VK_UP, 0, "Fruits", 5},
        {"Left on a top node collapses", Messages::VK_LEFT, 0, "Fruits", 3},
        {"Left on a collapsed top node stays", Messages::VK_LEFT, 0, "Fruits", 3},
    };
    for (const Step& step : steps) {
        // A Key of 0 marks a typed character. The signs + - * are sent as characters and the
        // others as virtual keys.
        if (step.Key) Press(step.Key);
        else Key(step.Typed, false);
        EXPECT_EQ(SelectedText(), step.Selected) << step.What;
        EXPECT_EQ(static_cast<int>(Tree->VisibleNodes().size()), step.Shown) << step.What;
    }
}

TEST_F(TTreeViewFixture, TheSelectionIsKeptInViewAsTheKeysMoveIt) {
    std::string many;
    // Nodes 0 to 39, far more than the tree has rows, so End must scroll.
    for (int i = 0; i < 40; ++i) many += "Node " + std::to_string(i) + "\n";
    Tree->Items()->SetText(many);
    ASSERT_TRUE(Form->Focus().SetFocused(Tree));
    Press(Messages::VK_END);
    EXPECT_EQ(SelectedText(), "Node 39");
    const Types::TRect row = Tree->RowRect(Tree->Selected());
    // The selected row must lie whole inside the 2 pixel frame, between 2 and 130 - 2 = 128.
    EXPECT_GE(row.Top, 2);
    EXPECT_LE(row.Bottom, Tree->Height() - 2);
    Press(Messages::VK_HOME);
    EXPECT_EQ(Tree->TopRow(), 0);
    // The wheel event is built by hand and given to the application, so it takes the same way as
    // real input. Window names the form, and (50, 50) lies over the tree.
    Screens::TInputEvent wheel;
    wheel.Kind = Screens::TInputKind::Wheel;
    wheel.Window = Form->WindowId();
    wheel.Pos = {50, 50};
    wheel.WheelDelta = -Messages::WHEEL_DELTA;
    Forms::Application->DispatchInput(wheel);
    EXPECT_EQ(Tree->TopRow(), 3) << "a notch towards the user scrolls three rows down";
    // Two notches up would be six rows, from 3 to -3, so the top row must stop at 0.
    wheel.WheelDelta = 2 * Messages::WHEEL_DELTA;
    Forms::Application->DispatchInput(wheel);
    EXPECT_EQ(Tree->TopRow(), 0);
}

TEST_F(TTreeViewFixture, TheSelectionAndTheButtonsTakeTheSchemesColoursAtAnyScale) {
    // Vegetables carries the selection while the button sampled below belongs to Fruits, so the
    // two checks do not disturb each other.
    Tree->SetSelected(Node("Vegetables"));
    for (double scale : {1.0, 2.0}) {
        Form->SetDeviceScale(Graphics::TDeviceScale::OfFactor(scale));
        const int s = static_cast<int>(scale);
        for (Graphics::TColorScheme scheme : {Graphics::TColorScheme::Light, Graphics::TColorScheme::Dark}) {
            Graphics::SetColorScheme(scheme);
            for (bool focused : {false, true}) {
                // Passing null takes the focus away from the tree. Both states are needed because
                // the selection's colour depends on the focus.
                ASSERT_TRUE(Form->Focus().SetFocused(focused ? Tree : nullptr));
                const std::string what = "scale " + std::to_string(s) + " scheme " +
                                         std::to_string(static_cast<int>(scheme)) + (focused ? " focused" : "");
                const Types::TRect text = Tree->TextRect(Node("Vegetables"));
                // Inside the focus rectangle, left of the text.
                EXPECT_EQ(PixelAt((Tree->Left() + text.Left + 1) * s + s, (Tree->Top() + text.Top + 2) * s),
                          SystemPixel(focused ? Graphics::clHighlight : Graphics::clBtnFace))
                    << what;
                const Types::TRect button = Tree->ButtonRect(Node("Fruits"));
                // The first column of the button is its frame. The next sample moves one unscaled
                // pixel right on the same row and must find the window's colour.
                EXPECT_EQ(PixelAt((Tree->Left() + button.Left) * s, (Tree->Top() + button.Top + 1) * s),
                          SystemPixel(Graphics::clGrayText))
                    << what << " the button's frame, apart from the window in either scheme";
                EXPECT_EQ(PixelAt((Tree->Left() + button.Left + 1) * s, (Tree->Top() + button.Top + 1) * s),
                          SystemPixel(Graphics::clWindow))
                    << what << " inside the button";
                // The tree's leftmost column, 60 down, away from the corners.
                EXPECT_EQ(PixelAt((Tree->Left()) * s, (Tree->Top() + 60) * s), SystemPixel(Graphics::clBtnShadow))
                    << what << " the sunken field";
                EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form)) << what;
            }
        }
    }
    // The scheme outlives this form, so later tests need it set back.
    Graphics::SetColorScheme(Graphics::TColorScheme::Light);
}

TEST_F(TTreeViewFixture, RightToLeftTheTreeGrowsFromTheRightEdgeAndClicksFollow) {
    Tree->SetBiDiMode(Controls::bdRightToLeft);
    const Types::TRect button = Tree->ButtonRect(Node("Fruits")), text = Tree->TextRect(Node("Fruits"));
    EXPECT_GT(button.Left, text.Right) << "the button right of its text";
    // The right edge must reach at least 180 - 2 - 19 = 159, where 2 is the frame and 19 the
    // column.
    EXPECT_GE(button.Right, Tree->Width() - 2 - 19) << "in the first column from the right";
    // The box covers the first row across the whole tree, less the 2 pixel frame at each side,
    // whose colours would otherwise count as ink.
    const Types::TRect ink = InkBox({Tree->Left() + 2, Tree->Top() + text.Top, Tree->Left() + Tree->Width() - 2,
                                     Tree->Top() + text.Bottom}, Graphics::clWindow);
    EXPECT_GE(ink.Left, Tree->Left() + text.Left) << "nothing drawn left of the text";
    // Clicks are aimed at the mirrored rectangles, so this fails if the hit test and the drawing
    // disagree on the direction.
    ClickAt(At(button));
    EXPECT_TRUE(Node("Fruits")->Expanded());
    ClickAt(At(Tree->TextRect(Node("Apple"))));
    EXPECT_EQ(SelectedText(), "Apple");
    EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form));
}

TEST_F(TTreeViewFixture, AFormFileKeepsTheNodesAsIndentedText) {
    // The form must hold no other tree than the two in the text.
    delete Tree;
    // In the form file's strings #10 ends a line and #9 is a tab, so Items.Text holds Fruits,
    // Apple one level in, and Nuts: three nodes.
    const std::string written = ReadAndWriteBack(
        "  object TreeView1: TTreeView\n    Left = 8\n    Top = 8\n    Width = 150\n    Height = 100\n"
        "    Indent = 16\n    Items.Text = 'Fruits'#10#9'Apple'#10'Nuts'#10\n    ShowLines = False\n  end\n"
        "  object TreeView2: TTreeView\n    Left = 8\n    Top = 8\n    Width = 150\n    Height = 100\n  end\n");
    auto* tree = dynamic_cast<TTreeView*>(Form->FindComponent("TreeView1"));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->Items()->Count(), 3);
    EXPECT_EQ(tree->Items()->Root(0)->Item(0)->Text(), "Apple");
    EXPECT_EQ(Testing::ObjectLines(written, "TreeView1"),
              (std::vector<std::string>{"Left = 8", "Top = 8", "Width = 150", "Height = 100", "Indent = 16",
                                        "Items.Text = 'Fruits'#10#9'Apple'#10'Nuts'#10", "ShowLines = False"}))
        << written;
    // The second tree is written with its four bounds alone, so Indent and ShowLines appear only
    // where they were given other values.
    EXPECT_EQ(Testing::ObjectLines(written, "TreeView2").size(), 4u) << "no nodes, no Items\n" << written;
}

TEST_F(TTreeViewFixture, BrokenNodeTextIsRefusedNamingTheLineAndChangesNothing) {
    struct Case {
        std::string Text;
        const char* Message;
    };
    const Case cases[] = {
        {"\tOrphan\n", "node line 1 is indented 1 levels"},
        {"Top\n\t\tToo deep\n", "node line 2 is indented 2 levels"},
        {"Top\n" + std::string(5000, 'x') + "\n", "node line 2 is longer than 4096 bytes"},
        {DeepChain(102), "node line 102 is indented deeper than 100 levels"},
    };
    for (const Case& c : cases) {
        try {
            Tree->Items()->SetText(c.Text);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.Message;
        } catch (const Sysutils::EConvertError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
        // Reading the text back shows that the refused text replaced no node. It also means the
        // next case starts from Garden again.
        EXPECT_EQ(Tree->Items()->Text(), Garden) << c.Message;
    }
    // The same mistake read from a form file comes as EReadError, and its message must name the
    // property as well as the line. B is two levels in under A, which is at level 0.
    delete Tree;
    try {
        ReadAndWriteBack("  object TreeView1: TTreeView\n    Items.Text = 'A'#10#9#9'B'\n  end\n");
        FAIL() << "read";
    } catch (const Sysutils::EReadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Items.Text"), std::string::npos) << message;
        EXPECT_NE(message.find("node line 2"), std::string::npos) << message;
    }
}

TEST_F(TTreeViewFixture, AScreenReaderReadsATreeOfItemsWithTheirStates) {
    EXPECT_EQ(Tree->DescribeAccessible().Role, Controls::TAccessibleRole::Tree);
    // False opens this node and not those below it: Carrot comes into view but is itself still
    // collapsed, as its case expects. Fruits is left closed so that Apple is not showing.
    Node("Vegetables")->Expand(false);
    Tree->SetSelected(Node("Carrot"));
    // The focused state is reported on the selected item, and it needs the tree to hold the form's
    // focus.
    ASSERT_TRUE(Form->Focus().SetFocused(Tree));
    struct Case {
        const char* Node;
        unsigned Has, HasNot;
    };
    const Case cases[] = {
        {"Vegetables", Controls::asExpandable | Controls::asExpanded | Controls::asShowing, Controls::asSelected},
        {"Carrot", Controls::asExpandable | Controls::asSelected | Controls::asFocused, Controls::asExpanded},
        {"Nuts", Controls::asShowing, Controls::asExpandable | Controls::asSelected},
        {"Apple", 0, Controls::asShowing},
    };
    for (const Case& c : cases) {
        const Controls::TAccessibleDescription item = Tree->DescribeNode(Node(c.Node));
        EXPECT_EQ(item.Role, Controls::TAccessibleRole::TreeItem) << c.Node;
        EXPECT_EQ(item.Name, c.Node);
        // Every bit in Has must be set and none of those in HasNot. For Apple Has is 0, so this
        // line holds of itself and the next one does the checking.
        EXPECT_EQ(item.States & c.Has, c.Has) << c.Node;
        EXPECT_EQ(item.States & c.HasNot, 0u) << c.Node;
    }
}

TEST_F(TTreeViewFixture, DeletingTheSelectedNodeOrItsParentLeavesNoSelection) {
    // Selecting from code a node two levels down opens the parents above it, since all were
    // collapsed.
    Tree->SetSelected(Node("Orange carrot"));
    EXPECT_TRUE(Node("Carrot")->Expanded()) << "a selected node is shown";
    // Takes Vegetables, Carrot and Orange carrot with it: 7 - 3 = 4. The selection is the
    // grandchild, so it must be dropped although another node was named.
    Tree->Items()->Delete(Node("Vegetables"));
    EXPECT_EQ(Tree->Selected(), nullptr);
    EXPECT_EQ(Tree->Items()->Count(), 4);
    EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form));
}

}  // namespace

namespace {

// `count` nodes at the top level.
std::string Flat(int count) {
    std::string text;
    // Numbered from 0, so Flat(3) ends with "Node 2", and Flat(0) is empty.
    for (int i = 0; i < count; ++i) text += "Node " + std::to_string(i) + "\n";
    return text;
}

// Starts with the Garden tree, which is too short for a scroll bar, so most tests here set a
// longer text first.
struct TTreeScrollFixture : TTreeViewFixture {
    // The bar's middle column, in the form's client coordinates.
    int BarX() const { return Tree->Left() + Tree->Width() - 2 - TTreeView::ScrollBarWidth / 2; }
    // A click that is never taken for a double click.
    void ClickApart(int x, int y) {
        // One second on the test's clock separates this click from the one before, even at the
        // same point.
        ClockMs += 1000;
        Click(x, y);
    }
    Types::TRect BarOnForm() const {
        // The bar's bounds come in the tree's coordinates and are moved by the tree's place, ready
        // to compare with a control standing on the form.
        Types::TRect bar = Tree->ScrollBarParts().Bounds();
        Types::OffsetRect(bar, Tree->Left(), Tree->Top());
        return bar;
    }
};

}  // namespace

TEST_F(TTreeScrollFixture, TheScrollBarShowsWhileTheShownNodesExceedTheRows) {
    struct Case {
        const char* What;
        std::string Text;
        bool Shown;
    };
    // The division drops a row that would show only in part. With items 16 high, 126 / 16 gives 7
    // rows and 14 pixels left over.
    const int rows = (Tree->Height() - 4) / Tree->ItemHeight();
    // The second and third cases are the two sides of the limit: exactly as many nodes as whole
    // rows needs no bar, and one more does.
    const Case cases[] = {
        {"a few nodes", Garden, false},
        {"as many nodes as rows", Flat(rows), false},
        {"a node more than rows", Flat(rows + 1), true},
        {"forty nodes", Flat(40), true},
    };
    for (const Case& c : cases) {
        Tree->Items()->SetText(c.Text);
        EXPECT_EQ(Tree->ScrollBarShown(), c.Shown) << c.What;
        const Graphics::TPixel track = PixelAt(BarX(), Tree->Top() + Tree->Height() / 2);
        // Compares two truths, so the track's colour must be there when the bar is shown and must
        // be absent when it is not.
        EXPECT_EQ(track == SystemPixel(Graphics::clScrollBar), c.Shown) << c.What << ": the track's pixel";
        // Rows end at 180 - 2 = 178 without the bar, and give up its width when it is shown.
        const Types::TRect row = Tree->RowRect(Tree->Items()->GetFirstNode());
        EXPECT_EQ(row.Right, Tree->Width() - 2 - (c.Shown ? TTreeView::ScrollBarWidth : 0)) << c.What << ": rows left of it";
        EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form)) << c.What;
    }
}

TEST_F(TTreeScrollFixture, ExpandingANodeShowsTheBarAndCollapsingItHidesIt) {
    // Collapsed there is one row and no bar; open, the children make more rows than fit.
    Tree->Items()->SetText("Group\n" + std::string("\tChild\n") + "\tChild\n\tChild\n\tChild\n\tChild\n\tChild\n\tChild\n\tChild\n");
    TTreeNode* group = Tree->Items()->GetFirstNode();
    EXPECT_FALSE(Tree->ScrollBarShown());
    ClickAt(At(Tree->ButtonRect(group)));
    ASSERT_TRUE(group->Expanded());
    EXPECT_TRUE(Tree->ScrollBarShown());
    EXPECT_EQ(PixelAt(BarX(), Tree->Top() + Tree->Height() / 2), SystemPixel(Graphics::clScrollBar));
    // The button is pressed again at nearly the same place, so the clock moves on to keep the two
    // clicks from pairing.
    ClockMs += 1000;
    ClickAt(At(Tree->ButtonRect(group)));
    EXPECT_FALSE(Tree->ScrollBarShown());
    // The same pixel must be window again: the space of the bar goes back to the rows and is
    // repainted.
    EXPECT_EQ(PixelAt(BarX(), Tree->Top() + Tree->Height() / 2), SystemPixel(Graphics::clWindow));
}

TEST_F(TTreeScrollFixture, TheArrowsTheTrackAndTheThumbMoveTheTopRow) {
    Tree->Items()->SetText(Flat(40));
    const int rows = (Tree->Height() - 4) / Tree->ItemHeight();
    // In the form's coordinates the bar runs from 12 to 138, inside the frame. Each arrow is as
    // high as the bar is wide, so half of that from an end is its middle.
    const int top = Tree->Top() + 2, bottom = Tree->Top() + Tree->Height() - 2, arrow = TTreeView::ScrollBarWidth;
    struct Case {
        const char* What;
        int Y;
        int TopRow;
    };
    // The clicks add up. With 7 rows the top row goes 0, 1, 2, then a page down to 9, the arrow up
    // to 8, and a page up to 1.
    const Case cases[] = {
        {"the down arrow", bottom - arrow / 2, 1},
        {"the down arrow again", bottom - arrow / 2, 2},
        {"the track below the thumb", bottom - arrow - 2, 2 + rows},
        {"the up arrow", top + arrow / 2, 1 + rows},
        {"the track above the thumb", top + arrow + 1, 1},
    };
    for (const Case& c : cases) {
        // The down arrow is clicked twice at one point, and each click must move one row as a
        // click of its own.
        ClickApart(BarX(), c.Y);
        EXPECT_EQ(Tree->TopRow(), c.TopRow) << c.What;
        EXPECT_EQ(Tree->Selected(), nullptr) << c.What << ": a click on the bar selects nothing";
    }
    // The track held shows pressed until let go.
    const int trackY = bottom - arrow - 2;
    ClockMs += 1000;
    Move(BarX(), trackY);
    Down(BarX(), trackY);
    EXPECT_EQ(PixelAt(BarX(), trackY), SystemPixel(Graphics::cl3DDkShadow)) << "the held track";
    Up(BarX(), trackY);
    EXPECT_EQ(PixelAt(BarX(), trackY), SystemPixel(Graphics::clScrollBar)) << "the track let go";
    // The press on the track paged down from row 1, so node 1 lies above the view. Selecting it
    // scrolls it to the top, which gives the drag a known start.
    Tree->SetSelected(Tree->Items()->Root(1));
    ASSERT_EQ(Tree->TopRow(), 1);
    // The thumb dragged past the bottom shows the last rows.
    const Types::TRect thumb = Tree->ScrollBarParts().Part(Stdctrls::TScrollBarPart::Thumb);
    const int thumbY = Tree->Top() + (thumb.Top + thumb.Bottom) / 2;
    ClockMs += 1000;
    Move(BarX(), thumbY);
    Down(BarX(), thumbY);
    // Far below the tree's bottom at 140: the held thumb still follows the pointer there, and the
    // top row stops at 40 - rows, which is 33 with 7 rows.
    Move(BarX(), 400);
    EXPECT_EQ(Tree->TopRow(), 40 - rows);
    // The drag is measured from where the thumb was taken, so the pointer's return to that point
    // restores row 1.
    Move(BarX(), thumbY);
    EXPECT_EQ(Tree->TopRow(), 1) << "back where it was taken";
    Up(BarX(), thumbY);
    Move(BarX(), 400);
    EXPECT_EQ(Tree->TopRow(), 1) << "let go, the pointer moves nothing";
    EXPECT_TRUE(Testing::IsFreshComposition(Painted(), *Form));
}

TEST_F(TTreeScrollFixture, TheBarIsDrawnAsAScrollBarOfTheSameRangeAtAnyScale) {
    Tree->Items()->SetText(Flat(40));
    const int rows = (Tree->Height() - 4) / Tree->ItemHeight();
    // Scrolls away from row 0, so the thumb's position is compared somewhere other than at its
    // starting end.
    Tree->SetSelected(Tree->Items()->Root(20));
    const Types::TRect bar = BarOnForm();
    auto* alone = new Stdctrls::TScrollBar(Form.get());
    alone->SetKind(Stdctrls::sbVertical);
    alone->SetParent(Form.get());
    alone->SetBounds(bar.Left, bar.Top, bar.Width(), bar.Height());
    // The range must match the tree's: 40 nodes are positions 0 to 39, and a page is the rows that
    // fit.
    alone->SetMax(39);
    alone->SetPageSize(rows);
    alone->SetPosition(Tree->TopRow());
    for (double scale : {1.0, 2.0}) {
        Form->SetDeviceScale(Graphics::TDeviceScale::OfFactor(scale));
        const int s = static_cast<int>(scale);
        for (Graphics::TColorScheme scheme : {Graphics::TColorScheme::Light, Graphics::TColorScheme::Dark}) {
            Graphics::SetColorScheme(scheme);
            const std::string what = "scale " + std::to_string(s) + " scheme " + std::to_string(static_cast<int>(scheme));
            // Reads the bar's rectangle row by row in device pixels. Both calls use the same
            // order, so the two lists can be compared directly.
            auto pixels = [&] {
                std::vector<Graphics::TPixel> seen;
                for (int y = bar.Top * s; y < bar.Bottom * s; ++y)
                    for (int x = bar.Left * s; x < bar.Right * s; ++x) seen.push_back(PixelAt(x, y));
                return seen;
            };
            // The two bars lie at the same place, so one is hidden while the other is read. The
            // tree's pixels are kept before the change.
            alone->SetVisible(false);
            Tree->SetVisible(true);
            const std::vector<Graphics::TPixel> inTree = pixels();
            Tree->SetVisible(false);
            alone->SetVisible(true);
            EXPECT_EQ(inTree, pixels()) << what;
        }
    }
    Graphics::SetColorScheme(Graphics::TColorScheme::Light);
}

TEST_F(TTreeScrollFixture, RightToLeftTheBarStaysAtTheRightEdgeAsTheListBoxsAndTheNodesGrowFromItsLeft) {
    Tree->SetBiDiMode(Controls::bdRightToLeft);
    // Group stays collapsed, leaving 41 rows, so the bar is needed throughout.
    Tree->Items()->SetText("Group\n\tChild\n" + Flat(40));
    TTreeNode* group = Tree->Items()->GetFirstNode();
    // The rows' right edge: 180 less the 2 pixel frame and the bar, which does not change sides
    // with the reading order.
    const int rowsRight = Tree->Width() - 2 - TTreeView::ScrollBarWidth;
    EXPECT_LE(Tree->ButtonRect(group).Right, rowsRight);
    EXPECT_GE(Tree->ButtonRect(group).Right, rowsRight - 19) << "in the first column left of the bar";
    EXPECT_LE(Tree->TextRect(group).Right, Tree->ButtonRect(group).Left);
    EXPECT_EQ(PixelAt(BarX(), Tree->Top() + Tree->Height() / 2), SystemPixel(Graphics::clScrollBar));
    // Eight pixels above the frame's inner edge lies the down arrow, so the top row moves from 0
    // to 1.
    ClickApart(BarX(), Tree->Top() + Tree->Height() - 2 - 8);
    EXPECT_EQ(Tree->TopRow(), 1);
}
