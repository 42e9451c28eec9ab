// Times an operation against a memcpy of one 1000 x 736 frame in the same run. Both are timed in
// the process's processor time (a decode started on a worker counts too), in batches that take
// turns, and the best batch of each counts, so that other work on a shared machine slows both alike.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <vector>

namespace Bench {

constexpr int FrameWidth = 1000;
constexpr int FrameHeight = 736;
constexpr std::size_t FramePixels = static_cast<std::size_t>(FrameWidth) * FrameHeight;

// A frame of the demo's window, or of another size (a window drawn at a display scale).
struct TFrameCopy {
    explicit TFrameCopy(std::size_t pixels = FramePixels) : Source(pixels, 0xFF336699u), Target(pixels) {}
    std::vector<std::uint32_t> Source;
    std::vector<std::uint32_t> Target;
    void operator()() {
        std::memcpy(Target.data(), Source.data(), Source.size() * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
    }
};

inline double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class TOperation>
double SecondsPerCall(TOperation& operation, int calls) {
    const double start = ProcessSeconds();
    for (int i = 0; i < calls; ++i) operation();
    return (ProcessSeconds() - start) / calls;
}

// Per-call times, so each side may run its own number of calls in a batch.
template <class TFirst, class TSecond>
double BestRatio(TFirst& first, int firstCalls, TSecond& second, int secondCalls, int batches) {
    double bestFirst = std::numeric_limits<double>::max();
    double bestSecond = std::numeric_limits<double>::max();
    for (int b = 0; b < batches; ++b) {
        bestFirst = std::min(bestFirst, SecondsPerCall(first, firstCalls));
        bestSecond = std::min(bestSecond, SecondsPerCall(second, secondCalls));
    }
    return bestFirst / bestSecond;
}

template <class TFirst, class TSecond>
double BestRatio(TFirst& first, TSecond& second, int calls = 40, int batches = 25) {
    return BestRatio(first, calls, second, calls, batches);
}

// For operations far faster or slower than a frame copy, the copy keeps a batch of its own size.
template <class TOperation>
double RatioToMemcpy(TOperation& operation, int calls, int batches, int referenceCalls) {
    TFrameCopy reference;
    return BestRatio(operation, calls, reference, referenceCalls, batches);
}

template <class TOperation>
double RatioToMemcpy(TOperation& operation, int calls = 40, int batches = 25) {
    return RatioToMemcpy(operation, calls, batches, calls);
}

// The same against a memcpy of a frame of `pixels` pixels.
template <class TOperation>
double RatioToMemcpyOf(std::size_t pixels, TOperation& operation, int calls, int batches = 25) {
    TFrameCopy reference(pixels);
    return BestRatio(operation, calls, reference, calls, batches);
}

}  // namespace Bench
