// The base control: properties and their change messages, message dispatch, the mouse handlers,
// repainting through the parent, actions, accelerators and the mouse capture.
#include "vcl/controls/Control.h"

#include <algorithm>

#include "rtl/Exception.h"
#include "rtl/TypeInfo.h"
#include "vcl/controls/BasicAction.h"
#include "vcl/controls/BasicActionLink.h"
#include "vcl/controls/ControlActionLink.h"
#include "vcl/controls/ControlPublishing.h"
#include "vcl/controls/CustomAction.h"
#include "vcl/controls/Compositor.h"
#include "vcl/controls/LookSwitch.h"
#include "vcl/controls/PopupMenu.h"
#include "vcl/controls/SizeConstraints.h"
#include "vcl/controls/WinControl.h"
#include "vcl/graphics/TextEngine.h"
#include "vcl/graphics/TextLayout.h"

namespace Controls {

using namespace Messages;

namespace {
// Not owned. One variable serves all controls, so at most one holds the capture at a time, and a
// control being destroyed has to take itself out of it.
TControl* CaptureControl = nullptr;

void PublishControl(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TControl> p(meta);
    for (const char* name : {"Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpType", "HelpKeyword", "HelpContext"})
        PublishStandardProperty(p, name);
}

// Runs a handler that takes a message view (TWMMouse, TWMKey) on a copy, then hands the result back.
template <class View, class Target>
void HandleAs(TMessage& message, Target* target, void (Target::*handler)(View&)) {
    // The handler works on a local view whose message part is filled in first. Copying the view
    // back afterwards cuts it down to the plain message, and that is how a Result set by the
    // handler reaches the caller of Perform.
    View view;
    static_cast<TMessage&>(view) = message;
    (target->*handler)(view);
    message = view;
}
}  // namespace

ZAQ_IMPLEMENT_CLASS(TControl, Classes::TComponent, "Controls", PublishControl)

TControl::TControl(Classes::TComponent* owner)
    : Classes::TComponent(owner),
      FConstraints(std::make_unique<TSizeConstraints>(this)),
      FFont(std::make_unique<Graphics::TFont>()) {
    // The handlers are attached only once both members exist. FontChanged clears FParentFont, so
    // every later change to the font object, including one made through SetFont, counts as the
    // control's own font.
    FFont->OnChange = System::TNotifyEvent(this, &TControl::FontChanged);
    FConstraints->OnChange = System::TNotifyEvent(this, &TControl::ConstraintsChanged);
}

TControl::~TControl() {
    // The link goes first, while the control is still whole, so no action change can arrive during
    // the rest of the teardown. Virtual calls made from here on reach TControl's own versions, not
    // those of a derived class.
    FActionLink.reset();
    SetParent(nullptr);
    // Without this the capture would keep pointing at a destroyed control.
    if (CaptureControl == this) CaptureControl = nullptr;
}

void TControl::SetName(const System::String& name) {
    const Classes::TComponent* owner = Owner();
    // Decided before the base call, because Name() gives the new name afterwards. With the name
    // and caption both "Button1", renaming to "OkButton" changes the caption too; a caption of
    // "Save" stays. While the control or its owner is loading, the caption is left alone.
    const bool followName = FControlStyle.Contains(csSetCaption) && !FComponentState.Contains(Classes::csLoading) &&
                            !(owner && owner->ComponentState().Contains(Classes::csLoading)) && Name() == FText;
    Classes::TComponent::SetName(name);
    if (followName) SetText(name);
}

// Parent and bounds.

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    // Walks up from the proposed parent to the root. If A holds B, A.SetParent(B) visits B, then
    // A, and throws. The check comes before RemoveControl, so a refused call leaves the control
    // where it was.
    for (const TControl* p = parent; p; p = p->FParent)
        if (p == this)
            throw Sysutils::EInvalidOperation("Control " + Name() + " cannot be placed inside itself");
    if (FParent) FParent->RemoveControl(this);
    if (parent) parent->InsertControl(this);
}

Classes::TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(Classes::TComponent* parent) {
    // A component that is not a window, or nullptr, fails the cast and is ignored, so this call
    // cannot take a control off its parent.
    if (auto* window = dynamic_cast<TWinControl*>(parent)) SetParent(window);
}

