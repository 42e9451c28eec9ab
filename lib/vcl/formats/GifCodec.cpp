// GIF through giflib's record-level API: only the first frame is decoded, and its size is checked
// before any pixel memory is allocated (whole-file slurping would allocate every frame unchecked).
#include "vcl/formats/GifCodec.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "rtl/Exception.h"
#include "vcl/graphics/PixelBudget.h"

namespace Gifimg {

namespace {

// Decodes the first frame of an in-memory GIF into pixels and encodes pixels as a single-frame
// GIF, both through giflib with memory callbacks. Decoding walks the records, carries the
// transparent index of the latest graphic control block to the first image, and reads that image's
// rows before building the screen-sized picture. Encoding first reduces the image to at most 256
// indexed colours, then writes screen, control block, image, rows and trailer in the order the
// format requires. The reader and writer wrappers own the giflib handle and turn failed calls into
// exceptions.
constexpr int PaletteSize = 256;
// 6 x 7 x 6 gives 252 colours, which leaves room within 256 for a transparent entry. CubeIndex and
// CubePalette both depend on these counts and must stay in step.
constexpr int CubeReds = 6;
constexpr int CubeGreens = 7;
constexpr int CubeBlues = 6;

struct TMemorySource {
    const std::uint8_t* Data = nullptr;
    std::size_t Size = 0;
    std::size_t Pos = 0;
};

// Called by giflib for its input. At the end of the data it returns fewer bytes than asked, which
// giflib treats as a read error. Pos never passes Size, so the subtraction cannot wrap.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* source = static_cast<TMemorySource*>(gif->UserData);
    const std::size_t n =
        std::min<std::size_t>(count < 0 ? 0 : static_cast<std::size_t>(count), source->Size - source->Pos);
    if (n > 0) std::memcpy(out, source->Data + source->Pos, n);
    source->Pos += n;
    return static_cast<int>(n);
}

std::string GifError(int code) {
    // giflib returns null for codes it does not know; those are reported by number, such as "error
    // 42".
    const char* text = GifErrorString(code);
    return text ? text : "error " + std::to_string(code);
}

[[noreturn]] void Fail(const std::string& reason, std::size_t offset) {
    throw Sysutils::EInvalidGraphic("GIF image is not valid: " + reason + " at offset " + std::to_string(offset));
}

// An open giflib decoder over memory; closes itself.
class TGifReader {
public:
    TGifReader(const std::uint8_t* data, std::size_t size) {
        FSource.Data = data;
        FSource.Size = size;
        int error = 0;
        // DGifOpen already reads the signature and screen descriptor through the callback, so
        // FSource must be filled in first. giflib keeps the address of FSource, which is one
        // reason the reader cannot be copied.
        FGif = DGifOpen(&FSource, ReadFromMemory, &error);
        if (!FGif) Gifimg::Fail(GifError(error), FSource.Pos);
    }
    ~TGifReader() { DGifCloseFile(FGif, nullptr); }
    TGifReader(const TGifReader&) = delete;
    TGifReader& operator=(const TGifReader&) = delete;

    GifFileType* Gif() const { return FGif; }
    void Check(int result) const {
        // The offset is how far giflib has read when the call fails, which can lie past the start
        // of the faulty record.
        if (result == GIF_ERROR) Gifimg::Fail(GifError(FGif->Error), FSource.Pos);
    }
    [[noreturn]] void Fail(const std::string& reason) const { Gifimg::Fail(reason, FSource.Pos); }

    // Skips an extension; returns the transparent index a graphic control block sets, else `transparent`.
    int ReadExtension(int transparent) {
        int code = 0;
        GifByteType* block = nullptr;
        Check(DGifGetExtension(FGif, &code, &block));
        // block[0] is the length of the data, bit 0 of block[1] says whether a transparent index
        // is given, and block[4] is that index. A control block with the bit clear resets the
        // result to -1, cancelling an earlier one.
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) transparent = (block[1] & 1) ? block[4] : -1;
        while (block) Check(DGifGetExtensionNext(FGif, &block));
        return transparent;
    }

private:
    TMemorySource FSource;
    GifFileType* FGif = nullptr;
};

