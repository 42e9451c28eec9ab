// The wake signal over an eventfd: its counter is the signal, and reading it clears it.
#include "rtl/WakeSignal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace System {

TWakeSignal::TWakeSignal() : FDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (FDescriptor < 0) throw std::system_error(errno, std::generic_category(), "Cannot make the loop's wake signal");
}

TWakeSignal::~TWakeSignal() { close(FDescriptor); }

void TWakeSignal::Signal() const {
    const std::uint64_t one = 1;
    // Fails only when the counter is full, and then it is readable already.
    [[maybe_unused]] const ssize_t written = write(FDescriptor, &one, sizeof one);
}

void TWakeSignal::Clear() const {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(FDescriptor, &count, sizeof count);
}

}  // namespace System
