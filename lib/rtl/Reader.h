// Applies a form tree to components: names, published properties, events, references and the
// child components it describes, with csLoading set until every component has had Loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rtl/Component.h"
#include "rtl/FormNode.h"

namespace Typinfo { struct TPropInfo; struct TTypeInfo; }

namespace Classes {

/// Errors raise EReadError (EClassNotFound for an unknown class) naming the object path, the
/// property and the line or offset. Loaded runs after every value and reference is in place: first
/// for the components read inside the root, in the order they were read, then for the root.
class TReader {
public:
    // The root exists already; its class name must equal the form's class name. On an error the
    // child whose description failed (a bad value, or a reference found missing at the end) is
    // freed with the components inside it; the others stay with the root, with csLoading and
    // csReading cleared, and none gets Loaded.
    void ReadRootComponent(const TFormObject& form, TComponent* root);
    // Creates one component (and those inside it) owned by owner, whose published methods and
    // fields the form binds. On an error nothing it created is left behind.
    TComponent* ReadComponent(const TFormObject& form, TComponent* owner, TComponent* parent);
    // Sets one property of a component of root ("Caption", "Font.Style", "Glyph.Data") from a value
    // as reading a form does: the same look-up, conversions and checks; a reference is resolved
    // among root's components at once. Errors raise EReadError "Error setting <path>: ...". Returns
    // what reached the setter: an Integer for an ordinal, the String or Float, else a Null value.
    TFormValue SetProperty(TComponent* root, TComponent* component, const System::String& name,
                           const TFormValue& value);

private:
    // A reference to a component by name, set once the whole form has been read.
    struct TFixup {
        TComponent* Component;      // the component whose property it is
        System::TObject* Instance;  // the component itself or one of its sub-objects
        const Typinfo::TPropInfo* Property;
        System::String Target;
        System::String Path;
        System::String PropertyName;
        TFormPosition Position;
    };

    // "Error reading <path>.<property>", the start of every message.
    std::string Where() const;
    // `afterwards` follows the position: a hint that the message's first part does not need.
    [[noreturn]] void Fail(const std::string& what, const std::string& afterwards = "") const;
    [[noreturn]] void FailClassNotFound(const std::string& what) const;
    // Runs a call into component code, turning its exceptions into EReadError at the current place.
    void Guarded(const std::function<void()>& action) const;

    void BeginReading(TComponent* component);
    TComponent* ReadChild(const TFormObject& form, TComponent* parent);
    TComponent* CreateChild(const TFormObject& form);
    void ReadChildren(const TFormObject& form, TComponent* parent);
    void ApplyProperties(TComponent* component, const TFormProperties& properties);
    void ApplyProperty(TComponent* component, const System::String& name, const TFormValue& value);
    System::TObject* SubObject(System::TObject* instance, const System::String& segment);
    bool ReadDefinedProperty(System::TObject* instance, const System::String& name, const TFormValue& value);
    void SetPropertyValue(TComponent* component, System::TObject* instance, const Typinfo::TPropInfo& prop,
                          const TFormValue& value);
    std::int64_t OrdinalValue(const Typinfo::TPropInfo& prop, const TFormValue& value) const;
    std::int64_t IntegerValue(const Typinfo::TTypeInfo& type, const TFormValue& value) const;
    std::int64_t EnumerationValue(const Typinfo::TTypeInfo& type, const TFormValue& value) const;
    std::int64_t SetValue(const Typinfo::TTypeInfo& type, const TFormValue& value) const;
    std::int64_t CharValue(const TFormValue& value) const;
    void SetMethodValue(System::TObject* instance, const Typinfo::TPropInfo& prop, const TFormValue& value);
    void SetClassValue(TComponent* component, System::TObject* instance, const Typinfo::TPropInfo& prop,
                       const TFormValue& value);
    [[noreturn]] void FailWrongKind(const char* expected, const TFormValue& value) const;

    TComponent* FindReference(const System::String& name) const;
    void ResolveFixups();
    void ResolveFixup(const TFixup& fixup);
    void FinishLoading();
    void AbandonLoading();
    void FreeRead(TComponent* component);
    void FreeRange(std::size_t first, std::size_t end);

    TComponent* FRoot = nullptr;
    std::vector<TComponent*> FLoaded;
    // For each component read, the end of the range of FLoaded read inside it.
    std::vector<std::size_t> FSubtreeEnd;
    std::vector<TFixup> FFixups;
    // Where reading is, for error messages.
    std::string FPath;
    std::string FProperty;
    const char* FActivity = "reading";
    TFormValue FApplied;
    TFormPosition FPosition;
};

// A published property of the instance's class by name: an exact match first, then one ignoring
// case, as Pascal names are; null when there is none.
const Typinfo::TPropInfo* FindPropertyByName(const System::TObject* instance, const System::String& name);

void ReadRootComponent(const TFormObject& form, TComponent* root);
TComponent* ReadComponent(const TFormObject& form, TComponent* owner, TComponent* parent);
// Reads a text or binary form file held in memory into an existing root.
void ReadComponentResFromBytes(const std::uint8_t* data, std::size_t size, TComponent* root);
// The same for a form linked into the program: what its properties read may keep pointing into it.
void ReadLinkedComponentRes(const std::uint8_t* data, std::size_t size, TComponent* root);
// Reads a form file, text or binary, from a path into an existing root (a form whose class is the
// one the file's root names, `object MainForm: TMainForm`), binding its events to the root's
// published handlers. Raises EFOpenError when the file cannot be read; EReadError, its message
// starting with the path, for a broken file or a value the components refuse (the object path,
// the property and the line or offset follow), EClassNotFound (an EReadError) for a class no
// linked unit or loaded package registers, and EOutOfMemory (an EOutOfResources) for a picture
// too large for the memory there is. A file that does not parse changes nothing; after a later
// error the root keeps the components read before it, without Loaded, as ReadRootComponent says.
void ReadComponentResFile(const std::string& path, TComponent* root);

}  // namespace Classes
