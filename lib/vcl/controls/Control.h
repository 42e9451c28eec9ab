// The base of every control: bounds, style, visibility and enable state, caption, font and colour,
// hints, bidirectional mode, the mouse methods, message dispatch by number, repainting and actions.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "rtl/Closure.h"
#include "rtl/Component.h"
#include "rtl/Rect.h"
#include "rtl/Set.h"
#include "vcl/controls/AccessibleDescription.h"
#include "vcl/controls/LookKey.h"
#include "vcl/controls/Messages.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/DeviceScale.h"
#include "vcl/graphics/Font.h"
#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/PixelImage.h"

namespace Actnlist { class TBasicAction; class TBasicActionLink; }

namespace Controls {

class TWinControl;
class TLookSwitch;
class TSizeConstraints;
class TPopupMenu;
class TAccessibleItems;

enum class TControlStyleItem {
    csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption, csOpaque,
    csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable, csNoStdEvents,
    csDisplayDragImage, csReflector, csActionClient, csMenuEvents
};
using TControlStyle = System::Set<TControlStyleItem, TControlStyleItem::csAcceptsControls, TControlStyleItem::csMenuEvents>;
using enum TControlStyleItem;

enum class TControlStateItem { csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing,
                               csCreating, csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking };
using TControlState = System::Set<TControlStateItem, TControlStateItem::csLButtonDown, TControlStateItem::csDocking>;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;
enum class TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = System::Set<TShiftStateItem, TShiftStateItem::ssShift, TShiftStateItem::ssDouble>;
using enum TShiftStateItem;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
using enum TAlign;
enum class TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = System::Set<TAnchorKind, TAnchorKind::akLeft, TAnchorKind::akBottom>;
using enum TAnchorKind;
enum class TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
using enum TBiDiMode;
enum class THelpType { htKeyword, htContext };
using enum THelpType;
enum class TDragMode { dmManual, dmAutomatic };
using enum TDragMode;
using TCursor = std::int16_t;
constexpr TCursor crDefault = 0;

using TMouseEvent = System::TClosure<System::TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = System::TClosure<System::TObject*, TShiftState, int, int>;

using HWND = TWinControl*;

/// The base of every control: bounds, style, visibility and enable state, caption, font and colour, hints,
/// bidirectional mode, the mouse methods, message dispatch, repainting and actions.
class TControl : public Classes::TComponent {
    ZAQ_DECLARE_CLASS(TControl)
public:
    explicit TControl(Classes::TComponent* owner);
    ~TControl() override;

    // While csSetCaption is in the style and the control is not being read, a caption equal to the
    // old name follows the new name.
    void SetName(const System::String& name) override;

    // Parent and bounds. SetParent(nullptr) may be called any number of times.
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    bool HasParent() const override { return true; }
    Classes::TComponent* GetParentComponent() const override;
    void SetParentComponent(Classes::TComponent* parent) override;

    /// Left: the control's left edge in its parent's client area.
    int Left() const { return FLeft; }
    /// Top: the control's top edge in its parent's client area.
    int Top() const { return FTop; }
    /// Width: the control's width in pixels.
    int Width() const { return FWidth; }
    /// Height: the control's height in pixels.
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    Types::TRect BoundsRect() const { return Types::Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const Types::TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    virtual Types::TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    virtual void SetClientWidth(int value);
    virtual void SetClientHeight(int value);
    // Screen position of the client area's top-left corner.
    virtual Types::TPoint ClientOrigin() const;
    // How many device pixels of the screen a pixel of this control spans: its window's scale.
    virtual Graphics::TDeviceScale ScreenScale() const;
    Types::TPoint ClientToScreen(Types::TPoint p) const;
    Types::TPoint ScreenToClient(Types::TPoint p) const;
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);
    /// Anchors: the parent's edges the control keeps its distance to.
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors value) { FAnchors = value; }
    /// Constraints: the smallest and largest size the control may take.
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    void SetConstraints(TSizeConstraints* value);

