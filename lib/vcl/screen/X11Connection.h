// The connection of the X11 screen to the display server. It is opened on a thread of its own,
// started at once, so that connecting, the server's replies and loading the client library overlap
// with whatever the program does before its first window (reading the form, decoding pictures).
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <thread>

#include <xcb/xcb.h>

namespace Screens {

enum class TX11Atom {
    WmProtocols, WmDeleteWindow, NetWmName, Utf8String, NetWmPid, NetWmIcon, MotifWmHints,
    NetWmWindowType, NetWmWindowTypeNormal, NetWmWindowTypeDialog, NetWmState, NetWmStateModal, Count
};

class TX11Connection {
public:
    // Starts connecting to `displayName` (the DISPLAY variable's form; empty: DISPLAY itself).
    explicit TX11Connection(std::string displayName = "");
    ~TX11Connection();
    TX11Connection(const TX11Connection&) = delete;
    TX11Connection& operator=(const TX11Connection&) = delete;

    // Waits until the connection is open; raises Sysutils::Exception, once and then again on every
    // call, when it could not be opened or the screen is not one this back end draws on.
    void Wait();

    // Valid after Wait has returned.
    xcb_connection_t* Connection() const { return FConnection; }
    const xcb_screen_t& DefaultScreen() const { return *FScreen; }
    xcb_atom_t Atom(TX11Atom atom) const { return FAtoms[static_cast<int>(atom)]; }
    // Shared-memory images need a server on this machine that takes a segment as a descriptor.
    bool SharedMemory() const { return FSharedMemory; }
    // The server's resource database (RESOURCE_MANAGER of the root window) as read when the
    // connection opened, or last re-read.
    const std::string& Resources() const { return FResources; }
    // Reads it again (a round trip), after the desktop's settings changed it.
    void ReadResources();
    // "display ':1'", for messages.
    std::string DisplayDescription() const;

private:
    void Open();
    void CheckVisual() const;
    void InternAtoms();
    xcb_get_property_cookie_t AskResources() const;
    void TakeResources(xcb_get_property_cookie_t cookie);

    std::string FDisplayName;
    std::thread FOpening;
    bool FWaited = false;
    std::exception_ptr FFailure;
    xcb_connection_t* FConnection = nullptr;
    const xcb_screen_t* FScreen = nullptr;
    xcb_atom_t FAtoms[static_cast<int>(TX11Atom::Count)] = {};
    bool FSharedMemory = false;
    std::string FResources;
};

}  // namespace Screens
