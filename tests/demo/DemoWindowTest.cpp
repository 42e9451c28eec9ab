// The demo's window created headless as the program creates it: its settings, children and stored
// button values, what it shows at rest and under the pointer, clicks, and damaged descriptions.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ButtonGlyph.h"
#include "Unit1.h"
#include "rtl/Exception.h"
#include "rtl/Reader.h"
#include "rtl/Stream.h"
#include "rtl/TextFormParser.h"
#include "vcl/formats/BmpCodec.h"
#include "vcl/formats/JPEGImage.h"
#include "vcl/forms/Application.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/TextEngine.h"
#include "vcl/screen/HeadlessScreen.h"

namespace {

using namespace Zaqbutton;
using Graphics::TPixel;
using Graphics::TPixelImage;
using Types::TPoint;
using Types::TRect;

const std::string SourceDir = ZAQ_SOURCE_DIR;
// The size Form1 is stored with. ZAQButton5 ends at row 737, one past this area, so code that
// reads its pixels must first cut its rectangle to ClientArea.
constexpr TRect ClientArea{0, 0, 1000, 736};

// Sets the alpha bits so that comparisons look at colour alone. Both sides of a comparison must go
// through it, or equal colours with different alpha would count as different.
TPixel Opaque(TPixel p) { return p | Graphics::OpaqueAlpha; }

// The sizes are compared first because the loop reads both images at a's coordinates. Alpha is
// ignored, and two images without pixels count as equal.
bool SamePixels(const TPixelImage& a, const TPixelImage& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (Opaque(a.Pixel(x, y)) != Opaque(b.Pixel(x, y))) return false;
    return true;
}

// The demo's picture files, decoded independently of the window.
enum class TPic { None, P1, P2, P3, P4, P5, P6, Other };

// GoogleTest finds this by argument-dependent lookup and prints the name in a failed comparison.
// The names are indexed by the enumerator's value, so both lists must keep the same order.
void PrintTo(TPic pic, std::ostream* os) {
    static const char* const Names[] = {"None", "P1", "P2", "P3", "P4", "P5", "P6", "Other"};
    *os << Names[static_cast<int>(pic)];
}

bool IsJpeg(TPic pic) { return pic == TPic::P1 || pic == TPic::P2; }

// Each file is decoded once and kept for the whole run. The returned reference stays valid while
// further files are added, because a std::map does not move its entries. A name that does not end
// in .jpg is read as a bitmap, so a picture in a third format needs its own branch here.
const TPixelImage& DecodedFile(const std::string& name) {
    static std::map<std::string, TPixelImage> cache;
    auto found = cache.find(name);
    if (found != cache.end()) return found->second;
    const std::vector<std::uint8_t> bytes = Classes::ReadWholeFile(SourceDir + "/demo/pictures/" + name);
    TPixelImage image = name.ends_with(".jpg") ? Jpeg::DecodeJpeg(bytes.data(), bytes.size())
                                               : Graphics::ReadBmp(bytes.data(), bytes.size()).Image;
    return cache.emplace(name, std::move(image)).first->second;
}

// Call it with P1 to P6 only: None's entry names no file, and Other has no entry in the table.
// ExpectBackground tests for None before it asks.
const TPixelImage& Decoded(TPic pic) {
    static const char* const Files[] = {"", "P1.jpg", "P2.jpg", "P3.bmp", "P4.bmp", "P5.bmp", "P6.bmp"};
    return DecodedFile(Files[static_cast<int>(pic)]);
}

// A graphic that is neither a JPEG nor a bitmap makes the reference cast throw std::bad_cast, so
// Identify checks the class name before it calls this.
const TPixelImage& PixelsOf(Graphics::TGraphic* graphic) {
    if (auto* jpeg = dynamic_cast<Jpeg::TJPEGImage*>(graphic)) return jpeg->Pixels();
    return dynamic_cast<Graphics::TBitmap&>(*graphic).Image();
}

// Which of the demo's pictures a picture holds, told by class and pixels.
TPic Identify(const Graphics::TPicture* picture) {
    Graphics::TGraphic* graphic = picture->Graphic();
    if (!graphic) return TPic::None;
    // The class name comes first in the condition, which keeps PixelsOf from seeing a class it
    // cannot cast. It also tells a bitmap from a JPEG with the same pixels. The first match wins,
    // and a graphic that matches none of the six is reported as Other rather than None.
    for (TPic pic : {TPic::P1, TPic::P2, TPic::P3, TPic::P4, TPic::P5, TPic::P6})
        if (graphic->ClassName() == (IsJpeg(pic) ? "TJPEGImage" : "TBitmap") && SamePixels(PixelsOf(graphic), Decoded(pic)))
            return pic;
    return TPic::Other;
}

// Decodes UTF-8, which must be well formed, since continuation bytes are not checked. The lead
// byte gives the length, and each further byte adds six bits. For EC 9D BC the length is 3 and the
// lead keeps 0xC; the next byte makes 0x31D and the last 0xC77C, the first character of
// ZAQButton1's caption.
std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
        // three and 0x07 for four.
        char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k) ch = (ch << 6) | (utf8[i + k] & 0x3F);
        out.push_back(ch);
        i += length;
    }
    return out;
}