    // Style and state.
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle value) { FControlStyle = value; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState value) { FControlState = value; }

    /// Visible: the control is shown (default True).
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    /// Enabled: the control reacts to the pointer and keyboard; a disabled one shows it (default True).
    virtual bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);  // a change sends CM_ENABLEDCHANGED
    // Visible and every parent visible and shown.
    bool IsShowing() const;

    /// TabStop: Tab reaches the control and it takes the keyboard focus (default False).
    ///
    /// Keyboard focus: a control that asks for it with TabStop is reached with Tab, in TabOrder and
    /// then creation order. Its form keeps the focus and tells it with WM_SETFOCUS and WM_KILLFOCUS.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);  // giving it up while focused loses the focus
    /// TabOrder: where Tab reaches the control among its form's, lower first.
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int value) { FTabOrder = value; }
    bool Focused() const { return FFocused; }
    // TabStop, showing, and it and every parent enabled.
    bool CanFocus() const;

    // Caption.
    /// Caption: the control's text; '&' marks the accelerator key.
    System::String Caption() const { return FText; }
    void SetCaption(const System::String& value) { SetText(value); }
    System::String GetText() const { return FText; }
    void SetText(const System::String& value);  // a change sends CM_TEXTCHANGED

    /// Font: the font of the caption.
    ///
    /// Font and colour, taken from the parent while ParentFont / ParentColor hold.
    Graphics::TFont* Font() const { return FFont.get(); }
    void SetFont(Graphics::TFont* value) { FFont->Assign(value); }
    /// ParentFont: the control takes its parent's font.
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    /// Color: the control's background colour.
    Graphics::TColor Color() const { return FColor; }
    void SetColor(Graphics::TColor value);  // clears ParentColor
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);

    // Hints, help, cursor, pop-up menu, dragging.
    /// Hint: the text shown as the control's hint and read as its description.
    const System::String& Hint() const { return FHint; }
    void SetHint(const System::String& value);
    /// ShowHint: the hint is shown while the pointer rests on the control.
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    /// ParentShowHint: ShowHint follows the parent's (default True).
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);
    /// Cursor: the pointer's shape over the control.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value) { FCursor = value; }
    /// HelpType: whether help is found by HelpKeyword or HelpContext.
    THelpType HelpType() const { return FHelpType; }
    void SetHelpType(THelpType value) { FHelpType = value; }
    /// HelpKeyword: the help topic by keyword.
    const System::String& HelpKeyword() const { return FHelpKeyword; }
    void SetHelpKeyword(const System::String& value) { FHelpKeyword = value; if (!value.empty()) FHelpType = htKeyword; }
    /// HelpContext: the help topic by number.
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int value) { FHelpContext = value; if (value != 0) FHelpType = htContext; }
    /// PopupMenu: the menu the control pops up on a right click.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* value);
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode value) { FDragMode = value; }

    // Bidirectional mode.
    /// BiDiMode: whether the caption reads and aligns right to left.
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode value);
    /// ParentBiDiMode: BiDiMode follows the parent's (default True).
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool value);
    bool UseRightToLeftAlignment() const;
    bool UseRightToLeftReading() const;
    // DT_RIGHT while right-to-left alignment is in effect, DT_RTLREADING while right-to-left reading is.
    int DrawTextBiDiModeFlags(int flags) const;

    // Events.
    /// OnClick: fired when the control is clicked (by the pointer, the keyboard, an accelerator or a screen
    /// reader).
    System::TNotifyEvent OnClick;
    /// OnDblClick: fired on a double click.
    System::TNotifyEvent OnDblClick;
    /// OnMouseDown: fired when a pointer button goes down over the control, with the button, shift state and
    /// position.
    TMouseEvent OnMouseDown;
    /// OnMouseMove: fired when the pointer moves over the control (or while it holds the capture).
    TMouseMoveEvent OnMouseMove;
    /// OnMouseUp: fired when a pointer button is released.
    TMouseEvent OnMouseUp;
    System::TNotifyEvent GetOnClick() const { return OnClick; }
    void SetOnClick(System::TNotifyEvent e) { OnClick = e; }
    System::TNotifyEvent GetOnDblClick() const { return OnDblClick; }
    void SetOnDblClick(System::TNotifyEvent e) { OnDblClick = e; }
    TMouseEvent GetOnMouseDown() const { return OnMouseDown; }
    void SetOnMouseDown(TMouseEvent e) { OnMouseDown = e; }
    TMouseMoveEvent GetOnMouseMove() const { return OnMouseMove; }
    void SetOnMouseMove(TMouseMoveEvent e) { OnMouseMove = e; }
    TMouseEvent GetOnMouseUp() const { return OnMouseUp; }
    void SetOnMouseUp(TMouseEvent e) { OnMouseUp = e; }

    // Repainting: Invalidate marks the control's area for the next paint cycle; Update paints what is
    // pending now; Repaint is both, for a change of state its LookKey tells, so its kept looks stay.
    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();

    // A control whose look is told by its key alone, besides changes it invalidates for, fills it
    // in: its composed looks may then be kept and shown again. By default none is.
    virtual bool LookKey([[maybe_unused]] TLookKey& key) const { return false; }
    // Forgets the looks kept for this control.
    void DropLooks();

    // Messages: Perform delivers synchronously through Dispatch; what nobody takes reaches DefaultHandler.
    Messages::LRESULT Perform(unsigned msg, Messages::WPARAM wParam, Messages::LPARAM lParam);
    virtual void Dispatch(Messages::TMessage& message);
    virtual void DefaultHandler(Messages::TMessage& message);

    // Actions.
    /// Action: the action the control follows: its caption, enabled state, hint, visibility and OnClick come from
    /// it.
    Actnlist::TBasicAction* Action() const;
    void SetAction(Actnlist::TBasicAction* value);
    Actnlist::TBasicAction* GetAction() const { return Action(); }
    Actnlist::TBasicActionLink* ActionLink() const { return FActionLink.get(); }

    virtual Graphics::HPALETTE GetPalette() { return 0; }
    virtual void Click();
    virtual void DblClick();

    // What the accessibility layer reads of this control. The base tells a control of no known
    // role by its caption (else the label naming it, else its hint), its hint, its states and its
    // rectangle on the screen.
    virtual TAccessibleDescription DescribeAccessible() const;
    // The caption of the label that names it (a label whose FocusControl it is), else empty.
    virtual std::string LabelledName() const { return {}; }
    // The items a screen reader reads inside this control (rows, nodes, tabs); nullptr when none.
    virtual TAccessibleItems* AccessibleItems() { return nullptr; }
    // A rectangle of the client area in the screen's device pixels, where a screen reader places it.
    Types::TRect AccessibleExtents(const Types::TRect& client) const;
    // Carries out the described action of that index; false when there is none.
    virtual bool DoAccessibleAction([[maybe_unused]] int index) { return false; }
    // A text-holding control's text asked to change as a reader's user would change it, in
    // characters of the described text: the selection moved, or [start, end) replaced as typed.
    virtual bool SetAccessibleSelection([[maybe_unused]] int anchor, [[maybe_unused]] int caret) { return false; }
    virtual bool EditAccessibleText([[maybe_unused]] int start, [[maybe_unused]] int end,
                                    [[maybe_unused]] const std::string& inserted) {
        return false;
    }

    // What the writer asks before storing a property: values the action supplies or the parent
    // passes down are not stored.
    bool IsCaptionStored() const;
    bool IsEnabledStored() const;
    bool IsHintStored() const;
    bool IsVisibleStored() const;
    bool IsHelpContextStored() const;
    bool IsOnClickStored() const;
    bool IsColorStored() const { return !FParentColor; }
    bool IsFontStored() const { return !FParentFont; }
    bool IsShowHintStored() const { return !FParentShowHint; }
    bool IsBiDiModeStored() const { return !FParentBiDiMode; }

    // Design-time and painting helpers used by parents.
    // Whether the next paint covers the whole bounds: csOpaque, unless the control knows better
    // for the look it is in.
    virtual bool IsOpaque() const { return FControlStyle.Contains(csOpaque); }
    // Called by the parent while painting; graphic controls draw themselves. origin is where the
    // control's top-left lies in the target's logical pixels, each spanning `scale` device pixels
    // of the target; clip is in the target's device pixels.
    void PaintTo(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip,
                 Graphics::TDeviceScale scale = {}) {
        PaintCovered(target, origin, clip, {}, scale);
    }
    // The same, where `covers` (target device pixels) are pixels that controls above this one will
    // paint over next, so that this one may leave them undrawn.
    virtual void PaintCovered([[maybe_unused]] Graphics::TPixelImage& target, [[maybe_unused]] Types::TPoint origin,
                              [[maybe_unused]] const Types::TRect& clip,
                              [[maybe_unused]] const Graphics::TCovers& covers,
                              [[maybe_unused]] Graphics::TDeviceScale scale) {}
    // The pixels (client coordinates) that the next paint surely paints over, whatever lies below;
    // false when the control cannot tell.
    virtual bool OpaqueCover([[maybe_unused]] Graphics::TCover& cover) { return false; }

    void Loaded() override;

