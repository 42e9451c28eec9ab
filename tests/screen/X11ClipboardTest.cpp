// The X11 selections between programs on a real virtual X server: text offered by one screen is
// read by another, ownership taken away is dropped, an owner that never answers costs a bounded
// wait with the loop's other events kept, and what is read is bounded.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "vcl/screen/X11Clipboard.h"
#include "vcl/screen/X11Screen.h"
#include "VirtualXServer.h"

namespace {

using Screens::TSelection;

// Another program's loop: its screen answers requests for its selections until stopped.
class TOtherProgram {
public:
    // WaitUntilOpen comes first, so the tests can offer selections straight after construction,
    // before Run has started the loop.
    explicit TOtherProgram(const std::string& display) : Screen(display) { Screen.WaitUntilOpen(); }
    ~TOtherProgram() { Stop(); }
    // The flag is set before the thread starts, so the loop's first check finds it true. Run may
    // follow a Stop, because the join leaves FLoop empty; assigning to a thread that is still
    // joinable would end the program.
    void Run() {
        FRunning = true;
        FLoop = std::thread([this] {
            Screens::TInputEvent event;
            while (FRunning) Screen.NextEvent(event, 20);
        });
    }
    // The loop notices the cleared flag once its current NextEvent returns, which takes about 20
    // ms when nothing arrives. The joinable check lets the destructor call this again after a test
    // already has.
    void Stop() {
        FRunning = false;
        if (FLoop.joinable()) FLoop.join();
    }
    // The tests use this directly only before Run or after Stop, so two threads are never in it at
    // once.
    Screens::TX11Screen Screen;

private:
    // Atomic because the test's thread writes it while the loop's thread reads it.
    std::atomic<bool> FRunning{false};
    std::thread FLoop;
};

TEST(X11Clipboard, TextConvertsBetweenLatin1AndUtf8AndIsCutAtACharactersStart) {
    struct Case {
        const char* What;
        std::string Utf8, Latin1;
    };
    const Case cases[] = {
        {"ASCII", "plain", "plain"},
        {"Latin-1 letters", "caf\xC3\xA9", "caf\xE9"},
        {"beyond Latin-1 becomes '?'", "\xED\x95\x9C!", "?!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Screens::Utf8ToLatin1(c.Utf8), c.Latin1) << c.What;
        // The way back is checked only where nothing was lost: "?!" cannot tell which character
        // the '?' replaced.
        if (c.Latin1.find('?') == std::string::npos) {
            EXPECT_EQ(Screens::Latin1ToUtf8(c.Latin1), c.Utf8) << c.What;
        }
    }
    // The last character takes two bytes, C3 A9. A limit of 3 falls between them, so the whole
    // character goes and "ab" is left; a limit of 4 holds it all.
    EXPECT_EQ(Screens::CutUtf8("ab\xC3\xA9", 3), "ab");
    EXPECT_EQ(Screens::CutUtf8("ab\xC3\xA9", 4), "ab\xC3\xA9");
    EXPECT_EQ(Screens::CutUtf8("abc", 0), "");
}

TEST(X11Clipboard, OneProgramReadsWhatAnotherOffersBoundedAndATakenSelectionIsDropped) {
    TVirtualServer server;
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    TOtherProgram other(server.Display());
    Screens::TX11Screen screen(server.Display());
    other.Screen.SetSelectionText(TSelection::Clipboard, "from the other");
    other.Screen.SetSelectionText(TSelection::Primary, "selected there");
    other.Run();
    struct Case {
        TSelection Selection;
        std::size_t MaxBytes;
        std::string Expected;
    };
    const Case cases[] = {
        {TSelection::Clipboard, 1000, "from the other"},
        {TSelection::Primary, 1000, "selected there"},
        {TSelection::Clipboard, 4, "from"},
    };
    // These reads need the other program's loop running, since it is that loop which answers them.
    // The limit of 4 keeps just "from" of "from the other".
    for (const Case& c : cases) EXPECT_EQ(screen.SelectionText(c.Selection, c.MaxBytes), c.Expected) << c.MaxBytes;
    other.Stop();

    // Ours now: the other program is told and asks us from then on.
    screen.SetClipboardText("ours");
    other.Run();
    // Time for the restarted loop to read that its selection was taken. It is then joined, so that
    // the next call on other.Screen comes from this thread alone.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    other.Stop();
    Screens::TInputEvent event;
    // The roles are now reversed: screen owns the text, so its events must be handled while
    // other.Screen waits for the answer. Fifty rounds of at most 20 ms keep it answering for up to
    // about a second.
    std::thread answering([&] {
        for (int i = 0; i < 50; ++i) screen.NextEvent(event, 20);
    });
    EXPECT_EQ(other.Screen.ClipboardText(), "ours");
    answering.join();
}

// xclip hands over more than a megabyte in parts (INCR); each part is read in turn, within the bound.
TEST(X11Clipboard, ALargeAnswerInPartsIsReadWholeOrUpToTheBound) {
    if (std::system("command -v xclip >/dev/null") != 0) GTEST_SKIP() << "xclip is not installed";
    TVirtualServer server;
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    // A writable array, because mkstemp replaces the X's in place with the name it chose.
    char path[] = "/tmp/zaq-clipboard-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    std::string text;
    // Counting numbers make each stretch of the text different, so a part lost, repeated or out of
    // order shows in the comparison. The loop ends at the first length of 3 MiB or more.
    for (int i = 0; text.size() < (3u << 20); ++i) text += std::to_string(i) + ' ';
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    const std::string command = "DISPLAY=" + server.Display() + " xclip -selection clipboard -i " + path;
    // xclip goes on serving the selection from the background, so the command returns while the
    // text is still on offer.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Screens::TX11Screen screen(server.Display());
    struct Case {
        std::size_t MaxBytes;
        std::size_t Expected;
    };
    // 4 MiB is more than the text, which must come whole; 2 MiB and 5 bytes ends the read partway
    // through it; 10 gives "0 1 2 3 4 ". The text is plain ASCII, so a cut falls exactly on the
    // byte asked for.
    const Case cases[] = {{4u << 20, text.size()}, {(2u << 20) + 5, (2u << 20) + 5}, {10, 10}};
    for (const Case& c : cases) {
        const std::string read = screen.SelectionText(TSelection::Clipboard, c.MaxBytes);
        EXPECT_EQ(read.size(), c.Expected) << c.MaxBytes;
        EXPECT_EQ(read, text.substr(0, c.Expected)) << c.MaxBytes;
    }
    unlink(path);
}

TEST(X11Clipboard, AnOwnerThatNeverAnswersCostsABoundedWaitAndTheLoopsEventsAreKept) {
    TVirtualServer server;
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    // A bare connection with no event loop: it can own a selection, but nothing here ever reads or
    // answers a request for it.
    xcb_connection_t* silent = xcb_connect(server.Display().c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(silent));
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(silent)).data;
    const xcb_window_t owner = xcb_generate_id(silent);
    // A selection is owned through a window, so one is needed even though it is never shown. An
    // input-only window must have depth 0 and no border.
    xcb_create_window(silent, 0, owner, root->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0,
                      nullptr);
    xcb_intern_atom_reply_t* clipboard = xcb_intern_atom_reply(silent, xcb_intern_atom(silent, 0, 9, "CLIPBOARD"), nullptr);
    xcb_set_selection_owner(silent, owner, clipboard->atom, XCB_CURRENT_TIME);
    // The reply comes only after the server has handled the requests before it, so the ownership
    // is settled before the screen asks for the text.
    std::free(xcb_get_input_focus_reply(silent, xcb_get_input_focus(silent), nullptr));

    Screens::TX11Screen screen(server.Display());
    const Screens::TWindowId window = screen.CreateWindow({"clipboard", {0, 0, 40, 30}});
    screen.ShowWindow(window);
    // A close arrives while the read waits: the loop sees it afterwards.
    xcb_intern_atom_reply_t* protocols =
        xcb_intern_atom_reply(silent, xcb_intern_atom(silent, 0, 12, "WM_PROTOCOLS"), nullptr);
    xcb_intern_atom_reply_t* remove =
        xcb_intern_atom_reply(silent, xcb_intern_atom(silent, 0, 16, "WM_DELETE_WINDOW"), nullptr);
    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = screen.NativeWindow(window);
    close.type = protocols->atom;
    close.data.data32[0] = remove->atom;
    // The delay lets ClipboardText begin its wait before the close is sent. The main thread leaves
    // the silent connection alone until the join.
    std::thread closing([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // With an empty event mask the server delivers the event to the client that created the
        // window, which is the screen under test.
        xcb_send_event(silent, 0, close.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&close));
        xcb_flush(silent);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(screen.ClipboardText(), "");
    const auto waited = std::chrono::steady_clock::now() - start;
    closing.join();
    // The lower bound, with 50 ms of slack, shows that the read really waited for an answer
    // instead of giving up at once; the upper one leaves room for a slow machine.
    EXPECT_GE(waited, std::chrono::milliseconds(Screens::X11SelectionTimeoutMs - 50));
    EXPECT_LT(waited, std::chrono::milliseconds(Screens::X11SelectionTimeoutMs * 3));
    Screens::TInputEvent event;
    bool closed = false;
    // Other events, such as those of the window being shown, may come before the close, so up to
    // ten reads are allowed.
    for (int i = 0; i < 10 && !closed; ++i) closed = screen.NextEvent(event, 50) && event.Kind == Screens::TInputKind::Close;
    EXPECT_TRUE(closed);
    std::free(clipboard);
    std::free(protocols);
    std::free(remove);
    xcb_disconnect(silent);
}

}  // namespace
