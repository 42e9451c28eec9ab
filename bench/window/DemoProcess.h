// The demo running as a user runs it, in a process of its own with a real window on the X server
// named by DISPLAY, and the processor time that process (every thread, kernel time included) has
// used so far: what a user's machine pays for what the window does.
#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <string>

namespace Bench {

class TDemoProcess {
public:
    // Starts `program` with --screen=x11 and waits until its first frame is up; exits the bench
    // with a message when it cannot.
    explicit TDemoProcess(const std::string& program);
    ~TDemoProcess();
    TDemoProcess(const TDemoProcess&) = delete;
    TDemoProcess& operator=(const TDemoProcess&) = delete;

    xcb_window_t Window() const { return FWindow; }
    // Processor seconds of all its threads so far, from the kernel's run-time accounting (ns).
    double ProcessorSeconds() const;

private:
    xcb_window_t FindWindow(xcb_connection_t* connection) const;

    pid_t FPid = -1;
    xcb_window_t FWindow = 0;
};

}  // namespace Bench
