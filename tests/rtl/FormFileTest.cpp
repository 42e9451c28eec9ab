// Reading and writing components through form files: round trips, defaults, the loading state,
// events, references, child components, and errors that say where they happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "rtl/Closure.h"
#include "rtl/Component.h"
#include "rtl/Exception.h"
#include "rtl/FormNode.h"
#include "rtl/Module.h"
#include "rtl/Reader.h"
#include "rtl/Set.h"
#include "rtl/TextFormParser.h"
#include "rtl/TypeInfo.h"
#include "rtl/Writer.h"

namespace {

using namespace Classes;
using System::String;

// Reads forms from text and binary into small test components, writes them back, and checks the
// values, the order of calls and the errors. The publish functions describe the properties, events
// and fields of the classes, and the reader and writer work through these descriptions.
// TTestWidget notes its setter and Loaded calls in Events, together with the loading state at that
// moment, and WidgetsAlive shows whether a failed read leaves objects behind. The two classes a
// form may create by name are registered before the tests run, while the root is built by each
// test and passed in. FullForm is the reference text that most round trips start from and must
// return to.
enum class TTestShape { tsCircle, tsSquare, tsTriangle };
enum class TTestOption { toBold, toItalic, toUnderline };
using TTestOptions = System::Set<TTestOption, TTestOption::toBold, TTestOption::toUnderline>;

// What the components saw while being read, in order.
std::vector<std::string> Events;
// Counted up in the widget's constructor and down in its destructor. Tests compare it with an
// earlier reading and not with zero, as one test keeps a static form alive.
int WidgetsAlive = 0;

// A nested object that is no component: it has no owner, is held inside a widget, and its values
// appear in the form as Font.Height, Font.Color and so on.
class TTestFont : public TPersistent {
    ZAQ_DECLARE_CLASS(TTestFont)
public:
    int Height() const { return FHeight; }
    void SetHeight(int v) { FHeight = v; }
    const String& Name() const { return FName; }
    void SetName(const String& v) { FName = v; }
    int Color() const { return FColor; }
    void SetColor(int v) { FColor = v; }
    std::vector<std::uint8_t> Data;

    // Data is not a published property, so it is offered to the filer here. Reading takes whatever
    // is left in the stream as the value, and the last argument suppresses writing when there are
    // no bytes.
    void DefineProperties(TFiler& filer) override {
        filer.DefineBinaryProperty(
            "Data", [this](TStream& s) { Data = s.ReadBytes(s.Remaining()); },
            [this](TStream& s) { s.WriteBuffer(Data.data(), static_cast<std::int64_t>(Data.size())); }, !Data.empty());
    }

private:
    // Must agree with the default declared in PublishFont. If they differed, a font at the
    // declared default would be left out of the file and read back as something else.
    int FHeight = -11;
    String FName = "Sans";
    int FColor = 0;
};

// A component without a parent, in contrast to the widgets. The form therefore hands it out
// itself, ahead of its child widgets.
class TTestAction : public TComponent {
    ZAQ_DECLARE_CLASS(TTestAction)
public:
    explicit TTestAction(TComponent* owner) : TComponent(owner) {}
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& v) { FCaption = v; }

private:
    String FCaption;
};

// A component with a parent as well as an owner. The two can differ: a label inside a panel has
// the panel as parent while the form owns it.
class TTestWidget : public TComponent {
    ZAQ_DECLARE_CLASS(TTestWidget)
public:
    explicit TTestWidget(TComponent* owner) : TComponent(owner) { ++WidgetsAlive; }
    // Cuts the links in both directions. Children that outlive this widget would otherwise later
    // try to remove themselves from the list of a freed parent, and the parent would keep a
    // pointer to a freed child.
    ~TTestWidget() override {
        for (TTestWidget* child : FChildren) child->FParent = nullptr;
        SetParentComponent(nullptr);
        --WidgetsAlive;
    }

