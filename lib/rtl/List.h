// An ordered list of object references.
#pragma once

#include <vector>

#include "rtl/Object.h"

namespace Classes {

/// An ordered list of object references.
class TList : public System::TObject {
    ZAQ_DECLARE_CLASS(TList)
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    void* Items(int index) const;
    int Add(void* item);
    // Takes out the first occurrence of item; returns its former index or -1.
    int Remove(void* item);
    int IndexOf(void* item) const;
    void Delete(int index);
    void Clear() { FItems.clear(); }

private:
    std::vector<void*> FItems;
};

}  // namespace Classes
