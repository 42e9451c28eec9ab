// Reading and writing the binary form of a form file.
#include "rtl/BinaryForm.h"

#include <cstring>
#include <string>

#include "rtl/Exception.h"

namespace Classes {

namespace {

// Deeper nesting than this is surely broken input; the limit keeps recursion off the stack's end.
constexpr int MaxNesting = 100;
// A first byte with these bits set is a flags byte, not the length of a class name.
constexpr std::uint8_t FlagsMarker = 0xF0;
// These bits join the marker in one byte: 0xF1 is inherited, 0xF2 has a child position, 0xF3 has
// both.
constexpr std::uint8_t FlagInherited = 0x01;
constexpr std::uint8_t FlagChildPosition = 0x02;

// Recursive descent over a byte buffer with FPos as the only cursor. Each read checks the bytes
// left before it moves the cursor, so FPos never passes FSize. FPath and FProperty follow the
// descent only to give errors a location. The first error throws and ends the reading, so no
// method restores state on failure.
class TBinaryFormReader {
public:
    TBinaryFormReader(const std::uint8_t* data, std::size_t size, TPayloads payloads)
        : FData(data), FSize(size), FPayloads(payloads) {}

    TFormObject ReadRoot() {
        // The size is tested first, so memcmp never reads past a short buffer.
        if (FSize < BinaryFormSignature.size() ||
            std::memcmp(FData, BinaryFormSignature.data(), BinaryFormSignature.size()) != 0)
            Fail("the binary form signature TPF0 is missing");
        FPos = BinaryFormSignature.size();
        return ReadObject();
    }

private:
    // Joins the open objects and the current property with dots, as in Form1.Button1.Font.Size.
    // Before any object is open the path is just "form". Being noreturn, it can end a function
    // that must return a value.
    [[noreturn]] void Fail(const std::string& what) const {
        std::string path;
        for (const std::string& segment : FPath) path += (path.empty() ? "" : ".") + segment;
        if (!FProperty.empty()) path += (path.empty() ? "" : ".") + FProperty;
        if (path.empty()) path = "form";
        throw Sysutils::EReadError("Error reading " + path + ": " + what + " (offset " + std::to_string(FPos) + ")");
    }

    // Cannot wrap around, because FPos never exceeds FSize.
    std::size_t Left() const { return FSize - FPos; }

    // The loops that look for a closing zero all test through this method, so data that stops
    // early raises an error instead of running on.
    std::uint8_t PeekByte() const {
        if (FPos >= FSize) Fail("unexpected end of data");
        return FData[FPos];
    }

    std::uint8_t ReadByte() {
        const std::uint8_t b = PeekByte();
        ++FPos;
        return b;
    }

    // Compares the count with what is left rather than adding it to FPos, so a huge count cannot
    // overflow. Callers check before they allocate or copy, so a false length costs no memory.
    void Need(std::uint64_t count, const char* what) const {
        if (count > Left())
            Fail(std::string(what) + " of " + std::to_string(count) + " bytes is beyond the data left (" +
                 std::to_string(Left()) + " bytes)");
    }

    // Assembles the number with the low byte first, whatever the machine's own order: 34 12 gives
    // 0x1234. The result is not sign-extended; callers cast it to the signed type they need.
    std::uint64_t ReadUnsigned(int bytes) {
        Need(static_cast<std::uint64_t>(bytes), "a number");
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(FData[FPos + i]) << (8 * i);
        FPos += static_cast<std::size_t>(bytes);
        return v;
    }

    std::string ReadChars(std::uint64_t count, const char* what) {
        Need(count, what);
        std::string s(reinterpret_cast<const char*>(FData + FPos), static_cast<std::size_t>(count));
        FPos += static_cast<std::size_t>(count);
        return s;
    }

    // One length byte, then that many characters, so 0 to 255. A zero length gives an empty
    // string.
    std::string ReadShortString(const char* what) { return ReadChars(ReadByte(), what); }

    // Objects, lists and collections share this counter, so mixed nesting is limited too: level
    // 100 passes, level 101 fails.
    void EnterNesting() {
        if (++FDepth > MaxNesting) Fail("nested too deeply");
    }
    void LeaveNesting() { --FDepth; }

    // The layout is an optional flags byte, class name, object name, properties up to a zero byte,
    // then children up to another zero byte. Neither kind of entry can start with zero, because
    // its first byte is a name length or a flags byte.
    TFormObject ReadObject() {
        EnterNesting();
        TFormObject obj;
        // Taken before the flags byte, so the position marks the object's true start.
        obj.Position.Offset = static_cast<std::int64_t>(FPos);
        if ((PeekByte() & FlagsMarker) == FlagsMarker) ReadFlags(obj);
        obj.ClassName = ReadShortString("a class name");
        obj.Name = ReadShortString("an object name");
        // An object without a name appears in error paths under its class name.
        FPath.push_back(obj.Name.empty() ? obj.ClassName : obj.Name);
        while (PeekByte() != 0) obj.Properties.push_back(ReadProperty());
        // Steps over the zero that ended the properties; without this the child loop would see it
        // and stop at once.
        ++FPos;
        while (PeekByte() != 0) obj.Children.push_back(ReadObject());
        ++FPos;
        FPath.pop_back();
        LeaveNesting();
        return obj;
    }

