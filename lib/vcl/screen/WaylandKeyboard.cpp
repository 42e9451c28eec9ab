// Keys through the compositor's keymap, compiled by xkbcommon.
#include "vcl/screen/WaylandKeyboard.h"

#include <sys/mman.h>
#include <unistd.h>

#include "vcl/screen/ScreenBackend.h"
#include "vcl/screen/WaylandLibrary.h"
#include "vcl/screen/X11Keyboard.h"

namespace Screens {

namespace {

// Evdev codes are XKB key codes less eight.
constexpr std::uint32_t EvdevOffset = 8;

// The upper-case letter or the digit an Alt shortcut names, 0 for other keys.
char32_t ShortcutChar(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) return c;
    return 0;
}

}  // namespace

TWaylandKeyboard::~TWaylandKeyboard() {
    if (FState) Wl().state_unref(FState);
    if (FKeymap) Wl().keymap_unref(FKeymap);
    if (FContext) Wl().context_unref(FContext);
}

bool TWaylandKeyboard::SetKeymap(int descriptor, std::uint32_t size) {
    void* text = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0) : MAP_FAILED;
    close(descriptor);
    if (text == MAP_FAILED) return false;
    if (!FContext) FContext = Wl().context_new(XKB_CONTEXT_NO_FLAGS);
    // The text may or may not end in a zero within `size`; the buffer form takes it either way.
    const char* chars = static_cast<const char*>(text);
    const std::size_t length = chars[size - 1] == '\0' ? size - 1 : size;
    xkb_keymap* keymap = FContext ? Wl().keymap_new_from_buffer(FContext, chars, length, XKB_KEYMAP_FORMAT_TEXT_V1,
                                                                 XKB_KEYMAP_COMPILE_NO_FLAGS)
                                  : nullptr;
    munmap(text, size);
    if (!keymap) return false;
    xkb_state* state = Wl().state_new(keymap);
    if (!state) {
        Wl().keymap_unref(keymap);
        return false;
    }
    if (FState) Wl().state_unref(FState);
    if (FKeymap) Wl().keymap_unref(FKeymap);
    FKeymap = keymap;
    FState = state;
    return true;
}

void TWaylandKeyboard::SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                                    std::uint32_t group) {
    if (FState) Wl().state_update_mask(FState, depressed, latched, locked, 0, 0, group);
}

void TWaylandKeyboard::SetRepeat(std::int32_t rate, std::int32_t delay) {
    FRepeatRate = rate > 0 ? rate : 0;
    FRepeatDelayMs = delay > 0 ? delay : 0;
}

// Alt with a letter or a digit is a shortcut, named by its upper-case letter; keys held with Ctrl
// type nothing; others type their character.
char32_t TWaylandKeyboard::Character(std::uint32_t key) const {
    if (!FState) return 0;
    const unsigned modifiers = Modifiers();
    if (modifiers & ModCtrl) return 0;
    const xkb_keycode_t code = key + EvdevOffset;
    char32_t typed = 0;
    if (modifiers & ModAlt) {
        const xkb_keysym_t* syms = nullptr;
        if (Wl().keymap_key_get_syms_by_level(FKeymap, code, 0, 0, &syms) > 0) typed = ShortcutChar(KeysymCharacter(syms[0]));
    }
    if (!typed) typed = Wl().state_key_get_utf32(FState, code);
    return typed < U' ' || typed == 0x7F ? 0 : typed;
}

// Which key it is: its keysym in the first layout, unshifted.
unsigned TWaylandKeyboard::VirtualKey(std::uint32_t key) const {
    if (!FKeymap) return 0;
    const xkb_keysym_t* syms = nullptr;
    if (Wl().keymap_key_get_syms_by_level(FKeymap, key + EvdevOffset, 0, 0, &syms) <= 0) return 0;
    return VirtualKeyOfKeysym(syms[0]);
}

bool TWaylandKeyboard::Repeats(std::uint32_t key) const {
    return FKeymap && RepeatIntervalMs() > 0 && Wl().keymap_key_repeats(FKeymap, key + EvdevOffset);
}

unsigned TWaylandKeyboard::Modifiers() const {
    if (!FState) return 0;
    unsigned modifiers = 0;
    if (Wl().state_mod_name_is_active(FState, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0) modifiers |= ModShift;
    if (Wl().state_mod_name_is_active(FState, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0) modifiers |= ModCtrl;
    if (Wl().state_mod_name_is_active(FState, XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0) modifiers |= ModAlt;
    return modifiers;
}

}  // namespace Screens
