// Memory for pixels. Blocks from a quarter of a megabyte up live on huge pages where the system offers
// them, filled in with one call: touching a fresh frame page by page costs a fault per page, which on
// a virtual machine takes longer than painting the frame. A block of a frame's size gets huge pages
// of its own; smaller ones share them.
#pragma once

#include <cstddef>

namespace Graphics {

void* AllocatePixelMemory(std::size_t bytes);
void FreePixelMemory(void* memory, std::size_t bytes);

template <class T>
struct TPixelAllocator {
    using value_type = T;

    TPixelAllocator() = default;
    template <class U>
    TPixelAllocator(const TPixelAllocator<U>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(AllocatePixelMemory(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) { FreePixelMemory(memory, count * sizeof(T)); }

    template <class U>
    bool operator==(const TPixelAllocator<U>&) const { return true; }
};

}  // namespace Graphics
