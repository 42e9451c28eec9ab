// Scroll bars.
#include "vcl/stdctrls/ScrollBar.h"

#include <algorithm>

#include "rtl/Exception.h"
#include "rtl/Module.h"
#include "vcl/controls/ControlPublishing.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/stdctrls/ControlDrawing.h"
#include "vcl/stdctrls/TakeFocus.h"

namespace Stdctrls {

using namespace Messages;

namespace {
// A notch of the wheel scrolls as many lines as desktops scroll text by.
constexpr int WheelLines = 3;

// Runs a scroll bar around one range of minimum, maximum, page size and position. Keys, the wheel
// and the mouse are each turned into a scroll code and a target, which ScrollTo offers to OnScroll
// before it sets the position. On a live bar SetParams then clamps the position, repaints and
// raises OnChange only if it moved. While a form file loads, the setters store values as they come
// and Loaded reconciles them at the end. The properties published here are the ones form files can
// set.
void PublishScrollBar(const System::TMetaClass& meta) {
    using Typinfo::IntegerType;
    Typinfo::TPublisher<TScrollBar> p(meta);
    for (const char* name : {"Align", "Anchors", "BiDiMode", "Constraints", "DragMode", "Enabled"})
        Controls::PublishStandardProperty(p, name);
    p.Ordinal("Kind", ScrollBarKindTypeInfo(), &TScrollBar::Kind, &TScrollBar::SetKind)
        .WithDefault(static_cast<int>(sbHorizontal));
    p.Ordinal("LargeChange", IntegerType(), &TScrollBar::LargeChange, &TScrollBar::SetLargeChange).WithDefault(1);
    p.Ordinal("Max", IntegerType(), &TScrollBar::Max, &TScrollBar::SetMax).WithDefault(100);
    p.Ordinal("Min", IntegerType(), &TScrollBar::Min, &TScrollBar::SetMin).WithDefault(0);
    p.Ordinal("PageSize", IntegerType(), &TScrollBar::PageSize, &TScrollBar::SetPageSize).WithDefault(0);
    for (const char* name : {"ParentBiDiMode", "ParentShowHint", "PopupMenu"}) Controls::PublishStandardProperty(p, name);
    p.Ordinal("Position", IntegerType(), &TScrollBar::Position, &TScrollBar::SetPosition).WithDefault(0);
    Controls::PublishStandardProperty(p, "ShowHint");
    p.Ordinal("SmallChange", IntegerType(), &TScrollBar::SmallChange, &TScrollBar::SetSmallChange).WithDefault(1);
    Controls::PublishStandardProperty(p, "TabOrder");
    // A scroll bar takes the focus unless told otherwise.
    Controls::PublishStandardProperty(p, "TabStop").WithDefault(1);
    Controls::PublishStandardProperty(p, "Visible");
    p.Method<System::TNotifyEvent>("OnChange", "TNotifyEvent", &TScrollBar::GetOnChange, &TScrollBar::SetOnChange);
    p.Method<TScrollEvent>("OnScroll", "TScrollEvent", &TScrollBar::GetOnScroll, &TScrollBar::SetOnScroll);
}

// Form files create it by its class name.
const bool Registered = [] {
    // The constant exists only so that this registration runs during static initialisation, before
    // any form is read by the program's main code.
    Classes::RegisterClass(&TScrollBar::StaticClass());
    return true;
}();

}  // namespace

const Typinfo::TTypeInfo* ScrollBarKindTypeInfo() {
    // Built on the first call and shared afterwards, so callers all get the same pointer. The
    // names must stay in the order of the enum's values.
    static const Typinfo::TTypeInfo* t = Typinfo::MakeEnumType("TScrollBarKind", "Forms", {"sbHorizontal", "sbVertical"});
    return t;
}

ZAQ_IMPLEMENT_CREATABLE(TScrollBar, Controls::TCustomControl, "StdCtrls", PublishScrollBar)

TScrollBar::TScrollBar(Classes::TComponent* owner) : Controls::TCustomControl(owner) {
    // Opaque because Paint fills the whole client area. Without double clicks, a quick second
    // press on an arrow arrives as an ordinary press and scrolls again.
    SetControlStyle((ControlStyle() << Controls::csOpaque) >> Controls::csDoubleClicks >> Controls::csClickEvents);
    // Agrees with the published default of 1 for TabStop; change the two together.
    SetTabStop(true);
    SetBounds(0, 0, 121, 16);
}

TScrollBar::~TScrollBar() = default;

void TScrollBar::SetKind(TScrollBarKind value) {
    if (value == FKind) return;
    FKind = value;
    // Turning a live bar swaps its sides, so 121 by 16 becomes 16 by 121 at the same top left
    // corner. During loading the sizes come from the form file and must not be swapped.
    if (!ComponentState().Contains(Classes::csLoading)) SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TScrollBar::SetParams(int position, int min, int max) {
    // Checked before anything is written, so a refused call leaves the range as it was.
    if (max < min) throw Sysutils::EInvalidOperation("Scroll bar property out of range");
    const bool rangeChanged = min != FRange.Min || max != FRange.Max;
    // The new ends must be stored before LastPosition is asked, since it works from FRange. A
    // position of 50 in 0 to 100 becomes 60 when Min rises to 60, and that counts as a move.
    FRange.Min = min;
    FRange.Max = max;
    const int clamped = std::clamp(position, min, FRange.LastPosition());
    const bool moved = clamped != FRange.Position;
    FRange.Position = clamped;
    if (rangeChanged || moved) Invalidate();
    if (moved) Changed();
}

// While a form file is read, Min may come after a Max below it: the range is only checked whole.
void TScrollBar::SetMin(int value) {
    if (ComponentState().Contains(Classes::csLoading)) {
        FRange.Min = value;
        return;
    }
    // A minimum above the maximum pushes the maximum up instead of raising: 0 to 100 with
    // SetMin(150) becomes 150 to 150. SetMax mirrors this by pulling the minimum down.
    SetParams(FRange.Position, value, std::max(value, FRange.Max));
}

void TScrollBar::SetMax(int value) {
    if (ComponentState().Contains(Classes::csLoading)) {
        FRange.Max = value;
        return;
    }
    SetParams(FRange.Position, std::min(value, FRange.Min), value);
}

void TScrollBar::SetPageSize(int value) {
    value = std::max(value, 0);
    if (value == FRange.PageSize) return;
    FRange.PageSize = value;
    // Passes the same values again so that the position is clamped against the last position the
    // new page size allows.
    if (!ComponentState().Contains(Classes::csLoading)) SetParams(FRange.Position, FRange.Min, FRange.Max);
    // SetParams repaints only for a changed range or position, while a new page size can alter the
    // thumb with both unchanged.
    Invalidate();
}

void TScrollBar::SetPosition(int value) {
    if (ComponentState().Contains(Classes::csLoading)) {
        FRange.Position = value;
        return;
    }
    SetParams(value, FRange.Min, FRange.Max);
}

// A step of at least 1 keeps an arrow from standing still or running backwards.
void TScrollBar::SetSmallChange(int value) { FSmallChange = std::max(value, 1); }
void TScrollBar::SetLargeChange(int value) { FLargeChange = std::max(value, 1); }

void TScrollBar::Loaded() {
    Controls::TCustomControl::Loaded();
    const TScrollRange stored = FRange;
    // The stored Max may still lie below Min, so the upper bound is raised to Min to keep the
    // clamp valid. The fields are written directly, so loading does not raise OnChange.
    FRange.Position = std::clamp(stored.Position, stored.Min, std::max(stored.Min, stored.LastPosition()));
    if (FRange.Max < FRange.Min) FRange.Max = FRange.Min;
}

void TScrollBar::Changed() {
    if (OnChange) OnChange(this);
}

// Worked out anew on each call from the current size, kind and range, so there is no stored layout
// to go stale.
TScrollBarParts TScrollBar::Parts() const { return TScrollBarParts(ClientRect(), FKind, FRange); }

void TScrollBar::Scroll(TScrollCode code) {
    ScrollTo(code, ScrollTarget(code, FRange, FSmallChange, FLargeChange));
}

// OnScroll may free the bar: nothing of it is touched after the handler unless it still lives.
void TScrollBar::ScrollTo(TScrollCode code, int target) {
    if (OnScroll) {
        System::TWatch<TScrollBar> self(this);
        OnScroll(this, code, target);
        if (!self.Get()) return;
    }
    // The target is clamped here, and OnChange follows only if the position moves. OnScroll has
    // run either way, even for a step down at the very end.
    SetPosition(target);
}

void TScrollBar::MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TCustomControl::MouseDown(button, shift, x, y);
    if (button != Controls::mbLeft) return;
    TakeFocus(*this);
    const TScrollBarPart part = FTracker.Press(Parts(), {x, y});
    if (part == TScrollBarPart::NoPart) return;
    Invalidate();
    // Pressing the thumb only starts a drag; the other parts scroll at once. This comes last
    // because a handler may free the bar.
    if (part != TScrollBarPart::Thumb) Scroll(TScrollBarTracker::CodeOf(part));
}

void TScrollBar::MouseMove(Controls::TShiftState shift, int x, int y) {
    Controls::TCustomControl::MouseMove(shift, x, y);
    int target = 0;
    // Pointer moves that leave the position unchanged are dropped, so OnScroll is not raised again
    // for the same place.
    if (FTracker.Drag(Parts(), {x, y}, target) && target != FRange.Position) ScrollTo(scTrack, target);
}

void TScrollBar::MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TCustomControl::MouseUp(button, shift, x, y);
    if (button != Controls::mbLeft || FTracker.Pressed() == TScrollBarPart::NoPart) return;
    // The press is ended before any handler runs, so the bar is no longer tracking when user code
    // is called.
    const bool dragged = FTracker.Release();
    Invalidate();
    System::TWatch<TScrollBar> self(this);
    // A drag reports scPosition and then scEndScroll; a press on an arrow reports only scEndScroll
    // here, its step having been made on the press. The first handler may free the bar, hence the
    // watch.
    if (dragged) ScrollTo(scPosition, FRange.Position);
    if (self.Get()) ScrollTo(scEndScroll, FRange.Position);
}

