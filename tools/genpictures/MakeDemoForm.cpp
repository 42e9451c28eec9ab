// Writes the demo window's stored description (text form syntax) with the pictures embedded:
//   makedfm [PICTURE_DIR=demo/pictures] [OUTPUT=demo/Unit1.dfm]
// Strings: printable ASCII runs in single quotes (quote doubled), everything else as #<code point>.
// Binary properties: upper-case hex, 32 bytes a line, indented two deeper than the property.
#include "FormText.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using formtext::Bytes;
using formtext::FormWriter;
using formtext::frameGlyph;
using formtext::framePicture;
using formtext::readFile;

// Colour, height and face are all that vary between button fonts; writeButton adds the same
// charset and bold style to each. The colour is written raw because it is an identifier such as
// clBlue, while the name goes out as a quoted string. A negative height measures the characters
// without internal leading, as is usual in the VCL.
struct FontDesc {
    std::string color;
    int height;
    std::string name;
};

// Only the values a button stores; empty/absent ones are left out of the form.
struct ButtonDesc {
    std::string name;
    int left, top, width, height;
    std::string caption;
    // Optional rather than a plain bool, so that a stored false can be told from a value that is
    // left out.
    std::optional<bool> flat;
    std::optional<FontDesc> font;
    // File name relative to the picture directory; when it is empty, no Glyph.Data is written and
    // no file is read.
    std::string glyph;
    std::string layout;
    std::optional<int> margin, numGlyphs;
    std::optional<bool> parentFont;
    std::optional<int> spacing;
    std::string pictureNormal, pictureOver;
    std::optional<int> captionMargin, downImageOffset, downImageRightOffset;
    std::optional<bool> defaultBorder;
};

// Chooses the class name stored with an embedded picture from the last four characters of the file
// name. P2.jpg gives TJPEGImage and P3.bmp gives TBitmap, as does any other ending, including
// upper-case .JPG. The length test comes first so that the subtraction cannot wrap on a short
// name.
std::string pictureClass(const std::string& file)
{
    return file.size() > 4 && file.substr(file.size() - 4) == ".jpg" ? "TJPEGImage" : "TBitmap";
}

// Writes one complete child object, so it must be called while the enclosing form is still open.
// Each optional property is tested on its own and none implies another. The properties appear in
// the file in the order of these calls, which is also the order in which a form loader assigns
// them.
void writeButton(FormWriter& w, const ButtonDesc& b, const std::string& dir)
{
    w.begin(b.name, "TZAQButton");
    w.number("Left", b.left);
    w.number("Top", b.top);
    w.number("Width", b.width);
    w.number("Height", b.height);
    w.raw("Color", "clBtnFace");
    w.text("Caption", b.caption);
    if (b.flat)
        w.boolean("Flat", *b.flat);
    if (b.font) {
        w.raw("Font.Charset", "DEFAULT_CHARSET");
        w.raw("Font.Color", b.font->color);
        w.number("Font.Height", b.font->height);
        w.text("Font.Name", b.font->name);
        w.raw("Font.Style", "[fsBold]");
    }
    // A glyph is framed from its bytes alone, whereas the pictures below also pass a class name,
    // because a picture property can hold either a bitmap or a JPEG.
    if (!b.glyph.empty())
        w.binary("Glyph.Data", frameGlyph(readFile(dir + "/" + b.glyph)));
    if (!b.layout.empty())
        w.raw("Layout", b.layout);
    if (b.margin)
        w.number("Margin", *b.margin);
    if (b.numGlyphs)
        w.number("NumGlyphs", *b.numGlyphs);
    if (b.parentFont)
        w.boolean("ParentFont", *b.parentFont);
    if (b.spacing)
        w.number("Spacing", *b.spacing);
    if (!b.pictureNormal.empty())
        w.binary("PictureNormal.Data", framePicture(pictureClass(b.pictureNormal), readFile(dir + "/" + b.pictureNormal)));
    if (!b.pictureOver.empty())
        w.binary("PictureOver.Data", framePicture(pictureClass(b.pictureOver), readFile(dir + "/" + b.pictureOver)));
    w.text("Author", "Written by ZAQ");
    if (b.captionMargin)
        w.number("CaptionMargin", *b.captionMargin);
    if (b.downImageOffset)
        w.number("DownImageOffset", *b.downImageOffset);
    if (b.downImageRightOffset)
        w.number("DownImageRightOffset", *b.downImageRightOffset);
    if (b.defaultBorder)
        w.boolean("DefaultBorder", *b.defaultBorder);
    w.end();
}

// Fills in what every button must have. The empty braces leave the strings empty and the optionals
// unset, so a caller assigns only the extras it wants stored.
ButtonDesc plainButton(const std::string& name, int left, int top, int width, int height, const std::string& caption)
{
    ButtonDesc b{};
    b.name = name;
    b.left = left;
    b.top = top;
    b.width = width;
    b.height = height;
    b.caption = caption;
    return b;
}

