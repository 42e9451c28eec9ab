// Memory for pictures: their pixels and the files they are decoded from. Blocks from an eighth of a
// megabyte up live on huge pages where the system offers them, filled in with one call: touching a
// fresh frame page by page costs a fault per page, which on a virtual machine takes longer than
// painting the frame. A block of a frame's size gets huge pages of its own; smaller ones share them.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace Graphics {

void* AllocateImageMemory(std::size_t bytes);
void FreeImageMemory(void* memory, std::size_t bytes);

// Bytes of image memory handed out and not yet freed, by every thread: what the picture memory
// limit is weighed against.
std::size_t ImageMemoryHeld();

/// Memory for pictures' pixels and files, on huge pages where the system offers them.
template <class T>
struct TImageAllocator {
    using value_type = T;

    TImageAllocator() = default;
    template <class U>
    TImageAllocator(const TImageAllocator<U>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(AllocateImageMemory(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) { FreeImageMemory(memory, count * sizeof(T)); }

    // A new pixel is left as the memory holds it: every image is filled or decoded into before it
    // is read, and filling it twice costs as much as decoding a small picture.
    template <class U>
    void construct(U* element) {
        ::new (static_cast<void*>(element)) U;
    }
    template <class U, class... TArgs>
    void construct(U* element, TArgs&&... args) {
        ::new (static_cast<void*>(element)) U(std::forward<TArgs>(args)...);
    }

    template <class U>
    bool operator==(const TImageAllocator<U>&) const { return true; }
};

}  // namespace Graphics