    void ReadFlags(TFormObject& obj) {
        // The marker bits were only peeked at, so the byte is consumed here. An optional position
        // value follows it, ahead of the class name.
        const std::uint8_t flags = ReadByte();
        obj.Inherited = (flags & FlagInherited) != 0;
        if (flags & FlagChildPosition) {
            // The position among inherited children: not kept.
            if (ReadValue().Kind != TFormValueKind::Integer) Fail("child position must be an integer");
        }
    }

    // Extends FProperty for the time the value is read and then restores it, because collection
    // items hold properties of their own: inside Columns, a Width is reported as Columns.Width.
    TFormProperty ReadProperty() {
        const std::int64_t offset = static_cast<std::int64_t>(FPos);
        std::string name = ReadShortString("a property name");
        const std::string outer = FProperty;
        FProperty = outer.empty() ? name : outer + "." + name;
        TFormValue value = ReadValue();
        // Replaces the offset ReadValue set, so a property's position is that of its name, not of
        // its type byte.
        value.Position.Offset = offset;
        FProperty = outer;
        return {std::move(name), std::move(value)};
    }

    TFormValue ReadValue() {
        const std::int64_t offset = static_cast<std::int64_t>(FPos);
        TFormValue v = ReadTypedValue(ReadByte());
        v.Position.Offset = offset;
        return v;
    }

    // Turns one type byte and its data into a value. Integers are cast to their stored width
    // first, so that the sign carries over: a vaInt8 byte FF becomes -1, not 255.
    TFormValue ReadTypedValue(std::uint8_t type) {
        switch (static_cast<TValueType>(type)) {
            case TValueType::vaInt8: return TFormValue::MakeInteger(static_cast<std::int8_t>(ReadUnsigned(1)));
            case TValueType::vaInt16: return TFormValue::MakeInteger(static_cast<std::int16_t>(ReadUnsigned(2)));
            case TValueType::vaInt32: return TFormValue::MakeInteger(static_cast<std::int32_t>(ReadUnsigned(4)));
            case TValueType::vaInt64: return TFormValue::MakeInteger(static_cast<std::int64_t>(ReadUnsigned(8)));
            // Extended values take eight bytes here and hold an ordinary double.
            case TValueType::vaExtended: return TFormValue::MakeFloat(ReadDouble());
            case TValueType::vaSingle: return TFormValue::MakeFloat(ReadSingle());
            case TValueType::vaString: return TFormValue::MakeString(ReadShortString("a string"));
            case TValueType::vaLString:
            // Both long string types give the bytes unchanged; no character conversion takes
            // place.
            case TValueType::vaUTF8String: return TFormValue::MakeString(ReadChars(ReadUnsigned(4), "a string"));
            case TValueType::vaIdent: return TFormValue::MakeIdent(ReadShortString("an identifier"));
            // These three have type bytes of their own but become plain identifiers, the same as
            // when they come from text. WriteIdent turns them back.
            case TValueType::vaFalse: return TFormValue::MakeIdent("False");
            case TValueType::vaTrue: return TFormValue::MakeIdent("True");
            case TValueType::vaNil: return TFormValue::MakeIdent("nil");
            case TValueType::vaBinary: return ReadBinary();
            case TValueType::vaSet: return ReadSet();
            case TValueType::vaList: return ReadList();
            case TValueType::vaCollection: return ReadCollection();
            case TValueType::vaNull: break;
        }
        // Steps back so the reported offset is that of the type byte itself.
        --FPos;
        Fail("unknown value type " + std::to_string(type));
    }

