// A control that shows a picture: drawn unscaled from the top-left, or stretched (keeping its
// proportions if asked) and centred; opaque when an untransparent bitmap covers it.
#pragma once

#include <memory>

#include "vcl/controls/GraphicControl.h"
#include "vcl/graphics/Picture.h"

namespace Extctrls {

/// A control that shows a picture: unscaled from the top-left, or stretched (proportionally if asked) and
/// centred.
class TImage : public Controls::TGraphicControl {
    ZAQ_DECLARE_CLASS(TImage)
public:
    explicit TImage(Classes::TComponent* owner);
    ~TImage() override;

    Graphics::TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(Graphics::TPicture* value) { FPicture->Assign(value); }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Proportional() const { return FProportional; }
    void SetProportional(bool value);
    // Passed on to the picture's graphic: its transparent colour shows what lies beneath.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    // Where the picture goes in the client area.
    Types::TRect DestRect() const;

    void SetBounds(int left, int top, int width, int height) override;
    // An image without actions.
    Controls::TAccessibleDescription DescribeAccessible() const override;

protected:
    void Paint() override;

private:
    void PictureChanged(System::TObject* sender);
    void CopyBitmap(const Graphics::TPixelImage& source, const Types::TRect& dest);
    void LayoutChanged();
    void UpdateOpacity();

    std::unique_ptr<Graphics::TPicture> FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FProportional = false;
    bool FTransparent = false;
    bool FChangingPicture = false;
};

}  // namespace Extctrls
