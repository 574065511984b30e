#include "platform/Memory.h"

#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

// Marks the whole large pages within [begin, end) for large pages.
void MarkLargePages(std::uintptr_t begin, std::uintptr_t end) {
#if defined(MADV_HUGEPAGE)
    const std::uintptr_t start = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t stop = end & ~(kLargePage - 1);
    if (stop > start) madvise(reinterpret_cast<void*>(start), stop - start, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)end;
#endif
}

}  // namespace

void PreferLargePagesForHeap(std::size_t bytes) {
#if defined(MADV_HUGEPAGE) && defined(M_MMAP_THRESHOLD)
    constexpr int kLargestHeapBlock = 32 << 20;  // the allocator's upper limit
    constexpr int kDefaultTopPad = 128 << 10;
    // Big blocks come from the heap too (not each from a mapping of its own),
    // and a freed top is kept, so the marked range stays the heap's.
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes * 2));
    // Every thread allocates from this one heap: tables loaded on a helper
    // thread land in the marked range too, not in an arena of their own.
    mallopt(M_ARENA_MAX, 1);
    // One growth of the heap by the whole reserve.
    mallopt(M_TOP_PAD, static_cast<int>(bytes));
    void* block = std::malloc(kDefaultTopPad);
    mallopt(M_TOP_PAD, kDefaultTopPad);
    if (!block) return;
    MarkLargePages(reinterpret_cast<std::uintptr_t>(block), reinterpret_cast<std::uintptr_t>(sbrk(0)));
    std::free(block);
#else
    (void)bytes;
#endif
}

void ReserveLarge(std::string& buffer, std::size_t bytes) {
    if (bytes <= buffer.capacity()) return;
    if (bytes < 2 * kLargePage) {
        buffer.reserve(bytes);
        return;
    }
    // Marked before anything is written to it, what the buffer holds so far
    // included.
    std::string room;
    room.reserve(bytes);
    PreferLargePages(room.data(), room.capacity());
    room.append(buffer);
    buffer.swap(room);
}

void PreferLargePages(void* data, std::size_t bytes) {
    if (bytes < 2 * kLargePage) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    MarkLargePages(begin, begin + bytes);
}

void ReleaseFreeHeap() { malloc_trim(0); }

}  // namespace platform