void TControl::TakeParentProperties() {
    // Sent without looking at the flags, since each handler returns at once when its own Parent*
    // flag is off. Going through Perform lets a derived Dispatch see the messages as well.
    Perform(CM_PARENTCOLORCHANGED, 0, 0);
    Perform(CM_PARENTFONTCHANGED, 0, 0);
    Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

void TControl::ConstrainSize(int& width, int& height) const {
    // A negative size becomes 0 before the limits are applied. Both arguments are changed in
    // place, so the caller goes on with the permitted size.
    width = FConstraints->ConstrainWidth(std::max(width, 0));
    height = FConstraints->ConstrainHeight(std::max(height, 0));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Constraining comes before the comparison, so a request that the limits bring back to the
    // present size counts as no change and causes no repaint or realignment.
    ConstrainSize(width, height);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    // The area is invalidated twice: here with the old bounds, so that what the control uncovers
    // is painted, and again below once the fields hold the new ones.
    if (FVisible) InvalidateArea();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    if (FParent) FParent->FChildren.Moved(this);
    if (FVisible) InvalidateArea();
    if (FParent && FAlign != alNone) FParent->AlignControls();
    if (FParent) FParent->ControlBoundsChanged(this);
}

// Passes the present bounds through SetBounds, which applies the new limits and returns early when
// the size already fits them.
void TControl::ConstraintsChanged(System::TObject*) { SetBounds(FLeft, FTop, FWidth, FHeight); }

void TControl::SetConstraints(TSizeConstraints* value) { FConstraints->Assign(value); }

// Positions and sizes wrap as the platform's integers do: a control may stand anywhere an int reaches.
void TControl::SetClientWidth(int value) { SetWidth(Types::WrapSub(Types::WrapAdd(value, FWidth), ClientWidth())); }

void TControl::SetClientHeight(int value) {
    // Adds the part of the height that lies outside the client area. With a height of 100 and a
    // client height of 90, asking for 200 gives 200 + 100 - 90 = 210. The size constraints still
    // apply to the result.
    SetHeight(Types::WrapSub(Types::WrapAdd(value, FHeight), ClientHeight()));
}

Graphics::TDeviceScale TControl::ScreenScale() const { return FParent ? FParent->ScreenScale() : Graphics::TDeviceScale{}; }

Types::TPoint TControl::ClientOrigin() const {
    // Without a parent the control's own position is taken as a screen position. Otherwise the
    // origins add up along the parents: a parent origin of (100, 50) with Left 10 and Top 20 gives
    // (110, 70).
    if (!FParent) return {FLeft, FTop};
    const Types::TPoint parentOrigin = FParent->ClientOrigin();
    return {Types::WrapAdd(parentOrigin.X, FLeft), Types::WrapAdd(parentOrigin.Y, FTop)};
}

Types::TPoint TControl::ClientToScreen(Types::TPoint p) const {
    const Types::TPoint origin = ClientOrigin();
    return {Types::WrapAdd(p.X, origin.X), Types::WrapAdd(p.Y, origin.Y)};
}

Types::TPoint TControl::ScreenToClient(Types::TPoint p) const {
    const Types::TPoint origin = ClientOrigin();
    return {Types::WrapSub(p.X, origin.X), Types::WrapSub(p.Y, origin.Y)};
}

void TControl::SetAlign(TAlign value) {
    if (value == FAlign) return;
    FAlign = value;
    // The parent realigns even when the new value is alNone, since the other aligned controls may
    // now have different room.
    if (FParent) FParent->AlignControls();
}

// Visibility and enable state.

void TControl::SetVisible(bool value) {
    if (value == FVisible) return;
    // The field changes before anything is announced, so handlers that ask Visible() already get
    // the new value.
    FVisible = value;
    AnnounceAccessibleChange(*this, TAccessibleChange::Visible);
    Perform(CM_VISIBLECHANGED, value ? 1 : 0, 0);
    if (FParent && FAlign != alNone) FParent->AlignControls();
}

void TControl::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    AnnounceAccessibleChange(*this, TAccessibleChange::Enabled);
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

bool TControl::IsShowing() const {
    // One hidden control anywhere on the way up makes the answer false. The walk ends at the
    // control without a parent, which must be a window with an allocated handle; a parentless
    // control of another kind is never showing.
    if (!FVisible) return false;
    if (FParent) return FParent->IsShowing();
    const auto* window = dynamic_cast<const TWinControl*>(this);
    return window && window->HandleAllocated();
}

// Caption, font, colour, hints and reading direction.

void TControl::SetText(const System::String& value) {
    if (value == FText) return;
    FText = value;
    AnnounceAccessibleChange(*this, TAccessibleChange::Name);
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetHint(const System::String& value) {
    if (value == FHint) return;
    FHint = value;
    AnnounceAccessibleChange(*this, TAccessibleChange::Description);
}

void TControl::FontChanged(System::TObject*) {
    // Taking over the parent's font also passes through here, which is why CMParentFontChanged has
    // to set the flag again afterwards.
    FParentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool value) {
    if (value == FParentFont) return;
    FParentFont = value;
    // While properties are being read the message is held back, and Loaded fetches the parent's
    // values later. Switching the flag off leaves the present font in place, because the handler
    // returns when the flag is not set.
    if (FParent && !FComponentState.Contains(Classes::csReading)) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetColor(Graphics::TColor value) {
    if (value == FColor) return;
    FColor = value;
    // Cleared before the message goes out, so handlers see a colour of the control's own. When the
    // colour came from the parent, CMParentColorChanged puts the flag back.
    FParentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool value) {
    if (value == FParentColor) return;
    FParentColor = value;
    if (FParent && !FComponentState.Contains(Classes::csReading)) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetShowHint(bool value) {
    if (value == FShowHint) return;
    FShowHint = value;
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool value) {
    if (value == FParentShowHint) return;
    FParentShowHint = value;
    if (FParent && !FComponentState.Contains(Classes::csReading)) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* value) {
    if (value == FPopupMenu) return;
    // The menu is not owned. Registering with it brings an opRemove notification when it is
    // destroyed, and Notification then clears the pointer; the old menu is released from that duty
    // first.
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = value;
    if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TControl::SetBiDiMode(TBiDiMode value) {
    if (value == FBiDiMode) return;
    FBiDiMode = value;
    FParentBiDiMode = false;
    Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool value) {
    if (value == FParentBiDiMode) return;
    FParentBiDiMode = value;
    if (FParent && !FComponentState.Contains(Classes::csReading)) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

// Only bdRightToLeft mirrors the alignment, while every mode except bdLeftToRight reads right to
// left. bdRightToLeftNoAlign therefore changes the reading order but not the side the text stands
// on.
bool TControl::UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }

bool TControl::UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }

int TControl::DrawTextBiDiModeFlags(int flags) const {
    const int right = static_cast<int>(Graphics::DT_RIGHT);
    const int center = static_cast<int>(Graphics::DT_CENTER);
    // Right-to-left alignment mirrors left and right; centred text stays centred.
    if (UseRightToLeftAlignment()) {
        // Under bdRightToLeft, flags with DT_RIGHT lose it, and flags with neither DT_RIGHT nor
        // DT_CENTER gain it. DT_RTLREADING is added below in either case.
        if ((flags & right) == right) flags &= ~right;
        else if ((flags & center) != center) flags |= right;
    }
    if (UseRightToLeftReading()) flags |= static_cast<int>(Graphics::DT_RTLREADING);
    return flags;
}

// Repainting.

void TControl::Invalidate() {
    // Inside Repaint the control names itself to the parent, which marks a change its kept looks
    // already allow for. A plain Invalidate passes nullptr instead. A hidden control asks for
    // nothing.
    if (FVisible && FParent) FParent->InvalidateRect(BoundsRect(), FLookSwitches > 0 ? this : nullptr);
}

void TControl::InvalidateArea() {
    if (FParent) FParent->InvalidateRect(BoundsRect());
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    {
        // The inner block ends the switch before Update, so it covers the Invalidate call alone
        // and not the painting that follows.
        TLookSwitch keepLooks(*this);
        Invalidate();
    }
    Update();
}

void TControl::DropLooks() {
    if (FParent) FParent->FCompositor->Forget(this);
}

// Messages.

Messages::LRESULT TControl::Perform(unsigned msg, Messages::WPARAM wParam, Messages::LPARAM lParam) {
    // The message is a local, so its Result can still be returned when a handler has destroyed the
    // control. It starts at 0, which is what the caller gets for a message that no handler
    // answers.
    TMessage message{msg, wParam, lParam, 0};
    Dispatch(message);
    return message.Result;
}

void TControl::Dispatch(TMessage& message) {
    // The handlers named here are not virtual, so a derived class changes a reaction by overriding
    // Dispatch and passing on to this one what it does not take itself.
    switch (message.Msg) {
        case WM_LBUTTONDOWN: HandleAs<TWMMouse>(message, this, &TControl::WMLButtonDown); break;
        case WM_LBUTTONUP: HandleAs<TWMMouse>(message, this, &TControl::WMLButtonUp); break;
        case WM_LBUTTONDBLCLK: HandleAs<TWMMouse>(message, this, &TControl::WMLButtonDblClk); break;
        case WM_RBUTTONDOWN:
        // Right and middle double clicks share the handler of the press, which reads Msg to add
        // ssDouble. The left button has a separate one because it also calls DblClick.
        case WM_RBUTTONDBLCLK: HandleAs<TWMMouse>(message, this, &TControl::WMRButtonDown); break;
        case WM_RBUTTONUP: HandleAs<TWMMouse>(message, this, &TControl::WMRButtonUp); break;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: HandleAs<TWMMouse>(message, this, &TControl::WMMButtonDown); break;
        case WM_MBUTTONUP: HandleAs<TWMMouse>(message, this, &TControl::WMMButtonUp); break;
        case WM_MOUSEMOVE: HandleAs<TWMMouse>(message, this, &TControl::WMMouseMove); break;
        case CM_MOUSEENTER: CMMouseEnter(message); break;
        case CM_MOUSELEAVE: CMMouseLeave(message); break;
        case WM_SETFOCUS: WMSetFocus(message); break;
        case WM_KILLFOCUS: WMKillFocus(message); break;
        case CM_ENABLEDCHANGED: CMEnabledChanged(message); break;
        case CM_FONTCHANGED: CMFontChanged(message); break;
        case CM_TEXTCHANGED: CMTextChanged(message); break;
        case CM_COLORCHANGED: CMColorChanged(message); break;
        case CM_PARENTFONTCHANGED: CMParentFontChanged(message); break;
        case CM_PARENTCOLORCHANGED: CMParentColorChanged(message); break;
        case CM_VISIBLECHANGED: CMVisibleChanged(message); break;
        case CM_SYSCOLORCHANGE: CMSysColorChange(message); break;
        case CM_HITTEST: CMHitTest(message); break;
        case CM_SHOWHINTCHANGED: CMShowHintChanged(message); break;
        case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(message); break;
        case CM_BIDIMODECHANGED: CMBiDiModeChanged(message); break;
        case CM_PARENTBIDIMODECHANGED: CMParentBiDiModeChanged(message); break;
        default: DefaultHandler(message); break;
    }
}

void TControl::DefaultHandler(TMessage&) {}

// Mouse handlers.

TShiftState KeysToShiftState(unsigned keys) {
    // MK_SHIFT with MK_LBUTTON gives {ssShift, ssLeft}. ssAlt and ssDouble never come from these
    // flags; the button-down handlers add ssDouble themselves.
    TShiftState shift;
    if (keys & MK_SHIFT) shift << ssShift;
    if (keys & MK_CONTROL) shift << ssCtrl;
    if (keys & MK_LBUTTON) shift << ssLeft;
    if (keys & MK_RBUTTON) shift << ssRight;
    if (keys & MK_MBUTTON) shift << ssMiddle;
    return shift;
}

void TControl::SetMouseCapture(bool value) { SetCaptureControl(value ? this : nullptr); }

void TControl::DoMouseDown(TWMMouse& message, TMouseButton button, TShiftState shift) {
    // csNoStdEvents holds back only the mouse event. The capture and the click state are handled
    // by the callers before this point, so Click and DblClick still happen.
    if (FControlStyle.Contains(csNoStdEvents)) return;
    MouseDown(button, KeysToShiftState(message.Keys()) + shift, message.XPos(), message.YPos());
}

void TControl::DoMouseUp(TWMMouse& message, TMouseButton button) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    MouseUp(button, KeysToShiftState(message.Keys()), message.XPos(), message.YPos());
}

void TControl::WMLButtonDown(TWMMouse& message) {
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    // Remembers that the press began on this control. WMLButtonUp calls Click only when it finds
    // this mark, so a release after a press elsewhere is no click.
    if (FControlStyle.Contains(csClickEvents)) FControlState << TControlStateItem::csClicked;
    DoMouseDown(message, mbLeft, {});
}

void TControl::WMLButtonUp(TWMMouse& message) {
    // The capture goes first, so MouseUp already sees no capture control.
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
    if (FControlState.Contains(TControlStateItem::csClicked)) {
        // Cleared before Click runs, so a further button-up message arriving during the handler
        // cannot click a second time.
        FControlState >> TControlStateItem::csClicked;
        // The release must fall inside the client area. On a control 75 wide, a press followed by
        // a release at x = 80 calls no Click, but MouseUp still follows.
        if (ClientRect().Contains({message.XPos(), message.YPos()})) {
            // A click handler may destroy this control, for example by closing its form. The watch
            // lives on the stack and tells whether that happened; if so, no member may be touched
            // and MouseUp is left out.
            const System::TObjectWatch self(this);
            Click();
            if (!self.Alive()) return;
        }
    }
    DoMouseUp(message, mbLeft);
}

void TControl::WMLButtonDblClk(TWMMouse& message) {
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    // csClicked is not set here, so the release that ends a double click brings no second Click.
    // The full order is Click, MouseUp, DblClick, MouseDown with ssDouble, MouseUp, after the
    // first MouseDown.
    if (FControlStyle.Contains(csClickEvents)) {
        const System::TObjectWatch self(this);
        DblClick();
        if (!self.Alive()) return;
    }
    DoMouseDown(message, mbLeft, {ssDouble});
}

void TControl::WMRButtonDown(TWMMouse& message) {
    DoMouseDown(message, mbRight, message.Msg == WM_RBUTTONDBLCLK ? TShiftState{ssDouble} : TShiftState{});
}

void TControl::WMRButtonUp(TWMMouse& message) { DoMouseUp(message, mbRight); }

void TControl::WMMButtonDown(TWMMouse& message) {
    DoMouseDown(message, mbMiddle, message.Msg == WM_MBUTTONDBLCLK ? TShiftState{ssDouble} : TShiftState{});
}

void TControl::WMMButtonUp(TWMMouse& message) { DoMouseUp(message, mbMiddle); }

void TControl::WMMouseMove(TWMMouse& message) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    MouseMove(KeysToShiftState(message.Keys()), message.XPos(), message.YPos());
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::Click() {
    // ActionChange copies the action's OnExecute into OnClick, so equal handlers mean that the
    // control has none of its own and the click goes through the link. While designing the link is
    // not executed, and a set OnClick is called directly.
    Actnlist::TBasicAction* action = Action();
    // A handler of its own wins over the action; without one the action executes.
    if (OnClick && action && OnClick != action->GetOnExecute()) OnClick(this);
    else if (!FComponentState.Contains(Classes::csDesigning) && FActionLink) FActionLink->Execute(this);
    else if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

// Base change handlers.

void TControl::CMMouseEnter(TMessage&) {}
void TControl::CMMouseLeave(TMessage&) {}
void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }
void TControl::CMFontChanged(TMessage&) { Invalidate(); }
void TControl::CMTextChanged(TMessage&) { Invalidate(); }
void TControl::CMColorChanged(TMessage&) { Invalidate(); }
// Uses InvalidateArea because Invalidate does nothing for a hidden control, and the place of a
// control just hidden has to be painted over.
void TControl::CMVisibleChanged(TMessage&) { InvalidateArea(); }
void TControl::CMSysColorChange(TMessage&) { Invalidate(); }
// The whole rectangle counts as part of the control; a derived class with see-through parts can
// answer differently from its own Dispatch.
void TControl::CMHitTest(TMessage& message) { message.Result = HTCLIENT; }
void TControl::CMShowHintChanged(TMessage&) {}
void TControl::CMBiDiModeChanged(TMessage&) { Invalidate(); }

void TControl::CMParentFontChanged(TMessage& message) {
    if (!FParentFont) return;
    // A nonzero WParam means the sender passes the font itself in LParam; otherwise it is read
    // from the parent. With neither, the present font stays.
    if (message.WParam != 0) SetFont(reinterpret_cast<Graphics::TFont*>(message.LParam));
    else if (FParent) SetFont(FParent->Font());
    // Taking the parent's font is no change of our own.
    FParentFont = true;
}

void TControl::CMParentColorChanged(TMessage& message) {
    if (!FParentColor) return;
    if (message.WParam != 0) SetColor(static_cast<Graphics::TColor>(message.LParam));
    else if (FParent) SetColor(FParent->Color());
    // SetColor cleared the flag if the colour changed. Without setting it again, the control would
    // follow its parent once and ignore each later change.
    FParentColor = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
    // Unlike the font and colour messages, this one carries no value of its own, so without a
    // parent there is nothing to take.
    if (!FParentShowHint || !FParent) return;
    SetShowHint(FParent->ShowHint());
    FParentShowHint = true;
}

void TControl::CMParentBiDiModeChanged(TMessage&) {
    if (!FParentBiDiMode || !FParent) return;
    SetBiDiMode(FParent->BiDiMode());
    FParentBiDiMode = true;
}

// Actions.

Actnlist::TBasicAction* TControl::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

System::TClass TControl::GetActionLinkClass() const { return &TControlActionLink::StaticClass(); }

void TControl::SetAction(Actnlist::TBasicAction* value) {
    // The action keeps telling us of its removal while it names us as its component.
    if (Actnlist::TBasicAction* previous = Action(); previous && previous != value && previous->ActionComponent() != this)
        previous->RemoveFreeNotification(this);
    if (!value) {
        // Dropping the link ends the connection only. The caption, hint, states and OnClick that
        // the action supplied keep their last values.
        FActionLink.reset();
        FControlStyle >> csActionClient;
        return;
    }
    if (!FActionLink) {
        const System::TClass linkClass = GetActionLinkClass();
        // The new object is held by a smart pointer until its type is known, so it is freed if the
        // exception below is thrown. Once the cast succeeds, ownership passes to FActionLink. The
        // link is then kept and reused for later actions.
        std::unique_ptr<System::TObject> created(linkClass->Create(nullptr));
        auto* link = dynamic_cast<Actnlist::TBasicActionLink*>(created.get());
        if (!link)
            throw Sysutils::EInvalidOperation("Class " + linkClass->ClassName() + " of control " + Name() +
                                              " is not an action link");
        created.release();
        FActionLink.reset(link);
        link->AssignClient(this);
        link->OnChange = System::TNotifyEvent(this, &TControl::DoActionChange);
    }
    FActionLink->SetAction(value);
    FControlStyle << csActionClient;
    // Asks the action to report its removal, on which Notification drops the link.
    value->FreeNotification(this);
    // While the action is itself still loading, only values of the control that are at their
    // defaults are replaced; otherwise the action's values overwrite them all.
    ActionChange(value, value->ComponentState().Contains(Classes::csLoading));
}

void TControl::DoActionChange(System::TObject* sender) {
    // Changes reported by the link apply in full, without regard to defaults. A sender other than
    // the current link is ignored.
    if (FActionLink && sender == FActionLink.get()) ActionChange(FActionLink->Action(), false);
}

void TControl::ActionChange(System::TObject* sender, bool checkDefaults) {
    // Only a TCustomAction has these values to give; a simpler action or nullptr leaves the
    // control unchanged.
    const auto* action = dynamic_cast<const Actnlist::TCustomAction*>(sender);
    if (!action) return;
    // With checkDefaults only the values still at their defaults take the action's.
    if (!checkDefaults || FText.empty() || FText == Name()) SetCaption(action->Caption());
    // The default is True, so with checkDefaults a control already disabled stays disabled even
    // when the action is enabled. Visible follows the same rule.
    if (!checkDefaults || FEnabled) SetEnabled(action->Enabled());
    if (!checkDefaults || FHint.empty()) SetHint(action->Hint());
    if (!checkDefaults || FVisible) SetVisible(action->Visible());
    if (!checkDefaults || !OnClick) OnClick = action->GetOnExecute();
    // The help settings follow through the link alone, while all three still equal the action's.
}

// Each of these is true without a link. With one, a value is stored only if it no longer follows
// the action, so that a form file does not repeat what the action supplies.
bool TControl::IsCaptionStored() const { return !FActionLink || !FActionLink->IsCaptionLinked(); }
bool TControl::IsEnabledStored() const { return !FActionLink || !FActionLink->IsEnabledLinked(); }
bool TControl::IsHintStored() const { return !FActionLink || !FActionLink->IsHintLinked(); }
bool TControl::IsVisibleStored() const { return !FActionLink || !FActionLink->IsVisibleLinked(); }
bool TControl::IsHelpContextStored() const { return !FActionLink || !FActionLink->IsHelpContextLinked(); }
bool TControl::IsOnClickStored() const { return !FActionLink || !FActionLink->IsOnExecuteLinked(); }

void TControl::Notification(Classes::TComponent* component, Classes::TOperation operation) {
    Classes::TComponent::Notification(component, operation);
    if (operation != Classes::TOperation::opRemove) return;
    if (component == FPopupMenu) FPopupMenu = nullptr;
    // An action being destroyed has already let go of its links.
    if (FActionLink && (!FActionLink->Action() || component == FActionLink->Action())) {
        FActionLink.reset();
        FControlStyle >> csActionClient;
    }
}

void TControl::Loaded() {
    // What was read may have switched the Parent* flags back on: take the parent's values now.
    if (FParent) TakeParentProperties();
    Classes::TComponent::Loaded();
    // Runs after the control's own properties have been read, so values set in the form file win
    // and the action fills in only those left at their defaults.
    if (Actnlist::TBasicAction* action = Action()) ActionChange(action, true);
}

// Free functions.

char32_t AccelUpperCase(char32_t ch) {
    if (ch >= U'a' && ch <= U'z') return ch - 32;
    // Small Latin-1 letters lie 32 above their capitals: 0xE9 becomes 0xC9. 0xF7 is the division
    // sign, not a letter, and 0xFF is left out because its capital lies outside this block.
    if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) return ch - 32;
    // 0x3C2 is the final sigma; there is no letter 32 below it, so it stays as it is.
    if (ch >= 0x3B1 && ch <= 0x3C9 && ch != 0x3C2) return ch - 32;
    if (ch >= 0x430 && ch <= 0x44F) return ch - 32;
    // This Cyrillic row lies 80 above its capitals, not 32: 0x451 becomes 0x401.
    if (ch >= 0x450 && ch <= 0x45F) return ch - 80;
    return ch;
}

bool IsAccel(unsigned short charCode, const System::String& caption) {
    // Decoding first makes each step one whole character, so an accelerator outside ASCII is not
    // split into bytes.
    const std::u32string text = Graphics::DecodeUtf8(caption);
    // Stopping one short of the end keeps text[i + 1] in range. Written as a sum, the test also
    // holds for an empty caption, and a lone "&" at the end marks nothing.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != U'&') continue;
        // "&&" is a literal ampersand.
        if (text[i + 1] == U'&') {
            // Steps over the second ampersand as well, so it is not taken for a marker. In "R&&D
            // &Run" the pair is passed over and the key is compared with "R" of "Run".
            ++i;
            continue;
        }
        // The first single "&" decides; later ones are not looked at, even when this one does not
        // match.
        return AccelUpperCase(text[i + 1]) == AccelUpperCase(charCode);
    }
    return false;
}

TControl* GetCaptureControl() { return CaptureControl; }

// Replaces the holder without telling the old one; nullptr releases the capture.
void SetCaptureControl(TControl* control) { CaptureControl = control; }

}  // namespace Controls
