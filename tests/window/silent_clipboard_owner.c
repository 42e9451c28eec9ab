/* Takes a headless wlroots compositor's clipboard with a text offer and never answers a read: it
 * keeps each reader's pipe open and writes nothing, as a hung program would. Through the wlroots
 * data-control protocol, which needs no window or keyboard focus. Prints "ready" once it owns the
 * clipboard and runs until it is ended. */
#include <stdio.h>
#include <string.h>

#include <wayland-client.h>

#include "seat_and_manager.h"

/* The parts of zwlr_data_control_unstable_v1 this tool uses, numbered as the protocol numbers them. */
static const struct wl_message offer_requests[] = {{"receive", "sh", NULL}, {"destroy", "", NULL}};
static const struct wl_message offer_events[] = {{"offer", "s", NULL}};
static const struct wl_interface offer_interface = {"zwlr_data_control_offer_v1", 1, 2, offer_requests, 1, offer_events};
static const struct wl_message source_requests[] = {{"offer", "s", NULL}, {"destroy", "", NULL}};
static const struct wl_message source_events[] = {{"send", "sh", NULL}, {"cancelled", "", NULL}};
static const struct wl_interface source_interface = {"zwlr_data_control_source_v1", 1, 2, source_requests, 2,
                                                     source_events};
static const struct wl_interface* selection_types[] = {&source_interface};
static const struct wl_interface* offer_types[] = {&offer_interface};
static const struct wl_message device_requests[] = {{"set_selection", "?o", selection_types}, {"destroy", "", NULL}};
static const struct wl_message device_events[] = {
    {"data_offer", "n", offer_types}, {"selection", "?o", offer_types}, {"finished", "", NULL}};
static const struct wl_interface device_interface = {"zwlr_data_control_device_v1", 1, 2, device_requests, 3,
                                                     device_events};
static const struct wl_interface* create_source_types[] = {&source_interface};
static const struct wl_interface* get_device_types[] = {&device_interface, &wl_seat_interface};
static const struct wl_message manager_requests[] = {
    {"create_data_source", "n", create_source_types}, {"get_data_device", "no", get_device_types}, {"destroy", "", NULL}};
static const struct wl_interface manager_interface = {"zwlr_data_control_manager_v1", 1, 3, manager_requests, 0, NULL};

/* The reader's pipe stays open and empty: it waits for what never comes. */
static void send_nothing(void* data, struct wl_proxy* source, const char* type, int32_t fd) {
    (void)data, (void)source, (void)type, (void)fd;
}

static void cancelled(void* data, struct wl_proxy* source) {
    (void)data, (void)source;
    fprintf(stderr, "silent_clipboard_owner: the clipboard was taken\n");
}

/* Offers to the device (our own among them) are of no interest. */
static void data_offer(void* data, struct wl_proxy* device, struct wl_proxy* offer) { (void)data, (void)device, (void)offer; }
static void selection(void* data, struct wl_proxy* device, struct wl_proxy* offer) { (void)data, (void)device, (void)offer; }
static void finished(void* data, struct wl_proxy* device) { (void)data, (void)device; }

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        perror("silent_clipboard_owner: cannot connect to the compositor");
        return 1;
    }
    struct seat_and_manager found = find_seat_and_manager(display, &manager_interface);
    if (!found.manager || !found.seat) {
        fprintf(stderr, "silent_clipboard_owner: the compositor offers no data control\n");
        return 1;
    }
    struct wl_proxy* source = wl_proxy_marshal_flags(found.manager, 0, &source_interface, 1, 0, NULL);
    static void (*const source_listener[])(void) = {(void (*)(void))send_nothing, (void (*)(void))cancelled};
    wl_proxy_add_listener(source, (void (**)(void))source_listener, NULL);
    wl_proxy_marshal_flags(source, 0, NULL, 1, 0, "text/plain;charset=utf-8");
    struct wl_proxy* device = wl_proxy_marshal_flags(found.manager, 1, &device_interface, 1, 0, NULL, found.seat);
    static void (*const device_listener[])(void) = {(void (*)(void))data_offer, (void (*)(void))selection,
                                                   (void (*)(void))finished};
    wl_proxy_add_listener(device, (void (**)(void))device_listener, NULL);
    wl_proxy_marshal_flags(device, 0, NULL, 1, 0, source);
    wl_display_roundtrip(display);
    printf("ready\n");
    fflush(stdout);
    while (wl_display_dispatch(display) != -1) {
    }
    return 0;
}
