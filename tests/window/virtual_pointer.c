/* Gives a headless compositor's seat a pointer: a wlroots virtual pointer device that stays until
 * the process ends, so that the seat offers pointer input to its clients and `swaymsg seat -
 * cursor set/press/release` reaches them as a real pointer would. Prints "ready" once it exists.
 * Given a FIFO, it also moves and turns the wheel as its lines say, as a mouse's own input does
 * (which a compositor's moves and drags follow, where they do not follow a jump of the cursor):
 *   move DX DY      a relative motion in surface pixels
 *   wheel NOTCHES   notches of the vertical wheel, above zero towards the user */
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <wayland-client.h>

#include "seat_and_manager.h"

/* The device's requests this tool makes, numbered as the protocol numbers them. */
enum { MOTION = 0, AXIS = 3, FRAME = 4, AXIS_SOURCE = 5, AXIS_DISCRETE = 7 };
static const struct wl_message pointer_requests[] = {
    {"motion", "uff", NULL}, {"motion_absolute", "uuuuu", NULL}, {"button", "uuu", NULL},
    {"axis", "uuf", NULL}, {"frame", "", NULL}, {"axis_source", "u", NULL},
    {"axis_stop", "uu", NULL}, {"axis_discrete", "uufi", NULL}, {"destroy", "", NULL}};
static const struct wl_interface virtual_pointer_interface = {"zwlr_virtual_pointer_v1", 1, 9, pointer_requests, 0, NULL};
/* The manager's one request this tool makes: create_virtual_pointer(seat, id). */
static const struct wl_interface* create_types[] = {&wl_seat_interface, &virtual_pointer_interface};
static const struct wl_message manager_requests[] = {{"create_virtual_pointer", "?on", create_types}};
static const struct wl_interface manager_interface = {"zwlr_virtual_pointer_manager_v1", 1, 1, manager_requests,
                                                      0, NULL};
/* A wheel notch as libinput reports one: 15 degrees. */
static const double wheel_step = 15.0;

static uint32_t now_ms(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

/* One line of the FIFO; an unknown one is reported and skipped. */
static void run_command(struct wl_proxy* pointer, const char* line) {
    double dx, dy;
    int notches;
    if (sscanf(line, "move %lf %lf", &dx, &dy) == 2) {
        wl_proxy_marshal_flags(pointer, MOTION, NULL, 1, 0, now_ms(), wl_fixed_from_double(dx), wl_fixed_from_double(dy));
    } else if (sscanf(line, "wheel %d", &notches) == 1) {
        wl_proxy_marshal_flags(pointer, AXIS_SOURCE, NULL, 1, 0, WL_POINTER_AXIS_SOURCE_WHEEL);
        wl_proxy_marshal_flags(pointer, AXIS_DISCRETE, NULL, 1, 0, now_ms(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                               wl_fixed_from_double(notches * wheel_step), notches);
    } else {
        fprintf(stderr, "virtual_pointer: unknown command '%s'\n", line);
        return;
    }
    wl_proxy_marshal_flags(pointer, FRAME, NULL, 1, 0);
    printf("done %s\n", line);
    fflush(stdout);
}

/* Runs the whole lines read so far; keeps a partial one for the next read. */
static void read_commands(int fifo, struct wl_proxy* pointer, char* pending, size_t* used, size_t size) {
    const ssize_t got = read(fifo, pending + *used, size - 1 - *used);
    if (got <= 0) return;
    *used += (size_t)got;
    pending[*used] = 0;
    char* start = pending;
    for (char* end; (end = strchr(start, '\n')) != NULL; start = end + 1) {
        *end = 0;
        if (*start) run_command(pointer, start);
    }
    *used = strlen(start);
    memmove(pending, start, *used + 1);
}

int main(int argc, char** argv) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        perror("virtual_pointer: cannot connect to the compositor");
        return 1;
    }
    struct seat_and_manager found = find_seat_and_manager(display, &manager_interface);
    if (!found.manager || !found.seat) {
        fprintf(stderr, "virtual_pointer: the compositor offers no virtual pointers\n");
        return 1;
    }
    struct wl_proxy* pointer =
        wl_proxy_marshal_flags(found.manager, 0, &virtual_pointer_interface, 1, 0, found.seat, NULL);
    wl_display_roundtrip(display);
    /* Opened for writing too, so that the last writer going does not end the reading. */
    const int fifo = argc > 1 ? open(argv[1], O_RDWR | O_NONBLOCK) : -1;
    if (argc > 1 && fifo < 0) {
        perror("virtual_pointer: cannot open the command FIFO");
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    char pending[4096];
    size_t used = 0;
    for (;;) {
        if (wl_display_flush(display) < 0) return 0;
        struct pollfd ready[2] = {{wl_display_get_fd(display), POLLIN, 0}, {fifo, POLLIN, 0}};
        if (poll(ready, fifo >= 0 ? 2 : 1, -1) < 0) continue;
        if ((ready[0].revents & POLLIN) && wl_display_dispatch(display) == -1) return 0;
        if (ready[0].revents & (POLLHUP | POLLERR)) return 0;
        if (fifo >= 0 && (ready[1].revents & POLLIN)) read_commands(fifo, pointer, pending, &used, sizeof pending);
    }
}