// The demo's text description, parsed once.
const Classes::TFormObject& StoredDescription() {
    // Parsed on the first call and const from then on, since the tests in this process share it. A
    // test that wants to change the description works on a copy.
    static const Classes::TFormObject form = [] {
        const std::vector<std::uint8_t> bytes = Classes::ReadWholeFile(SourceDir + "/demo/Unit1.dfm");
        return Classes::ParseTextForm(std::string(bytes.begin(), bytes.end()));
    }();
    return form;
}

// The reference points into the given form, so writing through it changes what a later
// ReadRootComponent reads. Only direct children are searched, not their own children. A missing
// child or property throws, which fails the test instead of leaving it to damage nothing.
std::vector<std::uint8_t>& PayloadOf(Classes::TFormObject& form, const std::string& child, const std::string& property) {
    for (Classes::TFormObject& object : form.Children)
        if (object.Name == child)
            for (auto& [name, value] : object.Properties)
                if (name == property) return value.Bytes;
    throw std::runtime_error("no " + child + "." + property + " in the description");
}

// The demo window on a fresh headless screen, created as the program creates it.
class TDemoFixture : public ::testing::Test {
protected:
    TDemoFixture() {
        auto screen = std::make_unique<Screens::THeadlessScreen>();
        // The application takes ownership of the screen below, so the fixture keeps a plain
        // pointer to look at window settings and images. The pointer is good as long as this
        // backend stays installed.
        Headless = screen.get();
        Forms::Application->SetScreenBackend(std::move(screen));
        Forms::Application->CreateForm(Form1);
        Form1->Show();
        // Paints the first frame now, so that a test body can read the back buffer before it has
        // sent any input.
        Forms::Application->PaintPendingForms();
    }
    ~TDemoFixture() override {
        delete Form1;
        Form1 = nullptr;
        // The capture is kept outside the form and the fixture. Clearing it keeps a press that a
        // test left unfinished from reaching into the next test.
        Controls::SetCaptureControl(nullptr);
    }

    // Sends one event and paints what it made pending, so the pixels can be read as soon as this
    // returns. The time stamps advance by a second per event, starting at 2000, without any real
    // waiting; a press and its release are therefore a second apart as well.
    void Input(Screens::TInputKind kind, TPoint p) {
        Screens::TInputEvent event;
        event.Kind = kind;
        event.Window = Form1->WindowId();
        event.Pos = p;
        event.TimeMs = ClockMs += 1000;
        Forms::Application->DispatchInput(event);
        Forms::Application->PaintPendingForms();
    }
    void MoveTo(TPoint p) { Input(Screens::TInputKind::MouseMove, p); }

    // Gives null if the named component is of another class, so callers that take the name from a
    // table check the result first.
    static TZAQButton* Button(const std::string& name) {
        return dynamic_cast<TZAQButton*>(Form1->FindComponent(name));
    }
    // A point of the button that the client area shows.
    static TPoint CentreOf(const TZAQButton& b) {
        // The bottom is cut to the client area before halving. For ZAQButton5 this gives x = (320
        // + 673) / 2 = 496 and y = (240 + 736) / 2 = 488, which lies below the ellipse that ends
        // at row 433, so the pointer meets the button and not the shape over it.
        const TRect r = b.BoundsRect();
        return {(r.Left + r.Right) / 2, (r.Top + std::min(r.Bottom, ClientArea.Bottom)) / 2};
    }
    // Takes client coordinates and reads the form's own back buffer, while Shown below reads the
    // image that arrived at the screen. The two agree only after a pending paint has been carried
    // out.
    TPixel At(int x, int y) const { return Opaque(Form1->BackBuffer().Pixel(x, y)); }
    const TPixelImage& Shown() const { return *Headless->WindowImage(Form1->WindowId()); }
    // Image1 stands at the client origin, so client coordinates serve directly as coordinates in
    // the photograph.
    static TPixel PhotoAt(int x, int y) { return Opaque(Decoded(TPic::P1).Pixel(x, y)); }

