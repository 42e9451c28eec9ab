// Scroll boxes.
#include "vcl/extctrls/ScrollBox.h"

#include <algorithm>
#include <utility>

#include "rtl/Module.h"
#include "vcl/controls/ControlPublishing.h"

namespace Extctrls {

using namespace Messages;

namespace {
// Scrolls by moving the children themselves: FScrollPos records how far they have been moved, so a
// child's place before scrolling is its position plus FScrollPos. UpdateScrollBars measures the
// children, shows the bars needed and brings the position back into range. The bars, the wheel and
// focus changes lead to ScrollTo, which moves the children. Both methods hold FUpdating while they
// change bounds, so the notices this causes do not start another measurement. The bars are
// children too, kept last in the list.
void PublishScrollBox(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TScrollBox> p(meta);
    for (const char* name : {"Align", "Anchors"}) Controls::PublishStandardProperty(p, name);
    p.Ordinal("AutoScroll", Typinfo::BooleanType(), &TScrollBox::AutoScroll, &TScrollBox::SetAutoScroll).WithDefault(1);
    for (const char* name : {"BiDiMode", "Color", "Constraints", "DragMode", "Enabled", "Font", "ParentBiDiMode",
                             "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder",
                             "TabStop", "Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        Controls::PublishStandardProperty(p, name);
}

const bool Registered = [] {
    Classes::RegisterClass(&TScrollBox::StaticClass());
    return true;
}();

// Sets a flag for a scope and gives it back its value however the scope is left.
class TFlagGuard {
public:
    // Keeping the old value lets guards nest: when UpdateScrollBars calls ScrollTo, the inner
    // guard gives back true and only the outer one clears the flag.
    explicit TFlagGuard(bool& flag) : FFlag(flag), FWas(std::exchange(flag, true)) {}
    ~TFlagGuard() { FFlag = FWas; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& FFlag;
    bool FWas;
};
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TScrollBox, Controls::TCustomControl, "ExtCtrls", PublishScrollBox)

TScrollBox::TScrollBox(Classes::TComponent* owner)
    : Controls::TCustomControl(owner),
      FHorz(new TScrollBoxBar(this, TScrollBoxBarKind::Horizontal)),
      FVert(new TScrollBoxBar(this, TScrollBoxBarKind::Vertical)) {
    SetControlStyle(ControlStyle() << Controls::csAcceptsControls << Controls::csOpaque >> Controls::csSetCaption);
    for (TScrollBoxBar* bar : {FHorz, FVert}) {
        bar->SetVisible(false);
        bar->OnScroll = System::TClosure<System::TObject*, int>(this, &TScrollBox::BarScrolled);
        bar->SetParent(this);
    }
    SetBounds(0, 0, 185, 41);
}

TScrollBox::~TScrollBox() = default;

void TScrollBox::SetAutoScroll(bool value) {
    if (value == FAutoScroll) return;
    FAutoScroll = value;
    // Done before the bars go, since children left scrolled would then have no bar to bring them
    // back.
    if (!value) ScrollTo({0, 0});
    UpdateScrollBars();
}

bool TScrollBox::Scrolls(const Controls::TControl* control) const {
    // Aligned children are placed by the alignment within the view, so they are neither moved by
    // scrolling nor counted in the range.
    return !IsBar(control) && control->Align() == Controls::alNone;
}

Types::TRect TScrollBox::ViewRect() const {
    return {0, 0, Width() - (FVert->Visible() ? TScrollBoxBar::Thickness : 0),
            Height() - (FHorz->Visible() ? TScrollBoxBar::Thickness : 0)};
}

// Keeps aligned children out from under the visible bars.
void TScrollBox::AdjustClientRect(Types::TRect& rect) const { rect = rect.Intersect(ViewRect()); }

// `leaving` is a child being removed; it does not count, even if the list still holds it.
void TScrollBox::UpdateScrollBars(const Controls::TControl* leaving) {
    // During loading, children and sizes arrive one by one, so the measuring waits for Loaded;
    // during destruction there is nothing left to fit.
    if (FUpdating || ComponentState().Contains(Classes::csLoading) || ComponentState().Contains(Classes::csDestroying))
        return;
    TFlagGuard updating(FUpdating);
    Types::TPoint range;
    for (int i = 0; i < ControlCount(); ++i) {
        const Controls::TControl* control = Controls(i);
        if (control == leaving || !control->Visible() || !Scrolls(control)) continue;
        // Adding the scroll position undoes the scrolling, so the range does not change as the box
        // scrolls: a child now at 20 and 100 wide, in a box scrolled by 50, reaches to 170.
        range.X = std::max(range.X, control->Left() + control->Width() + FScrollPos.X);
        range.Y = std::max(range.Y, control->Top() + control->Height() + FScrollPos.Y);
    }
    FRange = range;
    // A bar across one edge takes room from the other direction, which may then need its bar too.
    const int t = TScrollBoxBar::Thickness;
    bool vert = FAutoScroll && range.Y > Height();
    const bool horz = FAutoScroll && range.X > Width() - (vert ? t : 0);
    // The first answer for vert assumed no horizontal bar. In a box of 100 by 100 with bars 16
    // thick, a range of 120 by 95 gives vert false, then horz true, and now 95 > 84 turns vert on.
    // No further round is needed, as vert can change here only when horz is already on.
    vert = FAutoScroll && range.Y > Height() - (horz ? t : 0);
    // Compared before the bars are switched, while they still show the old state.
    const bool changed = horz != FHorz->Visible() || vert != FVert->Visible();
    FHorz->SetVisible(horz);
    FVert->SetVisible(vert);
    // Read only now, because it depends on the visibility just set.
    const Types::TRect view = ViewRect();
    FHorz->SetBounds(0, Height() - t, view.Width(), t);
    FVert->SetBounds(Width() - t, 0, t, view.Height());
    // A smaller range or a larger view may leave the children scrolled too far.
    const Types::TPoint fitted{std::clamp(FScrollPos.X, 0, std::max(range.X - view.Width(), 0)),
                               std::clamp(FScrollPos.Y, 0, std::max(range.Y - view.Height(), 0))};
    FHorz->SetParams(FScrollPos.X, range.X, view.Width());
    FVert->SetParams(FScrollPos.Y, range.Y, view.Height());
    // A bar that came or went changes the room for aligned children.
    if (changed) AlignControls();
    // FRange is already stored, so ScrollTo works with the same limits and gives the bars the new
    // position.
    if (fitted != FScrollPos) ScrollTo(fitted);
}

void TScrollBox::ScrollTo(Types::TPoint position) {
    const Types::TRect view = ViewRect();
    // The position runs from 0 to the part the view cannot show: a range of 300 in a view of 100
    // allows 0 to 200, and a range smaller than the view allows only 0.
    position = {std::clamp(position.X, 0, std::max(FRange.X - view.Width(), 0)),
                std::clamp(position.Y, 0, std::max(FRange.Y - view.Height(), 0))};
    // A wheel turn at the end of the range stops here, without moving or repainting anything.
    if (position == FScrollPos) return;
    // Children move against the position: going from 50 to 80 gives dx = -30, so they shift 30 to
    // the left.
    const int dx = FScrollPos.X - position.X, dy = FScrollPos.Y - position.Y;
    FScrollPos = position;
    {
        // FScrollPos is already the new position while some children still stand at their old
        // places; measuring between two moves would give a wrong range.
        TFlagGuard updating(FUpdating);
        for (int i = 0; i < ControlCount(); ++i) {
            Controls::TControl* control = Controls(i);
            if (Scrolls(control))
                control->SetBounds(control->Left() + dx, control->Top() + dy, control->Width(), control->Height());
        }
    }
    FHorz->SetParams(FScrollPos.X, FRange.X, view.Width());
    FVert->SetParams(FScrollPos.Y, FRange.Y, view.Height());
    Invalidate();
}

// Takes a control at any depth: the loop climbs to the box's direct child, adding each parent's
// offset on the way. Nothing happens for a control outside the box, for a bar, or for one inside
// an aligned child. The control must not be null.
void TScrollBox::ScrollInView(const Controls::TControl* control) {
    // The control's rectangle in the box's client coordinates.
    Types::TRect rect = control->BoundsRect();
    const Controls::TControl* child = control;
    for (; child && child->Parent() != this; child = child->Parent()) {
        if (!child->Parent()) return;
        Types::OffsetRect(rect, child->Parent()->Left(), child->Parent()->Top());
    }
    if (!child || !Scrolls(child)) return;
    const Types::TRect view = ViewRect();
    Types::TPoint to = FScrollPos;
    // The start wins where the control is larger than the view.
    if (rect.Right > view.Right) to.X += rect.Right - view.Right;
    // In a view 100 wide, a control from 150 to 300 first moves the position by 200, which would
    // put its left edge at -50; this sets the move back to 150, so the left edge lands at 0.
    if (rect.Left - (to.X - FScrollPos.X) < 0) to.X = FScrollPos.X + rect.Left;
    if (rect.Bottom > view.Bottom) to.Y += rect.Bottom - view.Bottom;
    if (rect.Top - (to.Y - FScrollPos.Y) < 0) to.Y = FScrollPos.Y + rect.Top;
    ScrollTo(to);
}

void TScrollBox::BarScrolled(System::TObject* sender, int position) {
    if (sender == FHorz) ScrollTo({position, FScrollPos.Y});
    else ScrollTo({FScrollPos.X, position});
}

void TScrollBox::KeepBarsOnTop() {
    const int count = ControlCount();
    // The constructor puts both bars in first, so there are at least two children when another one
    // arrives.
    if (Controls(count - 2) == FHorz && Controls(count - 1) == FVert) return;
    // Inserted again, they come last: painted and hit over the children.
    for (TScrollBoxBar* bar : {FHorz, FVert}) {
        RemoveControl(bar);
        InsertControl(bar);
    }
}

void TScrollBox::ControlListChanged(Controls::TControl* control, bool inserted) {
    // KeepBarsOnTop removes and inserts the bars, which leads back here; without this return the
    // two would keep calling each other.
    if (IsBar(control)) return;
    if (inserted) KeepBarsOnTop();
    UpdateScrollBars(inserted ? nullptr : control);
}

void TScrollBox::ControlBoundsChanged(Controls::TControl* control) {
    // The bars get their bounds from UpdateScrollBars itself, so their changes call for no new
    // measurement.
    if (!IsBar(control)) UpdateScrollBars();
}

void TScrollBox::SetBounds(int left, int top, int width, int height) {
    // The base goes first, so that Width and Height are the new ones when the bars are fitted.
    Controls::TCustomControl::SetBounds(left, top, width, height);
    UpdateScrollBars();
}

void TScrollBox::Loaded() {
    Controls::TCustomControl::Loaded();
    // Makes up for the calls skipped during loading; the base's Loaded has to run first, as it
    // ends the loading state that would make this return at once.
    UpdateScrollBars();
}

void TScrollBox::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_MOUSEWHEEL: WMMouseWheel(message); break;
        case CM_FOCUSCHANGED:
            Controls::TCustomControl::Dispatch(message);
            // A focused child outside the view, reached with Tab for example, is scrolled into
            // sight. LParam may be 0, when no control has the focus.
            if (auto* focused = reinterpret_cast<Controls::TControl*>(message.LParam)) ScrollInView(focused);
            break;
        default: Controls::TCustomControl::Dispatch(message); break;
    }
}

// Shift turns the wheel across, as other toolkits do.
void TScrollBox::WMMouseWheel(TMessage& message) {
    // The high word is signed: 0xFF88 becomes -120, which is -1 notch. The sign is turned in the
    // next line, so a turn toward the user raises the position and one away from the user lowers
    // it.
    const int notches = static_cast<std::int16_t>((message.WParam >> 16) & 0xFFFF) / WHEEL_DELTA;
    const int by = -notches * WheelStep;
    // Without a vertical bar the wheel scrolls across even without Shift.
    const bool across = (message.WParam & MK_SHIFT) != 0 || !FVert->Visible();
    if (across) ScrollTo({FScrollPos.X + by, FScrollPos.Y});
    else ScrollTo({FScrollPos.X, FScrollPos.Y + by});
    message.Result = 1;
}

void TScrollBox::Paint() {
    // With a single bar there is no corner, as that bar runs along its whole edge.
    if (!FHorz->Visible() || !FVert->Visible()) return;
    // The corner the two bars leave.
    Canvas()->Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
    Canvas()->Brush().SetColor(Graphics::clBtnFace);
    Canvas()->FillRect({FVert->Left(), FHorz->Top(), Width(), Height()});
}

Controls::TAccessibleDescription TScrollBox::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TCustomControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::ScrollPane;
    return description;
}

}  // namespace Extctrls
