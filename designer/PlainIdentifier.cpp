// Checking names before they go into form files and generated code.
#include "PlainIdentifier.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "rtl/Exception.h"

namespace Designer {

namespace {

// A name among these would be a plain identifier of the form file, but no C++ declaration.
constexpr std::array<std::string_view, 97> Keywords = {
    "alignas", "alignof", "and", "and_eq", "asm", "atomic_cancel", "atomic_commit", "atomic_noexcept", "auto",
    "bitand", "bitor", "bool", "break", "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class",
    "compl", "concept", "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
    "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast", "else", "enum",
    "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long",
    "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private",
    "protected", "public", "reflexpr", "register", "reinterpret_cast", "requires", "return", "short", "signed",
    "sizeof", "static", "static_assert", "static_cast", "struct", "switch", "synchronized", "template", "this",
    "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
    "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
};

// Compares ASCII ranges instead of calling isalpha, so the answer does not depend on the locale
// and the bytes of accented UTF-8 letters are refused.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsPlainIdentifier(const std::string& name) {
    // The empty test comes first because name[0] is examined next; "1a" fails here on its digit,
    // while "_a1" goes on.
    if (name.empty() || !IsLetter(name[0])) return false;
    // Every character is checked, so a space, quote, dot or line break anywhere in the name
    // refuses it.
    if (!std::all_of(name.begin(), name.end(), [](char c) { return IsLetter(c) || IsDigit(c); })) return false;
    // Whole names are compared with case: "int" is refused, "Int" and "int1" pass.
    return std::find(Keywords.begin(), Keywords.end(), name) == Keywords.end();
}

// Returns quietly for a good name, so callers can put it ahead of writing; what names the thing
// being checked and opens the message.
void CheckPlainIdentifier(const std::string& name, const std::string& what) {
    if (IsPlainIdentifier(name)) return;
    throw Sysutils::EConvertError(what + " \"" + name +
                                  "\" is no plain identifier (a letter or _, then letters, digits or _; no C++ "
                                  "keyword)");
}

}  // namespace Designer