    // Where glyph and caption stand in the button, as the glyph painter lays them out for it.
    static void LayoutOf(TZAQButton& b, TPoint& glyph, TRect& text) {
        // The bitmap is there for its canvas, on which the caption is measured in the button's
        // font. The results are relative to the button's top left corner. A flat button's area is
        // one pixel smaller on each side, and the caption margin moves the area vertically:
        // ZAQButton5 with -120 is laid out in (0, -120)-(353, 377).
        Graphics::TBitmap surface;
        surface.Canvas().SetFont(*b.Font());
        TRect area{0, 0, b.Width(), b.Height()};
        if (b.Flat()) Types::InflateRect(area, -1, -1);
        Types::OffsetRect(area, 0, b.CaptionMargin());
        b.GlyphPainter()->ComputeLayout(&surface.Canvas(), area, {0, 0}, b.Caption(), b.Layout(), b.Margin(), b.Spacing(),
                                        glyph, text, 0);
    }

    // Probes the background the button shows: points on a grid away from its border, glyph, caption
    // and the ellipse; each must be the picture's pixel, or the photograph where the picture is
    // transparent or absent.
    void ExpectBackground(TZAQButton& b, TPic pic) {
        TPoint glyph;
        TRect text;
        LayoutOf(b, glyph, text);
        const Graphics::TBitmap* source = b.GetGlyph();
        // A glyph bitmap holds its frames side by side and the button shows one of them, so the
        // width is divided by their number. The lower bound of 1 guards the division.
        const TRect glyphRect =
            Types::Bounds(glyph.X, glyph.Y, source->Width() / std::max<int>(1, b.GetNumGlyphs()), source->Height());
        Types::InflateRect(text, 2, 2);
        const TRect shape = Form1->Shape1->BoundsRect();
        const TPixelImage* image = pic == TPic::None ? nullptr : &Decoded(pic);
        const bool keyed = image && !IsJpeg(pic);
        // The key is the colour of the bottom-left pixel, which a bitmap treats as transparent. A
        // JPEG has no such colour and gets 0, which no pixel equals once Opaque has set its alpha
        // bits, so the test against the key below then lets each pixel through.
        const TPixel key = keyed ? Opaque(image->Pixel(0, image->Height() - 1)) : 0;
        int probed = 0, fromPicture = 0;
        // The grid starts two pixels inside the border and takes every fifth pixel. On ZAQButton2,
        // 57 by 33, that is 11 columns by 6 rows, or 66 points before the exclusions.
        for (int y = 2; y < b.Height() - 2; y += 5)
            for (int x = 2; x < b.Width() - 2; x += 5) {
                const TPoint p{b.Left() + x, b.Top() + y};
                if (glyphRect.Contains({x, y}) || text.Contains({x, y}) || shape.Contains(p) ||
                    !ClientArea.Contains(p))
                    continue;
                TPixel expected = PhotoAt(p.X, p.Y);
                // The picture is expected unscaled from the button's top left corner. Past its
                // right or bottom edge, or where it has the key colour, the photograph must show
                // through.
                if (image && x < image->Width() && y < image->Height() && Opaque(image->Pixel(x, y)) != key) {
                    expected = Opaque(image->Pixel(x, y));
                    ++fromPicture;
                }
                ++probed;
                // The first wrong pixel ends the probing, since a misplaced picture would
                // otherwise report hundreds of them.
                if (At(p.X, p.Y) != expected) {
                    ADD_FAILURE() << b.Name() << " at " << x << "," << y << " shows " << std::hex << At(p.X, p.Y)
                                  << " instead of " << expected;
                    return;
                }
            }
        // The exclusions could leave hardly a point to compare, or none from the picture, and the
        // loop would then pass without proving anything. These two lower bounds rule that out.
        EXPECT_GT(probed, 20) << b.Name();
        if (image) {
            EXPECT_GT(fromPicture, probed / 4) << b.Name();
        }
    }

