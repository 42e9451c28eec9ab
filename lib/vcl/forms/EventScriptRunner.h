// Runs an event script against the application's main form, or the modal form while one runs: each
// command becomes input events in the form's client coordinates, stamped with the script's own
// clock, and what it leads to is handled and painted before the next command. A modal form opened
// by a command takes the commands that follow from inside its own loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/screen/EventScript.h"

namespace Forms {

class TApplication;
class TCustomForm;

/// Runs an event script (move, click, key, snap ...) against the application's main form, headless or in a
/// window.
class TEventScriptRunner {
public:
    explicit TEventScriptRunner(TApplication& application) : FApplication(application) {}

    // Stops at `quit`, at the end, or when the application terminates. A command's error is
    // reported with the script's name and the command's line, and ends the script, also when it
    // comes from a command stepped inside a modal form that an earlier command opened.
    void Run(const std::vector<Screens::TScriptCommand>& commands, const std::string& scriptName);
    // Runs the next command of the script being run; false when none is left (or `quit` came, or a
    // command failed).
    bool Step();
    std::uint32_t ClockMs() const { return FClockMs; }

private:
    // The form the commands are for: the modal one while one runs, else the main form.
    TCustomForm* TargetForm() const;
    void Execute(const Screens::TScriptCommand& command);
    void SendMouse(Screens::TInputKind kind, const Screens::TScriptCommand& command);
    void SendClick(const Screens::TScriptCommand& command);
    void SendWheel(const Screens::TScriptCommand& command);
    void SendKey(const Screens::TScriptCommand& command);
    // As the window's close box does.
    void SendClose();
    // As a keyboard does: the key down, then the character it types, if any.
    void SendKeyDown(unsigned virtualKey, unsigned modifiers);
    void SendKeyUp(unsigned virtualKey, unsigned modifiers);
    void SendTab(bool backwards);
    void SendText(const std::u32string& text);
    // Shift, Ctrl and Alt held by `keydown` until their `keyup`.
    void Hold(unsigned virtualKey, bool down);
    Screens::TInputEvent KeyEvent(Screens::TInputKind kind, unsigned modifiers) const;
    void Dispatch(const Screens::TInputEvent& event);
    static std::string Where(const Screens::TScriptCommand& command, const std::string& scriptName);
    // Reports a command's error and ends the script.
    void Fail(const std::exception& error);

    TApplication& FApplication;
    const std::vector<Screens::TScriptCommand>* FCommands = nullptr;
    std::string FScriptName;
    std::size_t FNext = 0;  // past the end (size + 1) once a command has failed
    Types::TPoint FPointer;  // client position of the last move or click
    unsigned FHeld = 0;      // Screens::Mod* held
    // Starts well past zero so that the first press is never taken for the second of a pair.
    std::uint32_t FClockMs = 10000;
};

}  // namespace Forms
