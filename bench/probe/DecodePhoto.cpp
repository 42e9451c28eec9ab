// Decodes one JPEG file, says so on standard output and exits: the reference for the demo's start-up.
#include <cstdio>

#include "rtl/Stream.h"
#include "vcl/formats/JpegCodec.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const auto bytes = Classes::ReadWholeFile(argv[1]);
    const Graphics::TPixelImage image = Jpeg::DecodeJpeg(bytes.data(), bytes.size());
    std::fputs("decoded\n", stdout);
    std::fflush(stdout);
    return image.Width() > 0 ? 0 : 1;
}
