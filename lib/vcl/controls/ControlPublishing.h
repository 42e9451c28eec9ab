// Publishing the standard control properties by name, with the types, defaults and stored rules
// they always have, so each control class lists them in its own order with one call each.
#pragma once

#include <string_view>

#include "rtl/Exception.h"
#include "rtl/TypeInfo.h"
#include "vcl/controls/BasicAction.h"
#include "vcl/controls/Control.h"
#include "vcl/controls/PopupMenu.h"
#include "vcl/controls/SizeConstraints.h"

namespace Controls {

// Type information of the controls' enumerations and sets (made once, kept for the program's life).
const Typinfo::TTypeInfo* AlignTypeInfo();
const Typinfo::TTypeInfo* AnchorKindTypeInfo();
const Typinfo::TTypeInfo* AnchorsTypeInfo();
const Typinfo::TTypeInfo* BiDiModeTypeInfo();
const Typinfo::TTypeInfo* DragModeTypeInfo();
const Typinfo::TTypeInfo* HelpTypeTypeInfo();
// Cursor numbers, written as their names (crDefault, crHandPoint ...) where they have one.
const Typinfo::TTypeInfo* CursorTypeInfo();

namespace Detail {
// Second half of PublishStandardProperty's lookup: tries the event names in turn and returns the
// new entry, so the caller can go on adjusting it. C only selects the publisher; accessors and
// handler types are TControl's, whatever class is being published.
template <class C>
Typinfo::TPropInfo& PublishEvent(Typinfo::TPublisher<C>& p, std::string_view name) {
    // The one event here with a stored rule. Its cast is written out because Stored is declared
    // below this template and cannot be named yet.
    if (name == "OnClick")
        return p.template Method<System::TNotifyEvent>("OnClick", "TNotifyEvent", &TControl::GetOnClick,
                                                       &TControl::SetOnClick)
            .StoredWhen([](const System::TObject* o) { return static_cast<const TControl*>(o)->IsOnClickStored(); });
    if (name == "OnDblClick")
        return p.template Method<System::TNotifyEvent>("OnDblClick", "TNotifyEvent", &TControl::GetOnDblClick,
                                                       &TControl::SetOnDblClick);
    if (name == "OnMouseDown")
        return p.template Method<TMouseEvent>("OnMouseDown", "TMouseEvent", &TControl::GetOnMouseDown,
                                              &TControl::SetOnMouseDown);
    if (name == "OnMouseMove")
        return p.template Method<TMouseMoveEvent>("OnMouseMove", "TMouseMoveEvent", &TControl::GetOnMouseMove,
                                                  &TControl::SetOnMouseMove);
    if (name == "OnMouseUp")
        return p.template Method<TMouseEvent>("OnMouseUp", "TMouseEvent", &TControl::GetOnMouseUp,
                                              &TControl::SetOnMouseUp);
    // Reached by a name that matched no property and no event. Matching is exact, so "onclick"
    // ends here although "OnClick" is known. The view is copied to a std::string because + does
    // not join a string literal and a string_view.
    throw Sysutils::EInvalidOperation("\"" + std::string(name) + "\" is not a standard control property");
}

// Turns a TControl member function such as &TControl::IsHintStored into the callable on a plain
// TObject that StoredWhen is given.
template <class Rule>
auto Stored(Rule rule) {
    // The rule is captured by value, so the closure stays usable after this call returns. The
    // static_cast is unchecked: the object must really be a TControl, which holds as long as C
    // derives from it.
    return [rule](const System::TObject* o) { return (static_cast<const TControl*>(o)->*rule)(); };
}
}  // namespace Detail

// Publishes one of the standard properties of TControl on the class C (derived from TControl).
// Raises EInvalidOperation for a name it does not know.
template <class C>
Typinfo::TPropInfo& PublishStandardProperty(Typinfo::TPublisher<C>& p, const char* name) {
    using Typinfo::BooleanType;
    using Typinfo::IntegerType;
    using Detail::Stored;
    // As a view, == compares characters; between the bare pointers it would compare addresses. The
    // length is read here, so name must be a terminated string and not null.
    const std::string_view n = name;
    // Bounds: no default, so they are always written.
    if (n == "Left") return p.Ordinal("Left", IntegerType(), &TControl::Left, &TControl::SetLeft);
    if (n == "Top") return p.Ordinal("Top", IntegerType(), &TControl::Top, &TControl::SetTop);
    if (n == "Width") return p.Ordinal("Width", IntegerType(), &TControl::Width, &TControl::SetWidth);
    if (n == "Height") return p.Ordinal("Height", IntegerType(), &TControl::Height, &TControl::SetHeight);
    if (n == "Cursor")
        return p.Ordinal("Cursor", CursorTypeInfo(), &TControl::Cursor, &TControl::SetCursor).WithDefault(crDefault);
    if (n == "Hint")
        return p.Text("Hint", &TControl::Hint, &TControl::SetHint).StoredWhen(Stored(&TControl::IsHintStored));
    // Defaults are handed over as plain ordinals, hence the casts of enumerators here and below;
    // Boolean properties use 1 for true and 0 for false.
    if (n == "HelpType")
        return p.Ordinal("HelpType", HelpTypeTypeInfo(), &TControl::HelpType, &TControl::SetHelpType)
            .WithDefault(static_cast<int>(htContext));
    // Shares its rule with HelpContext, so a change to IsHelpContextStored affects both
    // properties.
    if (n == "HelpKeyword")
        return p.Text("HelpKeyword", &TControl::HelpKeyword, &TControl::SetHelpKeyword)
            .StoredWhen(Stored(&TControl::IsHelpContextStored));
    if (n == "HelpContext")
        return p.Ordinal("HelpContext", IntegerType(), &TControl::HelpContext, &TControl::SetHelpContext)
            .WithDefault(0)
            .StoredWhen(Stored(&TControl::IsHelpContextStored));
    // A reference to another component, published with neither default nor stored rule, as
    // PopupMenu is. The word template is needed because p's type depends on C; without it the <
    // would be read as a comparison.
    if (n == "Action")
        return p.template Reference<Actnlist::TBasicAction>("Action", &TControl::Action, &TControl::SetAction);
    if (n == "Align")
        return p.Ordinal("Align", AlignTypeInfo(), &TControl::Align, &TControl::SetAlign).WithDefault(static_cast<int>(alNone));
    // A set travels as its bits: the default is the mask with akLeft and akTop present and no
    // other anchor, widened to 64 bits.
    if (n == "Anchors")
        return p.Ordinal("Anchors", AnchorsTypeInfo(), &TControl::Anchors, &TControl::SetAnchors)
            .WithDefault(static_cast<std::int64_t>(TAnchors{akLeft, akTop}.Bits()));
    // No default is given, so the stored rule is the only condition attached here; ShowHint is
    // published the same way.
    if (n == "BiDiMode")
        return p.Ordinal("BiDiMode", BiDiModeTypeInfo(), &TControl::BiDiMode, &TControl::SetBiDiMode)
            .StoredWhen(Stored(&TControl::IsBiDiModeStored));
    if (n == "Caption")
        return p.Text("Caption", &TControl::Caption, &TControl::SetCaption).StoredWhen(Stored(&TControl::IsCaptionStored));
    if (n == "Color")
        return p.Ordinal("Color", Graphics::ColorTypeInfo(), &TControl::Color, &TControl::SetColor)
            .WithDefault(Graphics::clWindow)
            .StoredWhen(Stored(&TControl::IsColorStored));
    // Published through a getter alone: there is no setter for replacing the constraints object,
    // and Font below is handled likewise.
    if (n == "Constraints") return p.template Object<TSizeConstraints>("Constraints", &TControl::Constraints);
    if (n == "DragMode")
        return p.Ordinal("DragMode", DragModeTypeInfo(), &TControl::DragMode, &TControl::SetDragMode)
            .WithDefault(static_cast<int>(dmManual));
    if (n == "Enabled")
        return p.Ordinal("Enabled", BooleanType(), &TControl::Enabled, &TControl::SetEnabled)
            .WithDefault(1)
            .StoredWhen(Stored(&TControl::IsEnabledStored));
    if (n == "Font")
        return p.template Object<Graphics::TFont>("Font", &TControl::Font).StoredWhen(Stored(&TControl::IsFontStored));
    // ParentBiDiMode, ParentColor, ParentFont and ParentShowHint default to 1 and have no stored
    // rule, while the matching BiDiMode, Color, Font and ShowHint each have one.
    if (n == "ParentBiDiMode")
        return p.Ordinal("ParentBiDiMode", BooleanType(), &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode)
            .WithDefault(1);
    if (n == "ParentColor")
        return p.Ordinal("ParentColor", BooleanType(), &TControl::ParentColor, &TControl::SetParentColor).WithDefault(1);
    if (n == "ParentFont")
        return p.Ordinal("ParentFont", BooleanType(), &TControl::ParentFont, &TControl::SetParentFont).WithDefault(1);
    if (n == "ParentShowHint")
        return p.Ordinal("ParentShowHint", BooleanType(), &TControl::ParentShowHint, &TControl::SetParentShowHint)
            .WithDefault(1);
    if (n == "PopupMenu")
        return p.template Reference<TPopupMenu>("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    if (n == "ShowHint")
        return p.Ordinal("ShowHint", BooleanType(), &TControl::ShowHint, &TControl::SetShowHint)
            .StoredWhen(Stored(&TControl::IsShowHintStored));
    if (n == "TabOrder") return p.Ordinal("TabOrder", IntegerType(), &TControl::TabOrder, &TControl::SetTabOrder).WithDefault(0);
    if (n == "TabStop") return p.Ordinal("TabStop", BooleanType(), &TControl::TabStop, &TControl::SetTabStop).WithDefault(0);
    if (n == "Visible")
        return p.Ordinal("Visible", BooleanType(), &TControl::Visible, &TControl::SetVisible)
            .WithDefault(1)
            .StoredWhen(Stored(&TControl::IsVisibleStored));
    // Whatever is left is tried as an event. A new property needs its test above this line, since
    // PublishEvent raises for names it does not know and never returns here.
    return Detail::PublishEvent(p, n);
}

}  // namespace Controls
