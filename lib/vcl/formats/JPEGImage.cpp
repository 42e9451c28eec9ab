// A JPEG picture: the file's bytes and header shared between copies, decoded once on first draw
// with progress reports, drawn like a bitmap; registered as the "jpeg" and "jpg" picture kinds.
#include "vcl/formats/JPEGImage.h"

#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <atomic>
#include <chrono>
#include <new>
#include <span>
#include <string>
#include <system_error>

#include "rtl/Exception.h"
#include "rtl/Stream.h"
#include "rtl/Worker.h"
#include "vcl/formats/PictureDraw.h"
#include "vcl/graphics/ImageAllocator.h"
#include "vcl/graphics/Picture.h"

namespace Jpeg {

using Graphics::TProgressStage;

// What all copies of one loaded JPEG share.
struct TJPEGImage::TSharedJpeg : Graphics::TGraphicState {
    std::span<const std::uint8_t> Payload() const override { return Bytes; }

    std::vector<std::uint8_t, Graphics::TImageAllocator<std::uint8_t>> Copy;
    // The file's bytes: the copy, or bytes linked into the program, which need none.
    std::span<const std::uint8_t> Bytes;
    TJpegHeader Header;
    Graphics::TPixelImage Image;  // empty until decoded
    TJpegWarning Warning;         // what libjpeg warned of while decoding
    TJpegWarning AheadWarning;    // written by the decode started at load, read once it is done
    bool Decoded = false;
    // The decode started at load, if any, and the rows it has done. Declared last, so that its
    // destruction waits for the worker before anything the worker reads goes away.
    std::atomic<int> AheadRows{0};
    System::TWorker<Graphics::TPixelImage> Ahead;
};

namespace {

const TJpegHeader NoHeader;
const Graphics::TPixelImage NoPixels;

// Below this a picture decodes faster on first draw than a worker thread takes to start.
constexpr long long DecodeAheadPixels = 512 * 512;

// Waits for the decode started at load, reporting the rows it finishes meanwhile; rethrows its EJPEG.
Graphics::TPixelImage AwaitDecode(System::TWorker<Graphics::TPixelImage>& ahead, const std::atomic<int>& rows,
                                  const std::function<void(int rowsDone)>& report) {
    constexpr auto ReportInterval = std::chrono::milliseconds(2);
    int reported = 0;
    while (!ahead.WaitFor(ReportInterval)) {
        const int done = rows.load(std::memory_order_relaxed);
        if (done > reported) {
            reported = done;
            report(done);
        }
    }
    return ahead.Get();
}

}  // namespace

ZAQ_IMPLEMENT_PLAIN(TJPEGImage, Graphics::TSharedGraphic, "Jpeg", nullptr)

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

bool TJPEGImage::ShareState(const Classes::TPersistent* source) { return ShareMember(source, FData, &TJPEGImage::FData); }

std::shared_ptr<const Graphics::TGraphicState> TJPEGImage::LoadedState(std::span<const std::uint8_t>, bool) {
    return FData;
}

void TJPEGImage::TakeLoadedState(const std::shared_ptr<const Graphics::TGraphicState>& state) { TakeMember(state, FData); }

int TJPEGImage::Width() const { return Header().Width; }

int TJPEGImage::Height() const { return Header().Height; }

void TJPEGImage::SetWidth(int value) {
    throw Sysutils::EInvalidGraphicOperation("Cannot set the width of a JPEG image to " + std::to_string(value) +
                                             ": its size comes from the file; assign it to a bitmap to resize it");
}

void TJPEGImage::SetHeight(int value) {
    throw Sysutils::EInvalidGraphicOperation("Cannot set the height of a JPEG image to " + std::to_string(value) +
                                             ": its size comes from the file; assign it to a bitmap to resize it");
}

void TJPEGImage::Draw(Graphics::TCanvas& canvas, const Types::TRect& rect) {
    if (Empty() || rect.IsEmpty()) return;
    Graphics::DrawPicturePixels(canvas, rect, Pixels(), Graphics::TPictureDrawMode::Opaque);
}

bool TJPEGImage::RecognizesFile(std::span<const std::uint8_t> head) const {
    return head.size() >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}

void TJPEGImage::LoadFromStream(Classes::TStream& stream) {
    std::vector<std::uint8_t> copy;
    const std::span<const std::uint8_t> bytes = stream.ReadView(stream.Remaining(), copy);
    std::shared_ptr<TSharedJpeg> data;
    if (!bytes.empty()) {
        data = std::make_shared<TSharedJpeg>();
        const bool linked = stream.LendsLinkedBytes();
        if (!linked) data->Copy.assign(bytes.begin(), bytes.end());
        data->Bytes = linked ? bytes : std::span<const std::uint8_t>(data->Copy);
        // Bytes that stay put can be decoding while libjpeg reads the header here; the decoder
        // checks the size on its own.
        int width = 0, height = 0;
        if (linked && PeekJpegSize(bytes.data(), bytes.size(), width, height))
            StartDecodeAhead(*data, static_cast<long long>(width) * height);
        data->Header = ReadJpegHeader(bytes.data(), bytes.size());
        // Refused now rather than at the first draw, before any pixel memory is asked for.
        if (data->Header.Width > Graphics::MaxImageSide || data->Header.Height > Graphics::MaxImageSide)
            throw EJPEG(JERR_IMAGE_TOO_BIG);
        CheckJpegCanDecode(data->Header);
        if (!data->Ahead.Valid())
            StartDecodeAhead(*data, static_cast<long long>(data->Header.Width) * data->Header.Height);
    }
    FData = std::move(data);
    Changed();
}

void TJPEGImage::SaveToStream(Classes::TStream& stream) const {
    if (FData) stream.WriteBuffer(FData->Bytes.data(), static_cast<std::int64_t>(FData->Bytes.size()));
}

const TJpegHeader& TJPEGImage::Header() const { return FData ? FData->Header : NoHeader; }

const Graphics::TPixelImage& TJPEGImage::Pixels() {
    if (!FData) return NoPixels;
    Decode();
    // A progress handler may have emptied this image meanwhile.
    return FData ? FData->Image : NoPixels;
}

bool TJPEGImage::IsDecoded() const { return FData && FData->Decoded; }

const TJpegWarning& TJPEGImage::Warning() const {
    static const TJpegWarning none;
    return FData && FData->Decoded ? FData->Warning : none;
}

void TJPEGImage::StartDecodeAhead(TSharedJpeg& data, long long pixels) {
    if (pixels < DecodeAheadPixels) return;
    // Beside the thread loading the picture, which goes on reading.
    try {
        data.Ahead = System::TWorker<Graphics::TPixelImage>(
            [&data] {
                return DecodeJpeg(
                    data.Bytes.data(), data.Bytes.size(),
                    [&data](int, int rowsDone) { data.AheadRows.store(rowsDone, std::memory_order_relaxed); },
                    &data.AheadWarning);
            },
            System::TWorkerStart::BesideCreator);
    } catch (const std::system_error&) {
        // No thread to spare: the first draw decodes, as for a small picture.
    }
}

void TJPEGImage::Decode() {
    // The state is held here too, so an Assign from a progress handler cannot free it mid-decode.
    const std::shared_ptr<TSharedJpeg> data = FData;
    if (data->Decoded) return;
    const int width = data->Header.Width;
    const Types::TRect whole = Types::Rect(0, 0, width, data->Header.Height);
    Progress(TProgressStage::psStarting, 0, false, whole, "");
    const int height = data->Header.Height;
    const std::function<void(int)> report = [&](int rowsDone) {
        // The final 100 % is reported once, as the end.
        if (rowsDone < height)
            Progress(TProgressStage::psRunning, static_cast<std::uint8_t>(rowsDone * 100LL / height), false,
                     Types::Rect(0, 0, width, rowsDone), "");
    };
    try {
        if (data->Ahead.Valid()) {
            data->Image = AwaitDecode(data->Ahead, data->AheadRows, report);
            data->Warning = data->AheadWarning;
        } else {
            data->Image = DecodeJpeg(
                data->Bytes.data(), data->Bytes.size(), [&](int, int rowsDone) { report(rowsDone); }, &data->Warning);
        }
    } catch (const std::bad_alloc&) {
        throw Sysutils::EOutOfMemory("Out of memory decoding a JPEG image of " + std::to_string(width) + " x " +
                                     std::to_string(height) + " pixels");
    }
    data->Decoded = true;
    // A picture whose data ended early or was corrupt is shown; the end of its decode says why.
    Progress(TProgressStage::psEnding, 100, true, whole, data->Warning.Text);
}

void TJPEGImage::RegisterFileFormats() {
    Graphics::TPicture::RegisterFileFormat("jpeg", "JPEG Image File", &TJPEGImage::StaticClass());
    Graphics::TPicture::RegisterFileFormat("jpg", "JPEG Image File", &TJPEGImage::StaticClass());
}

}  // namespace Jpeg
