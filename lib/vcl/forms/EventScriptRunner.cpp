// Running event scripts.
#include "vcl/forms/EventScriptRunner.h"

#include <exception>

#include "rtl/Exception.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/Application.h"

namespace Forms {

using Screens::TInputKind;
using TKind = Screens::TScriptCommand::TKind;

void TEventScriptRunner::Run(const std::vector<Screens::TScriptCommand>& commands, const std::string& scriptName) {
    TEventScriptRunner* outer = FApplication.RunningScript();
    FCommands = &commands;
    FScriptName = scriptName;
    FNext = 0;
    FApplication.SetRunningScript(this);
    while (Step()) {
    }
    FApplication.SetRunningScript(outer);
    FCommands = nullptr;
}

bool TEventScriptRunner::Step() {
    if (!FCommands || FNext >= FCommands->size() || FApplication.Terminated()) return false;
    // Taken before it runs: a modal form that it opens goes on with the next one.
    const Screens::TScriptCommand& command = (*FCommands)[FNext++];
    if (command.Kind == TKind::Quit) {
        FApplication.Terminate();
        return false;
    }
    try {
        Execute(command);
    } catch (Sysutils::Exception& error) {
        // Said where in the script, keeping the error's class for the report.
        error.SetMessage(Where(command, FScriptName) + error.Message());
        Fail(error);
        return false;
    } catch (const std::exception& error) {
        Fail(Sysutils::Exception(Where(command, FScriptName) + error.what()));
        return false;
    }
    // A command that failed inside a modal form opened by this one has ended the script.
    if (FNext > FCommands->size()) return false;
    FApplication.ProcessMessages();
    return true;
}

void TEventScriptRunner::Fail(const std::exception& error) {
    // The first error ends the script, also for a modal loop that was stepping it.
    FNext = FCommands->size() + 1;
    FApplication.HandleException(error);
}

TCustomForm* TEventScriptRunner::TargetForm() const {
    TCustomForm* modal = FApplication.ModalForm();
    return modal ? modal : FApplication.MainForm();
}

std::string TEventScriptRunner::Where(const Screens::TScriptCommand& command, const std::string& scriptName) {
    return scriptName + ": Event script line " + std::to_string(command.Line) + ": ";
}

void TEventScriptRunner::Execute(const Screens::TScriptCommand& command) {
    switch (command.Kind) {
        case TKind::Move: SendMouse(TInputKind::MouseMove, command); break;
        case TKind::Down: SendMouse(TInputKind::MouseDown, command); break;
        case TKind::Up: SendMouse(TInputKind::MouseUp, command); break;
        case TKind::Click: SendClick(command); break;
        case TKind::DblClick:
            // Both clicks at the same moment of the script clock: well inside the double-click time.
            SendClick(command);
            SendClick(command);
            break;
        case TKind::Key: SendKey(command); break;
        case TKind::KeyDown:
            Hold(command.VirtualKey, true);
            SendKeyDown(command.VirtualKey, 0);
            break;
        case TKind::KeyUp:
            SendKeyUp(command.VirtualKey, 0);
            Hold(command.VirtualKey, false);
            break;
        case TKind::Type: SendText(command.Typed); break;
        case TKind::Clipboard: FApplication.Screen().SetClipboardText(command.Text); break;
        case TKind::Tab: SendTab(command.Shift); break;
        case TKind::Wheel: SendWheel(command); break;
        case TKind::Wait:
            if (command.Ms > 0) FClockMs += static_cast<std::uint32_t>(command.Ms);
            break;
        case TKind::Snap: FApplication.SaveSnapshot(command.Path); break;
        case TKind::Close: SendClose(); break;
        case TKind::Quit: FApplication.Terminate(); break;
    }
}

void TEventScriptRunner::SendMouse(TInputKind kind, const Screens::TScriptCommand& command) {
    TCustomForm* form = TargetForm();
    if (!form || !form->HandleAllocated()) return;
    Screens::TInputEvent event;
    event.Kind = kind;
    event.Window = form->WindowId();
    // "down" and "up" name no point: they happen where the pointer was moved last.
    const bool atPointer = command.Kind == TKind::Down || command.Kind == TKind::Up;
    // Scripts name logical points; the window hears of the first device pixel of each.
    if (!atPointer) FPointer = {command.X, command.Y};
    const Graphics::TDeviceScale scale = form->DeviceScale();
    event.Pos = {static_cast<int>(scale.Edge(FPointer.X)), static_cast<int>(scale.Edge(FPointer.Y))};
    event.Button = command.Button;
    event.Modifiers = FHeld;
    event.TimeMs = FClockMs;
    Dispatch(event);
}

void TEventScriptRunner::Hold(unsigned virtualKey, bool down) {
    unsigned modifier = 0;
    if (virtualKey == Messages::VK_SHIFT) modifier = Screens::ModShift;
    else if (virtualKey == Messages::VK_CONTROL) modifier = Screens::ModCtrl;
    else if (virtualKey == Messages::VK_MENU) modifier = Screens::ModAlt;
    FHeld = down ? FHeld | modifier : FHeld & ~modifier;
}

// Each character as a keyboard types it, without the keys that would type it.
void TEventScriptRunner::SendText(const std::u32string& text) {
    for (char32_t ch : text) {
        Screens::TScriptCommand command;
        command.Char = ch;
        SendKey(command);
        FApplication.ProcessMessages();
    }
}

// The pointer moves there first, as a hand turning the wheel points at what it scrolls.
void TEventScriptRunner::SendWheel(const Screens::TScriptCommand& command) {
    SendMouse(TInputKind::MouseMove, command);
    TCustomForm* form = FApplication.MainForm();
    if (!form || !form->HandleAllocated() || command.Notches == 0) return;
    Screens::TInputEvent event;
    event.Kind = TInputKind::Wheel;
    event.Window = form->WindowId();
    const Graphics::TDeviceScale scale = form->DeviceScale();
    event.Pos = {static_cast<int>(scale.Edge(FPointer.X)), static_cast<int>(scale.Edge(FPointer.Y))};
    // `shift` turns it across, as a wheel held with Shift does, beside the modifiers held.
    event.Modifiers = FHeld | (command.Shift ? Screens::ModShift : 0);
    event.WheelDelta = command.Notches * Screens::WheelNotch;
    event.TimeMs = FClockMs;
    Dispatch(event);
}

void TEventScriptRunner::SendClick(const Screens::TScriptCommand& command) {
    SendMouse(TInputKind::MouseMove, command);
    SendMouse(TInputKind::MouseDown, command);
    SendMouse(TInputKind::MouseUp, command);
}

void TEventScriptRunner::SendClose() {
    TCustomForm* form = TargetForm();
    if (!form || !form->HandleAllocated()) return;
    Screens::TInputEvent event;
    event.Kind = TInputKind::Close;
    event.Window = form->WindowId();
    event.TimeMs = FClockMs;
    Dispatch(event);
}

void TEventScriptRunner::SendKey(const Screens::TScriptCommand& command) {
    TCustomForm* form = TargetForm();
    Screens::TInputEvent event;
    event.Kind = TInputKind::Key;
    event.Window = form ? form->WindowId() : 0;
    event.Char = command.Char;
    event.Modifiers = (command.Alt ? Screens::ModAlt : 0) | FHeld;
    event.TimeMs = FClockMs;
    Dispatch(event);
}

Screens::TInputEvent TEventScriptRunner::KeyEvent(TInputKind kind, unsigned modifiers) const {
    TCustomForm* form = TargetForm();
    Screens::TInputEvent event;
    event.Kind = kind;
    event.Window = form ? form->WindowId() : 0;
    event.Modifiers = modifiers | FHeld;
    event.TimeMs = FClockMs;
    return event;
}

void TEventScriptRunner::SendKeyDown(unsigned virtualKey, unsigned modifiers) {
    Screens::TInputEvent down = KeyEvent(TInputKind::KeyDown, modifiers);
    down.VirtualKey = virtualKey;
    Dispatch(down);
    if (const char32_t typed = Screens::TypedByKey(virtualKey)) {
        Screens::TInputEvent character = KeyEvent(TInputKind::Key, modifiers);
        character.Char = typed;
        Dispatch(character);
    }
}

void TEventScriptRunner::SendKeyUp(unsigned virtualKey, unsigned modifiers) {
    Screens::TInputEvent up = KeyEvent(TInputKind::KeyUp, modifiers);
    up.VirtualKey = virtualKey;
    Dispatch(up);
}

void TEventScriptRunner::SendTab(bool backwards) {
    const unsigned modifiers = backwards ? Screens::ModShift : 0;
    SendKeyDown(Messages::VK_TAB, modifiers);
    SendKeyUp(Messages::VK_TAB, modifiers);
}

void TEventScriptRunner::Dispatch(const Screens::TInputEvent& event) { FApplication.DispatchInput(event); }

}  // namespace Forms
