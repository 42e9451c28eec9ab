// The look of a picture button worked out from its state: settled state, background, border,
// checkerboard and the offsets of picture, glyph and caption.
#include "ZAQButtonLook.h"

#include "vcl/windows/Windows.h"

namespace Zaqbutton {

namespace {
TButtonState SettledState(const TZAQButtonLook::TInputs& in) {
    if (!in.Enabled) return bsDisabled;
    if (in.ButtonState == bsDisabled) return in.Down && in.GroupIndex != 0 ? bsExclusive : bsUp;
    return in.ButtonState;
}

// A flat button shows its border only when pressed, hot or designed.
bool FlatBorderShown(const TZAQButtonLook::TInputs& in, TButtonState state) {
    const bool pressed = state == bsDown || state == bsExclusive;
    return pressed || (in.Hot && state != bsDisabled) || in.Designing;
}

// Without its border, an opaque flat button is filled with its colour instead of the picture.
TLookBackground BackgroundOf(const TZAQButtonLook::TInputs& in, bool borderShown) {
    if (in.Flat && !borderShown && !in.Transparent) return TLookBackground::Fill;
    return in.Picture ? TLookBackground::Picture : TLookBackground::Empty;
}
}  // namespace

TZAQButtonLook TZAQButtonLook::Of(const TInputs& in) {
    TZAQButtonLook look;
    look.State = SettledState(in);
    look.Transparent = in.Transparent;
    look.Designing = in.Designing;
    look.Picture = in.Picture;
    const bool pressed = look.Pressed();
    const bool borderShown = in.Flat ? FlatBorderShown(in, look.State) : in.DefaultBorder;
    look.Background = BackgroundOf(in, in.Flat && borderShown);
    if (look.Background == TLookBackground::Picture && pressed) {
        look.PictureOffset = in.DownImageOffset;
        look.PictureRightOffset = in.DownImageRightOffset;
    }
    if (borderShown) {
        look.BorderEdge = pressed ? Windows::BDR_SUNKENOUTER : Windows::BDR_RAISEDINNER;
        look.BorderFlags = in.Transparent ? Windows::BF_RECT : Windows::BF_RECT | Windows::BF_MIDDLE;
    }
    look.InsetByBorder = in.Flat;
    look.Checkerboard = look.State == bsExclusive && (!in.Flat || !in.Hot);
    if (pressed) look.GlyphOffset = {1, 1};
    return look;
}

std::uint64_t TZAQButtonLook::Packed() const {
    return static_cast<std::uint64_t>(State) | static_cast<std::uint64_t>(Background) << 4 |
           static_cast<std::uint64_t>(BorderEdge != 0) << 8 | static_cast<std::uint64_t>(Checkerboard) << 9 |
           static_cast<std::uint64_t>(InsetByBorder) << 10 | static_cast<std::uint64_t>(Transparent) << 11;
}

}  // namespace Zaqbutton
