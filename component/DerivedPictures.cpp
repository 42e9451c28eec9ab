// Deriving the over, click and disabled pictures from the normal one, pixel by pixel, with the
// strength and direction the face colour's brightness calls for.
#include "DerivedPictures.h"

#include <algorithm>

#include "PicturePixels.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Color.h"

namespace Zaqbutton {

using Graphics::TPixel;

namespace {

bool DeriveOnce = true;

constexpr TPixel RGBMask = 0x00FFFFFFu;

int Channel(std::uint32_t value, int shift) { return static_cast<int>((value >> shift) & 0xFF); }

// Luma of an RGB value, 0..255.
int Brightness(int r, int g, int b) { return (r * 299 + g * 587 + b * 114 + 500) / 1000; }

int Mix(int from, int to, int percent) { return from + ((to - from) * percent + (to > from ? 50 : -50)) / 100; }

// How far each state moves a pixel: on a dark face a pressed picture needs more darkening to show,
// and a hovered one less lightening not to glare.
struct TStrength {
    int OverToWhite;
    int ClickToBlack;
    int DisableToFace;
};

TStrength StrengthFor(std::uint32_t faceRGB) {
    const bool darkFace = Brightness(Channel(faceRGB, 0), Channel(faceRGB, 8), Channel(faceRGB, 16)) < 128;
    return darkFace ? TStrength{18, 35, 55} : TStrength{28, 22, 50};
}

}  // namespace

std::uint32_t DerivedPixel(std::uint32_t pixel, TDerivedState state, std::uint32_t faceRGB) {
    const TStrength strength = StrengthFor(faceRGB);
    int r = Channel(pixel, 16), g = Channel(pixel, 8), b = Channel(pixel, 0);
    switch (state) {
        case TDerivedState::Over:
            r = Mix(r, 255, strength.OverToWhite);
            g = Mix(g, 255, strength.OverToWhite);
            b = Mix(b, 255, strength.OverToWhite);
            break;
        case TDerivedState::Click:
            r = Mix(r, 0, strength.ClickToBlack);
            g = Mix(g, 0, strength.ClickToBlack);
            b = Mix(b, 0, strength.ClickToBlack);
            break;
        case TDerivedState::Disable: {
            // Grey first, then faded into the face: lighter on a light face, darker on a dark one.
            const int grey = Brightness(r, g, b);
            r = Mix(grey, Channel(faceRGB, 0), strength.DisableToFace);
            g = Mix(grey, Channel(faceRGB, 8), strength.DisableToFace);
            b = Mix(grey, Channel(faceRGB, 16), strength.DisableToFace);
            break;
        }
    }
    return (pixel & ~RGBMask) | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b);
}

namespace {

// The key of a picture derived from one that has none: no derived pixel is let take it, so that
// the shown copy, keyed when the button is Transparent, leaves nothing out, as the normal one does.
constexpr TPixel NoPixelsKey = 0x00FF00FFu;

// The derived bitmap: key pixels stay the key, and no other pixel is allowed to become it.
std::unique_ptr<Graphics::TBitmap> DerivedBitmap(const TPicturePixels& normal, TDerivedState state) {
    const std::uint32_t face = Graphics::ColorToRGB(Graphics::clBtnFace);
    const bool keyed = normal.Kind == TPixelsKind::Keyed;
    const bool alpha = normal.Kind == TPixelsKind::Alpha;
    const TPixel key = keyed ? Graphics::PixelFromRGB(normal.Key) & RGBMask : NoPixelsKey;
    Graphics::TPixelImage image = normal.Pixels;
    TPixel* bits = image.MutableBits();
    for (std::size_t i = 0, n = static_cast<std::size_t>(image.Width()) * image.Height(); i < n; ++i) {
        if (keyed && (bits[i] & RGBMask) == key) continue;
        TPixel derived = DerivedPixel(bits[i], state, face);
        if (!alpha && (derived & RGBMask) == key) derived ^= 1;
        bits[i] = derived;
    }
    auto bitmap = std::make_unique<Graphics::TBitmap>();
    bitmap->MutableImage() = image;
    if (alpha) bitmap->SetAlphaFormat(Graphics::TAlphaFormat::afDefined);
    else bitmap->SetTransparentColor(static_cast<Graphics::TColor>(Graphics::RGBFromPixel(key)));
    return bitmap;
}

// Derived from the normal graphic as its shown copy keys it: a copy (sharing the pixels) given the
// button's Transparent, so that an unmarked bitmap takes its automatic key there too.
std::unique_ptr<Graphics::TBitmap> DerivedBitmapAsShown(const Graphics::TGraphic& normal, bool transparent,
                                                        TDerivedState state) {
    Graphics::TPicture shown;
    shown.Assign(&normal);
    if (!KeepsItsOwnTransparency(normal)) shown.Graphic()->SetTransparent(transparent);
    return DerivedBitmap(TPicturePixels::Of(*shown.Graphic()), state);
}

}  // namespace

Graphics::TPicture* TDerivedPictures::For(TDerivedState state, const Graphics::TPicture& normal, bool transparent) {
    const Graphics::TGraphic* graphic = normal.Graphic();
    if (!graphic || graphic->Empty()) return nullptr;
    auto& picture = FPictures[static_cast<std::size_t>(state)];
    if (picture && DeriveOnce) return picture.get();
    const std::unique_ptr<Graphics::TBitmap> bitmap = DerivedBitmapAsShown(*graphic, transparent, state);
    if (!picture) picture = std::make_unique<Graphics::TPicture>();
    picture->SetGraphic(bitmap.get());
    return picture.get();
}

void TDerivedPictures::Clear() {
    for (auto& picture : FPictures) picture.reset();
}

bool TDerivedPictures::Holds(const Graphics::TPicture* picture, TDerivedState& state) const {
    for (std::size_t i = 0; i < FPictures.size(); ++i)
        if (picture && FPictures[i].get() == picture) {
            state = static_cast<TDerivedState>(i);
            return true;
        }
    return false;
}

void TDerivedPictures::SetEnabled(bool value) { DeriveOnce = value; }

bool TDerivedPictures::Enabled() { return DeriveOnce; }

}  // namespace Zaqbutton
