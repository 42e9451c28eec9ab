// TZAQButton: a picture button. It behaves as a speed button (clicks on release inside, hot-tracks
// when flat, toggles within a group, answers its accelerator, follows an action) and draws a
// background picture that follows its state, an optional border, a glyph and its caption.
#pragma once

#include <memory>

#include "ButtonTypes.h"
#include "DerivedPictures.h"
#include "FittedPicture.h"
#include "SliceMargins.h"
#include "ZAQButtonLook.h"
#include "vcl/controls/GraphicControl.h"
#include "vcl/controls/SpeedButtonLinkClient.h"
#include "vcl/graphics/Picture.h"

namespace Zaqbutton {

class TButtonGlyph;

class ZAQBUTTON_API TZAQButton : public Controls::TGraphicControl, public Controls::TSpeedButtonLinkClient {
    ZAQ_DECLARE_CLASS(TZAQButton)
public:
    explicit TZAQButton(Classes::TComponent* owner);
    ~TZAQButton() override;
    void Loaded() override;
    void Dispatch(Messages::TMessage& message) override;

    // Model and glyph.
    Graphics::TBitmap* GetGlyph() const;
    void SetGlyph(Graphics::TBitmap* value);
    TNumGlyphs GetNumGlyphs() const;
    void SetNumGlyphs(TNumGlyphs value);
    void GlyphChanged(System::TObject* sender);
    Graphics::HPALETTE GetPalette() override;

    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    int CaptionMargin() const { return FCaptionMargin; }
    void SetCaptionMargin(int value);
    System::AnsiString Author() const { return FAuthor; }
    void SetAuthor(System::AnsiString value);
    int DownImageOffset() const { return FDownImageOffset; }
    void SetDownImageOffset(int value);
    int DownImageRightOffset() const { return FDownImageRightOffset; }
    void SetDownImageRightOffset(int value);
    bool DefaultBorder() const { return FDefaultBorder; }
    void SetDefaultBorder(bool value);

    // Background pictures.
    Graphics::TPicture* PictureNormal() const { return FPictureNormal.get(); }
    Graphics::TPicture* PictureOver() const { return FPictureOver.get(); }
    Graphics::TPicture* PictureClick() const { return MadeOnFirstUse(FPictureClick); }
    Graphics::TPicture* PictureDisable() const { return MadeOnFirstUse(FPictureDisable); }
    Graphics::TPicture* ShownPicture() const { return FShownPicture.get(); }
    void SetPictureNormal(Graphics::TPicture* value);
    void SetPictureOver(Graphics::TPicture* value);
    void SetPictureClick(Graphics::TPicture* value);
    void SetPictureDisable(Graphics::TPicture* value);
    void SetPicture(Graphics::TPicture* value);
    void PictureChanged(System::TObject* sender);
    Types::TRect DestRect();
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Proportional() const { return FProportional; }
    void SetProportional(bool value);
    // Off: a picture drawn at another size is stretched nearest neighbour. On: it is resampled in
    // premultiplied alpha (a colour key made a mask first), once per picture and size.
    bool Smooth() const { return FFit.Smooth; }
    void SetSmooth(bool value);
    // Any margin above 0 cuts the picture into nine slices that fill the whole button: corners at
    // their own size, edges and centre stretched or tiled as SliceMode says.
    TSliceMargins* SliceMargins() const { return FSliceMargins.get(); }
    void SetSliceMargins(TSliceMargins* value) { FSliceMargins->Assign(value); }
    TSliceMode SliceMode() const { return FFit.SliceMode; }
    void SetSliceMode(TSliceMode value);
    // On: the button is under the pointer only where the picture it shows is solid there, as drawn
    // (fit, slices and down offsets): alpha at least HitTestThreshold, or not its colour key.
    bool HitTestByPicture() const { return FHitTestByPicture; }
    void SetHitTestByPicture(bool value) { FHitTestByPicture = value; }
    int HitTestThreshold() const { return FHitTestThreshold; }
    void SetHitTestThreshold(int value);
    // On: an empty PictureOver, PictureClick or PictureDisable is stood in for by one derived from
    // PictureNormal in the colours of the present scheme.
    bool DerivedStates() const { return FDerivedStates; }
    void SetDerivedStates(bool value);
    bool IncrementalDisplay() const { return FIncrementalDisplay; }
    void SetIncrementalDisplay(bool value) { FIncrementalDisplay = value; }
    bool DoPaletteChange();
    void DrawBack(int imageOffset, int rightOffset);
    virtual void Progress(System::TObject* sender, Graphics::TProgressStage stage, std::uint8_t percentDone,
                          bool redrawNow, const Types::TRect& r, const System::AnsiString msg);
    Graphics::TCanvas* GetCanvas();

