// Painting copies of a button in each state and scheme, with and without its caption.
#include "CaptionContrast.h"

#include <algorithm>
#include <memory>

#include "ContrastMeasure.h"
#include "SchemeSwitch.h"
#include "rtl/Exception.h"
#include "rtl/Reader.h"
#include "rtl/TypeInfo.h"
#include "vcl/controls/Messages.h"
#include "vcl/controls/SpeedButtonLinkClient.h"
#include "vcl/controls/WinControl.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Color.h"
#include "vcl/graphics/PixelBudget.h"

namespace Designer {

namespace {

using Graphics::TColorScheme;

// References to other components (an action, a pop-up menu) and events mean nothing on a form of
// its own; the caption an action gives is set on the copy from the button itself.
Classes::TFormObject Standalone(const Classes::TFormObject& stored, System::TClass cls) {
    // Works on a copy, so the stored form object is left as it was. Children go as well: only the
    // button itself is painted.
    Classes::TFormObject copy = stored;
    copy.Children.clear();
    std::erase_if(copy.Properties, [cls](const Classes::TFormProperty& property) {
        // A dotted name ("Font.Color") sets a value inside an object the component owns.
        const Typinfo::TPropInfo* prop = cls->FindProperty(property.first);
        // A property the class doesn't list under that very name is kept.
        if (!prop) return false;
        // Both tests are needed: an object property stored as something other than an identifier,
        // such as picture data, stays on the copy, while an identifier there names another
        // component. Method properties are dropped whatever value they hold.
        const bool reference = prop->Type->Kind == Typinfo::TTypeKind::tkClass &&
                               property.second.Kind == Classes::TFormValueKind::Ident;
        return reference || prop->Type->Kind == Typinfo::TTypeKind::tkMethod;
    });
    return copy;
}

// The button's parent as the copy's form, in what shows through and what the caption inherits.
std::unique_ptr<Forms::TForm> HostLike(const Controls::TControl& button) {
    // The client area is made exactly the button's size, so what Painted returns covers the button
    // and nothing beside it. A button with no parent gets the form's own colour and font.
    auto host = std::make_unique<Forms::TForm>(nullptr);
    if (const Controls::TWinControl* parent = button.Parent()) {
        host->SetColor(parent->Color());
        host->Font()->Assign(parent->Font());
    }
    host->SetClientWidth(button.Width());
    host->SetClientHeight(button.Height());
    return host;
}

// Black for a light colour, white for a dark one: every pixel the caption covers changes.
Graphics::TColor ContrastingColour(Graphics::TColor color) {
    const double luminance = TContrastMeasure::RelativeLuminance(Graphics::PixelFromRGB(Graphics::ColorToRGB(color)));
    return luminance > 0.18 ? Graphics::clBlack : Graphics::clWhite;
}

// The glyph a button publishes, or null for one without.
Graphics::TBitmap* GlyphOf(Controls::TControl& button) {
    // Found through the published property, so the button's class need not be known here. No such
    // property, one without an object getter, or one that holds another type gives null.
    const Typinfo::TPropInfo* prop = button.ClassType().FindProperty("Glyph");
    return prop && prop->GetObj ? dynamic_cast<Graphics::TBitmap*>(prop->GetObj(&button)) : nullptr;
}

// Paints the whole client area into a new image, so that successive calls on one host give images
// of equal size that can be compared pixel by pixel.
Graphics::TPixelImage Painted(Forms::TForm& host) {
    Graphics::TPixelImage image(host.ClientWidth(), host.ClientHeight());
    host.PaintTo(image, {0, 0}, {0, 0, image.Width(), image.Height()});
    return image;
}

}  // namespace

const char* TCaptionContrast::StateName(TState state) {
    switch (state) {
        case TState::Up: return "up";
        case TState::Hot: return "hot";
        case TState::Pressed: return "pressed";
        case TState::HeldDown: return "held down";
        case TState::HeldDownHot: return "held down, hot";
        case TState::Disabled: return "disabled";
    }
    return "";
}

// Group 0 means the button belongs to no group, so it has no held-down state to measure.
bool TCaptionContrast::CanBeHeldDown(const Controls::TControl& button) {
    const auto* client = dynamic_cast<const Controls::TSpeedButtonLinkClient*>(&button);
    return client && client->GroupIndex() != 0;
}

// Builds a fresh host and copy for each call, so no state carries over from one reading to the
// next. Returns nothing when the stored object doesn't read back as a control.
std::optional<double> TCaptionContrast::Reading(const Controls::TControl& button, const Classes::TFormObject& copy,
                                                TState state) {
    std::unique_ptr<Forms::TForm> host = HostLike(button);
    auto* shown = dynamic_cast<Controls::TControl*>(Classes::ReadComponent(copy, host.get(), host.get()));
    if (!shown) return std::nullopt;
    // The host is only as large as the button, so the copy has to sit at its origin wherever the
    // button stands in the design.
    shown->SetBounds(0, 0, button.Width(), button.Height());
    shown->SetCaption(button.Caption());
    if (state == TState::HeldDown || state == TState::HeldDownHot)
        if (auto* client = dynamic_cast<Controls::TSpeedButtonLinkClient*>(shown)) client->SetDown(true);
    if (state == TState::Disabled) shown->SetEnabled(false);
    // The state is brought about by messages sent straight to the copy, as its form is never shown
    // and no real pointer reaches it.
    if (state == TState::Hot || state == TState::HeldDownHot) shown->Perform(Messages::CM_MOUSEENTER, 0, 0);
    if (state == TState::Pressed)
        shown->Perform(Messages::WM_LBUTTONDOWN, Messages::MK_LBUTTON,
                       Messages::PointToLParam(button.Width() / 2, button.Height() / 2));
    // The four paintings share one copy and strip it step by step, so their order matters: the
    // colour must change while the caption is still there, and the glyph goes last so that
    // WithoutCaption still shows it.
    TContrastMeasure::TRenderings renderings;
    renderings.WithCaption = Painted(*host);
    shown->Font()->SetColor(ContrastingColour(shown->Font()->Color()));
    renderings.InOtherColour = Painted(*host);
    shown->SetCaption("");
    renderings.WithoutCaption = Painted(*host);
    if (Graphics::TBitmap* glyph = GlyphOf(*shown)) glyph->Assign(nullptr);
    renderings.PictureAlone = Painted(*host);
    // A press takes the pointer's capture; the copy is freed with its form.
    if (Controls::GetCaptureControl() == shown) Controls::SetCaptureControl(nullptr);
    return TContrastMeasure::CaptionContrast(renderings);
}

// The stored form is copied here, but the button is kept by address and read again in Reading.
void TCaptionContrast::Add(const Controls::TControl& button, const Classes::TFormObject& stored) {
    TButton added{&button, Standalone(stored, &button.ClassType()), {TState::Up, TState::Hot, TState::Pressed}, {}};
    if (CanBeHeldDown(button)) added.States.insert(added.States.end(), {TState::HeldDown, TState::HeldDownHot});
    if (FWithDisabled) added.States.push_back(TState::Disabled);
    // With no caption or no area there is nothing to compare, so the button is kept with no
    // states: its outcome stays empty, with neither a reading nor an error.
    if (button.Caption().empty() || button.Width() <= 0 || button.Height() <= 0) added.States.clear();
    // Checked before any painting, as each reading allocates several images of the button's size.
    if (!Graphics::WithinPixelBudget(button.Width(), button.Height())) {
        added.States.clear();
        added.Outcome.Error = button.Name() + " is too large to paint";
    }
    FButtons.push_back(std::move(added));
}

// Called once per scheme for the same button, so Worst carries over from the light pass to the
// dark one. The comparison is strict, so on a tie the earlier reading stands: light before dark,
// and up before hot.
void TCaptionContrast::MeasureInCurrentScheme(TButton& button) {
    const char* scheme = Graphics::CurrentColorScheme() == TColorScheme::Dark ? "dark" : "light";
    try {
        for (TState state : button.States) {
            const std::optional<double> contrast = Reading(*button.Control, button.Copy, state);
            std::optional<TContrastReading>& worst = button.Outcome.Worst;
            if (contrast && (!worst || *contrast < worst->Contrast)) worst = TContrastReading{StateName(state), scheme, *contrast};
        }
    } catch (const Sysutils::Exception& e) {
        // Empties the states so that the next scheme skips this button, and replaces the outcome,
        // dropping any reading already taken. Other buttons are still measured.
        button.States.clear();
        button.Outcome = {std::nullopt, e.Message()};
    }
}

void TCaptionContrast::Measure() {
    // With nothing to paint the scheme isn't touched, which spares every form the notice of a
    // switch.
    const bool any = std::any_of(FButtons.begin(), FButtons.end(), [](const TButton& b) { return !b.States.empty(); });
    if (!any) return;
    // Has to live until the function ends: nothing else here puts the earlier scheme back.
    const TSchemeSwitch switchBack;
    for (TColorScheme scheme : {TColorScheme::Light, TColorScheme::Dark}) {
        TSchemeSwitch::To(scheme);
        for (TButton& button : FButtons) MeasureInCurrentScheme(button);
    }
}

// Matches by address, not by name. Before Measure it gives an empty outcome for a button that was
// accepted. The reference points into FButtons, so a later Add may invalidate it.
const TCaptionContrast::TOutcome& TCaptionContrast::Outcome(const Controls::TControl& button) const {
    for (const TButton& added : FButtons)
        if (added.Control == &button) return added.Outcome;
    throw Sysutils::EInvalidOperation(button.Name() + " was not added to be measured");
}

}  // namespace Designer
