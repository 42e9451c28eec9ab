// The X11 selections: offering, answering and reading them.
#include "vcl/screen/X11Clipboard.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>

#include "vcl/screen/XcbLibrary.h"

namespace Screens {

namespace {

constexpr std::uint8_t SentEventFlag = 0x80;
// Where answers to our own requests are put, on the hidden window.
constexpr const char* PropertyName = "ZAQ_SELECTION";
// ChangeProperty's own fields, ahead of the data, in bytes.
constexpr std::size_t ChangePropertyHeader = 24;

template <class T>
using TReply = std::unique_ptr<T, void (*)(void*)>;

template <class T>
TReply<T> Owned(T* reply) {
    return TReply<T>(reply, std::free);
}

std::uint8_t TypeOf(const xcb_generic_event_t& event) { return event.response_type & ~SentEventFlag; }

// Whether `sequence` answers a request sent at `sent` or later (sequences are 16 bits and wrap).
bool NotBefore(std::uint16_t sequence, unsigned sent) {
    return static_cast<std::uint16_t>(sequence - static_cast<std::uint16_t>(sent)) < 0x8000;
}

}  // namespace

std::string Latin1ToUtf8(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8.push_back(c);
        } else {
            utf8.push_back(static_cast<char>(0xC0 | byte >> 6));
            utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return utf8;
}

std::string Utf8ToLatin1(std::string_view text) {
    std::string latin1;
    latin1.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        length = std::min(length, text.size() - i);
        if (length == 1) {
            latin1.push_back(lead < 0x80 ? static_cast<char>(lead) : '?');
        } else {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            const unsigned value = (lead & 0x1Fu) << 6 | (next & 0x3Fu);
            latin1.push_back(length == 2 && (next & 0xC0) == 0x80 && value <= 0xFF ? static_cast<char>(value) : '?');
        }
        i += length;
    }
    return latin1;
}

std::string CutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

TX11Clipboard::TX11Clipboard(TX11Connection& connection) : FConnection(connection) {
    const TXcbLibrary& xcb = Xcb();
    xcb_connection_t* c = FConnection.Connection();
    FWindow = xcb.generate_id(c);
    // Never shown: it only owns selections and receives the answers to ours.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb.create_window(c, 0, FWindow, FConnection.DefaultScreen().root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    InternAtoms();
}

TX11Clipboard::~TX11Clipboard() {
    xcb_connection_t* c = FConnection.Connection();
    if (Xcb().connection_has_error(c)) return;
    Xcb().destroy_window(c, FWindow);
    Xcb().flush(c);
}

void TX11Clipboard::InternAtoms() {
    const TXcbLibrary& xcb = Xcb();
    xcb_connection_t* c = FConnection.Connection();
    constexpr const char* names[] = {"CLIPBOARD", "TARGETS", "TEXT", "INCR", "TIMESTAMP", PropertyName};
    xcb_atom_t* atoms[] = {&FClipboard, &FTargets, &FText, &FIncr, &FTimestamp, &FProperty};
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i)
        cookies[i] = xcb.intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        auto reply = Owned(xcb.intern_atom_reply(c, cookies[i], nullptr));
        *atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    FUtf8 = FConnection.Atom(TX11Atom::Utf8String);
}

xcb_atom_t TX11Clipboard::AtomOf(TSelection selection) const {
    return selection == TSelection::Clipboard ? FClipboard : static_cast<xcb_atom_t>(XCB_ATOM_PRIMARY);
}

TX11Clipboard::TOffer* TX11Clipboard::OfferOf(xcb_atom_t selection) {
    if (selection == FClipboard) return &FOffers[static_cast<int>(TSelection::Clipboard)];
    if (selection == XCB_ATOM_PRIMARY) return &FOffers[static_cast<int>(TSelection::Primary)];
    return nullptr;
}

void TX11Clipboard::Offer(TSelection selection, const std::string& text, std::uint32_t time) {
    const TXcbLibrary& xcb = Xcb();
    xcb_connection_t* c = FConnection.Connection();
    TOffer& offer = FOffers[static_cast<int>(selection)];
    const std::size_t requestBytes = std::size_t{xcb.get_maximum_request_length(c)} * 4 - ChangePropertyHeader;
    offer.Text = CutUtf8(text, std::min(X11SelectionOfferLimit, requestBytes));
    // The primary selection changes with every pointer move of a drag: taken once, answered with the latest.
    if (offer.Owned && selection == TSelection::Primary) return;
    const xcb_atom_t atom = AtomOf(selection);
    xcb.set_selection_owner(c, FWindow, atom, time);
    // The server refuses a time older than the present owner's: it tells who owns it now.
    auto owner = Owned(xcb.get_selection_owner_reply(c, xcb.get_selection_owner(c, atom), nullptr));
    offer.Owned = owner && owner->owner == FWindow;
    offer.Time = time;
}

