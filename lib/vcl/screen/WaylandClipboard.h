// The Wayland selections: the clipboard through wl_data_device and the primary selection through
// zwp_primary_selection_v1 where the compositor offers it. Offering text makes a source that
// answers other programs' reads through the pipes they hand over; reading asks the offer for text
// through a pipe of our own, with the X11 clipboard's bounds: at most maxBytes, and at most
// X11SelectionTimeoutMs of waiting for each part of the answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "vcl/screen/ScreenBackend.h"

struct wl_data_device;
struct wl_data_device_manager;
struct wl_data_offer;
struct wl_data_source;
struct wl_display;
struct wl_seat;
struct zwp_primary_selection_device_manager_v1;
struct zwp_primary_selection_device_v1;
struct zwp_primary_selection_offer_v1;
struct zwp_primary_selection_source_v1;

namespace Screens {

class TWaylandClipboard {
public:
    // `primaries` may be null: the primary selection is then kept in memory.
    TWaylandClipboard(wl_display* display, wl_data_device_manager* devices,
                      zwp_primary_selection_device_manager_v1* primaries, wl_seat* seat);
    ~TWaylandClipboard();
    TWaylandClipboard(const TWaylandClipboard&) = delete;
    TWaylandClipboard& operator=(const TWaylandClipboard&) = delete;

    // Takes the selection with this text, `serial` being the latest input's, which the compositor checks.
    void Offer(TSelection selection, const std::string& text, std::uint32_t serial);
    // The selection's text: ours without a pipe, else the offer's answer, at most maxBytes; empty
    // when nothing offers text or the owner does not answer in time.
    std::string Read(TSelection selection, std::size_t maxBytes);

private:
    // What another program offers (an offer of either protocol): its MIME types as they arrive.
    struct TAnnounced {
        bool Primary = false;
        std::set<std::string> Types;
    };

    static void SendText(const std::string& text, int fd);
    static std::string ReadPipe(int fd, std::size_t maxBytes);
    void ListenToClipboard();
    void ListenToPrimary();
    void DropIncoming(TSelection selection);
    void DropDragged();
    void ClipboardOffered(wl_data_offer* offer);
    void PrimaryOffered(zwp_primary_selection_offer_v1* offer);
    void DropOffer(void* offer);
    void Cancelled(TSelection selection, void* source);

    wl_display* FDisplay;
    wl_data_device_manager* FDevices;
    zwp_primary_selection_device_manager_v1* FPrimaries;
    wl_data_device* FDevice = nullptr;
    zwp_primary_selection_device_v1* FPrimaryDevice = nullptr;
    // Offers announced, the selections' among them.
    std::map<void*, TAnnounced> FAnnounced;
    void* FDragged = nullptr;  // a drag's offer over our window, which we take nothing from
    void* FSelection[2] = {nullptr, nullptr};  // the offer of each selection, null when none
    void* FSources[2] = {nullptr, nullptr};    // our source of each, null when we own none
    std::string FOffered[2];
    std::string FKept;                          // the primary selection, without its protocol
};

}  // namespace Screens
