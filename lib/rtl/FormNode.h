// The parsed description of a window and its components, as a form file stores it in text or binary
// form, with the conversions between the two forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rtl/Object.h"

namespace Classes {

/// Where a value or object came from: a line of a text form or a byte offset of a binary form.
struct TFormPosition {
    int Line = 0;             // 1-based; 0 when not from text
    std::int64_t Offset = -1; // -1 when not from binary

    // " (line 17)", " (offset 1234)" or "" when the position is unknown.
    std::string Describe() const;
};

enum class TFormValueKind { Null, Integer, Float, String, Ident, Set, List, Collection, Binary };

struct TFormValue;
using TFormProperty = std::pair<System::String, TFormValue>;
using TFormProperties = std::vector<TFormProperty>;

/// One value of a form file: a number, string, identifier, set, list, collection or binary payload, with
/// where it stood.
struct TFormValue {
    // Declared here and defaulted in the source file: a value holds properties that hold values,
    // and some compilers cannot check the implicit members of such a type while it is incomplete.
    TFormValue();
    TFormValue(const TFormValue&);
    TFormValue(TFormValue&&) noexcept;
    TFormValue& operator=(const TFormValue&);
    TFormValue& operator=(TFormValue&&) noexcept;
    ~TFormValue();

    TFormValueKind Kind = TFormValueKind::Null;
    std::int64_t Int = 0;
    double Float = 0;
    System::String Text;                   // strings (UTF-8) and identifiers
    std::vector<System::String> SetMembers;
    std::vector<TFormValue> List;
    std::vector<TFormProperties> Items;    // collection items, each its own properties
    std::vector<std::uint8_t> Bytes;       // binary data this value owns
    // Binary data left in the memory it was read from, which the reader keeps alive meanwhile.
    std::span<const std::uint8_t> BorrowedBytes;
    // The borrowed data is linked into the program: it lasts as long as the program.
    bool Linked = false;
    TFormPosition Position;

    // A binary value's data, owned or borrowed.
    std::span<const std::uint8_t> Payload() const {
        return BorrowedBytes.data() ? BorrowedBytes : std::span<const std::uint8_t>(Bytes);
    }

    static TFormValue MakeInteger(std::int64_t value);
    static TFormValue MakeFloat(double value);
    static TFormValue MakeString(System::String value);
    static TFormValue MakeIdent(System::String value);
    static TFormValue MakeSet(std::vector<System::String> members);
    static TFormValue MakeBinary(std::vector<std::uint8_t> bytes);
    static TFormValue MakeBorrowedBinary(std::span<const std::uint8_t> bytes, bool linked = false);
};

/// One object of a form file (`object Name: TClass` ... `end`): its class, name, properties and children.
struct TFormObject {
    System::String ClassName;
    System::String Name;
    bool Inherited = false;
    TFormProperties Properties;
    std::vector<TFormObject> Children;
    TFormPosition Position;
};

// The first four bytes of a binary form.
inline constexpr std::string_view BinaryFormSignature = "TPF0";

// What a binary form's payloads (pictures and other binary properties) become when read: copies, or
// views of the form's bytes, which may be linked into the program and so outlast everything.
enum class TPayloads { Copied, Borrowed, Linked };

// Reads a form in either form, telling them apart by the binary signature. Borrowed payloads point
// into `data`, which must then outlive the result; it spares copying pictures a reader only passes on.
TFormObject ParseForm(const std::uint8_t* data, std::size_t size, TPayloads payloads = TPayloads::Copied);
std::string ObjectBinaryToText(const std::uint8_t* data, std::size_t size);
std::vector<std::uint8_t> ObjectTextToBinary(std::string_view text);

}  // namespace Classes
