#include "platform/Memory.h"

#include <algorithm>
#include <climits>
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

#if defined(MADV_HUGEPAGE) && defined(M_MMAP_THRESHOLD)
constexpr int kDefaultTopPad = 128 << 10;

// The free top the heap keeps, as PreferLargePagesForHeap set it; 0 while
// the allocator keeps its own.
std::size_t g_kept_top = 0;

// Grows the heap's top by `bytes` at once and marks it, with what was free
// at the top before, for large pages. The block asked for is more than the
// free top holds, so the heap grows now, by the pad: a top left free by
// earlier work would take it, and the memory filled next would come
// unmarked.
void GrowMarkedTop(std::size_t bytes) {
    const std::size_t free_top = mallinfo2().keepcost;
    const std::uintptr_t top_begin = reinterpret_cast<std::uintptr_t>(sbrk(0)) - free_top;
    mallopt(M_TOP_PAD, static_cast<int>(std::min<std::size_t>(bytes, INT_MAX)));
    void* block = std::malloc(std::max<std::size_t>(kDefaultTopPad, free_top + 1));
    mallopt(M_TOP_PAD, kDefaultTopPad);
    if (!block) return;
    // The block's place takes part (it lies in the range, unless a mapping
    // of its own holds it), so the allocation that grows the heap is not
    // dropped as one freed unused.
    MarkLargePages(std::min(top_begin, reinterpret_cast<std::uintptr_t>(block)),
                   reinterpret_cast<std::uintptr_t>(sbrk(0)));
    std::free(block);
}
#endif

}  // namespace

void PreferLargePagesForHeap(std::size_t bytes) {
#if defined(MADV_HUGEPAGE) && defined(M_MMAP_THRESHOLD)
    constexpr int kLargestHeapBlock = 32 << 20;  // the allocator's upper limit
    // Big blocks come from the heap too (not each from a mapping of its own),
    // and a freed top is kept, so the marked range stays the heap's.
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    g_kept_top = bytes * 2;
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(std::min<std::size_t>(g_kept_top, INT_MAX)));
    // Every thread allocates from this one heap: tables loaded on a helper
    // thread land in the marked range too, not in an arena of their own.
    mallopt(M_ARENA_MAX, 1);
    // One growth of the heap by the whole reserve.
    GrowMarkedTop(bytes);
#else
    (void)bytes;
#endif
}

LargeLoadHeap::LargeLoadHeap(std::size_t bytes) {
#if defined(MADV_HUGEPAGE) && defined(M_MMAP_THRESHOLD)
    if (g_kept_top == 0 || bytes < 2 * kLargePage) return;
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    GrowMarkedTop(bytes);
#else
    (void)bytes;
#endif
}

LargeLoadHeap::~LargeLoadHeap() {
#if defined(MADV_HUGEPAGE) && defined(M_MMAP_THRESHOLD)
    if (g_kept_top != 0) mallopt(M_TRIM_THRESHOLD, static_cast<int>(std::min<std::size_t>(g_kept_top, INT_MAX)));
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
