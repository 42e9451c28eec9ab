// A control that holds other controls: the list of children in creation (and painting) order,
// hit testing, broadcasting messages to the children, alignment, and painting them on a back
// buffer. Also the program's top-level windows, for finding what lies under the pointer.
#pragma once

#include <utility>
#include <vector>

#include "vcl/controls/Control.h"
#include "vcl/controls/KeptLooks.h"

namespace Controls {

class TWinControl : public TControl {
    ZAQ_DECLARE_CLASS(TWinControl)
public:
    explicit TWinControl(Classes::TComponent* owner) : TControl(owner) {}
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
    // the children there are dropped, except those of `keeping`, whose change its key tells.
    void InvalidateRect(const Types::TRect& rect, const TControl* keeping = nullptr);
    // Paints the visible children over clip (target coordinates), each clipped to its own area;
    // origin is this control's client top-left in the target.
    void PaintControls(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip);
    // The background in this control's colour, then the children; what covers it is drawn anyway.
    void PaintCovered(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip,
                      const Graphics::TCovers& covers) override;

    // Places the aligned children (top, bottom, left, right, then client) in the client area.
    void AlignControls();

    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool value) { FDoubleBuffered = value; }

    void SetBounds(int left, int top, int width, int height) override;
    void Dispatch(Messages::TMessage& message) override;
    void Loaded() override;
    void GetChildren(const std::function<void(Classes::TComponent*)>& proc, Classes::TComponent* root) const override;

protected:
    // Marks the rectangle invalid where this control keeps its pending paints: with its parent.
    virtual void MarkInvalid(const Types::TRect& rect);
    // Paints clip (target coordinates): from a child's kept look when one holds all of it, else the
    // background unless an opaque child covers all of it, then the children from the topmost
    // covering opaque one up.
    void PaintArea(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip);
    void FillBackground(Graphics::TPixelImage& target, const Types::TRect& area) const;

private:
    void PaintChildren(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip, int first);
    std::vector<std::pair<std::size_t, Graphics::TCover>> ChildCovers(Types::TPoint origin, const Types::TRect& clip,
                                                                      std::size_t first) const;
    int TopmostOpaqueCovering(Types::TPoint origin, const Types::TRect& area) const;
    // Kept looks hold a child's shown part (its bounds inside the client area) as painted last,
    // with everything below and above it. An area inside one is shown from it; an area holding
    // some whole is painted around them and they are copied in; and the shown part of every child
    // an area painted whole is offered to that child.
    bool ShowKeptLook(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& area) const;
    bool PaintAroundKeptLooks(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& area);
    void OfferLooks(const Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& area);
    // The look kept for the child's present key where it shows, if it is visible and has one.
    const TKeptLooks::TLook* KeptLookOf(TControl& control, const Types::TRect& shown) const;
    static void CopyLook(Graphics::TPixelImage& target, const Graphics::TPixelImage& look,
                         const Types::TRect& inTarget, const Types::TRect& area);
    void DropLooksIn(const Types::TRect& rect, const TControl* keeping);

    std::vector<TControl*> FControls;
    bool FAligning = false;
    bool FDoubleBuffered = false;
    unsigned FInvalidations = 0;  // counts InvalidateRect calls
};

// The program's top-level windows from the bottom to the top: a window shown goes on top.
const std::vector<TWinControl*>& TopLevelWindows();
void BringTopLevelWindowToFront(TWinControl* window);
void RemoveTopLevelWindow(TWinControl* window);

// The deepest control at a client point of a window (the window itself when no child is there).
TControl* ControlAtClientPoint(TWinControl* window, Types::TPoint pos, bool allowDisabled);

}  // namespace Controls
