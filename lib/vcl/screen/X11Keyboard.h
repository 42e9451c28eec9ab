// What a key press on the X11 screen types: the server's keyboard mapping, read when a key is first
// pressed (and again after the mapping changes), turns a key code and the modifier state into a
// character.
#pragma once

#include <cstdint>
#include <vector>

#include <xcb/xcb.h>

namespace Screens {

class TX11Keyboard {
public:
    explicit TX11Keyboard(xcb_connection_t* connection) : FConnection(connection) {}

    // The character the key types with these modifiers (shift and caps lock decide the case, the
    // layout chosen its column), or 0 for keys that type none (shift, function keys, ...).
    char32_t Character(xcb_keycode_t key, std::uint16_t state);
    // The unshifted character of the key in the first layout: what an Alt shortcut names, so that
    // shortcuts keep their letters whichever layout is in use.
    char32_t BaseCharacter(xcb_keycode_t key);
    // The key's keysym in the first layout, unshifted: which key it is, for its virtual key code.
    xcb_keysym_t BaseKeysym(xcb_keycode_t key) { return Keysym(key, 0); }
    // The server's mapping changed: read it again at the next key.
    void Forget() { FKeysyms.clear(); }

private:
    xcb_keysym_t Keysym(xcb_keycode_t key, int column);
    void Load();

    xcb_connection_t* FConnection;
    xcb_keycode_t FFirstKey = 0;
    int FPerKey = 0;
    std::vector<xcb_keysym_t> FKeysyms;
};

// The Unicode character of a keysym, 0 when it names none.
char32_t KeysymCharacter(xcb_keysym_t keysym);
// The VK_ code of the key a keysym names, 0 for keys that have none here.
unsigned VirtualKeyOfKeysym(xcb_keysym_t keysym);

}  // namespace Screens
