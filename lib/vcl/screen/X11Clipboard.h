// The X11 selections (CLIPBOARD and PRIMARY) kept as other toolkits keep them (ICCCM): offering
// text takes the selection for a hidden window of our own and answers the requests of other
// programs; reading asks the selection's owner and waits a bounded time for the answer, keeping
// the other events that arrive meanwhile for the loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include <xcb/xcb.h>

#include "vcl/screen/ScreenBackend.h"
#include "vcl/screen/X11Connection.h"

namespace Screens {

// The most of a selection offered to other programs, in bytes (an entry holds far less); longer
// text is offered cut at a character's start. Text is handed over in one property (no INCR).
constexpr std::size_t X11SelectionOfferLimit = 1u << 20;
// How long a reader waits for the owner's answer, and for each part of an incremental one.
constexpr int X11SelectionTimeoutMs = 1000;

class TX11Clipboard {
public:
    // Makes the hidden window; the connection is open.
    explicit TX11Clipboard(TX11Connection& connection);
    ~TX11Clipboard();
    TX11Clipboard(const TX11Clipboard&) = delete;
    TX11Clipboard& operator=(const TX11Clipboard&) = delete;

    // Takes the selection (at `time`, the last event's) and answers with this text from now on.
    void Offer(TSelection selection, const std::string& text, std::uint32_t time);
    // The selection's text: ours without a round trip, else the owner's answer, at most maxBytes;
    // empty when there is no owner, it refuses, or it does not answer in time.
    std::string Read(TSelection selection, std::size_t maxBytes, std::uint32_t time);
    // Takes the selection events (requests to us, ownership lost); false for every other event.
    bool Handle(const xcb_generic_event_t& event);
    // An event read while waiting for an answer, in the order they came; null when none is kept.
    xcb_generic_event_t* TakeKept();
    bool HasKept() const { return !FKept.empty(); }

private:
    struct TOffer {
        std::string Text;
        bool Owned = false;
        std::uint32_t Time = 0;  // when we took it: older requests are refused
    };
    struct TFree {
        void operator()(void* p) const { std::free(p); }
    };
    using TEvent = std::unique_ptr<xcb_generic_event_t, TFree>;

    void InternAtoms();
    xcb_atom_t AtomOf(TSelection selection) const;
    TOffer* OfferOf(xcb_atom_t selection);
    void Answer(const xcb_selection_request_event_t& request);
    bool Reply(TOffer& offer, xcb_atom_t target, xcb_window_t requestor, xcb_atom_t property);
    // Reads events until one satisfies `wanted` or timeoutMs passes; selection events are taken
    // meanwhile, the others kept.
    template <class Wanted>
    TEvent WaitFor(Wanted wanted, int timeoutMs);
    // The answer on our property, at most maxBytes, and its type.
    std::string TakeProperty(std::size_t maxBytes, xcb_atom_t& type);
    std::string TakeIncrementally(std::size_t maxBytes, xcb_atom_t& type);

    TX11Connection& FConnection;
    xcb_window_t FWindow = 0;
    xcb_atom_t FClipboard = 0, FTargets = 0, FText = 0, FIncr = 0, FTimestamp = 0, FProperty = 0, FUtf8 = 0;
    TOffer FOffers[2];
    std::deque<TEvent> FKept;
};

// Latin-1 (the STRING type) to UTF-8, and UTF-8 to Latin-1 with '?' for what it cannot hold.
std::string Latin1ToUtf8(std::string_view text);
std::string Utf8ToLatin1(std::string_view text);
// At most maxBytes of UTF-8 text, cut at a character's start.
std::string CutUtf8(std::string_view text, std::size_t maxBytes);

}  // namespace Screens
