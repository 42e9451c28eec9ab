/* A minimal Wayland compositor that offers fractional scales, which Debian's sway and weston do not:
 * wl_compositor, wl_shm, one wl_output at scale 1, xdg_wm_base (toplevels only), wp_viewporter and
 * wp_fractional_scale_manager_v1. It shows nothing: each commit of a buffer is printed as
 *   commit buffer WxH scale S destination WxH|none
 * and its pixels kept, written as a binary PPM to the dump file on SIGUSR1. The preferred scale
 * (in 120ths) is the first of the scales given, sent to each fractional scale object; SIGUSR2 moves
 * to the next. Prints "ready" once the socket exists.
 *   fractional_compositor SOCKET DUMP.ppm SCALE[,SCALE...] */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <wayland-server.h>

#include "fractional-scale-v1-server-protocol.h"
#include "viewporter-server-protocol.h"
#include "xdg-shell-server-protocol.h"

/* Runs a single-threaded Wayland server whose state lies in one global struct and in one struct
   per wl_surface. Requests such as attach, set_buffer_scale and set_destination only record
   pending values; the surface's commit makes them current, copies the pixels, prints the line,
   answers the frame callbacks and sends the first configure. The xdg and viewport objects point at
   their surface and the surface points back, and the destructors cut these links from either side,
   so clients may destroy them in whatever order. Signals arrive through the same event loop as
   requests, so handlers need no locking. The enum bounds the list of scales. */
enum { MAX_SCALES = 8 };

/* One per wl_surface, allocated in compositor_create_surface and freed in surface_destroyed. The
   resource pointers are borrowed: libwayland owns the objects, and their destructors set the
   xdg_surface, toplevel and viewport pointers back to NULL. */
struct surface {
    struct wl_resource* resource;
    struct wl_resource* xdg_surface;
    struct wl_resource* toplevel;
    struct wl_resource* viewport;
    /* NULL when nothing was attached since the last accepted buffer; such a commit prints nothing. */
    struct wl_resource* pending_buffer;
    struct wl_list pending_frames; /* wl_callback resources, answered on commit */
    /* The integer scale from set_buffer_scale, 1 until the client sets one; it is separate from
       the fractional scale the server prefers. */
    int pending_scale, scale;
    int pending_width, pending_height; /* the viewport's destination, -1 when unset */
    int width, height;
    /* Flags that make the first configure and the output's enter event go out once per surface. */
    int configured, entered;
};

/* Static storage, so it starts zeroed: no output, no pixels and scale index 0. The list head still
   needs wl_list_init, which main does before clients are served. */
static struct {
    struct wl_display* display;
    struct wl_list fractional; /* wp_fractional_scale_v1 resources */
    /* The wl_output bound last, or NULL. One pointer is enough for one client; a second binding
       takes the place of the first. */
    struct wl_resource* output;
    const char* dump_path;
    unsigned scales[MAX_SCALES];
    int scale_count, scale_index;
    unsigned char* pixels; /* the last committed buffer, as RGB */
    int pixels_width, pixels_height;
} server;

static struct surface* surface_of(struct wl_resource* resource) { return wl_resource_get_user_data(resource); }

/* Serves as the destructor request of several interfaces. It just destroys the resource; the
   cleanup is in the destroy callback registered with it, which also runs when the client
   disconnects. */
static void destroy_resource(struct wl_client* client, struct wl_resource* resource) {
    (void)client;
    wl_resource_destroy(resource);
}

/* Objects whose requests change nothing here: all are taken, and the first, their destructor, ends them. */
static int ignoring_dispatcher(const void* implementation, void* target, uint32_t opcode, const struct wl_message* message,
                               union wl_argument* arguments) {
    (void)implementation, (void)message, (void)arguments;
    /* Opcode 0 is destroy for regions, positioners, toplevels and fractional scale objects, and
       release for wl_output. An interface whose first request is something else must not be given
       this dispatcher. */
    if (opcode == 0) wl_resource_destroy(target);
    return 0;
}

/* Creates an object that needs no request handlers of its own. On failure the client has already
   been told, so callers simply return on NULL. User data and destructor start as NULL, and callers
   that need them set them afterwards. */