    Screens::THeadlessScreen* Headless = nullptr;
    std::uint32_t ClockMs = 1000;
};

TEST_F(TDemoFixture, TheWindowHasItsStoredSettings) {
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(Forms::Application->MainForm(), Form1);
    EXPECT_EQ(Form1->Owner(), Forms::Application);
    EXPECT_EQ(Form1->Name(), "Form1");
    EXPECT_EQ(Form1->Caption(), "ZAQButton Demo for C++Builder/Delphi");
    EXPECT_EQ((TPoint{Form1->Left(), Form1->Top()}), (TPoint{229, 114}));
    EXPECT_EQ((TPoint{Form1->ClientWidth(), Form1->ClientHeight()}), (TPoint{1000, 736}));
    EXPECT_EQ(Form1->BorderStyle(), Forms::bsSingle);
    EXPECT_EQ(Form1->BorderIcons(), (Forms::TBorderIcons{Forms::biSystemMenu, Forms::biMinimize}));
    EXPECT_EQ(Form1->Color(), Graphics::clBtnFace);
    EXPECT_EQ(Form1->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(Form1->Font()->Height(), -11);
    EXPECT_EQ(Form1->Font()->Color(), Graphics::clWindowText);
    EXPECT_EQ(Form1->Font()->Charset(), Graphics::DEFAULT_CHARSET);
    EXPECT_TRUE(Form1->Font()->Style().Empty());
    EXPECT_FALSE(Form1->OldCreateOrder());
    EXPECT_EQ(Form1->PixelsPerInch(), 96);
    EXPECT_EQ(Form1->TextHeight(), 13);
    EXPECT_TRUE(Form1->DoubleBuffered());
    // What the screen was asked for: the title, the place and a fixed frame that can be minimised.
    const Screens::TWindowSettings* settings = Headless->Settings(Form1->WindowId());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Title, "ZAQButton Demo for C++Builder/Delphi");
    // The place plus the client size: 229 + 1000 = 1229 and 114 + 736 = 850. No room for a frame
    // is added to the rectangle.
    EXPECT_EQ(settings->Bounds, (TRect{229, 114, 1229, 850}));
    EXPECT_TRUE(settings->FixedFrame);
    EXPECT_TRUE(settings->Minimizable);
}

struct TChild {
    const char* Name;
    const char* Class;
    // Left, top, right and bottom, not a width and height. The right and bottom edges lie just
    // outside the control.
    TRect Bounds;
};

TEST_F(TDemoFixture, TheNineChildrenStandInCreationOrder) {
    const TChild children[] = {
        {"Image1", "TImage", {0, 0, 1000, 736}},           {"ZAQButton1", "TZAQButton", {8, 624, 113, 673}},
        {"ZAQButton4", "TZAQButton", {726, 408, 926, 608}}, {"ZAQButton5", "TZAQButton", {320, 240, 673, 737}},
        {"ZAQButton6", "TZAQButton", {136, 624, 241, 673}}, {"Shape1", "TShape", {472, 336, 577, 433}},
        {"ZAQButton2", "TZAQButton", {728, 616, 785, 649}}, {"ZAQButton3", "TZAQButton", {800, 616, 857, 649}},
        {"ZAQButton7", "TZAQButton", {872, 616, 929, 649}},
    };
    const Controls::TControl* fields[] = {Form1->Image1,     Form1->ZAQButton1, Form1->ZAQButton4,
                                          Form1->ZAQButton5, Form1->ZAQButton6, Form1->Shape1,
                                          Form1->ZAQButton2, Form1->ZAQButton3, Form1->ZAQButton7};
    ASSERT_EQ(Form1->ControlCount(), 9);
    ASSERT_EQ(Form1->ComponentCount(), 9);
    // The same object must be found by three routes: as the form's i-th control, as its i-th
    // component and through the field named after it. The order matters on screen too, because
    // later controls are painted over earlier ones; Shape1 has to follow ZAQButton5 to be seen on
    // it.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(children[i].Name);
        Controls::TControl* control = Form1->Controls(i);
        EXPECT_EQ(control->Name(), children[i].Name);
        EXPECT_EQ(control->ClassName(), children[i].Class);
        EXPECT_EQ(control->BoundsRect(), children[i].Bounds);
        EXPECT_EQ(Form1->Components(i), control);
        EXPECT_EQ(fields[i], control);
        EXPECT_EQ(control->Owner(), Form1);
    }
    EXPECT_EQ(Form1->Image1->Align(), Controls::alClient);
    EXPECT_EQ(Identify(Form1->Image1->Picture()), TPic::P1);
    EXPECT_EQ(Form1->Shape1->Shape(), Extctrls::stEllipse);
    EXPECT_EQ(Form1->Shape1->Pen()->Color(), Graphics::clBlack);
    EXPECT_EQ(Form1->Shape1->Pen()->Width(), 1);
    EXPECT_EQ(Form1->Shape1->Brush()->Color(), Graphics::clWhite);
}

