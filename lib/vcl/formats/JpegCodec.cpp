// JPEG through libjpeg-turbo. libjpeg's error_exit longjmps back into a guarded call; the EJPEG
// exception is thrown only after the C call has returned, never through the library.
#include "vcl/formats/JpegCodec.h"

#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>

#include "vcl/formats/GuardedCall.h"
#include "vcl/graphics/PixelBudget.h"

namespace Jpeg {

// Decodes and encodes JPEG data, turning libjpeg's errors into EJPEG. TDecompressor and
// TCompressor each hold a libjpeg object beside the error manager it points to, and run library
// work through RunGuarded, so that an error jumps back there and is thrown with its message code.
// DecodeJpeg reads the header, checks the limits and then pulls rows in chunks into the image, by
// way of a buffer for CMYK. EncodeJpeg pushes rows in chunks the other way, while the destination
// callbacks collect the bytes in a vector. PeekJpegSize finds the size without libjpeg.
EJPEG::EJPEG(int errorCode) : EInvalidGraphic("JPEG error #" + std::to_string(errorCode)), FErrorCode(errorCode) {}

namespace {

// Rows handled per guarded call. It sets how often progress is reported and how large the CMYK
// buffer is.
constexpr int RowsPerChunk = 16;

struct TErrorManager {
    jpeg_error_mgr Base;  // first member: libjpeg's pointer to it is a pointer to the whole
    // Set anew by each RunGuarded and valid just while that call runs, so a library call that can
    // fail must be made inside one.
    std::jmp_buf Jump;
    // Stays 0 until KeepWarning stores the first warning; Warning() takes 0 to mean none.
    int WarningCode = 0;
    char WarningText[JMSG_LENGTH_MAX] = {};
};

// libjpeg requires that error_exit does not return. The code of the error stays in Base.msg_code,
// where the code after the jump reads it.
void JumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<TErrorManager*>(info->err)->Jump, 1); }

// libjpeg would print warnings and errors on stderr.
void DiscardMessage(j_common_ptr) {}

// The first warning (level -1) is kept for the picture to report; trace messages are dropped.
void KeepWarning(j_common_ptr info, int level) {
    auto* manager = reinterpret_cast<TErrorManager*>(info->err);
    if (level >= 0) return;
    // Each warning is counted, but the text is formatted for the first one alone, so later ones do
    // not replace it.
    if (manager->Base.num_warnings++ == 0) {
        manager->WarningCode = manager->Base.msg_code;
        manager->Base.format_message(info, manager->WarningText);
    }
}

// jpeg_std_error fills in the whole table, so the three replacements must come after it.
jpeg_error_mgr* InitErrorManager(TErrorManager& manager) {
    jpeg_error_mgr* base = jpeg_std_error(&manager.Base);
    base->error_exit = JumpBack;
    base->output_message = DiscardMessage;
    base->emit_message = KeepWarning;
    return base;
}

// Not copyable, because FInfo.err points to the FError inside the same object.
class TDecompressor {
public:
    TDecompressor() {
        // A creation that fails early leaves no memory manager; the zeroed struct lets
        // jpeg_destroy_decompress see that and do nothing.
        std::memset(&FInfo, 0, sizeof FInfo);
        // Must be set before creation, which can itself report an error.
        FInfo.err = InitErrorManager(FError);
        auto create = [this] { jpeg_create_decompress(&FInfo); };
        if (!Graphics::RunGuarded(FError.Jump, create)) {
            // A constructor that throws does not run its own destructor, so the cleanup is done
            // here.
            jpeg_destroy_decompress(&FInfo);
            throw EJPEG(FError.Base.msg_code);
        }
    }
    ~TDecompressor() { jpeg_destroy_decompress(&FInfo); }
    TDecompressor(const TDecompressor&) = delete;
    TDecompressor& operator=(const TDecompressor&) = delete;

    // Throws after the jump has landed, when no C frame is left on the stack. The body must keep
    // no objects with destructors, since a jump skips them.
    template <class TBody>
    void Call(TBody body) {
        if (!TryCall(body)) throw EJPEG(FError.Base.msg_code);
    }
    // For steps whose failure the caller can accept. It returns false and leaves the error code in
    // FError.
    template <class TBody>
    bool TryCall(TBody body) {
        return Graphics::RunGuarded(FError.Jump, body);
    }

    j_decompress_ptr Info() { return &FInfo; }
    TJpegWarning Warning() const {
        if (FError.WarningCode == 0) return {};
        return {FError.WarningCode, "JPEG warning #" + std::to_string(FError.WarningCode) + ": " + FError.WarningText};
    }

