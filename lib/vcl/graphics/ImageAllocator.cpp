// Memory for pictures: large blocks mapped directly on huge pages and populated at once; medium blocks
// share huge-page chunks; small ones come from the heap.
#include "vcl/graphics/ImageAllocator.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Graphics {

namespace {

constexpr std::size_t HugePage = 2 * 1024 * 1024;
#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every block goes through its allocator, which guards the edges.
constexpr std::size_t MediumBlock = SIZE_MAX;
#else
constexpr std::size_t MediumBlock = 128 * 1024;
#endif
constexpr std::size_t BlockAlignment = 64;
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14; older kernels refuse it and fault as usual
#endif

std::size_t PageSize() {
    static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t RoundUp(std::size_t value, std::size_t to) { return (value + to - 1) / to * to; }

// Whole huge pages, unless rounding up would waste more than half the block; then whole pages.
std::size_t LargeLength(std::size_t bytes) {
    const std::size_t huge = RoundUp(bytes, HugePage);
    return huge - bytes <= bytes / 2 ? huge : RoundUp(bytes, PageSize());
}

// `length` bytes starting on a huge-page boundary, asked to be on huge pages and filled in at once.
void* MapPixels(std::size_t length) {
    const std::size_t reserved = length + HugePage;
    void* mapped = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = RoundUp(start, HugePage);
    if (aligned > start) munmap(mapped, aligned - start);
    if (const std::size_t tail = start + reserved - (aligned + length)) munmap(reinterpret_cast<void*>(aligned + length), tail);
    void* memory = reinterpret_cast<void*>(aligned);
    madvise(memory, length, MADV_HUGEPAGE);
    madvise(memory, length, MADV_POPULATE_WRITE);  // a hint: without it the pages fault in one by one
    return memory;
}

// Medium blocks are handed out in turn from one huge-page chunk; a chunk goes back to the system
// when its last block is freed (the chunk being filled is kept for the next blocks).
class TChunkPool {
public:
    void* Allocate(std::size_t bytes) {
        const std::size_t size = RoundUp(bytes, BlockAlignment);
        std::lock_guard lock(FLock);
        if (!FCurrent || FCurrentUsed + size > HugePage) {
            FCurrent = static_cast<std::uint8_t*>(MapPixels(HugePage));
            FCurrentUsed = 0;
        }
        void* block = FCurrent + FCurrentUsed;
        FCurrentUsed += size;
        ++FLiveBlocks[FCurrent];
        return block;
    }

    void Free(void* block) {
        auto* chunk = reinterpret_cast<std::uint8_t*>(reinterpret_cast<std::uintptr_t>(block) & ~(HugePage - 1));
        std::lock_guard lock(FLock);
        auto found = FLiveBlocks.find(chunk);
        if (found == FLiveBlocks.end() || --found->second > 0) return;
        FLiveBlocks.erase(found);
        if (chunk == FCurrent)
            FCurrentUsed = 0;  // empty again: reused from the start, still populated
        else
            munmap(chunk, HugePage);
    }

private:
    std::mutex FLock;
    std::uint8_t* FCurrent = nullptr;
    std::size_t FCurrentUsed = 0;
    std::unordered_map<std::uint8_t*, int> FLiveBlocks;
};

// Freed large blocks kept for the next block of the same length, so that decoding picture after
// picture, or copying a frame again and again, reuses memory already filled in.
class TLargeBlockCache {
public:
    void* Take(std::size_t length) {
        std::lock_guard lock(FLock);
        for (auto it = FKept.begin(); it != FKept.end(); ++it)
            if (it->second == length) {
                void* block = it->first;
                FKeptBytes -= length;
                FKept.erase(it);
                return block;
            }
        return nullptr;
    }

    bool Keep(void* block, std::size_t length) {
        std::lock_guard lock(FLock);
        if (FKeptBytes + length > MaxKeptBytes) return false;
        FKept.emplace_back(block, length);
        FKeptBytes += length;
        return true;
    }

private:
    static constexpr std::size_t MaxKeptBytes = 4 * HugePage;  // two frames of the demo's size
    std::mutex FLock;
    std::vector<std::pair<void*, std::size_t>> FKept;
    std::size_t FKeptBytes = 0;
};

TLargeBlockCache& LargeBlocks() {
    static TLargeBlockCache* cache = new TLargeBlockCache;  // never destroyed, like the chunks
    return *cache;
}

// Bytes handed out and not yet freed, whichever way each block was made.
std::atomic<std::size_t> HeldBytes{0};

TChunkPool& Chunks() {
    static TChunkPool* pool = new TChunkPool;  // never destroyed: pixels may outlive static destruction
    return *pool;
}

void* AllocateImageBlock(std::size_t bytes) {
    if (bytes < MediumBlock) return ::operator new(bytes);
    if (bytes <= HugePage) return Chunks().Allocate(bytes);
    const std::size_t length = LargeLength(bytes);
    if (void* kept = LargeBlocks().Take(length)) return kept;
    return MapPixels(length);
}

void FreeImageBlock(void* memory, std::size_t bytes) {
    if (bytes < MediumBlock) return ::operator delete(memory);
    if (bytes <= HugePage) return Chunks().Free(memory);
    const std::size_t length = LargeLength(bytes);
    if (!LargeBlocks().Keep(memory, length)) munmap(memory, length);
}

}  // namespace

std::size_t ImageMemoryHeld() { return HeldBytes.load(std::memory_order_relaxed); }

void* AllocateImageMemory(std::size_t bytes) {
    void* memory = AllocateImageBlock(bytes);
    HeldBytes.fetch_add(bytes, std::memory_order_relaxed);
    return memory;
}

void FreeImageMemory(void* memory, std::size_t bytes) {
    if (!memory) return;
    HeldBytes.fetch_sub(bytes, std::memory_order_relaxed);
    FreeImageBlock(memory, bytes);
}

}  // namespace Graphics