    // Copying the bits reinterprets them without breaking aliasing rules; ReadUnsigned has already
    // settled the byte order.
    double ReadDouble() {
        const std::uint64_t bits = ReadUnsigned(8);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

    // Widening a float to double is exact, but the original width is not kept, so it is written
    // back as vaExtended.
    double ReadSingle() {
        const std::uint32_t bits = static_cast<std::uint32_t>(ReadUnsigned(4));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }

    // Only Copied gives the value bytes of its own. In the other modes it points into the caller's
    // buffer, which must then outlive the form.
    TFormValue ReadBinary() {
        const std::uint64_t count = ReadUnsigned(4);
        Need(count, "binary data");
        const std::span<const std::uint8_t> bytes(FData + FPos, static_cast<std::size_t>(count));
        FPos += static_cast<std::size_t>(count);
        if (FPayloads != TPayloads::Copied)
            return TFormValue::MakeBorrowedBinary(bytes, FPayloads == TPayloads::Linked);
        return TFormValue::MakeBinary({bytes.begin(), bytes.end()});
    }

    // Members are short strings and an empty one ends the set, so no member can have an empty
    // name.
    TFormValue ReadSet() {
        std::vector<std::string> members;
        for (std::string member; !(member = ReadShortString("a set member")).empty();) members.push_back(std::move(member));
        return TFormValue::MakeSet(std::move(members));
    }

    // Each element carries its own type byte, so a list can mix types and hold further lists. A
    // zero byte in place of a type ends it.
    TFormValue ReadList() {
        EnterNesting();
        TFormValue v;
        v.Kind = TFormValueKind::List;
        while (PeekByte() != 0) v.List.push_back(ReadValue());
        ++FPos;
        LeaveNesting();
        return v;
    }

    // Each item is an optional integer, a vaList byte, and properties up to a zero byte; one more
    // zero closes the collection. Items hold named properties, unlike the bare values of a list.
    TFormValue ReadCollection() {
        EnterNesting();
        TFormValue v;
        v.Kind = TFormValueKind::Collection;
        while (PeekByte() != 0) {
            const std::uint8_t next = PeekByte();
            if (next == static_cast<std::uint8_t>(TValueType::vaInt8) || next == static_cast<std::uint8_t>(TValueType::vaInt16) ||
                next == static_cast<std::uint8_t>(TValueType::vaInt32))
                ReadValue();  // the item's order: not kept
            if (ReadByte() != static_cast<std::uint8_t>(TValueType::vaList)) {
                // Puts the offset back on the byte that was not a list marker.
                --FPos;
                Fail("collection item expected");
            }
            TFormProperties item;
            while (PeekByte() != 0) item.push_back(ReadProperty());
            ++FPos;
            v.Items.push_back(std::move(item));
        }
        ++FPos;
        LeaveNesting();
        return v;
    }

    const std::uint8_t* FData;
    std::size_t FSize;
    TPayloads FPayloads;
    std::size_t FPos = 0;
    int FDepth = 0;
    std::vector<std::string> FPath;
    // Dotted path of the property being read; empty between properties.
    std::string FProperty;
};

// Mirrors the reader's layout, appending to FOut as it walks the form. Whatever would be mistaken
// for an end marker, or does not fit its length field, raises EWriteError, and the partial output
// is lost with the writer.
class TBinaryFormWriter {
public:
    std::vector<std::uint8_t> WriteRoot(const TFormObject& root) {
        FOut.assign(BinaryFormSignature.begin(), BinaryFormSignature.end());
        WriteObject(root);
        return std::move(FOut);
    }

private:
    void WriteByte(std::uint8_t b) { FOut.push_back(b); }
    void WriteType(TValueType t) { WriteByte(static_cast<std::uint8_t>(t)); }

