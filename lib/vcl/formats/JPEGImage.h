// A JPEG picture: keeps the file's bytes and header, delivers the pixels on first use, and shares
// bytes, header and decoded pixels between all copies made by Assign. A large picture starts
// decoding on a worker thread as soon as it is loaded, so that its first draw finds it decoded (or
// waits for the rest); its progress is still reported on the drawing thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vcl/formats/JpegCodec.h"
#include "vcl/graphics/SharedGraphic.h"

namespace Jpeg {

/// A JPEG picture: its header read when loaded, its pixels decoded once on first draw and shared by copies.
class TJPEGImage : public Graphics::TSharedGraphic {
    ZAQ_DECLARE_CLASS(TJPEGImage)
public:
    // Adds the kind to the picture registry; the class library's start-up calls it (once).
    static void RegisterFileFormats();
    TJPEGImage();
    ~TJPEGImage() override;

    bool Empty() const override { return FData == nullptr; }
    // From the header: known as soon as the file is loaded, without decoding.
    int Width() const override;
    int Height() const override;
    // A JPEG is not resized in place: both raise EInvalidGraphicOperation.
    void SetWidth(int value) override;
    void SetHeight(int value) override;

    // Decodes first when needed, then draws the pixels scaled into rect. Transparent has no effect:
    // a JPEG has no transparent parts.
    void Draw(Graphics::TCanvas& canvas, const Types::TRect& rect) override;

    // Reads the rest of the stream as one JPEG file and checks its header (EJPEG when it is bad);
    // no bytes at all make an empty image.
    bool RecognizesFile(std::span<const std::uint8_t> head) const override;
    void LoadFromStream(Classes::TStream& stream) override;
    // The bytes that were loaded, unchanged.
    void SaveToStream(Classes::TStream& stream) const override;

    const TJpegHeader& Header() const;
    // The decoded pixels, decoding first when needed (with progress reports).
    const Graphics::TPixelImage& Pixels();
    bool IsDecoded() const;
    // Once decoded: libjpeg's first warning (data that ended early or was corrupt; the picture is
    // whole, with what could not be read grey), also given as the message of the ending progress
    // report. Code 0 for a sound file or before decoding.
    const TJpegWarning& Warning() const;

    std::shared_ptr<const Graphics::TGraphicState> LoadedState(std::span<const std::uint8_t> payload,
                                                               bool linked) override;
    void TakeLoadedState(const std::shared_ptr<const Graphics::TGraphicState>& state) override;

protected:
    // Another JPEG image: shares its state, so nothing is copied and a decode by either is done for
    // both.
    bool ShareState(const Classes::TPersistent* source) override;

private:
    struct TSharedJpeg;

    void Decode();
    static void StartDecodeAhead(TSharedJpeg& data, long long pixels);

    std::shared_ptr<TSharedJpeg> FData;
};

}  // namespace Jpeg