std::vector<TPixel> ColoursOf(const ColorMapObject* map) {
    // Always 256 entries, so any one-byte pixel index is a valid subscript even when the file's
    // table is shorter; the entries beyond the table stay opaque black.
    std::vector<TPixel> colours(PaletteSize, Graphics::OpaqueAlpha);
    if (!map) {
        // Without any colour table the indices are shown as a grey ramp.
        for (int i = 0; i < PaletteSize; ++i) colours[i] = Graphics::MakePixel(i, i, i);
        return colours;
    }
    const int count = std::clamp(map->ColorCount, 0, PaletteSize);
    for (int i = 0; i < count; ++i)
        colours[i] = Graphics::MakePixel(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    return colours;
}

// Row numbers of a frame in the order they are stored (four passes when interlaced).
std::vector<int> StoredRowOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(height);
    if (!interlaced) {
        for (int y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    // For a height of 10 the stored order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    constexpr int start[] = {0, 4, 2, 1};
    constexpr int step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < height; y += step[pass]) order.push_back(y);
    return order;
}

TGifFrame DecodeFrame(TGifReader& reader, int transparent) {
    GifFileType* gif = reader.Gif();
    const GifImageDesc& desc = gif->Image;
    if (desc.Width <= 0 || desc.Height <= 0) reader.Fail("frame has no pixels");
    int width = gif->SWidth;
    int height = gif->SHeight;
    // Without a usable screen size the screen is made just large enough for the frame: Left 10 and
    // Width 20 give a width of 30.
    if (width <= 0 || height <= 0) {
        width = desc.Left + desc.Width;
        height = desc.Top + desc.Height;
    }
    // Offset 6 is where the screen size is stored, right after the six-byte signature.
    if (width > Graphics::MaxImageSide || height > Graphics::MaxImageSide)
        Fail("screen size " + std::to_string(width) + " x " + std::to_string(height) + " out of range", 6);
    Graphics::CheckPixelBudget("GIF image", width, height);

    // The part of the frame on the screen is read first, into memory that grows only with the data
    // decoded: a file that ends early fails before the screen is allocated.
    const int visibleWidth = std::clamp(width - desc.Left, 0, desc.Width);
    std::vector<GifPixelType> line(desc.Width);
    std::vector<GifPixelType> visibleRows;
    std::vector<int> visibleRowNumbers;
    for (int r : StoredRowOrder(desc.Height, desc.Interlace)) {
        // Rows off the screen must be decoded too, because the compressed data is one continuous
        // stream and a row cannot be skipped.
        reader.Check(DGifGetLine(gif, line.data(), desc.Width));
        const int y = desc.Top + r;
        if (y >= height || visibleWidth == 0) continue;
        visibleRows.insert(visibleRows.end(), line.begin(), line.begin() + visibleWidth);
        visibleRowNumbers.push_back(y);
    }

    // The frame's own colour table takes precedence over the global one.
    const std::vector<TPixel> colours = ColoursOf(desc.ColorMap ? desc.ColorMap : gif->SColorMap);
    TGifFrame frame;
    frame.HasTransparency = transparent >= 0;
    frame.TransparentIndex = transparent;
    frame.TransparentColor = frame.HasTransparency ? colours[transparent] : 0;
    // Clearing the top byte makes the pixel fully transparent but keeps its RGB, so 0xFF00FF00
    // becomes 0x0000FF00. It fills both the screen area outside the frame and the frame's
    // transparent pixels.
    const TPixel clearPixel = (frame.HasTransparency ? frame.TransparentColor
                                                     : colours[std::clamp(gif->SBackGroundColor, 0, PaletteSize - 1)]) &
                              0x00FFFFFF;
    frame.Image = TPixelImage(width, height, clearPixel);
    for (std::size_t i = 0; i < visibleRowNumbers.size(); ++i) {
        const GifPixelType* indices = visibleRows.data() + i * visibleWidth;
        TPixel* row = frame.Image.MutableRow(visibleRowNumbers[i]) + desc.Left;
        // With no transparent index the value is -1, which no unsigned pixel index can equal.
        for (int x = 0; x < visibleWidth; ++x) row[x] = indices[x] == transparent ? clearPixel : colours[indices[x]];
    }
    return frame;
}

// ---- encoding ----

struct TMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

int WriteToMemory(GifFileType* gif, const GifByteType* data, int count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    // An exception must not unwind through giflib's C code, so a failed allocation is reported as
    // a short write instead.
    try {
        out->insert(out->end(), data, data + count);
        return count;
    } catch (...) {
        return 0;
    }
}

// GIF has no partial transparency: alpha 0 to 127 becomes transparent, 128 to 255 opaque.
bool IsTransparent(TPixel p) { return (p >> 24) < 128; }

// Rounds each channel to its nearest cube level, then numbers the levels in the order CubePalette
// lists them. For 0xFF8000 the levels are 5, 3 and 0, giving (5 * 7 + 3) * 6 + 0 = 228, whose
// palette entry is 255, 128, 0.
int CubeIndex(TPixel p) {
    const int r = (((p >> 16) & 0xFF) * (CubeReds - 1) + 127) / 255;
    const int g = (((p >> 8) & 0xFF) * (CubeGreens - 1) + 127) / 255;
    const int b = ((p & 0xFF) * (CubeBlues - 1) + 127) / 255;
    return (r * CubeGreens + g) * CubeBlues + b;
}

std::vector<TPixel> CubePalette() {
    std::vector<TPixel> palette;
    for (int r = 0; r < CubeReds; ++r)
        for (int g = 0; g < CubeGreens; ++g)
            for (int b = 0; b < CubeBlues; ++b)
                palette.push_back(Graphics::MakePixel((r * 255 + 2) / (CubeReds - 1), (g * 255 + 3) / (CubeGreens - 1),
                                                      (b * 255 + 2) / (CubeBlues - 1)));
    return palette;
}

// The palette and each pixel's index into it.
struct TQuantized {
    std::vector<TPixel> Palette;
    std::vector<GifPixelType> Indices;
    int TransparentIndex = -1;
};

TQuantized Quantize(const TPixelImage& image) {
    const std::size_t count = static_cast<std::size_t>(image.Width()) * image.Height();
    const TPixel* bits = image.Bits();
    bool anyTransparent = false;
    std::unordered_map<TPixel, int> exact;
    for (std::size_t i = 0; i < count; ++i) {
        if (IsTransparent(bits[i]))
            anyTransparent = true;
        else if (exact.size() <= PaletteSize)
            exact.emplace(bits[i] & 0xFFFFFF, 0);
    }
    TQuantized q;
    // A transparent entry takes one slot, so 256 distinct colours fit exactly only when every
    // pixel is opaque.
    const bool useExact = exact.size() <= static_cast<std::size_t>(anyTransparent ? PaletteSize - 1 : PaletteSize);
    if (useExact) {
        for (auto& [colour, index] : exact) q.Palette.push_back(colour);
        // The map's iteration order is unspecified; sorting makes the palette depend only on the
        // image's colours.
        std::sort(q.Palette.begin(), q.Palette.end());
        for (std::size_t i = 0; i < q.Palette.size(); ++i) exact[q.Palette[i]] = static_cast<int>(i);
        for (TPixel& c : q.Palette) c |= Graphics::OpaqueAlpha;
    } else {
        q.Palette = CubePalette();
    }
    if (anyTransparent) {
        // Appended last so the colour indices already assigned do not shift; after the cube it is
        // index 252.
        q.TransparentIndex = static_cast<int>(q.Palette.size());
        q.Palette.push_back(Graphics::OpaqueAlpha);
    }
    q.Indices.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int index = IsTransparent(bits[i]) ? q.TransparentIndex
                          : useExact             ? exact[bits[i] & 0xFFFFFF]
                                                 : CubeIndex(bits[i]);
        q.Indices[i] = static_cast<GifPixelType>(index);
    }
    return q;
}

