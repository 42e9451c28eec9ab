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

/// A picture button: a speed button (clicks on release inside, hot-tracks when flat, toggles within a group,
/// answers its accelerator, follows an action) that draws a background picture following its state (normal,
/// pointer over, pressed, disabled) under an optional border, a glyph of up to four frames and its caption.
class ZAQBUTTON_API TZAQButton : public Controls::TGraphicControl, public Controls::TSpeedButtonLinkClient {
    ZAQ_DECLARE_CLASS(TZAQButton)
public:
    explicit TZAQButton(Classes::TComponent* owner);
    ~TZAQButton() override;
    void Loaded() override;
    void Dispatch(Messages::TMessage& message) override;

    // Model and glyph.
    /// Glyph: the glyph bitmap, up to four frames side by side (normal, disabled, down, held down); its
    /// bottom-left colour is transparent.
    Graphics::TBitmap* GetGlyph() const;
    void SetGlyph(Graphics::TBitmap* value);
    /// NumGlyphs: how many frames the glyph bitmap holds, 1 to 4 (default 1).
    TNumGlyphs GetNumGlyphs() const;
    void SetNumGlyphs(TNumGlyphs value);
    void GlyphChanged(System::TObject* sender);
    Graphics::HPALETTE GetPalette() override;

    /// Flat: no border until the pointer is over the button (default False).
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    /// Layout: where the glyph stands beside the caption (default blGlyphLeft).
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    /// Margin: pixels between the button's edge and the glyph; -1 (the default) centres glyph and caption.
    int Margin() const { return FMargin; }
    void SetMargin(int value);
    /// Spacing: pixels between the glyph and the caption; -1 centres the caption in the space left (default 4).
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    /// Transparent: a bitmap background is drawn with its bottom-left colour left out, so the parent shows through
    /// (default True).
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    /// CaptionMargin: moves glyph and caption down by this many pixels, up when negative (default 0).
    int CaptionMargin() const { return FCaptionMargin; }
    void SetCaptionMargin(int value);
    /// Author: always 'Written by ZAQ'; setting it changes nothing.
    System::AnsiString Author() const { return FAuthor; }
    void SetAuthor(System::AnsiString value);
    /// DownImageOffset: how far the background picture moves down and right while pressed (default 1).
    int DownImageOffset() const { return FDownImageOffset; }
    void SetDownImageOffset(int value);
    /// DownImageRightOffset: how far the background picture's right edge moves while pressed (default 0).
    int DownImageRightOffset() const { return FDownImageRightOffset; }
    void SetDownImageRightOffset(int value);
    /// DefaultBorder: draws the system's raised or sunken edge around the button (default True).
    bool DefaultBorder() const { return FDefaultBorder; }
    void SetDefaultBorder(bool value);

    // Background pictures.
    /// PictureNormal: the background picture at rest; empty draws no picture.
    Graphics::TPicture* PictureNormal() const { return FPictureNormal.get(); }
    /// PictureOver: the background picture while the pointer is over the button; empty keeps the one shown.
    Graphics::TPicture* PictureOver() const { return FPictureOver.get(); }
    /// PictureClick: the background picture while the button is pressed; empty keeps the one shown.
    Graphics::TPicture* PictureClick() const { return MadeOnFirstUse(FPictureClick); }
    /// PictureDisable: the background picture while the button is disabled; empty keeps the one shown.
    Graphics::TPicture* PictureDisable() const { return MadeOnFirstUse(FPictureDisable); }
    Graphics::TPicture* ShownPicture() const { return FShownPicture.get(); }
    void SetPictureNormal(Graphics::TPicture* value);
    void SetPictureOver(Graphics::TPicture* value);
    void SetPictureClick(Graphics::TPicture* value);
    void SetPictureDisable(Graphics::TPicture* value);
    void SetPicture(Graphics::TPicture* value);
    void PictureChanged(System::TObject* sender);
    Types::TRect DestRect();
    /// Stretch: the background picture fills the button (default False).
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    /// Center: the background picture is centred in the button (default False).
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    /// Proportional: a stretched picture keeps its proportions, and a larger one shrinks to fit (default False).
    bool Proportional() const { return FProportional; }
    void SetProportional(bool value);
    /// Smooth: a picture drawn at another size is resampled smoothly instead of stretched nearest neighbour
    /// (default False).
    ///
    /// Off: a picture drawn at another size is stretched nearest neighbour. On: it is resampled in
    /// premultiplied alpha (a colour key made a mask first), once per picture and size.
    bool Smooth() const { return FFit.Smooth; }
    void SetSmooth(bool value);
    /// SliceMargins: where to cut the picture into nine slices that fill the whole button (all 0, the default: no
    /// slices).
    ///
    /// Any margin above 0 cuts the picture into nine slices that fill the whole button: corners at
    /// their own size, edges and centre stretched or tiled as SliceMode says.
    TSliceMargins* SliceMargins() const { return FSliceMargins.get(); }
    void SetSliceMargins(TSliceMargins* value) { FSliceMargins->Assign(value); }
    /// SliceMode: whether the edges and centre of a sliced picture are stretched or tiled (default smStretch).
    TSliceMode SliceMode() const { return FFit.SliceMode; }
    void SetSliceMode(TSliceMode value);
    /// HitTestByPicture: the button is under the pointer only where its picture is solid (default False).
    ///
    /// On: the button is under the pointer only where the picture it shows is solid there, as drawn
    /// (fit, slices and down offsets): alpha at least HitTestThreshold, or not its colour key.
    bool HitTestByPicture() const { return FHitTestByPicture; }
    void SetHitTestByPicture(bool value) { FHitTestByPicture = value; }
    /// HitTestThreshold: the alpha from which a pixel counts as solid for HitTestByPicture (default 128).
    int HitTestThreshold() const { return FHitTestThreshold; }
    void SetHitTestThreshold(int value);
    /// DerivedStates: empty over, click and disabled pictures are derived from PictureNormal (default False).
    ///
    /// On: an empty PictureOver, PictureClick or PictureDisable is stood in for by one derived from
    /// PictureNormal in the colours of the present scheme.
    bool DerivedStates() const { return FDerivedStates; }
    void SetDerivedStates(bool value);
    /// IncrementalDisplay: the button repaints as its picture reports progress while it loads (default False).
    bool IncrementalDisplay() const { return FIncrementalDisplay; }
    void SetIncrementalDisplay(bool value) { FIncrementalDisplay = value; }
    bool DoPaletteChange();
    void DrawBack(int imageOffset, int rightOffset);
    virtual void Progress(System::TObject* sender, Graphics::TProgressStage stage, std::uint8_t percentDone,
                          bool redrawNow, const Types::TRect& r, const System::AnsiString msg);
    Graphics::TCanvas* GetCanvas();

    // Groups and the Down state.
    /// Down: the button stays pressed; in a group (GroupIndex above 0) at most one member is down (default False).
    bool Down() const override { return FDown; }
    void SetDown(bool value) override;
    /// GroupIndex: buttons of one parent with the same index above 0 form a group that toggles (default 0).
    int GroupIndex() const override { return FGroupIndex; }
    void SetGroupIndex(int value) override;
    /// AllowAllUp: every member of the group may be up at once; shared by the group (default False).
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
