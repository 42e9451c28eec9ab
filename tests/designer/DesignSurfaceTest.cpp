// The design surface driven as a user drives it, through the input router of a headless window:
// placing, selecting, dragging onto the grid and onto snap lines, the handles, the keys, the band
// and the clipboard.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DesignSurface.h"
#include "forms/FormFixture.h"
#include "vcl/controls/VirtualKeys.h"

namespace {

using namespace Messages;
using Designer::TDesignModel;
using Designer::TDesignSurface;
using Designer::TFormFile;
using Types::Bounds;
using Types::TRect;

// Sends pointer and key events to a design surface on a headless form and checks what they do to
// the model beneath. The surface turns a finished gesture into one model step, so a test can undo
// it and use the same form for its next case. Undo reads the form again, so a control reference
// taken before it must not be used after it. Expected positions follow from a grid of 8, with the
// exact bounds given to Add left unrounded.
class DesignSurfaceTest : public Testing::TFormFixture {
protected:
    DesignSurfaceTest()
        : Model(TFormFile::Create(::testing::TempDir() + "design_surface.dfm", 180, 130, false)) {
        // Form belongs to the base fixture and is destroyed after Model. Left to its owner, the
        // surface would outlive the model, so the destructor deletes it first.
        Surface = new TDesignSurface(Form.get(), Model);
        Surface->SetParent(Form.get());
        Forms::Application->PaintPendingForms();
    }
    // The surface goes before the model it observes.
    ~DesignSurfaceTest() override { delete Surface; }

    Controls::TControl& Add(const TRect& bounds) {
        auto& control = dynamic_cast<Controls::TControl&>(Model.Place("TButton", &bounds, nullptr));
        // Placing selects the new control; clearing that lets each test start with nothing
        // selected.
        Model.Select({});
        return control;
    }
    // Equal start and end points make this a plain click. Otherwise the pointer stops halfway, so
    // the surface sees a drag in more than one move.
    void Drag(int x0, int y0, int x1, int y1) {
        Move(x0, y0);
        Down(x0, y0);
        Move((x0 + x1) / 2, (y0 + y1) / 2);
        Move(x1, y1);
        Up(x1, y1);
    }
    void Press(unsigned key, unsigned modifiers = 0) {
        KeyStroke(Screens::TInputKind::KeyDown, key, modifiers);
        KeyStroke(Screens::TInputKind::KeyUp, key, modifiers);
    }
    void ShiftClick(int x, int y) {
        // All three events carry the Shift modifier, as they would with the key held down.
        for (Screens::TInputKind kind : {Screens::TInputKind::MouseMove, Screens::TInputKind::MouseDown, Screens::TInputKind::MouseUp}) {
            Screens::TInputEvent event;
            event.Kind = kind;
            event.Window = Form->WindowId();
            event.Pos = {x, y};
            event.Modifiers = Screens::ModShift;
            Forms::Application->DispatchInput(event);
        }
    }
    // Null for an index past the end or a component that is no control, so tests can assert on it
    // first.
    Controls::TControl* Selected(std::size_t i) const {
        return i < Model.Selection().size() ? dynamic_cast<Controls::TControl*>(Model.Selection()[i]) : nullptr;
    }

