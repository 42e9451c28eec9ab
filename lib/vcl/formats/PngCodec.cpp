// PNG through libpng: libpng's errors longjmp back into a guarded call and become exceptions after it.
#include "vcl/formats/PngCodec.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "rtl/Exception.h"
#include "vcl/formats/GuardedCall.h"
#include "vcl/graphics/PixelBudget.h"

namespace Pngimage {

namespace {

constexpr int DefaultCompressionLevel = 6;
// At or below this level Encode also fixes the row filter, so raising it to 6 or more would change
// EncodePng's filtering too.
constexpr int SnapshotCompressionLevel = 2;

// State shared with libpng's callbacks: the data being read or the bytes written, and the last error.
struct TPngSession {
    // OnError jumps here, so it is valid only while a guarded call is running; libpng calls that
    // can fail therefore go through Call or TryCall.
    std::jmp_buf Jump;
    char Error[256] = {};
    char Warning[256] = {};
    const std::uint8_t* Data = nullptr;
    std::size_t Size = 0;
    // Never exceeds Size, which keeps the subtraction in ReadFromMemory from wrapping round.
    std::size_t Pos = 0;
    std::vector<std::uint8_t>* Out = nullptr;
};

// Must not return, since libpng cannot continue after an error. The text is copied first because
// the message may sit in a libpng stack frame that the jump discards.
void OnError(png_structp png, png_const_charp message) {
    auto* session = static_cast<TPngSession*>(png_get_error_ptr(png));
    std::snprintf(session->Error, sizeof session->Error, "%s", message);
    std::longjmp(session->Jump, 1);
}

// Kept for the error message: libpng often warns with the detail, then fails with a summary.
void OnWarning(png_structp png, png_const_charp message) {
    auto* session = static_cast<TPngSession*>(png_get_error_ptr(png));
    std::snprintf(session->Warning, sizeof session->Warning, "%s", message);
}

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* session = static_cast<TPngSession*>(png_get_io_ptr(png));
    if (length > session->Size - session->Pos) png_error(png, "data ends early");
    std::memcpy(out, session->Data + session->Pos, length);
    session->Pos += length;
}

// A C++ exception must not pass through libpng's C frames, so a failed insert is only noted in the
// handler. png_error is called after the handler has ended, because its longjmp would otherwise
// leave the caught exception unfinished.
void WriteToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* session = static_cast<TPngSession*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        session->Out->insert(session->Out->end(), data, data + length);
    } catch (...) {
        stored = false;
    }
    if (!stored) png_error(png, "out of memory");
}

// The bytes are in the vector already. A function is still needed: given null, libpng installs its
// own flush, which treats the session pointer as a FILE.
void FlushNothing(png_structp) {}

[[noreturn]] void FailDecode(const std::string& reason, std::size_t offset) {
    throw Sysutils::EInvalidGraphic("PNG image is not valid: " + reason + " at offset " + std::to_string(offset));
}

// Deflate packs at most about 1032 bytes into one, so a file too short for its stated size is
// refused before the pixels are allocated. A stored byte of a 1-bit image spreads to 32 bytes of
// pixels, so the pixels are bounded as well: by the pixel budget.
constexpr std::uint64_t MaxDeflateRatio = 1032;

void CheckDataCanFill(std::uint64_t width, std::uint64_t height, std::uint64_t bitsPerPixel, std::size_t remaining) {
    // Each row is one filter byte plus its pixels rounded up to whole bytes. For 1000 x 1000 at 32
    // bits that is 1000 * 4001 = 4001000 bytes, and 4001000 / 1032 gives 3876, so fewer than 3876
    // remaining bytes are refused. Interlacing only adds bytes, so the estimate stays a lower
    // bound.
    const std::uint64_t filteredBytes = height * (1 + (width * bitsPerPixel + 7) / 8);
    if (filteredBytes / MaxDeflateRatio > remaining)
        FailDecode("image data too short for " + std::to_string(width) + " x " + std::to_string(height) + " pixels", 0);
    Graphics::CheckPixelBudget("PNG image", static_cast<std::int64_t>(width), static_cast<std::int64_t>(height));
}

