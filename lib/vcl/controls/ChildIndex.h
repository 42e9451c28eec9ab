// A window's children found by where they stand: hit-testing, invalidation and composition ask for
// the children in an area and get them in painting order, without looking at the others. A few
// children are simply listed in order and scanned; past that, the area is cut into square cells, a
// child is listed in each cell its bounds meet, and a child too big for that is listed once, among
// the wide ones every question looks at. It knows bounds only: the window reports each insertion,
// removal and move; visibility is for the one who asks to check.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "rtl/Rect.h"

namespace Controls {

class TControl;

/// A window's children found by where they stand, in painting order, for hit-testing, invalidation and
/// composition.
class TChildIndex {
public:
    // Added on top of every child already there.
    void Add(TControl* control);
    void Remove(const TControl* control);
    // The child's bounds changed.
    void Moved(TControl* control);

    bool Contains(const TControl* control) const { return FEntries.count(control) != 0; }

    // The children whose bounds meet area, bottom first; `found` is cleared first.
    void InArea(const Types::TRect& area, std::vector<TControl*>& found) const;
    // Calls visit(child) for each child whose bounds meet area, in no order and possibly more than
    // once: for those who only look each one up, without the sorting.
    template <class TVisit>
    void ForEachInArea(const Types::TRect& area, TVisit visit) const {
        auto offer = [&area, &visit](const TPlaced& placed) {
            if (!BoundsOf(*placed.Control).Intersect(area).IsEmpty()) visit(placed.Control);
        };
        if (!FCellsInUse) {
            for (const TPlaced& placed : FListed) offer(placed);
            return;
        }
        FScratch.clear();
        Collect(area, FScratch);
        for (const TPlaced& placed : FScratch) offer(placed);
    }
    // The children whose bounds hold the point, topmost first; `found` is cleared first.
    void AtPoint(Types::TPoint point, std::vector<TControl*>& found) const;

    // Cells are 2^CellShift pixels square; a child meeting more than MaxCells of them is wide.
    static constexpr int CellShift = 7;
    static constexpr std::int64_t MaxCells = 64;
    // Up to this many children a scan of them all is quicker than the cells.
    static constexpr std::size_t ScannedChildren = 32;

private:
    struct TPlaced {
        std::uint64_t Order;  // painting order: a child added later paints later
        TControl* Control;
        bool operator<(const TPlaced& other) const { return Order < other.Order; }
    };
    struct TCellSpan {
        int Left = 0, Top = 0, Right = -1, Bottom = -1;  // inclusive cell coordinates; none when empty
        std::int64_t Count() const;
    };
    struct TEntry {
        std::uint64_t Order = 0;
        TCellSpan Cells;
        bool Wide = false;
    };

    static TCellSpan CellsOf(const Types::TRect& r);
    static Types::TRect BoundsOf(const TControl& control);
    void StartCells();
    static std::uint64_t CellKey(int column, int row);
    void Place(TControl* control, TEntry& entry);
    void Unplace(const TControl* control, const TEntry& entry);
    // Every listed child meeting area, in no order and possibly more than once.
    void Collect(const Types::TRect& area, std::vector<TPlaced>& found) const;

    std::unordered_map<const TControl*, TEntry> FEntries;
    bool FCellsInUse = false;
    std::vector<TPlaced> FListed;  // every child in order, while the cells are not in use
    std::unordered_map<std::uint64_t, std::vector<TPlaced>> FCells;
    std::vector<TPlaced> FWide;
    std::uint64_t FNextOrder = 0;
    mutable std::vector<TPlaced> FScratch;
};

}  // namespace Controls