void TScrollBar::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_KEYDOWN: WMKeyDown(static_cast<TWMKey&>(message)); break;
        case WM_MOUSEWHEEL: WMMouseWheel(static_cast<TWMMouseWheel&>(message)); break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Controls::TCustomControl::Dispatch(message);
            Invalidate();
            break;
        case CM_ENABLEDCHANGED:
            Controls::TCustomControl::Dispatch(message);
            // A press in progress is dropped, so a bar disabled in the middle of a drag does not
            // go on following the pointer.
            FTracker.Release();
            Invalidate();
            break;
        default: Controls::TCustomControl::Dispatch(message); break;
    }
}

// Either pair of arrows steps, whichever way the bar lies, as the platform's scroll bar does.
void TScrollBar::WMKeyDown(TWMKey& message) {
    switch (message.CharCode()) {
        case VK_UP:
        case VK_LEFT: Scroll(scLineUp); break;
        case VK_DOWN:
        case VK_RIGHT: Scroll(scLineDown); break;
        case VK_PRIOR: Scroll(scPageUp); break;
        case VK_NEXT: Scroll(scPageDown); break;
        case VK_HOME: Scroll(scTop); break;
        case VK_END: Scroll(scBottom); break;
        default: return;
    }
    // Only the message is touched after Scroll, since a handler may have freed the bar. Other keys
    // return above with Result left as it was.
    message.Result = 1;
}

