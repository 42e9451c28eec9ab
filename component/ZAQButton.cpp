// The button model: construction, destruction, published properties, the simple setters, the glyph
// properties forwarded to the glyph painter, and message dispatch.
#include "ZAQButton.h"

#include "ButtonGlyph.h"
#include "rtl/Module.h"
#include "vcl/controls/ControlPublishing.h"

namespace Zaqbutton {

using namespace Controls;
using Typinfo::TPublisher;

namespace {
const char* const AuthorText = "Written by ZAQ";

void PublishZAQButton(const System::TMetaClass& meta) {
    // Each default given below has to agree with the value a new button starts with. A property
    // equal to its default is not written to the form file, so on loading it takes whatever the
    // constructor set: Spacing 4, Margin -1, Transparent true, DownImageOffset 1.
    TPublisher<TZAQButton> p(meta);
    const auto* integer = Typinfo::IntegerType();
    const auto* boolean = Typinfo::BooleanType();
    PublishStandardProperty(p, "Action");
    p.Ordinal("AllowAllUp", boolean, &TZAQButton::AllowAllUp, &TZAQButton::SetAllowAllUp).WithDefault(0);
    PublishStandardProperty(p, "Anchors");
    PublishStandardProperty(p, "BiDiMode");
    PublishStandardProperty(p, "Color");
    PublishStandardProperty(p, "Constraints");
    p.Ordinal("GroupIndex", integer, &TZAQButton::GroupIndex, &TZAQButton::SetGroupIndex).WithDefault(0);
    p.Ordinal("Down", boolean, &TZAQButton::Down, &TZAQButton::SetDown).WithDefault(0);
    PublishStandardProperty(p, "Caption");
    PublishStandardProperty(p, "Enabled");
    p.Ordinal("Flat", boolean, &TZAQButton::Flat, &TZAQButton::SetFlat).WithDefault(0);
    PublishStandardProperty(p, "Font");
    // Read in place into the painter's bitmap; written only when it holds an image.
    p.Object<Graphics::TBitmap>("Glyph", &TZAQButton::GetGlyph, &TZAQButton::SetGlyph)
        .StoredWhen([](const System::TObject* o) { return !static_cast<const TZAQButton*>(o)->GetGlyph()->Empty(); });
    p.Ordinal("Layout", TypeInfoOfTButtonLayout(), &TZAQButton::Layout, &TZAQButton::SetLayout)
        .WithDefault(static_cast<int>(blGlyphLeft));
    p.Ordinal("Margin", integer, &TZAQButton::Margin, &TZAQButton::SetMargin).WithDefault(-1);
    p.Ordinal("NumGlyphs", TypeInfoOfTNumGlyphs(), &TZAQButton::GetNumGlyphs, &TZAQButton::SetNumGlyphs).WithDefault(1);
    PublishStandardProperty(p, "ParentFont");
    PublishStandardProperty(p, "ParentShowHint");
    PublishStandardProperty(p, "ParentBiDiMode");
    PublishStandardProperty(p, "PopupMenu");
    PublishStandardProperty(p, "ShowHint");
    p.Ordinal("Spacing", integer, &TZAQButton::Spacing, &TZAQButton::SetSpacing).WithDefault(4);
    PublishStandardProperty(p, "TabOrder");
    PublishStandardProperty(p, "TabStop");
    p.Ordinal("Transparent", boolean, &TZAQButton::Transparent, &TZAQButton::SetTransparent).WithDefault(1);
    PublishStandardProperty(p, "Visible");
    PublishStandardProperty(p, "OnClick");
    PublishStandardProperty(p, "OnDblClick");
    PublishStandardProperty(p, "OnMouseDown");
    PublishStandardProperty(p, "OnMouseMove");
    PublishStandardProperty(p, "OnMouseUp");
    // Builds the stored-test for one picture property from its getter: the picture object itself
    // may exist while empty, so the test looks for a graphic inside it. The getter is captured by
    // value because the returned test outlives this call.
    auto hasGraphic = [](Graphics::TPicture* (TZAQButton::*get)() const) {
        return [get](const System::TObject* o) { return (static_cast<const TZAQButton*>(o)->*get)()->Graphic() != nullptr; };
    };
    p.Object<Graphics::TPicture>("PictureNormal", &TZAQButton::PictureNormal, &TZAQButton::SetPictureNormal)
        .StoredWhen(hasGraphic(&TZAQButton::PictureNormal));
    p.Object<Graphics::TPicture>("PictureOver", &TZAQButton::PictureOver, &TZAQButton::SetPictureOver)
        .StoredWhen(hasGraphic(&TZAQButton::PictureOver));
    p.Object<Graphics::TPicture>("PictureClick", &TZAQButton::PictureClick, &TZAQButton::SetPictureClick)
        .StoredWhen(hasGraphic(&TZAQButton::PictureClick));
    p.Object<Graphics::TPicture>("PictureDisable", &TZAQButton::PictureDisable, &TZAQButton::SetPictureDisable)
        .StoredWhen(hasGraphic(&TZAQButton::PictureDisable));
    p.Ordinal("Stretch", boolean, &TZAQButton::Stretch, &TZAQButton::SetStretch).WithDefault(0);
    p.Ordinal("Center", boolean, &TZAQButton::Center, &TZAQButton::SetCenter).WithDefault(0);
    p.Ordinal("Proportional", boolean, &TZAQButton::Proportional, &TZAQButton::SetProportional).WithDefault(0);
    p.Ordinal("IncrementalDisplay", boolean, &TZAQButton::IncrementalDisplay, &TZAQButton::SetIncrementalDisplay)
        .WithDefault(0);
    p.Text("Author", &TZAQButton::Author, &TZAQButton::SetAuthor);
    p.Ordinal("CaptionMargin", integer, &TZAQButton::CaptionMargin, &TZAQButton::SetCaptionMargin).WithDefault(0);
    p.Ordinal("DownImageOffset", integer, &TZAQButton::DownImageOffset, &TZAQButton::SetDownImageOffset).WithDefault(1);
    p.Ordinal("DownImageRightOffset", integer, &TZAQButton::DownImageRightOffset, &TZAQButton::SetDownImageRightOffset)
        .WithDefault(0);
    p.Ordinal("DefaultBorder", boolean, &TZAQButton::DefaultBorder, &TZAQButton::SetDefaultBorder).WithDefault(1);
    p.Ordinal("Smooth", boolean, &TZAQButton::Smooth, &TZAQButton::SetSmooth).WithDefault(0);
    // Published without a setter: the margins object belongs to the button for life and is edited
    // in place, and its OnChange reports the edits.
    p.Object<TSliceMargins>("SliceMargins", &TZAQButton::SliceMargins)
        .StoredWhen([](const System::TObject* o) { return !static_cast<const TZAQButton*>(o)->SliceMargins()->IsEmpty(); });
    p.Ordinal("SliceMode", TypeInfoOfTSliceMode(), &TZAQButton::SliceMode, &TZAQButton::SetSliceMode)
        .WithDefault(static_cast<int>(smStretch));
    p.Ordinal("DerivedStates", boolean, &TZAQButton::DerivedStates, &TZAQButton::SetDerivedStates).WithDefault(0);
    p.Ordinal("HitTestByPicture", boolean, &TZAQButton::HitTestByPicture, &TZAQButton::SetHitTestByPicture).WithDefault(0);
    p.Ordinal("HitTestThreshold", integer, &TZAQButton::HitTestThreshold, &TZAQButton::SetHitTestThreshold)
        .WithDefault(128);
}

// Form files create the button by its class name.
const bool Registered = [] {
    // Runs during static initialisation; the constant exists only to trigger the call. Register,
    // further down, is separate and serves the component palette.
    Classes::RegisterClass(&TZAQButton::StaticClass());
    return true;
}();
}  // namespace

ZAQ_IMPLEMENT_CREATABLE(TZAQButton, Controls::TGraphicControl, "ZAQButton", PublishZAQButton)

TZAQButton::TZAQButton(Classes::TComponent* owner) : TGraphicControl(owner) {
    // 1. The glyph painter; nothing in the base construction uses it.
    FGlyphPainter = std::make_unique<TButtonGlyph>();
    // Connected straight after creation, because Glyph hands out the painter's own bitmap and
    // callers can edit it without going through SetGlyph.
    FGlyphPainter->FOnSourceChange = System::TNotifyEvent(this, &TZAQButton::GlyphChanged);
    // 2.-6. Bounds, style, font and colour through the base.
    SetBounds(0, 0, 23, 22);
    // Replaces the whole inherited style set, so csOpaque is absent from here on, matching the
    // transparent start below. Later changes add to or subtract from this set.
    SetControlStyle({csCaptureMouse, csDoubleClicks});
    SetParentFont(true);
    SetColor(Graphics::clBtnFace);
    // 7., 8. Stored directly, so the style keeps csOpaque clear.
    FSpacing = 4;
    FMargin = -1;
    FLayout = blGlyphLeft;
    // SetTransparent would also call RederiveShownPicture, at a point where the shown picture does
    // not exist yet.
    FTransparent = true;
    FAuthor = AuthorText;
    FDefaultBorder = true;
    // 9. The state pictures, empty (the click and disabled ones once asked for).
    FPictureOver = std::make_unique<Graphics::TPicture>();
    FPictureNormal = std::make_unique<Graphics::TPicture>();
    // Only these two are connected here; MadeOnFirstUse connects the same handler to a picture it
    // creates later, so a change to any state picture is reported alike.
    for (Graphics::TPicture* picture : {FPictureOver.get(), FPictureNormal.get()})
        picture->OnChange = System::TNotifyEvent(this, &TZAQButton::StatePictureChanged);
    // 10.
    SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
    // 11. The shown picture, whose changes and progress reach this button.
    FShownPicture = std::make_unique<Graphics::TPicture>();
    // A different handler from the state pictures', so that replacing what is shown is not taken
    // for a change to a state picture.
    FShownPicture->OnChange = System::TNotifyEvent(this, &TZAQButton::PictureChanged);
    FShownPicture->OnProgress = Graphics::TProgressEvent(this, &TZAQButton::ProgressReport);
    // 12.
    FDownImageOffset = 1;
    FDownImageRightOffset = 0;
    // Starts with all margins 0, meaning an unsliced picture; the handler is attached afterwards,
    // so creation reports nothing.
    FSliceMargins = std::make_unique<TSliceMargins>();
    FSliceMargins->OnChange = System::TNotifyEvent(this, &TZAQButton::SliceMarginsChanged);
}

TZAQButton::~TZAQButton() {
    // The inherited part first: detached from the parent before the owned objects go.
    Destroying();
    // Leaving the parent can send messages back to this button, whose handlers may use the painter
    // and the pictures, so those must still exist here. Destroying comes before it to mark the
    // component as going away.
    SetParent(nullptr);
    // Explicit resets fix the order of release, which would otherwise follow the reverse order of
    // the member declarations. The base destructor runs after this body, when these pointers are
    // already null.
    FGlyphPainter.reset();
    FShownPicture.reset();
    FPictureDisable.reset();
    FPictureClick.reset();
    FPictureOver.reset();
    FPictureNormal.reset();
    FSliceMargins.reset();
}

// Creates the picture in the given member the first time and returns the same object afterwards;
// the button keeps ownership. Since asking creates it, code that only wants to know whether a
// picture exists should test the member instead.
Graphics::TPicture* TZAQButton::MadeOnFirstUse(std::unique_ptr<Graphics::TPicture>& picture) const {
    if (!picture) {
        picture = std::make_unique<Graphics::TPicture>();
        // The event needs a non-const target although this method is const. It is attached before
        // the picture is handed out, so the very first assignment to it is already reported.
        picture->OnChange = System::TNotifyEvent(const_cast<TZAQButton*>(this), &TZAQButton::StatePictureChanged);
    }
    return picture.get();
}

void TZAQButton::Loaded() {
    TGraphicControl::Loaded();
    // Enabled is final only once the base Loaded has run and all properties are read, so the glyph
    // image is built here for the state the button really starts in.
    FGlyphPainter->BuildStateImage(Enabled() ? bsUp : bsDisabled);
    // A disabled picture is considered only with DerivedStates on and the button disabled. In
    // every other case, and when DisablePicture gives null, the button starts on the normal
    // picture: one loaded disabled with DerivedStates off shows PictureNormal.
    Graphics::TPicture* disabled = FDerivedStates && !Enabled() ? DisablePicture() : nullptr;
    SetPicture(disabled ? disabled : FPictureNormal.get());
}

void TZAQButton::Dispatch(Messages::TMessage& message) {
    using namespace Messages;
    // A message listed here reaches the base class only if its handler passes it on; the rest go
    // there through default. The casts to TWMMouse and TWMKey reinterpret the same message record,
    // so each is valid only for message numbers that carry that layout.
    switch (message.Msg) {
        case WM_LBUTTONDBLCLK: WMLButtonDblClk(static_cast<TWMMouse&>(message)); break;
        case CM_ENABLEDCHANGED: CMEnabledChanged(message); break;
        case CM_BUTTONPRESSED: CMButtonPressed(message); break;
        case CM_DIALOGCHAR: CMDialogChar(static_cast<TWMKey&>(message)); break;
        case CM_FONTCHANGED: CMFontChanged(message); break;
        case CM_TEXTCHANGED: CMTextChanged(message); break;
        case CM_SYSCOLORCHANGE: CMSysColorChange(message); break;
        case CM_MOUSEENTER: CMMouseEnter(message); break;
        case CM_MOUSELEAVE: CMMouseLeave(message); break;
        case WM_SETFOCUS: WMSetFocus(message); break;
        case WM_KILLFOCUS: WMKillFocus(message); break;
        case WM_KEYDOWN: WMKeyDown(static_cast<TWMKey&>(message)); break;
        case WM_KEYUP: WMKeyUp(static_cast<TWMKey&>(message)); break;
        case CM_HITTEST: CMHitTest(message); break;
        default: TGraphicControl::Dispatch(message); break;
    }
}

// Returns the painter's own bitmap, not a copy; the painter keeps ownership.
Graphics::TBitmap* TZAQButton::GetGlyph() const { return FGlyphPainter->Source(); }

void TZAQButton::SetGlyph(Graphics::TBitmap* value) {
    FGlyphPainter->SetSource(value);
    Invalidate();
}

TNumGlyphs TZAQButton::GetNumGlyphs() const { return FGlyphPainter->FrameCount(); }

void TZAQButton::SetNumGlyphs(TNumGlyphs value) {
    // Clamped before the comparison, so 9 is stored as 4, and on a glyph that already has 4 frames
    // it changes nothing and causes no repaint.
    if (value > 4) value = 4;
    if (value != FGlyphPainter->FrameCount()) {
        FGlyphPainter->SetFrameCount(value);
        Invalidate();
    }
}

void TZAQButton::GlyphChanged(System::TObject*) { Invalidate(); }

Graphics::HPALETTE TZAQButton::GetPalette() { return GetGlyph()->Palette(); }

void TZAQButton::SetFlat(bool value) {
    if (value == FFlat) return;
    FFlat = value;
    Invalidate();
}

void TZAQButton::SetLayout(TButtonLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TZAQButton::SetMargin(int value) {
    // Values below -1 are ignored, not clamped: setting -2 on a margin of 5 leaves 5.
    if (value == FMargin || value < -1) return;
    FMargin = value;
    Invalidate();
}

void TZAQButton::SetSpacing(int value) {
    // No range is enforced, so a negative spacing is stored as given.
    if (value == FSpacing) return;
    FSpacing = value;
    Invalidate();
}

void TZAQButton::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    // csOpaque must stay the inverse of FTransparent: it tells the parent that the button covers
    // its whole area, so nothing behind it needs painting. Left set on a transparent button, it
    // would let stale pixels show through.
    if (value) SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
    else SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    // Derived pictures keep the key that Transparent gives the normal picture.
    FDerivedPictures.Clear();
    // Follows the clearing, so the shown picture is derived anew with the new key and not taken
    // from a kept one.
    RederiveShownPicture();
    Invalidate();
}

void TZAQButton::SetCaptionMargin(int value) {
    if (value == FCaptionMargin) return;
    FCaptionMargin = value;
    Invalidate();
}

// Author is published with a setter, but a value assigned or read from a form file is discarded,
// and the text set in the constructor stays.
void TZAQButton::SetAuthor(System::AnsiString) {}

void TZAQButton::SetDownImageOffset(int value) {
    // Both offset setters store any value, negative ones included, and repaint even when it is
    // unchanged.
    FDownImageOffset = value;
    Invalidate();
}

void TZAQButton::SetDownImageRightOffset(int value) {
    FDownImageRightOffset = value;
    Invalidate();
}

void TZAQButton::SetDefaultBorder(bool value) {
    if (value == FDefaultBorder) return;
    FDefaultBorder = value;
    Invalidate();
}

// Puts the button on the "ZAQ" page of the component palette.
void Register() { Classes::RegisterComponents("ZAQ", {&TZAQButton::StaticClass()}); }

}  // namespace Zaqbutton
