// An ordered list of object references.
#include "rtl/List.h"

#include <algorithm>

#include "rtl/Exception.h"

namespace Classes {

// Stores bare pointers in insertion order and compares them by address. The list never frees an
// item, so removing or clearing leaves the objects to their owner.
ZAQ_IMPLEMENT_PLAIN(TList, System::TObject, "Classes", nullptr)

void* TList::Items(int index) const {
    if (index < 0 || index >= Count()) throw Sysutils::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FItems[static_cast<std::size_t>(index)];
}

int TList::Add(void* item) {
    FItems.push_back(item);
    return Count() - 1;
}

int TList::IndexOf(void* item) const {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TList::Remove(void* item) {
    const int index = IndexOf(item);
    // Only the first of several equal pointers goes; an item not found leaves the list alone and
    // gives -1.
    if (index >= 0) Delete(index);
    return index;
}

void TList::Delete(int index) {
    if (index < 0 || index >= Count()) throw Sysutils::EListError("List index out of bounds (" + std::to_string(index) + ")");
    // Later items move down one: deleting 1 from [A, B, C] puts C at 1, so loops that delete by
    // index should run backwards.
    FItems.erase(FItems.begin() + index);
}

}  // namespace Classes
