// Starting a worker on a processor its creator is not using, and releasing it from there.
#include "rtl/WorkerThread.h"

#include <sched.h>

#include <system_error>

namespace System {

struct TWorkerThread::TStart {
    std::function<void()> Body;
    cpu_set_t Allowed;  // the creator's processors, given back once the worker runs
};

namespace {

// The creator's processors without the one it runs on; false when that would leave none.
bool ProcessorsAside(const cpu_set_t& allowed, cpu_set_t& aside) {
    const int current = sched_getcpu();
    if (current < 0 || current >= CPU_SETSIZE || !CPU_ISSET(current, &allowed) || CPU_COUNT(&allowed) < 2)
        return false;
    aside = allowed;
    CPU_CLR(current, &aside);
    return true;
}

}  // namespace

TWorkerThread::TWorkerThread(std::function<void()> body, TWorkerStart start) : FStart(std::make_unique<TStart>()) {
    FStart->Body = std::move(body);
    const bool known = start == TWorkerStart::BesideCreator &&
                       sched_getaffinity(0, sizeof FStart->Allowed, &FStart->Allowed) == 0;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    cpu_set_t aside;
    if (known && ProcessorsAside(FStart->Allowed, aside))
        pthread_attr_setaffinity_np(&attributes, sizeof aside, &aside);
    else
        CPU_ZERO(&FStart->Allowed);
    const int failure = pthread_create(&FThread, &attributes, &TWorkerThread::Run, FStart.get());
    pthread_attr_destroy(&attributes);
    if (failure != 0) throw std::system_error(failure, std::generic_category(), "Cannot start a worker thread");
    FJoinable = true;
}

TWorkerThread::~TWorkerThread() { Join(); }

void* TWorkerThread::Run(void* start) {
    auto& s = *static_cast<TStart*>(start);
    if (CPU_COUNT(&s.Allowed) > 0) pthread_setaffinity_np(pthread_self(), sizeof s.Allowed, &s.Allowed);
    s.Body();
    return nullptr;
}

void TWorkerThread::Join() {
    if (!FJoinable) return;
    pthread_join(FThread, nullptr);
    FJoinable = false;
}

}  // namespace System
