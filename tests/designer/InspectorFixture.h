// What the inspector's tests share: a form file of a button, a panel and an image opened as the
// designer opens it, the inspector (or tree) on a headless window of its own, callbacks that
// change the file as the designer's model would, and input sent through the application.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FormFile.h"
#include "InspectorProperties.h"
#include "ObjectInspector.h"
#include "PropertyText.h"
#include "rtl/Exception.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/screen/HeadlessScreen.h"

namespace Testing {

// Gives a test a form file in a folder of its own, a headless screen and a shown host window to
// put the inspector on. Edits travel from the inspector through the callbacks into the open form
// file, and FormText then tells what would be saved. Input goes the other way round: the helpers
// build events, stamp them with a clock that the test alone moves, and dispatch them through the
// application. The screen has to be installed before the host is created and shown.
constexpr const char* SampleForm = R"(object Form1: TForm
  Left = 0
  Top = 0
  ClientWidth = 320
  ClientHeight = 200
  Caption = 'Sample'
  object OkButton: TButton
    Left = 8
    Top = 8
    Width = 75
    Height = 25
    Caption = 'OK'
    TabOrder = 0
  end
  object Panel1: TPanel
    Left = 8
    Top = 40
    Width = 200
    Height = 120
    TabOrder = 1
    object Inner: TButton
      Left = 4
      Top = 4
      Width = 60
      Height = 25
      Caption = 'In'
      TabOrder = 0
    end
  end
  object Image1: TImage
    Left = 220
    Top = 8
    Width = 32
    Height = 32
  end
end
)";

