// Buttons read from form files share the pictures and glyphs whose stored bytes are equal, within a
// form and across forms, and a change to one button's picture leaves the others as read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ButtonFixture.h"
#include "ButtonGlyph.h"
#include "rtl/Reader.h"
#include "rtl/TextFormParser.h"
#include "rtl/Writer.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/DecodedPictures.h"

using namespace Zaqbutton;

namespace {

// The colour depends on the position, so no two neighbouring pixels match. Pixel (3, 3) is made
// from 27, 60 and 77, which is not the black that the second test draws there.
std::unique_ptr<Graphics::TBitmap> Striped(int width, int height) {
    auto bitmap = std::make_unique<Graphics::TBitmap>();
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap->MutableImage().SetPixel(x, y, Graphics::MakePixel(x * 9, y * 20, 77));
    // The pixels were written straight into the image, so the bitmap is told of the change
    // afterwards.
    bitmap->Modified();
    return bitmap;
}

// A form of two buttons whose glyph and normal picture are equal but made apart.
std::string TwoButtonForm() {
    Forms::TForm form(nullptr);
    form.SetName("Form1");
    for (const char* name : {"ZAQButton1", "ZAQButton2"}) {
        auto* b = new TZAQButton(&form);
        b->SetName(name);
        // Striped runs anew for each button, so equal contents come from separate bitmaps, and
        // pixels shared after reading can only come from the reading. The temporary dies at the
        // end of the statement.
        b->SetGlyph(Striped(32, 8).get());
        Graphics::TPicture picture;
        picture.SetGraphic(Striped(30, 12).get());
        b->SetPictureNormal(&picture);
        b->SetParent(&form);
    }
    return Classes::ComponentToText(&form);
}

std::unique_ptr<Forms::TForm> ReadForm(const std::string& text) {
    auto form = std::make_unique<Forms::TForm>(nullptr);
    Classes::ReadRootComponent(Classes::ParseTextForm(text), form.get());
    return form;
}

// The reference points into the button's own bitmap, so the form must outlive it. The name must
// belong to a button whose normal picture holds a bitmap: the reference cast throws for another
// kind of graphic.
const Graphics::TPixelImage& NormalPixels(const Forms::TForm& form, const char* name) {
    const auto* b = dynamic_cast<const TZAQButton*>(form.FindComponent(name));
    return dynamic_cast<const Graphics::TBitmap&>(*b->PictureNormal()->Graphic()).Image();
}

const Graphics::TPixelImage& GlyphPixels(const Forms::TForm& form, const char* name) {
    return dynamic_cast<const TZAQButton*>(form.FindComponent(name))->GetGlyph()->Image();
}

}  // namespace

TEST(SharedPictures, EqualStoredBytesShareWithinAFormAndAcrossForms) {
    const std::string text = TwoButtonForm();
    // Both forms stay alive together, so pixels can be compared across them.
    const auto first = ReadForm(text), second = ReadForm(text);
    EXPECT_TRUE(NormalPixels(*first, "ZAQButton1").SharesPixelsWith(NormalPixels(*first, "ZAQButton2")));
    EXPECT_TRUE(NormalPixels(*first, "ZAQButton1").SharesPixelsWith(NormalPixels(*second, "ZAQButton1")));
    // Crosses both the form and the button: the second button's glyph in one form against the
    // first button's in the other.
    EXPECT_TRUE(GlyphPixels(*first, "ZAQButton2").SharesPixelsWith(GlyphPixels(*second, "ZAQButton1")));
    // Read apart, the forms are the same all the same.
    Graphics::TDecodedPictures::SetEnabled(false);
    // The switch is static and so outlives this test. It is off for this one read and goes back on
    // before anything else is read.
    const auto plain = ReadForm(text);
    Graphics::TDecodedPictures::SetEnabled(true);
    EXPECT_FALSE(NormalPixels(*plain, "ZAQButton1").SharesPixelsWith(NormalPixels(*first, "ZAQButton1")));
    EXPECT_EQ(Classes::ComponentToText(plain.get()), Classes::ComponentToText(second.get()));
}

TEST(SharedPictures, DrawingOnOneButtonsPictureLeavesTheOthersAsRead) {
    const std::string text = TwoButtonForm();
    const auto form = ReadForm(text);
    auto* changed = dynamic_cast<TZAQButton*>(form->FindComponent("ZAQButton1"));
    // Taken by value before the drawing, so it can't follow a change to shared pixels.
    const Graphics::TPixel before = NormalPixels(*form, "ZAQButton2").Pixel(3, 3);
    changed->PictureNormal()->Bitmap()->Canvas().Pixel(3, 3, Graphics::clBlack);
    changed->GetGlyph()->Canvas().Pixel(3, 3, Graphics::clBlack);
    EXPECT_EQ(NormalPixels(*form, "ZAQButton1").Pixel(3, 3), Graphics::MakePixel(0, 0, 0));
    EXPECT_EQ(NormalPixels(*form, "ZAQButton2").Pixel(3, 3), before);
    EXPECT_NE(GlyphPixels(*form, "ZAQButton2").Pixel(3, 3), Graphics::MakePixel(0, 0, 0));
    // The text is read afresh after the drawing. Had the black pixel reached the pixels kept for
    // sharing, the new form would write different picture data.
    EXPECT_EQ(Classes::ComponentToText(ReadForm(text).get()), text);
}
