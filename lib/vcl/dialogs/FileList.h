// The file dialog's list of a folder's entries: folders (marked with a "/") then files, one a row,
// with one selected; arrows, Page Up/Down, Home and End move the selection, a click selects and a
// double click opens. Only the rows in view are painted, however many the folder holds.
#pragma once

#include <vector>

#include "rtl/Closure.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/dialogs/FolderEntries.h"

namespace Dialogs {

/// The folder's entries in the file dialog, one selected, moved through by keys and pointer.
class TFileList : public Controls::TCustomControl {
    ZAQ_DECLARE_CLASS(TFileList)
public:
    explicit TFileList(Classes::TComponent* owner);

    const std::vector<TFolderEntry>& Entries() const { return FEntries; }
    // Nothing selected afterwards, the first row at the top.
    void SetEntries(std::vector<TFolderEntry> entries);
    // -1 when none is selected.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    const TFolderEntry* Selected() const;
    int TopIndex() const { return FTopIndex; }
    int RowHeight() const;
    int VisibleRows() const;

    void Dispatch(Messages::TMessage& message) override;

    // The user moved the selection.
    System::TNotifyEvent OnSelect;
    // The user double-clicked the selected entry.
    System::TNotifyEvent OnOpen;

protected:
    void Paint() override;
    void MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;

private:
    void KeyDown(unsigned key);
    void Select(int index);
    void ScrollIntoView();

    std::vector<TFolderEntry> FEntries;
    int FItemIndex = -1;
    int FTopIndex = 0;
};

}  // namespace Dialogs
