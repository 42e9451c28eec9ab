/* For the tests' Wayland tools: finds the compositor's first seat and the manager of one protocol
 * extension (bound at version 1) in a single round trip; either is NULL when the compositor has none. */
#pragma once

#include <string.h>

#include <wayland-client.h>

struct seat_and_manager {
    const struct wl_interface* wanted;
    struct wl_proxy* manager;
    struct wl_seat* seat;
};

static void seat_and_manager_added(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                                   uint32_t version) {
    struct seat_and_manager* found = data;
    (void)version;
    if (strcmp(interface, found->wanted->name) == 0)
        found->manager = wl_registry_bind(registry, name, found->wanted, 1);
    else if (strcmp(interface, wl_seat_interface.name) == 0 && !found->seat)
        found->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
}

static void seat_and_manager_removed(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}

static struct seat_and_manager find_seat_and_manager(struct wl_display* display, const struct wl_interface* wanted) {
    struct seat_and_manager found = {wanted, NULL, NULL};
    static const struct wl_registry_listener listener = {seat_and_manager_added, seat_and_manager_removed};
    wl_registry_add_listener(wl_display_get_registry(display), &listener, &found);
    wl_display_roundtrip(display);
    return found;
}