// Opens Form1 and leaves it open: the caller adds the child objects and then makes the matching
// end call.
void writeFormHeader(FormWriter& w)
{
    w.begin("Form1", "TForm1");
    w.number("Left", 229);
    w.number("Top", 114);
    w.raw("BorderIcons", "[biSystemMenu, biMinimize]");
    w.raw("BorderStyle", "bsSingle");
    w.text("Caption", "ZAQButton Demo for C++Builder/Delphi");
    w.number("ClientHeight", 736);
    w.number("ClientWidth", 1000);
    w.raw("Color", "clBtnFace");
    w.raw("Font.Charset", "DEFAULT_CHARSET");
    w.raw("Font.Color", "clWindowText");
    // At 96 pixels per inch, 11 pixels come to about 8 points (11 * 72 / 96 = 8.25).
    w.number("Font.Height", -11);
    w.text("Font.Name", "MS Sans Serif");
    w.raw("Font.Style", "[]");
    w.boolean("OldCreateOrder", false);
    w.raw("OnCreate", "FormCreate");
    w.number("PixelsPerInch", 96);
    w.number("TextHeight", 13);
}

// Builds the whole form text in memory, reading each picture as its property is reached. Objects
// are created on loading in the order written here, so the background image has to come before the
// controls that lie over it.
std::string buildForm(const std::string& dir)
{
    FormWriter w;
    writeFormHeader(w);

    w.begin("Image1", "TImage");
    w.number("Left", 0);
    w.number("Top", 0);
    w.number("Width", 1000);
    w.number("Height", 736);
    // alClient makes the image fill the client area; the bounds above match ClientWidth and
    // ClientHeight, so alignment does not change them.
    w.raw("Align", "alClient");
    w.binary("Picture.Data", framePicture("TJPEGImage", readFile(dir + "/P1.jpg")));
    w.end();

    ButtonDesc b1 = plainButton("ZAQButton1", 8, 624, 105, 49, "일반 버턴");
    b1.glyph = "G1.bmp";
    b1.numGlyphs = 2;
    writeButton(w, b1, dir);

    ButtonDesc b4 = plainButton("ZAQButton4", 726, 408, 200, 200, "MouseOver시 배경만");
    b4.font = FontDesc{"clBlue", -12, "MS Sans Serif"};
    b4.glyph = "G2.bmp";
    b4.layout = "blGlyphTop";
    b4.parentFont = false;
    b4.spacing = 20;
    b4.pictureOver = "P2.jpg";
    // A zero is still written, because writeButton tests whether the optional holds a value and
    // not whether that value is nonzero.
    b4.downImageOffset = 0;
    writeButton(w, b4, dir);

    ButtonDesc b5 = plainButton("ZAQButton5", 320, 240, 353, 497, "배경있는 버턴");
    b5.font = FontDesc{"clGreen", -15, "맑은 고딕"};
    b5.glyph = "G3.bmp";
    b5.margin = 20;
    b5.numGlyphs = 2;
    b5.parentFont = false;
    b5.pictureNormal = "P3.bmp";
    b5.pictureOver = "P4.bmp";
    b5.captionMargin = -120;
    b5.downImageOffset = 2;
    b5.downImageRightOffset = -1;
    // An explicit false, which is stored; the buttons that leave this unset get no DefaultBorder
    // line.
    b5.defaultBorder = false;
    writeButton(w, b5, dir);

    ButtonDesc b6 = plainButton("ZAQButton6", 136, 624, 105, 49, "일반 버턴");
    b6.flat = true;
    b6.glyph = "G1.bmp";
    b6.numGlyphs = 2;
    writeButton(w, b6, dir);

    // The ellipse lies wholly inside the rectangle of ZAQButton5: 472 to 577 across and 336 to 433
    // down, against 320 to 673 and 240 to 737.
    w.begin("Shape1", "TShape");
    w.number("Left", 472);
    w.number("Top", 336);
    w.number("Width", 105);
    w.number("Height", 97);
    w.raw("Shape", "stEllipse");
    w.end();

    // The last three buttons share one size and stand 72 pixels apart (728, 800, 872). They cover
    // the picture combinations: both pictures, only the normal one, and only the hover one.
    ButtonDesc b2 = plainButton("ZAQButton2", 728, 616, 57, 33, "버턴1");
    // NumGlyphs is stored even though this button has no glyph, since the two fields are tested
    // separately.
    b2.numGlyphs = 2;
    b2.pictureNormal = "P5.bmp";
    b2.pictureOver = "P6.bmp";
    b2.defaultBorder = false;
    writeButton(w, b2, dir);

    ButtonDesc b3 = plainButton("ZAQButton3", 800, 616, 57, 33, "버턴2");
    b3.numGlyphs = 2;
    b3.pictureNormal = "P5.bmp";
    b3.defaultBorder = false;
    writeButton(w, b3, dir);

    ButtonDesc b7 = plainButton("ZAQButton7", 872, 616, 57, 33, "버턴3");
    b7.numGlyphs = 2;
    b7.pictureOver = "P6.bmp";
    b7.defaultBorder = false;
    writeButton(w, b7, dir);

    // Closes Form1, opened in writeFormHeader; a child written after this would fall outside the
    // form.
    w.end();
    return w.result();
}

} // namespace

// Arguments are positional, so naming an output file means giving the picture directory as well.
// The default paths are relative to the working directory.
int main(int argc, char** argv)
{
    const std::string dir = argc > 1 ? argv[1] : "demo/pictures";
    const std::string output = argc > 2 ? argv[2] : "demo/Unit1.dfm";
    // The form is built inside the callback, so its file reads happen when writeFormFile runs it.
    // Capturing by reference works because dir lives until main returns. The result becomes the
    // exit status.
    return formtext::writeFormFile("makedfm", output, [&] { return buildForm(dir); });
}
