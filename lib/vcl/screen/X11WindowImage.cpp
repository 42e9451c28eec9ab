// A window's pixels handed to the X server, through shared memory where the server can read it.
#include "vcl/screen/X11WindowImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "vcl/screen/X11Connection.h"
#include "vcl/screen/XcbLibrary.h"

namespace Screens {

namespace {

// Puts rectangles of a frame on an X window by one of two routes. Put asks SegmentFor for a
// segment of the frame's size; with one, PutShared copies the pixels there for the server to read,
// and without one PutThroughConnection sends them inside the requests. FBusy and FLastPut record
// the last put from the segment, and the caller has to ask ReadBy before overwriting pixels the
// server may still read. ShowAgain repeats a part without a new frame.
constexpr int BytesPerPixel = 4;
// A put request's fixed part, in bytes, rounded up.
constexpr std::size_t PutRequestHeader = 32;

// `to` is where the rectangle's top left pixel lands, and toStride counts pixels, not bytes. A
// rectangle {10, 20, 30, 25} copies 5 rows of 80 bytes.
void CopyRect(const Graphics::TPixelImage& frame, const Types::TRect& r, Graphics::TPixel* to, int toStride) {
    for (int y = r.Top; y < r.Bottom; ++y)
        std::memcpy(to + static_cast<std::size_t>(y - r.Top) * toStride, frame.Row(y) + r.Left,
                    static_cast<std::size_t>(r.Width()) * BytesPerPixel);
}

}  // namespace

TX11WindowImage::TX11WindowImage(TX11Connection& connection, xcb_window_t window, int width, int height)
    : FConnection(connection), FWindow(window), FShared(connection.SharedMemory()) {
    const TXcbLibrary& xcb = Xcb();
    FGc = xcb.generate_id(connection.Connection());
    const std::uint32_t noExposures = 0;
    xcb.create_gc(connection.Connection(), FGc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    if (FShared && width > 0 && height > 0)
        FPrepared = std::async(std::launch::async, [&connection, width, height] {
            return TX11Segment::Make(connection, width, height);
        });
}

TX11WindowImage::~TX11WindowImage() {
    // Waits for the preparing thread, which still uses the connection; a segment it made is
    // dropped here and so detached and unmapped.
    if (FPrepared.valid()) FPrepared.get();
    FSegment.reset();
    Xcb().free_gc(FConnection.Connection(), FGc);
}

void TX11WindowImage::Put(const Graphics::TPixelImage& frame, const std::vector<Types::TRect>& rects) {
    if (rects.empty()) return;
    if (TX11Segment* segment = SegmentFor(frame.Width(), frame.Height()))
        PutShared(*segment, frame, rects);
    else
        PutThroughConnection(frame, rects);
    Xcb().flush(FConnection.Connection());
}

// Takes over the prepared segment, waiting for it if need be, and replaces it when the frame's
// size differs. Where the prepared one came back null, one more attempt is made here.
TX11Segment* TX11WindowImage::SegmentFor(int width, int height) {
    if (FPrepared.valid()) {
        FSegment = FPrepared.get();
        FSegmentFilled = false;
    }
    if (FShared && (!FSegment || FSegment->Width() != width || FSegment->Height() != height)) {
        FSegment.reset();
        FSegment = TX11Segment::Make(FConnection, width, height);
        FSegmentFilled = false;
    }
    // A failure here is final: with FShared false no later call tries again, and later puts go
    // through the connection.
    FShared = FSegment != nullptr;
    return FSegment.get();
}

void TX11WindowImage::PutShared(TX11Segment& segment, const Graphics::TPixelImage& frame,
                                const std::vector<Types::TRect>& rects) {
    // A new segment takes the whole frame once, so that it can show any part of it again.
    if (!FSegmentFilled) {
        const Types::TRect whole{0, 0, frame.Width(), frame.Height()};
        CopyRect(frame, whole, segment.Row(0), segment.Width());
        FSegmentFilled = true;
    } else {
        for (const Types::TRect& r : rects) CopyRect(frame, r, segment.Row(r.Top) + r.Left, segment.Width());
    }
    for (const Types::TRect& r : rects) PutFromSegment(segment, r);
    FBusy = true;
}

void TX11WindowImage::PutFromSegment(TX11Segment& segment, const Types::TRect& r) {
    const std::uint8_t depth = FConnection.DefaultScreen().root_depth;
    // The 0 before the segment's id asks for no completion event; ReadBy works from the sequence
    // number kept here instead.
    FLastPut = static_cast<std::uint16_t>(
        Xcb().shm_put_image(FConnection.Connection(), FWindow, FGc, static_cast<std::uint16_t>(segment.Width()),
                            static_cast<std::uint16_t>(segment.Height()), static_cast<std::uint16_t>(r.Left),
                            static_cast<std::uint16_t>(r.Top), static_cast<std::uint16_t>(r.Width()),
                            static_cast<std::uint16_t>(r.Height()), static_cast<std::int16_t>(r.Left),
                            static_cast<std::int16_t>(r.Top), depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment.Id(), 0)
            .sequence);
}

void TX11WindowImage::ShowAgain(const Types::TRect& rect, const Graphics::TPixelImage& shown) {
    if (!HoldsFrame()) return Put(shown, {rect});
    PutFromSegment(*FSegment, rect);
    // The server reads the segment once more, so the next Put has to wait for this request too.
    FBusy = true;
    Xcb().flush(FConnection.Connection());
}

// Sequence numbers wrap at 16 bits; far fewer requests than half of that lie between a put and
// the events read after it.
bool TX11WindowImage::ReadBy(std::uint16_t sequence) const {
    // The cast brings the difference back to 16 bits: after put 65530, sequence 4 gives 10, so the
    // put is done; sequence 65529 gives 65535, so it is not.
    return !FBusy || static_cast<std::uint16_t>(sequence - FLastPut) < 0x8000;
}

// Bands of whole rows, each within the largest request the server takes.
void TX11WindowImage::PutThroughConnection(const Graphics::TPixelImage& frame,
                                           const std::vector<Types::TRect>& rects) {
    const TXcbLibrary& xcb = Xcb();
    xcb_connection_t* c = FConnection.Connection();
    const std::uint8_t depth = FConnection.DefaultScreen().root_depth;
    // The limit comes in units of four bytes. With 65535 units, 262108 bytes remain for pixels,
    // which is 65 rows of a rectangle 1000 pixels wide.
    const std::size_t maxBytes = static_cast<std::size_t>(xcb.get_maximum_request_length(c)) * 4 - PutRequestHeader;
    for (const Types::TRect& r : rects) {
        const std::size_t rowBytes = static_cast<std::size_t>(r.Width()) * BytesPerPixel;
        // At least one row, or the loop below would not advance.
        const int bandRows = static_cast<int>(std::max<std::size_t>(1, maxBytes / rowBytes));
        for (int top = r.Top; top < r.Bottom; top += bandRows) {
            const Types::TRect band{r.Left, top, r.Right, std::min(r.Bottom, top + bandRows)};
            FBand.resize(static_cast<std::size_t>(band.Width()) * band.Height());
            CopyRect(frame, band, FBand.data(), band.Width());
            // The request carries its own pixels, so FBusy is not set on this route.
            xcb.put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, FWindow, FGc, static_cast<std::uint16_t>(band.Width()),
                          static_cast<std::uint16_t>(band.Height()), static_cast<std::int16_t>(band.Left),
                          static_cast<std::int16_t>(band.Top), 0, depth,
                          static_cast<std::uint32_t>(FBand.size() * BytesPerPixel),
                          reinterpret_cast<const std::uint8_t*>(FBand.data()));
        }
    }
}

}  // namespace Screens
