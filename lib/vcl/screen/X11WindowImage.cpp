// A window's pixels handed to the X server, through shared memory where the server can read it.
#include "vcl/screen/X11WindowImage.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "vcl/screen/X11Connection.h"
#include "vcl/screen/XcbLibrary.h"

namespace Screen {

namespace {

constexpr int BytesPerPixel = 4;
// A put request's fixed part, in bytes, rounded up.
constexpr std::size_t PutRequestHeader = 32;

void CopyRect(const Graphics::TPixelImage& frame, const Types::TRect& r, Graphics::TPixel* to, int toStride) {
    for (int y = r.Top; y < r.Bottom; ++y)
        std::memcpy(to + static_cast<std::size_t>(y - r.Top) * toStride, frame.Row(y) + r.Left,
                    static_cast<std::size_t>(r.Width()) * BytesPerPixel);
}

}  // namespace

TX11WindowImage::TX11WindowImage(TX11Connection& connection, xcb_window_t window)
    : FConnection(connection), FWindow(window), FShared(connection.SharedMemory()) {
    const TXcbLibrary& xcb = Xcb();
    FGc = xcb.generate_id(connection.Connection());
    const std::uint32_t noExposures = 0;
    xcb.create_gc(connection.Connection(), FGc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

TX11WindowImage::~TX11WindowImage() {
    DropSegment();
    Xcb().free_gc(FConnection.Connection(), FGc);
}

void TX11WindowImage::Put(const Graphics::TPixelImage& frame, const std::vector<Types::TRect>& rects) {
    if (rects.empty()) return;
    if (FShared && (frame.Width() != FWidth || frame.Height() != FHeight)) {
        DropSegment();
        FShared = MakeSegment(frame.Width(), frame.Height());
    }
    if (FShared)
        PutShared(frame, rects);
    else
        PutThroughConnection(frame, rects);
    Xcb().flush(FConnection.Connection());
}

// The segment is a memory file the server maps from its descriptor, filled in with one call (on
// this kind of machine touching fresh pages one by one costs more than copying into them).
bool TX11WindowImage::MakeSegment(int width, int height) {
    const std::size_t bytes = static_cast<std::size_t>(width) * height * BytesPerPixel;
    const int fd = memfd_create("window-image", MFD_CLOEXEC);
    if (fd < 0) return false;
    void* pixels = MAP_FAILED;
    if (ftruncate(fd, static_cast<off_t>(bytes)) == 0)
        pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return false;
    }
    const TXcbLibrary& xcb = Xcb();
    xcb_connection_t* c = FConnection.Connection();
    const std::uint32_t segment = xcb.generate_id(c);
    // The request takes the descriptor over and closes it once sent.
    if (xcb_generic_error_t* error = xcb.request_check(c, xcb.shm_attach_fd_checked(c, segment, fd, 1))) {
        std::free(error);
        munmap(pixels, bytes);
        return false;
    }
    FSegment = segment;
    FPixels = static_cast<Graphics::TPixel*>(pixels);
    FWidth = width;
    FHeight = height;
    return true;
}

void TX11WindowImage::DropSegment() {
    if (!FSegment) return;
    Xcb().shm_detach(FConnection.Connection(), FSegment);
    munmap(FPixels, static_cast<std::size_t>(FWidth) * FHeight * BytesPerPixel);
    FSegment = 0;
    FPixels = nullptr;
    FWidth = FHeight = 0;
    FBusy = false;
}

void TX11WindowImage::PutShared(const Graphics::TPixelImage& frame, const std::vector<Types::TRect>& rects) {
    const TXcbLibrary& xcb = Xcb();
    const std::uint8_t depth = FConnection.DefaultScreen().root_depth;
    for (const Types::TRect& r : rects) {
        CopyRect(frame, r, FPixels + static_cast<std::size_t>(r.Top) * FWidth + r.Left, FWidth);
        FLastPut = static_cast<std::uint16_t>(xcb.shm_put_image(FConnection.Connection(), FWindow, FGc, static_cast<std::uint16_t>(FWidth),
                          static_cast<std::uint16_t>(FHeight), static_cast<std::uint16_t>(r.Left),
                          static_cast<std::uint16_t>(r.Top), static_cast<std::uint16_t>(r.Width()),
                          static_cast<std::uint16_t>(r.Height()), static_cast<std::int16_t>(r.Left),
                          static_cast<std::int16_t>(r.Top), depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                          FSegment, 0).sequence);
    }
    FBusy = true;
}

// Sequence numbers wrap at 16 bits; far fewer requests than half of that lie between a put and
// the events read after it.
bool TX11WindowImage::ReadBy(std::uint16_t sequence) const {
    return !FBusy || static_cast<std::uint16_t>(sequence - FLastPut) < 0x8000;
}

// Bands of whole rows, each within the largest request the server takes.
void TX11WindowImage::PutThroughConnection(const Graphics::TPixelImage& frame,
                                           const std::vector<Types::TRect>& rects) {
    const TXcbLibrary& xcb = Xcb();
    xcb_connection_t* c = FConnection.Connection();
    const std::uint8_t depth = FConnection.DefaultScreen().root_depth;
    const std::size_t maxBytes = static_cast<std::size_t>(xcb.get_maximum_request_length(c)) * 4 - PutRequestHeader;
    for (const Types::TRect& r : rects) {
        const std::size_t rowBytes = static_cast<std::size_t>(r.Width()) * BytesPerPixel;
        const int bandRows = static_cast<int>(std::max<std::size_t>(1, maxBytes / rowBytes));
        for (int top = r.Top; top < r.Bottom; top += bandRows) {
            const Types::TRect band{r.Left, top, r.Right, std::min(r.Bottom, top + bandRows)};
            FBand.resize(static_cast<std::size_t>(band.Width()) * band.Height());
            CopyRect(frame, band, FBand.data(), band.Width());
            xcb.put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, FWindow, FGc, static_cast<std::uint16_t>(band.Width()),
                          static_cast<std::uint16_t>(band.Height()), static_cast<std::int16_t>(band.Left),
                          static_cast<std::int16_t>(band.Top), 0, depth,
                          static_cast<std::uint32_t>(FBand.size() * BytesPerPixel),
                          reinterpret_cast<const std::uint8_t*>(FBand.data()));
        }
    }
}

}  // namespace Screen
