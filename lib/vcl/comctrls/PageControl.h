// Pages behind a row of tabs: a click on a tab, the arrow keys on the focused tabs, Ctrl+Tab and
// Ctrl+PageDown (forward) or Ctrl+Shift+Tab and Ctrl+PageUp (back) anywhere inside show another page.
#pragma once

#include <vector>

#include "vcl/controls/AccessibleItems.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/comctrls/TabSheet.h"

namespace Comctrls {

/// A windowed container of TTabSheet pages, one shown at a time below a row of tabs.
class TPageControl : public Controls::TCustomControl, public Controls::TAccessibleItems {
    ZAQ_DECLARE_CLASS(TPageControl)
public:
    explicit TPageControl(Classes::TComponent* owner);
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int index) const { return FPages.at(static_cast<std::size_t>(index)); }
    int IndexOfPage(const TTabSheet* page) const;

    // The page shown; nullptr when there is none. A page of another control raises EInvalidOperation.
    TTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const { return IndexOfPage(FActivePage); }
    void SetActivePageIndex(int index);
    // The next page (or the previous one), round the ends; OnChange follows a change.
    void SelectNextPage(bool forward);

    // A page's tab in client coordinates; empty for an index out of range.
    Types::TRect TabRect(int index) const;
    // The page whose tab holds the client point, or -1.
    int IndexOfTabAt(Types::TPoint point) const;

    // After the user showed another page.
    System::TNotifyEvent OnChange;
    System::TNotifyEvent GetOnChange() const { return OnChange; }
    void SetOnChange(System::TNotifyEvent e) { OnChange = e; }

    void SetBounds(int left, int top, int width, int height) override;
    void Loaded() override;
    void Dispatch(Messages::TMessage& message) override;
    Controls::TAccessibleDescription DescribeAccessible() const override;
    // Its tabs, keyed by their pages' addresses, each over its page.
    Controls::TAccessibleItems* AccessibleItems() override { return this; }
    int AccessibleItemCount(TKey parent) const override;
    TKey AccessibleItemAt(TKey parent, int index) const override;
    bool AccessibleItemPlace(TKey key, TKey& parent, int& index) const override;
    Controls::TAccessibleDescription DescribeAccessibleItem(TKey key) const override;
    bool DoAccessibleItemAction(TKey key, int action) override;
    Controls::TControl* AccessibleItemControl(TKey key) const override;
    bool AccessibleItemOfControl(const Controls::TControl* control, TKey& key) const override;
    int AccessibleSelectionCount() const override { return FActivePage ? 1 : 0; }
    int AccessibleSelectedIndex(int nth) const override { return nth == 0 ? ActivePageIndex() : -1; }
    bool SelectAccessibleItem(int index, bool selected) override;
    bool AccessibleFocusedItem(TKey& key) const override;

    // A page's caption changed: the tabs are measured again.
    void TabsChanged() { Invalidate(); }

protected:
    void Paint() override;
    void AdjustClientRect(Types::TRect& rect) const override;
    void ControlListChanged(Controls::TControl* control, bool inserted) override;
    void MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;

private:
    static TKey KeyOf(const TTabSheet* page) { return reinterpret_cast<TKey>(page); }
    int IndexOfKey(TKey key) const;
    int TabRowHeight() const;
    std::vector<int> TabWidths() const;
    // Every page takes the area inside the frame, shown or not, as form files record it.
    void PlacePages();
    void ShowPage(TTabSheet* page);
    // Shows the page as the user asked, then tells OnChange.
    void ChangeTo(TTabSheet* page);
    bool HoldsFocus() const;
    void CMDialogKey(Messages::TWMKey& message);
    void WMKeyDown(Messages::TWMKey& message);
    void PaintTab(int index, const Types::TRect& rect);

    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
};

}  // namespace Comctrls