// An open giflib encoder writing into a vector; Close() writes the trailer.
class TGifWriter {
public:
    explicit TGifWriter(std::vector<std::uint8_t>& out) {
        int error = 0;
        FGif = EGifOpen(&out, WriteToMemory, &error);
        if (!FGif) throw Sysutils::EInvalidGraphic("Cannot encode GIF: " + GifError(error));
    }
    ~TGifWriter() {
        // Runs only when an exception skipped Close(); errors are dropped here because a
        // destructor must not throw.
        if (FGif) EGifCloseFile(FGif, nullptr);
    }
    TGifWriter(const TGifWriter&) = delete;
    TGifWriter& operator=(const TGifWriter&) = delete;

    GifFileType* Gif() const { return FGif; }
    void Check(int result) const {
        if (result == GIF_ERROR) throw Sysutils::EInvalidGraphic("Cannot encode GIF: " + GifError(FGif->Error));
    }
    void Close() {
        int error = 0;
        const int result = EGifCloseFile(FGif, &error);
        // Cleared before the throw so the destructor does not close the handle a second time.
        FGif = nullptr;
        if (result == GIF_ERROR) throw Sysutils::EInvalidGraphic("Cannot encode GIF: " + GifError(error));
    }

private:
    GifFileType* FGif = nullptr;
};

}  // namespace

