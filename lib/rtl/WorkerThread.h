// A thread for background work that starts at once: it is placed first on another processor than
// its creator's (where the process may use one), then allowed everywhere again. Left to itself the
// scheduler may queue a new thread behind its busy creator for milliseconds.
#pragma once

#include <pthread.h>

#include <functional>
#include <memory>

namespace System {

class TWorkerThread {
public:
    // Raises std::system_error when no thread can be made.
    explicit TWorkerThread(std::function<void()> body);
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
