// File encoders. BMP/ICO are written by hand (little-endian fields); JPEG goes through libjpeg.
#include "ImageWriter.h"

#include <cmath>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>

namespace imagewriter {
namespace {

// Writes only the low 16 bits, low byte first: 0x1234 becomes 34 12.
void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// BMP rows are padded to a multiple of four bytes. A row of 55 pixels at 24 bits holds 165 bytes
// and takes 168: (1320 + 31) / 32 is 42, times 4.
int rowBytes(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

// These fields take 14 bytes; with the 40 of the info header they make the 54 that callers add up
// for fileSize and pixelOffset.
void putFileHeader(std::vector<uint8_t>& out, uint32_t fileSize, uint32_t pixelOffset)
{
    out.push_back('B');
    out.push_back('M');
    put32(out, fileSize);
    put32(out, 0);
    put32(out, pixelOffset);
}

void putInfoHeader(std::vector<uint8_t>& out, int width, int height, int bitsPerPixel, uint32_t imageSize)
{
    put32(out, 40);
    put32(out, static_cast<uint32_t>(width));
    // A positive height declares the rows as stored from the bottom up, which is why the row loops
    // in the encoders run from the last row to the first.
    put32(out, static_cast<uint32_t>(height));
    put16(out, 1);
    put16(out, static_cast<uint32_t>(bitsPerPixel));
    put32(out, 0); // BI_RGB
    put32(out, imageSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0); // colours used: all of them
    put32(out, 0);
}

// Entries are stored as blue, green, red and a zero byte. A shorter palette is filled up with
// black, so the table always has the length the caller counted in its offsets.
void putPalette(std::vector<uint8_t>& out, const Palette& palette, int entries)
{
    for (int i = 0; i < entries; ++i) {
        Palette::Entry e = i < palette.size() ? palette[i] : Palette::Entry{0, 0, 0};
        out.push_back(e[2]);
        out.push_back(e[1]);
        out.push_back(e[0]);
        out.push_back(0);
    }
}

// Packs indexed rows bottom-up at 1, 4 or 8 bits per pixel.
void putIndexedRows(std::vector<uint8_t>& out, int width, int height, int bitsPerPixel,
                    const std::vector<uint8_t>& values)
{
    const int stride = rowBytes(width, bitsPerPixel);
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            int bitPos = x * bitsPerPixel;
            // The leftmost pixel takes the highest bits of its byte: at 4 bits, x = 0 shifts by 4
            // and x = 1 by 0; at 1 bit, x = 0 shifts by 7.
            int shift = 8 - bitsPerPixel - (bitPos % 8);
            // Values are ORed into a zeroed row, so each must fit in bitsPerPixel bits or it would
            // alter its neighbour.
            row[bitPos / 8] |= static_cast<uint8_t>(values[static_cast<size_t>(y) * width + x] << shift);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

} // namespace

std::vector<uint8_t> bmp24(const Canvas& canvas)
{
    const int w = canvas.width(), h = canvas.height();
    const int stride = rowBytes(w, 24);
    // Counts the row padding too, and must match the bytes appended below.
    const uint32_t imageSize = static_cast<uint32_t>(stride * h);
    std::vector<uint8_t> rgb = canvas.toBytes();
    std::vector<uint8_t> out;
    putFileHeader(out, 54 + imageSize, 54);
    putInfoHeader(out, w, h, 24, imageSize);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
        for (int pad = w * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> bmp32(const Canvas& canvas, const std::vector<float>& alpha)
{
    const int w = canvas.width(), h = canvas.height();
    // Rows of four-byte pixels are already aligned, so no padding is needed here.
    const uint32_t imageSize = static_cast<uint32_t>(w * h * 4);
    std::vector<uint8_t> rgb = canvas.toBytes();
    std::vector<uint8_t> out;
    putFileHeader(out, 54 + imageSize, 54);
    putInfoHeader(out, w, h, 32, imageSize);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            out.push_back(rgb[i * 3 + 2]);
            out.push_back(rgb[i * 3 + 1]);
            out.push_back(rgb[i * 3]);
            // Alpha is rounded, not cut off: 0.5 becomes 127.5 and is stored as 128. The colour
            // bytes are written as they are, not multiplied by alpha.
            out.push_back(static_cast<uint8_t>(std::lround(clamp01(alpha[i]) * 255)));
        }
    return out;
}

std::vector<uint8_t> bmpIndexed(const IndexedImage& image, int bitsPerPixel)
{
    const int entries = 1 << bitsPerPixel;
    const uint32_t imageSize = static_cast<uint32_t>(rowBytes(image.width, bitsPerPixel) * image.height);
    // Pixels start after both headers and the palette: 54 + 1024 = 1078 at 8 bits, 54 + 64 = 118
    // at 4 bits.
    const uint32_t offset = 54 + entries * 4;
    std::vector<uint8_t> out;
    putFileHeader(out, offset + imageSize, offset);
    putInfoHeader(out, image.width, image.height, bitsPerPixel, imageSize);
    putPalette(out, image.palette, entries);
    putIndexedRows(out, image.width, image.height, bitsPerPixel, image.pixels);
    return out;
}

std::vector<uint8_t> icon16(const IndexedImage& image, const std::vector<bool>& transparent)
{
    const int w = image.width, h = image.height;
    const uint32_t xorSize = static_cast<uint32_t>(rowBytes(w, 4) * h);
    const uint32_t andSize = static_cast<uint32_t>(rowBytes(w, 1) * h);
    // The info header, 16 palette entries and both masks. A 32 x 32 icon has 512 bytes of colour
    // and 128 of mask, 744 in all.
    const uint32_t resSize = 40 + 16 * 4 + xorSize + andSize;

    std::vector<uint8_t> out;
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, 1); // one image
    // Width and height get one byte each, so 256 wraps to 0, which is how the ICO format writes
    // 256.
    out.push_back(static_cast<uint8_t>(w));
    out.push_back(static_cast<uint8_t>(h));
    out.push_back(16);
    out.push_back(0);
    put16(out, 1);
    put16(out, 4);
    put32(out, resSize);
    // The image follows the 6-byte header and its single 16-byte directory entry, so it starts at
    // 22.
    put32(out, 6 + 16);

    putInfoHeader(out, w, h * 2, 4, xorSize + andSize); // height covers XOR and AND masks
    putPalette(out, image.palette, 16);
    // Transparent pixels are black in the XOR image so screen AND/XOR leaves the background untouched.
    std::vector<uint8_t> colours = image.pixels;
    std::vector<uint8_t> mask(colours.size());
    // A set mask bit keeps the background. Transparent pixels are given index 0, so entry 0 of the
    // palette must be black.
    for (size_t i = 0; i < colours.size(); ++i) {
        mask[i] = transparent[i] ? 1 : 0;
        if (transparent[i])
            colours[i] = 0;
    }
    putIndexedRows(out, w, h, 4, colours);
    putIndexedRows(out, w, h, 1, mask);
    return out;
}

std::vector<uint8_t> jpeg(const Canvas& canvas, int quality)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // Set before the compressor is created, since creation can already report errors. The standard
    // handler prints a fatal error and exits the process; it does not throw.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and may replace it as it grows, so pointer and size are final
    // only after jpeg_finish_compress. Freeing it is left to this function.
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = static_cast<JDIMENSION>(canvas.width());
    cinfo.image_height = static_cast<JDIMENSION>(canvas.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs the input colour space set above, and must come before the quality and density
    // settings, which it would otherwise reset.
    jpeg_set_defaults(&cinfo); // JFIF 1.01, YCbCr, 2x2/1x1/1x1 sampling
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.density_unit = 1;
    cinfo.X_density = 72;
    cinfo.Y_density = 72;

    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> rgb = canvas.toBytes();
    const size_t stride = static_cast<size_t>(canvas.width()) * 3;
    // jpeg_write_scanlines advances next_scanline itself, which is what ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[cinfo.next_scanline * stride];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    // Destroying the compressor does not release the output buffer, so it can still be copied
    // here.
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

std::vector<uint8_t> jpegNearSize(const Canvas& canvas, size_t targetBytes, int* chosenQuality)
{
    std::vector<uint8_t> best;
    int bestQuality = 0;
    // Encodes at all 69 qualities and measures the real sizes, so it does not rely on size rising
    // steadily with quality.
    for (int q = 30; q <= 98; ++q) {
        std::vector<uint8_t> data = jpeg(canvas, q);
        auto miss = [&](const std::vector<uint8_t>& d) {
            // Sizes are unsigned, so the smaller is always subtracted from the larger to avoid
            // wrapping round.
            return d.size() > targetBytes ? d.size() - targetBytes : targetBytes - d.size();
        };
        // The first encoding is taken unconditionally. After that only a strictly closer one wins,
        // so a tie keeps the lower quality.
        if (best.empty() || miss(data) < miss(best)) {
            best = std::move(data);
            bestQuality = q;
        }
    }
    // Callers that don't need the quality may pass null.
    if (chosenQuality)
        *chosenQuality = bestQuality;
    return best;
}

void save(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    size_t written = std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Closed before the count is checked, so the throw below doesn't leave the file open.
    std::fclose(f);
    if (written != bytes.size())
        throw std::runtime_error("short write on " + path);
}

} // namespace imagewriter
