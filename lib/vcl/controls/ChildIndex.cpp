// Finding a window's children by area through a grid of cells.
#include "vcl/controls/ChildIndex.h"

#include <algorithm>
#include <iterator>

#include "rtl/Wrapping.h"
#include "vcl/controls/Control.h"

namespace Controls {

// Keeps a child in one of three places: the ordered list while there are few children, the grid
// cells its bounds meet, or the wide list when it meets too many. Each entry remembers the cells
// its child was put in, so removing or moving it undoes exactly that placement even though its
// bounds have changed since. Questions gather candidates cell by cell, then test the real bounds,
// since sharing a cell doesn't mean meeting the area.
Types::TRect TChildIndex::BoundsOf(const TControl& control) { return control.BoundsRect(); }

namespace {
// A template because the span type is private to the index and can't be named here.
template <class TSpan>
bool SameCells(const TSpan& a, const TSpan& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}
}  // namespace

// The edges are inclusive, hence the + 1: columns 0 to 2 and rows 0 to 1 make 6 cells. Widening
// first keeps a huge span from overflowing.
std::int64_t TChildIndex::TCellSpan::Count() const {
    if (Right < Left || Bottom < Top) return 0;
    return (std::int64_t{Right} - Left + 1) * (std::int64_t{Bottom} - Top + 1);
}

// Right and Bottom are exclusive, so the last pixel is one less: a right edge of 128 ends in
// column 0, 129 in column 1. An empty rectangle yields the default span, which counts zero cells.
TChildIndex::TCellSpan TChildIndex::CellsOf(const Types::TRect& r) {
    if (r.IsEmpty()) return {};
    // Shifting rounds toward minus infinity, so negative coordinates find their cells too.
    return {r.Left >> CellShift, r.Top >> CellShift, (r.Right - 1) >> CellShift, (r.Bottom - 1) >> CellShift};
}

// Casting through 32 bits unsigned stops a negative column from spreading its sign over the row:
// column -1, row 2 gives 0x00000002FFFFFFFF. Collect takes keys apart the same way.
std::uint64_t TChildIndex::CellKey(int column, int row) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32 | static_cast<std::uint32_t>(column);
}

// The child must not be in the index already, or it would be listed twice.
void TChildIndex::Add(TControl* control) {
    TEntry& entry = FEntries[control];
    entry.Order = FNextOrder++;
    // The 33rd child starts the cells. It isn't in FListed yet, so StartCells places the 32 before
    // it and the next line places this one.
    if (!FCellsInUse && FEntries.size() > ScannedChildren) StartCells();
    if (FCellsInUse) Place(control, entry);
    else FListed.push_back({entry.Order, control});
}

// One way: removals never bring the plain list back.
void TChildIndex::StartCells() {
    FCellsInUse = true;
    for (const TPlaced& placed : FListed) Place(placed.Control, FEntries[placed.Control]);
    FListed = {};
}

void TChildIndex::Remove(const TControl* control) {
    const auto found = FEntries.find(control);
    if (found == FEntries.end()) return;
    if (FCellsInUse) {
        // Reads the entry, so it has to come before the erase below.
        Unplace(control, found->second);
    } else {
        const auto it = std::find_if(FListed.rbegin(), FListed.rend(), [control](const TPlaced& p) { return p.Control == control; });
        if (it != FListed.rend()) FListed.erase(std::next(it).base());
    }
    FEntries.erase(found);
}

void TChildIndex::Moved(TControl* control) {
    const auto found = FEntries.find(control);
    // The plain list stores no positions; bounds are read when a question is asked.
    if (found == FEntries.end() || !FCellsInUse) return;
    const TCellSpan cells = CellsOf(control->BoundsRect());
    TEntry& entry = found->second;
    // A move within the same cells, or of a wide child staying wide, changes no list.
    const bool wide = cells.Count() > MaxCells;
    if (wide == entry.Wide && (wide || SameCells(cells, entry.Cells))) return;
    // Unplace needs the old cells, which Place overwrites. The order number stays, so a move
    // doesn't change what paints on top.
    Unplace(control, entry);
    Place(control, entry);
}

