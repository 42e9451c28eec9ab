// Writes the gallery window's stored description (text form syntax) with its pictures embedded:
//   makegallerydfm [GALLERY_PICTURES=gallery/pictures] [PHOTO=demo/pictures/P1.jpg] [OUTPUT=gallery/Gallery.dfm]
#include "FormText.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using formtext::FormWriter;
using formtext::framePicture;
using formtext::readFile;

// Widths of the fixed borders in pixels. The order matters, because frameButton fills the struct
// by position: left, top, right, bottom.
struct Slices {
    int left, top, right, bottom;
};

// What a gallery button stores beyond its bounds and caption; unset values keep their defaults.
struct GalleryButton {
    std::string name;
    int left = 0, top = 0, width = 0, height = 0;
    std::string caption;
    std::string picture;  // file in the gallery's pictures
    // Unset means that none of the four SliceMargins properties is written; they are stored
    // together or not at all.
    std::optional<Slices> slices;
    bool tile = false;
    // These flags are plain bools because only true is ever written; false is the same as leaving
    // the property out.
    bool stretch = false, proportional = false, center = false, smooth = false;
    bool derived = false, shaped = false;
    // Also decides whether the button has a font of its own: when empty, the entire font block and
    // ParentFont are omitted.
    std::string fontColor;
    // Zero means no group and is not written.
    int groupIndex = 0;
    bool allowAllUp = false;
    // Name of a handler method. The form class must publish a method with this name, since a VCL
    // form loader looks it up when the form is read.
    std::string onClick;
};

// Writes one button as a child of the form that is currently open. Values that match the struct's
// defaults are skipped, but Caption, Author and DefaultBorder are always written, so a picture
// button without a caption stores an empty string.
void writeButton(FormWriter& w, const GalleryButton& b, const std::string& dir)
{
    w.begin(b.name, "TZAQButton");
    w.number("Left", b.left);
    w.number("Top", b.top);
    w.number("Width", b.width);
    w.number("Height", b.height);
    if (b.allowAllUp)
        w.boolean("AllowAllUp", true);
    w.raw("Color", "clBtnFace");
    if (b.groupIndex)
        w.number("GroupIndex", b.groupIndex);
    w.text("Caption", b.caption);
    // ParentFont is written as false along with the font so that the button keeps this font
    // instead of taking the form's.
    if (!b.fontColor.empty()) {
        w.raw("Font.Charset", "DEFAULT_CHARSET");
        w.raw("Font.Color", b.fontColor);
        w.number("Font.Height", -12);
        w.text("Font.Name", "MS Sans Serif");
        w.raw("Font.Style", "[fsBold]");
        w.boolean("ParentFont", false);
    }
    if (!b.onClick.empty())
        w.raw("OnClick", b.onClick);
    // The class is fixed here, so the gallery's button pictures must be bitmap files; only the
    // photograph is embedded as a JPEG.
    if (!b.picture.empty())
        w.binary("PictureNormal.Data", framePicture("TBitmap", readFile(dir + "/" + b.picture)));
    if (b.stretch)
        w.boolean("Stretch", true);
    if (b.center)
        w.boolean("Center", true);
    if (b.proportional)
        w.boolean("Proportional", true);
    w.text("Author", "Written by ZAQ");
    w.boolean("DefaultBorder", false);
    if (b.smooth)
        w.boolean("Smooth", true);
    if (b.slices) {
        w.number("SliceMargins.Left", b.slices->left);
        w.number("SliceMargins.Top", b.slices->top);
        w.number("SliceMargins.Right", b.slices->right);
        w.number("SliceMargins.Bottom", b.slices->bottom);
    }
    if (b.tile)
        w.raw("SliceMode", "smTile");
    if (b.derived)
        w.boolean("DerivedStates", true);
    if (b.shaped)
        w.boolean("HitTestByPicture", true);
    w.end();
}

// Preset for buttons that share Frame.bmp. With 8-pixel margins the 64 x 24 picture leaves a 48 x
// 8 centre, and on a 200 x 40 button that centre has to cover 184 x 24 while the corners keep
// their size.
GalleryButton frameButton(const std::string& name, int left, int top, int width, int height, const std::string& caption)
{
    GalleryButton b;
    b.name = name;
    b.left = left, b.top = top, b.width = width, b.height = height;
    b.caption = caption;
    b.picture = "Frame.bmp";
    b.slices = Slices{8, 8, 8, 8};
    b.derived = true;
    b.fontColor = "clWhite";
    return b;
}

// Preset for buttons showing a whole picture: no slices, caption or font colour, but derived
// states are on. Callers set scaling and hit testing afterwards.
GalleryButton pictureButton(const std::string& name, int left, int top, int width, int height,
                            const std::string& picture)
{
    GalleryButton b;
    b.name = name;
    b.left = left, b.top = top, b.width = width, b.height = height;
    b.picture = picture;
    b.derived = true;
    return b;
}