static struct wl_resource* ignoring_resource(struct wl_client* client, const struct wl_interface* interface, int version,
                                             uint32_t id) {
    struct wl_resource* resource = wl_resource_create(client, interface, version, id);
    if (!resource) {
        wl_client_post_no_memory(client);
        return NULL;
    }
    wl_resource_set_dispatcher(resource, ignoring_dispatcher, NULL, NULL, NULL);
    return resource;
}

/* The buffer's pixels, little-endian xRGB words, kept as RGB rows. */
static void keep_pixels(struct wl_shm_buffer* buffer) {
    const int width = wl_shm_buffer_get_width(buffer), height = wl_shm_buffer_get_height(buffer);
    const int stride = wl_shm_buffer_get_stride(buffer);
    /* The cast comes first so the product is computed in size_t and not in int. The block is
       reused from commit to commit, and the old pointer stays in place until the new one is known
       to be good. */
    unsigned char* kept = realloc(server.pixels, (size_t)width * height * 3);
    if (!kept) {
        fprintf(stderr, "fractional_compositor: no memory for a %d x %d buffer\n", width, height);
        exit(1);
    }
    server.pixels = kept;
    server.pixels_width = width;
    server.pixels_height = height;
    /* The memory is shared with the client, which could shrink its pool meanwhile. The begin and
       end calls let libwayland catch the resulting bus error while the rows are read. */
    wl_shm_buffer_begin_access(buffer);
    const unsigned char* data = wl_shm_buffer_get_data(buffer);
    for (int y = 0; y < height; y++) {
        /* The source steps by stride, which may be larger than width * 4, while the kept rows are
           packed without padding. */
        const unsigned char* from = data + (size_t)y * stride;
        unsigned char* to = kept + (size_t)y * width * 3;
        for (int x = 0; x < width; x++) {
            /* In memory a pixel lies as blue, green, red, unused. The word 0x00FF8000 is stored as
               00 80 FF 00 and is kept as FF 80 00. */
            to[3 * x] = from[4 * x + 2];
            to[3 * x + 1] = from[4 * x + 1];
            to[3 * x + 2] = from[4 * x];
        }
    }
    wl_shm_buffer_end_access(buffer);
}

/* Sends the toplevel's part first and the xdg_surface configure last, because the latter closes
   the sequence with its serial. Both role objects must exist, which surface_commit checks. */
static void send_configure(struct surface* surface) {
    struct wl_array states;
    wl_array_init(&states);
    xdg_toplevel_send_configure(surface->toplevel, 0, 0, &states);
    wl_array_release(&states);
    xdg_surface_send_configure(surface->xdg_surface, wl_display_next_serial(server.display));
    surface->configured = 1;
}

/* Expects a pending buffer and the state already made current by surface_commit, since the printed
   line reports the current scale and destination. */
static void commit_buffer(struct surface* surface) {
    /* Gives NULL for a buffer that does not come from wl_shm. The error posted then is fatal to
       the client's connection. */
    struct wl_shm_buffer* buffer = wl_shm_buffer_get(surface->pending_buffer);
    if (!buffer) {
        wl_resource_post_error(surface->resource, WL_SURFACE_ERROR_INVALID_SIZE, "only shared-memory buffers are taken");
        return;
    }
    keep_pixels(buffer);
    /* The pixels have been copied, so the client gets its buffer back at once and may draw into it
       again. */
    wl_buffer_send_release(surface->pending_buffer);
    surface->pending_buffer = NULL;
    /* A negative width is the unset viewport destination, both the starting value and what a
       client sends to unset it. */
    if (surface->width < 0) {
        printf("commit buffer %dx%d scale %d destination none\n", server.pixels_width, server.pixels_height, surface->scale);
    } else {
        printf("commit buffer %dx%d scale %d destination %dx%d\n", server.pixels_width, server.pixels_height, surface->scale,
               surface->width, surface->height);
    }
    /* When stdout is a pipe it is block buffered; without the flush a waiting reader would not see
       the line in time. */
    fflush(stdout);
    /* An enter event names an output object, which must belong to the same client as the surface.
       If the client has not bound the output yet, the flag stays clear and the next buffer commit
       tries again. */
    if (!surface->entered && server.output &&
        wl_resource_get_client(server.output) == wl_resource_get_client(surface->resource)) {
        wl_surface_send_enter(surface->resource, server.output);
        surface->entered = 1;
    }
}

