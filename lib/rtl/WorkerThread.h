// A thread for background work. Work its creator does not wait for at once may be started beside
// the creator: placed first on another processor (where the process may use one), then allowed
// everywhere again. Left to itself the scheduler may queue a new thread behind its busy creator for
// milliseconds.
#pragma once

#include <pthread.h>

#include <functional>
#include <memory>

namespace System {

// Anywhere: where the scheduler puts it. BesideCreator: on another processor than the creator's.
enum class TWorkerStart { Anywhere, BesideCreator };

/// A thread for background work, first placed on another processor than its creator's.
class TWorkerThread {
public:
    // Raises std::system_error when no thread can be made.
    TWorkerThread(std::function<void()> body, TWorkerStart start);
    ~TWorkerThread();
    TWorkerThread(const TWorkerThread&) = delete;
    TWorkerThread& operator=(const TWorkerThread&) = delete;

    void Join();

private:
    struct TStart;
    static void* Run(void* start);

    pthread_t FThread{};
    bool FJoinable = false;
    std::unique_ptr<TStart> FStart;
};

}  // namespace System
