// Setting published properties from command-line text.
#include "PropertyText.h"

#include <strings.h>

#include <charconv>

#include "rtl/Exception.h"
#include "rtl/TypeInfo.h"

namespace Designer {

namespace {

using Typinfo::TPropInfo;
using Typinfo::TTypeInfo;
using Typinfo::TTypeKind;

// Sets one published property from text. SetPropertyText follows a dotted path from object to
// object, finds each name in the run-time type information, and hands the last one to the SetValue
// that takes a property, which converts the text according to the property's kind and calls the
// setter. Conversion and checks come before the setter, so a text refused here leaves the property
// as it was. Errors raised here are EConvertErrors that name the path the user typed.
[[noreturn]] void Fail(const std::string& property, const std::string& what) {
    throw Sysutils::EConvertError("property " + property + ": " + what);
}

bool SameText(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// Pascal names ignore case: an exact match first, then any spelling.
const TPropInfo* FindProperty(const System::TObject* instance, const std::string& name) {
    const System::TMetaClass& meta = instance->ClassType();
    if (const TPropInfo* p = meta.FindProperty(name)) return p;
    for (const TPropInfo* p : meta.AllProperties())
        if (SameText(p->Name, name)) return p;
    return nullptr;
}

// Reads decimal, $ or 0x hexadecimal, each with an optional minus in front: -$10 gives -16 and
// 0x1F gives 31. Returns false for empty text, left-over characters or a number too big for 64
// bits.
bool ParseWholeNumber(const std::string& text, std::int64_t& value) {
    std::string digits = text;
    int base = 10;
    bool negative = false;
    if (!digits.empty() && digits[0] == '-') {
        negative = true;
        digits.erase(0, 1);
    }
    if (!digits.empty() && digits[0] == '$') {
        base = 16;
        digits.erase(0, 1);
    } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.erase(0, 2);
    }
    if (digits.empty()) return false;
    const char* end = digits.data() + digits.size();
    auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    if (error != std::errc() || stop != end) return false;
    if (negative) value = -value;
    return true;
}

// The position in EnumNames is the ordinal; -1 stands for no match.
int EnumOrdinal(const TTypeInfo& type, const std::string& name) {
    for (std::size_t i = 0; i < type.EnumNames.size(); ++i)
        if (SameText(type.EnumNames[i], name)) return static_cast<int>(i);
    return -1;
}

std::string EnumChoices(const TTypeInfo& type) {
    std::string list;
    for (const std::string& name : type.EnumNames) list += (list.empty() ? "" : ", ") + name;
    return list;
}

std::int64_t IntegerValue(const std::string& property, const TTypeInfo& type, const std::string& text) {
    std::int64_t value = 0;
    // The number is tried first, and IdentToInt only when that fails and the type has one. The
    // range check below applies to both.
    if (!ParseWholeNumber(text, value) && !(type.IdentToInt && type.IdentToInt(text, value)))
        Fail(property, "\"" + text + "\" is neither a whole number nor an identifier of " + type.Name);
    if (value < type.MinValue || value > type.MaxValue)
        Fail(property, std::to_string(value) + " is out of range (" + std::to_string(type.MinValue) + ".." +
                           std::to_string(type.MaxValue) + ")");
    return value;
}

std::int64_t EnumerationValue(const std::string& property, const TTypeInfo& type, const std::string& text) {
    const int ordinal = EnumOrdinal(type, text);
    if (ordinal < 0) Fail(property, "\"" + text + "\" is not one of " + EnumChoices(type));
    return ordinal;
}

// Builds a bit mask with one bit for each ordinal: members with ordinals 0 and 2 give 1 + 4 = 5.
// Brackets are optional, a repeated member changes nothing, and [] or empty text gives the empty
// set 0.
std::int64_t SetValue(const std::string& property, const TTypeInfo& type, const std::string& text) {
    if (!type.CompType) Fail(property, "the set type " + type.Name + " has no element type");
    std::string members = text;
    if (members.size() >= 2 && members.front() == '[' && members.back() == ']')
        members = members.substr(1, members.size() - 2);
    std::uint64_t bits = 0;
    std::size_t start = 0;
    while (start <= members.size()) {
        // Without another comma the end of the text is the stop, and start then moves one past it,
        // which ends the loop.
        const std::size_t stop = std::min(members.find(',', start), members.size());
        std::string member = members.substr(start, stop - start);
        // For a member of spaces alone find_first_not_of gives npos, so all of it is erased; the
        // next line then adds 1 to npos, which wraps to 0.
        member.erase(0, member.find_first_not_of(' '));
        member.erase(member.find_last_not_of(' ') + 1);
        if (!member.empty()) {
            const int ordinal = EnumOrdinal(*type.CompType, member);
            // The mask has 64 bits, and a shift by 64 or more is undefined.
            if (ordinal < 0 || ordinal >= 64)
                Fail(property, "\"" + member + "\" is not one of " + EnumChoices(*type.CompType));
            bits |= std::uint64_t{1} << ordinal;
        }
        start = stop + 1;
    }
    return static_cast<std::int64_t>(bits);
}

std::int64_t CharValue(const std::string& property, const std::string& text) {
    // One character stands for itself, even # or a digit. Longer text needs # and a code from 0 to
    // 255: #65 and #$41 both give 65.
    if (text.size() == 1) return static_cast<unsigned char>(text[0]);
    std::int64_t code = 0;
    if (text.size() > 1 && text[0] == '#' && ParseWholeNumber(text.substr(1), code) && code >= 0 && code <= 0xFF)
        return code;
    Fail(property, "\"" + text + "\" is not a single character");
}

void SetReference(Classes::TComponent* root, System::TObject* instance, const TPropInfo& prop,
                  const std::string& property, const std::string& text) {
    // Without a setter the object cannot be replaced, only changed through a longer path.
    if (!prop.SetObj)
        Fail(property, "an object property takes no value; set its own properties (" + property + ".Name)");
    System::TObject* target = nullptr;
    if (!SameText(text, "nil")) {
        target = root ? root->FindComponent(text) : nullptr;
        if (!target) Fail(property, "there is no component named " + text + " on the form");
        if (prop.Type->ClassType && !target->InheritsFrom(prop.Type->ClassType))
            Fail(property, text + " is not a " + prop.Type->ClassType->ClassName());
    }
    prop.SetObj(instance, target);
}

void SetValue(Classes::TComponent* root, System::TObject* instance, const TPropInfo& prop,
              const std::string& property, const std::string& text) {
    const TTypeInfo& type = *prop.Type;
    switch (type.Kind) {
        case TTypeKind::tkString:
            // prop.Name is the declared spelling, which can differ in case from what the user
            // typed.
            Typinfo::SetStrProp(instance, prop.Name, text);
            return;
        case TTypeKind::tkInteger:
            Typinfo::SetOrdProp(instance, prop.Name, IntegerValue(property, type, text));
            return;
        case TTypeKind::tkEnumeration:
            Typinfo::SetOrdProp(instance, prop.Name, EnumerationValue(property, type, text));
            return;
        case TTypeKind::tkChar:
            Typinfo::SetOrdProp(instance, prop.Name, CharValue(property, text));
            return;
        case TTypeKind::tkSet:
            Typinfo::SetOrdProp(instance, prop.Name, SetValue(property, type, text));
            return;
        case TTypeKind::tkFloat: {
            double value = 0;
            auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text has to be used up, so 1.5x is refused.
            if (error != std::errc() || stop != text.data() + text.size() || !prop.SetFloat)
                Fail(property, "\"" + text + "\" is not a number");
            prop.SetFloat(instance, value);
            return;
        }
        case TTypeKind::tkClass:
            SetReference(root, instance, prop, property, text);
            return;
        case TTypeKind::tkMethod:
            Fail(property, "events cannot be set from the command line");
    }
}

}  // namespace

void SetPropertyText(Classes::TComponent* root, System::TObject* instance, const std::string& path,
                     const std::string& text) {
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        const std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        const TPropInfo* prop = FindProperty(instance, name);
        if (!prop) throw Sysutils::EConvertError("unknown property " + path + " of class " + instance->ClassName());
        if (dot == std::string::npos) {
            SetValue(root, instance, *prop, path, text);
            return;
        }
        // With a path such as Font.Size the object behind Font becomes the instance, start moves
        // from 0 to 5, and the next round looks up Size on it.
        System::TObject* inner = prop->GetObj ? prop->GetObj(instance) : nullptr;
        // Raised for a property without GetObj and for an object property that is null at the
        // moment.
        if (!inner) Fail(path, name + " has no properties of its own");
        instance = inner;
        start = dot + 1;
    }
}

}  // namespace Designer