/* Makes the pending state current in a fixed order: values, then buffer, then frame callbacks,
   then the first configure. A client that attaches no buffer on its initial commit gets just the
   last two. */
static void surface_commit(struct wl_client* client, struct wl_resource* resource) {
    (void)client;
    struct surface* surface = surface_of(resource);
    /* Copied before the buffer is handled, so the printed line shows the scale and destination
       sent with this very commit. */
    surface->scale = surface->pending_scale;
    surface->width = surface->pending_width;
    surface->height = surface->pending_height;
    if (surface->pending_buffer) commit_buffer(surface);
    struct wl_resource *frame, *next;
    /* The safe form of the loop is needed because destroying a callback unlinks it from the list
       being walked. */
    wl_resource_for_each_safe(frame, next, &surface->pending_frames) {
        /* Nothing is displayed, so the callback is answered at once with time 0, whether or not
           the commit brought a buffer. Frames are therefore not paced to a refresh rate. */
        wl_callback_send_done(frame, 0);
        wl_resource_destroy(frame);
    }
    /* The role has to be complete before a configure can go out, and the flag keeps later commits
       from sending another. */
    if (surface->xdg_surface && surface->toplevel && !surface->configured) send_configure(surface);
}

static void surface_attach(struct wl_client* client, struct wl_resource* resource, struct wl_resource* buffer, int32_t x,
                           int32_t y) {
    (void)client, (void)x, (void)y;
    /* A later attach before the commit replaces the earlier one, and a NULL buffer leaves the
       commit with nothing to show. The offsets are ignored. */
    surface_of(resource)->pending_buffer = buffer;
}

/* The destroy callback of resources kept in a list. It must be registered only for resources that
   get linked straight away, because wl_list_remove needs a link that is in a list. */
static void unlink_resource(struct wl_resource* resource) { wl_list_remove(wl_resource_get_link(resource)); }

static void surface_frame(struct wl_client* client, struct wl_resource* resource, uint32_t id) {
    struct wl_resource* callback = wl_resource_create(client, &wl_callback_interface, 1, id);
    if (!callback) return wl_client_post_no_memory(client);
    wl_resource_set_implementation(callback, NULL, NULL, unlink_resource);
    /* Inserting after the last element appends, so callbacks are answered in the order they were
       requested. */
    wl_list_insert(surface_of(resource)->pending_frames.prev, wl_resource_get_link(callback));
}

static void surface_set_buffer_scale(struct wl_client* client, struct wl_resource* resource, int32_t scale) {
    (void)client;
    surface_of(resource)->pending_scale = scale;
}

/* The ignored requests still need a function in the table, since libwayland calls through it and a
   missing entry would abort the server. */
static void surface_ignored_region(struct wl_client* c, struct wl_resource* r, struct wl_resource* region) {
    (void)c, (void)r, (void)region;
}
static void surface_ignored_rect(struct wl_client* c, struct wl_resource* r, int32_t x, int32_t y, int32_t w, int32_t h) {
    (void)c, (void)r, (void)x, (void)y, (void)w, (void)h;
}
static void surface_ignored_transform(struct wl_client* c, struct wl_resource* r, int32_t transform) {
    (void)c, (void)r, (void)transform;
}

/* Covers wl_surface up to damage_buffer, which came with version 4, the version main advertises
   for wl_compositor. Raising that version means adding the newer requests here. */
static const struct wl_surface_interface surface_implementation = {
    .destroy = destroy_resource,
    .attach = surface_attach,
    .damage = surface_ignored_rect,
    .frame = surface_frame,
    .set_opaque_region = surface_ignored_region,
    .set_input_region = surface_ignored_region,
    .commit = surface_commit,
    .set_buffer_transform = surface_ignored_transform,
    .set_buffer_scale = surface_set_buffer_scale,
    .damage_buffer = surface_ignored_rect,
};

/* Runs for a destroy request as well as for a client that disconnects. The callbacks still waiting
   go first, then the other objects lose their pointer to this surface, and the memory is freed
   last; their handlers test for NULL afterwards. */
