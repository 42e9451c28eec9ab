// Picture controls.
#include "vcl/forms/Image.h"

#include <cstring>

#include "rtl/TypeInfo.h"
#include "rtl/WideRect.h"
#include "vcl/controls/ControlPictureDraw.h"
#include "vcl/controls/ControlPublishing.h"
#include "vcl/formats/JPEGImage.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

namespace Extctrls {

namespace {
// Draws a picture into a control's client area and keeps the control's opaque style in step with
// what that drawing covers. DestRect turns the picture size, client size and layout flags into one
// rectangle, which both UpdateOpacity and Paint use, so style and pixels agree. Setters and
// picture changes end in LayoutChanged, which refreshes the style and then asks for a repaint;
// SetBounds refreshes only the style itself.
void PublishImage(const System::TMetaClass& meta) {
    using Typinfo::BooleanType;
    Typinfo::TPublisher<TImage> p(meta);
    for (const char* name : {"Align", "Anchors"}) Controls::PublishStandardProperty(p, name);
    // The default of 0 matches the member's initial false; change the two together.
    p.Ordinal("Center", BooleanType(), &TImage::Center, &TImage::SetCenter).WithDefault(0);
    for (const char* name : {"Constraints", "DragMode", "Enabled", "ParentShowHint"})
        Controls::PublishStandardProperty(p, name);
    p.Object<Graphics::TPicture>("Picture", &TImage::Picture, &TImage::SetPicture);
    Controls::PublishStandardProperty(p, "PopupMenu");
    p.Ordinal("Proportional", BooleanType(), &TImage::Proportional, &TImage::SetProportional).WithDefault(0);
    Controls::PublishStandardProperty(p, "ShowHint");
    p.Ordinal("Stretch", BooleanType(), &TImage::Stretch, &TImage::SetStretch).WithDefault(0);
    p.Ordinal("Transparent", BooleanType(), &TImage::Transparent, &TImage::SetTransparent).WithDefault(0);
    for (const char* name : {"Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        Controls::PublishStandardProperty(p, name);
}
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TImage, Controls::TGraphicControl, "ExtCtrls", PublishImage)

TImage::TImage(Classes::TComponent* owner)
    : Controls::TGraphicControl(owner), FPicture(std::make_unique<Graphics::TPicture>()) {
    FPicture->OnChange = System::TNotifyEvent(this, &TImage::PictureChanged);
    Controls::TControlStyle style = ControlStyle();
    SetControlStyle(style << Controls::csReplicatable);
    // Runs UpdateOpacity, which reads FPicture, so the picture must exist by now.
    SetBounds(0, 0, 105, 105);
}

// FPicture is destroyed after this body, so a late change notice would otherwise reach a
// half-destroyed control.
TImage::~TImage() { FPicture->OnChange = nullptr; }

void TImage::PictureChanged(System::TObject*) {
    // Passing Transparent on changes the graphic, which tells us again.
    if (FChangingPicture) return;
    FChangingPicture = true;
    Graphics::TGraphic* graphic = FPicture->Graphic();
    // The control's flag wins over the graphic's own, also for a newly assigned picture.
    if (graphic && graphic->Transparent() != FTransparent) graphic->SetTransparent(FTransparent);
    FChangingPicture = false;
    LayoutChanged();
}

void TImage::SetStretch(bool value) {
    if (value == FStretch) return;
    FStretch = value;
    LayoutChanged();
}

void TImage::SetCenter(bool value) {
    if (value == FCenter) return;
    FCenter = value;
    LayoutChanged();
}

void TImage::SetProportional(bool value) {
    if (value == FProportional) return;
    FProportional = value;
    LayoutChanged();
}

void TImage::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    // Goes through PictureChanged to reach the graphic; without one, the flag waits for the next
    // picture change.
    PictureChanged(this);
}

void TImage::SetBounds(int left, int top, int width, int height) {
    // The base must take the new size first, since UpdateOpacity reads the client size.
    Controls::TGraphicControl::SetBounds(left, top, width, height);
    UpdateOpacity();
}

void TImage::LayoutChanged() {
    UpdateOpacity();
    Invalidate();
}

Types::TRect TImage::DestRect() const {
    int w = FPicture->Width();
    int h = FPicture->Height();
    const int cw = ClientWidth();
    const int ch = ClientHeight();
    // Proportional alone only shrinks: a 50x50 picture in a 105x105 client stays 50x50, but grows
    // to 105x105 with Stretch.
    if (FStretch || (FProportional && (w > cw || h > ch))) {
        if (FProportional && w > 0 && h > 0) {
            // Fit the longer side first, then the other if it still does not fit.
            const int pw = w, ph = h;
            if (pw > ph) {
                w = cw;
                // Widened because the product can exceed an int. A 200x100 picture in 105x105 gets
                // h = 105 * 100 / 200 = 52.
                h = static_cast<int>(static_cast<long long>(cw) * ph / pw);
                // A 200x150 picture in 100x50 first gives h = 75, too tall, so h = 50 and w = 50 *
                // 200 / 150 = 66.
                if (h > ch) { h = ch; w = static_cast<int>(static_cast<long long>(ch) * pw / ph); }
            } else {
                h = ch;
                w = static_cast<int>(static_cast<long long>(ch) * pw / ph);
                if (w > cw) { w = cw; h = static_cast<int>(static_cast<long long>(cw) * ph / pw); }
            }
        } else {
            // Also taken for a proportional picture with a zero side, which would make the
            // divisions above divide by zero.
            w = cw;
            h = ch;
        }
    }
    Types::TRect rect{0, 0, w, h};
    // A picture larger than the client gets a negative offset: 140 wide in 100 starts at -20,
    // cropping both sides evenly.
    if (FCenter) Types::OffsetRect(rect, Types::WrapSub(cw, w) / 2, Types::WrapSub(ch, h) / 2);
    return rect;
}

namespace {
// Bitmaps that are not transparent and JPEG pictures write every pixel they cover; other kinds
// (PNG, GIF, icons) may blend with what lies beneath.
bool DrawsOpaque(const Graphics::TGraphic& graphic) {
    if (graphic.Empty()) return false;
    if (dynamic_cast<const Jpeg::TJPEGImage*>(&graphic)) return true;
    return dynamic_cast<const Graphics::TBitmap*>(&graphic) && !graphic.Transparent();
}
}  // namespace

void TImage::UpdateOpacity() {
    const Graphics::TGraphic* graphic = FPicture->Graphic();
    const Types::TRect dest = DestRect();
    // A 200x100 picture fitted into 105x105 ends at 52, so the strip below stays bare and the
    // control is not opaque.
    const bool covers = dest.Left <= 0 && dest.Top <= 0 && dest.Right >= ClientWidth() && dest.Bottom >= ClientHeight();
    const bool opaque = graphic && DrawsOpaque(*graphic) && covers;
    Controls::TControlStyle style = ControlStyle();
    if (opaque) style << Controls::csOpaque;
    else style >> Controls::csOpaque;
    SetControlStyle(style);
}

void TImage::Paint() {
    Graphics::TGraphic* graphic = FPicture->Graphic();
    if (!graphic || graphic->Empty()) return;
    const Types::TRect dest = DestRect();
    // The block copy neither scales nor blends, hence the tests for equal size and no
    // transparency; other cases take the general draw.
    const auto* bitmap = dynamic_cast<const Graphics::TBitmap*>(graphic);
    // The block copy knows nothing of covers; with covers the blitter leaves them out.
    if (bitmap && !bitmap->Transparent() && dest.Width() == bitmap->Width() && dest.Height() == bitmap->Height() &&
        !Canvas()->Covers() && Canvas()->Scale().IsOne())
        CopyBitmap(bitmap->Image(), dest);
    else
        Controls::DrawControlPicture(*this, "Picture", *Canvas(), dest, graphic);
}

// Relies on Paint having checked that dest is exactly the source's size; the source offsets are
// not checked again here.
void TImage::CopyBitmap(const Graphics::TPixelImage& source, const Types::TRect& dest) {
    // The same pixels an unscaled, untransparent bitmap draw gives, without the per-row work: rows
    // that span the whole width of both images are copied as one block.
    Graphics::TCanvas& canvas = *Canvas();
    Graphics::TPixelImage* target = canvas.TargetImage();
    if (!target || target->Empty()) return;
    // Moved wide: the rectangle may reach anywhere an int does.
    const Types::TWideRect placed = Types::TWideRect::Moved(dest, canvas.Origin().X, canvas.Origin().Y);
    // Clipping to the target image as well as the canvas clip keeps the copies inside its pixel
    // buffer.
    const Types::TRect visible = placed.Clipped(canvas.Clip().Intersect({0, 0, target->Width(), target->Height()}));
    if (visible.IsEmpty()) return;
    Graphics::TPixel* bits = target->MutableBits();
    const std::size_t targetWidth = static_cast<std::size_t>(target->Width());
    const std::size_t rowBytes = static_cast<std::size_t>(visible.Width()) * sizeof(Graphics::TPixel);
    // Skips source pixels the clip cuts off: placed at -30 and visible from 0, the copy starts at
    // column 30.
    const int sourceX = static_cast<int>(visible.Left - placed.Left);
    const int sourceY = static_cast<int>(visible.Top - placed.Top);
    // dest is as wide as the source, so sourceX is 0 here and whole rows follow one another in
    // both images.
    if (visible.Width() == target->Width() && target->Width() == source.Width()) {
        std::memcpy(bits + static_cast<std::size_t>(visible.Top) * targetWidth, source.Row(sourceY),
                    rowBytes * static_cast<std::size_t>(visible.Height()));
        return;
    }
    for (int y = visible.Top; y < visible.Bottom; ++y)
        std::memcpy(bits + static_cast<std::size_t>(y) * targetWidth + visible.Left,
                    source.Row(sourceY + y - visible.Top) + sourceX, rowBytes);
}

Controls::TAccessibleDescription TImage::DescribeAccessible() const {
    Controls::TAccessibleDescription description = Controls::TGraphicControl::DescribeAccessible();
    description.Role = Controls::TAccessibleRole::Image;
    return description;
}

}  // namespace Extctrls
