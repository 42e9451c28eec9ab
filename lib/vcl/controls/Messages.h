// Messages: the record every control handler receives, its key and mouse views, and the numbers
// the controls exchange.
#pragma once

#include <cstdint>

namespace Messages {

using WPARAM = std::intptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

/// The record every message handler receives: the message number, its two parameters and the result.
struct TMessage {
    unsigned Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

/// A key message: the character or virtual key code travels in WParam; bit 29 of KeyData says Alt
/// was held, bit 31 that the key is going up.
struct TWMKey : TMessage {
    std::uint16_t CharCode() const { return static_cast<std::uint16_t>(WParam); }
    std::int32_t KeyData() const { return static_cast<std::int32_t>(LParam); }
    bool AltDown() const { return (KeyData() & (1 << 29)) != 0; }
    static constexpr LPARAM AltFlag = LPARAM{1} << 29, ReleaseFlags = LPARAM{3} << 30;
};

/// A mouse message: the key flags in WParam, the client position packed into LParam.
struct TWMMouse : TMessage {
    unsigned Keys() const { return static_cast<unsigned>(WParam); }
    int XPos() const { return static_cast<std::int16_t>(LParam & 0xFFFF); }
    int YPos() const { return static_cast<std::int16_t>((LParam >> 16) & 0xFFFF); }
};

// A wheel message: the key flags and the turn (WHEEL_DELTA a notch, above zero away from the user)
// in WParam, the pointer's screen position in LParam. A control that scrolls sets Result to 1;
// otherwise its parent hears of the turn.
/// WM_MOUSEWHEEL unpacked: the key flags, the turn and the pointer's screen position.
struct TWMMouseWheel : TMessage {
    unsigned Keys() const { return static_cast<unsigned>(WParam & 0xFFFF); }
    int WheelDelta() const { return static_cast<std::int16_t>((WParam >> 16) & 0xFFFF); }
    int XPos() const { return static_cast<std::int16_t>(LParam & 0xFFFF); }
    int YPos() const { return static_cast<std::int16_t>((LParam >> 16) & 0xFFFF); }
};

inline LPARAM PointToLParam(int x, int y) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
                               static_cast<std::uint16_t>(x));
}

constexpr unsigned WM_NULL = 0x0000, WM_DESTROY = 0x0002, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008, WM_PAINT = 0x000F, WM_CLOSE = 0x0010,
                   WM_QUIT = 0x0012, WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102,
                   WM_SYSKEYDOWN = 0x0104, WM_SYSCHAR = 0x0106, WM_MOUSEMOVE = 0x0200,
                   WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203,
                   WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205, WM_RBUTTONDBLCLK = 0x0206,
                   WM_MBUTTONDOWN = 0x0207, WM_MBUTTONUP = 0x0208, WM_MBUTTONDBLCLK = 0x0209,
                   WM_MOUSEWHEEL = 0x020A,
                   WM_QUERYNEWPALETTE = 0x030F, WM_PALETTECHANGED = 0x0311, WM_GETDLGCODE = 0x0087;

// What WM_GETDLGCODE answers: the focused control takes typed characters itself (an entry), so a
// plain letter is not offered to the form's accelerators.
constexpr LRESULT DLGC_WANTCHARS = 0x0080;

constexpr int WHEEL_DELTA = 120;

inline WPARAM WheelToWParam(int delta, unsigned keys) {
    return static_cast<WPARAM>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(delta)) << 16) | (keys & 0xFFFF));
}

// What CM_HITTEST answers: the point lies outside or inside the control's client area.
constexpr std::intptr_t HTNOWHERE = 0, HTCLIENT = 1;

constexpr unsigned MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008,
                   MK_MBUTTON = 0x0010;

constexpr unsigned CM_BASE = 0xB000;
constexpr unsigned CM_ACTIVATE = CM_BASE + 0, CM_DEACTIVATE = CM_BASE + 1, CM_DIALOGKEY = CM_BASE + 5,
                   CM_DIALOGCHAR = CM_BASE + 6, CM_FOCUSCHANGED = CM_BASE + 7, CM_PARENTFONTCHANGED = CM_BASE + 8,
                   CM_PARENTCOLORCHANGED = CM_BASE + 9, CM_HITTEST = CM_BASE + 10, CM_VISIBLECHANGED = CM_BASE + 11,
                   CM_ENABLEDCHANGED = CM_BASE + 12, CM_COLORCHANGED = CM_BASE + 13, CM_FONTCHANGED = CM_BASE + 14,
                   CM_CURSORCHANGED = CM_BASE + 15, CM_PARENTCTL3DCHANGED = CM_BASE + 16,
                   CM_TEXTCHANGED = CM_BASE + 18, CM_MOUSEENTER = CM_BASE + 19, CM_MOUSELEAVE = CM_BASE + 20,
                   CM_BUTTONPRESSED = CM_BASE + 24, CM_SHOWINGCHANGED = CM_BASE + 25,
                   CM_SHOWHINTCHANGED = CM_BASE + 27, CM_PARENTSHOWHINTCHANGED = CM_BASE + 28,
                   CM_SYSCOLORCHANGE = CM_BASE + 36, CM_PARENTBIDIMODECHANGED = CM_BASE + 61,
                   CM_BIDIMODECHANGED = CM_BASE + 60, CM_ACTIONUPDATE = CM_BASE + 63,
                   CM_ACTIONEXECUTE = CM_BASE + 64;
// Sent after the press message of a third quick left press at the same place (WParam and LParam
// as in a mouse message), for controls that select more on it (an entry's whole line).
constexpr unsigned CM_TRIPLECLICK = CM_BASE + 96;

}  // namespace Messages
