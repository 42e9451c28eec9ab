// A descriptor that another thread (or a signal handler) makes readable to end a sleep in poll:
// how a worker tells the application's loop that it left work for it.
#pragma once

namespace System {

/// A descriptor another thread makes readable to wake the application's loop from its wait.
class TWakeSignal {
public:
    // Raises std::system_error when the system gives no descriptor.
    TWakeSignal();
    ~TWakeSignal();
    TWakeSignal(const TWakeSignal&) = delete;
    TWakeSignal& operator=(const TWakeSignal&) = delete;

    // Readable from the first Signal until Clear; safe from any thread and from signal handlers.
    int Descriptor() const { return FDescriptor; }
    void Signal() const;
    void Clear() const;

private:
    int FDescriptor;
};

}  // namespace System
