// The binary form of a form file: "TPF0", then each object as its class name, its name, its typed
// properties and its children. Floats (the vaExtended type byte) are stored as 8-byte IEEE doubles,
// strings as UTF-8, all integers little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rtl/FormNode.h"

namespace Classes {

// The type byte in front of every binary value.
enum class TValueType : std::uint8_t {
    vaNull = 0, vaList = 1, vaInt8 = 2, vaInt16 = 3, vaInt32 = 4, vaExtended = 5, vaString = 6, vaIdent = 7,
    vaFalse = 8, vaTrue = 9, vaBinary = 10, vaSet = 11, vaLString = 12, vaNil = 13, vaCollection = 14,
    vaSingle = 15, vaUTF8String = 18, vaInt64 = 19
};

// Raises EReadError naming the object path, the property and the byte offset on bad data; every
// length is checked against the bytes left before anything is allocated.
TFormObject ReadBinaryForm(const std::uint8_t* data, std::size_t size, TPayloads payloads = TPayloads::Copied);
// Raises EWriteError for what the binary form cannot hold (a name longer than 255 bytes).
std::vector<std::uint8_t> WriteBinaryForm(const TFormObject& root);

}  // namespace Classes
