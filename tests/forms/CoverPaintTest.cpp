// Covers while a form paints: a picture below leaves out what a control above says it will paint,
// and no cover is trusted once painting has changed the list of controls.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/RecordingControl.h"
#include "forms/FormFixture.h"
#include "vcl/controls/CompositionCheck.h"
#include "vcl/forms/Image.h"
#include "vcl/graphics/Bitmap.h"

namespace {

using Graphics::PixelFromRGB;
using Graphics::TPixel;

constexpr TPixel Mark = 0xFF123456u;

// Claims to cover its whole client area but paints nothing, so that what was left out shows.
class TClaimingControl : public Testing::TRecordingControl {
public:
    using TRecordingControl::TRecordingControl;
    bool OpaqueCover(Graphics::TCover& cover) override {
        cover = Graphics::TCover{ClientRect(), nullptr, {}};
        return true;
    }
};

// Runs AfterPaint once it has painted.
class TChangingControl : public Testing::TRecordingControl {
public:
    using TRecordingControl::TRecordingControl;
    std::function<void()> AfterPaint;
    void Paint() override {
        TRecordingControl::Paint();
        if (AfterPaint) AfterPaint();
    }
};

struct TCoverFixture : Testing::TFormFixture {
    template <class TKind>
    TKind* Add(int x, int y, int size) {
        auto* control = new TKind(Form.get());
        control->SetParent(Form.get());
        control->SetBounds(x, y, size, size);
        control->PaintColor = Graphics::clNone;
        return control;
    }
    void AddRedImage(int size = 100) {
        auto* image = new Extctrls::TImage(Form.get());
        image->SetParent(Form.get());
        image->SetBounds(0, 0, size, size);
        Graphics::TBitmap red;
        red.SetWidth(size);
        red.SetHeight(size);
        red.Canvas().Brush().SetColor(Graphics::clRed);
        red.Canvas().FillRect({0, 0, size, size});
        image->Picture()->SetGraphic(&red);
    }
    // Composes the image's area into a marked image, which the opaque image fills without the
    // form's background beneath. Not through the window: a claim that is not kept is a fault its
    // check would stop at.
    void Repaint() {
        Composed = Graphics::TPixelImage(Form->ClientWidth(), Form->ClientHeight(), Mark);
        Form->PaintTo(Composed, {0, 0}, {0, 0, 100, 100});
    }
    TPixel At(int x, int y) const { return Composed.Pixel(x, y); }
    Graphics::TPixelImage Composed;
};

}  // namespace

TEST_F(TCoverFixture, APictureBelowLeavesOutWhatAControlAboveCovers) {
    AddRedImage();
    Add<TClaimingControl>(10, 10, 20);
    Repaint();
    EXPECT_EQ(At(15, 15), Mark) << "left for the control above";
    EXPECT_EQ(At(5, 5), PixelFromRGB(Graphics::clRed));
    EXPECT_EQ(At(35, 35), PixelFromRGB(Graphics::clRed));
}

TEST_F(TCoverFixture, OnceAPaintChangesTheListNoCoverIsTrusted) {
    AddRedImage();
    auto* changer = Add<TChangingControl>(60, 60, 10);
    AddRedImage(50);  // painted after the change; smaller, so that the controls below paint too
    Add<TClaimingControl>(10, 10, 20);
    Testing::TRecordingControl* last = Add<Testing::TRecordingControl>(80, 80, 5);
    changer->AfterPaint = [&last] {
        delete last;
        last = nullptr;
    };
    Repaint();
    EXPECT_EQ(last, nullptr);
    EXPECT_EQ(At(15, 15), PixelFromRGB(Graphics::clRed));
}

TEST_F(TCoverFixture, TheCheckAgainstAFreshCompositionFindsAClaimNotKeptAndNamesWhoIsThere) {
    AddRedImage();
    Add<TClaimingControl>(10, 10, 20)->SetName("Claimer");
    Repaint();
    const std::string difference = Controls::TCompositionCheck::Difference(*Form, Composed, {{0, 0, 100, 100}});
    EXPECT_NE(difference.find("first at (10, 10)"), std::string::npos) << difference;
    EXPECT_NE(difference.find("Claimer ("), std::string::npos) << difference;
    EXPECT_EQ(Controls::TCompositionCheck::Difference(*Form, Composed, {{40, 40, 100, 100}}), "")
        << "what the claim does not reach is composed as afresh";
}
