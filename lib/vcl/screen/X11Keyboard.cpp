// Key codes to characters through the server's core keyboard mapping.
#include "vcl/screen/X11Keyboard.h"

#include <dlfcn.h>

#include <cstdlib>

#include "vcl/screen/XcbLibrary.h"

namespace Screen {

namespace {

constexpr xcb_keysym_t NoSymbol = 0;

bool IsLowerLatin(xcb_keysym_t sym) {
    return (sym >= 'a' && sym <= 'z') || (sym >= 0xE0 && sym <= 0xFE && sym != 0xF7);
}
bool IsUpperLatin(xcb_keysym_t sym) {
    return (sym >= 'A' && sym <= 'Z') || (sym >= 0xC0 && sym <= 0xDE && sym != 0xD7);
}
xcb_keysym_t UpperLatin(xcb_keysym_t sym) { return IsLowerLatin(sym) ? sym - 0x20 : sym; }
xcb_keysym_t LowerLatin(xcb_keysym_t sym) { return IsUpperLatin(sym) ? sym + 0x20 : sym; }

// The keyboard layout in use, which the server reports in bits 13 and 14 of the modifier state.
int GroupOf(std::uint16_t state) { return (state >> 13) & 3; }

// Keysyms beyond Latin-1 and the Unicode range are named through xkbcommon's table, loaded only
// when such a key is first typed.
using TKeysymToUtf32 = std::uint32_t (*)(std::uint32_t);
TKeysymToUtf32 XkbKeysymToUtf32() {
    static const TKeysymToUtf32 function = [] {
        void* library = dlopen("libxkbcommon.so.0", RTLD_NOW | RTLD_LOCAL);
        return library ? reinterpret_cast<TKeysymToUtf32>(dlsym(library, "xkb_keysym_to_utf32")) : nullptr;
    }();
    return function;
}

}  // namespace

char32_t KeysymCharacter(xcb_keysym_t keysym) {
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) return keysym;
    if (keysym >= 0x01000020 && keysym <= 0x0110FFFF) return keysym - 0x01000000;
    if (keysym == NoSymbol || keysym > 0xFFFF) return 0;
    const TKeysymToUtf32 toUtf32 = XkbKeysymToUtf32();
    return toUtf32 ? toUtf32(keysym) : 0;
}

char32_t TX11Keyboard::Character(xcb_keycode_t key, std::uint16_t state) {
    // The second layout, when one is chosen, lists its keysyms in the next two columns.
    const int first = GroupOf(state) > 0 && Keysym(key, 2) != NoSymbol ? 2 : 0;
    xcb_keysym_t lower = Keysym(key, first);
    xcb_keysym_t upper = Keysym(key, first + 1);
    // A key that lists one letter types it in both cases.
    if (upper == NoSymbol) {
        upper = UpperLatin(lower);
        lower = LowerLatin(lower);
    }
    const bool shift = state & XCB_MOD_MASK_SHIFT;
    const bool capsLock = state & XCB_MOD_MASK_LOCK;
    xcb_keysym_t sym = shift ? upper : lower;
    if (capsLock && !shift) sym = UpperLatin(sym);
    return KeysymCharacter(sym);
}

char32_t TX11Keyboard::BaseCharacter(xcb_keycode_t key) {
    return KeysymCharacter(Keysym(key, 0));
}

xcb_keysym_t TX11Keyboard::Keysym(xcb_keycode_t key, int column) {
    if (FKeysyms.empty()) Load();
    if (key < FFirstKey || column >= FPerKey) return NoSymbol;
    const std::size_t index = static_cast<std::size_t>(key - FFirstKey) * FPerKey + column;
    return index < FKeysyms.size() ? FKeysyms[index] : NoSymbol;
}

void TX11Keyboard::Load() {
    const TXcbLibrary& xcb = Xcb();
    const xcb_setup_t* setup = xcb.get_setup(FConnection);
    FFirstKey = setup->min_keycode;
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    auto* reply = xcb.get_keyboard_mapping_reply(FConnection, xcb.get_keyboard_mapping(FConnection, FFirstKey, count),
                                                 nullptr);
    if (!reply) return;  // the keys type nothing until the next try
    const xcb_keysym_t* keysyms = xcb.get_keyboard_mapping_keysyms(reply);
    FKeysyms.assign(keysyms, keysyms + xcb.get_keyboard_mapping_keysyms_length(reply));
    FPerKey = reply->keysyms_per_keycode;
    std::free(reply);
}

}  // namespace Screen
