// The Wayland selections.
#include "vcl/screen/WaylandClipboard.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "vcl/screen/WaylandProtocols.h"
#include "vcl/screen/X11Clipboard.h"

namespace Screens {

namespace {

// What we offer and what we read, best first: UTF-8 under its MIME name and its X11 name, then
// plain text, taken as UTF-8 too.
constexpr const char* TextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"};

// The slot of a selection in FSources, FSelection and FOffered: 0 for the clipboard, 1 for the
// primary selection.
int Index(TSelection selection) { return selection == TSelection::Clipboard ? 0 : 1; }

// A reader that went away makes the write fail with EPIPE; its SIGPIPE would end the program, so
// it is blocked on this thread meanwhile and taken if it came.
class TSigpipeBlocked {
public:
    TSigpipeBlocked() {
        sigemptyset(&FPipe);
        sigaddset(&FPipe, SIGPIPE);
        // The previous mask is saved so that the destructor restores exactly what the thread had.
        pthread_sigmask(SIG_BLOCK, &FPipe, &FPrevious);
    }
    ~TSigpipeBlocked() {
        const timespec none{0, 0};
        // The zero timeout makes this a check without waiting. A pending SIGPIPE has to be
        // consumed before the old mask returns, or it would be delivered the moment it is
        // unblocked.
        while (sigtimedwait(&FPipe, nullptr, &none) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &FPrevious, nullptr);
    }
    TSigpipeBlocked(const TSigpipeBlocked&) = delete;
    TSigpipeBlocked& operator=(const TSigpipeBlocked&) = delete;

private:
    sigset_t FPipe, FPrevious;
};

}  // namespace

TWaylandClipboard::TWaylandClipboard(wl_display* display, wl_data_device_manager* devices,
                                     zwp_primary_selection_device_manager_v1* primaries, wl_seat* seat)
    : FDisplay(display), FDevices(devices), FPrimaries(primaries) {
    FDevice = wl_data_device_manager_get_data_device(devices, seat);
    ListenToClipboard();
    // Without a primary selection manager FPrimaryDevice stays null, and Offer and Read then keep
    // the primary text inside this process.
    if (primaries) {
        FPrimaryDevice = zwp_primary_selection_device_manager_v1_get_device(primaries, seat);
        ListenToPrimary();
    }
}

// DropOffer erases the entry it is given, which is what ends the loop over FAnnounced. Sources and
// offers go before the devices they were used with.
TWaylandClipboard::~TWaylandClipboard() {
    if (FSources[0]) wl_data_source_destroy(static_cast<wl_data_source*>(FSources[0]));
    if (FSources[1]) zwp_primary_selection_source_v1_destroy(static_cast<zwp_primary_selection_source_v1*>(FSources[1]));
    while (!FAnnounced.empty()) DropOffer(FAnnounced.begin()->first);
    if (FPrimaryDevice) zwp_primary_selection_device_v1_destroy(FPrimaryDevice);
    wl_data_device_release(FDevice);
}

void TWaylandClipboard::ListenToClipboard() {
    // The entries follow the protocol's event order: offer, enter, leave, motion, drop, selection.
    // A new offer is announced first, and a later enter or selection event says what it is for.
    static const wl_data_device_listener listener = {
        [](void* data, wl_data_device*, wl_data_offer* offer) {
            static_cast<TWaylandClipboard*>(data)->ClipboardOffered(offer);
        },
        [](void* data, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t, wl_data_offer* offer) {
            auto& self = *static_cast<TWaylandClipboard*>(data);
            // A dragged offer is held only to be destroyed, on leave, on drop or when another drag
            // enters.
            self.DropDragged();
            self.FDragged = offer;
        },
        [](void* data, wl_data_device*) { static_cast<TWaylandClipboard*>(data)->DropDragged(); },
        [](void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {},
        [](void* data, wl_data_device*) { static_cast<TWaylandClipboard*>(data)->DropDragged(); },
        [](void* data, wl_data_device*, wl_data_offer* offer) {
            auto& self = *static_cast<TWaylandClipboard*>(data);
            // The old offer is destroyed before its slot is overwritten, since afterwards nothing
            // but the destructor would find it. The new one may be null, which means the selection
            // is empty.
            self.DropIncoming(TSelection::Clipboard);
            self.FSelection[0] = offer;
        },
    };
    wl_data_device_add_listener(FDevice, &listener, this);
}

void TWaylandClipboard::ListenToPrimary() {
    static const zwp_primary_selection_device_v1_listener listener = {
        [](void* data, zwp_primary_selection_device_v1*, zwp_primary_selection_offer_v1* offer) {
            static_cast<TWaylandClipboard*>(data)->PrimaryOffered(offer);
        },
        [](void* data, zwp_primary_selection_device_v1*, zwp_primary_selection_offer_v1* offer) {
            auto& self = *static_cast<TWaylandClipboard*>(data);
            self.DropIncoming(TSelection::Primary);
            self.FSelection[1] = offer;
        },
    };
    zwp_primary_selection_device_v1_add_listener(FPrimaryDevice, &listener, this);
}

void TWaylandClipboard::ClipboardOffered(wl_data_offer* offer) {
    // Creates the entry at once, so that DropOffer can find and destroy the offer even if no type
    // is ever announced for it.
    FAnnounced[offer];
    static const wl_data_offer_listener listener = {
        [](void* data, wl_data_offer* offer, const char* type) {
            static_cast<TWaylandClipboard*>(data)->FAnnounced[offer].Types.insert(type);
        },
        [](void*, wl_data_offer*, std::uint32_t) {},
        [](void*, wl_data_offer*, std::uint32_t) {},
    };
    // The offer's types arrive as events of its own right after this one, so the listener has to
    // be attached before this callback returns.
    wl_data_offer_add_listener(offer, &listener, this);
}

void TWaylandClipboard::PrimaryOffered(zwp_primary_selection_offer_v1* offer) {
    // Offers of both kinds share one map under untyped pointers; this flag tells DropOffer which
    // protocol's destroy call fits.
    FAnnounced[offer].Primary = true;
    static const zwp_primary_selection_offer_v1_listener listener = {
        [](void* data, zwp_primary_selection_offer_v1* offer, const char* type) {
            static_cast<TWaylandClipboard*>(data)->FAnnounced[offer].Types.insert(type);
        },
    };
    zwp_primary_selection_offer_v1_add_listener(offer, &listener, this);
}

// The selection's previous offer has been replaced: it is of no more use.
void TWaylandClipboard::DropIncoming(TSelection selection) {
    // A reference to the slot itself, so that clearing it below clears the member and no destroyed
    // offer can be read later.
    void*& offer = FSelection[Index(selection)];
    if (!offer) return;
    DropOffer(offer);
    offer = nullptr;
}

void TWaylandClipboard::DropDragged() {
    if (FDragged) DropOffer(FDragged);
    FDragged = nullptr;
}

void TWaylandClipboard::DropOffer(void* offer) {
    auto found = FAnnounced.find(offer);
    // An offer that is not in the map is left alone, which keeps one that was already dropped from
    // being destroyed twice.
    if (found == FAnnounced.end()) return;
    if (found->second.Primary) zwp_primary_selection_offer_v1_destroy(static_cast<zwp_primary_selection_offer_v1*>(offer));
    else wl_data_offer_destroy(static_cast<wl_data_offer*>(offer));
    FAnnounced.erase(found);
}

// Takes the selection for this program by creating a source that lists the text types. No text is
// transferred here: it is kept in FOffered, and SendText writes it when a reader asks. The serial
// goes to the compositor with the request.
void TWaylandClipboard::Offer(TSelection selection, const std::string& text, std::uint32_t serial) {
    const int i = Index(selection);
    FOffered[i] = CutUtf8(text, X11SelectionOfferLimit);
    // With no primary device there is no one to offer to, so the text is kept for Read in this
    // program alone.
    if (selection == TSelection::Primary && !FPrimaryDevice) {
        FKept = FOffered[i];
        return;
    }
    if (selection == TSelection::Clipboard) {
        if (FSources[0]) wl_data_source_destroy(static_cast<wl_data_source*>(FSources[0]));
        wl_data_source* source = wl_data_device_manager_create_data_source(FDevices);
        static const wl_data_source_listener listener = {
            [](void*, wl_data_source*, const char*) {},
            [](void* data, wl_data_source*, const char*, std::int32_t fd) {
                // This runs while events are being dispatched, so a slow reader holds up that
                // thread, for at most X11SelectionTimeoutMs a part.
                SendText(static_cast<TWaylandClipboard*>(data)->FOffered[0], fd);
            },
            [](void* data, wl_data_source* source) {
                static_cast<TWaylandClipboard*>(data)->Cancelled(TSelection::Clipboard, source);
            },
            [](void*, wl_data_source*) {},
            [](void*, wl_data_source*) {},
            [](void*, wl_data_source*, std::uint32_t) {},
        };
        wl_data_source_add_listener(source, &listener, this);
        for (const char* type : TextTypes) wl_data_source_offer(source, type);
        wl_data_device_set_selection(FDevice, source, serial);
        FSources[0] = source;
    } else {
        if (FSources[1]) zwp_primary_selection_source_v1_destroy(static_cast<zwp_primary_selection_source_v1*>(FSources[1]));
        zwp_primary_selection_source_v1* source = zwp_primary_selection_device_manager_v1_create_source(FPrimaries);
        static const zwp_primary_selection_source_v1_listener listener = {
            [](void* data, zwp_primary_selection_source_v1*, const char*, std::int32_t fd) {
                SendText(static_cast<TWaylandClipboard*>(data)->FOffered[1], fd);
            },
            [](void* data, zwp_primary_selection_source_v1* source) {
                static_cast<TWaylandClipboard*>(data)->Cancelled(TSelection::Primary, source);
            },
        };
        zwp_primary_selection_source_v1_add_listener(source, &listener, this);
        for (const char* type : TextTypes) zwp_primary_selection_source_v1_offer(source, type);
        zwp_primary_selection_device_v1_set_selection(FPrimaryDevice, source, serial);
        FSources[1] = source;
    }
    // Requests are only queued until flushed; without this the offer could wait until something
    // else sends them.
    Wl().display_flush(FDisplay);
}

// Another program took the selection: our text is no longer it.
void TWaylandClipboard::Cancelled(TSelection selection, void* source) {
    const int i = Index(selection);
    // Only the current source is given up here. A null slot afterwards makes Read turn to the
    // other program's offer.
    if (FSources[i] != source) return;
    if (selection == TSelection::Clipboard) wl_data_source_destroy(static_cast<wl_data_source*>(source));
    else zwp_primary_selection_source_v1_destroy(static_cast<zwp_primary_selection_source_v1*>(source));
    FSources[i] = nullptr;
}

// Our own text is returned directly while we hold the selection; otherwise the holder is asked to
// write into a pipe. Empty text stands for no selection, no usable type or a failure alike.
std::string TWaylandClipboard::Read(TSelection selection, std::size_t maxBytes) {
    const int i = Index(selection);
    if (selection == TSelection::Primary && !FPrimaryDevice) return CutUtf8(FKept, maxBytes);
    // What has changed hands meanwhile is told first.
    if (Wl().display_roundtrip(FDisplay) < 0) return {};
    // Going through the compositor here would stall: our source's send callback runs only when
    // events are dispatched, and this thread would be waiting in ReadPipe instead.
    if (FSources[i]) return CutUtf8(FOffered[i], maxBytes);
    void* offer = FSelection[i];
    if (!offer || maxBytes == 0) return {};
    const std::set<std::string>& types = FAnnounced[offer].Types;
    const char* chosen = nullptr;
    // The first match in TextTypes order wins, not the holder's order: an offer of text/plain and
    // UTF8_STRING is read as UTF8_STRING.
    for (const char* type : TextTypes)
        if (!chosen && types.count(type)) chosen = type;
    if (!chosen) return {};
    int ends[2];
    // Close-on-exec keeps a child process started meanwhile from inheriting the write end and
    // holding the pipe open.
    if (pipe2(ends, O_CLOEXEC) != 0) return {};
    if (selection == TSelection::Clipboard) wl_data_offer_receive(static_cast<wl_data_offer*>(offer), chosen, ends[1]);
    else zwp_primary_selection_offer_v1_receive(static_cast<zwp_primary_selection_offer_v1*>(offer), chosen, ends[1]);
    // The request has to leave before ReadPipe waits for its answer.
    Wl().display_flush(FDisplay);
    // Our copy of the write end must be closed, or the read would not see the end of the text once
    // the other program has finished.
    close(ends[1]);
    // ReadPipe counts bytes and may stop inside a multi-byte character, so its result is cut once
    // more as UTF-8.
    return CutUtf8(ReadPipe(ends[0], maxBytes), maxBytes);
}

// Until the writer closes its end, maxBytes are in, or a part takes longer than the bound.
std::string TWaylandClipboard::ReadPipe(int fd, std::size_t maxBytes) {
    std::string text;
    char part[1 << 16];
    while (text.size() < maxBytes) {
        pollfd readable{fd, POLLIN, 0};
        const int ready = poll(&readable, 1, X11SelectionTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        // A timeout or an error ends the reading, and what has arrived so far is still returned.
        if (ready <= 0) break;
        // Never asks for more than is left: with maxBytes 100000 and 65536 bytes in, the next read
        // takes at most 34464.
        const ssize_t got = read(fd, part, std::min(sizeof part, maxBytes - text.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(part, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

// The whole text, each part waited for at most the bound; a reader that went away ends it.
void TWaylandClipboard::SendText(const std::string& text, int fd) {
    TSigpipeBlocked blocked;
    // Poll reports a pipe writable when only part of the text fits, and a blocking write of the
    // rest would then sleep past the bound. Non-blocking, it writes what fits and the loop polls
    // again.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::size_t sent = 0;
    while (sent < text.size()) {
        pollfd writable{fd, POLLOUT, 0};
        const int ready = poll(&writable, 1, X11SelectionTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t wrote = write(fd, text.data() + sent, text.size() - sent);
        if (wrote < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (wrote <= 0) break;
        // A write may take only part of the text; the next one goes on from here.
        sent += static_cast<std::size_t>(wrote);
    }
    // Closing tells the reader that the text is complete, and it happens however the loop ended.
    close(fd);
}

}  // namespace Screens