void TChildIndex::Place(TControl* control, TEntry& entry) {
    entry.Cells = CellsOf(control->BoundsRect());
    // 8 by 8 cells is 64 and still goes in the grid; 9 by 8 is 72 and wide.
    entry.Wide = entry.Cells.Count() > MaxCells;
    const TPlaced placed{entry.Order, control};
    if (entry.Wide) {
        FWide.push_back(placed);
        return;
    }
    // Each cell keeps its children in painting order, so that an area within one cell needs no sorting.
    for (int row = entry.Cells.Top; row <= entry.Cells.Bottom; ++row)
        for (int column = entry.Cells.Left; column <= entry.Cells.Right; ++column) {
            std::vector<TPlaced>& list = FCells[CellKey(column, row)];
            // A moved child brings its old number: 5 entering a cell with 3 and 9 goes between
            // them.
            list.insert(std::upper_bound(list.begin(), list.end(), placed), placed);
        }
}

void TChildIndex::Unplace(const TControl* control, const TEntry& entry) {
    auto drop = [control](std::vector<TPlaced>& list) {
        // The newest come last, and those are the likeliest to go first.
        const auto it = std::find_if(list.rbegin(), list.rend(), [control](const TPlaced& p) { return p.Control == control; });
        if (it != list.rend()) list.erase(std::next(it).base());
    };
    if (entry.Wide) {
        drop(FWide);
        return;
    }
    for (int row = entry.Cells.Top; row <= entry.Cells.Bottom; ++row)
        for (int column = entry.Cells.Left; column <= entry.Cells.Right; ++column) {
            const auto cell = FCells.find(CellKey(column, row));
            if (cell == FCells.end()) continue;
            drop(cell->second);
            // Collect compares against the number of occupied cells, so emptied ones must not
            // linger.
            if (cell->second.empty()) FCells.erase(cell);
        }
}

void TChildIndex::Collect(const Types::TRect& area, std::vector<TPlaced>& found) const {
    const TCellSpan cells = CellsOf(area);
    // Wide children are offered whatever the area; callers filter them by bounds.
    found.insert(found.end(), FWide.begin(), FWide.end());
    if (cells.Count() == 0) return;
    // An area of more cells than there are occupied ones is answered from the cells themselves.
    if (cells.Count() > static_cast<std::int64_t>(FCells.size())) {
        for (const auto& [key, list] : FCells) {
            const int row = static_cast<int>(static_cast<std::uint32_t>(key >> 32));
            const int column = static_cast<int>(static_cast<std::uint32_t>(key));
            if (row >= cells.Top && row <= cells.Bottom && column >= cells.Left && column <= cells.Right)
                found.insert(found.end(), list.begin(), list.end());
        }
        return;
    }
    for (int row = cells.Top; row <= cells.Bottom; ++row)
        for (int column = cells.Left; column <= cells.Right; ++column) {
            const auto cell = FCells.find(CellKey(column, row));
            if (cell != FCells.end()) found.insert(found.end(), cell->second.begin(), cell->second.end());
        }
}

void TChildIndex::InArea(const Types::TRect& area, std::vector<TControl*>& found) const {
    found.clear();
    if (!FCellsInUse) {
        for (const TPlaced& placed : FListed)
            if (!placed.Control->BoundsRect().Intersect(area).IsEmpty()) found.push_back(placed.Control);
        return;
    }
    FScratch.clear();
    // FWide isn't kept in order, since a child may grow wide long after newer ones did.
    Collect(area, FScratch);
    // One cell's list is in order and holds each child once; several are merged.
    if (!FWide.empty() || CellsOf(area).Count() > 1) {
        std::sort(FScratch.begin(), FScratch.end());
        FScratch.erase(std::unique(FScratch.begin(), FScratch.end(),
                                   [](const TPlaced& a, const TPlaced& b) { return a.Order == b.Order; }),
                       FScratch.end());
    }
    for (const TPlaced& placed : FScratch)
        if (!placed.Control->BoundsRect().Intersect(area).IsEmpty()) found.push_back(placed.Control);
}

void TChildIndex::AtPoint(Types::TPoint point, std::vector<TControl*>& found) const {
    // A one-pixel area around the point; a plain + 1 would overflow at the largest int.
    InArea({point.X, point.Y, Types::WrapAdd(point.X, 1), Types::WrapAdd(point.Y, 1)}, found);
    std::reverse(found.begin(), found.end());
}

}  // namespace Controls