class TPngReader {
public:
    TPngReader(const std::uint8_t* data, std::size_t size) {
        FSession.Data = data;
        FSession.Size = size;
        // Error handlers are installed after creation: a failing create must not jump anywhere.
        FPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (FPng) FInfo = png_create_info_struct(FPng);
        if (!FPng || !FInfo) {
            // A constructor that throws runs no destructor, so the read struct is released here.
            // FInfo is null whenever this is reached, hence no info pointer is passed.
            png_destroy_read_struct(FPng ? &FPng : nullptr, nullptr, nullptr);
            throw Sysutils::EOutOfResources("Cannot create a PNG decoder");
        }
        png_set_error_fn(FPng, &FSession, OnError, OnWarning);
        png_set_read_fn(FPng, &FSession, ReadFromMemory);
    }
    ~TPngReader() { png_destroy_read_struct(&FPng, &FInfo, nullptr); }
    // libpng holds the address of FSession and the structs have one owner; a copy would point into
    // the other object and free them twice.
    TPngReader(const TPngReader&) = delete;
    TPngReader& operator=(const TPngReader&) = delete;

    // The body may be left by longjmp, which skips destructors, so it should create no vectors,
    // strings or other owning objects; those belong outside, captured by reference. Throwing
    // happens only here, once libpng's frames are gone.
    template <class TBody>
    void Call(TBody body) {
        if (TryCall(body)) return;
        std::string reason = FSession.Error;
        if (FSession.Warning[0] != 0) reason += std::string(" (") + FSession.Warning + ")";
        // The offset is how far libpng had read when it gave up, which can lie past the damaged
        // bytes.
        FailDecode(reason, FSession.Pos);
    }
    template <class TBody>
    bool TryCall(TBody body) {
        return Graphics::RunGuarded(FSession.Jump, body);
    }

    png_structp Png() const { return FPng; }
    png_infop Info() const { return FInfo; }
    std::size_t Position() const { return FSession.Pos; }

private:
    TPngSession FSession;
    png_structp FPng = nullptr;
    png_infop FInfo = nullptr;
};

class TPngWriter {
public:
    explicit TPngWriter(std::vector<std::uint8_t>& out) {
        FSession.Out = &out;
        FPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (FPng) FInfo = png_create_info_struct(FPng);
        if (!FPng || !FInfo) {
            png_destroy_write_struct(FPng ? &FPng : nullptr, nullptr);
            throw Sysutils::EOutOfResources("Cannot create a PNG encoder");
        }
        png_set_error_fn(FPng, &FSession, OnError, OnWarning);
        png_set_write_fn(FPng, &FSession, WriteToMemory, FlushNothing);
    }
    ~TPngWriter() { png_destroy_write_struct(&FPng, &FInfo); }
    TPngWriter(const TPngWriter&) = delete;
    TPngWriter& operator=(const TPngWriter&) = delete;

    template <class TBody>
    void Call(TBody body) {
        if (!Graphics::RunGuarded(FSession.Jump, body))
            throw Sysutils::EInvalidGraphic(std::string("Cannot encode PNG: ") + FSession.Error);
    }

    png_structp Png() const { return FPng; }
    png_infop Info() const { return FInfo; }

private:
    TPngSession FSession;
    png_structp FPng = nullptr;
    png_infop FInfo = nullptr;
};

