// Painting: invalid regions, what gets painted for them, what the screen is shown, and the
// standard picture and shape controls.
#include <gtest/gtest.h>

#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "controls/RecordingControl.h"
#include "formats/FormatTestSupport.h"
#include "forms/FormFixture.h"
#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "vcl/formats/JPEGImage.h"
#include "vcl/forms/Image.h"
#include "vcl/forms/Shape.h"
#include "vcl/graphics/Bitmap.h"

namespace {

using Graphics::PixelFromRGB;
using Graphics::TPixel;
using Testing::TRecordingControl;

struct TPaintFixture : Testing::TFormFixture {
    // Takes a position and a size. Nothing is painted until the caller paints, so setting the
    // colour last is early enough for the first painting.
    TRecordingControl* Make(int x, int y, int w, int h, Graphics::TColor color) {
        auto* control = new TRecordingControl(Form.get());
        control->SetParent(Form.get());
        control->SetBounds(x, y, w, h);
        control->PaintColor = color;
        return control;
    }
    // Reads the form's back buffer; what reached the window is read through Shown instead.
    TPixel At(int x, int y) const { return Form->BackBuffer().Pixel(x, y); }
    void Scribble() {
        // Marks the whole back buffer, so that whatever a repaint leaves alone stays marked.
        auto& image = const_cast<Graphics::TPixelImage&>(Form->BackBuffer());
        image.Fill(Mark);
    }
    // Must differ from the colours the tests paint, or an untouched pixel could not be told from a
    // repainted one.
    static constexpr TPixel Mark = 0xFF123456u;
};

TEST_F(TPaintFixture, ShowingPaintsTheFormColourAndEveryControlInOrder) {
    TRecordingControl* below = Make(10, 10, 30, 30, Graphics::clRed);
    TRecordingControl* above = Make(20, 20, 30, 30, Graphics::clBlue);
    Forms::Application->PaintPendingForms();
    // The button face is a system colour, so it has to be resolved to RGB before it can be
    // compared as a pixel.
    EXPECT_EQ(At(0, 0), PixelFromRGB(Graphics::ColorToRGB(Graphics::clBtnFace)));
    EXPECT_EQ(At(12, 12), PixelFromRGB(Graphics::clRed));
    // This point lies in both controls, so it shows that the one added later is painted on top.
    // The check after it shows that the result also reached the window.
    EXPECT_EQ(At(25, 25), PixelFromRGB(Graphics::clBlue));
    EXPECT_EQ(Shown().Pixel(25, 25), PixelFromRGB(Graphics::clBlue));
    // The region is painted band by band, so a control may be asked once for each band it meets.
    EXPECT_GE(below->Paints, 1);
    EXPECT_GE(above->Paints, 1);
    EXPECT_FALSE(Form->HasPendingPaint());
}

TEST_F(TPaintFixture, ARepaintTouchesOnlyTheInvalidArea) {
    TRecordingControl* inside = Make(10, 10, 20, 20, Graphics::clRed);
    TRecordingControl* outside = Make(100, 100, 20, 20, Graphics::clGreen);
    TRecordingControl* overlapping = Make(25, 25, 20, 20, Graphics::clBlue);
    Forms::Application->PaintPendingForms();
    // The mark comes after the first painting, so whatever differs from it later was written by
    // the single repaint below.
    Scribble();
    const int presentsBefore = Headless->PresentCount(Form->WindowId());
    const int insideBefore = inside->Paints, outsideBefore = outside->Paints, overlappingBefore = overlapping->Paints;

    inside->Repaint();

    EXPECT_EQ(inside->Paints, insideBefore + 1);
    EXPECT_EQ(outside->Paints, outsideBefore);
    EXPECT_EQ(overlapping->Paints, overlappingBefore + 1);
    // The overlapping control was painted only where it covers the invalid area.
    EXPECT_EQ(overlapping->PaintClips.back(), (Types::TRect{0, 0, 5, 5}));
    EXPECT_EQ(At(10, 10), PixelFromRGB(Graphics::clRed));
    EXPECT_EQ(At(27, 27), PixelFromRGB(Graphics::clBlue));
    // The first three points lie just outside the repainted square, whose right and bottom edges
    // are exclusive. (35, 35) is inside the overlapping control but outside the invalid area, so
    // it must stay marked too.
    for (auto [x, y] : {std::pair{9, 10}, {30, 10}, {10, 30}, {35, 35}, {110, 110}, {0, 0}})
        EXPECT_EQ(At(x, y), Mark) << x << "," << y;
    EXPECT_EQ(Headless->PresentCount(Form->WindowId()), presentsBefore + 1);
    EXPECT_EQ(Headless->LastPresented(Form->WindowId()), (std::vector<Types::TRect>{{10, 10, 30, 30}}));
}

TEST_F(TPaintFixture, InvalidAreasCollectUntilTheNextPaint) {
    TRecordingControl* a = Make(0, 0, 10, 10, Graphics::clRed);
    TRecordingControl* b = Make(50, 50, 10, 10, Graphics::clRed);
    TRecordingControl* c = Make(100, 0, 10, 10, Graphics::clRed);
    Forms::Application->PaintPendingForms();
    a->Invalidate();
    b->Invalidate();
    // Invalidating the same control again adds no area: two rectangles remain pending, and a is
    // painted once more like b, not twice.
    a->Invalidate();
    EXPECT_EQ(Form->PendingRects().size(), 2u);
    Forms::Application->PaintPendingForms();
    EXPECT_EQ(a->Paints, 2);
    EXPECT_EQ(b->Paints, 2);
    EXPECT_EQ(c->Paints, 1);
}

TEST_F(TPaintFixture, HiddenMovedAndRemovedControlsLeaveTheFormColourBehind) {
    const TPixel face = PixelFromRGB(Graphics::ColorToRGB(Graphics::clBtnFace));
    TRecordingControl* hidden = Make(0, 0, 10, 10, Graphics::clRed);
    TRecordingControl* moved = Make(20, 0, 10, 10, Graphics::clRed);
    TRecordingControl* removed = Make(40, 0, 10, 10, Graphics::clRed);
    Forms::Application->PaintPendingForms();
    hidden->SetVisible(false);
    // Moves from 20 to 60, so x = 25 tests the place it left and x = 65 the place it went to.
    moved->SetLeft(60);
    // Taking away the parent removes the control from the form's picture but does not free it,
    // hence the delete at the end.
    removed->SetParent(nullptr);
    Forms::Application->PaintPendingForms();
    EXPECT_EQ(At(5, 5), face);
    EXPECT_EQ(At(25, 5), face);
    EXPECT_EQ(At(65, 5), PixelFromRGB(Graphics::clRed));
    EXPECT_EQ(At(45, 5), face);
    delete removed;
}

TEST_F(TPaintFixture, ControlsUnderAnOpaqueControlThatCoversTheAreaAreNotPainted) {
    TRecordingControl* beneath = Make(10, 10, 20, 20, Graphics::clRed);
    TRecordingControl* cover = Make(0, 0, 50, 50, Graphics::clBlue);
    cover->SetControlStyle(cover->ControlStyle() + Controls::TControlStyle{Controls::csOpaque});
    Forms::Application->PaintPendingForms();
    // The cover hides the whole lower control, so that one is skipped even in the very first
    // painting. Without the opaque style a repaint of the cover has to paint it again as
    // background.
    EXPECT_EQ(beneath->Paints, 0);
    EXPECT_EQ(At(15, 15), PixelFromRGB(Graphics::clBlue));
    // Transparent controls get what lies beneath first.
    cover->SetControlStyle(cover->ControlStyle() - Controls::TControlStyle{Controls::csOpaque});
    cover->Repaint();
    EXPECT_EQ(beneath->Paints, 1);
}

TEST_F(TPaintFixture, RepaintWithoutAWindowOnlyInvalidates) {
    Forms::TForm hidden(nullptr);
    auto* control = new TRecordingControl(&hidden);
    control->SetParent(&hidden);
    control->SetBounds(0, 0, 10, 10);
    // With no window to paint to, the request stays pending in the form. Showing the form later
    // uses it up with a single painting.
    control->Repaint();
    EXPECT_EQ(control->Paints, 0);
    EXPECT_TRUE(hidden.HasPendingPaint());
    hidden.Show();
    Forms::Application->PaintPendingForms();
    EXPECT_EQ(control->Paints, 1);
}

TEST_F(TPaintFixture, AFailingPaintIsReportedAndTheOthersStillPaint) {
    struct TBroken : TRecordingControl {
        using TRecordingControl::TRecordingControl;
        // Thrown from inside the paint, so the form's painting has to catch it, report it and go
        // on with the next control.
        void Paint() override { throw Sysutils::EInvalidGraphic("broken on purpose"); }
    };
    auto* broken = new TBroken(Form.get());
    broken->SetParent(Form.get());
    broken->SetBounds(0, 0, 10, 10);
    TRecordingControl* fine = Make(5, 5, 10, 10, Graphics::clRed);
    std::string reported;
    // The event needs an object and one of its methods, so the text is passed out through a small
    // object on the stack.
    struct TSink : System::TObject {
        std::string* Target;
        void Report(System::TObject*, const std::exception& e) { *Target = e.what(); }
    } sink;
    sink.Target = &reported;
    Forms::Application->OnException = Forms::TExceptionEvent(&sink, &TSink::Report);
    Forms::Application->PaintPendingForms();
    // The sink is a local, so the handler must be taken off before the sink goes out of scope.
    Forms::Application->OnException = nullptr;
    EXPECT_EQ(reported, "broken on purpose");
    EXPECT_GE(fine->Paints, 1);
    // The area counts as painted in spite of the failure; were it left pending, the same error
    // would come up at the next painting again.
    EXPECT_FALSE(Form->HasPendingPaint());
}

TEST_F(TPaintFixture, AnImageDrawsItsBitmapFromTheTopLeftAndIsOpaqueWhenItCoversItself) {
    auto* image = new Extctrls::TImage(Form.get());
    image->SetParent(Form.get());
    image->SetBounds(10, 10, 30, 30);
    Graphics::TBitmap bitmap;
    bitmap.SetSize(20, 20);
    bitmap.MutableImage().Fill(PixelFromRGB(Graphics::clLime));
    bitmap.MutableImage().SetPixel(0, 0, PixelFromRGB(Graphics::clRed));
    image->Picture()->SetGraphic(&bitmap);
    // The bitmap covers 20 x 20 of a 30 x 30 control, so the rest shows what lies below. On the
    // form the bitmap ends at (29, 29), and (30, 30) is already background.
    EXPECT_FALSE(image->IsOpaque());
    Forms::Application->PaintPendingForms();
    EXPECT_EQ(At(10, 10), PixelFromRGB(Graphics::clRed));
    EXPECT_EQ(At(29, 29), PixelFromRGB(Graphics::clLime));
    EXPECT_EQ(At(30, 30), PixelFromRGB(Graphics::ColorToRGB(Graphics::clBtnFace)));

    // Stretched, the bitmap reaches the control's last pixel at (39, 39) and hides everything
    // below. Asking for transparency takes the opaqueness away again.
    image->SetStretch(true);
    EXPECT_TRUE(image->IsOpaque());
    Forms::Application->PaintPendingForms();
    EXPECT_EQ(At(39, 39), PixelFromRGB(Graphics::clLime));
    image->SetTransparent(true);
    EXPECT_FALSE(image->IsOpaque());
}

TEST_F(TPaintFixture, AnImageAlignedToTheClientFillsTheForm) {
    auto* image = new Extctrls::TImage(Form.get());
    image->SetParent(Form.get());
    image->SetAlign(Controls::alClient);
    EXPECT_EQ(image->BoundsRect(), (Types::TRect{0, 0, FormWidth, FormHeight}));
    // The new width reaches the image through its alignment at once, without a painting in
    // between.
    Form->SetClientWidth(250);
    EXPECT_EQ(image->Width(), 250);
}

TEST_F(TPaintFixture, AnEllipseShapeDrawsInsideItsBoundsWithItsPenAndBrush) {
    auto* shape = new Extctrls::TShape(Form.get());
    shape->SetParent(Form.get());
    // Odd sizes give an exact middle: the centre is at (10 + 20, 10 + 10) = (30, 20), and the
    // outline touches the left edge at (10, 20).
    shape->SetBounds(10, 10, 41, 21);
    shape->SetShape(Extctrls::stEllipse);
    shape->Brush()->SetColor(Graphics::clYellow);
    shape->Pen()->SetColor(Graphics::clNavy);
    EXPECT_EQ(shape->ShapeRect(), (Types::TRect{0, 0, 41, 21}));
    Forms::Application->PaintPendingForms();
    const TPixel face = PixelFromRGB(Graphics::ColorToRGB(Graphics::clBtnFace));
    EXPECT_EQ(At(30, 20), PixelFromRGB(Graphics::clYellow));  // the centre
    EXPECT_EQ(At(10, 10), face);                                // a corner stays uncovered
    EXPECT_EQ(At(10, 20), PixelFromRGB(Graphics::clNavy));     // the left end of the outline
    shape->SetShape(Extctrls::stCircle);
    // The circle takes the shorter side, 21, and is centred along the longer one: (41 - 21) / 2 =
    // 10, so it spans 10 to 31.
    EXPECT_EQ(shape->ShapeRect(), (Types::TRect{10, 0, 31, 21}));
}

}  // namespace