static void surface_destroyed(struct wl_resource* resource) {
    struct surface* surface = surface_of(resource);
    struct wl_resource *frame, *next;
    wl_resource_for_each_safe(frame, next, &surface->pending_frames) wl_resource_destroy(frame);
    if (surface->viewport) wl_resource_set_user_data(surface->viewport, NULL);
    if (surface->xdg_surface) wl_resource_set_user_data(surface->xdg_surface, NULL);
    if (surface->toplevel) wl_resource_set_user_data(surface->toplevel, NULL);
    free(surface);
}

static void compositor_create_surface(struct wl_client* client, struct wl_resource* resource, uint32_t id) {
    /* Zeroed memory gives NULL pointers and clear flags; the fields whose neutral value is not
       zero are set below. */
    struct surface* surface = calloc(1, sizeof *surface);
    struct wl_resource* created = surface ? wl_resource_create(client, &wl_surface_interface, wl_resource_get_version(resource), id) : NULL;
    if (!created) {
        /* Reached when either allocation failed; free accepts the NULL of the first case. */
        free(surface);
        return wl_client_post_no_memory(client);
    }
    surface->resource = created;
    surface->pending_scale = surface->scale = 1;
    /* -1 marks the destination as unset, so a surface without a viewport prints "none". */
    surface->pending_width = surface->pending_height = surface->width = surface->height = -1;
    wl_list_init(&surface->pending_frames);
    wl_resource_set_implementation(created, &surface_implementation, surface, surface_destroyed);
}

static void compositor_create_region(struct wl_client* client, struct wl_resource* resource, uint32_t id) {
    (void)resource;
    ignoring_resource(client, &wl_region_interface, 1, id);
}

static const struct wl_compositor_interface compositor_implementation = {
    .create_surface = compositor_create_surface,
    .create_region = compositor_create_region,
};

static void bind_compositor(struct wl_client* client, void* data, uint32_t version, uint32_t id) {
    (void)data;
    struct wl_resource* resource = wl_resource_create(client, &wl_compositor_interface, (int)version, id);
    if (!resource) return wl_client_post_no_memory(client);
    wl_resource_set_implementation(resource, &compositor_implementation, NULL, NULL);
}

static void output_gone(struct wl_resource* resource) {
    /* Clears the pointer just when it still names this object; an output bound later must stay in
       use when an older one is released. */
    if (server.output == resource) server.output = NULL;
}

static void bind_output(struct wl_client* client, void* data, uint32_t version, uint32_t id) {
    (void)data;
    struct wl_resource* resource = ignoring_resource(client, &wl_output_interface, (int)version, id);
    if (!resource) return;
    /* The dispatcher was installed without a destructor, so it is added here to keep server.output
       from dangling. */
    wl_resource_set_destructor(resource, output_gone);
    wl_output_send_geometry(resource, 0, 0, 0, 0, WL_OUTPUT_SUBPIXEL_UNKNOWN, "zaq", "fractional", WL_OUTPUT_TRANSFORM_NORMAL);
    wl_output_send_mode(resource, WL_OUTPUT_MODE_CURRENT, 2400, 1800, 60000);
    /* The scale and done events exist since version 2, and a client that bound version 1 must not
       receive them. Done comes last, as it tells the client that the description is complete. */
    if (version >= WL_OUTPUT_SCALE_SINCE_VERSION) wl_output_send_scale(resource, 1);
    if (version >= WL_OUTPUT_DONE_SINCE_VERSION) wl_output_send_done(resource);
    server.output = resource;
}

/* xdg-shell: toplevels, configured 0 x 0 (the size is the client's) after their first commit. */
static void toplevel_destroyed(struct wl_resource* resource) {
    /* NULL when the wl_surface was destroyed first; otherwise the surface must forget this
       toplevel, or a later commit would configure a dead object. */
    struct surface* surface = wl_resource_get_user_data(resource);
    if (surface) surface->toplevel = NULL;
}

static void xdg_surface_get_toplevel(struct wl_client* client, struct wl_resource* resource, uint32_t id) {
    struct surface* surface = wl_resource_get_user_data(resource);
    struct wl_resource* toplevel = ignoring_resource(client, &xdg_toplevel_interface, wl_resource_get_version(resource), id);
    /* When the surface is already gone the toplevel stays without user data or destructor: it
       takes requests and does nothing. */
    if (!toplevel || !surface) return;
    wl_resource_set_user_data(toplevel, surface);
    wl_resource_set_destructor(toplevel, toplevel_destroyed);
    surface->toplevel = toplevel;
}