    TDesignModel Model;
    TDesignSurface* Surface = nullptr;
};

struct TPlaceCase {
    const char* What;
    int X0, Y0, X1, Y1;
    TRect Expected;
};

TEST_F(DesignSurfaceTest, PlacingByClickOrDragLandsOnTheGrid) {
    // Points go to the nearest multiple of 8: the click at 21,19 gives 24,16 and keeps the default
    // size. The drag from 10,70 to 61,101 gives 8,72 and 64,104, so 56 by 32, whichever corner
    // comes first.
    const TPlaceCase cases[] = {
        {"a click: the default size at the point", 21, 19, 21, 19, Bounds(24, 16, 75, 25)},
        {"a drag: its bounds", 10, 70, 61, 101, Bounds(8, 72, 56, 32)},
        {"a drag up and left", 61, 101, 10, 70, Bounds(8, 72, 56, 32)},
    };
    for (const TPlaceCase& c : cases) {
        SCOPED_TRACE(c.What);
        bool placed = false;
        // Set anew in each turn, because it refers to that turn's own flag.
        Surface->OnPlaced = [&] { placed = true; };
        Surface->SetPlacingClass("TButton");
        Drag(c.X0, c.Y0, c.X1, c.Y1);
        ASSERT_NE(Selected(0), nullptr);
        EXPECT_EQ(Selected(0)->BoundsRect(), c.Expected);
        EXPECT_TRUE(placed);
        // Placing uses up the class, so the next press on the surface selects again.
        EXPECT_TRUE(Surface->PlacingClass().empty());
        Model.Undo();
        EXPECT_EQ(Model.Form().ComponentCount(), 0);
    }
}

struct TDragCase {
    const char* What;
    TRect Neighbour;
    int Dx, Dy;
    TRect Expected;
    int SnapLines;
};

TEST_F(DesignSurfaceTest, DraggingSnapsToTheGridAndSnapLinesWin) {
    // Off the grid, 16 + 43 = 59 goes to 56 and 16 + 5 = 21 to 24. Near a neighbour, 16 + 25 = 41
    // would go to 40, but its left edge at 43 wins. In the last case only the top snaps, 18 to 19,
    // while 66 still goes to 64 on the grid.
    const TDragCase cases[] = {
        {"by 40: still on the grid", Bounds(150, 110, 20, 15), 40, 0, Bounds(56, 16, 75, 25), 0},
        {"off the grid: to the nearest point", Bounds(150, 110, 20, 15), 43, 5, Bounds(56, 24, 75, 25), 0},
        {"near a neighbour's left edge: onto it", Bounds(43, 90, 60, 20), 25, 0, Bounds(43, 16, 75, 25), 1},
        {"near a neighbour's top: onto it, the grid across", Bounds(130, 19, 40, 20), 50, 2, Bounds(64, 19, 75, 25), 1},
    };
    for (const TDragCase& c : cases) {
        SCOPED_TRACE(c.What);
        Add(c.Neighbour);
        Controls::TControl& moved = Add(Bounds(16, 16, 75, 25));
        // The steps are written out instead of calling Drag, since the snap lines and the hint
        // exist only while the button is held.
        Move(30, 25);
        Down(30, 25);
        Move(30 + c.Dx / 2, 25 + c.Dy / 2);
        Move(30 + c.Dx, 25 + c.Dy);
        EXPECT_EQ(static_cast<int>(Surface->SnapLines().size()), c.SnapLines);
        EXPECT_FALSE(Surface->DragHint().empty());
        Up(30 + c.Dx, 25 + c.Dy);
        EXPECT_EQ(moved.BoundsRect(), c.Expected);
        EXPECT_TRUE(Surface->SnapLines().empty());
        // The whole drag is one step.
        Model.Undo();
        // The neighbour was added first and is Button1, so the dragged one is Button2.
        EXPECT_EQ(dynamic_cast<Controls::TControl*>(Model.FindComponent("Button2"))->BoundsRect(), Bounds(16, 16, 75, 25));
        // These two take back the two placements, leaving an empty form for the next case.
        Model.Undo();
        Model.Undo();
    }
}

struct THandleCase {
    const char* What;
    int X, Y;  // the handle's centre
    int Dx, Dy;
    TRect Expected;
};

TEST_F(DesignSurfaceTest, HandlesResizeFromTheirEdges) {
    // The button spans 16..91 by 16..41. Only the dragged edges go to the grid: at the bottom
    // right 101 becomes 104 and 51 becomes 48, giving 88 by 32. From the top left, 7 becomes 8
    // while 91 and 41 stay, giving 83 by 33. A handle on one edge ignores travel along the other
    // axis.
    const THandleCase cases[] = {
        {"bottom right", 91, 41, 10, 10, Bounds(16, 16, 88, 32)},
        {"top left", 16, 16, -9, -9, Bounds(8, 8, 83, 33)},
        {"right edge only", 91, 28, 20, 30, Bounds(16, 16, 96, 25)},
        {"bottom edge only", 53, 41, 30, 14, Bounds(16, 16, 75, 40)},
    };
    for (const THandleCase& c : cases) {
        SCOPED_TRACE(c.What);
        Controls::TControl& button = Add(Bounds(16, 16, 75, 25));
        Model.Select({&button});
        Drag(c.X, c.Y, c.X + c.Dx, c.Y + c.Dy);
        EXPECT_EQ(button.BoundsRect(), c.Expected);
        Model.Undo();
        Model.Undo();
    }
}

struct TKeyCase {
    const char* What;
    unsigned Key, Modifiers;
    TRect Expected;
};

TEST_F(DesignSurfaceTest, KeysMoveResizeAndDelete) {
    // Keys work by single pixels and pass over the grid: Ctrl moves, Shift changes the size.
    const TKeyCase cases[] = {
        {"Ctrl+Right", VK_RIGHT, Screens::ModCtrl, Bounds(17, 16, 75, 25)},
        {"Ctrl+Up", VK_UP, Screens::ModCtrl, Bounds(16, 15, 75, 25)},
        {"Shift+Right", VK_RIGHT, Screens::ModShift, Bounds(16, 16, 76, 25)},
        {"Shift+Up", VK_UP, Screens::ModShift, Bounds(16, 16, 75, 24)},
        {"a plain arrow leaves it where it is", VK_LEFT, 0, Bounds(16, 16, 75, 25)},
    };
    Add(Bounds(16, 16, 75, 25));
    // Selects the button and gives the surface the focus that the keys need.
    Click(30, 25);
    ASSERT_TRUE(Surface->Focused());
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.What);
        Press(c.Key, c.Modifiers);
        // Undo reads the form again: the button is found anew each time.
        EXPECT_EQ(dynamic_cast<Controls::TControl*>(Model.FindComponent("Button1"))->BoundsRect(), c.Expected);
        // A plain arrow makes no step, so an Undo here would take back the placement itself.
        if (c.Modifiers) Model.Undo();
        Model.Select({Model.FindComponent("Button1")});
    }
    Press(VK_DELETE);
    EXPECT_EQ(Model.Form().ComponentCount(), 0);
    Model.Undo();
    EXPECT_EQ(Model.Form().ComponentCount(), 1);
    // Keys wait while the pointer drags.
    Move(30, 25);
    Down(30, 25);
    Move(50, 25);
    // Pressed in mid-drag, Delete does nothing, and it is not carried out after the release
    // either.
    Press(VK_DELETE);
    Move(60, 25);
    Up(60, 25);
    EXPECT_EQ(Model.Form().ComponentCount(), 1);
}

