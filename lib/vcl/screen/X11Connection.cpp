// The X11 screen's connection, opened on a thread of its own.
#include "vcl/screen/X11Connection.h"

#include <cstdlib>
#include <iterator>
#include <string>
#include <memory>

#include "rtl/Exception.h"
#include "vcl/screen/XcbLibrary.h"

namespace Screens {

namespace {

// The order must follow TX11Atom, because Atom() uses the enumerator's value as the index into
// FAtoms; the assertion below compares only the counts, so a swapped pair would still compile.
constexpr const char* AtomNames[] = {
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME", "UTF8_STRING", "_NET_WM_PID", "_NET_WM_ICON",
    "_MOTIF_WM_HINTS", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_STATE", "_NET_WM_STATE_MODAL"};
static_assert(std::size(AtomNames) == static_cast<std::size_t>(TX11Atom::Count));

// The library hands out replies allocated with malloc, so they are released with free, not delete.
struct TFreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using TReply = std::unique_ptr<T, TFreeReply>;

std::string Describe(const std::string& displayName) {
    // The library took DISPLAY when no name was given: the report names what it tried.
    const char* fromEnvironment = displayName.empty() ? std::getenv("DISPLAY") : nullptr;
    const std::string name = fromEnvironment ? fromEnvironment : displayName;
    return name.empty() ? "the display" : "display '" + name + "'";
}

// Segments are handed over as descriptors, which only a local socket carries ("host:0" is TCP).
bool IsLocal(const std::string& displayName) {
    // The last colon splits host from display number: ":0" leaves an empty host and "unix:0"
    // leaves "unix", both local, while "host:0" leaves "host" and is not.
    const std::string name = displayName.empty() && std::getenv("DISPLAY") ? std::getenv("DISPLAY") : displayName;
    const std::size_t colon = name.rfind(':');
    const std::string host = colon == std::string::npos ? name : name.substr(0, colon);
    return host.empty() || host == "unix" || host[0] == '/';
}

}  // namespace

TX11Connection::TX11Connection(std::string displayName) : FDisplayName(std::move(displayName)) {
    // Started once every member is in place: the thread fills them in.
    FOpening = std::thread([this] {
        try {
            Open();
        } catch (...) {
            // An exception leaving the thread's function would end the program, so it is stored
            // here for Wait to raise on the caller's thread.
            FFailure = std::current_exception();
        }
    });
}

TX11Connection::~TX11Connection() {
    // Open may still be using the connection, so the thread ends before the disconnect. After Wait
    // has joined it, the thread is no longer joinable and this is skipped.
    if (FOpening.joinable()) FOpening.join();
    if (FConnection) Xcb().disconnect(FConnection);
}

void TX11Connection::Wait() {
    // A thread can be joined only once, hence the flag. The join also makes everything Open wrote
    // visible to the caller; FFailure is kept, so later calls raise it again.
    if (!FWaited) {
        FOpening.join();
        FWaited = true;
    }
    if (FFailure) std::rethrow_exception(FFailure);
}

void TX11Connection::Open() {
    const TXcbLibrary& xcb = Xcb();
    int screenNumber = 0;
    // The library returns a connection object even when connecting fails, so the error is asked
    // for separately and the destructor still has something to disconnect.
    FConnection = xcb.connect(FDisplayName.empty() ? nullptr : FDisplayName.c_str(), &screenNumber);
    if (xcb.connection_has_error(FConnection))
        throw Sysutils::Exception("Cannot open the display: no X server answered at " + Describe(FDisplayName));
    xcb_screen_iterator_t screens = xcb.setup_roots_iterator(xcb.get_setup(FConnection));
    // The display name chooses the screen: ":0.1" gives 1 and steps once. Running out of screens
    // leaves rem at 0, which is reported next.
    for (int i = 0; i < screenNumber && screens.rem; ++i) xcb.screen_next(&screens);
    if (!screens.rem) throw Sysutils::Exception("Cannot open the display: " + Describe(FDisplayName) + " has no such screen");
    FScreen = screens.data;
    CheckVisual();
    // Both sets of requests go out before either reply is awaited: one round trip for all.
    const bool local = IsLocal(FDisplayName);
    // A sequence of 0 means the version was never asked for. The extension's presence is checked
    // first because sending a request of an absent extension shuts the connection down.
    xcb_shm_query_version_cookie_t shm{};
    if (local && xcb.get_extension_data(FConnection, xcb.shm_id)->present) shm = xcb.shm_query_version(FConnection);
    const xcb_get_property_cookie_t resources = AskResources();
    InternAtoms();
    TakeResources(resources);
    if (shm.sequence) {
        TReply<xcb_shm_query_version_reply_t> version(xcb.shm_query_version_reply(FConnection, shm, nullptr));
        // Passing segments as descriptors came with version 1.2 of the extension: 1.1 is refused,
        // 1.2 and 2.0 pass, and a missing reply counts as no support.
        FSharedMemory =
            version && (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2));
    }
}

// Back buffers are 32-bit blue, green, red, unused: the layout of a 24-bit true-colour visual.
void TX11Connection::CheckVisual() const {
    const TXcbLibrary& xcb = Xcb();
    const xcb_setup_t* setup = xcb.get_setup(FConnection);
    bool thirtyTwoBits = false;
    // Depth counts only the colour bits; how many bits a pixel takes in memory is listed per depth
    // among the pixmap formats.
    for (auto formats = xcb.setup_pixmap_formats_iterator(setup); formats.rem; xcb.format_next(&formats))
        if (formats.data->depth == FScreen->root_depth) thirtyTwoBits = formats.data->bits_per_pixel == 32;
    const xcb_visualtype_t* visual = nullptr;
    for (auto depths = xcb.screen_allowed_depths_iterator(FScreen); depths.rem && !visual; xcb.depth_next(&depths))
        for (auto visuals = xcb.depth_visuals_iterator(depths.data); visuals.rem; ++visuals.data, --visuals.rem)
            if (visuals.data->visual_id == FScreen->root_visual) visual = visuals.data;
    // With the least significant byte first, a red mask of 0xFF0000 puts blue in byte 0, green in
    // byte 1 and red in byte 2, which is the buffers' layout.
    const bool matches = thirtyTwoBits && setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST && visual &&
                         visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual->red_mask == 0xFF0000 &&
                         visual->green_mask == 0x00FF00 && visual->blue_mask == 0x0000FF;
    if (!matches)
        throw Sysutils::Exception("Cannot open the display: the screen of " + Describe(FDisplayName) + " has depth " +
                                  std::to_string(FScreen->root_depth) +
                                  ", not the 24-bit true colour in 32-bit pixels that windows are drawn in");
}

// The database is text of a few kilobytes; more than this is not a desktop's settings.
constexpr std::uint32_t ResourceWords = 64 * 1024 / 4;

// Only sends the request, so that Open can overlap it with others; each cookie must then go to
// TakeResources. The length counts four-byte units: 16384 of them are 64 KiB, and longer text is
// cut there.
xcb_get_property_cookie_t TX11Connection::AskResources() const {
    return Xcb().get_property(FConnection, 0, FScreen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0,
                              ResourceWords);
}

void TX11Connection::TakeResources(xcb_get_property_cookie_t cookie) {
    const TXcbLibrary& xcb = Xcb();
    TReply<xcb_get_property_reply_t> reply(xcb.get_property_reply(FConnection, cookie, nullptr));
    // Cleared first, so a failed reply or an absent property (format 0) leaves the text empty
    // instead of keeping the previous settings.
    FResources.clear();
    if (!reply || reply->format != 8) return;
    FResources.assign(static_cast<const char*>(xcb.get_property_value(reply.get())),
                      static_cast<std::size_t>(xcb.get_property_value_length(reply.get())));
}

// Replaces the string that Resources() refers to, so pointers into the earlier text do not survive
// this call.
void TX11Connection::ReadResources() { TakeResources(AskResources()); }

std::string TX11Connection::DisplayDescription() const {
    const char* variable = std::getenv("DISPLAY");
    return Describe(FDisplayName.empty() && variable ? variable : FDisplayName);
}

void TX11Connection::InternAtoms() {
    const TXcbLibrary& xcb = Xcb();
    xcb_intern_atom_cookie_t cookies[std::size(AtomNames)];
    // All the names are sent before the first reply is awaited, so the twelve atoms cost one wait
    // instead of twelve. The 0 has the server create names it does not know yet.
    for (std::size_t i = 0; i < std::size(AtomNames); ++i)
        cookies[i] = xcb.intern_atom(FConnection, 0, static_cast<std::uint16_t>(std::char_traits<char>::length(AtomNames[i])),
                                     AtomNames[i]);
    for (std::size_t i = 0; i < std::size(AtomNames); ++i) {
        TReply<xcb_intern_atom_reply_t> reply(xcb.intern_atom_reply(FConnection, cookies[i], nullptr));
        if (!reply) throw Sysutils::Exception("Cannot open the display: " + Describe(FDisplayName) + " stopped answering");
        FAtoms[i] = reply->atom;
    }
}

}  // namespace Screens