static void xdg_surface_get_popup(struct wl_client* client, struct wl_resource* resource, uint32_t id,
                                  struct wl_resource* parent, struct wl_resource* positioner) {
    (void)client, (void)id, (void)parent, (void)positioner;
    /* The error is fatal to the client, so the new id is left without an object. */
    wl_resource_post_error(resource, XDG_WM_BASE_ERROR_INVALID_POPUP_PARENT, "this compositor offers no popups");
}

static void xdg_surface_set_window_geometry(struct wl_client* c, struct wl_resource* r, int32_t x, int32_t y, int32_t w,
                                            int32_t h) {
    (void)c, (void)r, (void)x, (void)y, (void)w, (void)h;
}

/* Serials are not tracked: a commit is handled the same way whether or not the client acknowledged
   the configure. */
static void xdg_surface_ack_configure(struct wl_client* client, struct wl_resource* resource, uint32_t serial) {
    (void)client, (void)resource, (void)serial;
}

static void xdg_surface_destroyed(struct wl_resource* resource) {
    struct surface* surface = wl_resource_get_user_data(resource);
    if (surface) surface->xdg_surface = NULL;
}

static const struct xdg_surface_interface xdg_surface_implementation = {
    .destroy = destroy_resource,
    .get_toplevel = xdg_surface_get_toplevel,
    .get_popup = xdg_surface_get_popup,
    .set_window_geometry = xdg_surface_set_window_geometry,
    .ack_configure = xdg_surface_ack_configure,
};

static void wm_base_create_positioner(struct wl_client* client, struct wl_resource* resource, uint32_t id) {
    ignoring_resource(client, &xdg_positioner_interface, wl_resource_get_version(resource), id);
}

static void wm_base_get_xdg_surface(struct wl_client* client, struct wl_resource* resource, uint32_t id,
                                    struct wl_resource* surface_resource) {
    struct wl_resource* created = wl_resource_create(client, &xdg_surface_interface, wl_resource_get_version(resource), id);
    if (!created) return wl_client_post_no_memory(client);
    struct surface* surface = surface_of(surface_resource);
    /* The surface is stored as user data, so the xdg_surface can find it for get_toplevel; the
       destructor undoes the link set on the next line. */
    wl_resource_set_implementation(created, &xdg_surface_implementation, surface, xdg_surface_destroyed);
    surface->xdg_surface = created;
}

/* Nothing here sends a ping, so there is no answer to match; the entry is there to fill the table. */
static void wm_base_pong(struct wl_client* client, struct wl_resource* resource, uint32_t serial) {
    (void)client, (void)resource, (void)serial;
}

static const struct xdg_wm_base_interface wm_base_implementation = {
    .destroy = destroy_resource,
    .create_positioner = wm_base_create_positioner,
    .get_xdg_surface = wm_base_get_xdg_surface,
    .pong = wm_base_pong,
};

static void bind_wm_base(struct wl_client* client, void* data, uint32_t version, uint32_t id) {
    (void)data;
    struct wl_resource* resource = wl_resource_create(client, &xdg_wm_base_interface, (int)version, id);
    if (!resource) return wl_client_post_no_memory(client);
    wl_resource_set_implementation(resource, &wm_base_implementation, NULL, NULL);
}

/* wp_viewporter: a destination only, applied on the surface's commit. */
static void viewport_set_source(struct wl_client* c, struct wl_resource* r, wl_fixed_t x, wl_fixed_t y, wl_fixed_t w,
                                wl_fixed_t h) {
    (void)c, (void)r, (void)x, (void)y, (void)w, (void)h;
}

/* Records the size for the next commit. -1 by -1, the protocol's way to unset it, passes through
   unchanged and is printed as "none". After the wl_surface is gone the request is ignored. */
static void viewport_set_destination(struct wl_client* client, struct wl_resource* resource, int32_t width, int32_t height) {
    (void)client;
    struct surface* surface = wl_resource_get_user_data(resource);
    if (!surface) return;
    surface->pending_width = width;
    surface->pending_height = height;
}

static void viewport_destroyed(struct wl_resource* resource) {
    struct surface* surface = wl_resource_get_user_data(resource);
    if (surface) surface->viewport = NULL;
}

