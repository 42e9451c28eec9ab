// Icon directories: each entry is a DIB (colour image plus AND mask) or an embedded PNG.
#include "vcl/formats/IcoCodec.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>

#include "rtl/Exception.h"
#include "vcl/formats/BmpCodec.h"
#include "vcl/formats/ByteOrder.h"
#include "vcl/formats/PngCodec.h"
#include "vcl/graphics/PixelBudget.h"

namespace Graphics {

namespace {

// Reads icon directories and writes one-image icons. Both readers start with ReadDirectory, which
// checks the range of each entry and takes its size from the header of its own data, without
// decoding pixels. ReadIco then adds those sizes up against the pixel budget before it decodes
// them all, while ReadPickedIcon lets PickIconIndex choose by them and decodes one entry. WriteIco
// builds directory, DIB header, palette, colour rows and mask rows in a single vector, so the
// sizes it states up front must match what the row helpers append later.
constexpr std::size_t DirectoryHeaderSize = 6;
constexpr std::size_t DirectoryEntrySize = 16;
constexpr int MaxIconSide = 256;
constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// DecodeEntryAt relies on [[noreturn]]: its catch block ends with this call and has no value to
// return.
[[noreturn]] void Fail(const std::string& reason, std::size_t offset) {
    throw Sysutils::EInvalidGraphic("Icon image is not valid: " + reason + " at offset " + std::to_string(offset));
}

// The length is tested first, so memcmp does not read past a short entry.
bool IsPng(const std::uint8_t* data, std::size_t size) {
    return size >= sizeof PngSignature && std::memcmp(data, PngSignature, sizeof PngSignature) == 0;
}

// Gives bits as stored, so a 15-bit image counts as 16; formats not listed count as 32.
int BitsOf(TPixelFormat format) {
    switch (format) {
        case TPixelFormat::pf1bit: return 1;
        case TPixelFormat::pf4bit: return 4;
        case TPixelFormat::pf8bit: return 8;
        case TPixelFormat::pf15bit:
        case TPixelFormat::pf16bit: return 16;
        case TPixelFormat::pf24bit: return 24;
        default: return 32;
    }
}

// The first bytes decide between PNG and DIB. A PNG counts as 32 bits whatever its colour type, as
// in SizeOfEntry, and the final size is that of the decoded image rather than the one the header
// stated.
TIconImage DecodeEntry(const std::uint8_t* data, std::size_t size) {
    TIconImage icon;
    if (IsPng(data, size)) {
        icon.Image = Pngimage::DecodePng(data, size);
        icon.BitCount = 32;
    } else {
        const TBmpImage dib = ReadIconDib(data, size);
        icon.Image = dib.Image;
        icon.BitCount = BitsOf(dib.Format);
    }
    icon.Width = icon.Image.Width();
    icon.Height = icon.Image.Height();
    return icon;
}

// Bytes in a row, padded to a multiple of four: 17 pixels at 4 bits are 68 bits, (68 + 31) / 32 =
// 3 words, so 12 bytes.
std::uint64_t RowStride(int width, int bitCount) {
    return (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
}

bool IsTransparent(TPixel p) { return (p >> 24) < 128; }

// Rows go out bottom first, as a DIB with positive height stores them. A bitCount other than 32 is
// packed as 4 bits, two pixels to a byte.
void AppendColourRows(std::vector<std::uint8_t>& out, const TPixelImage& image, int bitCount,
                      const std::vector<TPixel>& palette) {
    const int w = image.Width();
    std::vector<std::uint8_t> row(RowStride(w, bitCount));
    for (int y = image.Height() - 1; y >= 0; --y) {
        // The buffer is reused and nibbles are ORed into it, so colours of the previous row would
        // show through without this.
        std::fill(row.begin(), row.end(), 0);
        const TPixel* src = image.Row(y);
        for (int x = 0; x < w; ++x) {
            if (bitCount == 32) {
                std::memcpy(&row[4 * x], &src[x], 4);
            } else if (!IsTransparent(src[x])) {
                // The left pixel of a pair takes the high nibble: x = 4 goes to the upper half of
                // byte 2, x = 5 to the lower half.
                row[x >> 1] |= static_cast<std::uint8_t>(NearestPaletteIndex(palette, src[x]) << ((x & 1) ? 0 : 4));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

// One bit per pixel, leftmost in the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1. The row
// order must match AppendColourRows, or the mask would be upside down against the picture.
void AppendMaskRows(std::vector<std::uint8_t>& out, const TPixelImage& image) {
    const int w = image.Width();
    std::vector<std::uint8_t> row(RowStride(w, 1));
    for (int y = image.Height() - 1; y >= 0; --y) {
        std::fill(row.begin(), row.end(), 0);
        const TPixel* src = image.Row(y);
        for (int x = 0; x < w; ++x)
            if (IsTransparent(src[x])) row[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
        out.insert(out.end(), row.begin(), row.end());
    }
}

}  // namespace

namespace {

// An entry of the directory: where its data lies and the size its own header states.
struct TIconEntry {
    // Counted from the start of the file. ReadDirectory has checked both fields against the file
    // size, so DecodeEntryAt uses them without another test.
    std::size_t Offset = 0;
    std::size_t Bytes = 0;
    TIconImage Size;  // Width, Height and BitCount; no pixels
};

// The size from the entry's own header, as decoding it would give: a PNG's IHDR or a DIB header
// (whose height counts the mask too).
TIconImage SizeOfEntry(const std::uint8_t* data, std::size_t size, unsigned index, std::size_t offset) {
    TIconImage icon;
    if (IsPng(data, size)) {
        // Signature, chunk length and chunk type take 16 bytes; the big-endian width and height
        // after them end at byte 24.
        if (size < 24) Fail("image " + std::to_string(index) + " (PNG header truncated)", offset);
        icon.Width = static_cast<int>(ReadBE32(data + 16));
        icon.Height = static_cast<int>(ReadBE32(data + 20));
        icon.BitCount = 32;
        return icon;
    }
    // A header size of 12 marks the old core header, with 16-bit fields. A stored height of 64
    // means 32 rows of picture and 32 of mask.
    if (size >= 12 && ReadLE32(data) == 12) {
        icon.Width = static_cast<int>(ReadLE16(data + 4));
        icon.Height = static_cast<int>(ReadLE16(data + 6)) / 2;
        icon.BitCount = static_cast<int>(ReadLE16(data + 10));
        return icon;
    }
    if (size < 16) Fail("image " + std::to_string(index) + " (bitmap header truncated)", offset);
    icon.Width = static_cast<std::int32_t>(ReadLE32(data + 4));
    // Held in 64 bits because negating the lowest 32-bit value would overflow an int. A negative
    // height marks a top-down bitmap, so -64 also gives 32.
    const std::int64_t height = static_cast<std::int32_t>(ReadLE32(data + 8));
    icon.Height = static_cast<int>((height < 0 ? -height : height) / 2);
    icon.BitCount = static_cast<int>(ReadLE16(data + 14));
    return icon;
}

std::vector<TIconEntry> ReadDirectory(const std::uint8_t* data, std::size_t size) {
    if (size < DirectoryHeaderSize) Fail("directory header truncated", 0);
    const unsigned type = ReadLE16(data + 2);
    if (ReadLE16(data) != 0 || (type != 1 && type != 2)) Fail("not an icon or cursor", 0);
    const unsigned count = ReadLE16(data + 4);
    if (count == 0) Fail("no images", 4);
    // Dividing the remaining bytes avoids a product that could overflow. Three entries need 6 + 48
    // = 54 bytes; with 53, 47 / 16 = 2 and the file is refused.
    if ((size - DirectoryHeaderSize) / DirectoryEntrySize < count)
        Fail("directory of " + std::to_string(count) + " entries runs beyond the end", DirectoryHeaderSize);

    std::vector<TIconEntry> entries;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t entry = DirectoryHeaderSize + i * DirectoryEntrySize;
        // Just the byte count and offset are taken from the directory entry; its own width, height
        // and depth fields are ignored in favour of the image data's header.
        const std::uint32_t bytes = ReadLE32(data + entry + 8);
        const std::uint32_t offset = ReadLE32(data + entry + 12);
        // Offset is tested first so that the subtraction cannot wrap, and no sum of the two 32-bit
        // values is formed.
        if (offset > size || bytes > size - offset)
            Fail("image " + std::to_string(i) + " data (" + std::to_string(bytes) + " bytes at " +
                     std::to_string(offset) + ") runs beyond the end",
                 entry + 8);
        // SizeOfEntry reads at the offset, so it must come after the range check.
        entries.push_back({offset, bytes, SizeOfEntry(data + offset, bytes, i, offset)});
    }
    return entries;
}

// Adds the entry's index and its file offset to the reason. Exceptions other than EInvalidGraphic
// pass through unchanged.
TIconImage DecodeEntryAt(const std::uint8_t* data, const TIconEntry& entry, unsigned index) {
    try {
        return DecodeEntry(data + entry.Offset, entry.Bytes);
    } catch (const Sysutils::EInvalidGraphic& e) {
        Fail("image " + std::to_string(index) + " (" + e.Message() + ")", entry.Offset);
    }
}

}  // namespace

std::vector<TIconImage> ReadIco(const std::uint8_t* data, std::size_t size) {
    const std::vector<TIconEntry> entries = ReadDirectory(data, size);
    // Every image is kept, so together they stay within one picture's budget, however many
    // entries point at the same data.
    std::int64_t pixels = 0;
    for (unsigned i = 0; i < entries.size(); ++i) {
        // A negative side counts as 0 so that it cannot lower the total. Testing after each
        // addition also keeps the 64-bit sum from overflowing.
        pixels += static_cast<std::int64_t>(std::max(0, entries[i].Size.Width)) * std::max(0, entries[i].Size.Height);
        if (pixels > MaxImagePixels)
            Fail("its " + std::to_string(entries.size()) + " images hold more than the limit of " +
                     std::to_string(MaxImagePixels) + " pixels (64 megapixels) for one picture",
                 4);
    }
    std::vector<TIconImage> images;
    for (unsigned i = 0; i < entries.size(); ++i) images.push_back(DecodeEntryAt(data, entries[i], i));
    return images;
}

TIconImage ReadPickedIcon(const std::uint8_t* data, std::size_t size, int preferredSize) {
    const std::vector<TIconEntry> entries = ReadDirectory(data, size);
    // Kept in the same order as entries, so the index picked is valid for both. ReadDirectory has
    // refused an empty directory already.
    std::vector<TIconImage> sizes;
    for (const TIconEntry& entry : entries) sizes.push_back(entry.Size);
    const std::size_t index = PickIconIndex(sizes, preferredSize);
    return DecodeEntryAt(data, entries[index], static_cast<unsigned>(index));
}

TIconImage PickIcon(const std::vector<TIconImage>& images, int preferredSize) {
    return images[PickIconIndex(images, preferredSize)];
}

// Keys compare field by field. With sides 16, 32 and 48 and 24 preferred, they begin (2, 8), (1,
// 8) and (1, 24), so 32 wins although 16 is equally near. Of images with equal keys the first is
// taken.
std::size_t PickIconIndex(const std::vector<TIconImage>& images, int preferredSize) {
    if (images.empty()) throw Sysutils::EInvalidGraphic("Icon has no images to pick from");
    // Lower keys are better: exact size, then larger sizes (scaled down), then smaller ones.
    auto key = [preferredSize](const TIconImage& icon) {
        const int side = std::max(icon.Width, icon.Height);
        if (preferredSize <= 0) return std::make_tuple(0, -side, -icon.BitCount);
        if (side == preferredSize) return std::make_tuple(0, 0, -icon.BitCount);
        if (side > preferredSize) return std::make_tuple(1, side - preferredSize, -icon.BitCount);
        return std::make_tuple(2, preferredSize - side, -icon.BitCount);
    };
    return static_cast<std::size_t>(
        std::min_element(images.begin(), images.end(),
                         [&](const TIconImage& a, const TIconImage& b) { return key(a) < key(b); }) -
        images.begin());
}

std::vector<std::uint8_t> WriteIco(const TIconImage& icon) {
    const TPixelImage& image = icon.Image;
    const int w = image.Width();
    const int h = image.Height();
    if (w < 1 || h < 1 || w > MaxIconSide || h > MaxIconSide)
        throw Sysutils::EInvalidGraphic("Icon size " + std::to_string(w) + " x " + std::to_string(h) +
                                        " cannot be written (sides must be 1..256)");
    // The size comes from the pixels, not from icon.Width and icon.Height. A BitCount left at its
    // default of 0 also selects 4 bits.
    const int bitCount = icon.BitCount <= 4 ? 4 : 32;
    const std::vector<TPixel> palette = bitCount == 4 ? DefaultPalette(TPixelFormat::pf4bit) : std::vector<TPixel>{};
    // Must equal what the two row helpers append. At 32 x 32 and 4 bits: 16 * 32 + 4 * 32 = 640,
    // and with header and 16 palette entries 40 + 64 + 640 = 744 bytes.
    const std::size_t imageBytes = RowStride(w, bitCount) * h + RowStride(w, 1) * h;
    const std::size_t dibBytes = 40 + palette.size() * 4 + imageBytes;

    std::vector<std::uint8_t> out;
    AppendLE16(out, 0);
    AppendLE16(out, 1);
    AppendLE16(out, 1);
    // The field is one byte, and the format writes 256 as 0.
    out.push_back(static_cast<std::uint8_t>(w == MaxIconSide ? 0 : w));
    out.push_back(static_cast<std::uint8_t>(h == MaxIconSide ? 0 : h));
    out.push_back(static_cast<std::uint8_t>(palette.size()));
    out.push_back(0);
    AppendLE16(out, 1);
    AppendLE16(out, static_cast<std::uint32_t>(bitCount));
    AppendLE32(out, static_cast<std::uint32_t>(dibBytes));
    // The image data directly follows the single directory entry, at 6 + 16 = 22.
    AppendLE32(out, DirectoryHeaderSize + DirectoryEntrySize);

    AppendLE32(out, 40);
    AppendLE32(out, static_cast<std::uint32_t>(w));
    // Colour rows and mask rows are counted together, which is why SizeOfEntry halves the height.
    AppendLE32(out, static_cast<std::uint32_t>(2 * h));
    AppendLE16(out, 1);
    AppendLE16(out, static_cast<std::uint32_t>(bitCount));
    AppendLE32(out, 0);
    AppendLE32(out, static_cast<std::uint32_t>(imageBytes));
    AppendLE32(out, 0);
    AppendLE32(out, 0);
    AppendLE32(out, static_cast<std::uint32_t>(palette.size()));
    AppendLE32(out, 0);
    // The fourth byte of a palette entry is reserved, so the alpha is cleared.
    for (TPixel c : palette) AppendLE32(out, c & 0xFFFFFF);
    AppendColourRows(out, image, bitCount, palette);
    AppendMaskRows(out, image);
    return out;
}

}  // namespace Graphics
