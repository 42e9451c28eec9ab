// Work done on a worker thread of its own (see TWorkerThread), with its result or error collected
// as from std::async; destroying it waits for the thread.
#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <utility>

#include "rtl/WorkerThread.h"

namespace System {

/// Work done on a worker thread of its own, its result or error collected as from std::async; destroying it
/// waits for the thread.
template <class T>
class TWorker {
public:
    TWorker() = default;
    // Raises std::system_error when no thread can be made.
    template <class TWork>
    explicit TWorker(TWork work, TWorkerStart start = TWorkerStart::Anywhere) {
        auto task = std::make_shared<std::packaged_task<T()>>(std::move(work));
        FResult = task->get_future();
        FThread = std::make_unique<TWorkerThread>([task] { (*task)(); }, start);
    }
    TWorker(TWorker&&) noexcept = default;
    TWorker& operator=(TWorker&& other) noexcept {
        FThread.reset();
        FResult = std::move(other.FResult);
        FThread = std::move(other.FThread);
        return *this;
    }
    ~TWorker() = default;

    bool Valid() const { return FResult.valid(); }
    // True once the result (or error) is there, waiting at most `timeout` for it.
    template <class TRep, class TPeriod>
    bool WaitFor(std::chrono::duration<TRep, TPeriod> timeout) const {
        return FResult.wait_for(timeout) == std::future_status::ready;
    }
    // The result, or the work's error raised again; only once.
    T Get() { return FResult.get(); }

private:
    std::future<T> FResult;
    // Declared last, so destroyed first: the thread is joined before the result it sets goes away.
    std::unique_ptr<TWorkerThread> FThread;
};

}  // namespace System