static const struct wp_viewport_interface viewport_implementation = {
    .destroy = destroy_resource,
    .set_source = viewport_set_source,
    .set_destination = viewport_set_destination,
};

static void viewporter_get_viewport(struct wl_client* client, struct wl_resource* resource, uint32_t id,
                                    struct wl_resource* surface_resource) {
    struct wl_resource* viewport = wl_resource_create(client, &wp_viewport_interface, wl_resource_get_version(resource), id);
    if (!viewport) return wl_client_post_no_memory(client);
    struct surface* surface = surface_of(surface_resource);
    /* Linked both ways like the xdg objects: the viewport reaches its surface through user data,
       and its destructor clears the surface's pointer. */
    wl_resource_set_implementation(viewport, &viewport_implementation, surface, viewport_destroyed);
    surface->viewport = viewport;
}

static const struct wp_viewporter_interface viewporter_implementation = {
    .destroy = destroy_resource,
    .get_viewport = viewporter_get_viewport,
};

static void bind_viewporter(struct wl_client* client, void* data, uint32_t version, uint32_t id) {
    (void)data;
    struct wl_resource* resource = wl_resource_create(client, &wp_viewporter_interface, (int)version, id);
    if (!resource) return wl_client_post_no_memory(client);
    wl_resource_set_implementation(resource, &viewporter_implementation, NULL, NULL);
}

/* wp_fractional_scale_manager_v1: each surface's object hears the preferred scale at once and on each change. */
static void fractional_manager_get(struct wl_client* client, struct wl_resource* resource, uint32_t id,
                                   struct wl_resource* surface) {
    (void)surface;
    struct wl_resource* fractional = ignoring_resource(client, &wp_fractional_scale_v1_interface, wl_resource_get_version(resource), id);
    if (!fractional) return;
    /* The object is linked on the next line, before control returns to the event loop, so the
       destructor finds it in the list. Without the unlinking, next_scale would send to freed
       objects. */
    wl_resource_set_destructor(fractional, unlink_resource);
    wl_list_insert(&server.fractional, wl_resource_get_link(fractional));
    wp_fractional_scale_v1_send_preferred_scale(fractional, server.scales[server.scale_index]);
}

static const struct wp_fractional_scale_manager_v1_interface fractional_manager_implementation = {
    .destroy = destroy_resource,
    .get_fractional_scale = fractional_manager_get,
};

static void bind_fractional_manager(struct wl_client* client, void* data, uint32_t version, uint32_t id) {
    (void)data;
    struct wl_resource* resource = wl_resource_create(client, &wp_fractional_scale_manager_v1_interface, (int)version, id);
    if (!resource) return wl_client_post_no_memory(client);
    wl_resource_set_implementation(resource, &fractional_manager_implementation, NULL, NULL);
}

/* Writes the last kept buffer as a binary PPM on SIGUSR1. It runs from the event loop and not
   inside a signal handler, so stdio may be used and no commit can change the pixels meanwhile. */
static int dump_pixels(int signal_number, void* data) {
    (void)signal_number, (void)data;
    /* The comma expression reports the missing buffer and returns 0, leaving the server running
       and the dump file untouched. */
    if (!server.pixels) return fprintf(stderr, "fractional_compositor: no buffer committed yet to dump\n"), 0;
    char partial[4096];
    /* Written under a second name and renamed when complete, so a reader waiting for the dump file
       does not find half of it. */
    snprintf(partial, sizeof partial, "%s.part", server.dump_path);
    FILE* file = fopen(partial, "wb");
    const size_t bytes = (size_t)server.pixels_width * server.pixels_height * 3;
    /* The steps run from left to right and stop at the first failure. fclose is checked because
       buffered data may fail to reach the disk only then, and the rename comes last so a broken
       file does not replace a good one. */
    if (!file || fprintf(file, "P6\n%d %d\n255\n", server.pixels_width, server.pixels_height) < 0 ||
        fwrite(server.pixels, 1, bytes, file) != bytes || fclose(file) != 0 || rename(partial, server.dump_path) != 0) {
        perror(server.dump_path);
        exit(1);
    }
    return 0;
}

/* Steps through the list and wraps round: with 150,180 the signals give 180, 150, 180. With one
   scale the same value is sent again. */
