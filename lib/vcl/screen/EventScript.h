// Scripted input for `--events=FILE`: one command a line in client coordinates, e.g. `click 10 20`,
// `key alt+S`, `keydown space`, `tab shift`, `type some text`, `clipboard some text`,
// `wheel 10 20 -3` (three notches towards the user; `wheel 10 20 1 shift` turns it across),
// `wait 300`, `snap out.png`, `close` (the window's close box), `quit`; `#` starts a comment (not
// inside the text of `type` and `clipboard`).
#pragma once

#include <string>
#include <vector>

#include "vcl/screen/ScreenBackend.h"

namespace Screens {

struct TScriptCommand {
    enum class TKind { Move, Down, Up, Click, DblClick, Key, KeyDown, KeyUp, Tab, Wheel, Wait, Snap, Close, Quit, Type, Clipboard };
    TKind Kind = TKind::Quit;
    int X = 0, Y = 0;
    TInputButton Button = TInputButton::Left;
    char32_t Char = 0;            // with Alt, letters are upper case, as typed shortcuts arrive
    bool Alt = false;
    unsigned VirtualKey = 0;      // for KeyDown and KeyUp
    bool Shift = false;           // for Tab: backwards; for Wheel: across
    int Notches = 0;              // for Wheel: positive away from the user
    int Ms = 0;
    std::string Path;
    std::string Text;             // for Type and Clipboard: the rest of the line
    std::u32string Typed;         // for Type: its characters (bytes that are no UTF-8 typed as U+FFFD)
    int Line = 0;                 // 1-based, for messages
};

// Raises Sysutils::EConvertError("Event script line N: ...") on the first bad line.
std::vector<TScriptCommand> ParseEventScript(const std::string& text);
// As ParseEventScript, with the file's name in front of the message; Sysutils::EFOpenError when
// the file cannot be read.
std::vector<TScriptCommand> LoadEventScript(const std::string& path);
// The character a key named in `keydown` types when pressed alone (a letter in lower case), or 0.
char32_t TypedByKey(unsigned virtualKey);

}  // namespace Screens
