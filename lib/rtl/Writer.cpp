// Turns components into a form tree.
#include "rtl/Writer.h"

#include "rtl/BinaryForm.h"
#include "rtl/Exception.h"
#include "rtl/TextFormWriter.h"
#include "rtl/TypeInfo.h"

namespace Classes {

namespace {

using Typinfo::TPropInfo;
using Typinfo::TTypeKind;

// Object-valued properties that lead back to their owner would otherwise recurse forever.
constexpr int MaxDepth = 32;

// Collects the binary data a class defines beside its published properties.
class TWriteFiler : public TFiler {
public:
    // Both arguments are kept as references, so they must outlive the filer;
    // WriteDefinedProperties makes one on the stack for a single DefineProperties call.
    TWriteFiler(const std::string& prefix, TFormProperties& out) : FPrefix(prefix), FOut(out) {}

    void DefineBinaryProperty(const System::String& name, const BinaryReader&, const BinaryWriter& write,
                              bool hasData) override {
        // A property without data or without a writer leaves no entry at all, not an empty one.
        if (!hasData || !write) return;
        TMemoryStream stream;
        write(stream);
        FOut.emplace_back(FPrefix + name, TFormValue::MakeBinary(std::move(stream.Bytes())));
    }

    void DefineProperty(const System::String& name, const ValueReader&, const ValueWriter& write,
                        bool hasData) override {
        if (hasData && write) FOut.emplace_back(FPrefix + name, write());
    }

private:
    const std::string& FPrefix;
    TFormProperties& FOut;
};

// Bit i stands for the member with ordinal i, so bits 5 (binary 101) gives the names of members 0
// and 2. A set bit whose ordinal has no name is dropped, and a type without CompType gives an
// empty set.
TFormValue SetMembersValue(const Typinfo::TTypeInfo& type, std::uint64_t bits) {
    std::vector<std::string> members;
    if (type.CompType)
        for (int i = 0; i < 64; ++i)
            if (bits >> i & 1) {
                const std::string name = type.CompType->EnumName(i);
                if (!name.empty()) members.push_back(name);
            }
    return TFormValue::MakeSet(std::move(members));
}

}  // namespace

TFormObject TWriter::WriteComponentTree(TComponent* root) {
    if (!root) throw Sysutils::EWriteError("Error writing form: there is no root component");
    // Must be set before the walk: WriteMethod and ReferenceName compare against FRoot, and
    // GetChildren is handed it.
    FRoot = root;
    return WriteComponent(root, 0);
}

TFormObject TWriter::WriteComponent(TComponent* component, int depth) {
    // The root is at depth 0, so depths 0 to 32 are written and a component at depth 33 raises,
    // which abandons the whole tree.
    if (depth > MaxDepth)
        throw Sysutils::EWriteError("Error writing " + component->Name() + ": children nested too deeply");
    TFormObject form;
    form.ClassName = component->ClassName();
    form.Name = component->Name();
    // Property depth starts again at 0 for each component, so its limit counts nested objects
    // separately from nested children.
    WriteProperties(component, "", form.Properties, 0);
    // Each reported child is written in full, with its own children, before the next, so
    // form.Children keeps the order GetChildren reports.
    component->GetChildren([&](TComponent* child) { form.Children.push_back(WriteComponent(child, depth + 1)); },
                           FRoot);
    return form;
}

void TWriter::WriteProperties(System::TObject* instance, const std::string& prefix, TFormProperties& out, int depth) {
    for (const TPropInfo* prop : instance->ClassType().AllProperties()) {
        // Only the component's own Name is skipped; at depth 1 or more a Name belongs to a nested
        // object and is written, for example as Font.Name.
        if (depth == 0 && prop->Name == "Name") continue;  // it is the object's name
        if (!prop->Stored(instance)) continue;
        WriteProperty(instance, *prop, prefix + prop->Name, out, depth);
    }
    // Runs for nested objects too, so their defined data carries the same dotted prefix and
    // follows their published properties.
    WriteDefinedProperties(instance, prefix, out);
}

// Only what the reader can set again is written.
void TWriter::WriteProperty(System::TObject* instance, const TPropInfo& prop, const std::string& name,
                            TFormProperties& out, int depth) {
    // There is no default case: a property of a kind not listed here writes nothing.
    switch (prop.Type->Kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkChar:
        case TTypeKind::tkEnumeration:
        case TTypeKind::tkSet: WriteOrdinal(instance, prop, name, out); return;
        case TTypeKind::tkFloat:
            // A float's default is 0, as a string's is empty.
            if (prop.GetFloat && prop.SetFloat)
                if (const double d = prop.GetFloat(instance); d != 0) out.emplace_back(name, TFormValue::MakeFloat(d));
            return;
        case TTypeKind::tkString:
            if (prop.GetStr && prop.SetStr)
                if (std::string s = prop.GetStr(instance); !s.empty()) out.emplace_back(name, TFormValue::MakeString(std::move(s)));
            return;
        case TTypeKind::tkMethod: WriteMethod(instance, prop, name, out); return;
        case TTypeKind::tkClass: WriteObject(instance, prop, name, out, depth); return;
    }
}

void TWriter::WriteOrdinal(const System::TObject* instance, const TPropInfo& prop, const std::string& name,
                           TFormProperties& out) {
    if (!prop.GetOrd || !prop.SetOrd) return;
    const std::int64_t value = prop.GetOrd(instance);
    // Without a declared default the value is written whatever it is, 0 included.
    if (prop.HasDefault && value == prop.Default) return;
    out.emplace_back(name, OrdinalFormValue(*prop.Type, value));
}

// An event is written when it calls a published method of the root.
void TWriter::WriteMethod(const System::TObject* instance, const TPropInfo& prop, const std::string& name,
                          TFormProperties& out) {
    if (!prop.GetMethod || !prop.SetMethod) return;
    const System::TMethod method = prop.GetMethod(instance);
    // Only the method's name is stored, so a handler on an object other than the root is left out.
    if (!method.Code || method.Data != FRoot) return;
    std::string methodName = FRoot->ClassType().MethodName(method.Code);
    if (!methodName.empty()) out.emplace_back(name, TFormValue::MakeIdent(std::move(methodName)));
}

// A reference is written as a component name; an owned object as its own properties, dotted.
void TWriter::WriteObject(System::TObject* instance, const TPropInfo& prop, const std::string& name,
                          TFormProperties& out, int depth) {
    if (!prop.GetObj) return;
    System::TObject* object = prop.GetObj(instance);
    if (!object) return;
    // A settable property is treated as a reference and returns here even when no name is found,
    // so the target's own properties are never written in its place.
    if (prop.SetObj) {
        std::string reference = ReferenceName(object);
        if (!reference.empty()) out.emplace_back(name, TFormValue::MakeIdent(std::move(reference)));
        return;
    }
    // For a property Font the nested names become Font.Color and so on. An object found at depth
    // 32 is left out without an error, which ends a cycle of objects.
    if (depth < MaxDepth) WriteProperties(object, name + ".", out, depth + 1);
}

void TWriter::WriteDefinedProperties(System::TObject* instance, const std::string& prefix, TFormProperties& out) {
    if (auto* persistent = dynamic_cast<TPersistent*>(instance)) {
        TWriteFiler filer(prefix, out);
        persistent->DefineProperties(filer);
    }
}

std::string TWriter::ReferenceName(const System::TObject* target) const {
    const auto* component = dynamic_cast<const TComponent*>(target);
    if (!component || component->Name().empty()) return {};
    // The root and the components it owns go by their bare name; others need their owner's name in
    // front, such as Module1.Table1.
    if (component == FRoot || component->Owner() == FRoot) return component->Name();
    if (component->Owner() && !component->Owner()->Name().empty())
        return component->Owner()->Name() + "." + component->Name();
    // An empty result makes WriteObject leave the property out.
    return {};
}

TFormValue OrdinalFormValue(const Typinfo::TTypeInfo& type, std::int64_t value) {
    std::string ident;
    if (type.Kind == TTypeKind::tkSet) return SetMembersValue(type, static_cast<std::uint64_t>(value));
    // The assignment inside the condition fills ident; an enumeration value without a name falls
    // through to the plain number.
    if (type.Kind == TTypeKind::tkEnumeration && !(ident = type.EnumName(value)).empty())
        return TFormValue::MakeIdent(ident);
    if (type.Kind == TTypeKind::tkInteger && type.IntToIdent && type.IntToIdent(value, ident))
        return TFormValue::MakeIdent(ident);
    return TFormValue::MakeInteger(value);
}

// A new writer for each call, so no root carries over from an earlier tree; a null root raises
// EWriteError here and in the two functions below.
TFormObject WriteComponentTree(TComponent* root) { return TWriter().WriteComponentTree(root); }

std::string ComponentToText(TComponent* root) { return WriteTextForm(WriteComponentTree(root)); }

std::vector<std::uint8_t> ComponentToBinary(TComponent* root) { return WriteBinaryForm(WriteComponentTree(root)); }

}  // namespace Classes
