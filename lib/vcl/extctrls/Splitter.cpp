// Splitters.
#include "vcl/extctrls/Splitter.h"

#include <algorithm>

#include "rtl/Module.h"
#include "vcl/controls/ControlPublishing.h"
#include "vcl/controls/WinControl.h"
#include "vcl/stdctrls/ControlDrawing.h"

namespace Extctrls {

namespace {
// Turns a drag of the bar into a new size for the control aligned beside it, and publishes and
// registers the class. MouseDown picks the control through ResizedControl and records the start
// position, start size and GrowRoom, and MouseMove and MouseUp pass the pointer through SizeFor
// and ApplySize. FDragged marks a drag under way: it must be set before GrowRoom, SizeFor or
// ApplySize run, and is cleared before OnMoved is called. Positions are kept in parent
// coordinates, because the bar itself can move while the control changes size.
const Typinfo::TTypeInfo* ResizeStyleTypeInfo() {
    // Built once, at the first call. The names stand in the order of TResizeStyle's values, so
    // that the published default rsPattern (3) falls on the fourth name.
    static const Typinfo::TTypeInfo* t =
        Typinfo::MakeEnumType("TResizeStyle", "ExtCtrls", {"rsNone", "rsLine", "rsUpdate", "rsPattern"});
    return t;
}

// The defaults given here repeat what the constructor and the field initialisers set: alLeft,
// clBtnFace, 30 for MinSize, rsPattern and no bevel. Change both places together.
void PublishSplitter(const System::TMetaClass& meta) {
    using Typinfo::BooleanType;
    Typinfo::TPublisher<TSplitter> p(meta);
    Controls::PublishStandardProperty(p, "Align").WithDefault(static_cast<int>(Controls::alLeft));
    p.Ordinal("Beveled", BooleanType(), &TSplitter::Beveled, &TSplitter::SetBeveled).WithDefault(0);
    Controls::PublishStandardProperty(p, "Color").WithDefault(Graphics::clBtnFace);
    Controls::PublishStandardProperty(p, "Constraints");
    p.Ordinal("MinSize", Typinfo::IntegerType(), &TSplitter::MinSize, &TSplitter::SetMinSize).WithDefault(30);
    Controls::PublishStandardProperty(p, "ParentColor").WithDefault(0);
    p.Ordinal("ResizeStyle", ResizeStyleTypeInfo(), &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle)
        .WithDefault(static_cast<int>(rsPattern));
    Controls::PublishStandardProperty(p, "Visible");
    p.Method<System::TNotifyEvent>("OnMoved", "TNotifyEvent", &TSplitter::GetOnMoved, &TSplitter::SetOnMoved);
}

// The constant exists for its initialiser, which registers the class during static initialisation.
const bool Registered = [] {
    Classes::RegisterClass(&TSplitter::StaticClass());
    return true;
}();

// The edge of a control that faces the splitter of that alignment.
int FacingEdge(const Controls::TControl& control, Controls::TAlign align) {
    switch (align) {
        case Controls::alLeft: return control.Left() + control.Width();
        case Controls::alRight: return control.Left();
        case Controls::alTop: return control.Top() + control.Height();
        default: return control.Top();
    }
}
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TSplitter, Controls::TGraphicControl, "ExtCtrls", PublishSplitter)

TSplitter::TSplitter(Classes::TComponent* owner) : Controls::TGraphicControl(owner) {
    // csOpaque holds because Paint fills the whole client rectangle.
    SetControlStyle(ControlStyle() << Controls::csOpaque >> Controls::csSetCaption >> Controls::csDoubleClicks);
    SetColor(Graphics::clBtnFace);
    SetBounds(0, 0, 3, 100);
    SetAlign(Controls::alLeft);
}

TSplitter::~TSplitter() = default;

void TSplitter::SetBeveled(bool value) {
    if (value == FBeveled) return;
    FBeveled = value;
    Invalidate();
}

// Takes effect at the next drag step; no control is resized here.
void TSplitter::SetMinSize(int value) { FMinSize = std::max(value, 1); }

// Matches on exact edge equality: a left-aligned bar at Left 120 finds a visible left-aligned
// sibling with Left 20 and Width 100. The first match in the parent's order wins.
Controls::TControl* TSplitter::ResizedControl() const {
    Controls::TWinControl* parent = Parent();
    // Neither alignment has a side for the bar to push against.
    if (!parent || Align() == Controls::alNone || Align() == Controls::alClient) return nullptr;
    const int edge = Align() == Controls::alLeft ? Left() : Align() == Controls::alRight ? Left() + Width()
                   : Align() == Controls::alTop ? Top() : Top() + Height();
    for (int i = 0; i < parent->ControlCount(); ++i) {
        Controls::TControl* control = parent->Controls(i);
        if (control != this && control->Visible() && control->Align() == Align() && FacingEdge(*control, Align()) == edge)
            return control;
    }
    return nullptr;
}

// Needs a parent, which MouseDown ensures by calling it after ResizedControl has found a sibling.
// The result is negative when the other side is already smaller than FMinSize. A client-aligned
// control 200 wide with FMinSize 30 gives 170.
int TSplitter::GrowRoom() const {
    Controls::TWinControl* parent = Parent();
    for (int i = 0; i < parent->ControlCount(); ++i) {
        const Controls::TControl* control = parent->Controls(i);
        if (control->Visible() && control->Align() == Controls::alClient)
            return (Horizontal() ? control->Width() : control->Height()) - FMinSize;
    }
    // With no client-aligned control, the room is what lies between the bar's far edge and the
    // parent's client edge. A left-aligned bar from 120 to 123 in a client area 400 wide gives 400
    // - 123 - 30 = 247.
    const Types::TRect client = parent->ClientRect();
    switch (Align()) {
        case Controls::alLeft: return client.Right - (Left() + Width()) - FMinSize;
        case Controls::alRight: return Left() - client.Left - FMinSize;
        case Controls::alTop: return client.Bottom - (Top() + Height()) - FMinSize;
        default: return Top() - client.Top - FMinSize;
    }
}

// Works from the size at the start of the drag, not the present one, so repeated moves do not add
// up and bringing the pointer back restores the size. With FDownSize 100, FRoom 170 and FMinSize
// 30, a move of +200 gives 270 and one of -90 gives 30.
int TSplitter::SizeFor(Types::TPoint pos) const {
    int delta = Horizontal() ? pos.X - FDownPos.X : pos.Y - FDownPos.Y;
    // A control on the right or bottom grows as the pointer moves towards smaller coordinates.
    if (Align() == Controls::alRight || Align() == Controls::alBottom) delta = -delta;
    // Keeps the upper limit at or above the lower one, as std::clamp requires. With FDownSize 40
    // and FRoom -50 it is 30, not -10.
    const int largest = std::max(FDownSize + FRoom, FMinSize);
    // A control that started below FMinSize keeps its own size as the lower limit, so merely
    // pressing and releasing does not enlarge it.
    return std::clamp(FDownSize + delta, std::min(FMinSize, FDownSize), largest);
}

// Keeps the edge away from the bar in place. A right-aligned control at Left 300, 100 wide, that
// becomes 120 wide moves to Left 280.
void TSplitter::ApplySize(int size) {
    if (Horizontal()) {
        const int right = FDragged->Left() + FDragged->Width();
        FDragged->SetBounds(Align() == Controls::alRight ? right - size : FDragged->Left(), FDragged->Top(), size,
                            FDragged->Height());
    } else {
        const int bottom = FDragged->Top() + FDragged->Height();
        FDragged->SetBounds(FDragged->Left(), Align() == Controls::alBottom ? bottom - size : FDragged->Top(),
                            FDragged->Width(), size);
    }
}

// Pointer handling:
//   down (left)  find the resized control; note where the drag starts, its size and the room beyond
//   move         with a drag under way and a live style, resize to the pointer within the limits
//   up (left)    resize to the pointer (rsNone's only resize), end the drag, tell OnMoved if it changed
void TSplitter::MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TGraphicControl::MouseDown(button, shift, x, y);
    if (button != Controls::mbLeft) return;
    FDragged.Watch(ResizedControl());
    if (!FDragged) return;
    // The mouse position is relative to the bar, so the bar's own position is added; otherwise its
    // movement during the drag would distort the distance.
    FDownPos = {x + Left(), y + Top()};
    FDownSize = Horizontal() ? FDragged->Width() : FDragged->Height();
    FRoom = GrowRoom();
}

