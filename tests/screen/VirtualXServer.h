// A virtual X server of its own for a screen test, on a display number the server picks itself; the
// test's own connection to it reads windows' pixels and sends events as the server would deliver them.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// A virtual X server of its own for a test, on a display number nobody uses.
class TVirtualServer {
public:
    // The server picks a free display number itself and writes it once it takes connections. Two
    // servers starting at once may pick the same number, and the later one gives up: it is tried again.
    explicit TVirtualServer(bool sharedMemory = true) {
        for (int attempt = 0; attempt < 5 && !FConnection; ++attempt) Start(sharedMemory);
    }

    void Start(bool sharedMemory) {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
            FPid = 0;
        }
        FDisplay.clear();
        int ready[2];
        if (pipe(ready) != 0) return;
        FPid = fork();
        if (FPid == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            std::vector<const char*> args = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24",
                                             "-nolisten", "tcp"};
            if (!sharedMemory) args.insert(args.end(), {"-extension", "MIT-SHM"});
            args.push_back(nullptr);
            freopen("/dev/null", "w", stderr);
            execvp("Xvfb", const_cast<char* const*>(args.data()));
            _exit(127);
        }
        close(ready[1]);
        pollfd readable{ready[0], POLLIN, 0};
        char number[16] = {};
        if (poll(&readable, 1, 10000) == 1 && read(ready[0], number, sizeof number - 1) > 0)
            FDisplay = std::string(":").append(std::to_string(std::atoi(number)));
        close(ready[0]);
        if (FDisplay.empty()) return;
        FConnection = xcb_connect(FDisplay.c_str(), nullptr);
        if (xcb_connection_has_error(FConnection)) {
            xcb_disconnect(FConnection);
            FConnection = nullptr;
        }
    }
    ~TVirtualServer() {
        if (FConnection) xcb_disconnect(FConnection);
        if (FPid <= 0) return;
        kill(FPid, SIGTERM);
        waitpid(FPid, nullptr, 0);
    }
    bool Running() const { return FConnection != nullptr; }
    // Ends the server, as when a session ends under its programs.
    void End() {
        if (FConnection) xcb_disconnect(FConnection);
        FConnection = nullptr;
        kill(FPid, SIGTERM);
        waitpid(FPid, nullptr, 0);
        FPid = -1;
    }
    const std::string& Display() const { return FDisplay; }
    // The test's own connection, as another client of the server sees it.
    xcb_connection_t* Client() const { return FConnection; }

    std::vector<std::uint32_t> WindowPixels(xcb_window_t window, int width, int height) const {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            FConnection,
            xcb_get_image(FConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(height), ~0u),
            nullptr);
        std::vector<std::uint32_t> pixels;
        if (!reply) return pixels;
        const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
        pixels.assign(data, data + static_cast<std::size_t>(width) * height);
        std::free(reply);
        for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
        return pixels;
    }

    // Sends an event to the window as the server would deliver it.
    void Send(xcb_window_t window, const void* event, std::uint32_t mask) const {
        xcb_send_event(FConnection, 0, window, mask, static_cast<const char*>(event));
        xcb_flush(FConnection);
    }

    // A key press or release as the server delivers it to the window; sent at once unless told.
    void SendKey(xcb_window_t window, std::uint8_t type, xcb_keycode_t key, std::uint16_t state = 0,
                 xcb_timestamp_t time = 0, bool flush = true) const {
        xcb_key_press_event_t event{};
        event.response_type = type;
        event.detail = key;
        event.event = window;
        event.state = state;
        event.time = time;
        xcb_send_event(FConnection, 0, window, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&event));
        if (flush) xcb_flush(FConnection);
    }

    xcb_keycode_t KeyOf(xcb_keysym_t keysym) const {
        const xcb_setup_t* setup = xcb_get_setup(FConnection);
        const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            FConnection, xcb_get_keyboard_mapping(FConnection, setup->min_keycode, count), nullptr);
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        xcb_keycode_t found = 0;
        for (int k = 0; k < count && !found; ++k)
            if (syms[k * reply->keysyms_per_keycode] == keysym) found = static_cast<xcb_keycode_t>(setup->min_keycode + k);
        std::free(reply);
        return found;
    }

private:
    std::string FDisplay;
    pid_t FPid = -1;
    xcb_connection_t* FConnection = nullptr;
};