TGifFrame DecodeGif(const std::uint8_t* data, std::size_t size) {
    TGifReader reader(data, size);
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        reader.Check(DGifGetRecordType(reader.Gif(), &type));
        switch (type) {
            case EXTENSION_RECORD_TYPE: transparent = reader.ReadExtension(transparent); break;
            case IMAGE_DESC_RECORD_TYPE:
                reader.Check(DGifGetImageDesc(reader.Gif()));
                // Returns at the first image, so later frames are never read.
                return DecodeFrame(reader, transparent);
            case TERMINATE_RECORD_TYPE: reader.Fail("no image before the trailer");
            default: reader.Fail("unexpected record");
        }
    }
}

std::vector<std::uint8_t> EncodeGif(const TPixelImage& image) {
    if (image.Empty()) throw Sysutils::EInvalidGraphic("Cannot encode an empty image as GIF");
    const TQuantized q = Quantize(image);
    // A GIF colour table has a power-of-two size of at least 2: 5 colours give 8 and 253 give 256.
    // The unused entries stay black.
    int mapSize = 2;
    while (mapSize < static_cast<int>(q.Palette.size())) mapSize *= 2;
    std::vector<GifColorType> colours(mapSize, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < q.Palette.size(); ++i)
        colours[i] = GifColorType{static_cast<GifByteType>(q.Palette[i] >> 16),
                                  static_cast<GifByteType>(q.Palette[i] >> 8), static_cast<GifByteType>(q.Palette[i])};
    const std::unique_ptr<ColorMapObject, TMapDeleter> map(GifMakeMapObject(mapSize, colours.data()));
    if (!map) throw Sysutils::EOutOfResources("Cannot create a GIF colour map");

    std::vector<std::uint8_t> out;
    // Declared after the output vector so that it is destroyed first: closing the encoder may
    // still write into that vector.
    TGifWriter writer(out);
    GifFileType* gif = writer.Gif();
    const int width = image.Width();
    const int height = image.Height();
    // Graphic control blocks belong to GIF89a, and the version must be chosen before the screen
    // descriptor call writes the header.
    EGifSetGifVersion(gif, true);
    writer.Check(EGifPutScreenDesc(gif, width, height, GifBitSize(mapSize), 0, map.get()));
    // The control block applies to the image that follows it, so it has to come before the image
    // descriptor.
    if (q.TransparentIndex >= 0) {
        const GraphicsControlBlock control{DISPOSE_DO_NOT, false, 0, q.TransparentIndex};
        GifByteType block[4];
        EGifGCBToExtension(&control, block);
        writer.Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof block, block));
    }
    writer.Check(EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr));
    std::vector<GifPixelType> line(width);
    for (int y = 0; y < height; ++y) {
        // EGifPutLine takes a non-const pointer, so each row is copied out of the const indices.
        std::copy_n(q.Indices.begin() + static_cast<std::ptrdiff_t>(y) * width, width, line.begin());
        writer.Check(EGifPutLine(gif, line.data(), width));
    }
    // Closed explicitly so that a failure to write the trailer is thrown rather than lost in the
    // destructor.
    writer.Close();
    return out;
}

}  // namespace Gifimg
