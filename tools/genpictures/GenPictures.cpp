// Paints every picture the demo, the gallery and the component use, procedurally and deterministically,
// and writes them:
//   genpictures OUTPUT_DIR [PALETTE_BITMAP_DIR]
//   genpictures --gallery OUTPUT_DIR
// OUTPUT_DIR receives P1..P6, G1..G3 and MAINICON.ico; TZAQBUTTON.bmp goes to PALETTE_BITMAP_DIR
// (OUTPUT_DIR when omitted). With --gallery it receives the gallery's pictures instead.
#include "ButtonFacePainter.h"
#include "CreeperPainter.h"
#include "FlowerVasePainter.h"
#include "GalleryPainter.h"
#include "GlyphPainter.h"
#include "IconPainter.h"
#include "ImageWriter.h"
#include "LightBurstPainter.h"
#include "LighthousePainter.h"
#include "PaletteBitmapPainter.h"
#include "PhotoFinish.h"
#include "StoneWallPainter.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

// Target sizes for the JPEG files; the quality closest to each is picked.
constexpr size_t kWallJpegBytes = 204800;
constexpr size_t kBurstJpegBytes = 8192;

// Saves before printing, so a size is reported only for a file that was written; a failed save
// throws through to main.
void write(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes)
{
    imagewriter::save(dir + "/" + name, bytes);
    std::printf("%-16s %8zu bytes\n", name.c_str(), bytes.size());
}

void writeJpeg(const std::string& dir, const std::string& name, const Canvas& canvas, size_t target)
{
    int quality = 0;
    // The canvas is encoded once for each quality tried, which makes this far more work than a
    // single encoding.
    std::vector<uint8_t> bytes = imagewriter::jpegNearSize(canvas, target, &quality);
    write(dir, name, bytes);
    // The empty name is padded to the same 16 columns, so the quality lines up under the size.
    std::printf("%-16s quality %d\n", "", quality);
}

Canvas paintCreeperWall()
{
    // The later steps all work on this one canvas in place, so their order shows in the result:
    // the vignette and the grain also act on the creepers painted before them.
    Canvas wall = paintStoneWall(1000, 736, 1234);
    paintCreepers(wall, 77);
    addVignette(wall, 0.30f);
    addGrain(wall, 0.012f, 4321);
    return wall;
}

void writeGalleryPictures(const std::string& out)
{
    // Takes the colour and alpha from the same picture, so their sizes and row order agree as
    // imagewriter::bmp32 needs.
    auto bmp32 = [](const RgbaPicture& p) { return imagewriter::bmp32(p.color, p.alpha); };
    write(out, "Frame.bmp", bmp32(paintSliceFrame()));
    write(out, "Glass.bmp", bmp32(paintGlassPill()));
    // hueColor turns 0.58 into about (0, 0.52, 1), and the 0.10 of the next disc into (1, 0.6, 0).
    write(out, "DiscBlue.bmp", bmp32(paintDisc(40, 0.58f)));
    write(out, "DiscAmber.bmp", bmp32(paintDisc(40, 0.10f)));
    write(out, "Emblem.bmp", bmp32(paintEmblem()));
    // The leaf has no alpha channel; its key colour marks the background, so 24 bits are enough.
    write(out, "Leaf.bmp", imagewriter::bmp24(paintKeyedLeaf()));
}

} // namespace

int main(int argc, char** argv)
{
    // Tested before the general form, which would take "--gallery" for the output directory. It
    // applies only with exactly one directory after it.
    if (argc == 3 && std::string(argv[1]) == "--gallery") {
        try {
            writeGalleryPictures(argv[2]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "genpictures: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    // Exit status 2 means wrong usage; 1 means that painting or writing failed.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [PALETTE_BITMAP_DIR]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const std::string paletteDir = argc > 2 ? argv[2] : out;
    // One handler covers the whole run: the first exception ends it, and the files written up to
    // then stay on disk.
    try {
        writeJpeg(out, "P1.jpg", paintCreeperWall(), kWallJpegBytes);
        writeJpeg(out, "P2.jpg", paintLightBurst(200, 200, 42), kBurstJpegBytes);
        write(out, "P3.bmp", imagewriter::bmp24(paintFlowerVase(356, 499, 303)));
        write(out, "P4.bmp", imagewriter::bmp24(paintLighthouse(356, 499, 404)));
        write(out, "P5.bmp", imagewriter::bmp24(paintButtonFace(55, 36, false)));
        write(out, "P6.bmp", imagewriter::bmp24(paintButtonFace(55, 36, true)));
        // The depth decides how many palette entries are written, so it has to suit the palette
        // the glyph was painted with: 8 bits for 256 entries here, 4 bits for the 16 of G3.
        write(out, "G1.bmp", imagewriter::bmpIndexed(paintCheckGlyph(), 8));
        write(out, "G2.bmp", imagewriter::bmp24(paintKnob(100, 98)));
        write(out, "G3.bmp", imagewriter::bmpIndexed(paintBrushGlyph(), 4));
        // Kept in a variable because the encoder needs both the image and its transparency mask.
        IconImage icon = paintIcon();
        write(out, "MAINICON.ico", imagewriter::icon16(icon.image, icon.transparent));
        write(paletteDir, "TZAQBUTTON.bmp", imagewriter::bmpIndexed(paintPaletteBitmap(), 8));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "genpictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
