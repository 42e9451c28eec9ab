// The design surface: painting the form with the designer's marks, and the pointer and keys.
#include "DesignSurface.h"

#include <algorithm>
#include <cstdlib>

#include "rtl/Exception.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/Application.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Brush.h"
#include "vcl/stdctrls/TakeFocus.h"
#include "vcl/windows/Windows.h"

namespace Designer {

// Shows the form of a shared design model at its own client size, with grid, grab handles and drag
// marks over it, and turns the pointer and keys into changes of that model. MouseDown chooses the
// kind of drag, MouseMove carries it on through DragTo, and MouseUp clears it before finishing the
// work. The surface changes the form only through the model, whose notices come back to
// ModelChanged for repainting. While a drag runs, only the area of the marks before and after each
// step is repainted. Errors raised by finishing a drag or by a key go to Refuse.
ZAQ_IMPLEMENT_CLASS(TDesignSurface, Controls::TCustomControl, "DesignSurface", nullptr)

namespace {

using namespace Messages;
using Types::TPoint;
using Types::TRect;

// The hint stands this far right of and below the pointer.
constexpr int HintGap = 16;

// An empty rectangle adds nothing, so a sum may start from an empty one. Without these tests its
// zeros would pull the result out to the top-left corner of the surface.
TRect Union(const TRect& a, const TRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// Right and bottom edges lie outside a rectangle, so two that merely touch do not meet: one ending
// at 10 and one starting at 10 give false.
bool Intersects(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Orders the corners, whichever way the pointer was dragged: from (30, 40) to (10, 60) gives left
// 10, top 40, right 30, bottom 60.
TRect Normalized(TPoint a, TPoint b) {
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

// Gives the line one pixel of thickness, so that painting can fill it and MarksArea can count it.
TRect LineRect(const TSnapLine& line) {
    return line.Vertical ? TRect{line.Position, line.From, line.Position + 1, line.To}
                         : TRect{line.From, line.Position, line.To, line.Position + 1};
}

// Which edges a grab handle moves, clockwise from the top-left corner.
TSnapEdges EdgesOfHandle(int handle) {
    // The flags stand for left, top, right and bottom. The order of the rows must match the order
    // of the centres in Handles, because the index found there is used here.
    static constexpr TSnapEdges Edges[8] = {
        {true, true, false, false}, {false, true, false, false}, {false, true, true, false},
        {false, false, true, false}, {false, false, true, true},  {false, false, false, true},
        {true, false, false, true},  {true, false, false, false}};
    return Edges[handle];
}

// The hint's text: where the component stands and how large it is.
std::string BoundsText(const TRect& r) {
    // A control at 16, 24 that is 75 wide and 25 high reads "16, 24   75 x 25".
    return std::to_string(r.Left) + ", " + std::to_string(r.Top) + "   " + std::to_string(r.Width()) + " x " +
           std::to_string(r.Height());
}

// GetKeyState sets the high bit of its answer while a key is down, which makes the number
// negative.
bool ShiftHeld() { return Windows::GetKeyState(VK_SHIFT) < 0; }
bool CtrlHeld() { return Windows::GetKeyState(VK_CONTROL) < 0; }

}  // namespace

// The model is kept by reference and used again in the destructor, so it has to outlive the
// surface.
TDesignSurface::TDesignSurface(Classes::TComponent* owner, TDesignModel& model)
    : Controls::TCustomControl(owner), FModel(model) {
    SetTabStop(true);
    // The form is painted over the whole surface, so no background is needed beneath it.
    SetControlStyle(ControlStyle() << Controls::csOpaque);
    // The function holds this surface's address, which is why the key is kept and given up in the
    // destructor.
    FObserverKey = FModel.Observe([this](TDesignChange change) { ModelChanged(change); });
    FollowFormSize();
}

TDesignSurface::~TDesignSurface() { FModel.StopObserving(FObserverKey); }

void TDesignSurface::SetGridSize(int value) {
    // DrawGrid divides by this value, so it must not be 0. A size of 1 draws no dots.
    FGridSize = std::max(value, 1);
    Invalidate();
}

// The surface is kept as large as the form's client area, and a point on one is the same point on
// the other. The hit tests, the band and the grid all rely on that and convert nothing for
// controls directly on the form.
void TDesignSurface::FollowFormSize() {
    const Forms::TForm& form = FModel.Form();
    if (Width() != form.ClientWidth() || Height() != form.ClientHeight())
        SetBounds(Left(), Top(), form.ClientWidth(), form.ClientHeight());
}

// A drag repaints what it moved itself; every other change repaints the form.
void TDesignSurface::ModelChanged(TDesignChange change) {
    if (change == TDesignChange::Saved) return;
    // The drag's pointers lead to components that are about to go or have just gone, so the drag
    // is dropped before anything can use them.
    if (change == TDesignChange::Replacing || change == TDesignChange::Form) {
        FDrag = TDrag::None;
        FDragControl = nullptr;
        FDragOrigins.clear();
    }
    // On Replacing the form is about to be read again, so sizing and painting wait for the Form
    // notice that follows.
    if ((change == TDesignChange::Bounds && FDrag != TDrag::None) || change == TDesignChange::Replacing) return;
    FollowFormSize();
    Invalidate();
}

// A control's bounds are relative to its parent, so the offsets of the parents up to the form are
// added. A button at 8, 8 in a panel at 100, 50 stands at 108, 58 on the surface.
TRect TDesignSurface::DesignRect(const Controls::TControl& control, const Forms::TForm& form) {
    TRect rect = control.BoundsRect();
    for (const Controls::TWinControl* parent = control.Parent(); parent && parent != &form; parent = parent->Parent())
        Types::OffsetRect(rect, parent->Left(), parent->Top());
    return rect;
}

// Eight squares centred on the corners and the middles of the sides, clockwise from the top left.
// The index of each is the handle number that EdgesOfHandle takes.
std::vector<TRect> TDesignSurface::Handles(const TRect& b) {
    const int h = HandleSize, half = HandleSize / 2;
    const int cx = (b.Left + b.Right) / 2, cy = (b.Top + b.Bottom) / 2;
    const TPoint centres[8] = {{b.Left, b.Top},     {cx, b.Top},    {b.Right, b.Top}, {b.Right, cy},
                               {b.Right, b.Bottom}, {cx, b.Bottom}, {b.Left, b.Bottom}, {b.Left, cy}};
    std::vector<TRect> handles;
    for (const TPoint& c : centres) handles.push_back(Types::Bounds(c.X - half, c.Y - half, h, h));
    return handles;
}

// Bare ground gives null instead of the form; MouseDown takes that as the start of a band.
Controls::TControl* TDesignSurface::DesignControlAt(TPoint point) const {
    Forms::TForm& form = FModel.Form();
    Controls::TControl* control = Controls::ControlAtClientPoint(&form, point, true);
    return control == &form ? nullptr : control;
}

// Sets control and handle only when it answers true. Where handles of two selected controls
// overlap, the one chosen earlier wins.
bool TDesignSurface::HandleAt(TPoint point, Controls::TControl*& control, int& handle) const {
    for (Controls::TControl* selected : FModel.SelectedControls()) {
        const std::vector<TRect> handles = Handles(DesignRect(*selected, FModel.Form()));
        for (int i = 0; i < 8; ++i) {
            TRect reach = handles[static_cast<std::size_t>(i)];
            // One pixel more on each side than is painted, to make a handle easier to grab.
            Types::InflateRect(reach, 1, 1);
            if (!reach.Contains(point)) continue;
            control = selected;
            handle = i;
            return true;
        }
    }
    return false;
}

// The controls beside the moving ones in their parent, whose edges and centres they snap to.
std::vector<TRect> TDesignSurface::NeighbourRects(const std::vector<Controls::TControl*>& moving) const {
    std::vector<TRect> rects;
    if (moving.empty() || !moving.front()->Parent()) return rects;
    // The parent of the first moving control decides for all of them. Hidden controls are left
    // out, and the rectangles are in surface coordinates, as are the proposed ones they are
    // compared with.
    const Controls::TWinControl* parent = moving.front()->Parent();
    for (int i = 0; i < parent->ControlCount(); ++i) {
        const Controls::TControl* other = parent->Controls(i);
        if (std::find(moving.begin(), moving.end(), other) == moving.end() && other->Visible())
            rects.push_back(DesignRect(*other, FModel.Form()));
    }
    return rects;
}

void TDesignSurface::MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TCustomControl::MouseDown(button, shift, x, y);
    Stdctrls::TakeFocus(*this);
    if (button != Controls::mbLeft) return;
    const TPoint point{x, y};
    // Taken before anything changes, so that the old marks are wiped when both areas are repainted
    // at the end.
    const TRect before = MarksArea();
    FDragStart = FDragPoint = point;
    FDragMoved = false;
    FDragControl = nullptr;
    FDragOrigins.clear();
    Controls::TControl* control = nullptr;
    // The order of the tests sets what wins: a class waiting to be placed, then a handle, then a
    // control, then the bare ground. Handles come before controls because they also lie over
    // neighbouring controls.
    if (!FPlacingClass.empty()) {
        FDrag = TDrag::Place;
    } else if (!shift.Contains(Controls::ssShift) && HandleAt(point, control, FDragHandle)) {
        FDrag = TDrag::Resize;
        FDragControl = control;
        // The bounds at the start are kept, and every step of the drag is reckoned from them.
        FDragOrigins = {{control, control->BoundsRect()}};
    } else if ((control = DesignControlAt(point)) != nullptr) {
        // Shift only adds to the selection or takes from it and starts no drag. Handles are passed
        // over with Shift held, so a press on one toggles the control found there.
        if (shift.Contains(Controls::ssShift)) {
            FModel.ToggleSelected(control);
            FDrag = TDrag::None;
        } else {
            // A press on a control that is already selected leaves the others selected, so that
            // they can be dragged together.
            if (!FModel.IsSelected(control)) FModel.Select({control});
            FDrag = TDrag::Move;
            FDragControl = control;
            for (Controls::TControl* selected : FModel.SelectedControls())
                FDragOrigins.emplace_back(selected, selected->BoundsRect());
        }
    } else {
        // With Shift held the selection stays, and FinishBand adds to it.
        if (!shift.Contains(Controls::ssShift)) FModel.Select({});
        FDrag = TDrag::Band;
    }
    InvalidateRect(before);
    InvalidateRect(MarksArea());
}

void TDesignSurface::MouseMove(Controls::TShiftState shift, int x, int y) {
    Controls::TCustomControl::MouseMove(shift, x, y);
    if (FDrag == TDrag::None) return;
    const TPoint point{x, y};
    // Until the pointer has gone DragThreshold pixels along one axis the press still counts as a
    // click. Once passed, FDragMoved stays true, so the drag goes on even when the pointer returns
    // near its start.
    if (!FDragMoved && std::abs(point.X - FDragStart.X) < DragThreshold && std::abs(point.Y - FDragStart.Y) < DragThreshold)
        return;
    FDragMoved = true;
    const TRect before = MarksArea();
    DragTo(point);
    InvalidateRect(before);
    InvalidateRect(MarksArea());
}

// Snap lines and hint are made anew at each step, so none of the last step's marks linger when
// nothing snaps any more.
void TDesignSurface::DragTo(TPoint point) {
    FDragPoint = point;
    FSnapLines.clear();
    FHintText.clear();
    if (FDrag == TDrag::Move) MoveSelectionTo(point);
    else if (FDrag == TDrag::Resize) ResizeTo(point);
    else if (FDrag == TDrag::Place) {
        FHintText = BoundsText(Normalized(FDragStart, point));
    }
    FHintRect = {};
    if (!FHintText.empty()) {
        // Measured on a small bitmap of its own with the surface's font, because the rectangle has
        // to be known before painting for MarksArea to include it.
        Graphics::TBitmap measure;
        measure.Canvas().Font().Assign(Font());
        const Types::TSize size = measure.Canvas().TextExtent(FHintText);
        // The margins are 3 pixels at each side and 2 above and below, matching where
        // DrawDragMarks writes the text. A text of 80 x 14 with the pointer at 100, 100 gives a
        // box of 86 x 18 at 116, 116.
        FHintRect = Types::Bounds(point.X + HintGap, point.Y + HintGap, size.cx + 6, size.cy + 4);
    }
}

void TDesignSurface::MoveSelectionTo(TPoint point) {
    const Forms::TForm& form = FModel.Form();
    const auto primary = std::find_if(FDragOrigins.begin(), FDragOrigins.end(),
                                      [this](const auto& origin) { return origin.first == FDragControl; });
    if (primary == FDragOrigins.end()) return;
    std::vector<Controls::TControl*> moving;
    for (const auto& [control, rect] : FDragOrigins) moving.push_back(control);
    // Where the primary's rectangle lies on the surface, against its parent's coordinates.
    const TRect surfaceStart = DesignRect(*FDragControl, form);
    // The control and its place on the surface move together, so this difference stays the same
    // throughout the drag, although it is worked out from the current bounds.
    const TPoint parentOffset{surfaceStart.Left - FDragControl->Left(), surfaceStart.Top - FDragControl->Top()};
    TRect proposed = primary->second;
    // Reckoned from the starting bounds and the whole way of the pointer, not from the last step;
    // otherwise each snap would be added to the next and the control would drift from the pointer.
    Types::OffsetRect(proposed, parentOffset.X + point.X - FDragStart.X, parentOffset.Y + point.Y - FDragStart.Y);
    TSnapGuides guides(FGridSize, NeighbourRects(moving));
    const TRect snapped = guides.Move(proposed);
    FSnapLines = guides.Lines();
    // Back from surface to parent coordinates, as a distance from the start. With the parent at
    // 100, a starting Left of 20 and a snapped left edge of 136, dx is 136 - 100 - 20 = 16.
    const int dx = snapped.Left - parentOffset.X - primary->second.Left;
    const int dy = snapped.Top - parentOffset.Y - primary->second.Top;
    // Only the control under the pointer is snapped; the others move by the same distance, so the
    // selection keeps its arrangement.
    for (const auto& [control, rect] : FDragOrigins) {
        TRect moved = rect;
        Types::OffsetRect(moved, dx, dy);
        FModel.MoveLive(*control, moved);
    }
    // Read back from the control, so the hint tells the bounds it really took.
    FHintText = BoundsText(FDragControl->BoundsRect());
}

void TDesignSurface::ResizeTo(TPoint point) {
    const Forms::TForm& form = FModel.Form();
    // A resize has exactly one origin, set in MouseDown, even when several controls are selected.
    const TRect start = FDragOrigins.front().second;
    const TRect surfaceNow = DesignRect(*FDragControl, form);
    const TPoint parentOffset{surfaceNow.Left - FDragControl->Left(), surfaceNow.Top - FDragControl->Top()};
    const TSnapEdges edges = EdgesOfHandle(FDragHandle);
    TRect proposed = start;
    Types::OffsetRect(proposed, parentOffset.X, parentOffset.Y);
    const int dx = point.X - FDragStart.X, dy = point.Y - FDragStart.Y;
    // Only the edges the handle holds follow the pointer, while the opposite ones stay. The
    // top-left handle moves left and top; the middle of the right side moves right alone.
    if (edges.Left) proposed.Left += dx;
    if (edges.Right) proposed.Right += dx;
    if (edges.Top) proposed.Top += dy;
    if (edges.Bottom) proposed.Bottom += dy;
    TSnapGuides guides(FGridSize, NeighbourRects({FDragControl}));
    TRect snapped = guides.Resize(proposed, edges);
    FSnapLines = guides.Lines();
    // The guides worked on the surface, but the control's bounds are relative to its parent.
    Types::OffsetRect(snapped, -parentOffset.X, -parentOffset.Y);
    FModel.MoveLive(*FDragControl, snapped);
    FHintText = BoundsText(FDragControl->BoundsRect());
}

void TDesignSurface::MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TCustomControl::MouseUp(button, shift, x, y);
    if (button != Controls::mbLeft || FDrag == TDrag::None) return;
    const TRect before = MarksArea();
    // Kept aside so that FDrag can be cleared first. ModelChanged skips a Bounds change while a
    // drag runs, and the full repaint that follows EndGesture would otherwise be lost.
    const TDrag drag = FDrag;
    const bool moved = FDragMoved;
    FDrag = TDrag::None;
    FSnapLines.clear();
    FHintText.clear();
    FHintRect = {};
    InvalidateRect(before);
    try {
        // A mere click on a control or handle has moved nothing, so the history is left alone.
        if ((drag == TDrag::Move || drag == TDrag::Resize) && moved) FModel.EndGesture();
        else if (drag == TDrag::Band) FinishBand(shift.Contains(Controls::ssShift));
        else if (drag == TDrag::Place) FinishPlacing({x, y});
    } catch (const Sysutils::Exception& error) {
        Refuse(error.Message());
    }
    InvalidateRect(MarksArea());
}

void TDesignSurface::FinishBand(bool adding) {
    // Uses the last point the pointer was dragged to, which is also where the band was last drawn.
    const TRect band = Normalized(FDragStart, FDragPoint);
    if (!FDragMoved) return;
    std::vector<Classes::TComponent*> selection;
    if (adding) selection = FModel.Selection();
    Forms::TForm& form = FModel.Form();
    // Looks only at controls directly on the form, whose bounds need no conversion; those inside a
    // panel are reached by clicking them. Touching the band is enough, a control need not lie
    // wholly inside.
    for (int i = 0; i < form.ControlCount(); ++i) {
        Controls::TControl* control = form.Controls(i);
        // Those already selected are in the list when adding, so they are not put in twice.
        // Without Shift the selection was emptied on the press.
        if (Intersects(control->BoundsRect(), band) && !FModel.IsSelected(control)) selection.push_back(control);
    }
    FModel.Select(std::move(selection));
}

void TDesignSurface::FinishPlacing(TPoint point) {
    // Cleared before placing, so a class that cannot be placed does not stay chosen. In that case
    // Place raises, MouseUp reports it and OnPlaced is not called.
    const std::string className = FPlacingClass;
    FPlacingClass.clear();
    // Made without neighbours, since only its rounding to the grid is used.
    TSnapGuides grid(FGridSize, {});
    const TPoint start{grid.SnapToGrid(FDragStart.X), grid.SnapToGrid(FDragStart.Y)};
    if (FDragMoved) {
        TRect bounds = Normalized(start, {grid.SnapToGrid(point.X), grid.SnapToGrid(point.Y)});
        // Both ends may snap to the same grid line; the component then gets one grid step instead
        // of no width. The height is treated alike.
        if (bounds.Width() < 1) bounds.Right = bounds.Left + std::max(FGridSize, 1);
        if (bounds.Height() < 1) bounds.Bottom = bounds.Top + std::max(FGridSize, 1);
        FModel.Place(className, &bounds, nullptr);
    } else {
        // A click gives only the top-left corner, and the component keeps its default size.
        FModel.Place(className, nullptr, &start);
    }
    if (OnPlaced) OnPlaced();
}

void TDesignSurface::Dispatch(Messages::TMessage& message) {
    switch (message.Msg) {
        // Letters typed on the form are its own: the toolbar's accelerators then need Alt.
        case Messages::WM_GETDLGCODE: message.Result = Messages::DLGC_WANTCHARS; break;
        case Messages::WM_KEYDOWN: {
            const unsigned key = static_cast<Messages::TWMKey&>(message).CharCode();
            try {
                // Errors are turned into a refusal here so that they do not escape from the
                // message.
                KeyDown(key);
            } catch (const Sysutils::Exception& error) {
                Refuse(error.Message());
            }
            // Every key counts as handled, including those that do nothing, and none is passed on
            // to the base class.
            message.Result = 1;
            break;
        }
        case Messages::WM_SETFOCUS:
        case Messages::WM_KILLFOCUS:
            Controls::TCustomControl::Dispatch(message);
            Invalidate();
            break;
        default: Controls::TCustomControl::Dispatch(message); break;
    }
}

void TDesignSurface::KeyDown(unsigned key) {
    // While the pointer drags, what it drags stays as it is.
    if (FDrag != TDrag::None) return;
    const bool ctrl = CtrlHeld(), shift = ShiftHeld();
    // One key gives one direction, so at most one of dx and dy is not zero.
    const int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
    const int dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
    // With both Ctrl and Shift held, Ctrl wins and the selection moves.
    if ((dx || dy) && (ctrl || shift)) return Nudge(dx, dy, shift && !ctrl);
    // Since one of them is zero, the sum is the step itself: left and up give -1, right and down
    // give 1.
    if (dx || dy) return SelectNeighbour(dx + dy);
    if (key == VK_DELETE && !ctrl && !shift) return FModel.DeleteSelection();
    if ((key == VK_RETURN || key == VK_INSERT) && !FPlacingClass.empty()) return PlaceChosen();
    if (!ctrl) return;
    // Letter keys arrive as the code of the capital letter, so these match whether or not Caps
    // Lock is on.
    if (key == 'C') CopySelection();
    else if (key == 'X') CutSelection();
    else if (key == 'V') PasteClipboard();
}

// Without a pointer: the arrows step through the form's components in their order.
void TDesignSurface::SelectNeighbour(int step) {
    Forms::TForm& form = FModel.Form();
    const int count = form.ComponentCount();
    if (count == 0) return;
    int index = -1;
    // Starts from the component chosen last. With nothing selected, index stays -1.
    for (int i = 0; i < count; ++i)
        if (!FModel.Selection().empty() && form.Components(i) == FModel.Selection().back()) index = i;
    // Wraps at both ends. Of 5 components, a step forward from 4 gives 5 % 5 = 0, and a step back
    // from 0 gives 4 % 5 = 4. With nothing selected it begins at the first or the last, by
    // direction.
    index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
    FModel.Select({form.Components(index)});
}

// Enter places the palette's choice at its default size in the first free spot.
void TDesignSurface::PlaceChosen() {
    // The choice is cleared first, as in FinishPlacing; an error from Place is reported by
    // Dispatch.
    const std::string className = FPlacingClass;
    FPlacingClass.clear();
    FModel.Place(className, nullptr, nullptr);
    if (OnPlaced) OnPlaced();
}

// Ctrl+arrows move the selection a pixel, Shift+arrows make it a pixel larger or smaller.
void TDesignSurface::Nudge(int dx, int dy, bool resizing) {
    // The new bounds are gathered and set in one call, so one key press is one step to undo
    // however many controls it moves.
    TControlBounds bounds;
    for (Controls::TControl* control : FModel.SelectedControls()) {
        TRect rect = control->BoundsRect();
        if (resizing) {
            // The left and top edges stay, and the size does not fall below one pixel: with Left
            // 10 and Right 11, a step of -1 gives max(11, 10) = 11.
            rect.Right = std::max(rect.Left + 1, rect.Right + dx);
            rect.Bottom = std::max(rect.Top + 1, rect.Bottom + dy);
        } else {
            Types::OffsetRect(rect, dx, dy);
        }
        bounds.emplace_back(control, rect);
    }
    // Components that are not controls have no bounds, so a selection of those alone changes
    // nothing.
    if (!bounds.empty()) FModel.SetBounds(bounds);
}

void TDesignSurface::CopySelection() {
    // With nothing selected, what the clipboard holds is left in place.
    if (FModel.Selection().empty()) return;
    Forms::Application->Screen().SetClipboardText(FModel.SelectionText());
}

void TDesignSurface::CutSelection() {
    if (FModel.Selection().empty()) return;
    // The copy has to come first, because the deletion empties the selection that the text is made
    // from.
    CopySelection();
    FModel.DeleteSelection();
}

void TDesignSurface::PasteClipboard() {
    const std::string text = Forms::Application->Screen().ClipboardText();
    // Caught here and not left to Dispatch, so that the message can say it was the clipboard's
    // text that failed.
    try {
        FModel.Paste(text);
    } catch (const Sysutils::Exception& error) {
        Refuse("The clipboard's text was not pasted: " + error.Message());
    }
}

// The message is kept even when nobody listens to OnRefused.
void TDesignSurface::Refuse(const std::string& message) {
    FLastRefusal = message;
    if (OnRefused) OnRefused(message);
}

// Covers everything DrawHandles and DrawDragMarks paint. Callers take it before and after a change
// and repaint both, so a new kind of mark must be added here too or it will leave traces behind.
TRect TDesignSurface::MarksArea() const {
    TRect area;
    for (const Controls::TControl* control : FModel.SelectedControls()) {
        TRect rect = DesignRect(*control, FModel.Form());
        // Handles stick out of the control by about half their size, so a whole HandleSize all
        // round covers them.
        Types::InflateRect(rect, HandleSize, HandleSize);
        area = Union(area, rect);
    }
    for (const TSnapLine& line : FSnapLines) area = Union(area, LineRect(line));
    area = Union(area, FHintRect);
    if (FDrag == TDrag::Band || FDrag == TDrag::Place) {
        TRect band = Normalized(FDragStart, FDragPoint);
        Types::InflateRect(band, 1, 1);
        area = Union(area, band);
    }
    return area;
}

void TDesignSurface::PaintFace(Graphics::TPixelImage& target, Types::TPoint origin, const Types::TRect& clip,
                               Graphics::TDeviceScale scale) {
    // The form goes first, at the same origin and scale, so that what the surface draws for itself
    // lies over it.
    FModel.Form().PaintTo(target, origin, clip, scale);
    Controls::TCustomControl::PaintFace(target, origin, clip, scale);
}

// Later calls paint over earlier ones: the handles cover the dots, and the snap lines and the hint
// cover both.
void TDesignSurface::Paint() {
    DrawGrid(Canvas()->ClipRect());
    DrawHandles();
    DrawDragMarks();
}

// Dots on the form's own ground: not over its components.
void TDesignSurface::DrawGrid(const TRect& area) {
    // A grid of 1 would put a dot on every pixel.
    if (FGridSize <= 1) return;
    const Forms::TForm& form = FModel.Form();
    std::vector<TRect> covered;
    for (int i = 0; i < form.ControlCount(); ++i)
        if (form.Controls(i)->Visible()) covered.push_back(form.Controls(i)->BoundsRect());
    const Graphics::TColor dot = Graphics::clWindowText;
    // Rounds up to the first grid line inside the area, so the dots stay in place whichever part
    // is repainted. With a grid of 8, a top of 10 gives (10 + 7) / 8 * 8 = 16, and a top of 16
    // stays 16.
    for (int y = (std::max(area.Top, 0) + FGridSize - 1) / FGridSize * FGridSize; y < area.Bottom; y += FGridSize)
        for (int x = (std::max(area.Left, 0) + FGridSize - 1) / FGridSize * FGridSize; x < area.Right; x += FGridSize) {
            const bool hidden = std::any_of(covered.begin(), covered.end(), [x, y](const TRect& r) { return r.Contains({x, y}); });
            if (!hidden) Canvas()->Pixel(x, y, dot);
        }
}

// One selected component's handles in the highlight colour; several selected, in grey.
void TDesignSurface::DrawHandles() {
    const std::vector<Controls::TControl*> selected = FModel.SelectedControls();
    Canvas()->Brush().SetColor(selected.size() == 1 ? Graphics::clHighlight : Graphics::clGrayText);
    for (const Controls::TControl* control : selected)
        for (const TRect& handle : Handles(DesignRect(*control, FModel.Form()))) Canvas()->FillRect(handle);
}

void TDesignSurface::DrawDragMarks() {
    Canvas()->Brush().SetColor(Graphics::clHighlight);
    for (const TSnapLine& line : FSnapLines) Canvas()->FillRect(LineRect(line));
    if (FDrag == TDrag::Band || FDrag == TDrag::Place) Canvas()->FrameRect(Normalized(FDragStart, FDragPoint));
    if (FHintText.empty()) return;
    Canvas()->Brush().SetColor(Graphics::clInfoBk);
    Canvas()->FillRect(FHintRect);
    Canvas()->Brush().SetColor(Graphics::clInfoText);
    Canvas()->FrameRect(FHintRect);
    Canvas()->Font().SetColor(Graphics::clInfoText);
    // With a clear brush the letters are drawn without a ground of their own, over the box just
    // filled.
    Canvas()->Brush().SetStyle(Graphics::TBrushStyle::bsClear);
    Canvas()->TextOut(FHintRect.Left + 3, FHintRect.Top + 2, FHintText);
    // Set back so that later fills with the same canvas are solid again.
    Canvas()->Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
}

Controls::TAccessibleDescription TDesignSurface::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TCustomControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::Panel;
    description.Name = "Form " + FModel.Form().Name();
    std::string selected;
    // The names are listed in the order they were chosen, as in "selected: Button1, Edit1".
    for (const Classes::TComponent* component : FModel.Selection())
        selected += (selected.empty() ? "" : ", ") + component->Name();
    description.Description = selected.empty() ? "nothing selected" : "selected: " + selected;
    return description;
}

}  // namespace Designer
