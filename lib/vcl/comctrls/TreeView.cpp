// Tree views: rows of the shown nodes with their lines and buttons, and the clicks and keys that
// expand, collapse and select them.
#include "vcl/comctrls/TreeView.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "rtl/Module.h"
#include "rtl/WideRect.h"
#include "vcl/controls/ControlPublishing.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/stdctrls/ControlDrawing.h"
#include "vcl/windows/Windows.h"

namespace Comctrls {

using namespace Messages;

namespace {
// Logical pixels: the sunken field's border, the button's half size and the gap before a text.
constexpr int Border = 2, ButtonHalf = 4, TextGap = 2;
// Rows scrolled for each notch of the mouse wheel.
constexpr int WheelRows = 3;

// The defaults given for TabStop and ParentColor match what the constructor sets; change the two
// together, or a form file that leaves out a default value would load differently from how it was
// saved.
void PublishTreeView(const System::TMetaClass& meta) {
    using Typinfo::BooleanType;
    Typinfo::TPublisher<TTreeView> p(meta);
    for (const char* name : {"Align", "Anchors", "BiDiMode"}) Controls::PublishStandardProperty(p, name);
    Controls::PublishStandardProperty(p, "Color");
    for (const char* name : {"Constraints", "DragMode", "Enabled", "Font"}) Controls::PublishStandardProperty(p, name);
    p.Ordinal("Indent", Typinfo::IntegerType(), &TTreeView::Indent, &TTreeView::SetIndent).WithDefault(19);
    p.Object<TTreeNodes>("Items", &TTreeView::Items, &TTreeView::SetItems);
    Controls::PublishStandardProperty(p, "ParentBiDiMode");
    // A tree has the window colour of its own, not its parent's.
    Controls::PublishStandardProperty(p, "ParentColor").WithDefault(0);
    for (const char* name : {"ParentFont", "ParentShowHint", "PopupMenu"}) Controls::PublishStandardProperty(p, name);
    p.Ordinal("ShowButtons", BooleanType(), &TTreeView::ShowButtons, &TTreeView::SetShowButtons).WithDefault(1);
    Controls::PublishStandardProperty(p, "ShowHint");
    p.Ordinal("ShowLines", BooleanType(), &TTreeView::ShowLines, &TTreeView::SetShowLines).WithDefault(1);
    p.Ordinal("ShowRoot", BooleanType(), &TTreeView::ShowRoot, &TTreeView::SetShowRoot).WithDefault(1);
    Controls::PublishStandardProperty(p, "TabOrder");
    Controls::PublishStandardProperty(p, "TabStop").WithDefault(1);
    Controls::PublishStandardProperty(p, "Visible");
    p.Method<System::TNotifyEvent>("OnChange", "TNotifyEvent", &TTreeView::GetOnChange, &TTreeView::SetOnChange);
    for (const char* name : {"OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        Controls::PublishStandardProperty(p, name);
}

// The variable exists only to run the registration while static objects are initialised.
const bool Registered = [] {
    Classes::RegisterClass(&TTreeView::StaticClass());
    return true;
}();

// A node counts as within itself, so deleting the selected node also drops the selection.
bool IsWithin(const TTreeNode* node, const TTreeNode* ancestor) {
    for (const TTreeNode* n = node; n; n = n->Parent())
        if (n == ancestor) return true;
    return false;
}
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TTreeView, Controls::TCustomControl, "ComCtrls", PublishTreeView)

TTreeView::TTreeView(Classes::TComponent* owner)
    : Controls::TCustomControl(owner), FItems(std::make_unique<TTreeNodes>(this)) {
    SetControlStyle(ControlStyle() << Controls::csOpaque >> Controls::csSetCaption >> Controls::csAcceptsControls);
    // Its colour is its own: clWindow, which is also the base's, so the parent's is let go of too.
    SetColor(Graphics::clWindow);
    SetParentColor(false);
    SetTabStop(true);
    SetBounds(0, 0, 121, 97);
}

// The nodes go first, while the view can still hear of them.
TTreeView::~TTreeView() {
    // Dropped before the nodes are freed, so the view never holds a pointer to a freed one.
    FSelected = nullptr;
    FItems.reset();
}

void TTreeView::SetIndent(int value) {
    // Raised to at least 1 so that each level keeps a column of its own; the comparison below then
    // uses the value that would be stored.
    value = std::max(value, 1);
    if (value == FIndent) return;
    FIndent = value;
    Invalidate();
}

void TTreeView::SetShowButtons(bool value) {
    if (value == FShowButtons) return;
    FShowButtons = value;
    Invalidate();
}

void TTreeView::SetShowLines(bool value) {
    if (value == FShowLines) return;
    FShowLines = value;
    Invalidate();
}

void TTreeView::SetShowRoot(bool value) {
    if (value == FShowRoot) return;
    FShowRoot = value;
    Invalidate();
}

// Accepts nullptr to clear the selection. The parents open before ScrollInView runs, because it
// looks the node up among the visible rows and does nothing for one it can't find there.
void TTreeView::SetSelected(TTreeNode* node) {
    if (node == FSelected) return;
    // A node selected is shown: every node above it opens.
    if (node)
        for (TTreeNode* p = node->Parent(); p; p = p->Parent()) p->SetExpanded(true);
    FSelected = node;
    if (node) ScrollInView(node);
    Invalidate();
    Controls::AnnounceAccessibleChange(*this, Controls::TAccessibleChange::Selection);
    // The handler may free this control: nothing follows it.
    if (OnChange) OnChange(this);
}

// Ignores nullptr where SetSelected would clear the selection. The Left key relies on this: on a
// top-level node Parent() is nullptr and the selection stays.
void TTreeView::Select(TTreeNode* node) {
    if (node) SetSelected(node);
}

// Geometry.

std::vector<TTreeNode*> TTreeView::VisibleNodes() const {
    std::vector<TTreeNode*> nodes;
    // Without FItems, as once the destructor has reset it, there are no rows.
    for (TTreeNode* node = FItems ? FItems->GetFirstNode() : nullptr; node;) {
        nodes.push_back(node);
        if (node->HasChildren() && node->Expanded()) {
            node = node->Item(0);
            continue;
        }
        // The next sibling of the node or of the nearest parent that has one.
        TTreeNode* next = nullptr;
        for (const TTreeNode* n = node; n && !next; n = n->Parent()) next = n->GetNextSibling();
        node = next;
    }
    return nodes;
}

// Measured from the current font at each call, with a capital and a descending letter so that both
// extremes fit. Every row has this one height, which lets rows and pixels be converted by plain
// multiplication and division.
int TTreeView::ItemHeight() const {
    Graphics::TCanvas measuring;
    measuring.SetFont(*Font());
    return measuring.TextHeight("Wg") + 3;
}

// Counts whole rows only. A height of 97 leaves 93 pixels inside the borders, which with rows of
// 16 gives 5. It is at least 1, so paging still moves in a very low control.
int TTreeView::VisibleRows() const { return std::max((Height() - 2 * Border) / ItemHeight(), 1); }

// Gives an empty rectangle for a node under a collapsed one, which the callers test for. A node
// merely scrolled away still gets its place: with FTopRow 3 and rows of 16, the node at index 1 is
// row -2 and its top is 2 - 32 = -30.
Types::TRect TTreeView::RowRect(const TTreeNode* node) const {
    const std::vector<TTreeNode*> nodes = VisibleNodes();
    const auto it = std::find(nodes.begin(), nodes.end(), node);
    if (it == nodes.end()) return {};
    const int row = static_cast<int>(it - nodes.begin()) - FTopRow, height = ItemHeight();
    return {Border, Border + row * height, RowsRight(), Border + (row + 1) * height};
}

int TTreeView::RowsRight() const { return Width() - Border - (ScrollBarShown() ? ScrollBarWidth : 0); }

// RowsRight() calls this, so it must work from Width() and not from RowsRight(), or the two would
// call each other without end. The product is taken in 64 bits so that many rows can't overflow
// it.
bool TTreeView::ScrollBarShown() const {
    const std::int64_t rowsHeight = std::int64_t{ItemHeight()} * static_cast<std::int64_t>(VisibleNodes().size());
    return rowsHeight > Height() - 2 * Border && Width() - 2 * Border > ScrollBarWidth;
}

Stdctrls::TScrollBarParts TTreeView::ScrollBarParts() const {
    const Types::TRect bar{Width() - Border - ScrollBarWidth, Border, Width() - Border, Height() - Border};
    // The range ends at the last row's index. With 20 rows and 5 visible, 19 - 5 + 1 = 15 is also
    // the furthest top row that ScrollTo allows.
    const int count = static_cast<int>(VisibleNodes().size());
    return Stdctrls::TScrollBarParts(bar, Stdctrls::sbVertical, {0, std::max(0, count - 1), VisibleRows(), FTopRow});
}

// Right to left, the tree grows from the right edge of its rows, left of the scroll bar.
Types::TRect TTreeView::Mirrored(const Types::TRect& rect) const {
    if (!UseRightToLeftAlignment()) return rect;
    // This width maps the rows' span onto itself. With RowsRight() at 103 the width is 105, so 2
    // to 103 stays 2 to 103, while 10 to 19 becomes 86 to 95.
    return MirroredIn(rect, RowsRight() + Border);
}

// Left and right trade places, so the result still has Left before Right. The width is passed in
// so that a caller drawing many small pieces needn't have the visible nodes walked for each.
Types::TRect TTreeView::MirroredIn(const Types::TRect& rect, int width) const {
    if (!UseRightToLeftAlignment()) return rect;
    return {width - rect.Right, rect.Top, width - rect.Left, rect.Bottom};
}

Types::TRect TTreeView::ButtonRect(const TTreeNode* node) const {
    const Types::TRect row = RowRect(node);
    // Without ShowRoot every level moves one column left, which puts top-level nodes at -1: they
    // have no button.
    const int column = node->Level() + (FShowRoot ? 0 : -1);
    if (row.IsEmpty() || column < 0) return {};
    // The middle of the node's column. At level 1 with ShowRoot and an indent of 19, x is 2 + 19 +
    // 9 = 30, and the box runs from 26 up to but not including 35.
    const int x = Border + column * FIndent + FIndent / 2, y = (row.Top + row.Bottom) / 2;
    return Mirrored({x - ButtonHalf, y - ButtonHalf, x + ButtonHalf + 1, y + ButtonHalf + 1});
}

Types::TRect TTreeView::TextRect(const TTreeNode* node) const {
    const Types::TRect row = RowRect(node);
    if (row.IsEmpty()) return {};
    Graphics::TCanvas measuring;
    measuring.SetFont(*Font());
    // One column right of the node's button. At level 1 with ShowRoot and an indent of 19, the
    // left edge is 2 + 38 + 2 = 42.
    const int left = Border + (node->Level() + (FShowRoot ? 1 : 0)) * FIndent + TextGap;
    return Mirrored({left, row.Top, left + measuring.TextWidth(node->Text()) + 2 * TextGap, row.Bottom});
}

// Any point across a row finds its node, not only one on the text; callers narrow it with
// ButtonRect or TextRect. The test against Border has to come first, since a small negative offset
// divided by the row height rounds to 0 and would hit the top row.
TTreeNode* TTreeView::NodeAt(Types::TPoint point) const {
    if (point.Y < Border || point.Y >= Height() - Border) return nullptr;
    if (ScrollBarShown() && point.X >= RowsRight()) return nullptr;
    const std::vector<TTreeNode*> nodes = VisibleNodes();
    const int row = FTopRow + (point.Y - Border) / ItemHeight();
    return row >= 0 && row < static_cast<int>(nodes.size()) ? nodes[static_cast<std::size_t>(row)] : nullptr;
}

// Scrolling.

void TTreeView::ScrollBy(int rows) { ScrollTo(FTopRow + rows); }

void TTreeView::ScrollTo(int top) {
    const int count = static_cast<int>(VisibleNodes().size());
    // Stops where the last row reaches the bottom: 20 rows with 5 visible allow tops from 0 to 15.
    // The inner max keeps the upper bound from falling below 0 when all rows fit, as std::clamp
    // requires.
    top = std::clamp(top, 0, std::max(count - VisibleRows(), 0));
    if (top == FTopRow) return;
    FTopRow = top;
    Invalidate();
}

// Scrolls no further than needed. With rows 0 to 4 shown, row 7 scrolls by 7 - 0 - 5 + 1 = 3 and
// becomes the bottom row, while a row above the top becomes the top one.
void TTreeView::ScrollInView(const TTreeNode* node) {
    const std::vector<TTreeNode*> nodes = VisibleNodes();
    const auto it = std::find(nodes.begin(), nodes.end(), node);
    if (it == nodes.end()) return;
    const int row = static_cast<int>(it - nodes.begin());
    if (row < FTopRow) ScrollBy(row - FTopRow);
    else if (row >= FTopRow + VisibleRows()) ScrollBy(row - FTopRow - VisibleRows() + 1);
}

// What the nodes tell.

void TTreeView::NodesChanged() {
    // Moves by nothing, but ScrollTo clamps again, which pulls the top row back when rows have
    // gone.
    ScrollBy(0);
    Invalidate();
    // The rows shown changed; those hidden or deleted were told gone, the others keep their keys.
    Controls::AnnounceAccessibleItems(*this, Controls::TAccessibleItemChange::Changed);
}

void TTreeView::NodeExpandedChanged(TTreeNode* node) {
    // A selection that a collapse hides moves to the collapsed node.
    if (!node->Expanded() && FSelected && FSelected != node && IsWithin(FSelected, node)) SetSelected(node);
    Controls::AnnounceAccessibleItems(*this, Controls::TAccessibleItemChange::Expanded, KeyOf(node));
    // The collapsed node keeps its row, so only its descendants are told gone.
    if (!node->Expanded()) AnnounceNodesGone(node, false);
    NodesChanged();
}

// Called by TTreeNodes before it frees anything; nullptr means all nodes. The selection is cleared
// directly, so OnChange isn't called.
void TTreeView::NodeDeleting(TTreeNode* node) {
    if (FSelected && (!node || IsWithin(FSelected, node))) FSelected = nullptr;
    if (!node) {
        Controls::AnnounceAccessibleItems(*this, Controls::TAccessibleItemChange::Reset);
        return;
    }
    // Told while the nodes still are, so that nothing reads them after.
    AnnounceNodesGone(node, true);
}

void TTreeView::AnnounceNodesGone(const TTreeNode* node, bool itself) {
    if (itself) Controls::AnnounceAccessibleItems(*this, Controls::TAccessibleItemChange::Gone, KeyOf(node));
    // Follows the nodes' own order, not the visible rows, so descendants under collapsed nodes are
    // told gone as well.
    for (TTreeNode* n = FItems->GetNext(node); n && n->Level() > node->Level(); n = FItems->GetNext(n))
        Controls::AnnounceAccessibleItems(*this, Controls::TAccessibleItemChange::Gone, KeyOf(n));
}

// Painting.

void TTreeView::PaintLines(Graphics::TCanvas& canvas, const TTreeNode* node, const Types::TRect& row) {
    const int column = node->Level() + (FShowRoot ? 0 : -1);
    if (column < 0) return;
    // Grey text, not the button shadow: the dark scheme's shadow is as dark as its window.
    canvas.Brush().SetColor(Graphics::clGrayText);
    const int middle = (row.Top + row.Bottom) / 2;
    // Equal to RowsRight() + Border, the width Mirrored uses, but taken from the row so that it
    // isn't worked out again for each dot.
    const int width = row.Right + Border;
    auto dot = [&](int x, int y) { canvas.FillRect(MirroredIn({x, y, x + 1, y + 1}, width)); };
    auto dottedDown = [&](int x, int from, int to) {
        // Starts on an even y, so the dots of neighbouring rows join in one even pattern: from 17
        // the dots fall on 18, 20 and so on.
        for (int y = from + ((from & 1) ? 1 : 0); y < to; y += 2) dot(x, y);
    };
    const int x = Border + column * FIndent + FIndent / 2;
    for (int across = x; across < x + FIndent / 2 + TextGap; across += 2) dot(across, middle);
    // Only the first top-level node has neither a previous sibling nor a parent, so no line rises
    // from it.
    const bool above = node->GetPrevSibling() || node->Parent();
    if (above) dottedDown(x, row.Top, middle);
    if (node->GetNextSibling()) dottedDown(x, middle, row.Bottom);
    // The lines of the parents that have more children below pass through.
    for (const TTreeNode* p = node->Parent(); p; p = p->Parent()) {
        // Each parent's line runs in that parent's own column; without ShowRoot the top level has
        // none and is skipped.
        const int at = p->Level() + (FShowRoot ? 0 : -1);
        if (at >= 0 && p->GetNextSibling()) dottedDown(Border + at * FIndent + FIndent / 2, row.Top, row.Bottom);
    }
}

void TTreeView::PaintButton(Graphics::TCanvas& canvas, const TTreeNode* node) {
    const Types::TRect box = ButtonRect(node);
    if (box.IsEmpty()) return;
    // The box is filled first to cover the tree lines already painted beneath it.
    canvas.Brush().SetColor(Graphics::clWindow);
    canvas.FillRect(box);
    canvas.Brush().SetColor(Graphics::clGrayText);
    canvas.FrameRect(box);
    canvas.Brush().SetColor(Graphics::clWindowText);
    const int x = (box.Left + box.Right) / 2, y = (box.Top + box.Bottom) / 2;
    canvas.FillRect({box.Left + 2, y, box.Right - 2, y + 1});
    // The upright stroke turns the minus of an expanded node into the plus of a collapsed one.
    if (!node->Expanded()) canvas.FillRect({x, box.Top + 2, x + 1, box.Bottom - 2});
}

// The row counts from the top row shown, not from the first node. Lines come before the button,
// and the highlight before the text, as each covers what was painted earlier.
void TTreeView::PaintNode(Graphics::TCanvas& canvas, const TTreeNode* node, int row) {
    const int height = ItemHeight();
    const Types::TRect rowRect{Border, Border + row * height, RowsRight(), Border + (row + 1) * height};
    canvas.Brush().SetStyle(Graphics::TBrushStyle::bsSolid);
    if (FShowLines) PaintLines(canvas, node, rowRect);
    if (FShowButtons && node->HasChildren()) PaintButton(canvas, node);
    const Types::TRect text = TextRect(node);
    const bool selected = node == FSelected;
    if (selected) {
        canvas.Brush().SetColor(Focused() ? Graphics::clHighlight : Graphics::clBtnFace);
        canvas.FillRect(text);
    }
    // Kept and put back after the text, because the same canvas paints the rows that follow.
    const Graphics::TColor color = canvas.Font().Color();
    if (selected && Focused()) canvas.Font().SetColor(Graphics::clHighlightText);
    // Centring leaves the gap that TextRect adds equal on both sides. DT_NOPREFIX draws an
    // ampersand in a node's text as it is.
    const int flags = DrawTextBiDiModeFlags(
        static_cast<int>(Windows::DT_CENTER | Windows::DT_VCENTER | Windows::DT_SINGLELINE | Windows::DT_NOPREFIX));
    Stdctrls::DrawCaption(canvas, node->Text(), text, static_cast<unsigned>(flags), Enabled());
    canvas.Font().SetColor(color);
    if (selected && Focused()) Stdctrls::DrawFocusFrame(canvas, text);
}

void TTreeView::Paint() {
    Graphics::TCanvas& canvas = *Canvas();
    const std::vector<TTreeNode*> nodes = VisibleNodes();
    // One row more than the whole ones, for the row that the bottom edge cuts.
    const int last = std::min(static_cast<int>(nodes.size()), FTopRow + VisibleRows() + 1);
    for (int i = FTopRow; i < last; ++i) PaintNode(canvas, nodes[static_cast<std::size_t>(i)], i - FTopRow);
    // Last, over a row cut by the bottom edge.
    Types::TRect field = ClientRect();
    Stdctrls::DrawSunkenField(canvas, field);
    canvas.Brush().SetColor(Color());
    // Covers what is left below the last whole row: a field 93 high with rows of 16 has 93 % 16 =
    // 13 pixels there. The scroll bar is drawn afterwards so that this strip doesn't cover it.
    canvas.FillRect({field.Left, std::max(field.Top, field.Bottom - (field.Height() % ItemHeight())), field.Right, field.Bottom});
    if (ScrollBarShown()) Stdctrls::DrawScrollBar(canvas, ScrollBarParts(), FTracker.Pressed(), Enabled());
}

// Its look follows from what invalidates it: every change of its nodes, selection and focus does.
bool TTreeView::LookKey(Controls::TLookKey& key) const {
    if (ComponentState().Contains(Classes::csDesigning)) return false;
    // The state never varies, so anything new that alters the painting must call Invalidate().
    key.State = 0;
    return true;
}

// Input.

void TTreeView::MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    if (button == Controls::mbLeft) {
        if (Forms::TCustomForm* form = Forms::GetParentForm(this); form && CanFocus()) form->Focus().SetFocused(this);
        // The scroll bar has first claim on the press; when it takes it, node is null and nothing
        // is selected or toggled.
        TTreeNode* node = PressScrollBar({x, y}) ? nullptr : NodeAt({x, y});
        // A press on the button toggles the node without selecting it. With ShowButtons off, the
        // same spot selects like the rest of the row.
        if (node && FShowButtons && node->HasChildren() && ButtonRect(node).Contains({x, y})) node->SetExpanded(!node->Expanded());
        else if (node) Select(node);
    }
    Controls::TCustomControl::MouseDown(button, shift, x, y);
}

bool TTreeView::PressScrollBar(Types::TPoint point) {
    if (!ScrollBarShown()) return false;
    int top = FTopRow;
    // PressRows puts the wanted top row in top, and ScrollTo then brings it into range.
    if (FTracker.PressRows(ScrollBarParts(), point, top) == Stdctrls::TScrollBarPart::NoPart) return false;
    Invalidate();
    ScrollTo(top);
    return true;
}

void TTreeView::MouseMove(Controls::TShiftState shift, int x, int y) {
    Controls::TCustomControl::MouseMove(shift, x, y);
    int target = 0;
    if (FTracker.Drag(ScrollBarParts(), {x, y}, target)) ScrollTo(target);
}

void TTreeView::MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) {
    Controls::TCustomControl::MouseUp(button, shift, x, y);
    // Only a left button release that ends a press on the bar needs the repaint.
    if (button != Controls::mbLeft || FTracker.Pressed() == Stdctrls::TScrollBarPart::NoPart) return;
    FTracker.Release();
    Invalidate();
}

void TTreeView::WMLButtonDblClk(TWMMouse& message) {
    const Types::TPoint at{message.XPos(), message.YPos()};
    TTreeNode* node = NodeAt(at);
    // Only the text counts here, since MouseDown already toggles on presses of the button.
    if (node && node->HasChildren() && TextRect(node).Contains(at)) node->SetExpanded(!node->Expanded());
}

void TTreeView::WMKeyDown(TWMKey& message) {
    const std::vector<TTreeNode*> nodes = VisibleNodes();
    // The clamp in rowNode and the calls to front() and back() need at least one row.
    if (nodes.empty()) return;
    const auto it = std::find(nodes.begin(), nodes.end(), FSelected);
    // -1 stands for no selection: Down then goes to row 0, and Page Down to the row one page from
    // the top.
    const int at = it == nodes.end() ? -1 : static_cast<int>(it - nodes.begin());
    const int last = static_cast<int>(nodes.size()) - 1, page = VisibleRows();
    // Clamping makes Up on the first row and Down on the last ask for the node already selected,
    // which SetSelected ignores.
    auto rowNode = [&](int row) { return nodes[static_cast<std::size_t>(std::clamp(row, 0, last))]; };
    switch (message.CharCode()) {
        case VK_UP: Select(rowNode(at < 0 ? 0 : at - 1)); break;
        case VK_DOWN: Select(rowNode(at + 1)); break;
        case VK_PRIOR: Select(rowNode(at - page)); break;
        case VK_NEXT: Select(rowNode(at < 0 ? page : at + page)); break;
        case VK_HOME: Select(nodes.front()); break;
        case VK_END: Select(nodes.back()); break;
        // Left first closes an open node and only at the next press moves to its parent.
        case VK_LEFT:
            if (!FSelected) Select(nodes.front());
            else if (FSelected->Expanded() && FSelected->HasChildren()) FSelected->Collapse();
            else Select(FSelected->Parent());
            break;
        // Right first opens a closed node, then moves to its first child; on a node without
        // children it does nothing.
        case VK_RIGHT:
            if (!FSelected) Select(nodes.front());
            else if (!FSelected->HasChildren()) break;
            else if (!FSelected->Expanded()) FSelected->SetExpanded(true);
            else Select(FSelected->Item(0));
            break;
        default: break;
    }
}

void TTreeView::WMChar(TWMKey& message) {
    if (!FSelected) return;
    switch (message.CharCode()) {
        case '+': FSelected->SetExpanded(true); break;
        case '-': FSelected->Collapse(); break;
        case '*': FSelected->Expand(true); break;
        default: break;
    }
}

void TTreeView::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_KEYDOWN: WMKeyDown(static_cast<TWMKey&>(message)); break;
        case WM_CHAR: WMChar(static_cast<TWMKey&>(message)); break;
        case WM_LBUTTONDBLCLK:
            // The base class handles the message first; the node toggles after it.
            Controls::TCustomControl::Dispatch(message);
            WMLButtonDblClk(static_cast<TWMMouse&>(message));
            break;
        case WM_MOUSEWHEEL:
            // The high word is a signed distance, positive when the wheel turns away from the
            // user. With WHEEL_DELTA 120, a distance of 120 scrolls by -3 rows, which is up, and
            // -240 scrolls by 6.
            ScrollBy(-static_cast<std::int16_t>((message.WParam >> 16) & 0xFFFF) / WHEEL_DELTA * WheelRows);
            message.Result = 1;
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case CM_FONTCHANGED:
            Controls::TCustomControl::Dispatch(message);
            // A new font changes the row height and so how many rows fit, which calls for a fresh
            // clamp of the top row; a focus change recolours the selected row.
            NodesChanged();
            break;
        default: Controls::TCustomControl::Dispatch(message); break;
    }
}

