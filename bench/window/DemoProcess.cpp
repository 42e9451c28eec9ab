// Starting the demo in a process of its own and reading its processor time.
#include "DemoProcess.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace Bench {

namespace {

// Ends the whole program with status 1. Being noreturn, it lets callers go on after a check as if
// the check had passed.
[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

// The 0 asks the server to create the atom if it does not exist yet. A failed request gives
// XCB_ATOM_NONE; the reply belongs to the caller and is freed here, where null is harmless.
xcb_atom_t AtomOf(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace

// Returns only once the demo has written to the pipe and its window is found, so the other methods
// can rely on FPid and FWindow.
TDemoProcess::TDemoProcess(const std::string& program) {
    int ready[2];
    if (pipe(ready) != 0) Fail("cannot make a pipe for the demo's ready line");
    FPid = fork();
    if (FPid == 0) {
        close(ready[0]);
        // The accessibility bridge is measured elsewhere.
        setenv("NO_AT_BRIDGE", "1", 1);
        // The child's end of the pipe stays open across execl, so the demo needs only its number.
        const std::string readyFd = "--ready-fd=" + std::to_string(ready[1]);
        execl(program.c_str(), program.c_str(), "--screen=x11", readyFd.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit leaves alone the output buffers and exit handlers
        // copied from the parent.
        _exit(127);
    }
    // Must come before the read: while the parent held a writing end, a demo that died silently
    // would leave the read waiting forever instead of returning 0.
    close(ready[1]);
    char line[16] = {};
    const bool answered = read(ready[0], line, sizeof line - 1) > 0;
    close(ready[0]);
    if (!answered) Fail("the demo " + program + " did not show its window");
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    FWindow = FindWindow(connection);
    xcb_disconnect(connection);
    if (!FWindow) Fail("the demo's window was not found on the display");
}

TDemoProcess::~TDemoProcess() {
    // A pid of 0 or -1 would make kill signal a whole group of processes.
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    // Waits for the end, so no zombie is left behind.
    waitpid(FPid, nullptr, 0);
}

// The top-level window whose _NET_WM_PID is the demo's.
xcb_window_t TDemoProcess::FindWindow(xcb_connection_t* c) const {
    const xcb_atom_t pidAtom = AtomOf(c, "_NET_WM_PID");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree) return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    xcb_window_t found = 0;
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            c, xcb_get_property(c, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        // One 32-bit unit was asked for, so a present property has 4 bytes and a missing one 0;
        // the length is tested before the value is read.
        if (property && xcb_get_property_value_length(property) == 4 &&
            *static_cast<const std::uint32_t*>(xcb_get_property_value(property)) == static_cast<std::uint32_t>(FPid))
            found = children[i];
        std::free(property);
    }
    std::free(tree);
    return found;
}

// Adds up the first schedstat field, nanoseconds on a processor, over the threads alive now:
// 1500000000 and 250000000 give 1.75.
double TDemoProcess::ProcessorSeconds() const {
    const std::string tasks = "/proc/" + std::to_string(FPid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (!folder) Fail("the demo has ended");
    unsigned long long nanoseconds = 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') continue;
        unsigned long long running = 0;
        // A thread that ends after being listed fails to open or read and adds nothing.
        if (std::ifstream(tasks + "/" + entry->d_name + "/schedstat") >> running) nanoseconds += running;
    }
    closedir(folder);
    return static_cast<double>(nanoseconds) * 1e-9;
}

}  // namespace Bench
