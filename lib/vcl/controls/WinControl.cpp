// Controls that hold other controls, and the program's top-level windows.
#include "vcl/controls/WinControl.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>

#include "rtl/WideRect.h"
#include "vcl/controls/KeptLooks.h"
#include "vcl/graphics/PixelBlit.h"
#include "vcl/graphics/PixelImage.h"

namespace Controls {

using namespace Messages;

ZAQ_IMPLEMENT_CLASS(TWinControl, TControl, "Controls", nullptr)

namespace {
std::vector<TWinControl*>& WindowStack() {
    static std::vector<TWinControl*> windows;
    return windows;
}

using Types::TWideRect;

bool Covers(const TWideRect& outer, const TWideRect& inner) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

// A rectangle moved into a parent's or a target's space: controls may stand anywhere an int
// reaches, so the sum is taken wide and cut to the space before it is an int rectangle again.
TWideRect Offset(const Types::TRect& r, Types::TPoint by) { return TWideRect::Moved(r, by.X, by.Y); }

// Where a control's (0, 0) lies in the target; it fits an int whenever any of it is painted.
Types::TPoint OriginOf(const Types::TRect& bounds, Types::TPoint origin) {
    return {Types::WrapAdd(bounds.Left, origin.X), Types::WrapAdd(bounds.Top, origin.Y)};
}

// What is left of `from` around `hole`: up to four rectangles, bands above and below, sides between.
void SubtractRect(const Types::TRect& from, const Types::TRect& hole, std::vector<Types::TRect>& rest) {
    const Types::TRect cut = from.Intersect(hole);
    if (cut.IsEmpty()) {
        rest.push_back(from);
        return;
    }
    const Types::TRect parts[] = {{from.Left, from.Top, from.Right, cut.Top},
                                  {from.Left, cut.Bottom, from.Right, from.Bottom},
                                  {from.Left, cut.Top, cut.Left, cut.Bottom},
                                  {cut.Right, cut.Top, from.Right, cut.Bottom}};
    for (const Types::TRect& part : parts)
        if (!part.IsEmpty()) rest.push_back(part);
}

// An edge of the space left for aligned controls, moved past a control but not past the other edge.
int Within(int low, int high, std::int64_t edge) {
    return static_cast<int>(std::clamp<std::int64_t>(edge, low, std::max(low, high)));
}

// Clears a flag however the scope is left.
class TFlagGuard {
public:
    explicit TFlagGuard(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagGuard() { FFlag = false; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& FFlag;
};
}  // namespace

TWinControl::~TWinControl() {
    Destroying();
    DestroyComponents();
    RemoveTopLevelWindow(this);
    // Children owned elsewhere stay alive without a parent; they must not call back into us.
    for (TControl* control : FControls) control->FParent = nullptr;
    FControls.clear();
}

bool TWinControl::ContainsControl(const TControl* control) const {
    return std::find(FControls.begin(), FControls.end(), control) != FControls.end();
}

void TWinControl::InsertControl(TControl* control) {
    if (!control || control->FParent == this) return;
    if (control->FParent) control->FParent->RemoveControl(control);
    FControls.push_back(control);
    control->FParent = this;
    control->TakeParentProperties();
    if (control->Align() != alNone) AlignControls();
    control->Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
    if (!control || control->FParent != this) return;
    if (control->Visible()) control->InvalidateArea();
    control->DropLooks();
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    control->FParent = nullptr;
    if (control->Align() != alNone) AlignControls();
}

TControl* TWinControl::ControlAtPos(Types::TPoint pos, bool allowDisabled, bool allowWinControls) const {
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* control = *it;
        if (!control->Visible() || (!allowDisabled && !control->Enabled())) continue;
        if (!allowWinControls && dynamic_cast<TWinControl*>(control)) continue;
        const Types::TRect bounds = control->BoundsRect();
        if (!bounds.Contains(pos)) continue;
        const Types::TPoint at{Types::WrapSub(pos.X, bounds.Left), Types::WrapSub(pos.Y, bounds.Top)};
        if (control->Perform(CM_HITTEST, 0, PointToLParam(at.X, at.Y)) == HTNOWHERE)
            continue;
        return control;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& message) { Broadcast(message, nullptr); }

void TWinControl::Broadcast(TMessage& message, System::TObject* sender) {
    // A handler may free siblings, the sender or this window: each is watched, none is touched after.
    const System::TObjectWatch self(this), senderWatch(sender);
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
    ++FInvalidations;
    DropLooksIn(rect, keeping);
    MarkInvalid(rect);
}

void TWinControl::DropLooksIn(const Types::TRect& rect, const TControl* keeping) {
    for (TControl* control : FControls)
        if (control != keeping && control->FLooks && !control->BoundsRect().Intersect(rect).IsEmpty())
            control->DropLooks();
}

void TWinControl::MarkInvalid(const Types::TRect& rect) {
    if (!Parent() || !Visible()) return;
    const Types::TRect visible = rect.Intersect(ClientRect());
    if (visible.IsEmpty()) return;
    Parent()->InvalidateRect(Offset(visible, {Left(), Top()}).Clipped(Parent()->ClientRect()));
}

// Painting.

void TWinControl::FillBackground(Graphics::TPixelImage& target, const Types::TRect& area) const {
    const Types::TRect r = area.Intersect({0, 0, target.Width(), target.Height()});
    if (r.IsEmpty()) return;
    const Graphics::TPixel pixel = Graphics::PixelFromRGB(Graphics::ColorToRGB(Color()));
    Graphics::TPixel* bits = target.MutableBits();
    const std::size_t stride = static_cast<std::size_t>(target.Width());
    for (int y = r.Top; y < r.Bottom; ++y) std::fill_n(bits + y * stride + r.Left, r.Width(), pixel);
}

int TWinControl::TopmostOpaqueCovering(Types::TPoint origin, const Types::TRect& area) const {
    for (int i = ControlCount() - 1; i >= 0; --i) {
        const TControl* control = FControls[static_cast<std::size_t>(i)];
        if (control->Visible() && control->IsOpaque() &&
            Covers(Offset(control->BoundsRect(), origin), TWideRect::Of(area)))
            return i;
    }
    return -1;
}

// What each visible child in clip says it will surely paint, with its index, in target coordinates
// and within its part of clip.
std::vector<std::pair<std::size_t, Graphics::TCover>> TWinControl::ChildCovers(Types::TPoint origin,
                                                                               const Types::TRect& clip,
                                                                               std::size_t first) const {
    std::vector<std::pair<std::size_t, Graphics::TCover>> covers;
    for (std::size_t i = first + 1; i < FControls.size(); ++i) {
        TControl* control = FControls[i];
        if (!control->Visible()) continue;
        const Types::TRect bounds = control->BoundsRect();
        const Types::TRect area = Offset(bounds, origin).Clipped(clip);
        Graphics::TCover cover;
        if (area.IsEmpty() || !control->OpaqueCover(cover)) continue;
        cover.MoveInto(OriginOf(bounds, origin), area);
        if (!cover.Area.IsEmpty()) covers.emplace_back(i, std::move(cover));
    }
    return covers;
}

void TWinControl::PaintChildren(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip,
                                int first) {
    const std::size_t start = static_cast<std::size_t>(std::max(first, 0));
    auto covers = ChildCovers(origin, clip, start);
    const std::size_t count = FControls.size();
    Graphics::TCovers above;
    // One broken control must not keep the others from painting: the first error comes last.
    std::exception_ptr failure;
    // By index, re-reading the list each time: painting should not change it, but if it does,
    // no removed control is touched.
    for (std::size_t i = start; i < FControls.size(); ++i) {
        TControl* control = FControls[i];
        if (!control->Visible()) continue;
        const Types::TRect bounds = control->BoundsRect();
        const Types::TRect area = Offset(bounds, origin).Clipped(clip);
        if (area.IsEmpty()) continue;
        // Covers are by index: should the list have changed, none of them can be trusted.
        if (FControls.size() != count) covers.clear();
        above.clear();
        for (const auto& [index, cover] : covers)
            if (index > i && !cover.Area.Intersect(area).IsEmpty()) above.push_back(cover);
        try {
            control->PaintCovered(target, OriginOf(bounds, origin), area, above);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void TWinControl::PaintControls(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip) {
    PaintChildren(target, origin, clip.Intersect({0, 0, target.Width(), target.Height()}), 0);
}

void TWinControl::PaintArea(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip) {
    const Types::TRect area = clip.Intersect({0, 0, target.Width(), target.Height()});
    if (area.IsEmpty() || ShowKeptLook(target, origin, area) || PaintAroundKeptLooks(target, origin, area)) return;
    const int first = TopmostOpaqueCovering(origin, area);
    const unsigned invalidations = FInvalidations;
    if (first < 0) FillBackground(target, area);
    PaintChildren(target, origin, area, first);
    // A change while painting waits for the next paint: what was painted is already out of date.
    if (FInvalidations == invalidations) OfferLooks(target, origin, area);
}

const TKeptLooks::TLook* TWinControl::KeptLookOf(TControl& control, const Types::TRect& shown) const {
    if (!control.FLooks || !control.Visible()) return nullptr;
    TLookKey key;
    return control.LookKey(key) ? control.FLooks->Find(key, shown) : nullptr;
}

bool TWinControl::ShowKeptLook(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& area) const {
    const Types::TRect client = ClientRect();
    for (TControl* control : FControls) {
        if (!control->FLooks) continue;
        const Types::TRect shown = control->BoundsRect().Intersect(client);
        const TWideRect wide = Offset(shown, origin);
        if (!Covers(wide, TWideRect::Of(area))) continue;
        const TKeptLooks::TLook* look = KeptLookOf(*control, shown);
        if (!look) continue;
        // A kept look was composed inside a target, so where it lies fits an int.
        const Types::TRect inTarget = wide.Clipped({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
        // A back buffer that got this look here before, and was not written since, holds it still.
        const Graphics::TPixelImage::TPaintedContent painted = target.PaintedContent();
        const Types::TPoint at{inTarget.Left, inTarget.Top};
        if (painted.Content == look->Id && painted.At == at && Covers(painted.Area, area)) return true;
        CopyLook(target, look->Pixels, inTarget, area);
        target.SetPaintedContent({look->Id, at, area});
        return true;
    }
    return false;
}

bool TWinControl::PaintAroundKeptLooks(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& area) {
    const Types::TRect client = ClientRect();
    // The pixels are shared, not pointed to: painting around them may drop the looks they came from.
    std::vector<std::pair<Types::TRect, Graphics::TPixelImage>> looks;
    for (TControl* control : FControls) {
        if (!control->FLooks) continue;
        const Types::TRect shown = control->BoundsRect().Intersect(client);
        const TWideRect inTarget = Offset(shown, origin);
        if (shown.IsEmpty() || !Covers(TWideRect::Of(area), inTarget)) continue;
        if (const TKeptLooks::TLook* look = KeptLookOf(*control, shown))
            looks.emplace_back(inTarget.Clipped(area), look->Pixels);
    }
    if (looks.empty()) return false;
    std::vector<Types::TRect> rest{area};
    for (const auto& [hole, pixels] : looks) {
        std::vector<Types::TRect> left;
        for (const Types::TRect& r : rest) SubtractRect(r, hole, left);
        rest = std::move(left);
    }
    // As for the children: one failing part must not keep the rest from painting.
    std::exception_ptr failure;
    for (const Types::TRect& r : rest) {
        try {
            PaintArea(target, origin, r);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    for (const auto& [inTarget, pixels] : looks) CopyLook(target, pixels, inTarget, inTarget);
    if (failure) std::rethrow_exception(failure);
    return true;
}

void TWinControl::CopyLook(Graphics::TPixelImage& target, const Graphics::TPixelImage& look,
                           const Types::TRect& inTarget, const Types::TRect& area) {
    Graphics::StretchBlit(Graphics::BlitTargetOf(target, area), inTarget, look,
                          {0, 0, inTarget.Width(), inTarget.Height()}, Graphics::TBlitMode::Copy, 0);
}

void TWinControl::OfferLooks(const Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& area) {
    const Types::TRect client = ClientRect();
    for (TControl* control : FControls) {
        if (!control->Visible()) continue;
        const Types::TRect shown = control->BoundsRect().Intersect(client);
        const TWideRect inTarget = Offset(shown, origin);
        TLookKey key;
        if (shown.IsEmpty() || !Covers(TWideRect::Of(area), inTarget) || !control->LookKey(key)) continue;
        if (!control->FLooks) control->FLooks = std::make_unique<TKeptLooks>();
        control->FLooks->Offer(key, shown, target, inTarget.Clipped(area));
    }
}

void TWinControl::PaintCovered(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip,
                               const Graphics::TCovers&) {
    PaintArea(target, origin, Offset(ClientRect(), origin).Clipped(clip));
}

// Alignment.

void TWinControl::AlignControls() {
    if (FAligning || ComponentState().Contains(Classes::csLoading)) return;
    TFlagGuard aligning(FAligning);
    Types::TRect space = ClientRect();
    const std::vector<TControl*> snapshot = FControls;
    auto place = [&](TAlign which) {
        for (TControl* c : snapshot) {
            if (c->Align() != which || !c->Visible() || !ContainsControl(c)) continue;
            switch (which) {
                case alTop:
                    c->SetBounds(space.Left, space.Top, space.Width(), c->Height());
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
                case alClient: c->SetBounds(space.Left, space.Top, space.Width(), space.Height()); break;
                default: break;
            }
        }
    };
    for (TAlign which : {alTop, alBottom, alLeft, alRight, alClient}) place(which);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    const int oldWidth = Width(), oldHeight = Height();
    TControl::SetBounds(left, top, width, height);
    if (Width() != oldWidth || Height() != oldHeight) AlignControls();
}

void TWinControl::Loaded() {
    TControl::Loaded();
    AlignControls();
}

void TWinControl::GetChildren(const std::function<void(Classes::TComponent*)>& proc, Classes::TComponent* root) const {
    for (TControl* control : std::vector<TControl*>(FControls))
        if (control->Owner() == root) proc(control);
}

// Messages.

void TWinControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case CM_DIALOGCHAR: Broadcast(message); break;
        case CM_FONTCHANGED:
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
            Broadcast(message);
            break;
        default: TControl::Dispatch(message); break;
    }
}

// Top-level windows and hit testing across them.

const std::vector<TWinControl*>& TopLevelWindows() { return WindowStack(); }

void BringTopLevelWindowToFront(TWinControl* window) {
    RemoveTopLevelWindow(window);
    WindowStack().push_back(window);
}

void RemoveTopLevelWindow(TWinControl* window) {
    auto& windows = WindowStack();
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

TControl* ControlAtClientPoint(TWinControl* window, Types::TPoint pos, bool allowDisabled) {
    TWinControl* container = window;
    for (;;) {
        TControl* child = container->ControlAtPos(pos, allowDisabled, true);
        if (!child) return container;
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
        if (!allowDisabled && !window->Enabled()) return nullptr;
        return ControlAtClientPoint(window, pos, allowDisabled);
    }
    return nullptr;
}

}  // namespace Controls
