// Memory for pixels: large blocks mapped directly, on huge pages where offered, and populated at once.
#include "vcl/graphics/PixelAllocator.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace Graphics {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every block goes through its allocator, which guards the edges.
constexpr std::size_t LargeBlock = SIZE_MAX;
#else
constexpr std::size_t LargeBlock = 256 * 1024;
#endif
constexpr std::size_t HugePage = 2 * 1024 * 1024;
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14; older kernels refuse it and fault as usual
#endif

std::size_t PageSize() {
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t RoundUp(std::size_t value, std::size_t to) { return (value + to - 1) / to * to; }

// A mapping of `length` bytes starting on a huge-page boundary, so the kernel can back it with huge pages.
void* MapAligned(std::size_t length) {
    const std::size_t slack = length >= HugePage ? HugePage : 0;
    void* mapped = mmap(nullptr, length + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = slack ? RoundUp(start, HugePage) : start;
    if (aligned > start) munmap(mapped, aligned - start);
    if (const std::size_t tail = start + length + slack - (aligned + length)) munmap(reinterpret_cast<void*>(aligned + length), tail);
    return reinterpret_cast<void*>(aligned);
}

}  // namespace

void* AllocatePixelMemory(std::size_t bytes) {
    if (bytes < LargeBlock) return ::operator new(bytes);
    const std::size_t length = RoundUp(bytes, PageSize());
    void* memory = MapAligned(length);
    if (length >= HugePage) madvise(memory, length, MADV_HUGEPAGE);
    madvise(memory, length, MADV_POPULATE_WRITE);  // a hint: without it the pages fault in one by one
    return memory;
}

void FreePixelMemory(void* memory, std::size_t bytes) {
    if (!memory) return;
    if (bytes < LargeBlock) return ::operator delete(memory);
    munmap(memory, RoundUp(bytes, PageSize()));
}

}  // namespace Graphics