class TDesignerFixture : public ::testing::Test {
protected:
    TDesignerFixture() {
        // mkdtemp replaces the X characters in place, so it needs a writable string; the result is
        // a new folder that no other run shares.
        std::string pattern = (std::filesystem::temp_directory_path() / "zaq-inspector-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        Folder = pattern;
        std::ofstream(Folder + "/Sample.dfm") << SampleForm;
        auto screen = std::make_unique<Screens::THeadlessScreen>();
        // The raw pointer is taken before the move, which leaves the local unique_ptr null.
        Headless = screen.get();
        Forms::Application->SetScreenBackend(std::move(screen));
        File = std::make_unique<Designer::TFormFile>(Designer::TFormFile::Open(Folder + "/Sample.dfm"));
        Host = std::make_unique<Forms::TForm>(nullptr);
        Host->SetBounds(HostLeft, HostTop, 420, 520);
        Host->Show();
    }
    ~TDesignerFixture() override {
        // The host goes first, taking the controls it owns with it while the form file their
        // callbacks read still exists. The folder is deleted last, once the file object is gone.
        Host.reset();
        File.reset();
        Controls::SetCaptureControl(nullptr);
        std::filesystem::remove_all(Folder);
    }

    Classes::TComponent& Component(const std::string& name) const {
        // The form is not among its own components, so its name is handled apart. Any other name
        // must exist, since the result of the search is dereferenced.
        return name == "Form1" ? static_cast<Classes::TComponent&>(File->Form()) : *File->Form().FindComponent(name);
    }
    // The form as it would be saved.
    std::string FormText() const {
        const std::vector<std::uint8_t> bytes = File->Bytes();
        return std::string(bytes.begin(), bytes.end());
    }
    // The designer's side, over the file: errors as text, as its model would answer.
    Designer::TInspectorCallbacks Callbacks() {
        // The callbacks hold this fixture's pointer, so they must not be called after it is
        // destroyed.
        Designer::TInspectorCallbacks callbacks;
        callbacks.ApplyProperty = [this](Classes::TComponent& component, const std::string& path,
                                         const std::string& text) -> std::string {
            // Counted before the attempt, so a refused value counts as well.
            ++Applied;
            try {
                std::vector<std::string> warnings;
                Designer::SetPropertyText(&File->Form(), &component, path, text, warnings);
                // An empty string means success; any other answer is the error to show.
                return "";
            } catch (const Sysutils::Exception& error) {
                return error.Message();
            }
        };
        callbacks.HandlerOf = [this](Classes::TComponent& component, const std::string& event) -> std::string {
            for (const auto& [name, value] : Designer::TInspectorProperties::StoredIn(*File, component))
                if (name == event) return value.Text;
            // An event with no stored handler gives an empty name, not an error.
            return "";
        };
        callbacks.BindHandler = [this](Classes::TComponent& component, const std::string& event,
                                       const std::string& handler) -> std::string {
            try {
                File->SetEvent(component, event, handler);
                return "";
            } catch (const Sysutils::Exception& error) {
                return error.Message();
            }
        };
        callbacks.StoredProperties = [this](const Classes::TComponent& component) {
            return Designer::TInspectorProperties::StoredIn(*File, component);
        };
        return callbacks;
    }
    // A bitmap file of w x h, each pixel a colour of its own.
    std::string WriteBitmap(const std::string& name, int width, int height) const {
        Graphics::TBitmap bitmap;
        bitmap.SetSize(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bitmap.Canvas().Pixel(x, y, static_cast<Graphics::TColor>(0x102030 + x * 0x050000 + y * 0x000700));
        const std::string path = Folder + "/" + name;
        bitmap.SaveToFile(path);
        return path;
    }

    void Send(Screens::TInputEvent event) {
        Forms::TCustomForm* active = Forms::Application->ActiveForm();
        // Follows the active form, so keys reach another window once it is active. Mouse positions
        // are worked out relative to the host and fit only while the host is the target.
        event.Window = active ? active->WindowId() : Host->WindowId();
        event.TimeMs = ClockMs;
        Forms::Application->DispatchInput(event);
    }
    void Mouse(Screens::TInputKind kind, Types::TPoint at) {
        Screens::TInputEvent event;
        event.Kind = kind;
        event.Pos = at;
        event.Button = Screens::TInputButton::Left;
        Send(event);
    }
    // A click at the middle of the control, or at a point of it; the next is no double click.
    void Click(const Controls::TControl& control, Types::TPoint at = {-1, -1}) {
        Press(control, at);
        // Moves the clock well on, so that a following click counts as a separate one.
        ClockMs += 2000;
    }
    void DoubleClick(const Controls::TControl& control) {
        Press(control, {-1, -1});
        // The second press comes 50 ms after the first, for example at 1050 after 1000, close
        // enough to pair with it.
        ClockMs += 50;
        Click(control);
    }
    void Press(const Controls::TControl& control, Types::TPoint at) {
        // A negative X stands for the middle: a 75 x 25 control is pressed at (37, 12).
        if (at.X < 0) at = {control.Width() / 2, control.Height() / 2};
        const Types::TPoint p = HostPoint(control, at);
        // The pointer is moved there first, as a real one would be, before the button goes down.
        Mouse(Screens::TInputKind::MouseMove, p);
        Mouse(Screens::TInputKind::MouseDown, p);
        Mouse(Screens::TInputKind::MouseUp, p);
    }
    Types::TPoint HostPoint(const Controls::TControl& control, Types::TPoint at) const {
        const Types::TPoint screen = control.ClientToScreen(at);
        const Types::TPoint origin = Host->ClientToScreen({0, 0});
        // A point at (140, 80) on the screen, with the host's client origin at (40, 30), becomes
        // (100, 50).
        return {screen.X - origin.X, screen.Y - origin.Y};
    }
    // Sends only the key going down and up, without a character; text is sent by Type.
    void Press(unsigned key, unsigned modifiers = 0) {
        Screens::TInputEvent event;
        event.Kind = Screens::TInputKind::KeyDown;
        event.VirtualKey = key;
        event.Modifiers = modifiers;
        Send(event);
        event.Kind = Screens::TInputKind::KeyUp;
        Send(event);
    }
    void Type(const std::string& text) {
        for (char c : text) {
            Screens::TInputEvent event;
            event.Kind = Screens::TInputKind::Key;
            // Each byte becomes one character, so the text has to be plain ASCII.
            event.Char = static_cast<char32_t>(c);
            Send(event);
        }
    }
    // Replaces what the focused entry holds, as a user selecting all and typing does.
    void Retype(const std::string& text) {
        // Selecting everything lets the first typed character replace the old text. With an empty
        // text nothing is typed and the old value stays.
        Press('A', Screens::ModCtrl);
        Type(text);
    }

    // Away from the screen's corner, so screen and window positions differ and a missing
    // conversion shows.
    static constexpr int HostLeft = 40, HostTop = 30;
    std::string Folder;
    // Not owned here; the screen was handed to the application.
    Screens::THeadlessScreen* Headless = nullptr;
    std::unique_ptr<Designer::TFormFile> File;
    std::unique_ptr<Forms::TForm> Host;
    std::uint32_t ClockMs = 1000;
    int Applied = 0;
};

}  // namespace Testing
