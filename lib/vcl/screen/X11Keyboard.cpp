// Key codes to characters through the server's core keyboard mapping.
#include "vcl/screen/X11Keyboard.h"

#include <dlfcn.h>

#include <cstdlib>

#include "vcl/controls/VirtualKeys.h"
#include "vcl/screen/XcbLibrary.h"

namespace Screens {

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

unsigned VirtualKeyOfKeysym(xcb_keysym_t keysym) {
    using namespace Messages;
    if (keysym >= 'a' && keysym <= 'z') return keysym - 'a' + 'A';
    if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= '0' && keysym <= '9')) return keysym;
    if (keysym >= 0xFFBE && keysym <= 0xFFC9) return VK_F1 + (keysym - 0xFFBE);  // F1 .. F12
    struct TNamedKey {
        xcb_keysym_t Keysym;
        unsigned VirtualKey;
    };
    static constexpr TNamedKey namedKeys[] = {
        {' ', VK_SPACE},       {0xFF08, VK_BACK},    {0xFF09, VK_TAB},     {0xFE20, VK_TAB},  // ISO_Left_Tab
        {0xFF0D, VK_RETURN},   {0xFF8D, VK_RETURN},  {0xFF1B, VK_ESCAPE},  {0xFFE1, VK_SHIFT},
        {0xFFE2, VK_SHIFT},    {0xFFE3, VK_CONTROL}, {0xFFE4, VK_CONTROL}, {0xFFE9, VK_MENU},
        {0xFFEA, VK_MENU},     {0xFF50, VK_HOME},    {0xFF51, VK_LEFT},    {0xFF52, VK_UP},
        {0xFF53, VK_RIGHT},    {0xFF54, VK_DOWN},    {0xFF55, VK_PRIOR},   {0xFF56, VK_NEXT},
        {0xFF57, VK_END},      {0xFF63, VK_INSERT},  {0xFFFF, VK_DELETE},
    };
    for (const TNamedKey& named : namedKeys)
        if (named.Keysym == keysym) return named.VirtualKey;
    return 0;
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

}  // namespace Screens
