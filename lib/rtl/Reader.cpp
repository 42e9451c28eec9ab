// Applies a form tree to components.
#include "rtl/Reader.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <new>

#include "rtl/Exception.h"
#include "rtl/Module.h"
#include "rtl/Stream.h"
#include "rtl/TextCase.h"
#include "rtl/TypeInfo.h"

namespace Classes {

namespace {

using Typinfo::TPropInfo;
using Typinfo::TTypeInfo;
using Typinfo::TTypeKind;

using Sysutils::SameText;

std::string KindName(TFormValueKind kind) {
    switch (kind) {
        case TFormValueKind::Integer: return "integer";
        case TFormValueKind::Float: return "float";
        case TFormValueKind::String: return "string";
        case TFormValueKind::Ident: return "identifier";
        case TFormValueKind::Set: return "set";
        case TFormValueKind::List: return "list";
        case TFormValueKind::Collection: return "collection";
        case TFormValueKind::Binary: return "binary data";
        case TFormValueKind::Null: break;
    }
    return "nothing";
}

// The result is the ordinal, which in the second pass is the position in EnumNames, or -1 when
// neither pass finds the name.
int FindEnumName(const TTypeInfo& type, const std::string& name) {
    const int exact = type.EnumValue(name);
    if (exact >= 0) return exact;
    for (std::size_t i = 0; i < type.EnumNames.size(); ++i)
        if (SameText(type.EnumNames[i], name)) return static_cast<int>(i);
    return -1;
}

std::string EnumChoices(const TTypeInfo& type) {
    std::string list;
    for (const std::string& name : type.EnumNames) list += (list.empty() ? "" : ", ") + name;
    return "; it is one of " + list;
}

std::string SegmentName(const TFormObject& form) { return form.Name.empty() ? form.ClassName : form.Name; }

// Hands the bytes of one stored binary property to the read function its class defines.
class TReadFiler : public TFiler {
public:
    TReadFiler(const std::string& name, const TFormValue& value) : FName(name), FValue(value) {}

    void DefineBinaryProperty(const System::String& name, const BinaryReader& read, const BinaryWriter&,
                              bool) override {
        // A class may offer several names in one DefineProperties call; the first match that has a
        // read function is taken and the rest are passed over.
        if (Found || !read || !SameText(name, FName)) return;
        // Set even when the kind is wrong; otherwise ReadDefinedProperty would return false and
        // the error would say that the property does not exist.
        Found = true;
        if (FValue.Kind != TFormValueKind::Binary) return;  // the caller reports the wrong kind
        TBytesStream stream(FValue.Payload().data(), FValue.Payload().size(),
                            FValue.Linked ? TBytesLifetime::Program : TBytesLifetime::Lent);
        read(stream);
    }

    void DefineProperty(const System::String& name, const ValueReader& read, const ValueWriter&, bool) override {
        if (Found || !read || !SameText(name, FName)) return;
        Found = true;
        ValueFound = true;
        read(FValue);
    }