namespace {

TEST(ShapeOpacity, OnlyAFilledRectangleAlongTheEdgesIsOpaque) {
    struct TCase {
        const char* Name;
        std::function<void(Extctrls::TShape&)> Setup;
        bool Opaque;
    };
    // Being opaque lets painting skip what lies below, so a shape may claim it just when it fills
    // its whole area. The first row uses a new shape unchanged; the others change one condition at
    // a time, such as a square that leaves strips free in a width of 90.
    const TCase cases[] = {
        {"rectangle", [](Extctrls::TShape&) {}, true},
        {"ellipse", [](Extctrls::TShape& s) { s.SetShape(Extctrls::stEllipse); }, false},
        {"square in a square", [](Extctrls::TShape& s) { s.SetShape(Extctrls::stSquare); s.SetWidth(s.Height()); }, true},
        {"square in a wide area", [](Extctrls::TShape& s) { s.SetShape(Extctrls::stSquare); s.SetWidth(90); }, false},
        {"hollow brush", [](Extctrls::TShape& s) { s.Brush()->SetStyle(Graphics::TBrushStyle::bsClear); }, false},
        {"no pen", [](Extctrls::TShape& s) { s.Pen()->SetStyle(Graphics::TPenStyle::psClear); }, false},
        {"wide pen", [](Extctrls::TShape& s) { s.Pen()->SetWidth(2); }, false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Extctrls::TShape shape(nullptr);
        test.Setup(shape);
        EXPECT_EQ(shape.IsOpaque(), test.Opaque);
    }
}

}  // namespace

namespace {

// A sound small JPEG whose first Huffman table is broken: its header reads, its decode fails.
std::vector<std::uint8_t> JpegFailingOnDecode() {
    std::vector<std::uint8_t> bytes = Jpeg::EncodeJpeg(Graphics::TPixelImage(16, 16, Graphics::OpaqueAlpha), 80);
    // The search starts behind the two bytes of the start marker. The bound keeps the sixteen
    // length counts of the table, at i + 5 to i + 20, inside the data.
    for (std::size_t i = 2; i + 21 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC4) {
            // Three codes of one bit cannot be: the code lengths no longer fit, with the same count.
            bytes[i + 5] += 3;
            // Takes away the three codes added above, so the sum, and with it the length of the
            // segment, stays right. This needs a table with at least three codes of three bits,
            // since the count is a byte and would wrap.
            bytes[i + 7] -= 3;
            break;
        }
    return bytes;
}

}  // namespace

TEST_F(TPaintFixture, APictureFailingAtItsFirstDrawNamesItsComponentAndPropertyAndKeepsItsError) {
    const std::vector<std::uint8_t> file = JpegFailingOnDecode();
    Jpeg::TJPEGImage jpeg;
    Classes::TBytesStream stream(file.data(), file.size());
    // Loading reads as far as the header and so succeeds. Decoding waits until the first draw,
    // which is why the error comes up in PaintPendingForms.
    jpeg.LoadFromStream(stream);
    auto* image = new Extctrls::TImage(Form.get());
    image->SetName("Image1");
    image->SetParent(Form.get());
    image->SetBounds(10, 10, 16, 16);
    image->Picture()->SetGraphic(&jpeg);
    std::string reported;
    int code = -1;
    struct TSink : System::TObject {
        std::string* Target;
        int* Code;
        void Report(System::TObject*, const std::exception& e) {
            *Target = e.what();
            // The report must still arrive as the JPEG error class with its code, although its
            // text now names the component. The code starts at -1, so a lost type would show.
            if (const auto* jpegError = dynamic_cast<const Jpeg::EJPEG*>(&e)) *Code = jpegError->ErrorCode();
        }
    } sink;
    sink.Target = &reported;
    sink.Code = &code;
    Forms::Application->OnException = Forms::TExceptionEvent(&sink, &TSink::Report);
    Forms::Application->PaintPendingForms();
    Forms::Application->OnException = nullptr;
    EXPECT_EQ(reported, "Cannot draw Image1.Picture (a TJPEGImage of a TImage): JPEG error #" +
                            std::to_string(JERR_BAD_HUFF_TABLE));
    EXPECT_EQ(code, JERR_BAD_HUFF_TABLE);
}

TEST_F(TPaintFixture, ABackBufferBeyondThePixelBudgetIsRefusedAndNothingChanges) {
    const std::string limit = "limit of 67108864 pixels (64 megapixels) for one buffer";
    // A shown form keeps its size.
    const Types::TRect before = Form->BoundsRect();
    // 32768 * 32768 is 1073741824 pixels, sixteen times the limit. The refusal has to come before
    // bounds or buffer change, which the checks after it confirm.
    const std::string resized = FormatTest::MessageOf<Sysutils::EOutOfResources>(
        [&] { Form->SetBounds(FormLeft, FormTop, 32768, 32768); });
    EXPECT_NE(resized.find("Back buffer of form"), std::string::npos) << resized;
    EXPECT_NE(resized.find("32768 x 32768"), std::string::npos) << resized;
    EXPECT_NE(resized.find(limit), std::string::npos) << resized;
    EXPECT_EQ(Form->BoundsRect(), before);
    EXPECT_EQ(Form->BackBuffer().Width(), FormWidth);

    // A form not shown yet gets no window.
    Forms::TForm huge(nullptr);
    huge.SetName("Huge");
    // Setting the size of a form without a window is accepted; the refusal comes from Show, where
    // the back buffer is needed.
    huge.SetBounds(0, 0, 32768, 32768);
    const std::size_t windows = Headless->Windows().size();
    const std::string shown = FormatTest::MessageOf<Sysutils::EOutOfResources>([&] { huge.Show(); });
    EXPECT_NE(shown.find("Back buffer of form Huge (TForm) of 32768 x 32768 pixels"), std::string::npos) << shown;
    // The failed Show must leave nothing half done: no further window, no handle, and the form not
    // marked visible.
    EXPECT_EQ(Headless->Windows().size(), windows);
    EXPECT_FALSE(huge.HandleAllocated());
    EXPECT_FALSE(huge.Visible());
}
