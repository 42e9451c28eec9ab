// Painting: the state settled against Enabled, then background or fill, border, the checkerboard of
// a held-down group member, and last glyph and caption through the glyph painter.
#include "ButtonGlyph.h"
#include "ZAQButton.h"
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

void TZAQButton::Paint() {
    Graphics::TCanvas* canvas = Canvas();
    // 1. Settle the state against Enabled.
    if (!Enabled()) {
        FButtonState = bsDisabled;
        FPressing = false;
    } else if (FButtonState == bsDisabled) {
        FButtonState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
    }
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
        const bool showsBorder = pressed || (FHot && FButtonState != bsDisabled) ||
                                 ComponentState().Contains(Classes::csDesigning);
        if (showsBorder) {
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
    paintRect.Top += FCaptionMargin;
    paintRect.Bottom += FCaptionMargin;
    // 9. Glyph and caption.
    FGlyphPainter->Render(canvas, paintRect, glyphOffset, GetText(), FLayout, FMargin, FSpacing, FButtonState,
                          FTransparent, DrawTextBiDiModeFlags(0));
}

}  // namespace Zaqbutton
