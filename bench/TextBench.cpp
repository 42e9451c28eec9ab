// Speed of captions: the demo's captions laid out and drawn (ratios to a memcpy of one 1000 x 736
// frame, counter x_memcpy), and a shaped Arabic caption against a Latin one of as many characters
// (counter x_latin; a laid-out caption keeps its shaped runs, so a repaint shapes nothing).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FrameRatio.h"
#include "vcl/graphics/TextEngine.h"

namespace {

using namespace Graphics;

struct TCaption {
    TFontRequest Font;
    std::string Text;
};

TFontRequest Font(const char* name, int height, bool bold = false) {
    TFontRequest font;
    font.Name = name;
    font.Height = height;
    font.Bold = bold;
    return font;
}

// The demo's window title and button captions, in their fonts.
const std::vector<TCaption>& DemoCaptions() {
    // Built once, at the first call, and kept until the program ends, so the pointers the functors
    // hold to this list stay valid and later calls cost no building.
    static const std::vector<TCaption> captions = [] {
        std::vector<TCaption> list;
        list.push_back({Font("MS Sans Serif", -11), "ZAQButton Demo for C++Builder/Delphi"});
        list.push_back({Font("MS Sans Serif", -11), "일반 버턴"});
        list.push_back({Font("MS Sans Serif", -12, true), "MouseOver시 배경만"});
        list.push_back({Font("맑은 고딕", -15, true), "배경있는 버턴"});
        // These three share a font, which brings the list to seven captions, and so to seven
        // layouts or drawings a run.
        for (const char* caption : {"버턴1", "버턴2", "버턴3"}) list.push_back({Font("MS Sans Serif", -11), caption});
        return list;
    }();
    return captions;
}

const TFontRequest CaptionFont = Font("MS Sans Serif", -11);
// Both captions have 13 characters, here 5 letters, a space and 7 letters. In UTF-8 the Arabic one
// takes 25 bytes against 13, so the comparison is by character and not by byte.
const std::string ArabicCaption = "مرحبا بالعالم";
const std::string LatinCaption = "Hello, world!";  // as many characters

constexpr unsigned CaptionFlags = DT_CENTER | DT_VCENTER | DT_WORDBREAK;

// One run draws each caption of the list once into a frame the functor owns. The frame is made
// with the functor and is not cleared between runs, so the runs pay for text alone and draw over
// what earlier ones left.
struct TCaptionDraw {
    std::vector<TPixel> Pixels = std::vector<TPixel>(Bench::FramePixels, OpaqueAlpha);
    // Not owned and without a default: set it before the first call, and keep the list alive as
    // long as the functor runs.
    const std::vector<TCaption>* Captions;
    void operator()() {
        TTextTarget target{Pixels.data(), Bench::FrameWidth, Bench::FrameHeight, Bench::FrameWidth,
                           {0, 0, Bench::FrameWidth, Bench::FrameHeight}, {}, {}};
        for (const TCaption& caption : *Captions) {
            // Made anew for each caption, so that nothing DrawText may do to it carries over to
            // the next. The captions share this 200 x 36 place and are drawn over one another.
            Types::TRect rect{10, 10, 210, 46};
            TTextEngine::Instance().DrawText(&target, caption.Font, caption.Text, rect, CaptionFlags, 0);
        }
        // Makes the compiler treat the pixels as read by someone, so it cannot drop the writes as
        // unused.
        benchmark::ClobberMemory();
    }
};

// TextExtent lays its text out afresh at every call.
struct TCaptionLayout {
    const std::vector<TCaption>* Captions;
    void operator()() {
        for (const TCaption& caption : *Captions)
            benchmark::DoNotOptimize(TTextEngine::Instance().TextExtent(caption.Font, caption.Text));
    }
};

void DemoCaptionsLaidOut(benchmark::State& state) {
    TCaptionLayout layout{&DemoCaptions()};
    for (auto _ : state) layout();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(layout, 40, 25, 4);
}

void DemoCaptionsDrawn(benchmark::State& state) {
    TCaptionDraw draw;
    draw.Captions = &DemoCaptions();
    for (auto _ : state) draw();
    state.counters["x_memcpy"] = Bench::RatioToMemcpy(draw, 40, 25, 4);
}

// Each functor has its own frame and a list of one caption, so the two differ only in the text.
// The Arabic one comes first in BestRatio: a result of 2 would mean that it costs twice the Latin
// one.
void ArabicRepaint(benchmark::State& state) {
    const std::vector<TCaption> arabic(1, TCaption{CaptionFont, ArabicCaption});
    const std::vector<TCaption> latin(1, TCaption{CaptionFont, LatinCaption});
    TCaptionDraw drawArabic, drawLatin;
    drawArabic.Captions = &arabic;
    drawLatin.Captions = &latin;
    for (auto _ : state) drawArabic();
    state.counters["x_latin"] = Bench::BestRatio(drawArabic, drawLatin, 400, 25);
}

// Unlike ArabicRepaint, this pays for shaping at every call, since it goes through TextExtent.
void ArabicLayout(benchmark::State& state) {
    const std::vector<TCaption> arabic(1, TCaption{CaptionFont, ArabicCaption});
    const std::vector<TCaption> latin(1, TCaption{CaptionFont, LatinCaption});
    TCaptionLayout layoutArabic{&arabic}, layoutLatin{&latin};
    for (auto _ : state) layoutArabic();
    state.counters["x_latin"] = Bench::BestRatio(layoutArabic, layoutLatin, 400, 25);
}

}  // namespace

BENCHMARK(DemoCaptionsLaidOut)->Unit(benchmark::kMicrosecond);
BENCHMARK(DemoCaptionsDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(ArabicRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(ArabicLayout)->Unit(benchmark::kMicrosecond);
