// Painting the designed form at the preview's scale and scheme, into the preview's image.
#include "FormPreview.h"

#include <cstdio>

#include "SchemeSwitch.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/PixelBudget.h"

namespace Designer {

// Keeps a window's image in step with a designed form. The constructor and both setters end in
// FormChanged, which renders the form into FRendered, hands the pixels to the image control and
// renews the caption, so all three follow the same FScale and FScheme. Render is static and works
// on its arguments alone.
ZAQ_IMPLEMENT_CLASS(TFormPreview, Forms::TForm, "Designer", nullptr)

TFormPreview::TFormPreview(Classes::TComponent* owner, Forms::TForm& designed) : Forms::TForm(owner), FDesigned(designed) {
    SetClientWidth(640);
    SetClientHeight(480);
    FBox = new Extctrls::TScrollBox(this);
    FBox->SetParent(this);
    FBox->SetAlign(Controls::TAlign::alClient);
    FImage = new Extctrls::TImage(FBox);
    FImage->SetParent(FBox);
    FImage->SetHint("Preview of " + designed.Name());
    FormChanged();
}

void TFormPreview::SetScale(Graphics::TDeviceScale scale) {
    FScale = scale;
    FormChanged();
}

void TFormPreview::SetScheme(Graphics::TColorScheme scheme) {
    FScheme = scheme;
    FormChanged();
}

void TFormPreview::ShowTitle() {
    // %g drops trailing zeros, so a factor of 2 reads "2x" and 1.5 reads "1.5x"; its longest
    // output fits the 16 characters.
    char factor[16];
    std::snprintf(factor, sizeof factor, "%g", FScale.Factor());
    SetCaption("Preview of " + FDesigned.Name() + " at " + factor + "x, " +
               (FScheme == Graphics::TColorScheme::Dark ? "dark" : "light") + " scheme");
}

Graphics::TPixelImage TFormPreview::Render(Forms::TForm& form, Graphics::TDeviceScale scale, Graphics::TColorScheme scheme) {
    const int width = scale.Length(form.ClientWidth()), height = scale.Length(form.ClientHeight());
    // Checked before the image is allocated, so an oversized area is refused first.
    Graphics::CheckPixelBudget("Preview of " + form.Name(), width, height, Graphics::TPixelUse::Buffer);
    // Has to stand before PaintTo and live until the return, so that the painting runs in the
    // requested scheme.
    const TSchemeSwitch inScheme(scheme);
    Graphics::TPixelImage image(width, height);
    form.PaintTo(image, {0, 0}, {0, 0, width, height}, scale);
    return image;
}

void TFormPreview::FormChanged() {
    FRendered = Render(FDesigned, FScale, FScheme);
    Graphics::TBitmap bitmap;
    bitmap.SetSize(FRendered.Width(), FRendered.Height());
    bitmap.MutableImage() = FRendered;
    bitmap.Modified();
    FImage->Picture()->Assign(&bitmap);
    FImage->SetBounds(0, 0, FRendered.Width(), FRendered.Height());
    ShowTitle();
}

}  // namespace Designer
