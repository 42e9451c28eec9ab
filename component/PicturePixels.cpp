// Reading a picture's pixels by its kind: bitmaps, PNG, icons and JPEG hold them; other kinds are
// drawn once onto transparent black.
#include "PicturePixels.h"

#include "vcl/formats/JPEGImage.h"
#include "vcl/formats/PngImage.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/Metafile.h"
#include "vcl/graphics/Resample.h"

namespace Zaqbutton {

using Graphics::TPixelImage;

namespace {
// Reads a graphic that exposes no pixels by letting it draw itself at its natural size into a
// temporary bitmap. The returned image shares or holds those pixels on its own, so it outlives the
// bitmap.
TPixelImage Captured(Graphics::TGraphic& graphic) {
    Graphics::TBitmap target;
    target.SetSize(graphic.Width(), graphic.Height());
    // Has to come before Draw: what the graphic leaves unpainted then keeps alpha 0, which is why
    // Of can report the result as Alpha.
    target.MutableImage().Fill(0);
    graphic.Draw(target.Canvas(), Types::Rect(0, 0, graphic.Width(), graphic.Height()));
    return target.Image();
}
}  // namespace

TPicturePixels TPicturePixels::Of(Graphics::TGraphic& graphic) {
    TPicturePixels source;
    if (auto* bitmap = dynamic_cast<Graphics::TBitmap*>(&graphic)) {
        source.Pixels = bitmap->Image();
        // Tested before Transparent, so a bitmap that has both is read by its alpha and its key
        // colour is ignored.
        if (bitmap->AlphaFormat() == Graphics::TAlphaFormat::afDefined) {
            source.Kind = TPixelsKind::Alpha;
        } else if (bitmap->Transparent()) {
            source.Kind = TPixelsKind::Keyed;
            // TransparentColor can name a system colour; the key must be a plain RGB value to be
            // compared with pixels.
            source.Key = Graphics::ColorToRGB(bitmap->TransparentColor());
        }
    } else if (auto* png = dynamic_cast<Pngimage::TPngImage*>(&graphic)) {
        source.Pixels = png->Pixels();
        source.Kind = TPixelsKind::Alpha;
    } else if (auto* icon = dynamic_cast<Graphics::TIcon*>(&graphic)) {
        source.Pixels = icon->Image();
        source.Kind = TPixelsKind::Alpha;
    } else if (auto* jpeg = dynamic_cast<Jpeg::TJPEGImage*>(&graphic)) {
        // Kind stays Opaque, its initial value, since JPEG carries no transparency.
        source.Pixels = jpeg->Pixels();
    } else {
        source.Pixels = Captured(graphic);
        source.Kind = TPixelsKind::Alpha;
        source.ByGraphic = true;
    }
    // A captured image is a new buffer on each call, so its address could never match an earlier
    // one; the graphic's address can. That address stays the same when the graphic's content
    // changes, so ByGraphic tells users of the identity to drop it themselves.
    source.Identity = source.ByGraphic ? static_cast<const void*>(&graphic) : source.Pixels.Bits();
    return source;
}

// The four kinds here must stay the ones Of reads without Captured; a kind added to one belongs in
// the other.
bool TPicturePixels::HeldDirectly(const Graphics::TGraphic& graphic) {
    return dynamic_cast<const Graphics::TBitmap*>(&graphic) || dynamic_cast<const Pngimage::TPngImage*>(&graphic) ||
           dynamic_cast<const Graphics::TIcon*>(&graphic) || dynamic_cast<const Jpeg::TJPEGImage*>(&graphic);
}

bool TPicturePixels::SolidAt(int x, int y, int alphaThreshold) const {
    // Points outside are never solid, so an empty picture has no solid point.
    if (x < 0 || y < 0 || x >= Pixels.Width() || y >= Pixels.Height()) return false;
    const Graphics::TPixel p = Pixels.Pixel(x, y);
    switch (Kind) {
        case TPixelsKind::Opaque: return true;
        // The key is converted to pixel channel order first, and the top byte is masked off on
        // both sides so that alpha cannot spoil the match.
        case TPixelsKind::Keyed: return (p & 0xFFFFFFu) != (Graphics::PixelFromRGB(Key) & 0xFFFFFFu);
        case TPixelsKind::Alpha: break;
    }
    // With a threshold of 128, alpha 127 is a hole and 128 is solid. A threshold of 0 makes every
    // pixel inside solid, one above 255 none.
    return static_cast<int>(p >> 24) >= alphaThreshold;
}

TPixelImage TPicturePixels::StraightAlpha() const {
    switch (Kind) {
        case TPixelsKind::Keyed: return Graphics::KeyToAlpha(Pixels, Key);
        case TPixelsKind::Opaque: return Graphics::MadeOpaque(Pixels);
        case TPixelsKind::Alpha: break;
    }
    return Pixels;
}

bool KeepsItsOwnTransparency(const Graphics::TGraphic& graphic) {
    return graphic.InheritsFrom(&Graphics::TMetafile::StaticClass()) || graphic.InheritsFrom(&Graphics::TIcon::StaticClass());
}

}  // namespace Zaqbutton
