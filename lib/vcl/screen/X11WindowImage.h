// Hands a window's changed pixels to the X server. On a local server they go through a shared-memory
// segment the server reads itself, so presenting costs a copy of the changed rectangles and one small
// request each; elsewhere they travel in image requests over the connection.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include <xcb/xcb.h>

#include "rtl/Rect.h"
#include "vcl/graphics/PixelImage.h"
#include "vcl/screen/X11Segment.h"

namespace Screens {

class TX11Connection;

class TX11WindowImage {
public:
    // Starts making a segment of the window's size on a thread of its own: the program reads its
    // form and decodes its pictures meanwhile, and the first frame finds it ready.
    TX11WindowImage(TX11Connection& connection, xcb_window_t window, int width, int height);
    ~TX11WindowImage();
    TX11WindowImage(const TX11WindowImage&) = delete;
    TX11WindowImage& operator=(const TX11WindowImage&) = delete;

    // Copies the rectangles (inside the frame) of `frame` to the window and flushes the connection.
    // Until the server has carried the request out it may still read the segment: the caller
    // makes sure it has (ReadBy) before the next Put.
    void Put(const Graphics::TPixelImage& frame, const std::vector<Types::TRect>& rects);
    // Whether the window's pixels as last put are kept here (in the shared segment), so that the
    // caller need not keep the frame to show it again.
    bool HoldsFrame() const { return FShared && FSegment != nullptr; }
    // Shows a rectangle of what was last put again: from the segment where it holds the frame,
    // otherwise from `shown`, the frame the caller kept.
    void ShowAgain(const Types::TRect& rect, const Graphics::TPixelImage& shown);

    // Whether the server had carried out the last Put by the time it sent something bearing this
    // sequence number (every event and reply carries the last request the server took on).
    bool ReadBy(std::uint16_t sequence) const;
    bool Busy() const { return FBusy; }
    void Completed() { FBusy = false; }

private:
    // A segment of the frame's size, or null where shared memory cannot be had.
    TX11Segment* SegmentFor(int width, int height);
    void PutShared(TX11Segment& segment, const Graphics::TPixelImage& frame, const std::vector<Types::TRect>& rects);
    void PutFromSegment(TX11Segment& segment, const Types::TRect& r);
    void PutThroughConnection(const Graphics::TPixelImage& frame, const std::vector<Types::TRect>& rects);

    TX11Connection& FConnection;
    xcb_window_t FWindow;
    xcb_gcontext_t FGc = 0;
    bool FShared;                    // false once shared memory proved unusable for this window
    std::future<std::unique_ptr<TX11Segment>> FPrepared;
    std::unique_ptr<TX11Segment> FSegment;
    bool FSegmentFilled = false;     // the segment holds the whole frame, not only the rectangles put since it was made
    bool FBusy = false;
    std::uint16_t FLastPut = 0;      // the last put's sequence number, its low 16 bits as events carry it
    std::vector<Graphics::TPixel> FBand;  // one request's rows, without shared memory
};

}  // namespace Screens