// Both public writers end here. The pixels are passed as row pointers into the image, without a
// converted copy; libpng does the reordering while it writes.
std::vector<std::uint8_t> Encode(const TPixelImage& image, bool withAlpha, int level) {
    if (image.Empty()) throw Sysutils::EInvalidGraphic("Cannot encode an empty image as PNG");
    std::vector<std::uint8_t> out;
    TPngWriter writer(out);
    std::vector<png_bytep> rows(image.Height());
    // libpng's signature wants mutable rows, but it copies each row into its own buffer before
    // transforming it, so the const image is not changed.
    for (int y = 0; y < image.Height(); ++y) rows[y] = reinterpret_cast<png_bytep>(const_cast<TPixel*>(image.Row(y)));
    png_structp png = writer.Png();
    png_infop info = writer.Info();
    const png_uint_32 width = static_cast<png_uint_32>(image.Width());
    const png_uint_32 height = static_cast<png_uint_32>(image.Height());
    writer.Call([&] {
        png_set_IHDR(png, info, width, height, 8, withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, level);
        // One fixed filter spares libpng trying several on each row; at the default level 6 its
        // own choice stands.
        if (level <= SnapshotCompressionLevel) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_write_info(png, info);
        // Pixels sit in memory as B, G, R, A.
        png_set_bgr(png);
        // Tells libpng that the rows have four bytes per pixel, the last to be dropped. It has to
        // follow png_write_info, which sets the channel count from the header and would undo it.
        if (!withAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    });
    return out;
}

}  // namespace

TPixelImage DecodePng(const std::uint8_t* data, std::size_t size) {
    // The length test comes first because png_sig_cmp reads eight bytes. The reader then starts at
    // offset 0 again, as libpng checks the signature itself.
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) FailDecode("bad signature", 0);
    TPngReader reader(data, size);
    png_structp png = reader.Png();
    png_infop info = reader.Info();
    // Filled inside the guarded call and read only after it succeeds; on an error Call throws
    // first.
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::size_t rowBytes = 0;
    unsigned storedBitsPerPixel = 0;
    reader.Call([&] {
        // Larger sides fail in png_read_info, which keeps the later casts to int and the size
        // arithmetic within range.
        png_set_user_limits(png, Graphics::MaxImageSide, Graphics::MaxImageSide);
        png_read_info(png, info);
        width = png_get_image_width(png, info);
        height = png_get_image_height(png, info);
        // Taken before the transformations are applied, because the size check needs the depth as
        // stored: a 4-bit palette image gives 4 * 1 = 4, 16-bit RGBA gives 16 * 4 = 64.
        storedBitsPerPixel = static_cast<unsigned>(png_get_bit_depth(png, info)) * png_get_channels(png, info);
        // Palette, low bit depths, grey and tRNS all expand to 8-bit B, G, R, A.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_bgr(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        // Has to come after all the transformations: it updates info to the output layout, which
        // png_get_rowbytes then reports.
        png_read_update_info(png, info);
        rowBytes = png_get_rowbytes(png, info);
    });
    // libpng writes rowBytes bytes straight into each image row, so any layout other than four
    // bytes per pixel would overrun or misplace them.
    if (rowBytes != static_cast<std::size_t>(width) * 4) FailDecode("unsupported pixel layout", 0);
    CheckDataCanFill(width, height, storedBitsPerPixel, size - reader.Position());

    // The pixels need no starting value: png_read_image either writes them all or fails, and then
    // the image is dropped by the exception.
    TPixelImage image = TPixelImage::Unfilled(static_cast<int>(width), static_cast<int>(height));
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(image.MutableRow(static_cast<int>(y)));
    reader.Call([&] { png_read_image(png, rows.data()); });
    // The pixels are complete; damage in the chunks after them does not matter.
    reader.TryCall([&] { png_read_end(png, nullptr); });
    return image;
}

std::vector<std::uint8_t> EncodePng(const TPixelImage& image, bool withAlpha) {
    return Encode(image, withAlpha, DefaultCompressionLevel);
}

void WritePngFile(const std::string& path, const TPixelImage& image) {
    // Encoded before the file is opened, since opening truncates it: an encoding error leaves an
    // existing file as it was.
    const std::vector<std::uint8_t> bytes = Encode(image, false, SnapshotCompressionLevel);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw Sysutils::EFOpenError("Cannot create file \"" + path + "\": " + std::strerror(errno));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out what is still buffered, so a full disk may show only now; the stream is
    // tested after it.
    file.close();
    if (!file) {
        // Read before std::remove, which may overwrite errno.
        const std::string reason = std::strerror(errno);
        // A cut picture is worse than none: nobody would know it is cut.
        std::remove(path.c_str());
        throw Sysutils::EWriteError("Cannot write file \"" + path + "\": " + reason);
    }
}

}  // namespace Pngimage
