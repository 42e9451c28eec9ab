// Windows bitmap reading (all classic header versions, palettes, RLE, bit fields) and writing.
#include "vcl/formats/BmpCodec.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <string>
#include <unordered_map>

#include "rtl/Exception.h"
#include "vcl/formats/ByteOrder.h"
#include "vcl/graphics/PixelBudget.h"

namespace Graphics {

namespace {

// Turns bitmap bytes into a TPixelImage and back. Reading goes through DecodeDib, which parses the
// header, reads the palette, finds the pixels, checks that the data can fill the picture and only
// then allocates and decodes it. TDibHeader carries the state between these steps, and two of them
// change it: ReadMasks moves PaletteStart, and ReadPalette may lower PaletteCount. Bad input ends
// in EInvalidGraphic with the byte offset concerned. Writing emits headers, optional masks,
// palette and then rows from the bottom up, matching colours to the palette for formats of up to 8
// bits.
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiRle8 = 1;
constexpr std::uint32_t BiRle4 = 2;
constexpr std::uint32_t BiBitfields = 3;
constexpr std::uint32_t BiAlphaBitfields = 6;

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t CoreHeaderSize = 12;
constexpr std::size_t InfoHeaderSize = 40;

[[noreturn]] void Fail(const std::string& reason, std::size_t offset) {
    throw Sysutils::EInvalidGraphic("Bitmap image is not valid: " + reason + " at offset " + std::to_string(offset));
}

std::string Num(std::uint64_t value) { return std::to_string(value); }

// Bytes per row, rows padded to a multiple of four bytes.
std::uint64_t RowStride(int width, int bitCount) {
    return (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
}

// Bytes a whole image occupies; the last row may lack its padding, as some writers leave it out.
std::uint64_t PixelBytes(int width, int height, int bitCount) {
    const std::uint64_t lastRow = (static_cast<std::uint64_t>(width) * bitCount + 7) / 8;
    return RowStride(width, bitCount) * static_cast<std::uint64_t>(height - 1) + lastRow;
}

// One colour channel of a 16- or 32-bit pixel, scaled to 0..255.
class TChannel {
public:
    // std::countr_zero(0) is 32, too large a shift for a 32-bit value, so a zero mask is handled
    // apart. FMax uses FShift, which must stay declared before it.
    explicit TChannel(std::uint32_t mask = 0)
        : FMask(mask), FShift(mask ? std::countr_zero(mask) : 0), FMax(mask ? mask >> FShift : 0) {}
    std::uint32_t Extract(std::uint32_t value) const {
        if (FMax == 0) return 0;
        // Held in 64 bits because a wide mask times 255 overflows 32. Half of FMax is added to
        // round to nearest: with mask 0x7C00, raw 16 gives (16 * 255 + 15) / 31 = 132, and 31
        // gives 255.
        const std::uint64_t raw = (value & FMask) >> FShift;
        return static_cast<std::uint32_t>((raw * 255 + FMax / 2) / FMax);
    }
    std::uint32_t Mask() const { return FMask; }

private:
    std::uint32_t FMask;
    int FShift;
    std::uint32_t FMax;
};

// What the later steps need from the header, with sizes already checked. Start is where the header
// begins, 14 in a file and 0 in a bare bitmap, and error offsets are built from it.
struct TDibHeader {
    std::size_t Start = 0;
    std::uint32_t Size = 0;
    int Width = 0;
    int Height = 0;  // rows of the colour image (half the header value for icons)
    bool TopDown = false;
    int BitCount = 0;
    std::uint32_t Compression = BiRgb;
    // Used for run-length data alone; 0 there means that the data runs to the end of the input.
    std::uint32_t ImageSize = 0;
    std::uint32_t ColorsUsed = 0;
    std::array<std::uint32_t, 4> Masks{};  // red, green, blue, alpha
    std::size_t PaletteStart = 0;          // after the header and any separate bit masks
    std::size_t PaletteEntrySize = 4;
    std::uint64_t PaletteCount = 0;
};

// The 52-byte header adds red, green and blue masks to the 40-byte one, and from 56 bytes there is
// an alpha mask too. ReadMasks relies on these thresholds.
bool IsInfoHeaderSize(std::uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// The 12-byte core header allows 1, 4, 8 and 24 bits; 16 and 32 need an information header. Later
// code shifts and divides by these widths without checking again.
void CheckBitCount(const TDibHeader& h, std::size_t fieldOffset) {
    const int b = h.BitCount;
    const bool core = h.Size == CoreHeaderSize;
    const bool valid = b == 1 || b == 4 || b == 8 || b == 24 || (!core && (b == 16 || b == 32));
    if (!valid) Fail("unsupported bit count " + Num(b), fieldOffset);
}

// Run-length codes must match the palette depth. They are refused for icons, where ReadIconDib
// finds the mask by computing the size of uncompressed rows.
void CheckCompression(const TDibHeader& h, bool icon) {
    const std::size_t field = h.Start + 16;
    switch (h.Compression) {
        case BiRgb: return;
        case BiRle8:
        case BiRle4: {
            const int needed = h.Compression == BiRle8 ? 8 : 4;
            if (h.BitCount != needed)
                Fail("RLE" + Num(needed) + " compression with " + Num(h.BitCount) + " bits per pixel", field);
            if (icon) Fail("compressed icon image", field);
            return;
        }
        case BiBitfields:
        case BiAlphaBitfields:
            if (h.BitCount != 16 && h.BitCount != 32)
                Fail("bit fields with " + Num(h.BitCount) + " bits per pixel", field);
            return;
        default: Fail("unsupported compression " + Num(h.Compression), field);
    }
}

// Takes the height in 64 bits so that the most negative 32-bit value can be negated. A negative
// height marks rows stored from the top down.
void CheckSides(TDibHeader& h, std::int64_t rawHeight, bool icon, std::size_t widthField, std::size_t heightField) {
    if (h.Width <= 0 || h.Width > MaxImageSide) Fail("width " + std::to_string(h.Width) + " out of range", widthField);
    std::int64_t rows = rawHeight;
    if (rows < 0) {
        h.TopDown = true;
        rows = -rows;
    }
    // An icon's header counts the colour rows and the mask rows together: 64 means a picture 32
    // high. A height of 1 becomes 0 and is refused below.
    if (icon) rows /= 2;
    if (rows == 0 || rows > MaxImageSide) Fail("height " + std::to_string(rawHeight) + " out of range", heightField);
    h.Height = static_cast<int>(rows);
}

// Expects PaletteStart to point just past the header. Masks come from fixed defaults, from inside
// a header of 52 bytes or more, or from separate words after a 40-byte header.
void ReadMasks(const std::uint8_t* data, std::size_t size, TDibHeader& h) {
    const bool bitfields = h.Compression == BiBitfields || h.Compression == BiAlphaBitfields;
    if (!bitfields) {
        if (h.BitCount == 16) h.Masks = {0x7C00, 0x03E0, 0x001F, 0};
        // The top byte is taken as alpha here; DecodeUncompressed makes the picture opaque if it
        // is zero throughout.
        if (h.BitCount == 32) h.Masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
        return;
    }
    const std::uint8_t* p = data + h.Start;
    if (h.Size >= 52) {
        h.Masks = {ReadLE32(p + 40), ReadLE32(p + 44), ReadLE32(p + 48), h.Size >= 56 ? ReadLE32(p + 52) : 0};
        return;
    }
    const std::size_t count = h.Compression == BiAlphaBitfields ? 4 : 3;
    if (size - h.PaletteStart < count * 4) Fail("bit masks truncated", h.PaletteStart);
    for (std::size_t i = 0; i < count; ++i) h.Masks[i] = ReadLE32(data + h.PaletteStart + 4 * i);
    // The palette, and pixels without an explicit offset, begin after the masks just read.
    h.PaletteStart += count * 4;
}

// Reads nothing before checking that it is there: first the 4-byte size field, then the whole
// header that this field announces.
TDibHeader ParseHeader(const std::uint8_t* data, std::size_t size, std::size_t start, bool icon) {
    TDibHeader h;
    h.Start = start;
    if (size < start || size - start < 4) Fail("header truncated", start);
    const std::uint8_t* p = data + start;
    h.Size = ReadLE32(p);
    if (h.Size != CoreHeaderSize && !IsInfoHeaderSize(h.Size)) Fail("unsupported header size " + Num(h.Size), start);
    if (size - start < h.Size) Fail("header of " + Num(h.Size) + " bytes truncated", start);

    if (h.Size == CoreHeaderSize) {
        // Core headers hold unsigned 16-bit sides, so a negative height cannot occur there, and
        // their palette entries are three bytes without a filler.
        h.Width = ReadLE16(p + 4);
        CheckSides(h, ReadLE16(p + 6), icon, start + 4, start + 6);
        h.BitCount = ReadLE16(p + 10);
        CheckBitCount(h, start + 10);
        h.PaletteEntrySize = 3;
    } else {
        h.Width = static_cast<std::int32_t>(ReadLE32(p + 4));
        CheckSides(h, static_cast<std::int32_t>(ReadLE32(p + 8)), icon, start + 4, start + 8);
        h.BitCount = ReadLE16(p + 14);
        CheckBitCount(h, start + 14);
        h.Compression = ReadLE32(p + 16);
        h.ImageSize = ReadLE32(p + 20);
        h.ColorsUsed = ReadLE32(p + 32);
        CheckCompression(h, icon);
    }
    // Must come before ReadMasks, which reads separate masks from this position and moves it.
    h.PaletteStart = start + h.Size;
    ReadMasks(data, size, h);

    // A palette image with no colour count has a full table; other images may carry an optional one.
    const bool core = h.Size == CoreHeaderSize;
    h.PaletteCount = h.ColorsUsed;
    // An 8-bit image with a count of 0 gets 256 entries. A core header has no count field, so its
    // table is full at every palette depth.
    if (h.BitCount <= 8 && (core || h.ColorsUsed == 0)) h.PaletteCount = 1u << h.BitCount;
    return h;
}

// Reads the colour table up to `limit` (where the pixels start when the file header says so).
std::vector<TPixel> ReadPalette(const std::uint8_t* data, std::size_t size, TDibHeader& h,
                                std::optional<std::size_t> pixelOffset) {
    const std::size_t limit = pixelOffset.value_or(size);
    const std::uint64_t room = (limit - h.PaletteStart) / h.PaletteEntrySize;
    if (h.PaletteCount > room) {
        if (!pixelOffset) Fail("palette of " + Num(h.PaletteCount) + " colours runs beyond the end", h.PaletteStart);
        // With a known pixel offset, a table claiming too many colours is cut to what fits before
        // the pixels. Without one the pixel position depends on the count, so the same claim is an
        // error.
        h.PaletteCount = room;
    }
    std::vector<TPixel> palette;
    if (h.BitCount > 8) return palette;
    // Surplus entries are dropped but still count towards the pixel position: a 4-bit image that
    // declares 20 colours keeps 16, while its pixels start 80 bytes after PaletteStart.
    const std::size_t kept = static_cast<std::size_t>(std::min<std::uint64_t>(h.PaletteCount, 1u << h.BitCount));
    palette.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) {
        const std::uint8_t* e = data + h.PaletteStart + i * h.PaletteEntrySize;
        // Entries are stored as blue, green, red.
        palette.push_back(MakePixel(e[2], e[1], e[0]));
    }
    return palette;
}

// An index past a short palette gives opaque black instead of failing.
TPixel PaletteColour(const std::vector<TPixel>& palette, unsigned index) {
    return index < palette.size() ? palette[index] : OpaqueAlpha;
}

// Blue, green, red bytes to opaque pixels, four at a time: sixteen bytes read, twelve of them spread
// to four pixels by one byte shuffle. Returns how many pixels it did; the loads stay inside the row.
__attribute__((target("ssse3"))) int DecodeRow24Fours(const std::uint8_t* src, TPixel* dst, int width) {
    // An index of -1 writes a zero byte, leaving the top byte of each pixel free for the alpha
    // OR-ed in below.
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(OpaqueAlpha));
    int x = 0;
    // Sixteen bytes are loaded though twelve are used, so the bound is on the load. A row of 5
    // pixels (15 bytes) does no step; one of 6 (18 bytes) does one and leaves 2 pixels.
    for (; 3 * x + 16 <= 3 * width; x += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_or_si128(_mm_shuffle_epi8(bytes, spread), opaque));
    }
    return x;
}

bool HasByteShuffle() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// The rest one by one: four bytes read at once for all but the last pixel (the fourth is the next
// pixel's blue, masked off).
void DecodeRow24(const std::uint8_t* src, TPixel* dst, int width) {
    int x = HasByteShuffle() ? DecodeRow24Fours(src, dst, width) : 0;
    for (; x + 1 < width; ++x) {
        dst[x] = OpaqueAlpha | (ReadLE32(src + 3 * x) & 0xFFFFFF);
    }
    // The last pixel has just three bytes that surely exist: the final row may lack padding, so a
    // four-byte read could pass the end of the data.
    if (x < width) {
        const std::uint8_t* last = src + 3 * (width - 1);
        dst[width - 1] = MakePixel(last[2], last[1], last[0]);
    }
}

// Decodes one stored row; returns true when some pixel carried a non-zero alpha.
bool DecodeRow(const std::uint8_t* src, TPixel* dst, const TDibHeader& h, const std::vector<TPixel>& palette,
               const std::array<TChannel, 4>& channels) {
    const int w = h.Width;
    switch (h.BitCount) {
        case 1:
            // The leftmost pixel is in the highest bit: x = 10 reads bit 5 of the second byte.
            for (int x = 0; x < w; ++x) dst[x] = PaletteColour(palette, (src[x >> 3] >> (7 - (x & 7))) & 1);
            return false;
        case 4:
            // The even pixel of each pair is in the high half of the byte.
            for (int x = 0; x < w; ++x) dst[x] = PaletteColour(palette, (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
            return false;
        case 8:
            for (int x = 0; x < w; ++x) dst[x] = PaletteColour(palette, src[x]);
            return false;
        case 24:
            DecodeRow24(src, dst, w);
            return false;
        default: break;
    }
    std::uint32_t alphaSeen = 0;
    for (int x = 0; x < w; ++x) {
        const std::uint32_t v = h.BitCount == 16 ? ReadLE16(src + 2 * x) : ReadLE32(src + 4 * x);
        const std::uint32_t a = channels[3].Extract(v);
        // Collects alpha over the row so that the caller can tell a used channel from one left at
        // zero.
        alphaSeen |= a;
        dst[x] = (a << 24) | (channels[0].Extract(v) << 16) | (channels[1].Extract(v) << 8) | channels[2].Extract(v);
    }
    return alphaSeen != 0;
}

// Rows are normally stored from the bottom up: in a picture 10 high, stored row 0 is image row 9.
int ImageRow(const TDibHeader& h, int fileRow) { return h.TopDown ? fileRow : h.Height - 1 - fileRow; }

// Checked before the image is allocated, so a short file cannot claim a huge picture.
void CheckPixelDataPresent(std::size_t size, std::size_t offset, const TDibHeader& h) {
    const std::uint64_t needed = PixelBytes(h.Width, h.Height, h.BitCount);
    // The offset is compared first so that size - offset cannot wrap.
    if (offset > size || needed > size - offset)
        Fail("pixel data of " + Num(needed) + " bytes runs beyond the end", offset);
}

// Returns true when the pixels carried their own alpha; without any, the image is made opaque.
bool DecodeUncompressed(const std::uint8_t* data, std::size_t offset, const TDibHeader& h,
                        const std::vector<TPixel>& palette, TPixelImage& image) {
    const std::array<TChannel, 4> channels{TChannel(h.Masks[0]), TChannel(h.Masks[1]), TChannel(h.Masks[2]),
                                           TChannel(h.Masks[3])};
    const std::uint64_t stride = RowStride(h.Width, h.BitCount);
    bool hasAlpha = false;
    // The compound assignment calls DecodeRow for every row. A short-circuiting || would stop
    // decoding once alpha had been seen.
    for (int r = 0; r < h.Height; ++r)
        hasAlpha |= DecodeRow(data + offset + r * stride, image.MutableRow(ImageRow(h, r)), h, palette, channels);
    // Palette and 24-bit rows are already opaque. This waits for the whole picture, since one row
    // with alpha 0 throughout may be truly transparent in a picture that uses alpha elsewhere.
    if (!hasAlpha && h.BitCount > 8 && h.BitCount != 24) {
        TPixel* bits = image.MutableBits();
        for (std::size_t i = 0, n = static_cast<std::size_t>(h.Width) * h.Height; i < n; ++i) bits[i] |= OpaqueAlpha;
    }
    return hasAlpha;
}

// Run-length decoding of BI_RLE8 / BI_RLE4 streams; pixels the stream skips keep palette colour 0.
class TRleDecoder {
public:
    TRleDecoder(const std::uint8_t* data, std::size_t begin, std::size_t end, const TDibHeader& h,
                const std::vector<TPixel>& palette, TPixelImage& image)
        : FData(data),
          FPos(begin),
          FEnd(end),
          FHeader(h),
          FPalette(palette),
          FImage(image),
          FNibbles(h.Compression == BiRle4) {}

    // A code is two bytes. A non-zero first byte repeats the second one's colour; after a zero, 0
    // ends the row, 1 ends the picture, 2 moves the position and anything higher is a count of
    // literal pixels. Data that stops between codes without an end code is accepted.
    void Run() {
        while (FPos < FEnd) {
            if (FEnd - FPos < 2) Fail("RLE data ends inside a code", FPos);
            const std::size_t codeAt = FPos;
            const unsigned count = FData[FPos];
            const unsigned value = FData[FPos + 1];
            FPos += 2;
            if (count > 0) {
                PutRun(codeAt, count, [&](unsigned i) { return Unpack(value, i); });
            } else if (value == 0) {
                FX = 0;
                ++FRow;
            } else if (value == 1) {
                return;
            } else if (value == 2) {
                Delta(codeAt);
            } else {
                Absolute(codeAt, value);
            }
        }
    }

private:
    // In 4-bit data a byte holds two colours used in turn: 0x5A with a count of 3 draws 5, 10, 5.
    unsigned Unpack(unsigned byte, unsigned i) const {
        if (!FNibbles) return byte;
        return (i & 1) ? (byte & 0xF) : (byte >> 4);
    }

    template <class TIndexAt>
    void PutRun(std::size_t codeAt, unsigned count, TIndexAt indexAt) {
        if (FRow >= FHeader.Height) Fail("RLE pixels below the last row", codeAt);
        TPixel* row = FImage.MutableRow(ImageRow(FHeader, FRow));
        for (unsigned i = 0; i < count && FX + i < static_cast<unsigned>(FHeader.Width); ++i)
            row[FX + i] = PaletteColour(FPalette, indexAt(i));
        FX = std::min<unsigned>(FX + count, FHeader.Width);
    }

    void Delta(std::size_t codeAt) {
        if (FEnd - FPos < 2) Fail("RLE delta truncated", codeAt);
        FX = std::min<unsigned>(FX + FData[FPos], FHeader.Width);
        FRow += FData[FPos + 1];
        FPos += 2;
        // Landing just below the last row is allowed, as an end code may follow. PutRun refuses
        // any pixel there.
        if (FRow > FHeader.Height) Fail("RLE delta moves beyond the image", codeAt);
    }

    void Absolute(std::size_t codeAt, unsigned count) {
        // Two pixels share a byte in 4-bit data, so an odd count rounds up: 5 pixels take 3 bytes.
        const std::size_t bytes = FNibbles ? (count + 1) / 2 : count;
        if (FEnd - FPos < bytes) Fail("RLE literal run of " + Num(count) + " pixels runs beyond the end", codeAt);
        const std::uint8_t* src = FData + FPos;
        PutRun(codeAt, count, [&](unsigned i) { return FNibbles ? Unpack(src[i / 2], i) : src[i]; });
        // Literal runs are padded to an even number of bytes, so 3 bytes advance by 4. The minimum
        // allows for the last padding byte being absent.
        FPos += std::min(FEnd - FPos, (bytes + 1) & ~std::size_t(1));
    }

    const std::uint8_t* FData;
    std::size_t FPos;
    std::size_t FEnd;
    const TDibHeader& FHeader;
    const std::vector<TPixel>& FPalette;
    TPixelImage& FImage;
    bool FNibbles;
    unsigned FX = 0;
    // Counts stored rows; ImageRow turns it into an image row at the time of writing.
    int FRow = 0;
};

// Where the run-length data ends, checked against the file.
std::size_t RleEnd(std::size_t size, std::size_t offset, const TDibHeader& h) {
    if (offset > size) Fail("pixel data offset beyond the end", offset);
    if (h.ImageSize == 0) return size;
    if (h.ImageSize > size - offset) Fail("RLE data size " + Num(h.ImageSize) + " beyond the end", h.Start + 20);
    return offset + h.ImageSize;
}

// A flat picture packs about 128 pixels into a byte of run-length codes (255 pixels a code); eight
// times that leaves room for rows ended early. Data claiming more is refused before the picture is
// allocated, once it is large enough to matter.
constexpr std::uint64_t MaxRlePixelsPerByte = 1024;

// Relies on RleEnd having returned an end not before the offset, so the difference cannot wrap.
void CheckRleCanFill(std::size_t offset, std::size_t end, const TDibHeader& h) {
    const std::uint64_t pixels = static_cast<std::uint64_t>(h.Width) * static_cast<std::uint64_t>(h.Height);
    const std::uint64_t bytes = end - offset;
    if (!PixelsFitData(pixels, bytes, MaxRlePixelsPerByte))
        Fail("RLE data of " + Num(bytes) + " bytes cannot fill " + Num(h.Width) + " x " + Num(h.Height) +
                 " pixels (at most " + Num(MaxRlePixelsPerByte) + " pixels a byte)",
             offset);
}

void DecodeRle(const std::uint8_t* data, std::size_t offset, std::size_t end, const TDibHeader& h,
               const std::vector<TPixel>& palette, TPixelImage& image) {
    // The picture arrives unfilled and the codes may skip pixels or stop early, so each pixel gets
    // its value here first.
    image.Fill(PaletteColour(palette, 0));
    TRleDecoder(data, offset, end, h, palette, image).Run();
}

TPixelFormat FormatOf(const TDibHeader& h) {
    switch (h.BitCount) {
        case 1: return TPixelFormat::pf1bit;
        case 4: return TPixelFormat::pf4bit;
        case 8: return TPixelFormat::pf8bit;
        case 16:
            // Only the exact 5-5-5 masks count as 15-bit; 5-6-5 and other 16-bit layouts are
            // reported as pf16bit.
            return h.Masks[0] == 0x7C00 && h.Masks[1] == 0x03E0 && h.Masks[2] == 0x001F ? TPixelFormat::pf15bit
                                                                                        : TPixelFormat::pf16bit;
        case 24: return TPixelFormat::pf24bit;
        default: return TPixelFormat::pf32bit;
    }
}

// Accepts the two colours in either order and ignores their alpha.
bool IsBlackAndWhite(const std::vector<TPixel>& palette) {
    if (palette.size() != 2) return false;
    const TPixel a = palette[0] & 0xFFFFFF;
    const TPixel b = palette[1] & 0xFFFFFF;
    return (a == 0 && b == 0xFFFFFF) || (a == 0xFFFFFF && b == 0);
}

// An alpha channel that is 255 throughout says nothing a plain bitmap does not.
bool AnyTranslucent(const TPixelImage& image) {
    const TPixel* bits = image.Bits();
    for (std::size_t i = 0, n = static_cast<std::size_t>(image.Width()) * image.Height(); i < n; ++i)
        if ((bits[i] >> 24) != 0xFF) return true;
    return false;
}

// HasAlpha here means that some pixel had non-zero alpha, while Bmp.HasAlpha also needs one below
// 255. ReadIconDib decides by the first whether to use the mask.
struct TDecodedDib {
    TBmpImage Bmp;
    TDibHeader Header;
    std::size_t PixelOffset = 0;
    bool HasAlpha = false;
};

// The order matters: the palette settles where the pixels start, and data size and pixel budget
// are checked before memory is taken for the picture.
TDecodedDib DecodeDib(const std::uint8_t* data, std::size_t size, std::size_t start,
                      std::optional<std::uint32_t> fileOffBits, bool icon) {
    TDecodedDib result;
    TDibHeader& h = result.Header;
    h = ParseHeader(data, size, start, icon);
    std::optional<std::size_t> pixelOffset;
    // A stored offset of 0 counts as none, and the pixels are then expected right after the
    // palette. The 10 in the messages below is where the file header holds this field.
    if (fileOffBits && *fileOffBits != 0) {
        if (*fileOffBits > size) Fail("pixel data offset " + Num(*fileOffBits) + " beyond the end", 10);
        if (*fileOffBits < h.PaletteStart) Fail("pixel data offset " + Num(*fileOffBits) + " inside the header", 10);
        pixelOffset = *fileOffBits;
    }
    TBmpImage& bmp = result.Bmp;
    bmp.Palette = ReadPalette(data, size, h, pixelOffset);
    // ReadPalette has already confirmed that the table fits in the input, so this sum stays within
    // it.
    result.PixelOffset = pixelOffset.value_or(h.PaletteStart + h.PaletteCount * h.PaletteEntrySize);
    const bool rle = h.Compression == BiRle8 || h.Compression == BiRle4;
    const std::size_t rleEnd = rle ? RleEnd(size, result.PixelOffset, h) : 0;
    if (rle) CheckRleCanFill(result.PixelOffset, rleEnd, h);
    else CheckPixelDataPresent(size, result.PixelOffset, h);
    CheckPixelBudget(icon ? "Icon bitmap" : "Bitmap image", h.Width, h.Height);
    // Unfilled memory demands that every pixel be written: DecodeRle fills the picture first, and
    // DecodeUncompressed decodes each row in full.
    bmp.Image = TPixelImage::Unfilled(h.Width, h.Height);  // run-length data fills it first
    if (rle)
        DecodeRle(data, result.PixelOffset, rleEnd, h, bmp.Palette, bmp.Image);
    else
        result.HasAlpha = DecodeUncompressed(data, result.PixelOffset, h, bmp.Palette, bmp.Image);
    bmp.Format = FormatOf(h);
    bmp.Monochrome = h.BitCount == 1 && IsBlackAndWhite(bmp.Palette);
    bmp.HasAlpha = result.HasAlpha && AnyTranslucent(bmp.Image);
    return result;
}

// A set mask bit makes the pixel transparent by clearing its alpha, and the colour bits stay. Mask
// rows have one bit a pixel, their own four-byte padding and the same vertical order as the colour
// rows.
void ApplyAndMask(const std::uint8_t* data, std::size_t offset, const TDibHeader& h, TPixelImage& image) {
    const std::uint64_t stride = RowStride(h.Width, 1);
    for (int r = 0; r < h.Height; ++r) {
        const std::uint8_t* src = data + offset + r * stride;
        TPixel* dst = image.MutableRow(ImageRow(h, r));
        for (int x = 0; x < h.Width; ++x)
            if ((src[x >> 3] >> (7 - (x & 7))) & 1) dst[x] &= 0x00FFFFFF;
    }
}

// ---- writing ----

int BitsForFormat(TPixelFormat format) {
    switch (format) {
        case TPixelFormat::pf1bit: return 1;
        case TPixelFormat::pf4bit: return 4;
        case TPixelFormat::pf8bit: return 8;
        case TPixelFormat::pf15bit:
        case TPixelFormat::pf16bit: return 16;
        default: return 24;
    }
}

// Nearest-colour lookups repeat for every pixel, so answers are remembered per colour.
class TPaletteMatcher {
public:
    explicit TPaletteMatcher(const std::vector<TPixel>& palette) : FPalette(palette) {}
    unsigned IndexOf(TPixel colour) {
        const TPixel key = colour & 0xFFFFFF;
        auto found = FCache.find(key);
        if (found != FCache.end()) return found->second;
        const unsigned index = static_cast<unsigned>(NearestPaletteIndex(FPalette, key));
        FCache.emplace(key, index);
        return index;
    }

private:
    const std::vector<TPixel>& FPalette;
    std::unordered_map<TPixel, unsigned> FCache;
};

// The 1- and 4-bit cases OR into the target, so the row must be zeroed beforehand. Indexes must
// fit the bit count or they would spill into neighbouring pixels; WriteBmp ensures this by
// trimming the palette.
void EncodeRow(const TPixel* src, int width, TPixelFormat format, TPaletteMatcher& matcher, std::uint8_t* dst) {
    switch (format) {
        case TPixelFormat::pf1bit:
            for (int x = 0; x < width; ++x)
                dst[x >> 3] |= static_cast<std::uint8_t>(matcher.IndexOf(src[x]) << (7 - (x & 7)));
            return;
        case TPixelFormat::pf4bit:
            for (int x = 0; x < width; ++x)
                dst[x >> 1] |= static_cast<std::uint8_t>(matcher.IndexOf(src[x]) << ((x & 1) ? 0 : 4));
            return;
        case TPixelFormat::pf8bit:
            for (int x = 0; x < width; ++x) dst[x] = static_cast<std::uint8_t>(matcher.IndexOf(src[x]));
            return;
        case TPixelFormat::pf15bit:
        case TPixelFormat::pf16bit:
            for (int x = 0; x < width; ++x) {
                const std::uint32_t r = (src[x] >> 16) & 0xFF, g = (src[x] >> 8) & 0xFF, b = src[x] & 0xFF;
                // Low bits are cut off, not rounded. Red 200, green 100, blue 50 becomes 0x6586 in
                // 15 bits and 0xCB26 in 16, where green keeps six bits; the low byte is written
                // first.
                const std::uint32_t v = format == TPixelFormat::pf15bit ? ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)
                                                                        : ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
                dst[2 * x] = static_cast<std::uint8_t>(v);
                dst[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
            }
            return;
        default:
            for (int x = 0; x < width; ++x) {
                dst[3 * x] = static_cast<std::uint8_t>(src[x]);
                dst[3 * x + 1] = static_cast<std::uint8_t>(src[x] >> 8);
                dst[3 * x + 2] = static_cast<std::uint8_t>(src[x] >> 16);
            }
    }
}

// Formats not listed are written as 24-bit, which drops alpha. WriteBmpWithAlpha is the way to
// keep it.
TPixelFormat WrittenFormat(TPixelFormat format) {
    switch (format) {
        case TPixelFormat::pf1bit:
        case TPixelFormat::pf4bit:
        case TPixelFormat::pf8bit:
        case TPixelFormat::pf15bit:
        case TPixelFormat::pf16bit: return format;
        default: return TPixelFormat::pf24bit;
    }
}

}  // namespace

TBmpImage ReadBmp(const std::uint8_t* data, std::size_t size) {
    // Makes sure of the signature and of the offset field read at byte 10 below.
    if (size < FileHeaderSize) Fail("file header truncated", 0);
    if (data[0] != 'B' || data[1] != 'M') Fail("bad signature (no \"BM\")", 0);
    return DecodeDib(data, size, FileHeaderSize, ReadLE32(data + 10), false).Bmp;
}

TBmpImage ReadDib(const std::uint8_t* data, std::size_t size) {
    return DecodeDib(data, size, 0, std::nullopt, false).Bmp;
}

// Pixels with alpha of their own win: the mask is then ignored and may even be absent. Otherwise
// the mask must be there in full.
TBmpImage ReadIconDib(const std::uint8_t* data, std::size_t size) {
    TDecodedDib dib = DecodeDib(data, size, 0, std::nullopt, true);
    const TDibHeader& h = dib.Header;
    // Full strides are counted, because the mask starts after the padding of the last colour row.
    const std::size_t maskOffset = dib.PixelOffset + RowStride(h.Width, h.BitCount) * h.Height;
    // The first comparison guards the subtraction in the second. The mask's own last row may lack
    // its padding.
    const bool maskPresent = maskOffset <= size && PixelBytes(h.Width, h.Height, 1) <= size - maskOffset;
    if (dib.HasAlpha) return dib.Bmp;
    if (!maskPresent) Fail("AND mask runs beyond the end", maskOffset);
    ApplyAndMask(data, maskOffset, h, dib.Bmp.Image);
    return dib.Bmp;
}

std::vector<TPixel> DefaultPalette(TPixelFormat format) {
    switch (format) {
        case TPixelFormat::pf1bit: return {MakePixel(0, 0, 0), MakePixel(255, 255, 255)};
        case TPixelFormat::pf4bit:
            return {MakePixel(0, 0, 0),       MakePixel(128, 0, 0),   MakePixel(0, 128, 0),   MakePixel(128, 128, 0),
                    MakePixel(0, 0, 128),     MakePixel(128, 0, 128), MakePixel(0, 128, 128), MakePixel(192, 192, 192),
                    MakePixel(128, 128, 128), MakePixel(255, 0, 0),   MakePixel(0, 255, 0),   MakePixel(255, 255, 0),
                    MakePixel(0, 0, 255),     MakePixel(255, 0, 255), MakePixel(0, 255, 255), MakePixel(255, 255, 255)};
        case TPixelFormat::pf8bit: {
            std::vector<TPixel> palette;
            // Six levels a channel, 51 apart, give 216 colours, with red 51 alone at index 36.
            for (int r = 0; r < 6; ++r)
                for (int g = 0; g < 6; ++g)
                    for (int b = 0; b < 6; ++b) palette.push_back(MakePixel(r * 51, g * 51, b * 51));
            // Forty greys from 6 to 249 bring the table to 256. Black and white are already in the
            // cube.
            for (int i = 1; i <= 40; ++i) {
                const int v = (i * 255 + 20) / 41;
                palette.push_back(MakePixel(v, v, v));
            }
            return palette;
        }
        default: return {};
    }
}

// An exact match returns at once; otherwise the smallest squared distance over the three channels
// wins. The lowest index is taken on a tie, alpha is ignored, and an empty palette gives 0.
int NearestPaletteIndex(const std::vector<TPixel>& palette, TPixel colour) {
    const TPixel rgb = colour & 0xFFFFFF;
    for (std::size_t i = 0; i < palette.size(); ++i)
        if ((palette[i] & 0xFFFFFF) == rgb) return static_cast<int>(i);
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const long dr = static_cast<long>((palette[i] >> 16) & 0xFF) - static_cast<long>((rgb >> 16) & 0xFF);
        const long dg = static_cast<long>((palette[i] >> 8) & 0xFF) - static_cast<long>((rgb >> 8) & 0xFF);
        const long db = static_cast<long>(palette[i] & 0xFF) - static_cast<long>(rgb & 0xFF);
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

namespace {
// The file header and the information header of a bitmap whose pixels start at `pixelOffset`.
void AppendHeaders(std::vector<std::uint8_t>& out, std::size_t pixelOffset, std::size_t pixelBytes, int width,
                   int height, int bitCount, std::uint32_t compression, std::uint32_t coloursUsed) {
    out.push_back('B');
    out.push_back('M');
    AppendLE32(out, static_cast<std::uint32_t>(pixelOffset + pixelBytes));
    AppendLE32(out, 0);
    AppendLE32(out, static_cast<std::uint32_t>(pixelOffset));
    AppendLE32(out, InfoHeaderSize);
    AppendLE32(out, static_cast<std::uint32_t>(width));
    AppendLE32(out, static_cast<std::uint32_t>(height));
    AppendLE16(out, 1);
    AppendLE16(out, static_cast<std::uint32_t>(bitCount));
    AppendLE32(out, compression);
    AppendLE32(out, static_cast<std::uint32_t>(pixelBytes));
    AppendLE32(out, 0);
    AppendLE32(out, 0);
    AppendLE32(out, coloursUsed);
    AppendLE32(out, 0);
}
}  // namespace

std::vector<std::uint8_t> WriteBmp(const TPixelImage& image, TPixelFormat requested,
                                   const std::vector<TPixel>& palette) {
    if (image.Empty()) throw Sysutils::EInvalidGraphic("Cannot write an empty bitmap");
    const TPixelFormat format = WrittenFormat(requested);
    const int bitCount = BitsForFormat(format);
    std::vector<TPixel> colours;
    if (bitCount <= 8) {
        colours = palette.empty() ? DefaultPalette(format) : palette;
        // More colours than the bit count can address are cut off, so each index the matcher
        // returns fits its pixel. A shorter palette is kept, and the header states its length.
        if (colours.size() > (1u << bitCount)) colours.resize(1u << bitCount);
    }
    const bool masks = format == TPixelFormat::pf16bit;
    const int w = image.Width();
    const int h = image.Height();
    const std::size_t stride = static_cast<std::size_t>(RowStride(w, bitCount));
    // A 24-bit picture starts at 54, a 16-bit one at 66 after its three masks, and an 8-bit one
    // with 256 colours at 1078.
    const std::size_t pixelOffset = FileHeaderSize + InfoHeaderSize + (masks ? 12 : 0) + colours.size() * 4;
    const std::size_t fileSize = pixelOffset + stride * h;

    std::vector<std::uint8_t> out;
    out.reserve(fileSize);
    AppendHeaders(out, pixelOffset, stride * h, w, h, bitCount, masks ? BiBitfields : BiRgb,
                  static_cast<std::uint32_t>(colours.size()));
    // Without masks a 16-bit bitmap is read as 5-5-5, as ReadMasks does, so the 5-6-5 layout has
    // to be spelled out.
    if (masks) {
        AppendLE32(out, 0xF800);
        AppendLE32(out, 0x07E0);
        AppendLE32(out, 0x001F);
    }
    // Little-endian order puts out blue, green, red and a zero filler byte.
    for (TPixel c : colours) AppendLE32(out, c & 0xFFFFFF);

    TPaletteMatcher matcher(colours);
    std::vector<std::uint8_t> row(stride);
    for (int r = 0; r < h; ++r) {
        // The buffer is reused for each row: clearing it removes the bits that EncodeRow would OR
        // onto and leaves the padding zero.
        std::fill(row.begin(), row.end(), 0);
        EncodeRow(image.Row(h - 1 - r), w, format, matcher, row.data());
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<std::uint8_t> WriteBmpWithAlpha(const TPixelImage& image) {
    if (image.Empty()) throw Sysutils::EInvalidGraphic("Cannot write an empty bitmap");
    const int w = image.Width();
    const int h = image.Height();
    // Rows of 32-bit pixels are already a multiple of four bytes, so no padding is needed.
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    const std::size_t pixelOffset = FileHeaderSize + InfoHeaderSize;
    std::vector<std::uint8_t> out;
    out.reserve(pixelOffset + stride * h);
    AppendHeaders(out, pixelOffset, stride * h, w, h, 32, BiRgb, 0);
    for (int r = h - 1; r >= 0; --r)
        for (int x = 0; x < w; ++x) AppendLE32(out, image.Row(r)[x]);
    return out;
}

}  // namespace Graphics
