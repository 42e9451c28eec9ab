// The parsed form tree and the conversions between text and binary forms.
#include "rtl/FormNode.h"

#include <cstring>

#include "rtl/BinaryForm.h"
#include "rtl/TextFormParser.h"
#include "rtl/TextFormWriter.h"

namespace Classes {

// Builds the values of a form tree and routes form data to the right reader or writer. ParseForm
// picks the binary or text reader by the leading signature, while the two conversion functions
// each assume their input form and pass the parsed tree to the opposite writer. A value's Kind
// says which of its fields holds the data.
std::string TFormPosition::Describe() const {
    if (Line > 0) return " (line " + std::to_string(Line) + ")";
    // Offset 0 is a real place, the first byte, hence >= 0, whereas lines count from 1 and 0 means
    // none. A line wins when both are set.
    if (Offset >= 0) return " (offset " + std::to_string(Offset) + ")";
    return {};
}

TFormValue::TFormValue() = default;
TFormValue::TFormValue(const TFormValue&) = default;
TFormValue::TFormValue(TFormValue&&) noexcept = default;
TFormValue& TFormValue::operator=(const TFormValue&) = default;
TFormValue& TFormValue::operator=(TFormValue&&) noexcept = default;
TFormValue::~TFormValue() = default;

TFormValue TFormValue::MakeInteger(std::int64_t value) {
    // Position stays unset in a new value, so Describe gives an empty string until a position is
    // filled in.
    TFormValue v;
    v.Kind = TFormValueKind::Integer;
    v.Int = value;
    return v;
}

TFormValue TFormValue::MakeFloat(double value) {
    TFormValue v;
    v.Kind = TFormValueKind::Float;
    v.Float = value;
    return v;
}

TFormValue TFormValue::MakeString(System::String value) {
    TFormValue v;
    v.Kind = TFormValueKind::String;
    // The parameter is taken by value and moved on, so a caller passing a temporary pays for no
    // copy of the text.
    v.Text = std::move(value);
    return v;
}

TFormValue TFormValue::MakeIdent(System::String value) {
    TFormValue v;
    v.Kind = TFormValueKind::Ident;
    v.Text = std::move(value);
    return v;
}

TFormValue TFormValue::MakeSet(std::vector<System::String> members) {
    TFormValue v;
    v.Kind = TFormValueKind::Set;
    v.SetMembers = std::move(members);
    return v;
}

TFormValue TFormValue::MakeBinary(std::vector<std::uint8_t> bytes) {
    TFormValue v;
    v.Kind = TFormValueKind::Binary;
    v.Bytes = std::move(bytes);
    return v;
}

TFormValue TFormValue::MakeBorrowedBinary(std::span<const std::uint8_t> bytes, bool linked) {
    TFormValue v;
    v.Kind = TFormValueKind::Binary;
    // Only the view is stored, so the bytes must outlive this value and its copies. Payload
    // prefers it over Bytes whenever its data pointer is not null.
    v.BorrowedBytes = bytes;
    v.Linked = linked;
    return v;
}

TFormObject ParseForm(const std::uint8_t* data, std::size_t size, TPayloads payloads) {
    // The size test keeps memcmp within the data; input shorter than four bytes goes to the text
    // parser.
    if (size >= BinaryFormSignature.size() &&
        std::memcmp(data, BinaryFormSignature.data(), BinaryFormSignature.size()) == 0)
        return ReadBinaryForm(data, size, payloads);
    return ParseTextForm(std::string_view(reinterpret_cast<const char*>(data), size));
}

std::string ObjectBinaryToText(const std::uint8_t* data, std::size_t size) {
    return WriteTextForm(ReadBinaryForm(data, size));
}

std::vector<std::uint8_t> ObjectTextToBinary(std::string_view text) { return WriteBinaryForm(ParseTextForm(text)); }

}  // namespace Classes
