// The items of a list box: strings with an object and a selected mark each, kept in the list box's
// order (sorted when it is), telling the list box of each insertion and deletion so that its
// selection and scrolling follow.
#pragma once

#include <vector>

#include "rtl/Strings.h"

namespace Stdctrls {

class TListBox;

/// A list box's Items: each string keeps its object and whether it is selected.
class TListBoxStrings : public Classes::TStrings {
    ZAQ_DECLARE_CLASS(TListBoxStrings)
public:
    explicit TListBoxStrings(TListBox& listBox);
    ~TListBoxStrings() override;

    int Count() const override { return static_cast<int>(FItems.size()); }
    // A sorted list box places the string itself.
    int Add(const System::String& value) override;
    void Insert(int index, const System::String& value) override;
    void Delete(int index) override;
    void Clear() override;

    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    // Marks the items from `from` to `to` (either way round) selected and every other item not; a
    // negative end clears them all.
    void SelectOnly(int from, int to);
    int SelectedCount() const;
    // Sorts without regard to ASCII case, marks and objects going with their strings; returns where
    // the item at `follow` went.
    int Sort(int follow);
    // The first index from `start` on (round the end) whose string begins with prefix, ASCII case
    // folded; -1 when none does.
    int FindPrefix(const System::String& prefix, int start) const;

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
        bool Selected = false;
    };
    void InsertItem(int index, const System::String& value);

    TListBox& FListBox;
    std::vector<TItem> FItems;
    int FSelectedCount = 0;
};

}  // namespace Stdctrls