    // jpeg_mem_src keeps the pointer without copying, so data must stay valid until decoding is
    // over. TRUE makes a stream with tables but no image an error.
    void ReadHeader(const std::uint8_t* data, std::size_t size) {
        Call([&] {
            jpeg_mem_src(&FInfo, data, static_cast<unsigned long>(size));
            jpeg_read_header(&FInfo, TRUE);
        });
    }

private:
    TErrorManager FError;
    jpeg_decompress_struct FInfo;
};

// Compressed bytes go straight into a vector; a failed append becomes a libjpeg error.
struct TVectorDestination {
    jpeg_destination_mgr Base;  // first member, as for the error manager
    std::vector<std::uint8_t>* Out = nullptr;
    JOCTET Buffer[16384];
};

// Catches everything because it is called from libjpeg, whose C frames an exception must not
// cross. The callers raise the libjpeg error after the try block has been left.
bool AppendBuffered(TVectorDestination* dest, std::size_t count) {
    try {
        dest->Out->insert(dest->Out->end(), dest->Buffer, dest->Buffer + count);
        return true;
    } catch (...) {
        return false;
    }
}

// Called by libjpeg when compression starts, and by EmptyOutputBuffer to begin again with an empty
// buffer.
void InitDestination(j_compress_ptr info) {
    auto* dest = reinterpret_cast<TVectorDestination*>(info->dest);
    dest->Base.next_output_byte = dest->Buffer;
    dest->Base.free_in_buffer = sizeof dest->Buffer;
}

boolean EmptyOutputBuffer(j_compress_ptr info) {
    auto* dest = reinterpret_cast<TVectorDestination*>(info->dest);
    // libjpeg calls this when the buffer is full and expects all of it to be written, whatever
    // free_in_buffer says.
    if (!AppendBuffered(dest, sizeof dest->Buffer)) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
    InitDestination(info);
    return TRUE;
}

// Called from jpeg_finish_compress to write the last, partly filled buffer: with 16000 bytes free,
// 16384 - 16000 = 384 are appended.
void TermDestination(j_compress_ptr info) {
    auto* dest = reinterpret_cast<TVectorDestination*>(info->dest);
    if (!AppendBuffered(dest, sizeof dest->Buffer - dest->Base.free_in_buffer)) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
}

class TCompressor {
public:
    // Keeps a pointer to out, which must outlive the compressor.
    explicit TCompressor(std::vector<std::uint8_t>& out) {
        std::memset(&FInfo, 0, sizeof FInfo);
        FInfo.err = InitErrorManager(FError);
        auto create = [this] { jpeg_create_compress(&FInfo); };
        if (!Graphics::RunGuarded(FError.Jump, create)) {
            jpeg_destroy_compress(&FInfo);
            throw EJPEG(FError.Base.msg_code);
        }
        // Connected after creation, because jpeg_create_compress clears the struct and would wipe
        // an earlier dest.
        FDestination.Out = &out;
        FDestination.Base.init_destination = InitDestination;
        FDestination.Base.empty_output_buffer = EmptyOutputBuffer;
        FDestination.Base.term_destination = TermDestination;
        FInfo.dest = &FDestination.Base;
    }
    ~TCompressor() { jpeg_destroy_compress(&FInfo); }
    TCompressor(const TCompressor&) = delete;
    TCompressor& operator=(const TCompressor&) = delete;

    template <class TBody>
    void Call(TBody body) {
        if (!Graphics::RunGuarded(FError.Jump, body)) throw EJPEG(FError.Base.msg_code);
    }

    j_compress_ptr Info() { return &FInfo; }

private:
    TErrorManager FError;
    TVectorDestination FDestination;
    jpeg_compress_struct FInfo;
};