struct TFontValues {
    const char* Name;
    int Height;
    Graphics::TColor Color;
    bool Bold;
    bool ParentFont;
};

// The form's own font, as a button with ParentFont set shows it. The values must follow those that
// TheWindowHasItsStoredSettings expects of the form.
constexpr TFontValues FormFont{"MS Sans Serif", -11, Graphics::clWindowText, false, true};

// Normal and Over are the pictures read from the description, while the last three fields are what
// the button shows as the pointer comes and goes. They differ where a picture is absent:
// ZAQButton3 stores P5 and no Over picture, so it goes on showing P5 when hovered.
struct TStoredButton {
    const char* Name;
    const char* Caption;
    bool Flat;
    TFontValues Font;
    const char* Glyph;  // the glyph's file, or "" for none
    TButtonLayout Layout;
    int Margin, NumGlyphs, Spacing;
    TPic Normal, Over;
    int CaptionMargin, DownImageOffset, DownImageRightOffset;
    bool DefaultBorder;
    TPic AtRest, Hovered, AfterLeaving;
};

// Names the row in test output, where GoogleTest would otherwise dump the bytes of the struct.
void PrintTo(const TStoredButton& b, std::ostream* os) { *os << b.Name; }

// Values not stored keep the constructor's: layout glyph-left, margin -1, spacing 4, one frame,
// offsets 1 and 0, the default border.
const TStoredButton StoredButtons[] = {
    {"ZAQButton1", "일반 버턴", false, FormFont, "G1.bmp", blGlyphLeft, -1, 2, 4, TPic::None, TPic::None, 0, 1, 0, true,
     TPic::None, TPic::None, TPic::None},
    {"ZAQButton4", "MouseOver시 배경만", false, {"MS Sans Serif", -12, Graphics::clBlue, true, false}, "G2.bmp",
     blGlyphTop, -1, 1, 20, TPic::None, TPic::P2, 0, 0, 0, true, TPic::None, TPic::P2, TPic::None},
    {"ZAQButton5", "배경있는 버턴", false, {"맑은 고딕", -15, Graphics::clGreen, true, false}, "G3.bmp", blGlyphLeft,
     20, 2, 4, TPic::P3, TPic::P4, -120, 2, -1, false, TPic::P3, TPic::P4, TPic::P3},
    {"ZAQButton6", "일반 버턴", true, FormFont, "G1.bmp", blGlyphLeft, -1, 2, 4, TPic::None, TPic::None, 0, 1, 0, true,
     TPic::None, TPic::None, TPic::None},
    {"ZAQButton2", "버턴1", false, FormFont, "", blGlyphLeft, -1, 2, 4, TPic::P5, TPic::P6, 0, 1, 0, false, TPic::P5,
     TPic::P6, TPic::P5},
    {"ZAQButton3", "버턴2", false, FormFont, "", blGlyphLeft, -1, 2, 4, TPic::P5, TPic::None, 0, 1, 0, false, TPic::P5,
     TPic::P5, TPic::P5},
    {"ZAQButton7", "버턴3", false, FormFont, "", blGlyphLeft, -1, 2, 4, TPic::None, TPic::P6, 0, 1, 0, false,
     TPic::None, TPic::P6, TPic::None},
};

// Each test runs once per row, and each run gets a window of its own from the base fixture, so
// hover state does not pass from one button to the next.
class ButtonTable : public TDemoFixture, public ::testing::WithParamInterface<TStoredButton> {};

