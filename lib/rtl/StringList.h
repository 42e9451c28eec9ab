// The plain list of strings: kept in memory, sorted on request, telling its owner of each change.
#pragma once

#include <vector>

#include "rtl/Closure.h"
#include "rtl/Strings.h"

namespace Classes {

/// A list of strings kept in memory, optionally sorted without regard to case, with OnChange.
class TStringList : public TStrings {
    ZAQ_DECLARE_CLASS(TStringList)
public:
    TStringList();
    ~TStringList() override;

    int Count() const override { return static_cast<int>(FItems.size()); }
    int Add(const System::String& value) override;
    void Insert(int index, const System::String& value) override;
    void Delete(int index) override;
    void Clear() override;
    int IndexOf(const System::String& value) const override;

    // A sorted list keeps its strings in order without regard to ASCII case; Insert then raises
    // EListError, as a position of the caller's would break the order.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    void Sort();
    // Where the string stands or would stand in a sorted list, found by halving.
    bool Find(const System::String& value, int& index) const;

    // After every change, or once after the outermost EndUpdate.
    System::TNotifyEvent OnChange;

protected:
    System::String Get(int index) const override;
    System::TObject* GetObject(int index) const override;
    void Put(int index, const System::String& value) override;
    void PutObject(int index, System::TObject* value) override;
    void SetUpdateState(bool updating) override;

private:
    struct TItem {
        System::String Text;
        System::TObject* Object = nullptr;
    };
    void InsertItem(int index, const System::String& value);
    void Changed();

    std::vector<TItem> FItems;
    bool FSorted = false;
    bool FChangedWhileUpdating = false;
};

}  // namespace Classes