std::string TX11Clipboard::Read(TSelection selection, std::size_t maxBytes, std::uint32_t time) {
    TOffer& offer = FOffers[static_cast<int>(selection)];
    if (offer.Owned) return CutUtf8(offer.Text, maxBytes);
    if (maxBytes == 0) return {};
    const TXcbLibrary& xcb = Xcb();
    xcb_connection_t* c = FConnection.Connection();
    const xcb_atom_t atom = AtomOf(selection);
    // Owners too old to know UTF8_STRING answer STRING.
    for (const xcb_atom_t target : {FUtf8, xcb_atom_t{XCB_ATOM_STRING}}) {
        const unsigned sent = xcb.convert_selection(c, FWindow, atom, target, FProperty, time).sequence;
        xcb.flush(c);
        TEvent notify = WaitFor(
            [&](const xcb_generic_event_t& event) {
                if (TypeOf(event) != XCB_SELECTION_NOTIFY || !NotBefore(event.sequence, sent)) return false;
                const auto& answer = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
                return answer.requestor == FWindow && answer.selection == atom;
            },
            X11SelectionTimeoutMs);
        if (!notify) return {};
        if (reinterpret_cast<const xcb_selection_notify_event_t&>(*notify).property == XCB_ATOM_NONE) continue;
        // The answer's type tells its encoding, whatever was asked for.
        xcb_atom_t type = XCB_ATOM_NONE;
        std::string text = TakeProperty(maxBytes, type);
        return type == XCB_ATOM_STRING ? CutUtf8(Latin1ToUtf8(text), maxBytes) : text;
    }
    return {};
}

std::string TX11Clipboard::TakeProperty(std::size_t maxBytes, xcb_atom_t& type) {
    const TXcbLibrary& xcb = Xcb();
    xcb_connection_t* c = FConnection.Connection();
    const auto words = static_cast<std::uint32_t>(std::min<std::size_t>((maxBytes + 3) / 4, UINT32_MAX));
    auto reply = Owned(xcb.get_property_reply(
        c, xcb.get_property(c, 1, FWindow, FProperty, XCB_GET_PROPERTY_TYPE_ANY, 0, words), nullptr));
    if (!reply) return {};
    type = reply->type;
    if (reply->type == FIncr) return TakeIncrementally(maxBytes, type);
    // What is left beyond the bound stays on the window until the next answer replaces it.
    if (reply->bytes_after) xcb.delete_property(c, FWindow, FProperty);
    if (reply->format != 8) return {};
    const auto length = std::min(static_cast<std::size_t>(xcb.get_property_value_length(reply.get())), maxBytes);
    return std::string(static_cast<const char*>(xcb.get_property_value(reply.get())), length);
}