    int Width() const { return FWidth; }
    // Recorded before the value is stored, as in the other recording setters, so Events shows the
    // order in which the reader calls them.
    void SetWidth(int v) { Record("Width"); FWidth = v; }
    int Percent() const { return FPercent; }
    void SetPercent(int v) { Record("Percent"); FPercent = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { Record("Visible"); FVisible = v; }
    TTestShape Shape() const { return FShape; }
    void SetShape(TTestShape v) { Record("Shape"); FShape = v; }
    TTestOptions Options() const { return FOptions; }
    void SetOptions(TTestOptions v) { Record("Options"); FOptions = v; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& v) { Record("Caption"); FCaption = v; }
    double Ratio() const { return FRatio; }
    void SetRatio(double v) { Record("Ratio"); FRatio = v; }
    // The reader needs a font it can change, but the accessor is const, hence the cast. There is
    // no setter: the font lives as long as its widget and is modified in place.
    TTestFont* Font() const { return const_cast<TTestFont*>(&FFont); }
    TTestWidget* Buddy() const { return FBuddy; }
    // Watch has to run before the assignment, since it needs the old buddy to stop watching it.
    void SetBuddy(TTestWidget* v) { Record("Buddy"); Watch(FBuddy, v); FBuddy = v; }
    TTestAction* Action() const { return FAction; }
    void SetAction(TTestAction* v) { Record("Action"); Watch(FAction, v); FAction = v; }
    int Hidden() const { return FHidden; }
    void SetHidden(int v) { FHidden = v; }
    System::TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(System::TNotifyEvent v) { Record("OnClick"); FOnClick = v; }
    std::vector<std::uint8_t> Blob;
    bool BlobLinked = false;  // read from bytes that last as long as the program

    // An event without a handler is skipped, so clicking an unbound widget does nothing.
    void Click() { if (FOnClick) FOnClick(this); }
    const std::vector<TTestWidget*>& Children() const { return FChildren; }

    // True even while no parent is set. TTestForm::GetChildren relies on it to tell widgets from
    // components such as actions.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    // Leaves the old parent's list before joining the new one, so a widget stands in one list at
    // most. A parent that is null or no widget leaves it without a parent.
    void SetParentComponent(TComponent* parent) override {
        if (FParent) std::erase(FParent->FChildren, this);
        FParent = dynamic_cast<TTestWidget*>(parent);
        if (FParent) FParent->FChildren.push_back(this);
    }
    // Children come out in the order they were added, which makes the written text keep the order
    // that was read.
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent*) const override {
        for (TTestWidget* child : FChildren) proc(child);
    }

    void DefineProperties(TFiler& filer) override {
        filer.DefineBinaryProperty(
            "Blob",
            [this](TStream& s) {
                Record("Blob");
                // Asks the stream whether its bytes outlast the read. The flag is kept for the
                // test, while the bytes themselves are copied into Blob either way.
                BlobLinked = s.LendsLinkedBytes();
                Blob = s.ReadBytes(s.Remaining());
            },
            [this](TStream& s) { s.WriteBuffer(Blob.data(), static_cast<std::int64_t>(Blob.size())); }, !Blob.empty());
    }

    // What Loaded found when it ran: how often it was called, whether the widget still counted as
    // loading, and whether its reference had been filled in by then.
    int LoadedCalls = 0;
    bool LoadingInLoaded = false;
    TTestWidget* BuddyInLoaded = nullptr;
    // The observations come before the inherited call, because TComponent::Loaded clears csLoading
    // and LoadingInLoaded would then be false.
    void Loaded() override {
        ++LoadedCalls;
        LoadingInLoaded = ComponentState().Contains(csLoading);
        BuddyInLoaded = FBuddy;
        Events.push_back("Loaded " + Name());
        TComponent::Loaded();
    }

protected:
    // Resets a reference when its target is freed, which leaves no pointer to a dead component.
    // Insertions need no action here.
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation != TOperation::opRemove) return;
        if (component == FBuddy) FBuddy = nullptr;
        if (component == FAction) FAction = nullptr;
    }

private:
    // Builds entries such as "Button1.Width loading reading". Outside a read the two words are
    // missing, so the entry alone tells in which phase the setter ran.
    void Record(const char* property) {
        std::string entry = Name() + "." + property;
        if (ComponentState().Contains(csLoading)) entry += " loading";
        if (ComponentState().Contains(csReading)) entry += " reading";
        Events.push_back(entry);
    }
    // Keeps the registration in step with the reference, so that Notification hears of the new
    // target's end. Null is skipped on both sides, and a widget that referred to itself is not
    // taken off.
    void Watch(TComponent* old, TComponent* now) {
        if (old && old != this) RemoveFreeNotification(old);
        if (now) now->FreeNotification(this);
    }

    int FWidth = 0;
    // The initial values have to match the defaults in PublishWidget, here 50. A property at its
    // declared default is not written, so a new object has to start with that value.
    int FPercent = 50;
    bool FVisible = true;
    TTestShape FShape = TTestShape::tsCircle;
    TTestOptions FOptions;
    String FCaption;
    double FRatio = 0;
    TTestFont FFont;
    TTestWidget* FBuddy = nullptr;
    TTestAction* FAction = nullptr;
    int FHidden = 0;
    System::TNotifyEvent FOnClick;
    TTestWidget* FParent = nullptr;
    std::vector<TTestWidget*> FChildren;
};

// The root: published handlers and fields; its children are the owned components that have no
// parent, then its child widgets.
class TTestForm : public TTestWidget {
    ZAQ_DECLARE_CLASS(TTestForm)
public:
    explicit TTestForm(TComponent* owner) : TTestWidget(owner) {}

    // Filled in by the reader when a component of the same name is created, and reset to null when
    // that component goes away.
    TTestWidget* Button1 = nullptr;
    TTestWidget* Panel1 = nullptr;
    TTestAction* Action1 = nullptr;
    // Collects the senders, so a test can see which component a click came from.
    std::vector<System::TObject*> Clicks;

    void ButtonClick(System::TObject* sender) { Clicks.push_back(sender); }
    void FormClick(System::TObject*) {}

    // Components with a parent are skipped in the first loop, although the form owns them. Label1
    // in FullForm is such a case: it is handed out by Panel1, and listing it here as well would
    // write it twice.
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override {
        for (int i = 0; i < ComponentCount(); ++i)
            if (!Components(i)->HasParent()) proc(Components(i));
        TTestWidget::GetChildren(proc, root);
    }
};

