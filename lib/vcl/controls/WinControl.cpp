// Controls that hold other controls, and the program's top-level windows.
#include "vcl/controls/WinControl.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <iterator>
#include <utility>

#include "rtl/WideRect.h"
#include "vcl/controls/Compositor.h"
#include "vcl/graphics/PixelImage.h"

namespace Controls {

using namespace Messages;

// Keeps a container's children in two places that change together: FControls in insertion order
// and FChildren for finding them by area. InsertControl and RemoveControl update both along with
// the child's FParent. Invalidation climbs from parent to parent through MarkInvalid, while
// painting goes down through the compositor. Alignment and invalidation both wait while a form is
// being read, and Loaded catches up on them. The free functions at the end keep the top-level
// windows in stacking order and find the control under a point.
ZAQ_IMPLEMENT_CLASS(TWinControl, TControl, "Controls", nullptr)

namespace {
// Bottom window first, topmost last. Being local to the function, the list is built on first use,
// so it exists for whichever caller comes first.
std::vector<TWinControl*>& WindowStack() {
    static std::vector<TWinControl*> windows;
    return windows;
}

// A rectangle moved into a parent's space: controls may stand anywhere an int reaches, so the sum
// is taken wide and cut to the space before it is an int rectangle again.
Types::TWideRect Offset(const Types::TRect& r, Types::TPoint by) { return Types::TWideRect::Moved(r, by.X, by.Y); }

// An edge of the space left for aligned controls, moved past a control but not past the other edge.
int Within(int low, int high, std::int64_t edge) {
    // The std::max keeps the bounds in order when no space is left, as std::clamp is undefined
    // with low above high. With low 0 and high 100, an edge of 130 gives 100.
    return static_cast<int>(std::clamp<std::int64_t>(edge, low, std::max(low, high)));
}

// Clears a flag however the scope is left.
class TFlagGuard {
public:
    // The flag ends false whatever it was before, so guards on one flag must not nest: test the
    // flag first, as AlignControls does.
    explicit TFlagGuard(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagGuard() { FFlag = false; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& FFlag;
};
}  // namespace

// FChildren is declared before FCompositor, so the index is built before the compositor receives
// it and is destroyed after it.
TWinControl::TWinControl(Classes::TComponent* owner)
    : TControl(owner), FCompositor(std::make_unique<TCompositor>(*this, FChildren)) {}

TWinControl::~TWinControl() {
    Destroying();
    DestroyComponents();
    RemoveTopLevelWindow(this);
    // Children owned elsewhere stay alive without a parent; they must not call back into us.
    for (TControl* control : FControls) AnnounceAccessibleChange(*control, TAccessibleChange::Removed);
    // A second loop, so each child still has its parent while the removals are announced.
    for (TControl* control : FControls) control->FParent = nullptr;
    FControls.clear();
}

void TWinControl::SetAccessibleLabel(const TControl* label) {
    if (label == FAccessibleLabel) return;
    FAccessibleLabel = label;
    AnnounceAccessibleChange(*this, TAccessibleChange::Name);
}

std::string TWinControl::LabelledName() const {
    return FAccessibleLabel ? CaptionWithoutAccelerator(FAccessibleLabel->Caption()) : std::string();
}

bool TWinControl::ContainsControl(const TControl* control) const {
    return std::find(FControls.begin(), FControls.end(), control) != FControls.end();
}

void TWinControl::InsertControl(TControl* control) {
    // Inserting a control that is already a child changes nothing, not even its place in the
    // order.
    if (!control || control->FParent == this) return;
    // This must come before FParent changes, since the former parent's RemoveControl ignores a
    // control whose FParent is not itself.
    if (control->FParent) control->FParent->RemoveControl(control);
    FControls.push_back(control);
    FChildren.Add(control);
    control->FParent = this;
    AnnounceAccessibleChange(*control, TAccessibleChange::Added);
    control->TakeParentProperties();
    // Aligned before it is invalidated, so the area marked is the one where the control ends up.
    if (control->Align() != alNone) AlignControls();
    control->Invalidate();
    ControlListChanged(control, true);
}

void TWinControl::RemoveControl(TControl* control) {
    if (!control || control->FParent != this) return;
    // The hook and the announcement run while the control is still in the list and still has its
    // parent.
    if (!ComponentState().Contains(Classes::csDestroying)) ControlListChanged(control, false);
    AnnounceAccessibleChange(*control, TAccessibleChange::Removed);
    if (control->Visible()) control->InvalidateArea();
    FCompositor->Removed(control);
    FChildren.Remove(control);
    // Children mostly go newest first, as their owner frees them.
    const auto it = std::find(FControls.rbegin(), FControls.rend(), control);
    // A reverse iterator's base() is one element further on, hence the std::next. Removing C from
    // A, B, C finds it at rbegin(), whose base() is end(); one step on, base() is C itself.
    if (it != FControls.rend()) FControls.erase(std::next(it).base());
    control->FParent = nullptr;
    // By now the control has left FControls, so its aligned siblings share out the room it took.
    if (control->Align() != alNone) AlignControls();
}

TControl* TWinControl::ControlAtPos(Types::TPoint pos, bool allowDisabled, bool allowWinControls) const {
    std::vector<TControl*> found;
    // The first candidate to pass every test wins, so the loop relies on the index giving the
    // topmost first.
    FChildren.AtPoint(pos, found);
    for (TControl* control : found) {
        if (!control->Visible() || (!allowDisabled && !control->Enabled())) continue;
        if (!allowWinControls && dynamic_cast<TWinControl*>(control)) continue;
        const Types::TRect bounds = control->BoundsRect();
        const Types::TPoint at{Types::WrapSub(pos.X, bounds.Left), Types::WrapSub(pos.Y, bounds.Top)};
        // A child can disown part of its rectangle, and the search then goes on to the sibling
        // beneath. The point is sent in the child's own coordinates: (50, 40) over a child at (30,
        // 10) becomes (20, 30).
        if (control->Perform(CM_HITTEST, 0, PointToLParam(at.X, at.Y)) == HTNOWHERE) continue;
        return control;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& message) { Broadcast(message, nullptr); }

void TWinControl::Broadcast(TMessage& message, System::TObject* sender) {
    // A handler may free siblings, the sender or this window: each is watched, none is touched after.
    const System::TObjectWatch self(this), senderWatch(sender);
    // The watches are a snapshot: children inserted by a handler do not get this message, and
    // those freed or moved to another parent are skipped.
    std::vector<System::TWatch<TControl>> children(FControls.size());
    for (std::size_t i = 0; i < FControls.size(); ++i) children[i].Watch(FControls[i]);
    for (const System::TWatch<TControl>& child : children) {
        if (!self.Alive() || (sender && !senderWatch.Alive())) return;
        if (!child || child->FParent != this) continue;
        child->Dispatch(message);
        if (message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(unsigned msg) {
    TMessage message{msg, 0, reinterpret_cast<LPARAM>(this), 0};
    Broadcast(message);
}

void TWinControl::InvalidateRect(const Types::TRect& rect, const TControl* keeping) {
    // A window being freed is not painted again, whatever its children do as they go.
    if (ComponentState().Contains(Classes::csDestroying)) return;
    // Reading a form moves and changes every control many times; it is painted once, when loaded.
    if (ComponentState().Contains(Classes::csLoading)) {
        // Only the fact is noted, not the rectangle; Loaded then marks the whole client area once.
        FInvalidatedWhileLoading = true;
        return;
    }
    // Told before MarkInvalid, which returns early for a hidden control: kept looks go out of date
    // even when nothing needs painting.
    FCompositor->Invalidated(rect, keeping);
    MarkInvalid(rect);
}

void TWinControl::MarkInvalid(const Types::TRect& rect) {
    if (!Parent() || !Visible()) return;
    const Types::TRect visible = rect.Intersect(ClientRect());
    if (visible.IsEmpty()) return;
    // The parent's InvalidateRect repeats this one level up, until a control has no parent or
    // overrides MarkInvalid. In a control at (100, 50) with a large enough client area, {-5, 0,
    // 20, 10} is cut to {0, 0, 20, 10} and passed on as {100, 50, 120, 60}.
    Parent()->InvalidateRect(Offset(visible, {Left(), Top()}).Clipped(Parent()->ClientRect()));
}

// Painting.

void TWinControl::FillBackground(Graphics::TPixelImage& target, const Types::TRect& area) const {
    // Cutting to the image keeps the row arithmetic below inside the pixel buffer.
    const Types::TRect r = area.Intersect({0, 0, target.Width(), target.Height()});
    if (r.IsEmpty()) return;
    const Graphics::TPixel pixel = Graphics::PixelFromRGB(Graphics::ColorToRGB(Color()));
    Graphics::TPixel* bits = target.MutableBits();
    const std::size_t stride = static_cast<std::size_t>(target.Width());
    for (int y = r.Top; y < r.Bottom; ++y) std::fill_n(bits + y * stride + r.Left, r.Width(), pixel);
}

void TWinControl::PaintArea(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip,
                            Graphics::TDeviceScale scale) {
    FCompositor->Compose(target, origin, clip, scale);
}

void TWinControl::PaintCovered(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip,
                               const Graphics::TCovers&, Graphics::TDeviceScale scale) {
    // The covers are ignored and everything within clip is composed. The origin is in logical
    // pixels but clip in device pixels, so the rectangle is moved first, then scaled, then
    // clipped.
    PaintArea(target, origin, scale.ToDevice(Offset(ClientRect(), origin)).Clipped(clip), scale);
}

// Alignment.

void TWinControl::AlignControls() {
    // Placing a child can lead back here; the flag turns such a nested call into nothing, so one
    // pass works on one space.
    if (FAligning || ComponentState().Contains(Classes::csLoading)) return;
    TFlagGuard aligning(FAligning);
    Types::TRect space = ClientRect();
    AdjustClientRect(space);
    // SetBounds is virtual and may lead to children coming or going, so the loop does not walk
    // FControls itself.
    const std::vector<TControl*> snapshot = FControls;
    auto place = [&](TAlign which) {
        for (TControl* c : snapshot) {
            if (c->Align() != which || !c->Visible() || !ContainsControl(c)) continue;
            switch (which) {
                case alTop:
                    c->SetBounds(space.Left, space.Top, space.Width(), c->Height());
                    // The height is read again after SetBounds, since the control may not have
                    // taken the size it was given.
                    space.Top = Within(space.Top, space.Bottom, std::int64_t{space.Top} + c->Height());
                    break;
                case alBottom:
                    c->SetBounds(space.Left, Types::WrapSub(space.Bottom, c->Height()), space.Width(), c->Height());
                    space.Bottom = Within(space.Top, space.Bottom, std::int64_t{space.Bottom} - c->Height());
                    break;
                case alLeft:
                    c->SetBounds(space.Left, space.Top, c->Width(), space.Height());
                    space.Left = Within(space.Left, space.Right, std::int64_t{space.Left} + c->Width());
                    break;
                case alRight:
                    c->SetBounds(Types::WrapSub(space.Right, c->Width()), space.Top, c->Width(), space.Height());
                    space.Right = Within(space.Left, space.Right, std::int64_t{space.Right} - c->Width());
                    break;
                // The space is not reduced, so several alClient children all get the same
                // rectangle.
                case alClient: c->SetBounds(space.Left, space.Top, space.Width(), space.Height()); break;
                default: break;
            }
        }
    };
    // The order decides who gets the corners: top and bottom span the full width, left and right
    // fit between them. In a 200 by 100 area, a top of height 20, a bottom of 30 and a left of
    // width 50 leave the client child 150 by 50 at (50, 20).
    for (TAlign which : {alTop, alBottom, alLeft, alRight, alClient}) place(which);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    const int oldWidth = Width(), oldHeight = Height();
    TControl::SetBounds(left, top, width, height);
    // Compares the size actually taken, not the one asked for. A mere move needs no alignment, as
    // children are placed relative to the client area.
    if (Width() != oldWidth || Height() != oldHeight) AlignControls();
}

void TWinControl::Loaded() {
    // The inherited call comes first because AlignControls and InvalidateRect do nothing while
    // csLoading is set.
    TControl::Loaded();
    AlignControls();
    if (!std::exchange(FInvalidatedWhileLoading, false)) return;
    InvalidateRect(ClientRect());
}

void TWinControl::GetChildren(const std::function<void(Classes::TComponent*)>& proc, Classes::TComponent* root) const {
    // Walks a copy, so proc may change the list of children.
    for (TControl* control : std::vector<TControl*>(FControls))
        if (control->Owner() == root) proc(control);
}

// Messages.

void TWinControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_DIALOGCHAR:
        case CM_DIALOGKEY:
        // These three go straight to the children without the inherited handling, and stop at the
        // first child that sets Result.
        case CM_FOCUSCHANGED: Broadcast(message); break;
        case CM_FONTCHANGED:
            // This control handles its own change before the children hear of it, so one that
            // follows its parent finds the new value in place.
            TControl::Dispatch(message);
            NotifyControls(CM_PARENTFONTCHANGED);
            break;
        case CM_COLORCHANGED:
            TControl::Dispatch(message);
            NotifyControls(CM_PARENTCOLORCHANGED);
            break;
        case CM_SHOWHINTCHANGED:
            TControl::Dispatch(message);
            NotifyControls(CM_PARENTSHOWHINTCHANGED);
            break;
        case CM_BIDIMODECHANGED:
            TControl::Dispatch(message);
            NotifyControls(CM_PARENTBIDIMODECHANGED);
            break;
        case CM_SYSCOLORCHANGE:
            TControl::Dispatch(message);
            // Passed on under the same number, so containers among the children pass it further
            // down.
            Broadcast(message);
            break;
        default: TControl::Dispatch(message); break;
    }
}

// Top-level windows and hit testing across them.

const std::vector<TWinControl*>& TopLevelWindows() { return WindowStack(); }

void BringTopLevelWindowToFront(TWinControl* window) {
    // Taken out first, so a window already listed moves to the top instead of standing there
    // twice.
    RemoveTopLevelWindow(window);
    WindowStack().push_back(window);
}

void RemoveTopLevelWindow(TWinControl* window) {
    auto& windows = WindowStack();
    // A window not in the list is no error; the destructor calls this for every TWinControl.
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

TControl* ControlAtClientPoint(TWinControl* window, Types::TPoint pos, bool allowDisabled) {
    TWinControl* container = window;
    for (;;) {
        TControl* child = container->ControlAtPos(pos, allowDisabled, true);
        if (!child) return container;
        // The point moves into the child's space before the next round, so each level searches in
        // its own coordinates.
        pos = {Types::WrapSub(pos.X, child->Left()), Types::WrapSub(pos.Y, child->Top())};
        auto* inner = dynamic_cast<TWinControl*>(child);
        if (!inner) return child;
        container = inner;
    }
}

TControl* FindDragTarget(Types::TPoint screenPos, bool allowDisabled) {
    const auto& windows = WindowStack();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        TWinControl* window = *it;
        if (!window->IsShowing()) continue;
        const Types::TPoint pos = window->ScreenToClient(screenPos);
        if (!window->ClientRect().Contains(pos)) continue;
        // A disabled window still hides what lies beneath it: the search ends with no target
        // instead of reaching the window below.
        if (!allowDisabled && !window->Enabled()) return nullptr;
        return ControlAtClientPoint(window, pos, allowDisabled);
    }
    return nullptr;
}

}  // namespace Controls
