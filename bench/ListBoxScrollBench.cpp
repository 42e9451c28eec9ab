// Scrolling a list box by a page, from the key to the frame handed over: a list of 100,000 items
// against one of 100 in the same window and the same run, so that the ratio shows whether the cost
// follows the rows in view (as it should) or the length of the list. The large list's names repeat
// the small one's, so both draw text the text engine has laid out before; a third list of 100,000
// distinct names shows what laying out each new row's text adds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "FrameRatio.h"
#include "NullScreen.h"
#include "vcl/controls/VirtualKeys.h"
#include "vcl/forms/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/stdctrls/ListBox.h"

namespace {

Stdctrls::TListBox* PlaceList(Forms::TForm& form, int left, int items, int distinctNames) {
    auto* list = new Stdctrls::TListBox(&form);
    list->SetParent(&form);
    list->SetBounds(left, 10, 200, 400);
    list->Items()->BeginUpdate();
    // Names of one length in both lists, so that their rows take the same text to draw.
    for (int i = 0; i < items; ++i) {
        const std::string number = std::to_string(i % distinctNames);
        list->Items()->Add("Item " + std::string(6 - number.size(), '0') + number);
    }
    list->Items()->EndUpdate();
    list->SetItemIndex(0);
    return list;
}

// One page down through the input router and the frame painted; back to the top at the end, as
// the small list reaches it often.
struct TPageDown {
    Forms::TForm& Form;
    Stdctrls::TListBox* List;
    void operator()() {
        Form.Focus().SetFocused(List);
        Screens::TInputEvent event;
        event.Kind = Screens::TInputKind::KeyDown;
        event.Window = Form.WindowId();
        event.VirtualKey = List->ItemIndex() == List->Count() - 1 ? Messages::VK_HOME : Messages::VK_NEXT;
        Forms::Application->DispatchInput(event);
        Forms::Application->PaintPendingForms();
    }
};

void BM_ListBoxPageDown100kVs100(benchmark::State& state) {
    Forms::Application->SetScreenBackend(std::make_unique<Bench::TNullScreen>());
    Forms::TForm form(nullptr);
    form.SetBounds(0, 0, 650, 420);
    form.Show();
    TPageDown large{form, PlaceList(form, 10, 100000, 100)};
    TPageDown small{form, PlaceList(form, 220, 100, 100)};
    TPageDown distinct{form, PlaceList(form, 430, 100000, 100000)};
    Forms::Application->PaintPendingForms();
    double ratio = 0, distinctRatio = 0, largeToCopy = 0;
    for (auto _ : state) {
        ratio = Bench::BestRatio(large, small, 40, 25);
        distinctRatio = Bench::BestRatio(distinct, small, 40, 25);
        largeToCopy = Bench::RatioToMemcpy(large, 40, 5);
    }
    state.counters["large_x_small"] = ratio;
    state.counters["large_distinct_names_x_small"] = distinctRatio;
    state.counters["large_x_memcpy"] = largeToCopy;
}
BENCHMARK(BM_ListBoxPageDown100kVs100)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