// Large answers come in parts (INCR): each part is put on the property once we delete the last one;
// an empty part ends it.
std::string TX11Clipboard::TakeIncrementally(std::size_t maxBytes, xcb_atom_t& type) {
    const TXcbLibrary& xcb = Xcb();
    xcb_connection_t* c = FConnection.Connection();
    auto nextPart = [&](int timeoutMs) {
        // The deletion that asks for the next part goes out first.
        xcb.flush(c);
        return WaitFor(
            [&](const xcb_generic_event_t& event) {
                if (TypeOf(event) != XCB_PROPERTY_NOTIFY) return false;
                const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                return change.window == FWindow && change.atom == FProperty && change.state == XCB_PROPERTY_NEW_VALUE;
            },
            timeoutMs);
    };
    std::string text;
    while (text.size() < maxBytes) {
        if (!nextPart(X11SelectionTimeoutMs)) return text;
        const std::size_t room = maxBytes - text.size();
        const auto words = static_cast<std::uint32_t>(std::min<std::size_t>((room + 3) / 4, UINT32_MAX));
        auto reply = Owned(xcb.get_property_reply(
            c, xcb.get_property(c, 1, FWindow, FProperty, XCB_GET_PROPERTY_TYPE_ANY, 0, words), nullptr));
        if (!reply || reply->format != 8) return text;
        type = reply->type;
        const auto length = static_cast<std::size_t>(xcb.get_property_value_length(reply.get()));
        if (length == 0) return text;
        text.append(static_cast<const char*>(xcb.get_property_value(reply.get())), std::min(length, room));
        if (reply->bytes_after) xcb.delete_property(c, FWindow, FProperty);
    }
    // Full: the rest is taken part by part unread, so that the owner finishes and answers the next
    // paste, for at most one time-out in all.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(X11SelectionTimeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !nextPart(static_cast<int>(left.count()))) break;
        auto size = Owned(xcb.get_property_reply(
            c, xcb.get_property(c, 0, FWindow, FProperty, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
        xcb.delete_property(c, FWindow, FProperty);
        if (!size || size->bytes_after == 0) break;
    }
    xcb.flush(c);
    return text;
}

template <class Wanted>
TX11Clipboard::TEvent TX11Clipboard::WaitFor(Wanted wanted, int timeoutMs) {
    const TXcbLibrary& xcb = Xcb();
    xcb_connection_t* c = FConnection.Connection();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (TEvent event{xcb.poll_for_event(c)}) {
            if (wanted(*event)) return event;
            // Our own selections stay answered while we wait: the owner asked may be asking us.
            if (!Handle(*event)) FKept.push_back(std::move(event));
            continue;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || xcb.connection_has_error(c)) return nullptr;
        pollfd readable{xcb.get_file_descriptor(c), POLLIN, 0};
        if (poll(&readable, 1, static_cast<int>(left)) < 0 && errno != EINTR) return nullptr;
    }
}

xcb_generic_event_t* TX11Clipboard::TakeKept() {
    if (FKept.empty()) return nullptr;
    xcb_generic_event_t* event = FKept.front().release();
    FKept.pop_front();
    return event;
}

bool TX11Clipboard::Handle(const xcb_generic_event_t& event) {
    switch (TypeOf(event)) {
    case XCB_SELECTION_REQUEST:
        Answer(reinterpret_cast<const xcb_selection_request_event_t&>(event));
        return true;
    case XCB_SELECTION_CLEAR: {
        // Another program took it: from now on reading asks that one.
        const auto& clear = reinterpret_cast<const xcb_selection_clear_event_t&>(event);
        if (clear.owner != FWindow) return false;
        if (TOffer* offer = OfferOf(clear.selection)) *offer = TOffer{};
        return true;
    }
    default:
        return false;
    }
}

// Answers with the text in the form asked for, or refuses (property None) what we do not offer.
void TX11Clipboard::Answer(const xcb_selection_request_event_t& request) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = XCB_ATOM_NONE;
    // Clients of old name no property: the target names it then.
    const xcb_atom_t property = request.property != XCB_ATOM_NONE ? request.property : request.target;
    TOffer* offer = OfferOf(request.selection);
    const bool current = offer && offer->Owned && request.owner == FWindow &&
                         (request.time == XCB_CURRENT_TIME || request.time >= offer->Time);
    if (current && Reply(*offer, request.target, request.requestor, property)) notify.property = property;
    xcb_connection_t* c = FConnection.Connection();
    Xcb().send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    Xcb().flush(c);
}

bool TX11Clipboard::Reply(TOffer& offer, xcb_atom_t target, xcb_window_t requestor, xcb_atom_t property) {
    const TXcbLibrary& xcb = Xcb();
    xcb_connection_t* c = FConnection.Connection();
    auto put = [&](xcb_atom_t type, std::uint8_t format, std::size_t count, const void* data) {
        xcb.change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, type, format,
                            static_cast<std::uint32_t>(count), data);
    };
    if (target == FTargets) {
        const xcb_atom_t targets[] = {FTargets, FTimestamp, FUtf8, FText, XCB_ATOM_STRING};
        put(XCB_ATOM_ATOM, 32, std::size(targets), targets);
    } else if (target == FTimestamp) {
        put(XCB_ATOM_INTEGER, 32, 1, &offer.Time);
    } else if (target == FUtf8 || target == FText) {
        // TEXT lets the owner choose the encoding: ours is UTF-8.
        put(FUtf8, 8, offer.Text.size(), offer.Text.data());
    } else if (target == XCB_ATOM_STRING) {
        const std::string latin1 = Utf8ToLatin1(offer.Text);
        put(XCB_ATOM_STRING, 8, latin1.size(), latin1.data());
    } else {
        return false;  // MULTIPLE and every other form are refused
    }
    return true;
}

}  // namespace Screens