// libjpeg converts neither of these to RGB. It does turn YCCK into CMYK, so both can be read as
// CMYK and finished by ConvertCmykRow.
bool IsCmyk(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

// libjpeg hands CMYK over as stored; Adobe writers store the inks inverted.
void ConvertCmykRow(const std::uint8_t* src, Graphics::TPixel* dst, int width, bool adobeInverted) {
    for (int x = 0; x < width; ++x, src += 4) {
        int c = src[0], m = src[1], y = src[2], k = src[3];
        // From here on 255 means no ink, so multiplying by k darkens: c = 255 and m = 128 with k =
        // 128 give red 128 and green 64.
        if (!adobeInverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        dst[x] = Graphics::MakePixel(c * k / 255, m * k / 255, y * k / 255);
    }
}

}  // namespace

// Walks the marker segments up to the first frame header. False means no size was found, and width
// and height are then untouched.
bool PeekJpegSize(const std::uint8_t* data, std::size_t size, int& width, int& height) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    std::size_t at = 2;
    // Guarantees that the marker and the two length bytes after it can be read.
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return false;
        const std::uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return false;  // a scan or the end before any frame
        // Big-endian, and it counts its own two bytes but not the marker.
        const std::size_t length = static_cast<std::size_t>(data[at + 2]) << 8 | data[at + 3];
        // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // conditioning).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Seven bytes cover the length, the precision, the height and the width, the last of
            // which ends at data[at + 8].
            if (length < 7 || at + 2 + length > size) return false;
            height = data[at + 5] << 8 | data[at + 6];
            width = data[at + 7] << 8 | data[at + 8];
            return true;
        }
        // A segment of length 16 at offset 2 leads to offset 20. Even a length of 0 moves on by
        // two, so the loop ends.
        at += 2 + length;
    }
    return false;
}

namespace {
// What a header read by libjpeg says; the blocks per component are set once the first scan is reached.
TJpegHeader HeaderOf(const j_decompress_ptr info) {
    TJpegHeader header;
    header.Width = static_cast<int>(info->image_width);
    header.Height = static_cast<int>(info->image_height);
    header.Components = info->num_components;
    header.Progressive = info->progressive_mode != 0;
    header.Grayscale = info->jpeg_color_space == JCS_GRAYSCALE;
    header.Arithmetic = info->arith_code != 0;
    // What the source still holds after the header, so this must be called before decompression
    // starts to consume it.
    header.ScanBytes = info->src ? info->src->bytes_in_buffer : 0;
    for (int i = 0; i < info->num_components; ++i) {
        const jpeg_component_info& component = info->comp_info[i];
        const std::uint64_t blocks =
            static_cast<std::uint64_t>(component.width_in_blocks) * component.height_in_blocks;
        // Subsampled colour has fewer blocks than brightness; the smallest count gives
        // CheckJpegCanDecode its lowest estimate.
        if (i == 0 || blocks < header.FewestBlocks) header.FewestBlocks = blocks;
    }
    return header;
}
}  // namespace

TJpegHeader ReadJpegHeader(const std::uint8_t* data, std::size_t size) {
    TDecompressor decompressor;
    decompressor.ReadHeader(data, size);
    return HeaderOf(decompressor.Info());
}

void CheckJpegCanDecode(const TJpegHeader& header) {
    Graphics::CheckPixelBudget("JPEG image", header.Width, header.Height);
    const std::uint64_t pixels = static_cast<std::uint64_t>(header.Width) * static_cast<std::uint64_t>(header.Height);
    // Arithmetic coding can spend less than a bit on a block: only the budget bounds it.
    if (header.Arithmetic || pixels <= Graphics::SmallPicturePixels) return;
    // If the smallest component has 187500 blocks, 187500 / 8 = 23437 bytes are needed. The
    // division rounds down, in favour of the file.
    const std::uint64_t needed = header.FewestBlocks / 8;
    if (header.ScanBytes < needed)
        throw Sysutils::EInvalidGraphic("JPEG image of " + std::to_string(header.Width) + " x " +
                                        std::to_string(header.Height) + " pixels cannot come from " +
                                        std::to_string(header.ScanBytes) + " bytes of scan data (at least " +
                                        std::to_string(needed) + ": a bit for every 8 x 8 block)");
}

