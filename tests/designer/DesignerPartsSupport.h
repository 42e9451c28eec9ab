// What the tests of the designer's parts share: the button package loaded as the designer loads
// it, on a fresh headless screen, and form text read into a design-state form.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PackageHost.h"
#include "Palette.h"
#include "rtl/Reader.h"
#include "rtl/TextFormParser.h"
#include "vcl/controls/Control.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/screen/HeadlessScreen.h"

namespace DesignerParts {

class TPackageFixture : public ::testing::Test {
protected:
    TPackageFixture() {
        auto screen = std::make_unique<Screens::THeadlessScreen>();
        Headless = screen.get();
        Forms::Application->SetScreenBackend(std::move(screen));
        Host.Load(ZAQ_PACKAGE_PATH);
    }
    ~TPackageFixture() override { Controls::SetCaptureControl(nullptr); }

    // `objects` (a form file's inner objects) read into a new design-state form 200 x 150.
    static std::unique_ptr<Forms::TForm> DesignForm(const std::string& objects) {
        auto form = std::make_unique<Forms::TForm>(nullptr);
        form->SetName("Form1");
        const std::string text = "object Form1: TForm\n  ClientWidth = 200\n  ClientHeight = 150\n" + objects + "end\n";
        Classes::ReadRootComponent(Classes::ParseTextForm(text), form.get());
        form->SetDesigning(true);
        return form;
    }
    template <class T = Controls::TControl>
    static T* Find(const Forms::TForm& form, const std::string& name) {
        return dynamic_cast<T*>(form.FindComponent(name));
    }

    Screens::THeadlessScreen* Headless = nullptr;
    Designer::TPalette Palette;
    Designer::TPackageHost Host{Palette};
};

}  // namespace DesignerParts
