// A caption on a form: aligned and laid out in its bounds, wrapped or sized to fit, drawn over its
// colour or over whatever lies below; its accelerator focuses the control it names.
#pragma once

#include "vcl/controls/GraphicControl.h"
#include "vcl/controls/WinControl.h"
#include "vcl/stdctrls/CaptionTypes.h"

namespace Stdctrls {

/// A caption drawn on its parent, with an accelerator that focuses the control it names.
class TLabel : public Controls::TGraphicControl {
    ZAQ_DECLARE_CLASS(TLabel)
public:
    explicit TLabel(Classes::TComponent* owner);
    ~TLabel() override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    // Drawn over what lies below instead of over its colour.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    // The control its accelerator focuses; nullptr when none.
    Controls::TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(Controls::TWinControl* value);

    void Dispatch(Messages::TMessage& message) override;
    void Loaded() override;
    bool LookKey(Controls::TLookKey& key) const override;
    Controls::TAccessibleDescription DescribeAccessible() const override;

protected:
    void Paint() override;
    void Notification(Classes::TComponent* component, Classes::TOperation operation) override;

private:
    unsigned TextFlags() const;
    // The caption as measured: an empty one still takes a line.
    System::String MeasuredText() const;
    // With AutoSize, the bounds follow the caption; a right-aligned label keeps its right edge.
    void AdjustBounds();
    void CaptionChanged();
    void CMDialogChar(Messages::TWMKey& message);

    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FShowAccelChar = true;
    Controls::TWinControl* FFocusControl = nullptr;
};

}  // namespace Stdctrls
