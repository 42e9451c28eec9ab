// A page of a page control: a windowed container shown while its tab is selected.
#pragma once

#include "vcl/controls/CustomControl.h"

namespace Comctrls {

class TPageControl;

/// A page of a TPageControl: a container whose tab shows its caption; only the active page shows.
class TTabSheet : public Controls::TCustomControl {
    ZAQ_DECLARE_CLASS(TTabSheet)
public:
    explicit TTabSheet(Classes::TComponent* owner);
    ~TTabSheet() override;

    // The page control it is a page of: its parent, when that is one.
    TPageControl* PageControl() const;
    void SetPageControl(TPageControl* value);
    // Its place among the page control's pages; -1 when it is on none.
    int PageIndex() const;

    void Dispatch(Messages::TMessage& message) override;
    Controls::TAccessibleDescription DescribeAccessible() const override;
};

}  // namespace Comctrls
