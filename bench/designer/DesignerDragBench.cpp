// The designer against the demo, in the same run: a drag step of ZAQButton2 on the design surface
// (the pointer moved a grid step with the button held, the window painted) against a hover of
// ZAQButton2 in the demo's form run as a program runs it (the pointer moved onto or off it, the
// window painted). A drag repaints only what it moved, so a step costs about what a hover does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "DesignerWindow.h"
#include "FormFile.h"
#include "FrameRatio.h"
#include "HostUnits.h"
#include "PackageHost.h"
#include "Palette.h"
#include "vcl/forms/Application.h"
#include "vcl/screen/HeadlessScreen.h"

namespace {

using namespace Designer;

const std::string DemoForm = std::string(ZAQ_SOURCE_DIR) + "/demo/Unit1.dfm";
// ZAQButton2 of the demo's form: its bounds there.
constexpr int ButtonLeft = 728, ButtonTop = 616, ButtonWidth = 57, ButtonHeight = 33;

void Send(Forms::TCustomForm& form, Screens::TInputKind kind, int x, int y) {
    Screens::TInputEvent event;
    event.Kind = kind;
    event.Window = form.WindowId();
    event.Pos = {x, y};
    event.Button = Screens::TInputButton::Left;
    Forms::Application->DispatchInput(event);
}

struct THover {
    Forms::TForm& Form;
    bool On = false;
    void operator()() {
        On = !On;
        Send(Form, Screens::TInputKind::MouseMove, On ? ButtonLeft + 20 : 10, On ? ButtonTop + 10 : 10);
        Forms::Application->PaintPendingForms();
    }
};

struct TDragStep {
    TDesignerWindow& Window;
    Types::TPoint Start;
    bool Right = false;
    void operator()() {
        Right = !Right;
        Send(Window, Screens::TInputKind::MouseMove, Start.X + (Right ? 8 : 0), Start.Y);
        Forms::Application->PaintPendingForms();
    }
};

void BM_DesignerDragStepAgainstDemoHover(benchmark::State& state) {
    Forms::Application->SetScreenBackend(std::make_unique<Screens::THeadlessScreen>());
    THostUnits units;
    TPalette palette;
    TPackageHost host(palette);
    host.Load(ZAQ_PACKAGE_PATH);
    {
        auto demo = std::make_unique<Forms::TForm>(nullptr);
        TFormFile::Open(DemoForm, demo.get());
        demo->Show();
        Forms::Application->PaintPendingForms();
        auto window = std::make_unique<TDesignerWindow>(nullptr);
        window->Start(palette, host);
        window->OpenFile(DemoForm);
        window->SetBounds(0, 0, 1400, 1000);
        window->Show();
        Forms::Application->PaintPendingForms();
        // ZAQButton2 on the surface, as the window shows it.
        const Types::TPoint origin = window->Surface().ClientToScreen({0, 0});
        const Types::TPoint windowOrigin = window->ClientToScreen({0, 0});
        const Types::TPoint start{origin.X - windowOrigin.X + ButtonLeft + 20, origin.Y - windowOrigin.Y + ButtonTop + 10};
        Send(*window, Screens::TInputKind::MouseMove, start.X, start.Y);
        Send(*window, Screens::TInputKind::MouseDown, start.X, start.Y);
        Send(*window, Screens::TInputKind::MouseMove, start.X + 8, start.Y);
        Forms::Application->PaintPendingForms();
        THover hover{*demo};
        TDragStep drag{*window, start};
        double ratio = 0;
        for (auto _ : state) ratio = Bench::BestRatio(drag, hover, 40, 15);
        state.counters["drag_step_to_hover"] = ratio;
        std::printf("designer: a drag step of ZAQButton2 costs %.2f hovers of it in the demo's form (target <= 3)\n",
                    ratio);
        const auto* moved = dynamic_cast<Controls::TControl*>(window->Model().FindComponent("ZAQButton2"));
        std::printf("designer: ZAQButton2 dragged %s\n", moved && moved->Left() != ButtonLeft ? "as asked" : "NOT AT ALL");
        Send(*window, Screens::TInputKind::MouseUp, start.X, start.Y);
    }
}
BENCHMARK(BM_DesignerDragStepAgainstDemoHover)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