TEST_F(DesignSurfaceTest, WithoutAPointerEnterPlacesAndArrowsSelect) {
    // A click on empty ground gives the surface the focus and selects nothing.
    Click(150, 120);
    Surface->SetPlacingClass("TButton");
    Press(VK_RETURN);
    // The first Enter used up the class, so it is set again.
    Surface->SetPlacingClass("TButton");
    Press(VK_RETURN);
    ASSERT_EQ(Model.Form().ComponentCount(), 2);
    EXPECT_EQ(Selected(0)->Name(), "Button2");
    EXPECT_EQ(Selected(0)->BoundsRect(), Bounds(96, 8, 75, 25));
    // Without a modifier the arrows change the selection: Right leads from Button2 to Button1, and
    // Left back again.
    Press(VK_RIGHT);
    EXPECT_EQ(Selected(0)->Name(), "Button1");
    Press(VK_LEFT);
    EXPECT_EQ(Selected(0)->Name(), "Button2");
}

TEST_F(DesignSurfaceTest, ShiftClickAndTheBandSelectSeveral) {
    Controls::TControl& a = Add(Bounds(16, 16, 40, 20));
    Controls::TControl& b = Add(Bounds(80, 16, 40, 20));
    Controls::TControl& c = Add(Bounds(16, 90, 40, 20));
    Click(20, 20);
    Move(85, 20);
    Down(85, 20, Screens::TInputButton::Left);
    Up(85, 20);
    EXPECT_EQ(Model.Selection().size(), 1u);
    // Shift held: the click adds.
    ShiftClick(20, 20);
    // An added control goes to the end. The order matters, as the align commands take the first
    // selected as their reference.
    EXPECT_EQ(Model.Selection(), (std::vector<Classes::TComponent*>{&b, &a}));
    // Shift on a control already selected takes it out again.
    ShiftClick(85, 20);
    EXPECT_EQ(Model.Selection(), (std::vector<Classes::TComponent*>{&a}));
    // A band from the form's ground takes what it touches.
    Drag(4, 4, 100, 60);
    EXPECT_EQ(Model.Selection(), (std::vector<Classes::TComponent*>{&a, &b}));
    Drag(4, 80, 30, 100);
    EXPECT_EQ(Model.Selection(), (std::vector<Classes::TComponent*>{&c}));
    // A click on the ground selects nothing.
    Click(150, 120);
    EXPECT_TRUE(Model.Selection().empty());
}

