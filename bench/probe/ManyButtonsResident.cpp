// A program as a user writes one: reads a window of N picture buttons from a text form, shows it
// on the headless screen, paints and composes it once, and prints the resident memory it then
// holds ("resident_kB K"). Nothing is trimmed or measured from inside the allocator: what the
// system counts against the process is what a user pays. The text is made in memory and freed
// after reading, as a program's linked form costs it no heap.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "ButtonGridForm.h"
#include "rtl/Reader.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/screen/HeadlessScreen.h"

namespace {

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    const std::string field = "VmRSS:";
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, field.size(), field) == 0) return std::atol(line.c_str() + field.size());
    return -1;
}

std::unique_ptr<Forms::TForm> ReadGrid(int buttons) {
    auto form = std::make_unique<Forms::TForm>(nullptr);
    const std::string text = Bench::ButtonGridFormText(buttons);
    Classes::ReadComponentResFromBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), form.get());
    return form;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: probe_many_buttons_resident BUTTONS\n", stderr);
        return 2;
    }
    const int buttons = std::atoi(argv[1]);
    Forms::Application->SetScreenBackend(std::make_unique<Screens::THeadlessScreen>());
    const auto form = ReadGrid(buttons);
    form->Show();
    Forms::Application->PaintPendingForms();
    Graphics::TPixelImage frame(form->ClientWidth(), form->ClientHeight());
    form->PaintTo(frame, {0, 0}, form->ClientRect());
    std::printf("resident_kB %ld\n", ResidentKilobytes());
    return 0;
}
