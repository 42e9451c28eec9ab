// Objects that can be copied into each other and stored: Assign, and the extra stored data a class
// defines beside its published properties (binary payloads such as Picture.Data and Glyph.Data).
#pragma once

#include <functional>

#include "rtl/FormNode.h"
#include "rtl/Object.h"
#include "rtl/Stream.h"

namespace Classes {

/// Handed to DefineProperties by the reader and the writer: a class names its extra data and says
/// how to read and write it.
class TFiler {
public:
    using BinaryReader = std::function<void(TStream&)>;
    using BinaryWriter = std::function<void(TStream&)>;
    using ValueReader = std::function<void(const TFormValue&)>;
    using ValueWriter = std::function<TFormValue()>;
    virtual ~TFiler() = default;
    virtual void DefineBinaryProperty(const System::String& name, const BinaryReader& read,
                                      const BinaryWriter& write, bool hasData) = 0;
    // Extra data stored as a form value (a list of strings, say); the reader raises what read
    // raises, with the property and where it stands in the file.
    virtual void DefineProperty(const System::String& /*name*/, const ValueReader& /*read*/,
                                const ValueWriter& /*write*/, bool /*hasData*/) {}
};

/// An object that can be copied into another (Assign) and stored, with extra data beside its published
/// properties (Picture.Data, Glyph.Data).
class TPersistent : public System::TObject {
    ZAQ_DECLARE_CLASS(TPersistent)
public:
    // Copies source into this object; raises EConvertError when the kinds do not fit.
    virtual void Assign(const TPersistent* source);
    virtual void DefineProperties([[maybe_unused]] TFiler& filer) {}
    virtual System::String GetNamePath() const { return ClassName(); }

protected:
    virtual void AssignTo(TPersistent* dest) const;
};

}  // namespace Classes
