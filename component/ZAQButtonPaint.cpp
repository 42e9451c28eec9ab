// Painting: the state settled against Enabled, then background or fill, border, the checkerboard of
// a held-down group member, and last glyph and caption through the glyph painter.
#include "ButtonGlyph.h"
#include "ZAQButton.h"
#include "rtl/Wrapping.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/windows/Windows.h"

namespace Zaqbutton {

namespace {
bool IsPressedLook(TButtonState state) { return state == bsDown || state == bsExclusive; }

unsigned BorderEdge(TButtonState state) {
    return IsPressedLook(state) ? Windows::BDR_SUNKENOUTER : Windows::BDR_RAISEDINNER;
}

unsigned BorderFlags(bool transparent) {
    return transparent ? Windows::BF_RECT : Windows::BF_RECT | Windows::BF_MIDDLE;
}
}  // namespace

TButtonState TZAQButton::SettledState() const {
    if (!Enabled()) return bsDisabled;
    if (FButtonState == bsDisabled) return FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    return FButtonState;
}

// A flat button shows its border only when pressed, hot or designed; without it, an opaque flat
// button is filled with its colour instead of the picture.
bool TZAQButton::ShowsBackground(TButtonState state) const {
    if (!FFlat) return true;
    return FlatBorderShown(state) || FTransparent;
}

bool TZAQButton::FlatBorderShown(TButtonState state) const {
    return IsPressedLook(state) || (FHot && state != bsDisabled) || ComponentState().Contains(Classes::csDesigning);
}

void TZAQButton::Paint() {
    Graphics::TCanvas* canvas = Canvas();
    // 1. Settle the state against Enabled.
    FButtonState = SettledState();
    if (FButtonState == bsDisabled) FPressing = false;
    // 2., 3., 4.
    canvas->SetFont(*Font());
    Types::TRect paintRect{0, 0, Width(), Height()};
    const bool pressed = IsPressedLook(FButtonState);
    const int imageOffset = pressed ? FDownImageOffset : 0;
    const int rightOffset = pressed ? FDownImageRightOffset : 0;
    const bool hasPicture = FShownPicture->Graphic() != nullptr;
    if (!FFlat) {
        // 5. Background and border of a button that is not flat.
        if (hasPicture) DrawBack(imageOffset, rightOffset);
        if (FDefaultBorder)
            Windows::DrawEdge(canvas->Handle(), &paintRect, BorderEdge(FButtonState), BorderFlags(FTransparent));
    } else {
        // 6. A flat button shows a border only when pressed, hot or designed.
        if (FlatBorderShown(FButtonState)) {
            if (hasPicture) DrawBack(imageOffset, rightOffset);
            Windows::DrawEdge(canvas->Handle(), &paintRect, BorderEdge(FButtonState), BorderFlags(FTransparent));
        } else if (!FTransparent) {
            canvas->Brush().SetColor(Color());
            canvas->FillRect(paintRect);
        } else {
            DrawBack(imageOffset, rightOffset);
        }
        Windows::InflateRect(&paintRect, -1, -1);
    }
    // 7. The pressed look.
    Types::TPoint glyphOffset{0, 0};
    if (pressed) {
        if (FButtonState == bsExclusive && (!FFlat || !FHot)) {
            canvas->Brush().SetBitmap(Graphics::AllocPatternBitmap(Graphics::clBtnFace, Graphics::clBtnHighlight));
            canvas->FillRect(paintRect);
            canvas->Brush().SetBitmap(nullptr);
        }
        glyphOffset = {1, 1};
    }
    // 8. The layout area moved by CaptionMargin.
    paintRect.Top = Types::WrapAdd(paintRect.Top, FCaptionMargin);
    paintRect.Bottom = Types::WrapAdd(paintRect.Bottom, FCaptionMargin);
    // 9. Glyph and caption.
    FGlyphPainter->Render(canvas, paintRect, glyphOffset, GetText(), FLayout, FMargin, FSpacing, FButtonState,
                          FTransparent, DrawTextBiDiModeFlags(0));
}

// What the background picture paints over, at the place DrawBack puts it for the state Paint will
// settle on; everything else Paint draws lies on top of it.
bool TZAQButton::OpaqueCover(Graphics::TCover& cover) {
    Graphics::TGraphic* graphic = FShownPicture->Graphic();
    const TButtonState state = SettledState();
    if (!graphic || !ShowsBackground(state)) return false;
    const bool pressed = IsPressedLook(state);
    return graphic->OpaqueCover(BackRect(pressed ? FDownImageOffset : 0, pressed ? FDownImageRightOffset : 0), cover);
}

// Between changes that invalidate the button, its look follows from its state and the picture it
// shows; in the designer every change is an edit, and nothing is kept.
bool TZAQButton::LookKey(Controls::TLookKey& key) const {
    if (ComponentState().Contains(Classes::csDesigning)) return false;
    const Graphics::TGraphic* graphic = FShownPicture->Graphic();
    const auto* bitmap = dynamic_cast<const Graphics::TBitmap*>(graphic);
    // Only a bitmap's pixels can be told apart by identity.
    if (graphic && !bitmap) return false;
    key.State = static_cast<std::uint64_t>(SettledState()) | static_cast<std::uint64_t>(FHot) << 8 |
                static_cast<std::uint64_t>(FDown) << 9 | static_cast<std::uint64_t>(Enabled()) << 10;
    if (bitmap) key.Pixels = bitmap->Image();
    return true;
}

}  // namespace Zaqbutton
