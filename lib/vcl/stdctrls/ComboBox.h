// A choice of strings that drops a list down: csDropDownList shows the chosen item, csDropDown an
// entry that also takes typed text. The list is a popup window of its own, so it may reach past the
// form's edge; the combo box keeps the keyboard and the pointer while it is down and drives it.
#pragma once

#include <memory>

#include "rtl/StringList.h"
#include "vcl/controls/AccessibleItems.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/ListBox.h"

namespace Stdctrls {

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
using enum TComboBoxStyle;

/// A drop-down choice of strings, with an entry (csDropDown) or without (csDropDownList).
class TComboBox : public Controls::TCustomControl, public Controls::TAccessibleItems {
    ZAQ_DECLARE_CLASS(TComboBox)
public:
    // Typed text stops here when MaxLength sets no lower limit, as the platform's entries stop.
    static constexpr int TextLimit = 32767;
    static constexpr int ButtonWidth = 16;

    explicit TComboBox(Classes::TComponent* owner);
    ~TComboBox() override;

    Classes::TStringList* Items() const { return FItems.get(); }
    void SetItems(Classes::TStrings* value) { FItems->Assign(value); }
    // csSimple and the owner-drawn styles behave as csDropDown and csDropDownList.
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);
    int ItemIndex() const { return FItemIndex; }
    // Shows the item's text; -1 shows none (csDropDown keeps its text).
    void SetItemIndex(int value);
    // How many rows the list shows before it scrolls.
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value) { FDropDownCount = std::max(value, 1); }
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value);
    // At most this many characters typed; 0: TextLimit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value) { FMaxLength = std::max(value, 0); }
    bool Sorted() const { return FItems->Sorted(); }
    void SetSorted(bool value) { FItems->SetSorted(value); }

    bool DroppedDown() const { return FDropDown != nullptr; }
    void SetDroppedDown(bool value);
    // The list's window while it is down; nullptr otherwise.
    Forms::TForm* DropDownForm() const { return FDropDown.get(); }

    // OnChange: the text changed by the user; OnSelect and OnClick: an item was chosen.
    System::TNotifyEvent OnChange;
    System::TNotifyEvent OnSelect;
    System::TNotifyEvent OnDropDown;
    System::TNotifyEvent OnCloseUp;
    System::TNotifyEvent GetOnChange() const { return OnChange; }
    void SetOnChange(System::TNotifyEvent e) { OnChange = e; }
    System::TNotifyEvent GetOnSelect() const { return OnSelect; }
    void SetOnSelect(System::TNotifyEvent e) { OnSelect = e; }
    System::TNotifyEvent GetOnDropDown() const { return OnDropDown; }
    void SetOnDropDown(System::TNotifyEvent e) { OnDropDown = e; }
    System::TNotifyEvent GetOnCloseUp() const { return OnCloseUp; }
    void SetOnCloseUp(System::TNotifyEvent e) { OnCloseUp = e; }

    void Dispatch(Messages::TMessage& message) override;
    void Loaded() override;
    bool LookKey(Controls::TLookKey& key) const override;
    Controls::TAccessibleDescription DescribeAccessible() const override;
    // One list (key ListKey) of its items, keyed by their index past it, as a toolkit's combo box
    // holds a menu of them; its selection is the chosen item.
    Controls::TAccessibleItems* AccessibleItems() override { return this; }
    int AccessibleItemCount(TKey parent) const override;
    TKey AccessibleItemAt(TKey parent, int index) const override;
    bool AccessibleItemPlace(TKey key, TKey& parent, int& index) const override;
    Controls::TAccessibleDescription DescribeAccessibleItem(TKey key) const override;
    TKey AccessibleSelectionParent() const override { return ListKey; }
    int AccessibleSelectionCount() const override { return FItemIndex >= 0 ? 1 : 0; }
    int AccessibleSelectedIndex(int nth) const override { return nth == 0 ? FItemIndex : -1; }
    bool SelectAccessibleItem(int index, bool selected) override;
    bool AccessibleFocusedItem(TKey& key) const override;

protected:
    void Paint() override;
    void MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;
    void MouseMove(Controls::TShiftState shift, int x, int y) override;
    void MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;

private:
    static constexpr TKey ListKey = 0;
    bool Editable() const { return FStyle == csDropDown || FStyle == csSimple; }
    Types::TRect ButtonRect() const;
    Types::TRect TextRect() const;
    void OpenList();
    void CloseList(bool choose);
    // The list's row with the focus came, moved or went.
    void AnnounceListFocus();
    // The list's item under a point of this control, or -1.
    int ListItemAt(int x, int y) const;
    bool OverList(int x, int y) const;
    // Chooses an item as a user does: its text shown, then OnChange, OnSelect and OnClick.
    void ChooseByUser(int index);
    void Step(int delta);
    void ItemsChanged(System::TObject* sender);
    void WMKeyDown(Messages::TWMKey& message);
    void WMChar(Messages::TWMKey& message);
    void WMMouseWheel(Messages::TWMMouseWheel& message);

    std::unique_ptr<Classes::TStringList> FItems;
    std::unique_ptr<Forms::TForm> FDropDown;
    TListBox* FList = nullptr;  // on FDropDown
    TComboBoxStyle FStyle = csDropDown;
    int FItemIndex = -1;
    int FDropDownCount = 8;
    int FItemHeight = 16;
    int FMaxLength = 0;
    bool FButtonDown = false;
};

}  // namespace Stdctrls
