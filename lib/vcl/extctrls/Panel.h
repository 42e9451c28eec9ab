// A windowed container with an outer and an inner bevel, a border between them and a caption;
// its aligned children share what the bevels and the border leave of its client area.
#pragma once

#include "vcl/controls/CustomControl.h"
#include "vcl/stdctrls/CaptionTypes.h"

namespace Extctrls {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
using enum TBevelCut;

/// A container with beveled edges and a caption that groups the controls placed on it.
class TPanel : public Controls::TCustomControl {
    ZAQ_DECLARE_CLASS(TPanel)
public:
    explicit TPanel(Classes::TComponent* owner);
    ~TPanel() override;

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);  // at least 1
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);  // at least 0
    Stdctrls::TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(Stdctrls::TAlignment value);

    Controls::TAccessibleDescription DescribeAccessible() const override;

protected:
    void Paint() override;
    void AdjustClientRect(Types::TRect& rect) const override;

private:
    int BevelSize(TBevelCut bevel) const { return bevel == bvNone ? 0 : FBevelWidth; }
    void PaintBevel(Types::TRect& rect, TBevelCut bevel);
    // The frame changed: the children are placed again within it.
    void FrameChanged();

    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    Stdctrls::TAlignment FAlignment = Stdctrls::taCenter;
};

}  // namespace Extctrls
