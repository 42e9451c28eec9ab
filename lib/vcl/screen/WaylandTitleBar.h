// A Wayland window's own title bar, where the compositor draws no decorations: a subsurface just
// above the window's surface, so that the client area's buffer and pixels stay exactly the form's.
// It shows the caption and a close button, lit under the pointer; a press elsewhere on it is a move.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/screen/WaylandBuffer.h"

struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;
struct wl_compositor;
struct wl_shm;
struct wp_viewport;
struct wp_viewporter;

namespace Screens {

// What a press or release on the bar asks of its window.
enum class TTitleBarAction { None, Move, Close };

class TWaylandTitleBar {
public:
    // `viewporter` may be null: fractional scales are then drawn at 1.
    TWaylandTitleBar(wl_compositor* compositor, wl_subcompositor* subcompositor, wl_shm* shm,
                     wp_viewporter* viewporter, wl_surface* parent, std::string caption);
    ~TWaylandTitleBar();
    TWaylandTitleBar(const TWaylandTitleBar&) = delete;
    TWaylandTitleBar& operator=(const TWaylandTitleBar&) = delete;

    wl_surface* Surface() const { return FSurface; }
    // The client area's width in surface pixels and the scale its buffer is shown at; draws the bar
    // again when either changed.
    void Layout(int width, double scale);
    void SetCaption(const std::string& caption);

    // Pointer positions in the bar's surface pixels.
    void PointerMoved(double x, double y);
    void PointerLeft();
    TTitleBarAction ButtonDown();
    TTitleBarAction ButtonUp();

private:
    void Paint();
    TWaylandBuffer& WritableBuffer(int width, int height);
    double DrawnScale() const;

    wl_shm* FShm;
    wl_surface* FSurface = nullptr;
    wl_subsurface* FSubsurface = nullptr;
    wp_viewport* FViewport = nullptr;
    std::vector<std::unique_ptr<TWaylandBuffer>> FBuffers;
    std::string FCaption;
    int FWidth = 0;
    double FScale = 1;
    int FAppliedBufferScale = 1;
    bool FOverClose = false;
    bool FClosePressed = false;
};

}  // namespace Screens
