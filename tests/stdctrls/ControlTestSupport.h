// What the standard controls' tests share: a control placed on the fixture's headless form, the
// box its ink takes in the shown window, and a form file read into the form and written back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "component/FormTextLines.h"
#include "forms/FormFixture.h"
#include "rtl/Reader.h"
#include "rtl/TextFormParser.h"
#include "rtl/Writer.h"
#include "vcl/graphics/Color.h"

namespace Testing {

struct TControlFixture : TFormFixture {
    // Open to the steps that tables of cases hold.
    using TFormFixture::Click;
    using TFormFixture::Down;
    using TFormFixture::Key;
    using TFormFixture::KeyStroke;
    using TFormFixture::Move;
    using TFormFixture::Up;

    template <class T>
    T* Place(Controls::TWinControl* parent, int left, int top, int width, int height) {
        auto* control = new T(Form.get());
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        return control;
    }
    template <class T>
    T* Place(int left, int top, int width, int height) { return Place<T>(Form.get(), left, top, width, height); }

    const Graphics::TPixelImage& Painted() {
        Forms::Application->PaintPendingForms();
        return Shown();
    }
    // The smallest rectangle within area holding every pixel unlike `ground`; empty when none is.
    Types::TRect InkBox(const Types::TRect& area, Graphics::TColor ground) {
        const Graphics::TPixelImage& image = Painted();
        const Graphics::TPixel back = Graphics::PixelFromRGB(Graphics::ColorToRGB(ground)) & 0x00FFFFFF;
        Types::TRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if ((image.Pixel(x, y) & 0x00FFFFFF) != back) {
                    box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                           std::max(box.Bottom, y + 1)};
                }
        return box.Left == INT_MAX ? Types::TRect{} : box;
    }
    Graphics::TPixel PixelAt(int x, int y) { return Painted().Pixel(x, y) & 0x00FFFFFF; }
    static Graphics::TPixel SystemPixel(Graphics::TColor color) {
        return Graphics::PixelFromRGB(Graphics::ColorToRGB(color)) & 0x00FFFFFF;
    }

    // The children of `objects` (a form file's inner objects) read into the fixture's form, then
    // the form written back as text.
    std::string ReadAndWriteBack(const std::string& objects) {
        Form->SetName("Form1");
        const std::string text = "object Form1: TForm\n" + objects + "end\n";
        Classes::ReadRootComponent(Classes::ParseTextForm(text), Form.get());
        return Classes::ComponentToText(Form.get());
    }
};

}  // namespace Testing