    // Groups and the Down state.
    bool Down() const override { return FDown; }
    void SetDown(bool value) override;
    int GroupIndex() const override { return FGroupIndex; }
    void SetGroupIndex(int value) override;
    bool AllowAllUp() const override { return FAllowAllUp; }
    void SetAllowAllUp(bool value);
    void UpdateExclusive();
    void CMButtonPressed(Messages::TMessage& message);

    // Pointer, keyboard and enable.
    void Click() override;
    // A push button, or a toggle button in a group; named by its caption, else its hint, else its
    // action's caption; pressed and checked while Down; one action, "click", as the keyboard clicks.
    Controls::TAccessibleDescription DescribeAccessible() const override;
    bool DoAccessibleAction(int index) override;
    void UpdateTracking();
    void WMLButtonDblClk(Messages::TWMMouse& message);
    void CMEnabledChanged(Messages::TMessage& message);
    void CMDialogChar(Messages::TWMKey& message);
    void CMFontChanged(Messages::TMessage& message);
    void CMTextChanged(Messages::TMessage& message);
    void CMSysColorChange(Messages::TMessage& message);
    void CMMouseEnter(Messages::TMessage& message);
    void CMMouseLeave(Messages::TMessage& message);
    void CMHitTest(Messages::TMessage& message);

    // Keyboard focus, for a button whose TabStop asks for it: Space presses while held and clicks
    // on release, Enter clicks, Escape cancels a Space press.
    void WMSetFocus(Messages::TMessage& message);
    void WMKillFocus(Messages::TMessage& message);
    void WMKeyDown(Messages::TWMKey& message);
    void WMKeyUp(Messages::TWMKey& message);
    bool KeyPressing() const { return FKeyPressing; }
    // The focus rectangle is drawn: focused, enabled and not being designed.
    bool FocusShown() const;

    // The interaction state, for painting and for tests.
    TButtonState ButtonState() const { return FButtonState; }
    bool Hot() const { return FHot; }
    bool Pressing() const { return FPressing; }
    bool InDrawBack() const { return FInDrawBack; }
    TButtonGlyph* GlyphPainter() const { return FGlyphPainter.get(); }
    const TFittedPicture& FittedPictures() const { return FFittedPicture; }
    // What the next paint shows, worked out from the state it will settle on.
    ZAQBUTTON_INTERNAL TZAQButtonLook Look() const;

