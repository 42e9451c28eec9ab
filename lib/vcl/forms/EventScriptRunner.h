// Runs an event script against the application's main form, or the modal form while one runs: each
// command becomes input events in the form's client coordinates, stamped with the script's own
// clock, and what it leads to is handled and painted before the next command. A modal form opened
// by a command takes the commands that follow from inside its own loop.
#pragma once

#include <cstdint>
#include <vector>

#include "vcl/screen/EventScript.h"

namespace Forms {

class TApplication;
class TCustomForm;

class TEventScriptRunner {
public:
    explicit TEventScriptRunner(TApplication& application) : FApplication(application) {}

    // Stops at `quit`, at the end, or when the application terminates. A command's error is
    // reported and the script goes on.
    void Run(const std::vector<Screens::TScriptCommand>& commands);
    // Runs the next command of the script being run; false when none is left (or `quit` came).
    bool Step();
    std::uint32_t ClockMs() const { return FClockMs; }

private:
    // The form the commands are for: the modal one while one runs, else the main form.
    TCustomForm* TargetForm() const;
    void Execute(const Screens::TScriptCommand& command);
    void SendMouse(Screens::TInputKind kind, const Screens::TScriptCommand& command);
    void SendClick(const Screens::TScriptCommand& command);
    void SendKey(const Screens::TScriptCommand& command);
    // As the window's close box does.
    void SendClose();
    // As a keyboard does: the key down, then the character it types, if any.
    void SendKeyDown(unsigned virtualKey, unsigned modifiers);
    void SendKeyUp(unsigned virtualKey, unsigned modifiers);
    void SendTab(bool backwards);
    Screens::TInputEvent KeyEvent(Screens::TInputKind kind, unsigned modifiers) const;
    void Dispatch(const Screens::TInputEvent& event);

    TApplication& FApplication;
    const std::vector<Screens::TScriptCommand>* FCommands = nullptr;
    std::size_t FNext = 0;
    Types::TPoint FPointer;  // client position of the last move or click
    // Starts well past zero so that the first press is never taken for the second of a pair.
    std::uint32_t FClockMs = 10000;
};

}  // namespace Forms