// Gives names to three values and returns false for the rest, which the writer then puts out as
// plain numbers, like the 1193046 in FullForm.
bool ColorToIdent(std::int64_t value, String& ident) {
    if (value == 0) ident = "clBlack";
    else if (value == 0xFF) ident = "clRed";
    else if (value == -16) ident = "clBtnFace";
    else return false;
    return true;
}

// Searches by running the other function over its three values, so names are spelled in one place.
// A colour added to ColorToIdent must be added to this list as well, or its name could be written
// but not read.
bool IdentToColor(const String& ident, std::int64_t& value) {
    for (std::int64_t v : {0, 0xFF, -16}) {
        String name;
        ColorToIdent(v, name);
        if (name == ident) {
            value = v;
            return true;
        }
    }
    return false;
}

void PublishFont(const System::TMetaClass& meta) {
    // The type descriptions are static, so they are built once and stay valid for the published
    // properties that point to them.
    static const auto* colorType = Typinfo::MakeIdentIntType("TTestColor", "Test", IdentToColor, ColorToIdent);
    Typinfo::TPublisher<TTestFont> p(meta);
    p.Ordinal("Height", Typinfo::IntegerType(), &TTestFont::Height, &TTestFont::SetHeight).WithDefault(-11);
    // This text property is published without a default, so a rule decides: the name "Sans" is
    // left out of the file and any other name is stored.
    p.Text("Name", &TTestFont::Name, &TTestFont::SetName).StoredWhen([](const System::TObject* o) {
        return static_cast<const TTestFont*>(o)->Name() != "Sans";
    });
    p.Ordinal("Color", colorType, &TTestFont::Color, &TTestFont::SetColor).WithDefault(0);
}

void PublishAction(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TTestAction> p(meta);
    p.Text("Caption", &TTestAction::Caption, &TTestAction::SetCaption);
}

void PublishWidget(const System::TMetaClass& meta) {
    // The limits belong to the type, not to the setter: 101 is refused by the reader before
    // SetPercent is called.
    static const auto* percentType = Typinfo::MakeSubrangeType("TPercent", "Test", Typinfo::TOrdType::otUByte, 0, 100);
    static const auto* shapeType = Typinfo::MakeEnumType("TTestShape", "Test", {"tsCircle", "tsSquare", "tsTriangle"});
    static const auto* optionType = Typinfo::MakeEnumType("TTestOption", "Test", {"toBold", "toItalic", "toUnderline"});
    // The set type is built on the enumeration's description and takes its member names from
    // there, so optionType has to exist first.
    static const auto* optionsType = Typinfo::MakeSetType("TTestOptions", "Test", optionType);
    Typinfo::TPublisher<TTestWidget> p(meta);
    p.Ordinal("Width", Typinfo::IntegerType(), &TTestWidget::Width, &TTestWidget::SetWidth).WithDefault(0);
    p.Ordinal("Percent", percentType, &TTestWidget::Percent, &TTestWidget::SetPercent).WithDefault(50);
    p.Ordinal("Visible", Typinfo::BooleanType(), &TTestWidget::Visible, &TTestWidget::SetVisible).WithDefault(1);
    p.Ordinal("Shape", shapeType, &TTestWidget::Shape, &TTestWidget::SetShape).WithDefault(0);
    p.Ordinal("Options", optionsType, &TTestWidget::Options, &TTestWidget::SetOptions).WithDefault(0);
    p.Text("Caption", &TTestWidget::Caption, &TTestWidget::SetCaption);
    // No default is declared for Ratio or Caption. The tests show that a zero and an empty text
    // are left out even so.
    p.Float("Ratio", &TTestWidget::Ratio, &TTestWidget::SetRatio);
    p.Object<TTestFont>("Font", &TTestWidget::Font);
    // A class cannot name itself while publishing (its class reference is still being built), so
    // Buddy is published as a reference to any component.
    p.Reference<TComponent>("Buddy", &TTestWidget::Buddy,
                            [](TTestWidget* w, TComponent* v) { w->SetBuddy(dynamic_cast<TTestWidget*>(v)); });
    p.Reference<TTestAction>("Action", &TTestWidget::Action, &TTestWidget::SetAction);
    // The rule answers false for whatever value, so Hidden can be read from a form but is not
    // written to one.
    p.Ordinal("Hidden", Typinfo::IntegerType(), &TTestWidget::Hidden, &TTestWidget::SetHidden)
        .StoredWhen([](const System::TObject*) { return false; });
    p.Method<System::TNotifyEvent>("OnClick", "TNotifyEvent", &TTestWidget::OnClick, &TTestWidget::SetOnClick);
}

// Handlers are looked up in the root by these names, also for events of components inside it.
// Fields are matched by name with the components that the reader creates.
void PublishForm(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TTestForm> p(meta);
    p.Handler("ButtonClick", &TTestForm::ButtonClick);
    p.Handler("FormClick", &TTestForm::FormClick);
    p.Field("Button1", &TTestForm::Button1);
    p.Field("Panel1", &TTestForm::Panel1);
    p.Field("Action1", &TTestForm::Action1);
}

