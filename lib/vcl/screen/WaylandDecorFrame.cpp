// A Wayland window's surface as a libdecor frame.
#include "vcl/screen/WaylandDecorFrame.h"

#include "vcl/screen/DecorLibrary.h"

namespace Screens {

// Wraps one libdecor frame around a surface that is committed here but not destroyed, calling
// libdecor through a function table held by reference, which must outlive the frame. Libdecor
// calls back with this object as its data: a configure commits the content size, marks the frame
// configured and only then tells the window it may draw. Size changes before that are just stored,
// and the first configure carries the latest one.
TWaylandDecorFrame::TWaylandDecorFrame(const TDecorFunctions& functions, libdecor* context, wl_surface* surface,
                                       const std::string& title, const char* appId, TEvents events)
    : F(functions), FSurface(surface), FEvents(std::move(events)) {
    // Static because libdecor keeps the pointer to this table for the frame's life.
    static libdecor_frame_interface frameInterface = {&TWaylandDecorFrame::Configure, &TWaylandDecorFrame::Close,
                                                      &TWaylandDecorFrame::Commit, nullptr, {}, {}, {}, {}, {},
                                                      {}, {}, {}, {}, {}};
    FFrame = F.decorate_(context, surface, &frameInterface, this);
    F.frame_set_title_(FFrame, title.c_str());
    F.frame_set_app_id_(FFrame, appId);
}

TWaylandDecorFrame::~TWaylandDecorFrame() {
    if (FFrame) F.frame_unref_(FFrame);
}

void TWaylandDecorFrame::Map() { F.frame_map_(FFrame); }

void TWaylandDecorFrame::SetTitle(const std::string& title) { F.frame_set_title_(FFrame, title.c_str()); }

// Equal minimum and maximum leave one size, so 400 by 300 given here is both the smallest and the
// largest content.
void TWaylandDecorFrame::SetFixedContentSize(int width, int height) {
    F.frame_unset_capabilities_(FFrame, static_cast<libdecor_capabilities>(LIBDECOR_ACTION_RESIZE | LIBDECOR_ACTION_FULLSCREEN));
    F.frame_set_min_content_size_(FFrame, width, height);
    F.frame_set_max_content_size_(FFrame, width, height);
}

void TWaylandDecorFrame::DisallowMinimizing() { F.frame_unset_capabilities_(FFrame, LIBDECOR_ACTION_MINIMIZE); }

void TWaylandDecorFrame::SetContentSize(Types::TSize size) {
    if (size == FContentSize) return;
    FContentSize = size;
    // A null configuration marks a change of our own rather than the answer to a configure; before
    // the first configure there is nothing to change yet.
    if (FConfigured) CommitState(nullptr);
}

xdg_toplevel* TWaylandDecorFrame::Toplevel() const { return F.frame_get_xdg_toplevel_(FFrame); }

xdg_surface* TWaylandDecorFrame::XdgSurface() const { return F.frame_get_xdg_surface_(FFrame); }

Types::TPoint TWaylandDecorFrame::InGeometry(Types::TPoint point) const {
    Types::TPoint translated;
    F.frame_translate_coordinate_(FFrame, point.X, point.Y, &translated.X, &translated.Y);
    return translated;
}

void TWaylandDecorFrame::SetParent(TWaylandDecorFrame* parent) { F.frame_set_parent_(FFrame, parent ? parent->FFrame : nullptr); }

// The content keeps the form's size whatever the compositor suggests: a form sizes itself.
void TWaylandDecorFrame::CommitState(libdecor_configuration* configuration) {
    libdecor_state* state = F.state_new_(FContentSize.cx, FContentSize.cy);
    F.frame_commit_(FFrame, state, configuration);
    F.state_free_(state);
}

void TWaylandDecorFrame::Configure(libdecor_frame*, libdecor_configuration* configuration, void* data) {
    auto& frame = *static_cast<TWaylandDecorFrame*>(data);
    // The state is committed with its configuration before Configured runs, because the handler
    // may commit a buffer at once and that must follow the acknowledged configure.
    frame.CommitState(configuration);
    frame.FConfigured = true;
    frame.FEvents.Configured();
}

void TWaylandDecorFrame::Close(libdecor_frame*, void* data) { static_cast<TWaylandDecorFrame*>(data)->FEvents.Closed(); }

// Decorations on synchronised subsurfaces show with the content's next commit.
void TWaylandDecorFrame::Commit(libdecor_frame*, void* data) {
    wl_surface_commit(static_cast<TWaylandDecorFrame*>(data)->FSurface);
}

}  // namespace Screens
