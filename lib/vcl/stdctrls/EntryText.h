// The text of a one-line entry as UTF-8: making outside text (typed, pasted, read from a form
// file) fit one line within a bound, and the character and word boundaries the caret moves by.
// Offsets are bytes, always on a character's first byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Stdctrls {

// What an entry holds at most when its MaxLength does not say less, in characters.
inline constexpr std::size_t EntryTextLimit = 32767;

// The first line of text as an entry takes it: bytes that are no UTF-8 become U+FFFD, NULs and
// other control characters are left out, and it stops at a line break or after maxChars
// characters, reading no further than that.
std::string OneLineText(std::string_view text, std::size_t maxChars);

std::size_t CharCount(std::string_view text);
// The offset after the character at offset, and before the one ending at it.
std::size_t NextCharOffset(std::string_view text, std::size_t offset);
std::size_t PreviousCharOffset(std::string_view text, std::size_t offset);
// Ctrl+Right: past the word (and the spaces after it); Ctrl+Left: to the start of the word.
std::size_t NextWordOffset(std::string_view text, std::size_t offset);
std::size_t PreviousWordOffset(std::string_view text, std::size_t offset);
// The bytes two texts share from their start, ending on a character boundary.
std::size_t CommonStart(std::string_view a, std::string_view b);
// The word (or run of spaces or of punctuation) around offset, as a double click selects it.
void WordAround(std::string_view text, std::size_t offset, std::size_t& start, std::size_t& end);

}  // namespace Stdctrls
