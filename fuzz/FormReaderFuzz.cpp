// Fuzz target for form files: parses a text or binary form, checks that writing it back in either
// form and reading that again gives the same text, and applies it to a small registered component tree.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "rtl/BinaryForm.h"
#include "rtl/Closure.h"
#include "rtl/Component.h"
#include "rtl/Exception.h"
#include "rtl/FormNode.h"
#include "rtl/Module.h"
#include "rtl/Reader.h"
#include "rtl/Set.h"
#include "rtl/TextFormParser.h"
#include "rtl/TextFormWriter.h"
#include "rtl/TypeInfo.h"
#include "rtl/Writer.h"

namespace {

using Classes::TComponent;
using System::String;

// The order of the enumerators must match the name lists in PublishControl, which pair names with
// ordinals: fkSome is 1, fkAll is 2.
enum class TFuzzKind { fkNone, fkSome, fkAll };
enum class TFuzzFlag { ffOne, ffTwo, ffThree };
using TFuzzFlags = System::Set<TFuzzFlag, TFuzzFlag::ffOne, TFuzzFlag::ffThree>;

// A sub-object with a published property and binary data of its own.
class TFuzzData : public Classes::TPersistent {
    ZAQ_DECLARE_CLASS(TFuzzData)
public:
    int Size() const { return FSize; }
    void SetSize(int size) { FSize = size; }

    // Stores the bytes behind a four-byte count, so three bytes make a seven-byte payload. The
    // last argument is false while FBytes is empty, which tells the filer there is nothing to
    // write.
    void DefineProperties(Classes::TFiler& filer) override {
        filer.DefineBinaryProperty(
            "Data",
            [this](Classes::TStream& s) {
                std::uint32_t count = 0;
                s.ReadBuffer(&count, sizeof count);
                FBytes = s.ReadBytes(count);
            },
            [this](Classes::TStream& s) {
                const auto count = static_cast<std::uint32_t>(FBytes.size());
                s.WriteBuffer(&count, sizeof count);
                s.WriteBuffer(FBytes.data(), count);
            },
            !FBytes.empty());
    }

private:
    int FSize = 0;
    std::vector<std::uint8_t> FBytes;
};

class TFuzzControl : public TComponent {
    ZAQ_DECLARE_CLASS(TFuzzControl)
public:
    explicit TFuzzControl(TComponent* owner) : TComponent(owner) {}
    // Children are detached first, so that one destroyed later does not try to remove itself from
    // this control's vanished list. The second step takes this control out of its own parent's
    // list.
    ~TFuzzControl() override {
        for (TFuzzControl* child : FChildren) child->FParent = nullptr;
        SetParentComponent(nullptr);
    }

    int Width() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    TFuzzKind Kind() const { return FKind; }
    void SetKind(TFuzzKind v) { FKind = v; }
    TFuzzFlags Flags() const { return FFlags; }
    void SetFlags(TFuzzFlags v) { FFlags = v; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& v) { FCaption = v; }
    double Ratio() const { return FRatio; }
    void SetRatio(double v) { FRatio = v; }
    System::TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(System::TNotifyEvent v) { FOnClick = v; }
    // Returns a pointer to the member itself, so the reader fills the sub-object in place. The
    // control keeps ownership.
    TFuzzData* Data() const { return const_cast<TFuzzData*>(&FData); }
    TFuzzControl* Buddy() const { return FBuddy; }
    void SetBuddy(TFuzzControl* v) { FBuddy = v; }

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    // Leaves the old parent's list before joining the new one, so a control is in one list at
    // most, and once. Setting the same parent again moves it to the end. A parent that is no
    // TFuzzControl casts to null and leaves the control without one.
    void SetParentComponent(TComponent* parent) override {
        if (FParent) std::erase(FParent->FChildren, this);
        FParent = dynamic_cast<TFuzzControl*>(parent);
        if (FParent) FParent->FChildren.push_back(this);
    }
    // Visits children in the order they were attached. The callback must not change FChildren
    // while the loop runs.
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent*) const override {
        for (TFuzzControl* child : FChildren) proc(child);
    }

    // Does nothing when called; it gives OnClick a published method that a form can name.
    void Clicked(System::TObject*) {}

protected:
    // Drops the link when the buddy goes away; FBuddy would otherwise point to a destroyed
    // component.
    void Notification(TComponent* component, Classes::TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == Classes::TOperation::opRemove && component == FBuddy) FBuddy = nullptr;
    }

private:
    int FWidth = 0;
    bool FVisible = true;
    TFuzzKind FKind = TFuzzKind::fkNone;
    TFuzzFlags FFlags;
    String FCaption;
    double FRatio = 0;
    System::TNotifyEvent FOnClick;
    TFuzzData FData;
    // Buddy, parent and children are plain links; none of them is owned through these fields.
    TFuzzControl* FBuddy = nullptr;
    TFuzzControl* FParent = nullptr;
    std::vector<TFuzzControl*> FChildren;
};

class TFuzzForm : public TFuzzControl {
    ZAQ_DECLARE_CLASS(TFuzzForm)
public:
    using TFuzzControl::TFuzzControl;
};

// The default of 0 repeats FSize's initial value. The two must stay equal, because a property at
// its default is left out when a component is written.
void PublishData(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TFuzzData> p(meta);
    p.Ordinal("Size", Typinfo::IntegerType(), &TFuzzData::Size, &TFuzzData::SetSize).WithDefault(0);
}

