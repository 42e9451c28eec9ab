// The form being designed, at its real size, with a dot grid, the selection's grab handles and
// the pointer and keys that place, select, move and size its components. It paints the model's
// form and draws its own marks over it; a drag repaints only what it moved.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "DesignModel.h"
#include "SnapGuides.h"
#include "vcl/controls/CustomControl.h"

namespace Designer {

class TDesignSurface : public Controls::TCustomControl {
    ZAQ_DECLARE_CLASS(TDesignSurface)
public:
    // Grab handles are this many pixels square.
    static constexpr int HandleSize = 6;
    // Below this many pixels a drag is a click.
    static constexpr int DragThreshold = 3;

    TDesignSurface(Classes::TComponent* owner, TDesignModel& model);
    ~TDesignSurface() override;

    TDesignModel& Model() const { return FModel; }

    // The dot grid's step; the moved and sized components snap to it. 1 or less: no grid.
    int GridSize() const { return FGridSize; }
    void SetGridSize(int value);

    // The class a click or drag on the form places next; empty for none (the pointer selects).
    const std::string& PlacingClass() const { return FPlacingClass; }
    void SetPlacingClass(const std::string& className) { FPlacingClass = className; }
    // Told after a component was placed, for the palette to go back to the pointer.
    std::function<void()> OnPlaced;
    // Told of a refused action (a bad paste) with its message; the surface keeps the last one.
    std::function<void(const std::string&)> OnRefused;
    const std::string& LastRefusal() const { return FLastRefusal; }

    // Cut, copy and paste through the desktop clipboard, in the form file's syntax.
    void CopySelection();
    void CutSelection();
    void PasteClipboard();

    // The component's rectangle in the surface's (the form's client) coordinates.
    static Types::TRect DesignRect(const Controls::TControl& control, const Forms::TForm& form);
    // The eight grab handles around a rectangle, clockwise from the top-left corner.
    static std::vector<Types::TRect> Handles(const Types::TRect& bounds);
    // What is drawn while dragging: the lines snapped to and the hint's text.
    const std::vector<TSnapLine>& SnapLines() const { return FSnapLines; }
    const std::string& DragHint() const { return FHintText; }

    void Dispatch(Messages::TMessage& message) override;
    Controls::TAccessibleDescription DescribeAccessible() const override;

protected:
    void PaintFace(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip,
                   Graphics::TDeviceScale scale) override;
    void Paint() override;
    void MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;
    void MouseMove(Controls::TShiftState shift, int x, int y) override;
    void MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;

private:
    enum class TDrag { None, Move, Resize, Band, Place };

    void ModelChanged(TDesignChange change);
    void FollowFormSize();
    Controls::TControl* DesignControlAt(Types::TPoint point) const;
    // The selected control and handle at the point; false when no handle is there.
    bool HandleAt(Types::TPoint point, Controls::TControl*& control, int& handle) const;
    std::vector<Types::TRect> NeighbourRects(const std::vector<Controls::TControl*>& moving) const;
    void DragTo(Types::TPoint point);
    void MoveSelectionTo(Types::TPoint point);
    void ResizeTo(Types::TPoint point);
    void FinishBand(bool adding);
    void FinishPlacing(Types::TPoint point);
    void KeyDown(unsigned key);
    void Nudge(int dx, int dy, bool resizing);
    void SelectNeighbour(int step);
    void PlaceChosen();
    // What the marks drawn for the selection and the drag cover now, to repaint when they change.
    Types::TRect MarksArea() const;
    void InvalidateMarks();
    void DrawGrid(const Types::TRect& area);
    void DrawHandles();
    void DrawDragMarks();
    void Refuse(const std::string& message);

    TDesignModel& FModel;
    int FObserverKey = 0;
    int FGridSize = 8;
    std::string FPlacingClass;
    std::string FLastRefusal;
    TDrag FDrag = TDrag::None;
    bool FDragMoved = false;
    Types::TPoint FDragStart;
    Types::TPoint FDragPoint;
    Controls::TControl* FDragControl = nullptr;
    int FDragHandle = -1;
    std::vector<std::pair<Controls::TControl*, Types::TRect>> FDragOrigins;
    std::vector<TSnapLine> FSnapLines;
    std::string FHintText;
    Types::TRect FHintRect;
    // What the marks covered when last drawn.
    Types::TRect FMarked;
};

}  // namespace Designer
