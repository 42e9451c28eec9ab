// One-line entry text.
#include "vcl/stdctrls/EntryText.h"

#include <algorithm>

namespace Stdctrls {

namespace {
// Cleans one-line UTF-8 text and finds character and word boundaries in it, by byte offset and
// without shared state. OneLineText checks each sequence through SequenceLength and returns
// well-formed text. The other functions look only for continuation bytes, whose top bits are 10,
// so they count on such text and on offsets at character starts. The word functions step with the
// character ones and compare the classes ClassOf gives.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at text[i], or 0 when the bytes there are none.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    char32_t value = 0;
    // Leads C0 and C1 could begin only overlong forms, so they are refused here and the check
    // below needs no case for length 2.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, value = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, value = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, value = lead & 0x07;
    else return 0;
    // Must come before the loop, which would otherwise read past the end of a text cut off inside
    // a character.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(byte)) return 0;
        value = value << 6 | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are no characters.
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    // For example E0 80 AF yields 0x2F, below 0x800, and ED A0 80 yields the surrogate 0xD800;
    // both return 0.
    if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 0;
    return length;
}

// Words are letters, digits and underscores, and every character beyond ASCII.
int ClassOf(std::string_view text, std::size_t offset) {
    // Reads the byte at offset, so callers must keep offset below the text's size.
    const auto c = static_cast<unsigned char>(text[offset]);
    if (c == ' ' || c == '\t') return 0;
    if (c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) return 1;
    return 2;
}
}  // namespace

std::string OneLineText(std::string_view text, std::size_t maxChars) {
    static constexpr std::string_view Replacement = "\xEF\xBF\xBD";
    std::string line;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size() && chars < maxChars;) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\r' || byte == '\n') break;
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            line += Replacement;
            // Skips one byte only, so a good character after a broken lead survives: E2 41 becomes
            // the replacement and "A".
            ++i;
        } else {
            const bool control = byte < 0x20 || byte == 0x7F;
            if (!control) line.append(text.substr(i, length));
            i += length;
            // A dropped control character does not count towards maxChars: "a\tb" with a limit of
            // 2 gives "ab".
            if (control) continue;
        }
        ++chars;
    }
    return line;
}

std::size_t CharCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) count += !IsContinuation(static_cast<unsigned char>(c));
    return count;
}

std::size_t NextCharOffset(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return text.size();
    // Leaves the first byte unconditionally, so a loop over the text always advances.
    ++offset;
    while (offset < text.size() && IsContinuation(static_cast<unsigned char>(text[offset]))) ++offset;
    return offset;
}

std::size_t PreviousCharOffset(std::string_view text, std::size_t offset) {
    if (offset == 0) return 0;
    // Past the end counts as the end. In "a" followed by C3 A9, offset 3 steps to 2, a
    // continuation byte, and then to 1.
    offset = std::min(offset, text.size()) - 1;
    while (offset > 0 && IsContinuation(static_cast<unsigned char>(text[offset]))) --offset;
    return offset;
}

std::size_t NextWordOffset(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return text.size();
    // In "foo, bar" offset 0 goes to 3, where the comma changes class, and 3 goes to 5, past the
    // comma and the blank. Starting on a blank, only blanks are skipped.
    const int start = ClassOf(text, offset);
    while (offset < text.size() && start != 0 && ClassOf(text, offset) == start) offset = NextCharOffset(text, offset);
    while (offset < text.size() && ClassOf(text, offset) == 0) offset = NextCharOffset(text, offset);
    return offset;
}

std::size_t PreviousWordOffset(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    while (offset > 0 && ClassOf(text, PreviousCharOffset(text, offset)) == 0) offset = PreviousCharOffset(text, offset);
    if (offset == 0) return 0;
    // The blanks before the offset are already passed: in "foo bar " offset 8 drops to 7, and the
    // run before it then leads to 4.
    const int word = ClassOf(text, PreviousCharOffset(text, offset));
    while (offset > 0 && ClassOf(text, PreviousCharOffset(text, offset)) == word) offset = PreviousCharOffset(text, offset);
    return offset;
}

void WordAround(std::string_view text, std::size_t offset, std::size_t& start, std::size_t& end) {
    start = end = std::min(offset, text.size());
    if (text.empty()) return;
    // At the end there is no character to classify, so the last one is taken: in "ab cd" offset 5
    // gives 3 to 5.
    if (start == text.size()) start = PreviousCharOffset(text, start);
    const int kind = ClassOf(text, start);
    while (start > 0 && ClassOf(text, PreviousCharOffset(text, start)) == kind) start = PreviousCharOffset(text, start);
    end = start;
    while (end < text.size() && ClassOf(text, end) == kind) end = NextCharOffset(text, end);
}

std::size_t CommonStart(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    // Compares only the shared length, since mismatch does not check where b ends.
    const auto differ = std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(common), b.begin()).first;
    std::size_t at = static_cast<std::size_t>(differ - a.begin());
    while (at > 0 && at < a.size() && (static_cast<unsigned char>(a[at]) & 0xC0) == 0x80) --at;
    // Backs off to a character start: C3 A9 and C3 A8 differ at byte 1, and the result is 0. Equal
    // texts give their full size.
    return at;
}

}  // namespace Stdctrls
