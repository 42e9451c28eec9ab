// The file of a picture drawn at several display scales: one embedded picture file (PNG or BMP)
// per scale. All numbers are little-endian:
//
//   8 bytes  signature 89 'Z' 'M' 'S' 0D 0A 1A 0A (a line-ending or 7-bit copy shows at once)
//   2 bytes  version, 1
//   2 bytes  number of variants, 1 to MaxVariants
//   per variant, by strictly rising scale:
//     2 bytes  the scale in 960ths (960 = 1x, 1440 = 1.5x, 1920 = 2x; 960 to 3840)
//     4 bytes  the length of the embedded file
//     that many bytes: a PNG or BMP file
//
// Nothing follows the last variant. The codec reads and writes the framing only; what the embedded
// files hold is the picture kind's to check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Graphics {

struct TScaleVariantFile {
    int ScaleNumerator = 0;  // over TDeviceScale::Denominator
    std::span<const std::uint8_t> File;
    std::size_t Offset = 0;  // of the embedded file within the whole, for messages
};

constexpr std::uint16_t MultiScaleVersion = 1;
constexpr int MaxScaleVariants = 16;

bool HasMultiScaleSignature(std::span<const std::uint8_t> head);

// The variants of a whole file, as views into `bytes`. Throws Sysutils::EInvalidGraphic
// ("Multi-scale image is not valid: <reason> at offset N") for anything that breaks the framing.
std::vector<TScaleVariantFile> ReadScaleVariantFiles(std::span<const std::uint8_t> bytes);

// The whole file of these variants, which the caller gives by rising scale.
std::vector<std::uint8_t> WriteScaleVariantFiles(const std::vector<TScaleVariantFile>& variants);

// "1x", "1.5x", "1.25x": a scale as developers name variants, to four decimals at most.
std::string ScaleVariantName(int scaleNumerator);

}  // namespace Graphics