TEST_P(ButtonTable, HoldsItsStoredValues) {
    const TStoredButton& e = GetParam();
    TZAQButton* b = Button(e.Name);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Caption(), e.Caption);
    EXPECT_EQ(b->Flat(), e.Flat);
    EXPECT_EQ(b->Font()->Name(), e.Font.Name);
    EXPECT_EQ(b->Font()->Height(), e.Font.Height);
    EXPECT_EQ(b->Font()->Color(), e.Font.Color);
    EXPECT_EQ(b->Font()->Style().Contains(Graphics::fsBold), e.Font.Bold);
    EXPECT_EQ(b->Font()->Charset(), Graphics::DEFAULT_CHARSET);
    EXPECT_EQ(b->ParentFont(), e.Font.ParentFont);
    EXPECT_EQ(b->Layout(), e.Layout);
    EXPECT_EQ(b->Margin(), e.Margin);
    EXPECT_EQ(b->GetNumGlyphs(), e.NumGlyphs);
    EXPECT_EQ(b->Spacing(), e.Spacing);
    EXPECT_EQ(b->CaptionMargin(), e.CaptionMargin);
    EXPECT_EQ(b->DownImageOffset(), e.DownImageOffset);
    EXPECT_EQ(b->DownImageRightOffset(), e.DownImageRightOffset);
    EXPECT_EQ(b->DefaultBorder(), e.DefaultBorder);
    EXPECT_EQ(Identify(b->PictureNormal()), e.Normal);
    EXPECT_EQ(Identify(b->PictureOver()), e.Over);
    EXPECT_EQ(Identify(b->PictureClick()), TPic::None);
    EXPECT_EQ(Identify(b->PictureDisable()), TPic::None);
    if (*e.Glyph) {
        EXPECT_TRUE(SamePixels(b->GetGlyph()->Image(), DecodedFile(e.Glyph)));
    } else {
        EXPECT_TRUE(b->GetGlyph()->Empty());
    }
    // Stored by every button, or never stored.
    EXPECT_EQ(b->Color(), Graphics::clBtnFace);
    EXPECT_EQ(b->Author(), "Written by ZAQ");
    EXPECT_TRUE(b->Enabled());
    EXPECT_TRUE(b->Transparent());
    EXPECT_EQ(b->GroupIndex(), 0);
    EXPECT_FALSE(b->Down());
    EXPECT_FALSE(b->Stretch());
}

TEST_P(ButtonTable, ShowsItsPictureAtRestUnderThePointerAndAfterwards) {
    const TStoredButton& e = GetParam();
    TZAQButton* b = Button(e.Name);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Identify(b->ShownPicture()), e.AtRest);
    ExpectBackground(*b, e.AtRest);

    MoveTo(CentreOf(*b));
    EXPECT_EQ(Identify(b->ShownPicture()), e.Hovered);
    ExpectBackground(*b, e.Hovered);

    // At (2, 2) there is nothing but the photograph, so the pointer leaves the button without
    // entering another one.
    MoveTo({2, 2});
    EXPECT_EQ(Identify(b->ShownPicture()), e.AfterLeaving);
    ExpectBackground(*b, e.AfterLeaving);
}

// The button names serve as test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Demo, ButtonTable, ::testing::ValuesIn(StoredButtons),
                         [](const auto& info) { return std::string(info.param.Name); });

// A program setting a picture at run time through the object the getter hands out.
TEST_F(TDemoFixture, APictureLoadedInPlaceIsShownByTheNextPaint) {
    TZAQButton* b = Button("ZAQButton7");
    ASSERT_NE(b, nullptr);
    // ZAQButton7 has no normal picture in the description, so P5 can come only from this call. The
    // test does not invalidate the button itself: loading into the picture has to make the repaint
    // pending.
    b->PictureNormal()->LoadFromFile(SourceDir + "/demo/pictures/P5.bmp");
    Forms::Application->PaintPendingForms();
    EXPECT_EQ(Identify(b->ShownPicture()), TPic::P5);
    ExpectBackground(*b, TPic::P5);
}

