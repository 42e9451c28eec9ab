// The published form.
#include "vcl/forms/Form.h"

#include "rtl/TypeInfo.h"
#include "vcl/controls/ControlPublishing.h"

namespace Forms {

namespace {
// Registers TForm with the run-time type information and lists the properties and events it
// publishes. The macro at the end hands PublishForm to the class's metadata, and PublishForm ties
// each published name to accessors that TForm mostly inherits from its bases. The two type helpers
// describe the border properties and are used only from there. Defaults and storing conditions
// given here describe what needs to be stored; they do not initialise a new form.
const Typinfo::TTypeInfo* BorderIconsTypeInfo() {
    // Built on the first call and shared by later ones. A name's place in the list is its ordinal,
    // so the order has to match the enumeration in the code.
    static const Typinfo::TTypeInfo* t = Typinfo::MakeSetType(
        "TBorderIcons", "Forms",
        Typinfo::MakeEnumType("TBorderIcon", "Forms", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}));
    return t;
}

const Typinfo::TTypeInfo* BorderStyleTypeInfo() {
    // The same rule holds here: reordering these names without the enumeration would make a stored
    // style name select a different border.
    static const Typinfo::TTypeInfo* t = Typinfo::MakeEnumType(
        "TFormBorderStyle", "Forms", {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
    return t;
}

// A storing condition that refuses whatever object it is given, for properties that stay published
// but are not to be written.
bool Never(const System::TObject*) { return false; }

void PublishForm(const System::TMetaClass& meta) {
    using Typinfo::BooleanType;
    using Typinfo::IntegerType;
    Typinfo::TPublisher<TForm> p(meta);
    Controls::PublishStandardProperty(p, "Left");
    Controls::PublishStandardProperty(p, "Top");
    // A form stores its client size instead; without a frame the two are the same.
    Controls::PublishStandardProperty(p, "Width").StoredWhen(Never);
    Controls::PublishStandardProperty(p, "Height").StoredWhen(Never);
    // The default is handed over as an integer, so the set is converted to its bit mask. It holds
    // three of the four icons; a form that includes biHelp differs from it.
    p.Ordinal("BorderIcons", BorderIconsTypeInfo(), &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
        .WithDefault(static_cast<std::int64_t>(TBorderIcons{biSystemMenu, biMinimize, biMaximize}.Bits()));
    p.Ordinal("BorderStyle", BorderStyleTypeInfo(), &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle)
        .WithDefault(static_cast<int>(bsSizeable));
    p.Text("Caption", &Controls::TControl::Caption, &Controls::TControl::SetCaption);
    p.Ordinal("ClientHeight", IntegerType(), &Controls::TControl::ClientHeight, &Controls::TControl::SetClientHeight);
    p.Ordinal("ClientWidth", IntegerType(), &Controls::TControl::ClientWidth, &Controls::TControl::SetClientWidth);
    p.Ordinal("Color", Graphics::ColorTypeInfo(), &Controls::TControl::Color, &Controls::TControl::SetColor);
    // Only a getter is given: the font is an object owned by the control, and its own properties
    // are changed in place.
    p.Object<Graphics::TFont>("Font", &Controls::TControl::Font);
    p.Ordinal("OldCreateOrder", BooleanType(), &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder);
    // Events are plain fields without accessor methods, so small lambdas read and assign them.
    p.Method<System::TNotifyEvent>("OnCreate", "TNotifyEvent", [](const TForm* f) { return f->OnCreate; },
                                   [](TForm* f, System::TNotifyEvent e) { f->OnCreate = e; });
    p.Method<System::TNotifyEvent>("OnDestroy", "TNotifyEvent", [](const TForm* f) { return f->OnDestroy; },
                                   [](TForm* f, System::TNotifyEvent e) { f->OnDestroy = e; });
    p.Ordinal("PixelsPerInch", IntegerType(), &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch);
    p.Ordinal("TextHeight", IntegerType(), &TCustomForm::TextHeight, &TCustomForm::SetTextHeight);
    p.Ordinal("DoubleBuffered", BooleanType(), &Controls::TWinControl::DoubleBuffered,
              &Controls::TWinControl::SetDoubleBuffered)
        .WithDefault(0);
    // With false as the default, it is the visible form that differs and has the property stored.
    p.Ordinal("Visible", BooleanType(), &Controls::TControl::Visible, &Controls::TControl::SetVisible).WithDefault(0);
}
}  // namespace

// Without this registration PublishForm would not be called and the names above would be unknown
// for the class.
ZAQ_IMPLEMENT_CREATABLE(TForm, TCustomForm, "Forms", PublishForm)

}  // namespace Forms