    void Paint() override;
    ZAQBUTTON_INTERNAL bool IsOpaque() const override;
    ZAQBUTTON_INTERNAL bool OpaqueCover(Graphics::TCover& cover) override;
    ZAQBUTTON_INTERNAL bool LookKey(Controls::TLookKey& key) const override;
    void MouseDown(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;
    void MouseMove(Controls::TShiftState shift, int x, int y) override;
    void MouseUp(Controls::TMouseButton button, Controls::TShiftState shift, int x, int y) override;
    System::TClass GetActionLinkClass() const override;
    void ActionChange(System::TObject* sender, bool defaultsOnly) override;

private:
    bool IsInside(int x, int y);
    // Whether the point lies on the button's shape: anywhere, unless HitTestByPicture says otherwise.
    bool ShapeContains(int x, int y);
    // Where the shown picture goes before the down offsets: DestRect, or the whole button for a
    // picture cut into slices.
    Types::TRect PictureRect();
    void BeginKeyPress();
    void EndKeyPress();
    void CancelKeyPress();
    void KeyClick();
    // After a key press: the over picture while the pointer is on the button, else the normal one.
    void ShowRestingPicture();
    void PaintFocusRect();
    // Where DrawBack puts the shown picture.
    Types::TRect BackRect(int imageOffset, int rightOffset);
    // What DrawBack draws into that rectangle: the shown graphic, or its fit made for the rectangle.
    Graphics::TGraphic* DrawnGraphic(const Types::TRect& rect);
    Graphics::TGraphic* DrawnGraphicOn(Graphics::TCanvas& canvas, const Types::TRect& rect);
    // A fit setting changed: the look, the opaque flag and what hit-testing finds follow.
    void FitChanged();
    void SliceMarginsChanged(System::TObject*);
    // The picture a state shows: its own when it holds a graphic, else the derived one when asked
    // for, else nil.
    Graphics::TPicture* StatePictureOrDerived(Graphics::TPicture* own, TDerivedState state);
    Graphics::TPicture* OverPicture() { return StatePictureOrDerived(FPictureOver.get(), TDerivedState::Over); }
    Graphics::TPicture* ClickPicture() { return StatePictureOrDerived(FPictureClick.get(), TDerivedState::Click); }
    Graphics::TPicture* DisablePicture() { return StatePictureOrDerived(FPictureDisable.get(), TDerivedState::Disable); }
    // Derived pictures go stale with the normal picture and the scheme: the one shown is made again.
    void RederiveShownPicture();
    // Most buttons never have a click or disabled picture: those are made when first asked for.
    Graphics::TPicture* MadeOnFirstUse(std::unique_ptr<Graphics::TPicture>& picture) const;
    // Which state the shown copy stands for, so that a change made in place to that state's picture
    // (loaded, assigned, drawn on) is shown at once.
    enum class TShownSource : std::uint8_t { Other, Normal, Over, Click, Disable };
    TShownSource SourceOf(const Graphics::TPicture* picture) const;
    Graphics::TPicture* StatePictureOf(TShownSource source) const;
    const char* ShownPictureName() const;
    // The setters choose what is shown by their own rules.
    void AssignStatePicture(Graphics::TPicture& target, Graphics::TPicture* value);
    // A state picture changed: a hover may show it next, so no kept look can be trusted; the one
    // shown, or derived from it, is shown anew.
    void StatePictureChanged(System::TObject* sender);
    void ShowStateAgain();
    // The picture's progress notification, handed to the overridable Progress.
    void ProgressReport(System::TObject* sender, Graphics::TProgressStage stage, std::uint8_t percentDone,
                        bool redrawNow, const Types::TRect& r, const System::AnsiString& msg);

    // Fields in the order the control declares them.
    int FGroupIndex = 0;
    std::unique_ptr<TButtonGlyph> FGlyphPainter;
    bool FDown = false;
    bool FPressing = false;
    bool FAllowAllUp = false;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 0;
    bool FTransparent = false;
    int FMargin = 0;
    bool FFlat = false;
    bool FHot = false;
    std::unique_ptr<Graphics::TPicture> FShownPicture;
    mutable std::unique_ptr<Graphics::TPicture> FPictureDisable;
    mutable std::unique_ptr<Graphics::TPicture> FPictureClick;
    std::unique_ptr<Graphics::TPicture> FPictureOver;
    std::unique_ptr<Graphics::TPicture> FPictureNormal;
    bool FStretch = false;
    bool FCenter = false;
    bool FInDrawBack = false;
    bool FProportional = false;
    bool FIncrementalDisplay = false;
    System::AnsiString FAuthor;
    int FCaptionMargin = 0;
    int FDownImageOffset = 0;
    int FDownImageRightOffset = 0;
    bool FDefaultBorder = false;
    TButtonState FButtonState = bsUp;
    // Not the control's own: Space is held down on the focused button.
    bool FKeyPressing = false;
    // Added to the control's own fields: how pictures fill their rectangle, and the fits made of them.
    TPictureFit FFit;
    std::unique_ptr<TSliceMargins> FSliceMargins;
    TFittedPicture FFittedPicture;
    bool FDerivedStates = false;
    TDerivedPictures FDerivedPictures;
    bool FShowsDerived = false;
    TDerivedState FShownDerived = TDerivedState::Over;
    bool FHitTestByPicture = false;
    int FHitTestThreshold = 128;
    // Not the control's own: the state picture the shown one was copied from, named in errors drawing
    // it; and whether a picture setter is copying, so that its copy is not taken for a change in place.
    TShownSource FShownSource = TShownSource::Normal;
    int FSettingStatePicture = 0;
};

// Puts the button on the designer's palette page "ZAQ".
ZAQBUTTON_API void Register();

}  // namespace Zaqbutton
