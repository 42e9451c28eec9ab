// The Wayland screen without a compositor: one that cannot be reached leaves the program on the
// headless screen with the reason reported, and keys mean what the compositor's keymap says they
// mean. The screen against a real compositor is tried in tests/window/wayland_test.sh.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/Application.h"
#include "vcl/screen/ScreenBackend.h"
#include "vcl/screen/WaylandKeyboard.h"
#include "vcl/screen/WaylandLibrary.h"

namespace {

// Checks that the program falls back to the headless screen when no compositor answers, and how
// TWaylandKeyboard turns key codes into characters, modifiers, virtual keys and repeat settings.
// The first test works through the shared Application and the process environment, so it clears
// its handler and restores the variable afterwards. The keyboard tests keep one order: load the
// libraries, build a US keymap, hand it over as a memory file with its size, then ask about evdev
// codes.
struct TReports : System::TObject {
    std::vector<std::string> Messages;
    // Copies the text, since the exception need not live on after the handler returns.
    void Report(System::TObject*, const std::exception& error) { Messages.push_back(error.what()); }
};

TEST(WaylandScreen, ACompositorThatCannotBeReachedLeavesTheProgramHeadlessWithTheReasonReported) {
    TReports reports;
    Forms::Application->OnException = Forms::TExceptionEvent(&reports, &TReports::Report);
    const char* saved = std::getenv("WAYLAND_DISPLAY");
    // Copied before setenv, which may invalidate the pointer getenv returned. After this, saved
    // only tells whether the variable was set at all.
    const std::string previous = saved ? saved : "";
    setenv("WAYLAND_DISPLAY", "zaq-no-compositor-here", 1);
    Forms::Application->Initialize(std::vector<std::string>{});
    EXPECT_EQ(Forms::Application->Screen().Name(), "headless");
    // A variable that was not set before is removed rather than left empty, as the two are
    // different states for whoever reads it later.
    saved ? setenv("WAYLAND_DISPLAY", previous.c_str(), 1) : unsetenv("WAYLAND_DISPLAY");
    // The handler points at a local object, so it is cleared before the ASSERT below, which leaves
    // the function on failure.
    Forms::Application->OnException = nullptr;
    ASSERT_EQ(reports.Messages.size(), 1u);
    EXPECT_NE(reports.Messages[0].find("Cannot connect to the Wayland compositor 'zaq-no-compositor-here'"),
              std::string::npos)
        << reports.Messages[0];
}

// A US keymap as a compositor sends it: its text in a memory file, with the trailing zero.
class TUsKeymap {
public:
    // The keymap holds its own reference to the context, so the local one can be released at once.
    TUsKeymap() {
        xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
        FKeymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        xkb_context_unref(context);
    }
    ~TUsKeymap() { xkb_keymap_unref(FKeymap); }