// The font is declared without being creatable, since a widget brings its own. Naming it as a
// component in a form is answered with "class not found".
ZAQ_IMPLEMENT_CLASS(TTestFont, TPersistent, "Test", PublishFont)
ZAQ_IMPLEMENT_CREATABLE(TTestAction, TComponent, "Test", PublishAction)
ZAQ_IMPLEMENT_CREATABLE(TTestWidget, TComponent, "Test", PublishWidget)
ZAQ_IMPLEMENT_CREATABLE(TTestForm, TTestWidget, "Test", PublishForm)

const bool Registered = [] {
    // The reader finds the classes of child components by name among those registered. TTestForm
    // is not registered, because the caller supplies the root ready made.
    RegisterClass(&TTestAction::StaticClass());
    RegisterClass(&TTestWidget::StaticClass());
    return true;
}();

// A form as our writer writes it, using every kind of value.
const char* const FullForm =
    "object Form1: TTestForm\n"
    "  Tag = 7\n"
    "  Width = 640\n"
    "  Caption = 'Main '#8364' window'\n"
    "  Font.Height = -13\n"
    "  Font.Color = clRed\n"
    "  OnClick = FormClick\n"
    "  object Action1: TTestAction\n"
    "    Caption = 'Go'\n"
    "  end\n"
    "  object Button1: TTestWidget\n"
    "    Width = 75\n"
    "    Percent = 0\n"
    "    Visible = False\n"
    "    Shape = tsTriangle\n"
    "    Options = [toBold, toUnderline]\n"
    "    Caption = 'It''s OK'\n"
    "    Ratio = 1.5\n"
    "    Font.Name = 'Mono'\n"
    "    Font.Color = 1193046\n"
    "    Font.Data = {\n"
    "      000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"
    "      2021}\n"
    "    Buddy = Panel1\n"
    "    Action = Action1\n"
    "    OnClick = ButtonClick\n"
    "  end\n"
    "  object Panel1: TTestWidget\n"
    "    Width = -1\n"
    "    Ratio = -2.5e-05\n"
    "    Blob = {\n"
    "      CAFE}\n"
    "    object Label1: TTestWidget\n"
    "      Caption = 'in panel'\n"
    "      Buddy = Form1\n"
    "    end\n"
    "  end\n"
    "end\n";

// Passes the characters on as raw bytes without the closing zero. The same entry point takes
// binary forms too, so the reader tells the two formats apart by their content.
void ReadText(const std::string& text, TComponent* root) {
    ReadComponentResFromBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), root);
}

class FormFile : public ::testing::Test {
protected:
    // Events is global and would otherwise still hold the calls of the test before.
    void SetUp() override { Events.clear(); }
};

// The round trip covers the kinds of value in FullForm. Checks on the objects follow, since a
// matching text alone would not show that the values had arrived in the components.
TEST_F(FormFile, TextReadIntoComponentsWritesBackTheSameText) {
    TTestForm form(nullptr);
    ReadText(FullForm, &form);
    EXPECT_EQ(ComponentToText(&form), FullForm);

    ASSERT_NE(form.Button1, nullptr);
    EXPECT_EQ(form.Button1->Options(), (TTestOptions{TTestOption::toBold, TTestOption::toUnderline}));
    // The first line of hex digits holds 32 bytes, 00 to 1F, and the second adds 20 and 21, which
    // makes 34.
    EXPECT_EQ(form.Button1->Font()->Data.size(), 34u);
    EXPECT_EQ(form.Panel1->Blob, (std::vector<std::uint8_t>{0xCA, 0xFE}));
    // The character code 8364 is U+20AC, stored as the three UTF-8 bytes E2 82 AC.
    EXPECT_EQ(form.Caption(), "Main \xE2\x82\xAC window");
}

TEST_F(FormFile, BinaryFormCarriesTheSameComponents) {
    TTestForm form(nullptr);
    ReadText(FullForm, &form);
    const std::vector<std::uint8_t> binary = ComponentToBinary(&form);
    // Converts binary to text without creating components, so a mistake in the writer cannot be
    // hidden by a matching one in the reader.
    EXPECT_EQ(ObjectBinaryToText(binary.data(), binary.size()), FullForm);

    // A second form, so nothing set by the first read can make the comparison succeed.
    TTestForm again(nullptr);
    ReadComponentResFromBytes(binary.data(), binary.size(), &again);
    EXPECT_EQ(ComponentToText(&again), FullForm);
}