    bool Found = false;
    bool ValueFound = false;

private:
    const std::string& FName;
    const TFormValue& FValue;
};

}  // namespace

// Pascal names are not case-sensitive: an exact match first, then one ignoring case.
const TPropInfo* FindPropertyByName(const System::TObject* instance, const std::string& name) {
    const System::TMetaClass& meta = instance->ClassType();
    if (const TPropInfo* p = meta.FindProperty(name)) return p;
    // AllProperties builds a new vector on each call, so this slower pass runs only after the
    // exact look-up has failed.
    for (const TPropInfo* p : meta.AllProperties())
        if (SameText(p->Name, name)) return p;
    return nullptr;
}

std::string TReader::Where() const {
    return std::string("Error ") + FActivity + " " + (FProperty.empty() ? FPath : FPath + "." + FProperty);
}

void TReader::Fail(const std::string& what, const std::string& afterwards) const {
    throw Sysutils::EReadError(Where() + ": " + what + FPosition.Describe() + afterwards);
}

void TReader::FailClassNotFound(const std::string& what) const {
    throw Sysutils::EClassNotFound(std::string("Error ") + FActivity + " " + FPath + ": " + what + FPosition.Describe());
}

void TReader::Guarded(const std::function<void()>& action) const {
    try {
        action();
    } catch (const Sysutils::EOutOfMemory& e) {
        // Kept apart from bad data: the same file may read well with more memory.
        throw Sysutils::EOutOfMemory(Where() + ": " + e.Message() + FPosition.Describe());
    } catch (const std::bad_alloc&) {
        throw Sysutils::EOutOfMemory(Where() + ": out of memory" + FPosition.Describe());
    } catch (const Sysutils::EOutOfResources& e) {
        throw Sysutils::EOutOfResources(Where() + ": " + e.Message() + FPosition.Describe());
    } catch (const Sysutils::Exception& e) {
        Fail(e.what());
    }
}

// Reads into a root that the caller already holds, so a failure never deletes it: the root and the
// components still listed only lose their loading and reading flags. Children read completely
// before the error are not freed here either.
void TReader::ReadRootComponent(const TFormObject& form, TComponent* root) {
    if (!root) throw Sysutils::EReadError("Error reading " + SegmentName(form) + ": there is no root component");
    FRoot = root;
    FLoaded.clear();
    FSubtreeEnd.clear();
    FFixups.clear();
    FPath = SegmentName(form);
    FProperty.clear();
    FPosition = form.Position;
    // Compared before BeginReading, so a form of the wrong class leaves the root's flags and
    // properties untouched.
    if (form.ClassName != root->ClassName())
        Fail("the form's class " + form.ClassName + " is not the root's class " + root->ClassName());
    BeginReading(root);
    try {
        // The name goes first because FindReference later compares references with the root's
        // name; a form without a name leaves the root's own name in place.
        if (!form.Name.empty()) Guarded([&] { root->SetName(form.Name); });
        ApplyProperties(root, form.Properties);
        ReadChildren(form, root);
        // References wait until the whole tree exists, so a property may name a component that is
        // stored after it.
        ResolveFixups();
    } catch (...) {
        AbandonLoading();
        throw;
    }
    FinishLoading();
}

// The owner plays the root's part: event methods, published fields and references are looked up in
// it. It is not itself in FLoaded, so its flags stay as they are and its Loaded is not called.
TComponent* TReader::ReadComponent(const TFormObject& form, TComponent* owner, TComponent* parent) {
    if (!owner) throw Sysutils::EReadError("Error reading " + SegmentName(form) + ": there is no owner");
    FRoot = owner;
    FLoaded.clear();
    FSubtreeEnd.clear();
    FFixups.clear();
    FPath = owner->Name().empty() ? owner->ClassName() : owner->Name();
    FProperty.clear();
    TComponent* component = ReadChild(form, parent);
    try {
        ResolveFixups();
    } catch (...) {
        // ResolveFixups may already have freed the component whose reference failed and shortened
        // FLoaded to match, so this frees just what is left.
        FreeRange(0, FLoaded.size());
        throw;
    }
    FinishLoading();
    return component;
}

TFormValue TReader::SetProperty(TComponent* root, TComponent* component, const System::String& name,
                                const TFormValue& value) {
    FRoot = root;
    FActivity = "setting";
    FLoaded.clear();
    FSubtreeEnd.clear();
    FFixups.clear();
    FApplied = {};
    FPath = component == root ? root->Name() : root->Name() + "." + component->Name();
    ApplyProperty(component, name, value);
    ResolveFixups();
    return FApplied;
}

// FLoaded and FSubtreeEnd run in parallel and must grow and shrink together. The end stored here
// covers the component alone, its index plus one, until ReadChild widens it. The root's end is
// never widened, which does no harm because FreeRead refuses the root.
void TReader::BeginReading(TComponent* component) {
    component->SetLoading(true);
    component->SetReading(true);
    FLoaded.push_back(component);
    FSubtreeEnd.push_back(FLoaded.size());
}

TComponent* TReader::ReadChild(const TFormObject& form, TComponent* parent) {
    const std::string parentPath = FPath;
    FPath = parentPath + "." + SegmentName(form);
    FProperty.clear();
    FPosition = form.Position;
    // Everything this call reads lands from this index on, so a failure can undo exactly that
    // part.
    const std::size_t first = FLoaded.size();
    // Done before BeginReading and outside the try block: if creation fails, there is no entry to
    // take back.
    TComponent* child = CreateChild(form);
    BeginReading(child);
    try {
        Guarded([&] {
            child->SetParentComponent(parent);
            child->SetName(form.Name);
            if (form.Name.empty()) return;
            // Stores the child in the root's published field of the same name; FreeRange sets that
            // field back to nullptr if the child is freed.
            if (const auto* field = FRoot->ClassType().FindField(form.Name)) (*field)(FRoot, child);
        });
        ApplyProperties(child, form.Properties);
        ReadChildren(form, child);
    } catch (...) {
        // Calls deeper down have already removed their own components on the way out, so the range
        // holds this child and those of its children that were finished.
        FreeRange(first, FLoaded.size());
        throw;
    }
    // With the root at 0, Panel1 at 1 and its two buttons at 2 and 3, Panel1's end becomes 4 and
    // its subtree is the range 1 up to, but not including, 4.
    FSubtreeEnd[first] = FLoaded.size();
    FPath = parentPath;
    return child;
}

TComponent* TReader::CreateChild(const TFormObject& form) {
    const System::TClass cls = GetClass(form.ClassName);
    if (!cls) FailClassNotFound("class " + form.ClassName + " not found");
    if (!cls->InheritsFrom(&TComponent::StaticClass())) Fail("class " + form.ClassName + " is not a component");
    if (!cls->CanCreate()) Fail("class " + form.ClassName + " cannot be created by name");
    System::TObject* created = nullptr;
    // The owner is the root at every depth, while nesting comes from SetParentComponent. That is
    // why FindReference can ask the root alone for any component of the form.
    Guarded([&] { created = cls->Create(FRoot); });
    auto* child = dynamic_cast<TComponent*>(created);
    if (!child) {
        // Also reached when the factory returned nullptr, for which delete does nothing.
        delete created;
        Fail("class " + form.ClassName + " did not create a component");
    }
    return child;
}

void TReader::ReadChildren(const TFormObject& form, TComponent* parent) {
    // Depth first in stored order: a parent enters FLoaded before its descendants, and they follow
    // it without a gap. FSubtreeEnd and FreeRange depend on this.
    for (const TFormObject& child : form.Children) ReadChild(child, parent);
}

void TReader::ApplyProperties(TComponent* component, const TFormProperties& properties) {
    for (const auto& [name, value] : properties) ApplyProperty(component, name, value);
    // Otherwise a later error about the component itself would name the last property applied.
    FProperty.clear();
}

// "Font.Height" walks object-valued properties and loads the last object in place.
void TReader::ApplyProperty(TComponent* component, const System::String& name, const TFormValue& value) {
    FProperty = name;
    FPosition = value.Position;
    System::TObject* instance = component;
    std::size_t start = 0;
    // For "Font.Height" the dot is at 4: the object becomes the one behind Font, start moves to 5,
    // and "Height" is left as the last part. A name without a dot skips the loop and stays on the
    // component.
    for (std::size_t dot; (dot = name.find('.', start)) != std::string::npos; start = dot + 1)
        instance = SubObject(instance, name.substr(start, dot - start));
    const std::string last = name.substr(start);
    // Published properties take precedence; a name is offered to DefineProperties only when no
    // published property matches.
    if (const TPropInfo* prop = FindPropertyByName(instance, last)) {
        SetPropertyValue(component, instance, *prop, value);
        return;
    }
    if (!ReadDefinedProperty(instance, last, value)) Fail("property does not exist");
}

// Fetches the object through the getter, so the values go into the object that the component
// already holds. A nil one is an error, since nothing here creates it.
System::TObject* TReader::SubObject(System::TObject* instance, const System::String& segment) {
    const TPropInfo* prop = FindPropertyByName(instance, segment);
    if (!prop) Fail("property " + segment + " does not exist in " + instance->ClassName());
    if (prop->Type->Kind != TTypeKind::tkClass || !prop->GetObj) Fail(segment + " is not an object property");
    System::TObject* sub = nullptr;
    Guarded([&] { sub = prop->GetObj(instance); });
    if (!sub) Fail(segment + " is nil");
    return sub;
}

bool TReader::ReadDefinedProperty(System::TObject* instance, const System::String& name, const TFormValue& value) {
    auto* persistent = dynamic_cast<TPersistent*>(instance);
    if (!persistent) return false;
    TReadFiler filer(name, value);
    Guarded([&] { persistent->DefineProperties(filer); });
    if (filer.Found && !filer.ValueFound && value.Kind != TFormValueKind::Binary) FailWrongKind("binary data", value);
    return filer.Found;
}

void TReader::SetPropertyValue(TComponent* component, System::TObject* instance, const TPropInfo& prop,
                               const TFormValue& value) {
    switch (prop.Type->Kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkChar:
        case TTypeKind::tkEnumeration:
        case TTypeKind::tkSet: {
            if (!prop.SetOrd) Fail("property is read-only");
            const std::int64_t ordinal = OrdinalValue(prop, value);
            FApplied = TFormValue::MakeInteger(ordinal);
            Guarded([&] { prop.SetOrd(instance, ordinal); });
            return;
        }
        case TTypeKind::tkFloat: {
            if (!prop.SetFloat) Fail("property is read-only");
            if (value.Kind != TFormValueKind::Float && value.Kind != TFormValueKind::Integer)
                FailWrongKind("number", value);
            const double d = value.Kind == TFormValueKind::Float ? value.Float : static_cast<double>(value.Int);
            FApplied = TFormValue::MakeFloat(d);
            Guarded([&] { prop.SetFloat(instance, d); });
            return;
        }
        case TTypeKind::tkString:
            if (!prop.SetStr) Fail("property is read-only");
            if (value.Kind != TFormValueKind::String) FailWrongKind("string", value);
            FApplied = TFormValue::MakeString(value.Text);
            Guarded([&] { prop.SetStr(instance, value.Text); });
            return;
        case TTypeKind::tkMethod: SetMethodValue(instance, prop, value); return;
        case TTypeKind::tkClass: SetClassValue(component, instance, prop, value); return;
    }
}

std::int64_t TReader::OrdinalValue(const TPropInfo& prop, const TFormValue& value) const {
    switch (prop.Type->Kind) {
        case TTypeKind::tkEnumeration: return EnumerationValue(*prop.Type, value);
        case TTypeKind::tkSet: return SetValue(*prop.Type, value);
        case TTypeKind::tkChar: return CharValue(value);
        default: return IntegerValue(*prop.Type, value);
    }
}

// Takes a number or an identifier that the type can translate. Both then pass the same inclusive
// range check: with bounds 0 and 100, 100 is accepted and 101 raises an error.
std::int64_t TReader::IntegerValue(const TTypeInfo& type, const TFormValue& value) const {
    std::int64_t n = 0;
    if (value.Kind == TFormValueKind::Integer) n = value.Int;
    else if (value.Kind != TFormValueKind::Ident) FailWrongKind("integer", value);
    else if (!type.IdentToInt || !type.IdentToInt(value.Text, n)) Fail("unknown identifier " + value.Text + " for " + type.Name);
    if (n < type.MinValue || n > type.MaxValue)
        Fail("value " + std::to_string(n) + " is out of range (" + std::to_string(type.MinValue) + ".." +
             std::to_string(type.MaxValue) + ")");
    return n;
}

std::int64_t TReader::EnumerationValue(const TTypeInfo& type, const TFormValue& value) const {
    if (value.Kind != TFormValueKind::Ident) FailWrongKind("identifier", value);
    const int ordinal = FindEnumName(type, value.Text);
    if (ordinal < 0) Fail("unknown identifier " + value.Text + " for " + type.Name, EnumChoices(type));
    return ordinal;
}

std::int64_t TReader::SetValue(const TTypeInfo& type, const TFormValue& value) const {
    if (value.Kind != TFormValueKind::Set) FailWrongKind("set", value);
    if (!type.CompType) Fail("set type " + type.Name + " has no element type");
    std::uint64_t bits = 0;
    for (const std::string& member : value.SetMembers) {
        const int ordinal = FindEnumName(*type.CompType, member);
        if (ordinal < 0 || ordinal >= 64)
            Fail("unknown set member " + member + " for " + type.Name, EnumChoices(*type.CompType));
        bits |= std::uint64_t{1} << ordinal;
    }
    return static_cast<std::int64_t>(bits);
}

std::int64_t TReader::CharValue(const TFormValue& value) const {
    if (value.Kind == TFormValueKind::Integer && value.Int >= 0 && value.Int <= 0xFF) return value.Int;
    // The size counts bytes, so a character that takes two bytes in UTF-8 is refused. The cast
    // keeps a byte above 127 positive: 0xE9 gives 233 even where char is signed.
    if (value.Kind == TFormValueKind::String && value.Text.size() == 1) return static_cast<unsigned char>(value.Text[0]);
    FailWrongKind("single character", value);
}

void TReader::SetMethodValue(System::TObject* instance, const TPropInfo& prop, const TFormValue& value) {
    if (!prop.SetMethod) Fail("property is read-only");
    if (value.Kind != TFormValueKind::Ident) FailWrongKind("method name", value);
    System::TMethod method;
    // For nil the setter receives a TMethod as default-constructed, with no method looked up.
    if (value.Text != "nil") {
        method.Code = FRoot->ClassType().FindMethod(value.Text);
        if (!method.Code) Fail("method " + value.Text + " not found in " + FRoot->ClassName());
        // Handlers belong to the root's class, so the root is the object they run on, whichever
        // component holds the event.
        method.Data = FRoot;
    }
    Guarded([&] { prop.SetMethod(instance, method); });
}

void TReader::SetClassValue(TComponent* component, System::TObject* instance, const TPropInfo& prop,
                            const TFormValue& value) {
    if (!prop.SetObj) Fail("object property " + prop.Name + " takes no value; its own properties are stored instead");
    if (value.Kind != TFormValueKind::Ident) FailWrongKind("component name", value);
    if (value.Text == "nil") {
        Guarded([&] { prop.SetObj(instance, nullptr); });
        return;
    }
    // The target may not have been read yet, so the assignment waits for ResolveFixups. Path,
    // property and position are copied because the reader's own have moved on by then. The
    // component and instance are plain pointers, so FreeRange must drop the entries of components
    // it frees.
    FFixups.push_back({component, instance, &prop, value.Text, FPath, FProperty, FPosition});
}

void TReader::FailWrongKind(const char* expected, const TFormValue& value) const {
    Fail(std::string("wrong value kind: ") + expected + " expected, found " + KindName(value.Kind));
}

// "Button1" names a component of the root, "Form1.Button1" the same with the root named first.
TComponent* TReader::FindReference(const System::String& name) const {
    const std::size_t dot = name.find('.');
    // A plain name equal to the root's own refers to the root itself.
    if (dot == std::string::npos) return SameText(name, FRoot->Name()) ? FRoot : FRoot->FindComponent(name);
    const std::string ownerName = name.substr(0, dot);
    // "Owner" is accepted in place of the root's name, so "Owner.Button1" finds Button1 in the
    // root. With another prefix the result is nullptr, which ResolveFixup reports as not found.
    if (!SameText(ownerName, FRoot->Name()) && !SameText(ownerName, "Owner")) return nullptr;
    return FRoot->FindComponent(name.substr(dot + 1));
}

void TReader::ResolveFixups() {
    std::vector<TFixup> fixups;
    // Takes the list out first: FreeRead leads to FreeRange, which erases from FFixups, and that
    // must not be the vector this loop is walking.
    fixups.swap(FFixups);
    for (const TFixup& fixup : fixups) {
        try {
            ResolveFixup(fixup);
        } catch (...) {
            // Frees the component that holds the bad reference, with everything read inside it,
            // unless it is the root; then the error ends the loop.
            FreeRead(fixup.Component);
            throw;
        }
    }
}

void TReader::ResolveFixup(const TFixup& fixup) {
    // Brings back the place where the reference was read, so an error names that property and not
    // the last one in the form.
    FPath = fixup.Path;
    FProperty = fixup.PropertyName;
    FPosition = fixup.Position;
    TComponent* target = FindReference(fixup.Target);
    if (!target) Fail("component " + fixup.Target + " not found");
    const System::TClass wanted = fixup.Property->Type->ClassType;
    // A property type without a class reference accepts any component; otherwise the target must
    // be of that class or one derived from it.
    if (wanted && !target->InheritsFrom(wanted))
        Fail(fixup.Target + " is a " + target->ClassName() + ", not a " + wanted->ClassName());
    Guarded([&] { fixup.Property->SetObj(fixup.Instance, target); });
}

// Loaded runs for the components inside first, in read order, and for the first one read last.
void TReader::FinishLoading() {
    std::vector<TComponent*> loaded;
    // Taken out before the first Loaded call, so the reader holds no component pointers while that
    // code runs, nor after it throws.
    loaded.swap(FLoaded);
    FSubtreeEnd.clear();
    try {
        for (std::size_t i = 1; i < loaded.size(); ++i) loaded[i]->Loaded();
        if (!loaded.empty()) loaded.front()->Loaded();
    } catch (...) {
        // One failing Loaded stops the rest, but each component still has its flags cleared; none
        // is freed here.
        for (TComponent* c : loaded) {
            c->SetReading(false);
            c->SetLoading(false);
        }
        throw;
    }
    // A separate pass, so the reading flag is cleared only after the last Loaded has returned.
    for (TComponent* c : loaded) c->SetReading(false);
}

// Ends a failed read without calling Loaded and without deleting. ReadChild has already taken out
// what it freed, so the pointers left in FLoaded are those of components it kept.
void TReader::AbandonLoading() {
    for (TComponent* c : FLoaded) {
        c->SetReading(false);
        c->SetLoading(false);
    }
    FLoaded.clear();
    FSubtreeEnd.clear();
    FFixups.clear();
}

// Frees a component read here with those read inside it; the existing root is never freed.
void TReader::FreeRead(TComponent* component) {
    if (component == FRoot) return;
    const auto it = std::find(FLoaded.begin(), FLoaded.end(), component);
    // A component no longer in the list was not read here or has been freed already, so there is
    // nothing to do.
    if (it == FLoaded.end()) return;
    const auto index = static_cast<std::size_t>(it - FLoaded.begin());
    FreeRange(index, FSubtreeEnd[index]);
}

// Frees the components read in [first, end), the last read first, so children go before their
// parents, and clears the published fields that pointed at them.
void TReader::FreeRange(std::size_t first, std::size_t end) {
    const auto from = FLoaded.begin() + static_cast<std::ptrdiff_t>(first);
    const auto to = FLoaded.begin() + static_cast<std::ptrdiff_t>(end);
    // A copy, because the entries leave FLoaded before the components are deleted.
    std::vector<TComponent*> doomed(from, to);
    FLoaded.erase(from, to);
    FSubtreeEnd.erase(FSubtreeEnd.begin() + static_cast<std::ptrdiff_t>(first),
                      FSubtreeEnd.begin() + static_cast<std::ptrdiff_t>(end));
    // Moves the remaining ends to the shortened list. When 2 up to 4 is removed, an end of 5
    // becomes 3, an end of 3 inside the gap becomes 2, and an end of 2 stays.
    for (std::size_t& subtreeEnd : FSubtreeEnd)
        if (subtreeEnd > first) subtreeEnd -= std::min(subtreeEnd, end) - first;
    std::erase_if(FFixups, [&](const TFixup& f) {
        return std::find(doomed.begin(), doomed.end(), f.Component) != doomed.end();
    });
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        TComponent* c = *it;
        // Must come before the delete, since the field is found by the component's own name.
        if (!c->Name().empty())
            if (const auto* field = FRoot->ClassType().FindField(c->Name())) (*field)(FRoot, nullptr);
        delete c;
    }
}