static int next_scale(int signal_number, void* data) {
    (void)signal_number, (void)data;
    server.scale_index = (server.scale_index + 1) % server.scale_count;
    struct wl_resource* fractional;
    wl_resource_for_each(fractional, &server.fractional)
        wp_fractional_scale_v1_send_preferred_scale(fractional, server.scales[server.scale_index]);
    /* Pushes the events out of the clients' output buffers now instead of leaving them for a later
       flush. */
    wl_display_flush_clients(server.display);
    return 0;
}

/* Ends wl_display_run so that main goes on to its cleanup; used for both SIGTERM and SIGINT. */
static int stop(int signal_number, void* data) {
    (void)signal_number, (void)data;
    wl_display_terminate(server.display);
    return 0;
}

/* Parses the comma-separated list. For "150,180" strtoul stops at the comma, the loop goes on one
   character later, and after 180 it stands on the terminator and ends. Entries beyond MAX_SCALES
   are not read. */
static void read_scales(const char* list) {
    char* end = NULL;
    for (const char* at = list; *at && server.scale_count < MAX_SCALES; at = *end ? end + 1 : end) {
        const unsigned long scale = strtoul(at, &end, 10);
        /* Refuses a piece without digits, a zero, a scale above 16 (1920 in 120ths) and a number
           followed by something other than a comma or the end. */
        if (end == at || scale == 0 || scale > 120 * 16 || (*end && *end != ',')) {
            fprintf(stderr, "fractional_compositor: '%s' is no list of scales in 120ths (such as 150,180)\n", list);
            exit(2);
        }
        server.scales[server.scale_count++] = (unsigned)scale;
    }
}

/* Sets up the state first, then the socket, the globals and the signals, and announces itself
   last. Wrong arguments give exit status 2, a socket that cannot be made gives 1. */
int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s SOCKET DUMP.ppm SCALE[,SCALE...] (scales in 120ths)\n", argv[0]);
        return 2;
    }
    server.dump_path = argv[2];
    read_scales(argv[3]);
    /* Has to come before clients are served, since their fractional scale objects are linked into
       this list. */
    wl_list_init(&server.fractional);
    server.display = wl_display_create();
    if (!server.display || wl_display_add_socket(server.display, argv[1]) != 0) {
        fprintf(stderr, "fractional_compositor: cannot make the socket '%s' in XDG_RUNTIME_DIR\n", argv[1]);
        return 1;
    }
    /* Provides the wl_shm global, whose buffers are the one kind commit_buffer accepts. */
    wl_display_init_shm(server.display);
    /* The numbers are the highest versions a client may bind, so the handler tables must cover the
       requests up to them. */
    wl_global_create(server.display, &wl_compositor_interface, 4, NULL, bind_compositor);
    /* Version 3 brings the release request, which the ignoring dispatcher handles as opcode 0. */
    wl_global_create(server.display, &wl_output_interface, 3, NULL, bind_output);
    wl_global_create(server.display, &xdg_wm_base_interface, 1, NULL, bind_wm_base);
    wl_global_create(server.display, &wp_viewporter_interface, 1, NULL, bind_viewporter);
    wl_global_create(server.display, &wp_fractional_scale_manager_v1_interface, 1, NULL, bind_fractional_manager);
    struct wl_event_loop* loop = wl_display_get_event_loop(server.display);
    /* libwayland blocks these signals and delivers them through the event loop, so the callbacks
       run between requests as ordinary code. */
    wl_event_loop_add_signal(loop, SIGUSR1, dump_pixels, NULL);
    wl_event_loop_add_signal(loop, SIGUSR2, next_scale, NULL);
    wl_event_loop_add_signal(loop, SIGTERM, stop, NULL);
    wl_event_loop_add_signal(loop, SIGINT, stop, NULL);
    /* Printed after the signal sources are in place, so a parent that waits for this line can send
       SIGUSR1 without killing the process by the signal's default action. */
    printf("ready\n");
    fflush(stdout);
    wl_display_run(server.display);
    /* Clients go before the display, while the global list and output pointer their destructors
       use are still valid. */
    wl_display_destroy_clients(server.display);
    wl_display_destroy(server.display);
    free(server.pixels);
    return 0;
}
