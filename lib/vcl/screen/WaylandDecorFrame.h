// A Wayland window's surface as a libdecor frame: libdecor makes its xdg toplevel and draws the
// decorations the desktop's plugin draws (GNOME's look), around the surface's own content, whose
// buffer stays the form's. It tells the window when it may show a buffer and when it is closed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rtl/Rect.h"

struct libdecor;
struct libdecor_configuration;
struct libdecor_frame;
struct wl_surface;
struct xdg_surface;
struct xdg_toplevel;

namespace Screens {

struct TDecorFunctions;

class TWaylandDecorFrame {
public:
    struct TEvents {
        std::function<void()> Configured;  // a buffer may now be committed
        std::function<void()> Closed;      // the decoration's close, or the compositor's
    };
    TWaylandDecorFrame(const TDecorFunctions& functions, libdecor* context, wl_surface* surface,
                       const std::string& title, const char* appId, TEvents events);
    ~TWaylandDecorFrame();
    TWaylandDecorFrame(const TWaylandDecorFrame&) = delete;
    TWaylandDecorFrame& operator=(const TWaylandDecorFrame&) = delete;

    void Map();
    void SetTitle(const std::string& title);
    // A form of fixed size: neither resized nor made full-screen, its content that size.
    void SetFixedContentSize(int width, int height);
    void DisallowMinimizing();
    // The content's size in surface pixels; a change after the first configure is committed at once.
    void SetContentSize(Types::TSize size);
    xdg_toplevel* Toplevel() const;
    xdg_surface* XdgSurface() const;
    // A point of the content's surface in the frame's window geometry, which popups are placed in.
    Types::TPoint InGeometry(Types::TPoint point) const;
    void SetParent(TWaylandDecorFrame* parent);

private:
    static void Configure(libdecor_frame* frame, libdecor_configuration* configuration, void* data);
    static void Close(libdecor_frame* frame, void* data);
    static void Commit(libdecor_frame* frame, void* data);
    void CommitState(libdecor_configuration* configuration);

    const TDecorFunctions& F;
    libdecor_frame* FFrame = nullptr;
    wl_surface* FSurface;
    TEvents FEvents;
    Types::TSize FContentSize;
    bool FConfigured = false;
};

}  // namespace Screens
