// Reading and writing the framing of multi-scale image files.
#include "vcl/formats/MultiScaleCodec.h"

#include <algorithm>
#include <cstdio>

#include "rtl/Exception.h"
#include "vcl/formats/ByteOrder.h"
#include "vcl/graphics/DeviceScale.h"

namespace Graphics {

namespace {

// Walks a container of embedded files and hands back each one's scale, bytes and position, or
// builds such a container from a list. Reading checks the header, then steps through the variants
// with a running offset, and the first broken rule throws with the offset where it was found. The
// results are views, so the caller's bytes must outlive them.
constexpr std::uint8_t Signature[8] = {0x89, 'Z', 'M', 'S', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t HeaderSize = 12;
// The scale (2 bytes) and the length (4 bytes); the embedded file follows directly.
constexpr std::size_t VariantHeaderSize = 6;
constexpr int SmallestNumerator = TDeviceScale::Denominator;
constexpr int LargestNumerator = 4 * TDeviceScale::Denominator;

// Does not return, so the code after a check may rely on what the check tested.
[[noreturn]] void Refuse(const std::string& reason, std::size_t offset) {
    throw Sysutils::EInvalidGraphic("Multi-scale image is not valid: " + reason + " at offset " +
                                    std::to_string(offset));
}

void CheckHeader(std::span<const std::uint8_t> bytes) {
    if (!HasMultiScaleSignature(bytes)) Refuse("no multi-scale signature", 0);
    // The signature test has vouched for 8 bytes only; the version and the count, at offsets 8 and
    // 10, need all 12.
    if (bytes.size() < HeaderSize) Refuse("the header ends after " + std::to_string(bytes.size()) + " bytes", 0);
    const int version = ReadLE16(bytes.data() + 8);
    if (version != MultiScaleVersion)
        Refuse("version " + std::to_string(version) + " is not the version " + std::to_string(MultiScaleVersion) +
                   " this reader knows",
               8);
    const int count = ReadLE16(bytes.data() + 10);
    if (count < 1 || count > MaxScaleVariants)
        Refuse(std::to_string(count) + " variants, where 1 to " + std::to_string(MaxScaleVariants) + " are allowed",
               10);
}

}  // namespace

bool HasMultiScaleSignature(std::span<const std::uint8_t> head) {
    // The size is compared first, so a shorter head gives false instead of being read past its
    // end.
    return head.size() >= sizeof Signature && std::equal(Signature, Signature + sizeof Signature, head.begin());
}

std::vector<TScaleVariantFile> ReadScaleVariantFiles(std::span<const std::uint8_t> bytes) {
    CheckHeader(bytes);
    const int count = ReadLE16(bytes.data() + 10);
    std::vector<TScaleVariantFile> variants;
    std::size_t at = HeaderSize;
    for (int i = 0; i < count; ++i) {
        const std::string which = "variant " + std::to_string(i + 1) + " of " + std::to_string(count);
        // The offset never passes the size, so this unsigned subtraction cannot wrap round.
        if (bytes.size() - at < VariantHeaderSize) Refuse("the file ends inside the header of " + which, at);
        const int numerator = ReadLE16(bytes.data() + at);
        if (numerator < SmallestNumerator || numerator > LargestNumerator)
            Refuse("the scale of " + which + " is " + std::to_string(numerator) + "/960, outside 960/960 to 3840/960",
                   at);
        if (!variants.empty() && numerator <= variants.back().ScaleNumerator)
            Refuse("the scale of " + which + " (" + std::to_string(numerator) +
                       "/960) does not rise above the one before it (" +
                       std::to_string(variants.back().ScaleNumerator) + "/960)",
                   at);
        const std::uint32_t length = ReadLE32(bytes.data() + at + 2);
        at += VariantHeaderSize;
        // The offset already stands past the variant's header, so 4 back is where its length field
        // starts.
        if (length == 0) Refuse(which + " holds no file", at - 4);
        if (length > bytes.size() - at)
            Refuse(which + " claims " + std::to_string(length) + " bytes, but only " +
                       std::to_string(bytes.size() - at) + " are left",
                   at - 4);
        // With a single embedded file of 100 bytes, its offset is 12 + 6 = 18 and the walk ends at
        // 118, which must be the whole size.
        variants.push_back({numerator, bytes.subspan(at, length), at});
        at += length;
    }
    if (at != bytes.size()) Refuse(std::to_string(bytes.size() - at) + " bytes follow the last variant", at);
    return variants;
}

// Checks nothing: count, order and lengths are written as given, and ReadScaleVariantFiles is what
// refuses a bad combination.
std::vector<std::uint8_t> WriteScaleVariantFiles(const std::vector<TScaleVariantFile>& variants) {
    std::vector<std::uint8_t> out(Signature, Signature + sizeof Signature);
    AppendLE16(out, MultiScaleVersion);
    AppendLE16(out, static_cast<std::uint32_t>(variants.size()));
    for (const TScaleVariantFile& variant : variants) {
        AppendLE16(out, static_cast<std::uint32_t>(variant.ScaleNumerator));
        AppendLE32(out, static_cast<std::uint32_t>(variant.File.size()));
        out.insert(out.end(), variant.File.begin(), variant.File.end());
    }
    return out;
}

std::string ScaleVariantName(int scaleNumerator) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(scaleNumerator) / TDeviceScale::Denominator);
    std::string name = text;
    // 1440 gives "1.5000", cut to "1.5"; 960 gives "1.0000", cut to "1." and then to "1". The
    // point stops the trimming, so zeros before it stay.
    name.erase(name.find_last_not_of('0') + 1);
    if (name.back() == '.') name.pop_back();
    return name + "x";
}

}  // namespace Graphics