TPixelImage DecodeJpeg(const std::uint8_t* data, std::size_t size, const TJpegProgress& progress,
                       TJpegWarning* warning) {
    TDecompressor decompressor;
    decompressor.ReadHeader(data, size);
    const j_decompress_ptr info = decompressor.Info();
    // Tested here as well as in the caller, because a decode started ahead can run before the
    // loader has made its own checks.
    if (info->image_width > Graphics::MaxImageSide || info->image_height > Graphics::MaxImageSide)
        throw EJPEG(JERR_IMAGE_TOO_BIG);
    CheckJpegCanDecode(HeaderOf(info));
    const bool cmyk = IsCmyk(info->jpeg_color_space);
    // Has to be set between reading the header and starting. BGRA output matches the pixel layout,
    // with alpha filled in as opaque, so rows need no conversion.
    info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    decompressor.Call([&] { jpeg_start_decompress(info); });

    const int width = static_cast<int>(info->output_width);
    const int height = static_cast<int>(info->output_height);
    // Skipping the fill is possible because each row is written below, and a chunk that falls
    // short throws instead of returning the image.
    TPixelImage image = TPixelImage::Unfilled(width, height);
    // Room for one chunk: 1000 pixels wide takes 1000 * 4 * 16 = 64000 bytes. Empty for other
    // colour spaces, which decode into the image itself.
    std::vector<std::uint8_t> cmykRows(cmyk ? static_cast<std::size_t>(width) * 4 * RowsPerChunk : 0);
    const bool adobeInverted = info->saw_Adobe_marker != 0;
    JSAMPROW rows[RowsPerChunk];
    while (info->output_scanline < info->output_height) {
        const int first = static_cast<int>(info->output_scanline);
        const int count = std::min(RowsPerChunk, height - first);
        for (int i = 0; i < count; ++i)
            rows[i] = cmyk ? cmykRows.data() + static_cast<std::size_t>(i) * width * 4
                           : reinterpret_cast<JSAMPROW>(image.MutableRow(first + i));
        decompressor.Call([&] {
            // jpeg_read_scanlines may deliver fewer rows than asked for, so each turn resumes
            // where the last stopped: with first = 32 and output_scanline = 40, done is 8.
            while (info->output_scanline < static_cast<JDIMENSION>(first + count)) {
                const JDIMENSION done = info->output_scanline - static_cast<JDIMENSION>(first);
                if (jpeg_read_scanlines(info, rows + done, static_cast<JDIMENSION>(count) - done) == 0) break;
            }
        });
        const int rowsDone = static_cast<int>(info->output_scanline);
        if (rowsDone < first + count) throw EJPEG(JERR_INPUT_EOF);
        if (cmyk)
            for (int i = 0; i < count; ++i) ConvertCmykRow(rows[i], image.MutableRow(first + i), width, adobeInverted);
        // Called outside the guarded body, so the callback may throw; the decompressor is then
        // released by its destructor. The rows it reports are already converted.
        if (progress) progress(static_cast<int>(static_cast<long long>(rowsDone) * 100 / height), rowsDone);
    }
    // All rows are in; trouble after the last scan does not spoil the picture.
    decompressor.TryCall([&] { jpeg_finish_decompress(info); });
    // Read after finishing, so that a first warning raised by the trailing data is included.
    if (warning) *warning = decompressor.Warning();
    return image;
}

std::vector<std::uint8_t> EncodeJpeg(const TPixelImage& image, int quality) {
    if (image.Empty()) throw EJPEG(JERR_EMPTY_IMAGE);
    // Declared before the compressor, which writes into it and so must be destroyed first.
    std::vector<std::uint8_t> out;
    TCompressor compressor(out);
    const j_compress_ptr info = compressor.Info();
    const int height = image.Height();
    // Out-of-range values are pulled in: 0 becomes 1 and 150 becomes 100.
    const int clampedQuality = std::clamp(quality, 1, 100);
    compressor.Call([&] {
        info->image_width = static_cast<JDIMENSION>(image.Width());
        info->image_height = static_cast<JDIMENSION>(height);
        info->input_components = 4;
        info->in_color_space = JCS_EXT_BGRA;
        // The defaults depend on in_color_space, so they come after it, and they would overwrite a
        // quality set earlier.
        jpeg_set_defaults(info);
        jpeg_set_quality(info, clampedQuality, TRUE);
        jpeg_start_compress(info, TRUE);
    });
    JSAMPROW rows[RowsPerChunk];
    for (int first = 0; first < height; first += RowsPerChunk) {
        const int count = std::min(RowsPerChunk, height - first);
        // The const_cast is there because libjpeg's row type is not const; compression just reads
        // the rows.
        for (int i = 0; i < count; ++i)
            rows[i] = reinterpret_cast<JSAMPROW>(const_cast<Graphics::TPixel*>(image.Row(first + i)));
        compressor.Call([&] {
            JDIMENSION written = 0;
            while (written < static_cast<JDIMENSION>(count)) {
                const JDIMENSION n =
                    jpeg_write_scanlines(info, rows + written, static_cast<JDIMENSION>(count) - written);
                // No rows taken would make this loop endless, so it is turned into an error.
                if (n == 0) ERREXIT(info, JERR_CANT_SUSPEND);
                written += n;
            }
        });
    }
    // Flushes the remaining bytes through TermDestination; until then out lacks the end of the
    // file.
    compressor.Call([&] { jpeg_finish_compress(info); });
    return out;
}

}  // namespace Jpeg