// Compares three ways of reading the same form. Bytes can be lent for good if the form is binary
// and linked: in a text form the payload is hex digits that must first be decoded into other
// memory.
TEST_F(FormFile, OnlyAFormLinkedIntoTheProgramLendsItsPayloadsForGood) {
    TTestForm form(nullptr);
    ReadText(FullForm, &form);
    const std::vector<std::uint8_t> binary = ComponentToBinary(&form);
    const auto* text = reinterpret_cast<const std::uint8_t*>(FullForm);
    struct Case { const char* what; std::function<void(TComponent*)> read; bool linked; };
    const Case cases[] = {
        {"binary, linked", [&](TComponent* r) { ReadLinkedComponentRes(binary.data(), binary.size(), r); }, true},
        {"binary, lent", [&](TComponent* r) { ReadComponentResFromBytes(binary.data(), binary.size(), r); }, false},
        {"text, linked", [&](TComponent* r) { ReadLinkedComponentRes(text, std::strlen(FullForm), r); }, false},
    };
    for (const Case& c : cases) {
        TTestForm read(nullptr);
        // The binary buffer is captured by reference and stays alive for the whole loop, as the
        // linked read assumes of its bytes.
        c.read(&read);
        // Without the panel the next checks would follow a null pointer, so the test stops here.
        ASSERT_NE(read.Panel1, nullptr) << c.what;
        EXPECT_EQ(read.Panel1->BlobLinked, c.linked) << c.what;
        EXPECT_EQ(read.Panel1->Blob, (std::vector<std::uint8_t>{0xCA, 0xFE})) << c.what;
    }
}