void TScrollBar::WMMouseWheel(TWMMouseWheel& message) {
    if (!Enabled()) return;
    // Whole notches only: a turn smaller than WHEEL_DELTA gives 0 and is left unhandled.
    const int notches = message.WheelDelta() / WHEEL_DELTA;
    if (notches == 0) return;
    // Turning the wheel away from the user is positive and scrolls towards Min, hence the minus.
    // One notch the other way with SmallChange 2 moves by 2 * 3 = 6. The sum is kept in 64 bits so
    // that it cannot overflow before it is clamped.
    const std::int64_t step = std::int64_t{FSmallChange} * WheelLines * -notches;
    const std::int64_t target = std::clamp<std::int64_t>(FRange.Position + step, FRange.Min, FRange.LastPosition());
    ScrollTo(notches > 0 ? scLineUp : scLineDown, static_cast<int>(target));
    message.Result = 1;
}

void TScrollBar::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    const TScrollBarParts parts = Parts();
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
    canvas.Brush().SetColor(Graphics::clScrollBar);
    canvas.FillRect(ClientRect());
    DrawScrollBar(canvas, parts, FTracker.Pressed(), Enabled());
    // The focus frame is drawn inside the thumb, so a bar without one shows no frame.
    if (Focused() && parts.HasThumb()) {
        Types::TRect thumb = parts.Part(TScrollBarPart::Thumb);
        Types::InflateRect(thumb, -2, -2);
        DrawFocusFrame(canvas, thumb);
    }
}

// Every change of its look invalidates it.
bool TScrollBar::LookKey(Controls::TLookKey& key) const {
    if (ComponentState().Contains(Classes::csDesigning)) return false;
    key.State = 0;
    return true;
}

Controls::TAccessibleDescription TScrollBar::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TCustomControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::ScrollBar;
    // Reads, for example, "30 of 0 to 100".
    description.Description = std::to_string(FRange.Position) + " of " + std::to_string(FRange.Min) + " to " +
                              std::to_string(FRange.Max);
    return description;
}

}  // namespace Stdctrls