// The type descriptions are static, so they are built once and outlive this call. Each default
// matches the field's initial value, such as 1 for Visible, which starts as true.
void PublishControl(const System::TMetaClass& meta) {
    static const auto* kindType = Typinfo::MakeEnumType("TFuzzKind", "Fuzz", {"fkNone", "fkSome", "fkAll"});
    static const auto* flagType = Typinfo::MakeEnumType("TFuzzFlag", "Fuzz", {"ffOne", "ffTwo", "ffThree"});
    static const auto* flagsType = Typinfo::MakeSetType("TFuzzFlags", "Fuzz", flagType);
    // Narrower than the int behind it, so that input can also give widths outside the declared
    // range, such as 1001.
    static const auto* widthType = Typinfo::MakeSubrangeType("TFuzzWidth", "Fuzz", Typinfo::TOrdType::otSWord, -1000, 1000);
    Typinfo::TPublisher<TFuzzControl> p(meta);
    p.Ordinal("Width", widthType, &TFuzzControl::Width, &TFuzzControl::SetWidth).WithDefault(0);
    p.Ordinal("Visible", Typinfo::BooleanType(), &TFuzzControl::Visible, &TFuzzControl::SetVisible).WithDefault(1);
    p.Ordinal("Kind", kindType, &TFuzzControl::Kind, &TFuzzControl::SetKind).WithDefault(0);
    p.Ordinal("Flags", flagsType, &TFuzzControl::Flags, &TFuzzControl::SetFlags).WithDefault(0);
    p.Text("Caption", &TFuzzControl::Caption, &TFuzzControl::SetCaption);
    p.Float("Ratio", &TFuzzControl::Ratio, &TFuzzControl::SetRatio);
    p.Method<System::TNotifyEvent>("OnClick", "TNotifyEvent", &TFuzzControl::OnClick, &TFuzzControl::SetOnClick);
    // Published without a setter: the object is never replaced, only its own properties are read
    // into it.
    p.Object<TFuzzData>("Data", &TFuzzControl::Data);
    // A class cannot name itself while publishing, so Buddy takes any component.
    p.Reference<TComponent>("Buddy", &TFuzzControl::Buddy,
                            [](TFuzzControl* c, TComponent* v) { c->SetBuddy(dynamic_cast<TFuzzControl*>(v)); });
    p.Handler("Clicked", &TFuzzControl::Clicked);
}

// TFuzzData exists only as a member of a control, so it is not declared creatable. The two
// component classes are, since the reader makes components from class names. TFuzzForm adds no
// properties of its own.
ZAQ_IMPLEMENT_CLASS(TFuzzData, Classes::TPersistent, "Fuzz", PublishData)
ZAQ_IMPLEMENT_CREATABLE(TFuzzControl, Classes::TComponent, "Fuzz", PublishControl)
ZAQ_IMPLEMENT_CREATABLE(TFuzzForm, TFuzzControl, "Fuzz", nullptr)

// Text our writer made must read back to the same text, directly and through the binary form.
void CheckRoundTrip(const Classes::TFormObject& form) {
    // This first text is the reference for both comparisons. The input itself cannot serve,
    // because the same form can be spelled in many ways.
    std::string text;
    try {
        text = Classes::WriteTextForm(form);
    } catch (const Sysutils::EWriteError&) {
        // A refusal to write is a valid outcome, unlike a failure to read back what was written.
        return;  // names that text cannot hold
    }
    try {
        // Aborting makes the fuzzer record the input as a crash. An exception here must abort as
        // well, or the caller's handler would take it for ordinary broken input.
        if (Classes::WriteTextForm(Classes::ParseTextForm(text)) != text) std::abort();
    } catch (const Sysutils::Exception&) {
        std::abort();
    }
    std::vector<std::uint8_t> binary;
    try {
        // Written from the original form, not from the parsed text, so the binary path is checked
        // independently of the text parser.
        binary = Classes::WriteBinaryForm(form);
    } catch (const Sysutils::EWriteError&) {
        return;  // names longer than the binary form holds
    }
    try {
        // The vector outlives the whole expression, so payloads that point into it stay valid
        // while the text is written.
        if (Classes::WriteTextForm(Classes::ReadBinaryForm(binary.data(), binary.size())) != text) std::abort();
    } catch (const Sysutils::Exception&) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The target runs many times in one process, but the classes need registering only once; the
    // static initializer sees to that.
    static const bool registered = [] {
        Classes::RegisterClass(&TFuzzControl::StaticClass());
        Classes::RegisterClass(&TFuzzForm::StaticClass());
        return true;
    }();
    (void)registered;
    try {
        const Classes::TFormObject form = Classes::ParseForm(data, size);
        // Runs before the form is applied, so forms that name unknown classes or properties still
        // have their round trip checked.
        CheckRoundTrip(form);
        // Has no owner and lives on the stack, so it is destroyed after each input, even when
        // reading throws halfway.
        TFuzzForm root(nullptr);
        Classes::ReadRootComponent(form, &root);
        // The text is discarded; the call exercises the writer on live components instead of a
        // parsed description.
        Classes::ComponentToText(&root);
    } catch (const Sysutils::Exception&) {
        // Broken input must end in the class library's exception, and does.
    }
    return 0;
}
