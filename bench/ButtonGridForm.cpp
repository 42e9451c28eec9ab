// The grid form's text: each picture set is encoded once and its hex repeated for the buttons that use it.
#include "ButtonGridForm.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "rtl/Stream.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Brush.h"
#include "vcl/graphics/Canvas.h"

namespace Bench {

namespace {

// A 16-colour bitmap keeps the text of 10000 buttons at tens of megabytes.
std::vector<std::uint8_t> PatternFile(int width, int height, int bands, Graphics::TColor first, Graphics::TColor second) {
    Graphics::TBitmap bitmap;
    bitmap.SetPixelFormat(Graphics::TPixelFormat::pf4bit);
    bitmap.SetSize(width, height);
    // Integer division gives every band the same width: a 64-pixel glyph in 4 bands gets 16
    // columns per band, and the 76-pixel picture in 2 bands gets 38.
    const int bandWidth = width / bands;
    for (int band = 0; band < bands; ++band) {
        // Even bands take the first colour and odd ones the second, so neighbours always differ.
        bitmap.Canvas().Brush().SetColor(band % 2 ? second : first);
        bitmap.Canvas().FillRect({band * bandWidth, 0, (band + 1) * bandWidth, height});
    }
    Classes::TMemoryStream file;
    bitmap.SaveToStream(file);
    return file.Bytes();
}

// A graphic's stored data: the file's length (little-endian), then the file.
std::vector<std::uint8_t> GraphicData(const std::vector<std::uint8_t>& file) {
    const auto length = static_cast<std::uint32_t>(file.size());
    std::vector<std::uint8_t> data(4 + file.size());
    // Shifting out the low byte first fixes the order whatever the machine's own: a length of 300
    // (0x12C) is stored as 2C 01 00 00.
    for (int i = 0; i < 4; ++i) data[i] = static_cast<std::uint8_t>(length >> (8 * i));
    std::copy(file.begin(), file.end(), data.begin() + 4);
    return data;
}

// A picture's stored data: its graphic's class name, then the graphic's data.
std::vector<std::uint8_t> PictureData(const std::string& className, const std::vector<std::uint8_t>& file) {
    const std::vector<std::uint8_t> graphic = GraphicData(file);
    std::vector<std::uint8_t> data(1 + className.size() + graphic.size());
    // The name's length takes a single byte, so a name may have at most 255 characters; "TBitmap"
    // is stored as 7 and then its letters, with no terminator.
    data[0] = static_cast<std::uint8_t>(className.size());
    std::copy(className.begin(), className.end(), data.begin() + 1);
    std::copy(graphic.begin(), graphic.end(), data.begin() + 1 + static_cast<std::ptrdiff_t>(className.size()));
    return data;
}

// "{" hex lines "}" indented under a property, as the form writer lays binary data out.
std::string HexBlock(const std::vector<std::uint8_t>& data) {
    static const char digits[] = "0123456789ABCDEF";
    constexpr std::size_t bytesPerLine = 32;
    std::string text = "{";
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The break comes before bytes 0, 32, 64 and so on, so 33 bytes make two lines, the
        // closing brace follows the last digit directly, and empty data gives "{}".
        if (i % bytesPerLine == 0) text += "\n      ";
        text += digits[data[i] >> 4];
        text += digits[data[i] & 15];
    }
    return text + "}";
}

// Finished hex blocks, braces included, that AppendButton can paste after a property's "=" without
// encoding anything again.
struct TGridPictures {
    std::string Glyph;
    std::string Normal;
    std::string Over;
};

TGridPictures MakePictures(int set) {
    using namespace Graphics;
    constexpr int width = TButtonGrid::ButtonWidth, height = TButtonGrid::ButtonHeight;
    // Sets differ in their stripes, so that no two sets store the same bytes.
    const int bands = 2 + set;
    // Four glyph frames: up, disabled, down, exclusive.
    const auto glyph = PatternFile(64, 16, 4 * (set + 1), clRed, clLime);
    const auto normal = PatternFile(width, height, bands, clSilver, clGray);
    const auto over = PatternFile(width, height, bands, clAqua, clNavy);
    // The glyph is stored as bare graphic data, while the other two carry the class name in front.
    return TGridPictures{HexBlock(GraphicData(glyph)), HexBlock(PictureData("TBitmap", normal)),
                         HexBlock(PictureData("TBitmap", over))};
}

// Expects a set from 0 to PictureSets - 1 and does not check it. The reference stays valid for
// later calls, as the vector is never changed once built.
const TGridPictures& Pictures(int set) {
    // The first call builds all the sets, whichever one it asks for; the loop's own variable hides
    // the parameter.
    static const std::vector<TGridPictures> pictures = [] {
        std::vector<TGridPictures> sets;
        for (int set = 0; set < TButtonGrid::PictureSets; ++set) sets.push_back(MakePictures(set));
        return sets;
    }();
    return pictures[static_cast<std::size_t>(set)];
}

// Fills the grid row by row from a zero-based index: 13 is column 1 of row 1, so its origin is 4 +
// 80 = 84 across and 4 + 30 = 34 down.
Types::TPoint ButtonOrigin(int index) {
    return {TButtonGrid::Margin + index % TButtonGrid::Columns * TButtonGrid::PitchX,
            TButtonGrid::Margin + index / TButtonGrid::Columns * TButtonGrid::PitchY};
}

// The index counts from 0 but names and captions from 1: with 3 sets, index 4 writes ZAQButton5
// with the pictures of set 1. pictureSets must be at least 1, as it is a divisor here.
void AppendButton(std::string& text, int index, int pictureSets) {
    const TGridPictures& pictures = Pictures(index % pictureSets);
    const Types::TPoint origin = ButtonOrigin(index);
    const std::string number = std::to_string(index + 1);
    text += "  object ZAQButton" + number + ": TZAQButton\n";
    text += "    Left = " + std::to_string(origin.X) + "\n";
    text += "    Top = " + std::to_string(origin.Y) + "\n";
    text += "    Width = " + std::to_string(TButtonGrid::ButtonWidth) + "\n";
    text += "    Height = " + std::to_string(TButtonGrid::ButtonHeight) + "\n";
    text += "    Caption = 'Button " + number + "'\n";
    text += "    Glyph.Data = " + pictures.Glyph + "\n";
    // Must agree with the glyph's bitmap, whose 64 columns hold four frames of 16.
    text += "    NumGlyphs = 4\n";
    text += "    PictureNormal.Data = " + pictures.Normal + "\n";
    text += "    PictureOver.Data = " + pictures.Over + "\n";
    text += "  end\n";
}

}  // namespace

std::string ButtonGridFormText(int buttons, int pictureSets) {
    std::string text = "object ButtonGrid: TForm\n";
    text += "  ClientHeight = " + std::to_string(TButtonGrid::ClientHeight) + "\n";
    text += "  ClientWidth = " + std::to_string(TButtonGrid::ClientWidth) + "\n";
    text += "  Color = clBtnFace\n";
    // With no buttons the loop adds nothing and the text is still a complete form.
    for (int i = 0; i < buttons; ++i) AppendButton(text, i, pictureSets);
    return text + "end\n";
}

// Starts from the same origin as the form's text, so a pointer event sent here lands on that
// button: index 0 gives 4 + 38 = 42 across and 4 + 13 = 17 down.
Types::TPoint ButtonCentre(int index) {
    const Types::TPoint origin = ButtonOrigin(index);
    return {origin.X + TButtonGrid::ButtonWidth / 2, origin.Y + TButtonGrid::ButtonHeight / 2};
}

}  // namespace Bench
