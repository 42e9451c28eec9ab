// The background pictures: the four state pictures, the shown copy, its placement and drawing,
// palette requests and progress reports.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "PicturePixels.h"
#include "ZAQButton.h"
#include "rtl/CountedScope.h"
#include "rtl/Exception.h"
#include "rtl/Wrapping.h"
#include "vcl/controls/ControlPictureDraw.h"
#include "vcl/controls/WinControl.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/windows/Windows.h"

namespace Zaqbutton {

using Types::TRect;

namespace {
// The platform's message for a canvas asked of a picture that is not a bitmap.
const char* const SImageCanvasNeedsBitmap = "Can only modify an image if it contains a bitmap";

// The fit of a picture's side, computed in 80-bit extended precision and truncated toward zero to
// 64 bits; its low 32 bits are kept, as the platform keeps them (a side and an aspect of at most
// 2^31 each keep the quotient and the product within 64 bits).
int ExtendedQuotient(int size, double aspect) {
    // The fraction is dropped, not rounded: 100 at an aspect of 1.5 gives 66.
    return Types::WrapToInt(static_cast<std::int64_t>(static_cast<long double>(size) / aspect));
}
int ExtendedProduct(int size, double aspect) {
    return Types::WrapToInt(static_cast<std::int64_t>(static_cast<long double>(size) * aspect));
}
}  // namespace

void TZAQButton::SetPictureNormal(Graphics::TPicture* value) {
    AssignStatePicture(*FPictureNormal, value);
    if (!Enabled()) return RederiveShownPicture();
    SetPicture(value);
    FShownSource = TShownSource::Normal;
}

void TZAQButton::SetPictureOver(Graphics::TPicture* value) { AssignStatePicture(*FPictureOver, value); }

void TZAQButton::SetPictureClick(Graphics::TPicture* value) { AssignStatePicture(*PictureClick(), value); }

void TZAQButton::SetPictureDisable(Graphics::TPicture* value) {
    AssignStatePicture(*PictureDisable(), value);
    if (Enabled()) return;
    Graphics::TPicture* derived = FDerivedStates && !(value && value->Graphic()) ? DisablePicture() : nullptr;
    SetPicture(derived ? derived : value);
    if (!derived) FShownSource = TShownSource::Disable;
}

void TZAQButton::AssignStatePicture(Graphics::TPicture& target, Graphics::TPicture* value) {
    const System::TCountedScope setting(FSettingStatePicture);
    target.Assign(value);
}

void TZAQButton::SetPicture(Graphics::TPicture* value) {
    FShowsDerived = FDerivedPictures.Holds(value, FShownDerived);
    FShownPicture->Assign(value);
    FShownSource = SourceOf(value);
}

TZAQButton::TShownSource TZAQButton::SourceOf(const Graphics::TPicture* picture) const {
    // Nil is none of them, whichever state pictures are still to be made.
    if (!picture) return TShownSource::Other;
    TDerivedState derived = TDerivedState::Over;
    if (FDerivedPictures.Holds(picture, derived))
        return derived == TDerivedState::Over    ? TShownSource::Over
               : derived == TDerivedState::Click ? TShownSource::Click
                                                 : TShownSource::Disable;
    for (TShownSource source : {TShownSource::Normal, TShownSource::Over, TShownSource::Click, TShownSource::Disable})
        if (picture == StatePictureOf(source)) return source;
    return TShownSource::Other;
}

Graphics::TPicture* TZAQButton::StatePictureOf(TShownSource source) const {
    switch (source) {
        case TShownSource::Normal: return FPictureNormal.get();
        case TShownSource::Over: return FPictureOver.get();
        case TShownSource::Click: return FPictureClick.get();
        case TShownSource::Disable: return FPictureDisable.get();
        case TShownSource::Other: break;
    }
    return nullptr;
}

const char* TZAQButton::ShownPictureName() const {
    // Made from the normal picture: drawing it fails where drawing that would.
    if (FShowsDerived) return "PictureNormal";
    switch (FShownSource) {
        case TShownSource::Normal: return "PictureNormal";
        case TShownSource::Over: return "PictureOver";
        case TShownSource::Click: return "PictureClick";
        case TShownSource::Disable: return "PictureDisable";
        case TShownSource::Other: break;
    }
    return "Picture";
}

void TZAQButton::StatePictureChanged(System::TObject* sender) {
    FFittedPicture.Clear();
    FDerivedPictures.Clear();
    DropLooks();
    // A stored form's picture is shown once, by Loaded.
    if (FSettingStatePicture > 0 || ComponentState().Contains(Classes::csLoading)) return;
    const bool derivedFromIt = FShowsDerived && sender == FPictureNormal.get();
    if (derivedFromIt || (sender && sender == StatePictureOf(FShownSource))) ShowStateAgain();
}

// The shown state's picture as the pointer and enable handlers select it: its own, else one derived,
// else the normal one.
void TZAQButton::ShowStateAgain() {
    Graphics::TPicture* picture = nullptr;
    switch (FShownSource) {
        case TShownSource::Normal: picture = FPictureNormal.get(); break;
        case TShownSource::Over: picture = OverPicture(); break;
        case TShownSource::Click: picture = ClickPicture(); break;
        case TShownSource::Disable: picture = DisablePicture(); break;
        case TShownSource::Other: return;
    }
    SetPicture(picture ? picture : FPictureNormal.get());
}

void TZAQButton::PictureChanged(System::TObject*) {
    Graphics::TGraphic* graphic = FShownPicture->Graphic();
    FFittedPicture.ForgetGraphics();
    if (!graphic) {
        SetControlStyle(ControlStyle() - Controls::TControlStyle{Controls::csOpaque});
    } else {
        if (!KeepsItsOwnTransparency(*graphic)) graphic->SetTransparent(FTransparent);
        const TRect r = PictureRect();
        // A picture with alpha of its own lets the parent show through whatever Transparent says.
        const bool opaque = !graphic->Transparent() && !graphic->Translucent() && r.Left <= 0 && r.Top <= 0 && r.Right >= Width() &&
                            r.Bottom >= Height();
        if (opaque) SetControlStyle(ControlStyle() + Controls::TControlStyle{Controls::csOpaque});
        else SetControlStyle(ControlStyle() - Controls::TControlStyle{Controls::csOpaque});
        if (DoPaletteChange() && FInDrawBack) Update();
    }
    if (!FInDrawBack) Invalidate();
}

// Without stretching, a proportional picture is only ever shrunk, and only if a side exceeds the
// client area. A 200 by 100 picture in a 100 by 100 client has aspect 2 and becomes 100 by 50;
// centring then gives top 25 and bottom 75.
TRect TZAQButton::DestRect() {
    int w = FShownPicture->Width();
    int h = FShownPicture->Height();
    const int cw = ClientWidth();
    const int ch = ClientHeight();
    if (FStretch || (FProportional && (w > cw || h > ch))) {
        if (FProportional && w > 0 && h > 0) {
            const double aspect = static_cast<double>(w) / h;
            if (w > h) {
                w = cw;
                h = ExtendedQuotient(cw, aspect);
                // Fitting the width can still overflow the height: 200 by 100 in a 100 by 40
                // client first gives 100 by 50, then 80 by 40.
                if (h > ch) {
                    h = ch;
                    w = ExtendedProduct(ch, aspect);
                }
            } else {
                h = ch;
                w = ExtendedProduct(ch, aspect);
                if (w > cw) {
                    w = cw;
                    h = ExtendedQuotient(cw, aspect);
                }
            }
        } else {
            // Plain stretching, and also a proportional picture with an empty side, which would
            // have no usable aspect.
            w = cw;
            h = ch;
        }
    }
    TRect result{0, 0, w, h};
    // The offset is negative for a larger, unfitted picture: 300 wide in 100 starts at -100, so
    // its middle shows.
    if (FCenter) Types::OffsetRect(result, Types::WrapSub(cw, w) / 2, Types::WrapSub(ch, h) / 2);
    return result;
}

void TZAQButton::SetStretch(bool value) {
    if (value == FStretch) return;
    FStretch = value;
    PictureChanged(this);
}

void TZAQButton::SetCenter(bool value) {
    if (value == FCenter) return;
    FCenter = value;
    PictureChanged(this);
}

void TZAQButton::SetProportional(bool value) {
    if (value == FProportional) return;
    FProportional = value;
    PictureChanged(this);
}

void TZAQButton::SetSmooth(bool value) {
    if (value == FFit.Smooth) return;
    FFit.Smooth = value;
    FitChanged();
}

void TZAQButton::SetSliceMode(TSliceMode value) {
    if (value == FFit.SliceMode) return;
    FFit.SliceMode = value;
    FitChanged();
}

void TZAQButton::SliceMarginsChanged(System::TObject*) {
    FFit.Slices = FSliceMargins->AsRect();
    FitChanged();
}

void TZAQButton::FitChanged() { PictureChanged(this); }

// Returns true only if the form was asked to realize the palette; callers then follow with Update.
bool TZAQButton::DoPaletteChange() {
    Graphics::TGraphic* graphic = FShownPicture->Graphic();
    if (!Visible() || ComponentState().Contains(Classes::csLoading) || !graphic || !graphic->PaletteModified())
        return false;
    // With no palette there is nothing to realize, so the flag is cleared to spare later calls the
    // work.
    if (graphic->Palette() == 0) {
        graphic->SetPaletteModified(false);
        return false;
    }
    Forms::TCustomForm* form = Forms::GetParentForm(this);
    // The modified flag stays set here, so a later call can try again once the form is active.
    if (!form || !form->Active() || !form->HandleAllocated()) return false;
    // During drawing the request is performed before going on; otherwise it is queued for the
    // form's message loop.
    if (FInDrawBack) form->Perform(Messages::WM_QUERYNEWPALETTE, 0, 0);
    else Windows::PostMessageA(form->Handle(), Messages::WM_QUERYNEWPALETTE, 0, 0);
    graphic->SetPaletteModified(false);
    return true;
}

TRect TZAQButton::PictureRect() {
    // A frame has no aspect to keep and no natural place: it always fills the button.
    return FFit.Sliced() ? TRect{0, 0, ClientWidth(), ClientHeight()} : DestRect();
}

TRect TZAQButton::BackRect(int imageOffset, int rightOffset) {
    const TRect r = PictureRect();
    return {Types::WrapAdd(r.Left, imageOffset), Types::WrapAdd(r.Top, imageOffset), Types::WrapAdd(r.Right, rightOffset),
            Types::WrapAdd(r.Bottom, rightOffset)};
}

Graphics::TGraphic* TZAQButton::DrawnGraphic(const TRect& rect) {
    Graphics::TGraphic* graphic = FShownPicture->Graphic();
    if (!graphic) return nullptr;
    const Graphics::TBitmap* fitted = FFittedPicture.For(*graphic, rect.Width(), rect.Height(), FFit);
    // Drawing does not change a bitmap; Draw is not const only because of the old interface.
    return fitted ? const_cast<Graphics::TBitmap*>(fitted) : graphic;
}

// On a scaled window a fit is made at the device size, so that a smooth stretch or a slice is as
// sharp as the picture allows; drawn into rect, it goes one device pixel for one.
Graphics::TGraphic* TZAQButton::DrawnGraphicOn(Graphics::TCanvas& canvas, const TRect& rect) {
    Graphics::TGraphic* graphic = FShownPicture->Graphic();
    if (!graphic || canvas.Scale().IsOne()) return DrawnGraphic(rect);
    const Types::TWideRect device = canvas.DeviceRect(rect);
    if (device.Width() > INT_MAX || device.Height() > INT_MAX) return DrawnGraphic(rect);
    const Graphics::TBitmap* fitted =
        FFittedPicture.ForDevice(*graphic, rect.Width(), rect.Height(), static_cast<int>(device.Width()),
                                 static_cast<int>(device.Height()), FFit, canvas.Scale());
    return fitted ? const_cast<Graphics::TBitmap*>(fitted) : graphic;
}

Graphics::TPicture* TZAQButton::StatePictureOrDerived(Graphics::TPicture* own, TDerivedState state) {
    if (own && own->Graphic()) return own;
    return FDerivedStates ? FDerivedPictures.For(state, *FPictureNormal, FTransparent) : nullptr;
}

// Called once the derived pictures were cleared.
void TZAQButton::RederiveShownPicture() {
    if (!FShowsDerived) return;
    Graphics::TPicture* again = FDerivedPictures.For(FShownDerived, *FPictureNormal, FTransparent);
    SetPicture(again ? again : FPictureNormal.get());
}

void TZAQButton::SetDerivedStates(bool value) {
    if (value == FDerivedStates) return;
    FDerivedStates = value;
    FDerivedPictures.Clear();
    // A disabled button shows its disabled picture from now on, or no longer.
    if (!Enabled() && !(FPictureDisable && FPictureDisable->Graphic()))
        SetPicture(value && DisablePicture() ? DisablePicture() : FPictureNormal.get());
}

void TZAQButton::SetHitTestThreshold(int value) { FHitTestThreshold = std::clamp(value, 0, 255); }

namespace {
// The source index that a nearest-neighbour stretch of `sourceSize` over `destSize` draws at `at`,
// as the bitmap blitter samples pixel centres.
int NearestSource(std::int64_t at, std::int64_t destSize, std::int64_t sourceSize) {
    return static_cast<int>(((2 * at + 1) * sourceSize - 1) / (2 * destSize));
}
}  // namespace

bool TZAQButton::ShapeContains(int x, int y) {
    if (!FHitTestByPicture) return true;
    Graphics::TGraphic* shown = FShownPicture->Graphic();
    if (!shown || shown->Empty()) return false;
    // The picture where the next paint puts it; while a press is tracked, where the pressed look
    // puts it, whichever look the last move left: the pointer is inside when on the pressed shape.
    const bool pressed = FPressing || Look().Pressed();
    const TRect rect = pressed ? BackRect(FDownImageOffset, FDownImageRightOffset) : BackRect(0, 0);
    if (rect.Width() <= 0 || rect.Height() <= 0 || !rect.Contains({x, y})) return false;
    Graphics::TGraphic* drawn = DrawnGraphic(rect);
    const TPicturePixels pixels = TPicturePixels::Of(*drawn);
    const std::int64_t dx = std::int64_t{x} - rect.Left;
    const std::int64_t dy = std::int64_t{y} - rect.Top;
    return pixels.SolidAt(NearestSource(dx, rect.Width(), pixels.Pixels.Width()),
                          NearestSource(dy, rect.Height(), pixels.Pixels.Height()), FHitTestThreshold);
}

void TZAQButton::DrawBack(int imageOffset, int rightOffset) {
    const bool saved = FInDrawBack;
    FInDrawBack = true;
    try {
        const TRect rect = BackRect(imageOffset, rightOffset);
        Controls::DrawControlPicture(*this, ShownPictureName(), *Canvas(), rect, DrawnGraphicOn(*Canvas(), rect));
    } catch (...) {
        FInDrawBack = saved;
        throw;
    }
    FInDrawBack = saved;
}

void TZAQButton::ProgressReport(System::TObject* sender, Graphics::TProgressStage stage, std::uint8_t percentDone,
                                bool redrawNow, const TRect& r, const System::AnsiString& msg) {
    Progress(sender, stage, percentDone, redrawNow, r, msg);
}

void TZAQButton::Progress(System::TObject*, Graphics::TProgressStage, std::uint8_t, bool redrawNow, const TRect&,
                          const System::AnsiString) {
    if (!redrawNow || !FIncrementalDisplay) return;
    // Paint is called directly when no palette request was made, so progress shows without waiting
    // for a paint message.
    if (DoPaletteChange()) Update();
    else Paint();
}

// An empty picture first gets a bitmap of the button's size, so there is something to draw on.
Graphics::TCanvas* TZAQButton::GetCanvas() {
    if (!FShownPicture->Graphic()) {
        auto bitmap = std::make_unique<Graphics::TBitmap>();
        bitmap->SetWidth(Width());
        bitmap->SetHeight(Height());
        FShownPicture->SetGraphic(bitmap.get());
    }
    // The graphic is read back from the picture because the local bitmap is gone once its block
    // ends. An icon or metafile reaches the throw.
    if (auto* bitmap = dynamic_cast<Graphics::TBitmap*>(FShownPicture->Graphic())) return &bitmap->Canvas();
    throw Sysutils::EInvalidOperation(SImageCanvasNeedsBitmap);
}

}  // namespace Zaqbutton