void TSplitter::MouseMove(Controls::TShiftState shift, int x, int y) {
    Controls::TGraphicControl::MouseMove(shift, x, y);
    if (FDragged && FResizeStyle != rsNone) ApplySize(SizeFor({x + Left(), y + Top()}));
}

void TSplitter::MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TGraphicControl::MouseUp(button, shift, x, y);
    if (button != Controls::mbLeft || !FDragged) return;
    // Runs for every style, so the final size follows the release point even when no move came
    // before it.
    ApplySize(SizeFor({x + Left(), y + Top()}));
    const int size = Horizontal() ? FDragged->Width() : FDragged->Height();
    const bool moved = size != FDownSize;
    // Ends the drag before the handler runs, so a mouse move during OnMoved resizes nothing.
    FDragged.Watch(nullptr);
    // The handler may free this control: nothing follows it.
    if (moved && OnMoved) OnMoved(this);
}

void TSplitter::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    Types::TRect rect = ClientRect();
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(rect);
    if (FBeveled) Stdctrls::Frame3D(canvas, rect, Graphics::clBtnHighlight, Graphics::clBtnShadow, 1);
}

// Its look follows from what invalidates it.
bool TSplitter::LookKey(Controls::TLookKey& key) const {
    key.State = 0;
    return true;
}

Controls::TAccessibleDescription TSplitter::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TGraphicControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::Separator;
    return description;
}

}  // namespace Extctrls