TEST_F(TDemoFixture, ThePhotographFillsTheWindowWithTheEllipseOverTheBigButton) {
    std::vector<TRect> covered;
    // Starts at 1 because control 0 is Image1, which covers the whole client area and would leave
    // no free point.
    for (int i = 1; i < Form1->ControlCount(); ++i) covered.push_back(Form1->Controls(i)->BoundsRect());
    int probed = 0;
    for (int y = 0; y < 736; y += 7)
        for (int x = 0; x < 1000; x += 7) {
            bool free = true;
            for (const TRect& r : covered) free = free && !r.Contains({x, y});
            if (!free) continue;
            ++probed;
            if (At(x, y) != PhotoAt(x, y)) {
                ADD_FAILURE() << "the photograph differs at " << x << "," << y;
                return;
            }
        }
    // The grid has 143 by 106 = 15158 points, and the controls over the photograph take roughly
    // 4700 of them. Adding or enlarging a control can therefore push the count below this bound.
    EXPECT_GT(probed, 10000);
    // The ellipse (472, 336)-(577, 433): white inside, its outline black, drawn over the button's picture.
    EXPECT_EQ(At(524, 384), Graphics::PixelFromRGB(0xFFFFFF));
    // The outline touches the first and last columns of the shape at mid-height. The last one is
    // 576, because the right edge, 577, is exclusive.
    EXPECT_EQ(At(472, 384), Graphics::PixelFromRGB(0x000000));
    EXPECT_EQ(At(576, 384), Graphics::PixelFromRGB(0x000000));
    EXPECT_EQ(Opaque(Shown().Pixel(524, 384)), Graphics::PixelFromRGB(0xFFFFFF));
}

// Controls above may let those below leave out what they paint over; the picture must not change.
TEST_F(TDemoFixture, TheComposedWindowEqualsEachControlPaintedInTurn) {
    auto expectSameAsInTurn = [](const char* state) {
        TPixelImage composed(1000, 736), inTurn(1000, 736);
        Form1->PaintTo(composed, {0, 0}, ClientArea);
        for (int i = 0; i < Form1->ControlCount(); ++i) {
            Controls::TControl* c = Form1->Controls(i);
            // Each control is painted whole at its own place, from the back to the front, with no
            // knowledge of what will cover it. The result is the reference for PaintTo of the
            // form, which may skip hidden parts.
            c->PaintTo(inTurn, {c->Left(), c->Top()}, c->BoundsRect().Intersect(ClientArea));
        }
        EXPECT_TRUE(SamePixels(composed, inTurn)) << state;
    };
    TZAQButton* big = Button("ZAQButton5");
    expectSameAsInTurn("at rest");
    MoveTo(CentreOf(*big));
    expectSameAsInTurn("ZAQButton5 hovered");
    Input(Screens::TInputKind::MouseDown, CentreOf(*big));
    expectSameAsInTurn("ZAQButton5 pressed, its picture moved by its offsets");
    // Ends the press, so the button is not left holding the mouse when the window is destroyed.
    Input(Screens::TInputKind::MouseUp, CentreOf(*big));
}

TEST_F(TDemoFixture, AClickOnEachButtonFiresItsOnClickOnce) {
    struct TCounter : System::TObject {
        std::map<System::TObject*, int> Clicks;
        void Clicked(System::TObject* sender) { ++Clicks[sender]; }
    } counter;
    std::vector<TZAQButton*> buttons;
    for (const TStoredButton& e : StoredButtons) {
        buttons.push_back(Button(e.Name));
        buttons.back()->OnClick = System::TNotifyEvent(&counter, &TCounter::Clicked);
    }
    // The handlers are all attached before the first click, so a click that reaches the wrong
    // button is counted against that button instead of being lost.
    for (TZAQButton* b : buttons) {
        const TPoint p = CentreOf(*b);
        MoveTo(p);
        Input(Screens::TInputKind::MouseDown, p);
        Input(Screens::TInputKind::MouseUp, p);
    }
    for (TZAQButton* b : buttons) EXPECT_EQ(counter.Clicks[b], 1) << b->Name();
    // Looking up a button above adds an entry of 0 if it had none, so this cannot reveal a missing
    // click. It reveals an extra sender: a click reported by anything other than these buttons
    // makes the map larger.
    EXPECT_EQ(counter.Clicks.size(), buttons.size());
}