// Each call gets its own reader, so a read started from within another one does not disturb its
// path, lists or fixups.
void ReadRootComponent(const TFormObject& form, TComponent* root) { TReader().ReadRootComponent(form, root); }

TComponent* ReadComponent(const TFormObject& form, TComponent* owner, TComponent* parent) {
    return TReader().ReadComponent(form, owner, parent);
}

namespace {

// About what a tree holds on the heap: its properties and the payloads it owns (borrowed ones cost
// it nothing), its objects' own lists aside.
std::size_t HeldBytes(const TFormObject& object) {
    std::size_t bytes = sizeof(TFormObject) + object.Properties.size() * sizeof(TFormProperty);
    for (const TFormProperty& property : object.Properties) bytes += property.second.Bytes.size();
    for (const TFormObject& child : object.Children) bytes += HeldBytes(child);
    return bytes;
}

// A form tree is freed once its components stand, in pieces that lie among theirs: the allocator
// keeps such pages for good, so a large tree gives its pages back to the system.
class TParsedForm {
public:
    TParsedForm(const std::uint8_t* data, std::size_t size, TPayloads payloads)
        : FTree(ParseForm(data, size, payloads)), FLarge(HeldBytes(FTree) >= LargeTree) {}
    ~TParsedForm() {
        FTree = TFormObject();
#if defined(__GLIBC__)
        if (FLarge) malloc_trim(0);
#endif
    }
    TParsedForm(const TParsedForm&) = delete;
    TParsedForm& operator=(const TParsedForm&) = delete;

    const TFormObject& Tree() const { return FTree; }

private:
    // Below this a tree fits in what the allocator would keep anyway.
    static constexpr std::size_t LargeTree = 1024 * 1024;
    TFormObject FTree;
    bool FLarge;
};

}  // namespace

void ReadComponentResFromBytes(const std::uint8_t* data, std::size_t size, TComponent* root) {
    const TParsedForm form(data, size, TPayloads::Borrowed);
    TReader().ReadRootComponent(form.Tree(), root);
}

void ReadLinkedComponentRes(const std::uint8_t* data, std::size_t size, TComponent* root) {
    const TParsedForm form(data, size, TPayloads::Linked);
    TReader().ReadRootComponent(form.Tree(), root);
}

void ReadComponentResFile(const std::string& path, TComponent* root) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    try {
        TReader().ReadRootComponent(ParseForm(bytes.data(), bytes.size()), root);
    } catch (Sysutils::Exception& error) {
        error.SetMessage(path + ": " + error.Message());
        throw;
    }
}

}  // namespace Classes
