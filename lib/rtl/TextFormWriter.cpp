// Writes a form tree in the text form, so that reading the text back gives the same tree.
#include "rtl/TextFormWriter.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "rtl/Exception.h"

namespace Classes {

namespace {

constexpr std::size_t BytesPerLine = 32;  // 64 hex digits

// The same characters the form parser accepts in identifiers. A name let through here that the
// parser refuses would give text that cannot be read back.
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

bool IsIdent(const std::string& s) {
    if (s.empty() || !IsIdentStart(s[0])) return false;
    for (char c : s)
        if (!IsIdentChar(c)) return false;
    return true;
}

// Identifiers joined by single dots, as the parser reads property names and references.
bool IsDottedIdent(const std::string& s) {
    std::size_t start = 0;
    for (;;) {
        // An empty segment is no identifier, so a leading, trailing or doubled dot makes the whole
        // name fail.
        const std::size_t dot = s.find('.', start);
        if (!IsIdent(s.substr(start, dot == std::string::npos ? std::string::npos : dot - start))) return false;
        if (dot == std::string::npos) return true;
        start = dot + 1;
    }
}

// Words the parser looks for, in either case, where a property name could stand. A property called
// "End" would close its object. Dotted names such as "End.Color" are no trouble, since the parser
// takes no keyword followed by a dot.
bool IsKeyword(const std::string& s) {
    std::string lower;
    for (char c : s) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return lower == "end" || lower == "object" || lower == "inherited" || lower == "inline";
}

// The code point starting at s[i] and its length; a byte that starts no valid UTF-8 sequence
// stands for itself, as a Latin-1 character.
std::pair<std::uint32_t, std::size_t> DecodeUtf8(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = 1;
    // C0 and C1 could only start overlong forms, and F5 and up would lie beyond 0x10FFFF, so these
    // bytes keep length 1.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (length == 1 || i + length > s.size()) return {lead, 1};
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // For E2 82 AC the value goes from 2 to 0x82 to 0x20AC, written as #8364.
    std::uint32_t cp = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {lead, 1};
        cp = cp << 6 | (byte(i + k) & 0x3F);
    }
    const std::uint32_t minimum = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
    // Overlong forms and surrogates count as invalid and go out byte by byte: ED A0 80 becomes
    // #237#160#128. Written as one code, a surrogate would be refused by the parser.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {lead, 1};
    return {cp, length};
}

// Gathers the whole text in FOut and moves it out at the end, so an instance serves for one call.
// When a check fails the exception discards what was gathered, and the caller never sees partial
// text.
class TTextFormWriter {
public:
    std::string WriteRoot(const TFormObject& root) {
        WriteObject(root, 0);
        return std::move(FOut);
    }
    std::string WriteLoneValue(const TFormValue& value) {
        WriteValue(value, 0);
        return std::move(FOut);
    }

private:
    [[noreturn]] static void Fail(const std::string& what) {
        throw Sysutils::EWriteError("Error writing form as text: " + what);
    }

    void Indent(int indent) { FOut.append(static_cast<std::size_t>(indent), ' '); }

    void WriteObject(const TFormObject& obj, int indent) {
        if (!IsIdent(obj.ClassName)) Fail("class name \"" + obj.ClassName + "\" is not an identifier");
        if (!obj.Name.empty() && !IsIdent(obj.Name)) Fail("object name \"" + obj.Name + "\" is not an identifier");
        Indent(indent);
        FOut += obj.Inherited ? "inherited " : "object ";
        if (!obj.Name.empty()) FOut += obj.Name + ": ";
        FOut += obj.ClassName + "\n";
        for (const auto& [name, value] : obj.Properties) {
            WriteProperty(name, value, indent + 2);
            FOut += '\n';
        }
        // Children come after all properties, because the parser refuses a property that follows a
        // child object.
        for (const TFormObject& child : obj.Children) WriteObject(child, indent + 2);
        Indent(indent);
        FOut += "end\n";
    }

    // Writes no line break of its own: WriteObject adds one after each property, WriteCollection
    // one before. The indent is passed on so that values spanning several lines can set theirs
    // deeper.
    void WriteProperty(const std::string& name, const TFormValue& value, int indent) {
        if (!IsDottedIdent(name) || IsKeyword(name)) Fail("property name \"" + name + "\" is not an identifier");
        Indent(indent);
        FOut += name + " = ";
        WriteValue(value, indent);
    }