    // Each call makes a new memory file and reports its size with the trailing zero included.
    // Writing leaves the file offset at the end, so a reader has to map the file or seek back
    // first.
    int Descriptor(std::uint32_t& size) const {
        char* text = xkb_keymap_get_as_string(FKeymap, XKB_KEYMAP_FORMAT_TEXT_V1);
        size = static_cast<std::uint32_t>(std::strlen(text) + 1);
        const int file = memfd_create("keymap", MFD_CLOEXEC);
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and does not
        // compile in a function that returns int.
        EXPECT_EQ(write(file, text, size), static_cast<ssize_t>(size));
        std::free(text);
        return file;
    }
    // Turns a modifier's index in the keymap into its bit, so index 2 gives mask 4. The name must
    // exist in the keymap: an unknown one yields an invalid index too large to shift by.
    std::uint32_t Mask(const char* modifier) const { return 1u << xkb_keymap_mod_get_index(FKeymap, modifier); }

private:
    xkb_keymap* FKeymap;
};

// Evdev codes of a few keys.
constexpr std::uint32_t KeyTab = 15, KeyA = 30, Key1 = 2, KeySpace = 57, KeyLeftShift = 42;

TEST(WaylandKeyboard, KeysTypeWhatTheKeymapAndTheModifiersSay) {
    Screens::LoadWaylandLibraries();
    const TUsKeymap us;
    Screens::TWaylandKeyboard keyboard;
    std::uint32_t size = 0;
    const int descriptor = us.Descriptor(size);
    ASSERT_TRUE(keyboard.SetKeymap(descriptor, size));
    struct TCase {
        const char* Held;
        std::uint32_t Key;
        char32_t Typed;
        unsigned Modifiers;
    };
    // A Typed value of 0 means that the key produces no text.
    const TCase cases[] = {
        {nullptr, KeyA, U'a', 0},
        {XKB_MOD_NAME_SHIFT, KeyA, U'A', Screens::ModShift},
        {XKB_MOD_NAME_SHIFT, Key1, U'!', Screens::ModShift},
        {XKB_MOD_NAME_ALT, KeyA, U'A', Screens::ModAlt},   // a shortcut names its upper-case letter
        {XKB_MOD_NAME_CTRL, KeyA, 0, Screens::ModCtrl},    // Ctrl types nothing
        {nullptr, KeyTab, 0, 0},                           // a control character is no text
        {nullptr, KeySpace, U' ', 0},
    };
    for (const TCase& c : cases) {
        // Sets the whole modifier state anew for each case, so a modifier held in the previous one
        // does not linger.
        keyboard.SetModifiers(c.Held ? us.Mask(c.Held) : 0, 0, 0, 0);
        EXPECT_EQ(keyboard.Character(c.Key), c.Typed) << (c.Held ? c.Held : "-") << " " << c.Key;
        EXPECT_EQ(keyboard.Modifiers(), c.Modifiers) << (c.Held ? c.Held : "-");
    }
    keyboard.SetModifiers(us.Mask(XKB_MOD_NAME_SHIFT), 0, 0, 0);
    EXPECT_EQ(keyboard.VirtualKey(KeyA), static_cast<unsigned>('A'));  // whatever Shift makes of it
    EXPECT_EQ(keyboard.VirtualKey(KeyTab), Messages::VK_TAB);
    EXPECT_EQ(keyboard.VirtualKey(KeyLeftShift), Messages::VK_SHIFT);
}

TEST(WaylandKeyboard, HeldKeysRepeatAtTheCompositorsRateUnlessItSaysNone) {
    Screens::LoadWaylandLibraries();
    const TUsKeymap us;
    Screens::TWaylandKeyboard keyboard;
    std::uint32_t size = 0;
    EXPECT_FALSE(keyboard.Repeats(KeyA));  // no keymap yet
    const int descriptor = us.Descriptor(size);
    ASSERT_TRUE(keyboard.SetKeymap(descriptor, size));
    // The rate is in keys per second and the delay in milliseconds: 40 a second gives the interval
    // of 1000 / 40 = 25 ms expected below.
    keyboard.SetRepeat(40, 300);
    EXPECT_TRUE(keyboard.Repeats(KeyA));
    EXPECT_FALSE(keyboard.Repeats(KeyLeftShift));  // modifiers do not repeat
    EXPECT_EQ(keyboard.RepeatDelayMs(), 300);
    EXPECT_EQ(keyboard.RepeatIntervalMs(), 25);
    // A rate of 0 turns repeating off, even for the key that repeated a moment ago.
    keyboard.SetRepeat(0, 300);
    EXPECT_FALSE(keyboard.Repeats(KeyA));
}

TEST(WaylandKeyboard, AKeymapThatCannotBeReadKeepsThePreviousOne) {
    Screens::LoadWaylandLibraries();
    const TUsKeymap us;
    Screens::TWaylandKeyboard keyboard;
    std::uint32_t size = 0;
    const int descriptor = us.Descriptor(size);
    ASSERT_TRUE(keyboard.SetKeymap(descriptor, size));
    const int broken = memfd_create("broken", MFD_CLOEXEC);
    // The 21 bytes open a keymap block that is never closed and have no trailing zero, so they do
    // not parse as a keymap.
    ASSERT_EQ(write(broken, "xkb_keymap { nonsense", 21), 21);
    EXPECT_FALSE(keyboard.SetKeymap(broken, 21));
    // No modifiers were set, so a plain "a" shows that the US keymap still answers after the
    // refusal.
    EXPECT_EQ(keyboard.Character(KeyA), U'a');
}

}  // namespace
