// A control that holds other controls: the list of children in creation (and painting) order,
// found by area through an index, hit testing, broadcasting messages to the children, alignment,
// and composing them on a back buffer through its compositor. Also the program's top-level windows, for finding what lies under the pointer.
#pragma once

#include <memory>
#include <vector>

#include "vcl/controls/ChildIndex.h"
#include "vcl/controls/Control.h"

namespace Controls {

class TCompositor;

/// A control that holds other controls: its children in creation and painting order, hit-testing,
/// broadcasting messages, alignment and composing them.
class TWinControl : public TControl {
    ZAQ_DECLARE_CLASS(TWinControl)
public:
    explicit TWinControl(Classes::TComponent* owner);
    // Frees what it owns while it is still whole, then lets go of the children it does not own.
    ~TWinControl() override;

    // Children, windowed or not, in the order they were inserted.
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(index); }
    bool ContainsControl(const TControl* control) const;
    // Appends the control (taking it from its former parent); it takes this control's font and
    // colour while its Parent* flags hold.
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // The topmost visible child at a client point; disabled ones only with allowDisabled, windowed
    // ones only with allowWinControls.
    TControl* ControlAtPos(Types::TPoint pos, bool allowDisabled, bool allowWinControls = false) const;

    bool Showing() const { return IsShowing(); }
    HWND Handle() const { return const_cast<TWinControl*>(this); }
    // A window exists for it: top-level windows say so themselves; others have their parent's.
    virtual bool HandleAllocated() const { return Parent() && Parent()->HandleAllocated(); }

    // Delivers the message to every child in order, until one sets a non-zero Result. Children
    // removed by a handler meanwhile are skipped.
    void Broadcast(Messages::TMessage& message);
    // The same for a message that names its sender: delivery stops once a handler frees the sender.
    void Broadcast(Messages::TMessage& message, System::TObject* sender);
    // Broadcasts msg with this control in LParam.
    void NotifyControls(unsigned msg);

    // Marks a rectangle of the client area (client coordinates) for painting. The looks kept for
    // the children there are dropped, except those of `keeping`, whose change its key tells. While
    // the window is being read, it marks its whole client area once it is loaded instead.
    void InvalidateRect(const Types::TRect& rect, const TControl* keeping = nullptr);
    // The background in this control's colour, then the children; what covers it is drawn anyway.
    void PaintCovered(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip,
                      const Graphics::TCovers& covers, Graphics::TDeviceScale scale) override;

    // Places the aligned children (top, bottom, left, right, then client) in the client area,
    // less what AdjustClientRect keeps for the control's own frame.
    void AlignControls();

    // The label that names it to screen readers, as a label whose FocusControl it is does; the
    // label sets and clears it, so it never outlives the label.
    const TControl* AccessibleLabel() const { return FAccessibleLabel; }
    void SetAccessibleLabel(const TControl* label);
    std::string LabelledName() const override;

    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool value) { FDoubleBuffered = value; }

    void SetBounds(int left, int top, int width, int height) override;
    void Dispatch(Messages::TMessage& message) override;
    void Loaded() override;
    void GetChildren(const std::function<void(Classes::TComponent*)>& proc, Classes::TComponent* root) const override;

protected:
    // Marks the rectangle invalid where this control keeps its pending paints: with its parent.
    virtual void MarkInvalid(const Types::TRect& rect);
    // The part of the client area that aligned children share: all of it, unless a frame or bevel
    // of the control's own takes an edge.
    virtual void AdjustClientRect([[maybe_unused]] Types::TRect& rect) const {}
    // A child was inserted or is being removed (still a child while told): containers that keep
    // lists of their children (pages, scroll bars kept on top) follow.
    virtual void ControlListChanged([[maybe_unused]] TControl* control, [[maybe_unused]] bool inserted) {}
    // A child moved or changed size.
    virtual void ControlBoundsChanged([[maybe_unused]] TControl* control) {}
    // What a container draws of its own over its background and under its children (a bevel, a
    // caption); clip is in the target's device pixels. A change to it invalidates the client area.
    virtual void PaintFace([[maybe_unused]] Graphics::TPixelImage& target, [[maybe_unused]] Types::TPoint origin,
                           [[maybe_unused]] const Types::TRect& clip, [[maybe_unused]] Graphics::TDeviceScale scale) {}
    // Composes clip (target device pixels), where origin is the client top-left in the target's
    // logical pixels.
    void PaintArea(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip,
                   Graphics::TDeviceScale scale = {});
    void FillBackground(Graphics::TPixelImage& target, const Types::TRect& area) const;

private:
    friend class TControl;
    friend class TCompositor;

    std::vector<TControl*> FControls;
    const TControl* FAccessibleLabel = nullptr;
    bool FAligning = false;
    bool FDoubleBuffered = false;
    bool FInvalidatedWhileLoading = false;
    TChildIndex FChildren;
    std::unique_ptr<TCompositor> FCompositor;
};

// The program's top-level windows from the bottom to the top: a window shown goes on top.
const std::vector<TWinControl*>& TopLevelWindows();
void BringTopLevelWindowToFront(TWinControl* window);
void RemoveTopLevelWindow(TWinControl* window);

// The deepest control at a client point of a window (the window itself when no child is there).
TControl* ControlAtClientPoint(TWinControl* window, Types::TPoint pos, bool allowDisabled);

}  // namespace Controls