    // Low byte first, as ReadUnsigned expects. Negative numbers arrive in two's complement, so -2
    // in two bytes becomes FE FF.
    void WriteUnsigned(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) WriteByte(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    void WriteRaw(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        FOut.insert(FOut.end(), p, p + size);
    }

    // The length has a single byte, so 255 is the limit. The message quotes only the first 40
    // bytes of the text.
    void WriteShortString(const std::string& s, const char* what) {
        if (s.size() > 255)
            throw Sysutils::EWriteError(std::string("Error writing form: ") + what + " \"" + s.substr(0, 40) +
                                        "...\" is longer than 255 bytes");
        WriteByte(static_cast<std::uint8_t>(s.size()));
        WriteRaw(s.data(), s.size());
    }

    // Checked before the length is cut to four bytes, which would drop its upper bits and put the
    // reader out of step.
    void WriteLength(std::size_t size, const char* what) {
        if (size > UINT32_MAX)
            throw Sysutils::EWriteError(std::string("Error writing form: ") + what + " is longer than 4 GB");
        WriteUnsigned(size, 4);
    }

    // A class TForm without a name, properties or children takes nine bytes: length 5, five
    // letters, then three zeros for the empty name, the end of the properties and the end of the
    // children.
    void WriteObject(const TFormObject& obj) {
        // A class name of 240 bytes or more would look like a flags byte, so such names get one.
        if (obj.Inherited || obj.ClassName.size() >= FlagsMarker)
            WriteByte(FlagsMarker | (obj.Inherited ? FlagInherited : 0));
        WriteShortString(obj.ClassName, "class name");
        WriteShortString(obj.Name, "object name");
        WriteProperties(obj.Properties);
        for (const TFormObject& child : obj.Children) WriteObject(child);
        WriteByte(0);
    }

    void WriteProperties(const TFormProperties& properties) {
        for (const auto& [name, value] : properties) {
            // An empty name would be written as a zero byte, which the reader takes for the end of
            // the properties.
            if (name.empty()) throw Sysutils::EWriteError("Error writing form: a property has no name");
            WriteShortString(name, "property name");
            WriteValue(value);
        }
        WriteByte(0);
    }

    void WriteValue(const TFormValue& v) {
        switch (v.Kind) {
            case TFormValueKind::Integer: WriteInteger(v.Int); return;
            case TFormValueKind::Float: WriteFloat(v.Float); return;
            case TFormValueKind::String: WriteString(v.Text); return;
            case TFormValueKind::Ident: WriteIdent(v.Text); return;
            case TFormValueKind::Set: WriteSet(v.SetMembers); return;
            case TFormValueKind::List: WriteList(v.List); return;
            case TFormValueKind::Collection: WriteCollection(v.Items); return;
            case TFormValueKind::Binary:
                WriteType(TValueType::vaBinary);
                WriteLength(v.Payload().size(), "binary data");
                WriteRaw(v.Payload().data(), v.Payload().size());
                return;
            case TFormValueKind::Null: break;
        }
        throw Sysutils::EWriteError("Error writing form: a value has no kind");
    }

    // Picks the smallest type that holds the number: 127 fits vaInt8, 128 needs vaInt16 and 40000
    // needs vaInt32. The type byte tells the reader how many bytes follow.
    void WriteInteger(std::int64_t i) {
        if (i >= INT8_MIN && i <= INT8_MAX) { WriteType(TValueType::vaInt8); WriteUnsigned(static_cast<std::uint64_t>(i), 1); }
        else if (i >= INT16_MIN && i <= INT16_MAX) { WriteType(TValueType::vaInt16); WriteUnsigned(static_cast<std::uint64_t>(i), 2); }
        else if (i >= INT32_MIN && i <= INT32_MAX) { WriteType(TValueType::vaInt32); WriteUnsigned(static_cast<std::uint64_t>(i), 4); }
        else { WriteType(TValueType::vaInt64); WriteUnsigned(static_cast<std::uint64_t>(i), 8); }
    }

    // Writes all 64 bits unchanged, so the value reads back exactly.
    void WriteFloat(double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        WriteType(TValueType::vaExtended);
        WriteUnsigned(bits, 8);
    }

    // 255 bytes still fit the one-byte length; from 256 on, the string takes a four-byte length.
    void WriteString(const std::string& s) {
        if (s.size() <= 255) {
            WriteType(TValueType::vaString);
            WriteByte(static_cast<std::uint8_t>(s.size()));
        } else {
            WriteType(TValueType::vaLString);
            WriteLength(s.size(), "a string");
        }
        WriteRaw(s.data(), s.size());
    }

    // The comparison is exact, so "true" in lower case is stored as an ordinary identifier and
    // keeps its spelling.
    void WriteIdent(const std::string& ident) {
        if (ident == "False") WriteType(TValueType::vaFalse);
        else if (ident == "True") WriteType(TValueType::vaTrue);
        else if (ident == "nil") WriteType(TValueType::vaNil);
        else {
            WriteType(TValueType::vaIdent);
            WriteShortString(ident, "identifier");
        }
    }

    void WriteSet(const std::vector<std::string>& members) {
        WriteType(TValueType::vaSet);
        for (const std::string& m : members) {
            // An empty member would end the set early when read back.
            if (m.empty()) throw Sysutils::EWriteError("Error writing form: a set member has no name");
            WriteShortString(m, "set member");
        }
        WriteByte(0);
    }

    void WriteList(const std::vector<TFormValue>& list) {
        WriteType(TValueType::vaList);
        for (const TFormValue& item : list) WriteValue(item);
        WriteByte(0);
    }

    // Writes no order number before an item, which the reader accepts. The vaList byte is needed
    // even for an item without properties, to tell it from the closing zero.
    void WriteCollection(const std::vector<TFormProperties>& items) {
        WriteType(TValueType::vaCollection);
        for (const TFormProperties& item : items) {
            WriteType(TValueType::vaList);
            WriteProperties(item);
        }
        WriteByte(0);
    }

    std::vector<std::uint8_t> FOut;
};

}  // namespace

// Unless payloads are copied, data must stay alive and unchanged as long as the returned form is
// used.
TFormObject ReadBinaryForm(const std::uint8_t* data, std::size_t size, TPayloads payloads) {
    return TBinaryFormReader(data, size, payloads).ReadRoot();
}

std::vector<std::uint8_t> WriteBinaryForm(const TFormObject& root) { return TBinaryFormWriter().WriteRoot(root); }

}  // namespace Classes
