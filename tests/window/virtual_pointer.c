/* Gives a headless compositor's seat a pointer: a wlroots virtual pointer device that stays until
 * the process ends, so that the seat offers pointer input to its clients and `swaymsg seat -
 * cursor set/press/release` reaches them as a real pointer would. Prints "ready" once it exists. */
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <wayland-client.h>

/* The manager's one request this tool makes: create_virtual_pointer(seat, id). */
static const struct wl_interface virtual_pointer_interface = {"zwlr_virtual_pointer_v1", 1, 0, NULL, 0, NULL};
static const struct wl_interface* create_types[] = {&wl_seat_interface, &virtual_pointer_interface};
static const struct wl_message manager_requests[] = {{"create_virtual_pointer", "?on", create_types}};
static const struct wl_interface manager_interface = {"zwlr_virtual_pointer_manager_v1", 1, 1, manager_requests,
                                                      0, NULL};

struct globals {
    struct wl_proxy* manager;
    struct wl_seat* seat;
};

static void global_added(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                         uint32_t version) {
    struct globals* found = data;
    (void)version;
    if (strcmp(interface, manager_interface.name) == 0)
        found->manager = wl_registry_bind(registry, name, &manager_interface, 1);
    else if (strcmp(interface, wl_seat_interface.name) == 0 && !found->seat)
        found->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
}

static void global_removed(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        perror("virtual_pointer: cannot connect to the compositor");
        return 1;
    }
    struct globals found = {NULL, NULL};
    static const struct wl_registry_listener listener = {global_added, global_removed};
    wl_registry_add_listener(wl_display_get_registry(display), &listener, &found);
    wl_display_roundtrip(display);
    if (!found.manager || !found.seat) {
        fprintf(stderr, "virtual_pointer: the compositor offers no virtual pointers\n");
        return 1;
    }
    wl_proxy_marshal_flags(found.manager, 0, &virtual_pointer_interface, 1, 0, found.seat, NULL);
    wl_display_roundtrip(display);
    printf("ready\n");
    fflush(stdout);
    while (wl_display_dispatch(display) != -1) {
    }
    return 0;
}
