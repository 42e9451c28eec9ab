// Runs an event script against the application's main form: each command becomes input events in
// the form's client coordinates, stamped with the script's own clock, and what it leads to is
// handled and painted before the next command.
#pragma once

#include <cstdint>
#include <vector>

#include "vcl/screen/EventScript.h"

namespace Forms {

class TApplication;

class TEventScriptRunner {
public:
    explicit TEventScriptRunner(TApplication& application) : FApplication(application) {}

    // Stops at `quit`, at the end, or when the application terminates. A command's error is
    // reported and the script goes on.
    void Run(const std::vector<Screens::TScriptCommand>& commands);
    std::uint32_t ClockMs() const { return FClockMs; }

private:
    void Execute(const Screens::TScriptCommand& command);
    void SendMouse(Screens::TInputKind kind, const Screens::TScriptCommand& command);
    void SendClick(const Screens::TScriptCommand& command);
    void SendWheel(const Screens::TScriptCommand& command);
    void SendKey(const Screens::TScriptCommand& command);
    // As a keyboard does: the key down, then the character it types, if any.
    void SendKeyDown(unsigned virtualKey, unsigned modifiers);
    void SendKeyUp(unsigned virtualKey, unsigned modifiers);
    void SendTab(bool backwards);
    Screens::TInputEvent KeyEvent(Screens::TInputKind kind, unsigned modifiers) const;
    void Dispatch(const Screens::TInputEvent& event);

    TApplication& FApplication;
    Types::TPoint FPointer;  // client position of the last move or click
    // Starts well past zero so that the first press is never taken for the second of a pair.
    std::uint32_t FClockMs = 10000;
};

}  // namespace Forms
