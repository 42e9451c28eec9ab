// The form being designed shown as it would look at another display scale and in another colour
// scheme: a window of its own, its client area a scroll box holding the form's client area painted
// at that scale and in that scheme. The designer tells it when the form changed; it paints again
// then, and not while nothing changed. The designed form must outlive the preview.
#pragma once

#include "vcl/extctrls/ScrollBox.h"
#include "vcl/forms/Form.h"
#include "vcl/forms/Image.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/DeviceScale.h"
#include "vcl/graphics/PixelImage.h"

namespace Designer {

class TFormPreview : public Forms::TForm {
    ZAQ_DECLARE_CLASS(TFormPreview)
public:
    TFormPreview(Classes::TComponent* owner, Forms::TForm& designed);

    Graphics::TDeviceScale Scale() const { return FScale; }
    void SetScale(Graphics::TDeviceScale scale);
    Graphics::TColorScheme Scheme() const { return FScheme; }
    void SetScheme(Graphics::TColorScheme scheme);

    // Paints the designed form again; the designer calls it after each change.
    void FormChanged();
    // What the last painting made, in the device pixels of the preview's scale.
    const Graphics::TPixelImage& Rendered() const { return FRendered; }
    Extctrls::TImage* Image() const { return FImage; }

    // Paints the form's client area at that scale in that scheme; the current scheme is left as it was.
    // Raises EOutOfResources for an area beyond the pixel budget.
    static Graphics::TPixelImage Render(Forms::TForm& form, Graphics::TDeviceScale scale, Graphics::TColorScheme scheme);

private:
    void ShowTitle();

    Forms::TForm& FDesigned;
    Graphics::TDeviceScale FScale = Graphics::TDeviceScale::OfFactor(2);
    Graphics::TColorScheme FScheme = Graphics::TColorScheme::Dark;
    Graphics::TPixelImage FRendered;
    Extctrls::TScrollBox* FBox = nullptr;
    Extctrls::TImage* FImage = nullptr;
};

}  // namespace Designer