protected:
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual System::TClass GetActionLinkClass() const;
    virtual void ActionChange(System::TObject* sender, bool checkDefaults);
    void Notification(Classes::TComponent* component, Classes::TOperation operation) override;
    virtual void Changed() {}
    // The area the control covers on its parent needs painting, whether it is visible or not.
    void InvalidateArea();
    // Applies the size constraints to a proposed size.
    void ConstrainSize(int& width, int& height) const;
    // The constraints changed: the bounds are checked against them again.
    void ConstraintsChanged(System::TObject* sender);

    // Base message handlers; a derived handler of the same message calls these first where it must.
    void WMLButtonDown(Messages::TWMMouse& message);
    void WMLButtonUp(Messages::TWMMouse& message);
    void WMLButtonDblClk(Messages::TWMMouse& message);
    void WMRButtonDown(Messages::TWMMouse& message);
    void WMRButtonUp(Messages::TWMMouse& message);
    void WMMButtonDown(Messages::TWMMouse& message);
    void WMMButtonUp(Messages::TWMMouse& message);
    void WMMouseMove(Messages::TWMMouse& message);
    void CMMouseEnter(Messages::TMessage& message);
    void CMMouseLeave(Messages::TMessage& message);
    void WMSetFocus(Messages::TMessage& message);
    void WMKillFocus(Messages::TMessage& message);
    void CMEnabledChanged(Messages::TMessage& message);
    void CMFontChanged(Messages::TMessage& message);
    void CMTextChanged(Messages::TMessage& message);
    void CMColorChanged(Messages::TMessage& message);
    void CMParentFontChanged(Messages::TMessage& message);
    void CMParentColorChanged(Messages::TMessage& message);
    void CMVisibleChanged(Messages::TMessage& message);
    void CMSysColorChange(Messages::TMessage& message);
    void CMHitTest(Messages::TMessage& message);
    void CMShowHintChanged(Messages::TMessage& message);
    void CMParentShowHintChanged(Messages::TMessage& message);
    void CMBiDiModeChanged(Messages::TMessage& message);
    void CMParentBiDiModeChanged(Messages::TMessage& message);

