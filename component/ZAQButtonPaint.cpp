// Painting: the state settled against Enabled, then background or fill, border, the checkerboard of
// a held-down group member, and last glyph and caption through the glyph painter, all as the
// button's look says.
#include "ButtonGlyph.h"
#include "ZAQButton.h"
#include "rtl/Wrapping.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/windows/Windows.h"

namespace Zaqbutton {

TZAQButtonLook TZAQButton::Look() const {
    return TZAQButtonLook::Of({.Enabled = Enabled(),
                               .ButtonState = FButtonState,
                               .Down = FDown,
                               .GroupIndex = FGroupIndex,
                               .Flat = FFlat,
                               .Transparent = FTransparent,
                               .Hot = FHot,
                               .Designing = ComponentState().Contains(Classes::csDesigning),
                               .DefaultBorder = FDefaultBorder,
                               .DownImageOffset = FDownImageOffset,
                               .DownImageRightOffset = FDownImageRightOffset,
                               .Picture = FShownPicture->Graphic()});
}

void TZAQButton::Paint() {
    Graphics::TCanvas* canvas = Canvas();
    const TZAQButtonLook look = Look();
    // 1. Settle the state against Enabled.
    FButtonState = look.State;
    if (FButtonState == bsDisabled) FPressing = false;
    // 2., 3., 4.
    canvas->SetFont(*Font());
    Types::TRect paintRect{0, 0, Width(), Height()};
    // 5. The background: the picture, or the colour of an opaque flat button without its border.
    if (look.Background == TLookBackground::Picture) {
        DrawBack(look.PictureOffset, look.PictureRightOffset);
    } else if (look.Background == TLookBackground::Fill) {
        canvas->Brush().SetColor(Color());
        canvas->FillRect(paintRect);
    }
    // 6. The border (a flat button shows it only when pressed, hot or designed, and lays out inside it).
    if (look.BorderEdge != 0) Windows::DrawEdge(canvas->Handle(), &paintRect, look.BorderEdge, look.BorderFlags);
    if (look.InsetByBorder) Windows::InflateRect(&paintRect, -1, -1);
    // 7. The pressed look.
    if (look.Checkerboard) {
        canvas->Brush().SetBitmap(Graphics::AllocPatternBitmap(Graphics::clBtnFace, Graphics::clBtnHighlight));
        canvas->FillRect(paintRect);
        canvas->Brush().SetBitmap(nullptr);
    }
    // 8. The layout area moved by CaptionMargin.
    paintRect.Top = Types::WrapAdd(paintRect.Top, FCaptionMargin);
    paintRect.Bottom = Types::WrapAdd(paintRect.Bottom, FCaptionMargin);
    // 9. Glyph and caption.
    FGlyphPainter->Render(canvas, paintRect, look, GetText(), FLayout, FMargin, FSpacing, DrawTextBiDiModeFlags(0));
    if (FocusShown()) PaintFocusRect();
}

// csOpaque follows the picture at rest and Transparent; what the next paint covers also depends on
// the look: pressed, the down offsets may uncover a strip that nothing paints.
bool TZAQButton::IsOpaque() const {
    if (!TGraphicControl::IsOpaque()) return false;
    const TZAQButtonLook look = Look();
    if ((look.BorderFlags & Windows::BF_MIDDLE) != 0 || look.Background == TLookBackground::Fill) return true;
    // OpaqueCover reads the placement only; it is not const because DestRect is not.
    Graphics::TCover cover;
    if (!const_cast<TZAQButton*>(this)->OpaqueCover(cover) || cover.Runs) return false;
    return cover.Area.Left <= 0 && cover.Area.Top <= 0 && cover.Area.Right >= Width() && cover.Area.Bottom >= Height();
}

// What the background picture paints over, where the look puts it; everything else Paint draws lies
// on top of it.
bool TZAQButton::OpaqueCover(Graphics::TCover& cover) {
    const TZAQButtonLook look = Look();
    if (look.Background != TLookBackground::Picture) return false;
    const Types::TRect rect = BackRect(look.PictureOffset, look.PictureRightOffset);
    return DrawnGraphic(rect)->OpaqueCover(rect, cover);
}

// Between changes that invalidate the button, its look follows from its state and the picture it
// shows; in the designer every change is an edit, and nothing is kept.
bool TZAQButton::LookKey(Controls::TLookKey& key) const {
    const TZAQButtonLook look = Look();
    if (look.Designing) return false;
    const auto* bitmap = dynamic_cast<const Graphics::TBitmap*>(look.Picture);
    // Only a bitmap's pixels can be told apart by identity.
    if (look.Picture && !bitmap) return false;
    // The focus rectangle is drawn over the look, so a look kept without it is another look.
    key.State = look.Packed() | static_cast<std::uint64_t>(FocusShown()) << 63;
    if (bitmap) key.Pixels = bitmap->Image();
    return true;
}

}  // namespace Zaqbutton
