// Lists of strings in memory.
#include "rtl/StringList.h"

#include <algorithm>

#include "rtl/Exception.h"
#include "rtl/TextCase.h"

namespace Classes {

ZAQ_IMPLEMENT_PLAIN(TStringList, TStrings, "Classes", nullptr)

TStringList::TStringList() = default;
TStringList::~TStringList() = default;

System::String TStringList::Get(int index) const {
    CheckIndex(index);
    return FItems[static_cast<std::size_t>(index)].Text;
}

System::TObject* TStringList::GetObject(int index) const {
    CheckIndex(index);
    return FItems[static_cast<std::size_t>(index)].Object;
}

int TStringList::Add(const System::String& value) {
    int index = Count();
    if (FSorted) Find(value, index);
    InsertItem(index, value);
    return index;
}

void TStringList::Insert(int index, const System::String& value) {
    if (FSorted) throw Sysutils::EListError("Operation not allowed on sorted list");
    CheckIndex(index, true);
    InsertItem(index, value);
}

void TStringList::InsertItem(int index, const System::String& value) {
    FItems.insert(FItems.begin() + index, TItem{value, nullptr});
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index);
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TStringList::Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
}

void TStringList::Put(int index, const System::String& value) {
    if (FSorted) throw Sysutils::EListError("Operation not allowed on sorted list");
    CheckIndex(index);
    FItems[static_cast<std::size_t>(index)].Text = value;
    Changed();
}

void TStringList::PutObject(int index, System::TObject* value) {
    CheckIndex(index);
    FItems[static_cast<std::size_t>(index)].Object = value;
}

int TStringList::IndexOf(const System::String& value) const {
    if (!FSorted) return TStrings::IndexOf(value);
    int index = 0;
    return Find(value, index) ? index : -1;
}

bool TStringList::Find(const System::String& value, int& index) const {
    const auto at = std::lower_bound(FItems.begin(), FItems.end(), value, [](const TItem& item, const System::String& v) {
        return Sysutils::CompareText(item.Text, v) < 0;
    });
    index = static_cast<int>(at - FItems.begin());
    return at != FItems.end() && Sysutils::CompareText(at->Text, value) == 0;
}

void TStringList::SetSorted(bool value) {
    if (value == FSorted) return;
    if (value) Sort();
    FSorted = value;
}

void TStringList::Sort() {
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const TItem& a, const TItem& b) { return Sysutils::CompareText(a.Text, b.Text) < 0; });
    Changed();
}

void TStringList::SetUpdateState(bool updating) {
    if (updating || !FChangedWhileUpdating) return;
    FChangedWhileUpdating = false;
    if (OnChange) OnChange(this);
}

void TStringList::Changed() {
    if (Updating()) {
        FChangedWhileUpdating = true;
        return;
    }
    if (OnChange) OnChange(this);
}

}  // namespace Classes