Controls::TAccessibleDescription TTreeView::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TCustomControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::Tree;
    return description;
}

Controls::TAccessibleDescription TTreeView::DescribeNode(const TTreeNode* node) const {
    Controls::TAccessibleDescription description;
    description.Role = Controls::TAccessibleRole::TreeItem;
    description.Name = node->Text();
    if (Enabled()) description.States |= Controls::asEnabled;
    if (node->HasChildren()) description.States |= Controls::asExpandable;
    // A leaf can carry the expanded flag, as after Expand(true), so the flag alone isn't enough.
    if (node->Expanded() && node->HasChildren()) description.States |= Controls::asExpanded;
    if (node == FSelected) description.States |= Controls::asSelected;
    if (node == FSelected && Focused()) description.States |= Controls::asFocused;
    if (TabStop()) description.States |= Controls::asFocusable;
    const Types::TRect row = RowRect(node);
    // Rows scrolled out keep a rectangle outside the control and so are neither visible nor given
    // extents: a row from -30 to -14 fails the Bottom test.
    if (!row.IsEmpty() && row.Bottom > 0 && row.Top < Height() && IsShowing()) {
        description.States |= Controls::asVisible | Controls::asShowing;
        description.Extents = AccessibleExtents(row);
    }
    // A toolkit's tree names the one action of a row that opens and closes so.
    if (node->HasChildren()) description.Actions = {"expand or contract"};
    return description;
}

}  // namespace Comctrls