// Starts from a fresh form, makes one change, and expects one line or none between the object line
// and its end. An empty line in the table means that the change must leave no trace in the text.
TEST_F(FormFile, DefaultsAndUnstoredValuesAreNotWritten) {
    struct Case { const char* what; std::function<void(TTestForm&)> change; const char* line; };
    const Case cases[] = {
        {"nothing", [](TTestForm&) {}, ""},
        {"Percent at its default", [](TTestForm& f) { f.SetPercent(50); }, ""},
        {"Percent", [](TTestForm& f) { f.SetPercent(49); }, "  Percent = 49\n"},
        {"Visible at its default", [](TTestForm& f) { f.SetVisible(true); }, ""},
        {"Visible", [](TTestForm& f) { f.SetVisible(false); }, "  Visible = False\n"},
        {"Shape", [](TTestForm& f) { f.SetShape(TTestShape::tsSquare); }, "  Shape = tsSquare\n"},
        {"Options", [](TTestForm& f) { f.SetOptions({TTestOption::toItalic}); }, "  Options = [toItalic]\n"},
        {"empty Caption", [](TTestForm& f) { f.SetCaption(""); }, ""},
        {"zero Ratio", [](TTestForm& f) { f.SetRatio(0); }, ""},
        {"Font.Height at its default", [](TTestForm& f) { f.Font()->SetHeight(-11); }, ""},
        {"Font.Name kept by its stored rule", [](TTestForm& f) { f.Font()->SetName("Sans"); }, ""},
        {"Font.Color", [](TTestForm& f) { f.Font()->SetColor(-16); }, "  Font.Color = clBtnFace\n"},
        {"Hidden is never stored", [](TTestForm& f) { f.SetHidden(9); }, ""},
        {"an event of another object", [](TTestForm& f) {
             // Static, so the object behind the event is still there when the form is written. Its
             // handler exists but belongs to another object than the root, so it cannot be stored
             // by name.
             static TTestForm other(nullptr);
             f.SetOnClick(System::TNotifyEvent(&other, &TTestForm::ButtonClick));
         }, ""},
        {"an event of the root", [](TTestForm& f) { f.SetOnClick(System::TNotifyEvent(&f, &TTestForm::ButtonClick)); },
         "  OnClick = ButtonClick\n"},
        {"a reference to itself", [](TTestForm& f) { f.SetBuddy(&f); }, "  Buddy = Form1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTestForm form(nullptr);
        // The name appears in the first line of the text, and the case with a reference to itself
        // needs it as the value to write.
        form.SetName("Form1");
        c.change(form);
        EXPECT_EQ(ComponentToText(&form), std::string("object Form1: TTestForm\n") + c.line + "end\n");
    }
}

// Uses the order of Events to separate two phases: setters first, then the Loaded calls.
TEST_F(FormFile, SettersRunWhileLoadingAndLoadedRunsOnceAfterEverything) {
    TTestForm form(nullptr);
    ReadText(FullForm, &form);

    // Splits the log at the first Loaded entry. The entries before it must carry both state words,
    // and from there on no setter may appear.
    const auto firstLoaded = std::find_if(Events.begin(), Events.end(), [](const std::string& e) { return e.starts_with("Loaded"); });
    ASSERT_NE(firstLoaded, Events.begin());
    for (auto it = Events.begin(); it != firstLoaded; ++it) EXPECT_TRUE(it->ends_with(" loading reading")) << *it;
    // Components inside first, in read order, the root last; each exactly once.
    EXPECT_EQ(std::vector<std::string>(firstLoaded, Events.end()),
              (std::vector<std::string>{"Loaded Button1", "Loaded Panel1", "Loaded Label1", "Loaded Form1"}));
    // Action1 is not among these, because TTestAction keeps no record of Loaded.
    for (TTestWidget* w : {static_cast<TTestWidget*>(&form), form.Button1, form.Panel1}) {
        EXPECT_EQ(w->LoadedCalls, 1);
        EXPECT_TRUE(w->LoadingInLoaded);
        EXPECT_FALSE(w->ComponentState().Contains(csLoading));
        EXPECT_FALSE(w->ComponentState().Contains(csReading));
    }
    // References are resolved before Loaded, even those to components read later.
    EXPECT_EQ(form.Button1->BuddyInLoaded, form.Panel1);
    EXPECT_FALSE(form.Action1->ComponentState().Contains(csReading));
}

// The text sets Caption twice, with Width in between, and both calls must happen in that order.
// Blob keeps its place between published properties although it is defined in DefineProperties.
TEST_F(FormFile, PropertiesApplyInStoredOrder) {
    TTestForm form(nullptr);
    ReadText("object Form1: TTestForm\n  Caption = 'x'\n  Width = 5\n  Caption = 'y'\n  Blob = {01}\n  Percent = 7\nend\n",
             &form);
    EXPECT_EQ(Events, (std::vector<std::string>{"Form1.Caption loading reading", "Form1.Width loading reading",
                                                "Form1.Caption loading reading", "Form1.Blob loading reading",
                                                "Form1.Percent loading reading", "Loaded Form1"}));
    // The later of the two values is the one that stays.
    EXPECT_EQ(form.Caption(), "y");
}

// Follows the names in FullForm to the objects they stand for, after the read has finished.
TEST_F(FormFile, EventsFieldsAndReferencesAreBoundByName) {
    TTestForm form(nullptr);
    ReadText(FullForm, &form);
    ASSERT_NE(form.Button1, nullptr);
    EXPECT_EQ(form.Button1, form.FindComponent("Button1"));
    EXPECT_EQ(form.Action1, form.FindComponent("Action1"));
    form.Button1->Click();
    // The handler belongs to the form, but the sender it receives is the button that was clicked.
    EXPECT_EQ(form.Clicks, (std::vector<System::TObject*>{form.Button1}));
    EXPECT_EQ(form.Button1->Buddy(), form.Panel1);
    EXPECT_EQ(form.Button1->Action(), form.Action1);
    ASSERT_EQ(form.Panel1->Children().size(), 1u);
    // Label1 sits inside Panel1 and refers outward to the root by its name.
    EXPECT_EQ(form.Panel1->Children()[0]->Buddy(), &form);
    // Ownership does not follow nesting: the label has Panel1 as parent but the form as owner.
    EXPECT_EQ(form.Panel1->Children()[0]->Owner(), &form);
}

// Property names, enumeration values, set members and component names are given in other case than
// published. B also names C through the root, as Form1.C, before C has been read.
TEST_F(FormFile, NamesIgnoreCaseAndReferencesMayNameTheRoot) {
    TTestForm form(nullptr);
    ReadText("object Form1: TTestForm\n  width = 5\n  SHAPE = TSSQUARE\n  Options = [TOITALIC]\n"
             "  object B: TTestWidget\n    Buddy = Form1.C\n  end\n  object C: TTestWidget\n    Buddy = form1\n  end\nend\n",
             &form);
    EXPECT_EQ(form.Width(), 5);
    EXPECT_EQ(form.Shape(), TTestShape::tsSquare);
    EXPECT_EQ(form.Options(), TTestOptions{TTestOption::toItalic});
    auto* b = dynamic_cast<TTestWidget*>(form.FindComponent("B"));
    auto* c = dynamic_cast<TTestWidget*>(form.FindComponent("C"));
    // Both casts are checked together, since the two lines after it use both pointers.
    ASSERT_TRUE(b && c);
    EXPECT_EQ(b->Buddy(), c);
    EXPECT_EQ(c->Buddy(), &form);
}

// The form around one property line of Button1, on line 3.
std::string WithButtonLine(const std::string& line) {
    return "object Form1: TTestForm\n  object Button1: TTestWidget\n    " + line + "\n  end\nend\n";
}

std::vector<std::uint8_t> AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

// Goes through the converter, which does not check names against the classes. A property that does
// not exist, such as Fnord, can thus be put into binary form.
std::vector<std::uint8_t> BinaryWithButtonLine(const std::string& line) { return ObjectTextToBinary(WithButtonLine(line)); }

// Each case holds one faulty form and the parts its error message must contain. After the
// exception the root must be usable again, with neither a partly built child nor a loading flag
// left.
TEST_F(FormFile, BrokenFormsRaiseReadErrorsSayingWhereAndLeaveNoHalfBuiltChild) {
    // Truncated inside the Caption string of Button1.
    std::vector<std::uint8_t> truncated = BinaryWithButtonLine("Caption = 'abcdef'");
    // The stored count still says 6 bytes, but fewer of them remain, which is what the error
    // message reports.
    truncated.resize(truncated.size() - 8);
    // The four length bytes of Font.Data, patched to more than is there.
    std::vector<std::uint8_t> beyond = BinaryWithButtonLine("Font.Data = {0102}");
    // Looks for the marker byte followed by the count 2. The search text is a literal, so its
    // closing zero is taken off the end. Writing 0x40 over the count makes it 64, the number
    // expected in the message.
    const auto data = std::search(beyond.begin(), beyond.end(), std::begin("\x0A\x02"), std::end("\x0A\x02") - 1);
    ASSERT_NE(data, beyond.end());
    *(data + 1) = 0x40;

    // The message is given in parts, because a byte offset in a binary form is not spelled out in
    // the table. The flag tells whether the error must be of the more specific class for an
    // unknown component class.
    struct Case { const char* what; std::vector<std::uint8_t> input; std::vector<std::string> message; bool classNotFound; };
    const Case cases[] = {
        {"unknown property", AsBytes(WithButtonLine("Fnord = 1")),
         {"Error reading Form1.Button1.Fnord: property does not exist (line 3)"}, false},
        {"unknown property in binary", BinaryWithButtonLine("Fnord = 1"),
         {"Error reading Form1.Button1.Fnord: property does not exist (offset "}, false},
        {"wrong kind", AsBytes(WithButtonLine("Width = 'abc'")),
         {"Error reading Form1.Button1.Width: wrong value kind: integer expected, found string (line 3)"}, false},
        {"unknown identifier", AsBytes(WithButtonLine("Shape = tsHexagon")),
         {"Form1.Button1.Shape: unknown identifier tsHexagon for TTestShape (line 3)"}, false},
        {"Boolean from an integer", AsBytes(WithButtonLine("Visible = 1")),
         {"Form1.Button1.Visible: wrong value kind: identifier expected, found integer (line 3)"}, false},
        {"unknown set member", AsBytes(WithButtonLine("Options = [toBold, toStrike]")),
         {"Form1.Button1.Options: unknown set member toStrike for TTestOptions (line 3)"}, false},
        {"out of the subrange", AsBytes(WithButtonLine("Percent = 101")),
         {"Error reading Form1.Button1.Percent: value 101 is out of range (0..100) (line 3)"}, false},
        {"out of Integer", AsBytes(WithButtonLine("Width = 4294967296")),
         {"Form1.Button1.Width: value 4294967296 is out of range", "(line 3)"}, false},
        {"float from a string", AsBytes(WithButtonLine("Ratio = 'x'")),
         {"Form1.Button1.Ratio: wrong value kind: number expected, found string (line 3)"}, false},
        {"unknown method", AsBytes(WithButtonLine("OnClick = Nope")),
         {"Error reading Form1.Button1.OnClick: method Nope not found in TTestForm (line 3)"}, false},
        {"unknown reference", AsBytes(WithButtonLine("Buddy = Nobody")),
         {"Error reading Form1.Button1.Buddy: component Nobody not found (line 3)"}, false},
        {"reference of the wrong class", AsBytes(WithButtonLine("Action = Button1")),
         {"Form1.Button1.Action: Button1 is a TTestWidget, not a TTestAction (line 3)"}, false},
        {"defined property from a string", AsBytes(WithButtonLine("Font.Data = 'x'")),
         {"Form1.Button1.Font.Data: wrong value kind: binary data expected, found string (line 3)"}, false},
        {"unknown sub-property", AsBytes(WithButtonLine("Font.Fnord = 1")),
         {"Form1.Button1.Font.Fnord: property does not exist (line 3)"}, false},
        {"walking through an integer", AsBytes(WithButtonLine("Width.Height = 1")),
         {"Form1.Button1.Width.Height: Width is not an object property (line 3)"}, false},
        {"a value for an object", AsBytes(WithButtonLine("Font = 1")),
         {"Form1.Button1.Font: object property Font takes no value", "(line 3)"}, false},
        {"unterminated string", AsBytes(WithButtonLine("Caption = 'abc")),
         {"Error reading Form1.Button1.Caption: unterminated string (line 3)"}, false},
        {"bad hex", AsBytes(WithButtonLine("Font.Data = {0G}")),
         {"Error reading Form1.Button1.Font.Data: bad hex digit 'G' in binary data (line 3)"}, false},
        {"truncated text", AsBytes("object Form1: TTestForm\n  object Button1: TTestWidget\n    Width = 1\n  end\n"),
         {"Error reading Form1: 'end' expected, found the end of the text (line 5)"}, false},
        {"truncated binary", truncated, {"Error reading Form1.Button1.Caption: a string of 6 bytes is beyond", "(offset "}, false},
        {"binary count beyond the data", beyond,
         {"Error reading Form1.Button1.Font.Data: binary data of 64 bytes is beyond the data left", "(offset "}, false},
        {"unknown class", AsBytes("object Form1: TTestForm\n  object Button1: TFnord\n  end\nend\n"),
         {"Error reading Form1.Button1: class TFnord not found (line 2)"}, true},
        {"a class that is no component", AsBytes("object Form1: TTestForm\n  object Font1: TTestFont\n  end\nend\n"),
         {"Error reading Form1.Font1: class TTestFont not found (line 2)"}, true},
        {"another root class", AsBytes("object Form1: TOtherForm\nend\n"),
         {"Error reading Form1: the form's class TOtherForm is not the root's class TTestForm (line 1)"}, false},
        {"a name taken twice", AsBytes("object Form1: TTestForm\n  object B: TTestWidget\n  end\n  object B: TTestWidget\n  end\nend\n"),
         {"Error reading Form1.B: A component named B already exists (line 4)"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Events.clear();
        // Read outside the inner block, before the form of this case is built.
        const int aliveBefore = WidgetsAlive;
        {
            TTestForm form(nullptr);
            try {
                ReadComponentResFromBytes(c.input.data(), c.input.size(), &form);
                // Reached if the read succeeds, which would otherwise let the case pass unnoticed.
                ADD_FAILURE() << "no error";
            } catch (const Sysutils::EReadError& e) {
                for (const std::string& part : c.message) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
                // EClassNotFound is caught here as an EReadError, so the cast finds out which of
                // the two was thrown. It must be null in the cases that do not expect it.
                EXPECT_EQ(dynamic_cast<const Sysutils::EClassNotFound*>(&e) != nullptr, c.classNotFound);
            }
            // The failing child is gone and nothing is left loading; Loaded never ran.
            EXPECT_EQ(form.Button1, nullptr);
            EXPECT_EQ(form.FindComponent("Button1"), nullptr);
            EXPECT_FALSE(form.ComponentState().Contains(csLoading));
            EXPECT_FALSE(form.ComponentState().Contains(csReading));
            // Zero calls show that a form that failed to read is not treated as completely loaded.
            EXPECT_EQ(form.LoadedCalls, 0);
        }
        // The form has been destroyed at the end of the inner block. A higher count now would mean
        // a widget that had lost both its owner and its parent.
        EXPECT_EQ(WidgetsAlive, aliveBefore);
    }
}

// The error is in Label2, inside Panel1. Label1 was already complete but belongs to the failing
// panel and goes with it, while Button1 stands before the panel and stays.
TEST_F(FormFile, AFailedChildIsFreedWithTheChildrenInsideIt) {
    TTestForm form(nullptr);
    const int aliveBefore = WidgetsAlive;
    EXPECT_THROW(ReadText("object Form1: TTestForm\n"
                          "  object Button1: TTestWidget\n"
                          "  end\n"
                          "  object Panel1: TTestWidget\n"
                          "    object Label1: TTestWidget\n"
                          "      Buddy = Panel1\n"
                          "    end\n"
                          "    object Label2: TTestWidget\n"
                          "      Fnord = 1\n"
                          "    end\n"
                          "  end\n"
                          "end\n",
                          &form),
                 Sysutils::EReadError);
    EXPECT_EQ(WidgetsAlive, aliveBefore + 1);  // only Button1 is left
    // The form would own Label1 and Label2 too, so a count of 1 shows that they were freed and not
    // just detached from the panel.
    EXPECT_EQ(form.ComponentCount(), 1);
    EXPECT_EQ(form.Panel1, nullptr);
    // The parent's list is checked apart from the ownership, since a freed panel could still be
    // listed there.
    ASSERT_EQ(form.Children().size(), 1u);
    EXPECT_EQ(form.Children()[0], form.Button1);
    // The surviving button must not be stuck in the loading state, even though its Loaded was not
    // called.
    EXPECT_FALSE(form.Button1->ComponentState().Contains(csLoading));
    EXPECT_EQ(form.Button1->LoadedCalls, 0);
}

// Adds a parsed component to a form that was not itself read, first successfully and then with an
// error that must undo everything.
TEST_F(FormFile, ReadComponentCreatesOneChildOfAnExistingRoot) {
    TTestForm form(nullptr);
    form.SetName("Form1");
    const TFormObject button = ParseTextForm(
        "object Button1: TTestWidget\n  Width = 3\n  Buddy = Form1\n  OnClick = ButtonClick\n"
        "  object Inner: TTestWidget\n  end\nend\n");
    // The form is passed twice, as root and as parent. Names such as ButtonClick and Form1 are
    // therefore looked up in it, and the new button becomes its child.
    TComponent* created = ReadComponent(button, &form, &form);
    ASSERT_EQ(created, form.Button1);
    EXPECT_EQ(form.Button1->Owner(), &form);
    EXPECT_EQ(form.Button1->GetParentComponent(), &form);
    EXPECT_EQ(form.Button1->Width(), 3);
    EXPECT_EQ(form.Button1->Buddy(), &form);
    // Inner is loaded before the button that contains it, so the button's entry is the last one.
    EXPECT_EQ(Events.back(), "Loaded Button1");
    EXPECT_EQ(form.Button1->LoadedCalls, 1);
    // Button1 and Inner are both owned by the form, although Inner is nested in the button.
    EXPECT_EQ(form.ComponentCount(), 2);

    // A reference missing deep inside: nothing of the new component is left.
    const int aliveBefore = WidgetsAlive;
    // The unresolved name sits in the inner widget, so the outer panel has to be taken back as
    // well.
    const TFormObject broken =
        ParseTextForm("object Panel1: TTestWidget\n  object Inner2: TTestWidget\n    Buddy = Nobody\n  end\nend\n");
    EXPECT_THROW(ReadComponent(broken, &form, &form), Sysutils::EReadError);
    // The count is still that of the first, successful call: the failed one adds nothing and
    // removes nothing.
    EXPECT_EQ(form.ComponentCount(), 2);
    EXPECT_EQ(form.Panel1, nullptr);
    EXPECT_EQ(WidgetsAlive, aliveBefore);
}

}  // namespace
