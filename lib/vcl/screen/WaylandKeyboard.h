// What key presses on the Wayland screen mean: the compositor's keymap (compiled by xkbcommon) and
// its modifier state turn a key into its character and its virtual key; the compositor's repeat
// settings say when a held key types again.
#pragma once

#include <cstdint>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace Screens {

class TWaylandKeyboard {
public:
    TWaylandKeyboard() = default;
    ~TWaylandKeyboard();
    TWaylandKeyboard(const TWaylandKeyboard&) = delete;
    TWaylandKeyboard& operator=(const TWaylandKeyboard&) = delete;

    // The keymap the compositor sends (XKB text in the descriptor, which is closed here). A keymap
    // that cannot be read leaves the previous one; false then.
    bool SetKeymap(int descriptor, std::uint32_t size);
    void SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
    // rate: keys a second (0: no repeat), delay: ms before the first repeat.
    void SetRepeat(std::int32_t rate, std::int32_t delay);

    // `key` as the compositor names it (an evdev code). 0 when there is no keymap yet or none fits.
    char32_t Character(std::uint32_t key) const;
    unsigned VirtualKey(std::uint32_t key) const;
    bool Repeats(std::uint32_t key) const;
    unsigned Modifiers() const;  // ModShift, ModCtrl, ModAlt
    int RepeatDelayMs() const { return FRepeatDelayMs; }
    // 0: keys do not repeat.
    int RepeatIntervalMs() const { return FRepeatRate > 0 ? 1000 / FRepeatRate : 0; }

private:
    xkb_context* FContext = nullptr;
    xkb_keymap* FKeymap = nullptr;
    xkb_state* FState = nullptr;
    int FRepeatRate = 25;
    int FRepeatDelayMs = 600;
};

}  // namespace Screens
