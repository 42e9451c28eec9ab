// Picture buttons on a shown form for tests: a button that counts its repaint requests by kind, its
// clicks and the messages left to the default handling; four state pictures told apart by width.
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "ZAQButton.h"
#include "forms/FormFixture.h"
#include "vcl/formats/PngImage.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"

namespace Testing {

// The shown background, told apart by the width of each state picture.
enum class TPic { None, Normal, Over, Click, Disable };

constexpr int PictureWidth(TPic pic) { return pic == TPic::None ? 0 : 8 + static_cast<int>(pic); }

inline TPic ShownPic(const Zaqbutton::TZAQButton& button) {
    const Graphics::TGraphic* graphic = button.ShownPicture()->Graphic();
    if (!graphic) return TPic::None;
    for (TPic pic : {TPic::Normal, TPic::Over, TPic::Click, TPic::Disable})
        if (graphic->Width() == PictureWidth(pic)) return pic;
    return TPic::None;
}

inline std::unique_ptr<Graphics::TPicture> StatePicture(TPic pic) {
    Graphics::TBitmap bitmap;
    bitmap.SetSize(PictureWidth(pic), 6);
    bitmap.MutableImage().Fill(Graphics::MakePixel(40 * static_cast<int>(pic), 90, 200));
    bitmap.Modified();
    auto picture = std::make_unique<Graphics::TPicture>();
    picture->SetGraphic(&bitmap);
    return picture;
}

// A picture in one colour but for its white bottom-left pixel, the colour a transparent copy leaves out.
inline std::unique_ptr<Graphics::TPicture> KeyedPicture(int width, int height, Graphics::TPixel colour) {
    Graphics::TBitmap bitmap;
    bitmap.SetSize(width, height);
    bitmap.MutableImage().Fill(colour);
    bitmap.MutableImage().SetPixel(0, height - 1, Graphics::MakePixel(255, 255, 255));
    bitmap.Modified();
    auto picture = std::make_unique<Graphics::TPicture>();
    picture->SetGraphic(&bitmap);
    return picture;
}

// Which state pictures a button gets.
enum TPictureSet : unsigned { HasNormal = 1, HasOver = 2, HasClick = 4, HasDisable = 8, AllPictures = 15 };

class TCountingButton : public Zaqbutton::TZAQButton {
public:
    explicit TCountingButton(Classes::TComponent* owner) : Zaqbutton::TZAQButton(owner) {
        // Picture changes pass through here, so that their own deferred repaint is told apart.
        ShownPicture()->OnChange = System::TNotifyEvent(this, &TCountingButton::ShownPictureChanged);
    }
    ~TCountingButton() override {
        ShownPicture()->OnChange = System::TNotifyEvent(static_cast<TZAQButton*>(this), &TZAQButton::PictureChanged);
    }

    void GivePictures(unsigned set) {
        if (set & HasNormal) SetPictureNormal(StatePicture(TPic::Normal).get());
        if (set & HasOver) SetPictureOver(StatePicture(TPic::Over).get());
        if (set & HasClick) SetPictureClick(StatePicture(TPic::Click).get());
        if (set & HasDisable) SetPictureDisable(StatePicture(TPic::Disable).get());
    }

    // Deferred repaints asked for directly, not through a picture change and not inside Repaint.
    int Invalidates = 0;
    int Repaints = 0;
    int PictureChanges = 0;
    int Clicks = 0;
    int DblClicks = 0;
    std::vector<unsigned> DefaultMessages;

    void ResetCounts() {
        Invalidates = Repaints = PictureChanges = Clicks = DblClicks = 0;
        DefaultMessages.clear();
    }

