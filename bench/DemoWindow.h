// The demo's window for the benchmarks, created once as the program creates it, on a headless
// screen; and a second one drawn at a display scale.
#pragma once

#include <memory>

#include "Unit1.h"
#include "vcl/forms/Application.h"
#include "vcl/screen/HeadlessScreen.h"

namespace Bench {

inline TForm1& DemoWindow() {
    static TForm1* form = [] {
        Forms::Application->SetScreenBackend(std::make_unique<Screens::THeadlessScreen>());
        Forms::Application->CreateForm(Form1);
        Form1->Show();
        Forms::Application->PaintPendingForms();
        return Form1;
    }();
    return *form;
}

inline TForm1& ScaledDemoWindow() {
    static TForm1* form = [] {
        if (!Forms::Application->HasScreen())
            Forms::Application->SetScreenBackend(std::make_unique<Screens::THeadlessScreen>());
        // Not the application's: its components would clash with the first window's.
        auto* scaled = new TForm1(nullptr);
        scaled->AfterConstruction();
        scaled->SetDeviceScale(Graphics::TDeviceScale::OfFactor(2));
        scaled->Show();
        Forms::Application->PaintPendingForms();
        return scaled;
    }();
    return *form;
}

}  // namespace Bench
