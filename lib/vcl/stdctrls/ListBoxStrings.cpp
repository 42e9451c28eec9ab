// A list box's items.
#include "vcl/stdctrls/ListBoxStrings.h"

#include <algorithm>
#include <numeric>

#include "rtl/Exception.h"
#include "rtl/TextCase.h"
#include "vcl/stdctrls/ListBox.h"

namespace Stdctrls {

namespace {
// Keeps a list box's rows in one vector of text, object and selected mark, with a running count of
// the marks beside it. Insertions, deletions, clearing and text changes alter the vector first and
// then tell the list box, so its handlers see the new rows. Changes of marks, of objects and of
// order tell it nothing, so the caller must follow them itself.
bool StartsWithText(const System::String& text, const System::String& prefix) {
    return text.size() >= prefix.size() && Sysutils::SameText(std::string_view(text).substr(0, prefix.size()), prefix);
}
}  // namespace

ZAQ_IMPLEMENT_CLASS(TListBoxStrings, Classes::TStrings, "StdCtrls", nullptr)

TListBoxStrings::TListBoxStrings(TListBox& listBox) : FListBox(listBox) {}
TListBoxStrings::~TListBoxStrings() = default;

System::String TListBoxStrings::Get(int index) const {
    CheckIndex(index);
    return FItems[static_cast<std::size_t>(index)].Text;
}

System::TObject* TListBoxStrings::GetObject(int index) const {
    CheckIndex(index);
    return FItems[static_cast<std::size_t>(index)].Object;
}

int TListBoxStrings::Add(const System::String& value) {
    int index = Count();
    if (FListBox.Sorted()) {
        // The search relies on the items already being in CompareText order. It lands after equal
        // strings, so they keep the order they were added in: adding "b" to "a", "B", "c" gives
        // index 2.
        const auto at = std::upper_bound(FItems.begin(), FItems.end(), value, [](const System::String& v, const TItem& item) {
            return Sysutils::CompareText(v, item.Text) < 0;
        });
        index = static_cast<int>(at - FItems.begin());
    }
    InsertItem(index, value);
    return index;
}

void TListBoxStrings::Insert(int index, const System::String& value) {
    CheckIndex(index, true);
    InsertItem(index, value);
}

void TListBoxStrings::InsertItem(int index, const System::String& value) {
    FItems.insert(FItems.begin() + index, TItem{value, nullptr, false});
    FListBox.ItemInserted(index);
}

void TListBoxStrings::Delete(int index) {
    CheckIndex(index);
    // The mark goes with the item, so it must be counted off before the erase.
    if (FItems[static_cast<std::size_t>(index)].Selected) --FSelectedCount;
    FItems.erase(FItems.begin() + index);
    FListBox.ItemDeleted(index);
}

void TListBoxStrings::Clear() {
    FItems.clear();
    FSelectedCount = 0;
    FListBox.ItemsCleared();
}

void TListBoxStrings::Put(int index, const System::String& value) {
    CheckIndex(index);
    FItems[static_cast<std::size_t>(index)].Text = value;
    FListBox.ItemsChanged();
}

void TListBoxStrings::PutObject(int index, System::TObject* value) {
    CheckIndex(index);
    FItems[static_cast<std::size_t>(index)].Object = value;
}

void TListBoxStrings::SetUpdateState(bool updating) { FListBox.SetItemsUpdating(updating); }

bool TListBoxStrings::Selected(int index) const {
    CheckIndex(index);
    return FItems[static_cast<std::size_t>(index)].Selected;
}

void TListBoxStrings::SetSelected(int index, bool value) {
    CheckIndex(index);
    bool& mark = FItems[static_cast<std::size_t>(index)].Selected;
    // Setting a mark to the value it has must not touch the count, or the count would drift from
    // the marks.
    if (mark == value) return;
    mark = value;
    FSelectedCount += value ? 1 : -1;
}

void TListBoxStrings::SelectOnly(int from, int to) {
    // With both ends at -1 no index falls inside, so each mark is cleared. SelectOnly(4, 2) is
    // swapped and marks 2, 3 and 4; an end past the last item does no harm.
    if (from < 0 || to < 0) from = to = -1;
    if (from > to) std::swap(from, to);
    FSelectedCount = 0;
    for (int i = 0; i < Count(); ++i) {
        const bool inside = i >= from && i <= to;
        FItems[static_cast<std::size_t>(i)].Selected = inside;
        FSelectedCount += inside ? 1 : 0;
    }
}

int TListBoxStrings::SelectedCount() const { return FSelectedCount; }

// Sorts indices, not items, so that an item's old place can be matched with its new one. For "c",
// "a", "b" the order is 1, 2, 0, so follow 0 returns 2; a follow of -1 matches nothing and returns
// -1. The selected count stays valid because the marks move with their items.
int TListBoxStrings::Sort(int follow) {
    std::vector<std::size_t> order(FItems.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return Sysutils::CompareText(FItems[a].Text, FItems[b].Text) < 0;
    });
    std::vector<TItem> sorted;
    sorted.reserve(FItems.size());
    int followed = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (static_cast<int>(order[i]) == follow) followed = static_cast<int>(i);
        sorted.push_back(std::move(FItems[order[i]]));
    }
    FItems = std::move(sorted);
    return followed;
}

int TListBoxStrings::FindPrefix(const System::String& prefix, int start) const {
    const int count = Count();
    if (count == 0) return -1;
    // An empty list has returned by now, as the clamp and the remainder below need at least one
    // item. With five items and start 3 the order tried is 3, 4, 0, 1, 2.
    start = std::clamp(start, 0, count - 1);
    for (int n = 0; n < count; ++n) {
        const int i = (start + n) % count;
        if (StartsWithText(FItems[static_cast<std::size_t>(i)].Text, prefix)) return i;
    }
    return -1;
}

}  // namespace Stdctrls