TEST_F(DesignSurfaceTest, TheClipboardCarriesFormTextAndABadTextIsRefused) {
    Controls::TControl& button = Add(Bounds(16, 16, 75, 25));
    Model.SetProperty(button, "Caption", "Copied");
    Click(30, 25);
    Press('C', Screens::ModCtrl);
    const std::string text = Headless->ClipboardText();
    EXPECT_EQ(text.rfind("object Button1: TButton\n", 0), 0u) << text;
    Press('V', Screens::ModCtrl);
    ASSERT_EQ(Model.Form().ComponentCount(), 2);
    EXPECT_EQ(Selected(0)->Name(), "Button2");
    EXPECT_EQ(Selected(0)->Caption(), "Copied");
    EXPECT_EQ(Selected(0)->BoundsRect(), Bounds(24, 24, 75, 25));
    // The paste left Button2 selected, so cutting removes the copy and leaves Button1.
    Press('X', Screens::ModCtrl);
    EXPECT_EQ(Model.Form().ComponentCount(), 1);
    // Three ways to fail: no object at all, a bad value, and an unknown class.
    for (const char* bad : {"Caption = 'no object'", "object B: TButton\n  Left = 'x'\nend\n", "object C: TNoSuch\nend\n"}) {
        SCOPED_TRACE(bad);
        Headless->SetClipboardText(bad);
        Press('V', Screens::ModCtrl);
        EXPECT_EQ(Model.Form().ComponentCount(), 1);
        // The refusal is read from the surface as a message; only its fixed beginning is compared,
        // as the reason after it differs.
        EXPECT_EQ(Surface->LastRefusal().rfind("The clipboard's text was not pasted: ", 0), 0u) << Surface->LastRefusal();
    }
}

TEST_F(DesignSurfaceTest, ADragRepaintsOnlyAroundWhatMoved) {
    Add(Bounds(100, 90, 60, 20));
    Controls::TControl& moved = Add(Bounds(16, 16, 40, 20));
    Move(20, 20);
    Down(20, 20);
    Move(30, 20);
    // Clears what the press and the first move left to paint, so the rects below come from the
    // last move alone.
    Forms::Application->PaintPendingForms();
    Move(40, 20);
    // The pointer travels 20, which takes Left from 16 to 36, halfway between 32 and 40, and it
    // goes to 40. The reach covers old and new places: 24 of travel plus the width of 40.
    TRect reach = Bounds(16, 16, 40 + 24, 20);
    Types::InflateRect(reach, TDesignSurface::HandleSize, TDesignSurface::HandleSize);
    reach.Right += 120;  // the hint beside the pointer
    reach.Bottom += 40;
    for (const TRect& rect : Form->PendingRects()) {
        EXPECT_GE(rect.Left, reach.Left);
        EXPECT_GE(rect.Top, reach.Top);
        EXPECT_LE(rect.Right, reach.Right);
        EXPECT_LE(rect.Bottom, reach.Bottom);
    }
    // Without this, a drag that repainted nothing would pass the loop above.
    EXPECT_FALSE(Form->PendingRects().empty());
    Up(40, 20);
    EXPECT_EQ(moved.Left(), 40);
}

}  // namespace