// Lays out the gallery and returns its text. The photograph has its own path because it need not
// be in the gallery's picture directory.
std::string buildForm(const std::string& dir, const std::string& photo)
{
    FormWriter w;
    w.begin("GalleryForm", "TGalleryForm");
    w.number("Left", 200);
    w.number("Top", 120);
    w.raw("BorderIcons", "[biSystemMenu, biMinimize]");
    w.raw("BorderStyle", "bsSingle");
    w.text("Caption", "ZAQButton Gallery");
    w.number("ClientHeight", 420);
    w.number("ClientWidth", 680);
    w.raw("Color", "clBtnFace");
    w.raw("Font.Charset", "DEFAULT_CHARSET");
    w.raw("Font.Color", "clBtnText");
    w.number("Font.Height", -11);
    w.text("Font.Name", "MS Sans Serif");
    w.raw("Font.Style", "[]");
    w.number("PixelsPerInch", 96);
    w.number("TextHeight", 13);

    // The photograph covers the top 300 of the 420 client pixels. Buttons with a top of 322 or
    // more therefore stand on the plain form face, and all the others stand on the photograph. It
    // is written first so that it is created before them.
    w.begin("Photo", "TImage");
    w.number("Left", 0);
    w.number("Top", 0);
    w.number("Width", 680);
    w.number("Height", 300);
    w.binary("Picture.Data", framePicture("TJPEGImage", readFile(photo)));
    w.end();

    // One 64 x 24 frame in 8-pixel slices at three sizes, the largest tiled.
    writeButton(w, frameButton("FrameSmall", 16, 16, 96, 28, "Small"), dir);
    // The three frames differ in height but share a centre line at y = 30: 16 + 28 / 2, 10 + 40 /
    // 2 and 2 + 56 / 2. Changing a height means moving the top by half as much to keep them
    // aligned.
    writeButton(w, frameButton("FrameWide", 128, 10, 200, 40, "Nine slices"), dir);
    GalleryButton tiled = frameButton("FrameTiled", 344, 2, 300, 56, "Tiled centre");
    tiled.tile = true;
    writeButton(w, tiled, dir);

    // Alpha over the photograph: at its own size, resampled smoothly, and an emblem.
    GalleryButton glass = pictureButton("Glass", 16, 96, 120, 40, "Glass.bmp");
    glass.caption = "Glass";
    glass.fontColor = "clNavy";
    writeButton(w, glass, dir);
    GalleryButton wideGlass = pictureButton("GlassSmooth", 152, 84, 240, 64, "Glass.bmp");
    wideGlass.caption = "Smooth, stretched";
    wideGlass.fontColor = "clNavy";
    // Compared with the first glass button, this one is twice as wide but only 1.6 times as high
    // (240 x 64 against 120 x 40), so the scaling is uneven.
    wideGlass.stretch = wideGlass.smooth = true;
    writeButton(w, wideGlass, dir);
    writeButton(w, pictureButton("Emblem", 416, 92, 48, 48, "Emblem.bmp"), dir);
    GalleryButton bigEmblem = pictureButton("EmblemSmooth", 488, 72, 96, 96, "Emblem.bmp");
    bigEmblem.stretch = bigEmblem.smooth = true;
    writeButton(w, bigEmblem, dir);

    // Round buttons that react only inside their disc.
    GalleryButton disc = pictureButton("DiscStretched", 16, 196, 80, 80, "DiscBlue.bmp");
    disc.caption = "Go";
    disc.fontColor = "clWhite";
    disc.stretch = disc.smooth = disc.shaped = true;
    writeButton(w, disc, dir);
    GalleryButton small = pictureButton("DiscNatural", 120, 216, 40, 40, "DiscAmber.bmp");
    small.shaped = true;
    writeButton(w, small, dir);
    GalleryButton fitted = pictureButton("DiscFitted", 184, 196, 140, 80, "DiscAmber.bmp");
    // The button is wider than it is high, so keeping proportions matters: a square picture fitted
    // to the height of 80 and centred leaves 30 pixels free on each side of the 140.
    fitted.stretch = fitted.proportional = fitted.center = fitted.smooth = fitted.shaped = true;
    writeButton(w, fitted, dir);

    // Derived states on the face colour, which the scheme changes.
    GalleryButton leaf = pictureButton("Leaf", 16, 330, 80, 48, "Leaf.bmp");
    leaf.center = true;
    writeButton(w, leaf, dir);
    GalleryButton emblem = pictureButton("EmblemOnFace", 120, 322, 64, 64, "Emblem.bmp");
    emblem.center = true;
    writeButton(w, emblem, dir);
    writeButton(w, frameButton("FrameOnFace", 208, 334, 160, 40, "Derived states"), dir);
    GalleryButton scheme = frameButton("SchemeToggle", 400, 334, 200, 40, "Dark scheme");
    // A nonzero group is needed for the property to be written. By the VCL speed button convention
    // it makes the button stay down when clicked, and AllowAllUp lets the only member of a group
    // come up again.
    scheme.groupIndex = 1;
    scheme.allowAllUp = true;
    // Written raw, since an event property holds a method identifier and not a quoted string.
    scheme.onClick = "SchemeToggleClick";
    writeButton(w, scheme, dir);

    // Closes GalleryForm, which has been open since the start so that the photograph and every
    // button nest inside it.
    w.end();
    return w.result();
}

} // namespace

// Takes up to three positional arguments, so setting the output path requires the two before it.
int main(int argc, char** argv)
{
    const std::string dir = argc > 1 ? argv[1] : "gallery/pictures";
    // The default photograph comes from the demo's pictures, so that file must exist before the
    // gallery form can be built with default arguments.
    const std::string photo = argc > 2 ? argv[2] : "demo/pictures/P1.jpg";
    const std::string output = argc > 3 ? argv[3] : "gallery/Gallery.dfm";
    return formtext::writeFormFile("makegallerydfm", output, [&] { return buildForm(dir, photo); });
}