    void WriteValue(const TFormValue& v, int indent) {
        switch (v.Kind) {
            case TFormValueKind::Integer: FOut += std::to_string(v.Int); return;
            case TFormValueKind::Float: WriteFloat(v.Float); return;
            case TFormValueKind::String: WriteString(v.Text); return;
            case TFormValueKind::Ident:
                // Unlike property names, keywords are allowed here: after the '=' the parser reads
                // an identifier without looking for them.
                if (!IsDottedIdent(v.Text)) Fail("\"" + v.Text + "\" is not an identifier");
                FOut += v.Text;
                return;
            case TFormValueKind::Set: WriteSet(v.SetMembers); return;
            case TFormValueKind::List: WriteList(v.List, indent); return;
            case TFormValueKind::Collection: WriteCollection(v.Items, indent); return;
            case TFormValueKind::Binary: WriteBinary(v.Payload(), indent); return;
            case TFormValueKind::Null: break;
        }
        Fail("a value has no kind");
    }

    // The shortest text that reads back as the same double, with a '.' or an exponent so that
    // it reads back as a float and not as an integer.
    void WriteFloat(double d) {
        // to_chars would give "inf" or "nan", which the parser would take for identifiers.
        if (!std::isfinite(d)) Fail("a float that is not finite cannot be written");
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
        std::string text(buffer, end);
        // The value 3 comes out of to_chars as "3" and is written "3.0", while "1e+30" already
        // reads as a float and stays as it is.
        if (text.find_first_of(".eE") == std::string::npos) text += ".0";
        FOut += text;
    }

    void WriteString(const std::string& s) {
        // The loop below writes nothing for an empty string, which would leave the property
        // without a value.
        if (s.empty()) {
            FOut += "''";
            return;
        }
        bool quoted = false;
        for (std::size_t i = 0; i < s.size();) {
            const auto [cp, length] = DecodeUtf8(s, i);
            i += length;
            const bool printable = cp >= 0x20 && cp <= 0x7E;
            // A quote is written on each change between printable and other characters, opening or
            // closing a run. It's followed by CR LF becomes 'It''s'#13#10: the quote closes before
            // #13, and none is needed after #10.
            if (printable != quoted) {
                FOut += '\'';
                quoted = printable;
            }
            if (!printable) FOut += '#' + std::to_string(cp);
            else if (cp == '\'') FOut += "''";
            else FOut += static_cast<char>(cp);
        }
        if (quoted) FOut += '\'';
    }

    void WriteSet(const std::vector<std::string>& members) {
        FOut += '[';
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (!IsIdent(members[i])) Fail("set member \"" + members[i] + "\" is not an identifier");
            FOut += (i ? ", " : "") + members[i];
        }
        FOut += ']';
    }

    void WriteList(const std::vector<TFormValue>& list, int indent) {
        FOut += '(';
        for (const TFormValue& item : list) {
            // The line break is also the separator. Two strings written back to back would be read
            // as one, since touching parts are joined.
            FOut += '\n';
            Indent(indent + 2);
            WriteValue(item, indent + 2);
        }
        FOut += ')';
    }

    void WriteCollection(const std::vector<TFormProperties>& items, int indent) {
        FOut += '<';
        for (const TFormProperties& item : items) {
            FOut += '\n';
            Indent(indent + 2);
            FOut += "item";
            // Each property starts its own line, so an item without properties is just "item" and
            // "end", and an empty collection is "<>".
            for (const auto& [name, value] : item) {
                FOut += '\n';
                WriteProperty(name, value, indent + 4);
            }
            FOut += '\n';
            Indent(indent + 2);
            FOut += "end";
        }
        FOut += '>';
    }

    void WriteBinary(std::span<const std::uint8_t> bytes, int indent) {
        static const char digits[] = "0123456789ABCDEF";
        FOut += '{';
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Starts a new line before the first byte and then after every 32, so 70 bytes take
            // lines of 32, 32 and 6. Empty data is written as "{}".
            if (i % BytesPerLine == 0) {
                FOut += '\n';
                Indent(indent + 2);
            }
            // The upper four bits go first, as the parser takes the first digit of a pair for the
            // high half.
            FOut += digits[bytes[i] >> 4];
            FOut += digits[bytes[i] & 0x0F];
        }
        FOut += '}';
    }

    std::string FOut;
};

}  // namespace

std::string WriteTextForm(const TFormObject& root) { return TTextFormWriter().WriteRoot(root); }

std::string WriteTextValue(const TFormValue& value) { return TTextFormWriter().WriteLoneValue(value); }

}  // namespace Classes