private:
    friend class TWinControl;
    friend class TLookSwitch;

    void FontChanged(System::TObject* sender);
    void DoActionChange(System::TObject* sender);
    void TakeParentProperties();
    void DoMouseDown(Messages::TWMMouse& message, TMouseButton button, TShiftState shift);
    void DoMouseUp(Messages::TWMMouse& message, TMouseButton button);
    void SetMouseCapture(bool value);

    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    std::unique_ptr<TSizeConstraints> FConstraints;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState FControlState;
    bool FVisible = true;
    bool FEnabled = true;
    bool FTabStop = false;
    int FTabOrder = 0;
    bool FFocused = false;
    System::String FText;
    std::unique_ptr<Graphics::TFont> FFont;
    bool FParentFont = true;
    Graphics::TColor FColor = Graphics::clWindow;
    bool FParentColor = true;
    System::String FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    THelpType FHelpType = htContext;
    System::String FHelpKeyword;
    int FHelpContext = 0;
    TPopupMenu* FPopupMenu = nullptr;
    TDragMode FDragMode = dmManual;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    std::unique_ptr<Actnlist::TBasicActionLink> FActionLink;
    int FLookSwitches = 0;
};

// The shift state that the MK_* flags of a mouse message describe.
TShiftState KeysToShiftState(unsigned keys);

// True when the caption marks the key as its accelerator (the character after a single "&"),
// compared without regard to case.
bool IsAccel(unsigned short charCode, const System::String& caption);
// The upper-case form of a character for accelerator comparisons (Latin, Greek and Cyrillic letters).
char32_t AccelUpperCase(char32_t ch);

// The topmost control at a screen position, window-less and (with allowDisabled) disabled ones
// included; nullptr when no control of the application is there.
TControl* FindDragTarget(Types::TPoint screenPos, bool allowDisabled);

// The control that holds the mouse capture, and the window whose capture it is (nullptr: none).
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);

}  // namespace Controls