// The captions are drawn with real glyphs: every character has one in its button's font (or a face
// borrowed for it), and the ink shows at the caption's place.
TEST_F(TDemoFixture, TheKoreanCaptionsAreDrawnWithGlyphs) {
    for (const TStoredButton& e : StoredButtons) {
        TZAQButton* b = Button(e.Name);
        for (char32_t ch : CodePoints(b->Caption()))
            if (ch != U' ') {
                EXPECT_TRUE(Graphics::TTextEngine::Instance().HasGlyphFor(b->Font()->Request(), ch))
                    << e.Name << " U+" << std::hex << static_cast<unsigned>(ch);
            }
    }
    // Ink is recognised by the exact text colour, so blended edge pixels do not count. Black also
    // occurs in the photograph, which is why the check for ZAQButton1 leaves out points where the
    // photograph itself is black.
    struct TInkCheck {
        TZAQButton* Button;
        std::function<bool(TPixel, TPixel)> IsInk;  // drawn pixel, photograph's pixel
    };
    const TPixel green = Graphics::PixelFromRGB(Graphics::ColorToRGB(Graphics::clGreen));
    const TPixel black = Graphics::PixelFromRGB(0);
    const TInkCheck checks[] = {
        {Form1->ZAQButton5, [green](TPixel p, TPixel) { return p == green; }},
        {Form1->ZAQButton1, [black](TPixel p, TPixel photo) { return p == black && photo != black; }},
    };
    for (const TInkCheck& c : checks) {
        TPoint glyph;
        TRect text;
        LayoutOf(*c.Button, glyph, text);
        // Beside the glyph: the caption starts right of it.
        EXPECT_GE(text.Left, glyph.X + c.Button->GetGlyph()->Width() / c.Button->GetNumGlyphs());
        int ink = 0, inkOutside = 0;
        for (int y = 0; y < c.Button->Height(); ++y)
            for (int x = 0; x < c.Button->Width(); ++x) {
                const TPoint p{c.Button->Left() + x, c.Button->Top() + y};
                if (!ClientArea.Contains(p) || !c.IsInk(At(p.X, p.Y), PhotoAt(p.X, p.Y))) continue;
                // The text rectangle is relative to the button, while the pixels were read in
                // client coordinates. Some pixels outside the caption may have the text colour by
                // chance, so the check below asks for fewer than a quarter of the ink rather than
                // none.
                ++(text.Contains({x, y}) ? ink : inkOutside);
            }
        EXPECT_GT(ink, 15) << c.Button->Name();
        EXPECT_LT(inkOutside, ink / 4) << c.Button->Name();
    }
}

// A fresh window read from a changed copy of the description.
class TDamagedDescription : public TDemoFixture {
protected:
    // A copy for each test, so the damage done to it does not reach the shared description.
    Classes::TFormObject Description = StoredDescription();
};

TEST_F(TDamagedDescription, APictureNamingAnUnregisteredClassStaysEmpty) {
    std::vector<std::uint8_t>& payload = PayloadOf(Description, "ZAQButton2", "PictureNormal.Data");
    ASSERT_EQ(std::string(payload.begin() + 1, payload.begin() + 8), "TBitmap");
    // Turns the class name at bytes 1 to 7 into TBitmaX. The length stays the same, so the data
    // after it keeps its place and the unknown name is the only damage.
    payload[7] = 'X';
    TForm1 form(nullptr);
    Classes::ReadRootComponent(Description, &form);
    ASSERT_NE(form.ZAQButton2, nullptr);
    EXPECT_EQ(Identify(form.ZAQButton2->PictureNormal()), TPic::None);
    EXPECT_EQ(Identify(form.ZAQButton2->ShownPicture()), TPic::None);
    // The button's other picture, the next button and the number of children show that reading
    // went on correctly after the picture that was passed over.
    EXPECT_EQ(Identify(form.ZAQButton2->PictureOver()), TPic::P6);
    EXPECT_EQ(Identify(form.ZAQButton3->PictureNormal()), TPic::P5);
    EXPECT_EQ(form.ControlCount(), 9);
}

TEST_F(TDamagedDescription, AJpegWithABrokenHeaderFailsTheReading) {
    std::vector<std::uint8_t>& payload = PayloadOf(Description, "Image1", "Picture.Data");
    ASSERT_EQ(std::string(payload.begin() + 1, payload.begin() + 11), "TJPEGImage");
    // The JPEG data begins at byte 15, after the class name at bytes 1 to 10 and four more bytes.
    // These checks make sure that the byte changed next is the second half of the FF D8 marker.
    ASSERT_EQ(payload[15], 0xFF);
    ASSERT_EQ(payload[16], 0xD8);
    payload[16] = 0x00;  // no start-of-image marker
    TForm1 form(nullptr);
    try {
        Classes::ReadRootComponent(Description, &form);
        ADD_FAILURE() << "read without an error";
    } catch (const Sysutils::Exception& e) {
        // Only the start of the message is compared, which leaves the error number to the decoder.
        EXPECT_NE(std::string(e.what()).find("JPEG error #"), std::string::npos) << e.what();
    }
}

}  // namespace