    void Invalidate() override {
        if (FRepainting == 0 && !FChangingPicture) ++Invalidates;
        TZAQButton::Invalidate();
    }
    void Repaint() override {
        ++Repaints;
        ++FRepainting;
        try {
            TZAQButton::Repaint();
        } catch (...) {
            --FRepainting;
            throw;
        }
        --FRepainting;
    }
    void Click() override {
        ++Clicks;
        TZAQButton::Click();
    }
    void DblClick() override {
        ++DblClicks;
        TZAQButton::DblClick();
    }
    void DefaultHandler(Messages::TMessage& message) override {
        DefaultMessages.push_back(message.Msg);
        TZAQButton::DefaultHandler(message);
    }

private:
    // Showing a picture may notify twice (the copy, then its transparency); that is one change.
    void ShownPictureChanged(System::TObject* sender) {
        if (!FChangingPicture) ++PictureChanges;
        const bool saved = FChangingPicture;
        FChangingPicture = true;
        try {
            PictureChanged(sender);
        } catch (...) {
            FChangingPicture = saved;
            throw;
        }
        FChangingPicture = saved;
    }

    int FRepainting = 0;
    bool FChangingPicture = false;
};

// How a test button starts: configured before it joins its parent, so no group message goes out.
struct TButtonSetup {
    bool Flat = false;
    int Group = 0;
    bool Down = false;
    bool AllowAllUp = false;
    unsigned Pictures = AllPictures;
};

class TButtonFixture : public TFormFixture {
protected:
    // Where a button stands on the form, a point on it and a point on the bare form.
    static constexpr Types::TRect ButtonRect{20, 20, 60, 50};
    static constexpr Types::TPoint Inside{30, 30};
    static constexpr Types::TPoint Elsewhere{150, 120};

    // The pointer starts on the bare form, whatever an earlier test left.
    TButtonFixture() { MoveTo(Elsewhere); }

    TCountingButton* MakeButton(const TButtonSetup& setup, Controls::TWinControl* parent = nullptr,
                                const Types::TRect& bounds = ButtonRect) {
        auto* button = new TCountingButton(Form.get());
        button->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        button->GivePictures(setup.Pictures);
        button->SetFlat(setup.Flat);
        button->SetGroupIndex(setup.Group);
        button->SetAllowAllUp(setup.AllowAllUp);
        button->SetDown(setup.Down);
        button->SetParent(parent ? parent : Form.get());
        Forms::Application->PaintPendingForms();
        button->ResetCounts();
        return button;
    }

    void MoveTo(Types::TPoint p) { Move(p.X, p.Y); }
    // Each press comes long after the previous one, so it never makes a double click.
    void PressAt(Types::TPoint p, Screens::TInputButton b = Screens::TInputButton::Left) {
        ClockMs += 1000;
        Down(p.X, p.Y, b);
    }
    void ReleaseAt(Types::TPoint p, Screens::TInputButton b = Screens::TInputButton::Left) { Up(p.X, p.Y, b); }
    void ClickAt(Types::TPoint p) {
        MoveTo(p);
        PressAt(p);
        ReleaseAt(p);
    }
};

}  // namespace Testing

namespace Zaqbutton {
inline void PrintTo(TButtonState state, std::ostream* os) {
    static const char* const Names[] = {"bsUp", "bsDisabled", "bsDown", "bsExclusive"};
    *os << Names[static_cast<int>(state)];
}
}  // namespace Zaqbutton

namespace Testing {
// A picture holding these pixels as a PNG (its alpha blended) or as a bitmap (keyed, if transparent).
inline std::unique_ptr<Graphics::TPicture> PngPicture(const Graphics::TPixelImage& pixels) {
    Pngimage::TPngImage png;
    png.SetPixels(pixels);
    auto picture = std::make_unique<Graphics::TPicture>();
    picture->SetGraphic(&png);
    return picture;
}

inline std::unique_ptr<Graphics::TPicture> BitmapPicture(const Graphics::TPixelImage& pixels) {
    Graphics::TBitmap bitmap;
    bitmap.MutableImage() = pixels;
    auto picture = std::make_unique<Graphics::TPicture>();
    picture->SetGraphic(&bitmap);
    return picture;
}

inline void PrintTo(TPic pic, std::ostream* os) {
    static const char* const Names[] = {"None", "Normal", "Over", "Click", "Disable"};
    *os << Names[static_cast<int>(pic)];
}
}  // namespace Testing
