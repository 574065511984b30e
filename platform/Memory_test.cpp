#include "platform/Memory.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Room reserved, small or large, keeps what the buffer holds and is never
// less than asked; a buffer with room enough is left as it is.
TEST(Memory, ReservedRoomKeepsTheText) {
    const struct {
        const char* what;
        std::size_t held;
        std::size_t asked;
    } cases[] = {
        {"small", 10, 100},
        {"large, empty", 0, std::size_t{8} << 20},
        {"large, holding megabytes", std::size_t{3} << 20, std::size_t{9} << 20},
        {"less than held", 1000, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string buffer(c.held, 'x');
        for (std::size_t i = 0; i < c.held; i += 4099) buffer[i] = static_cast<char>('a' + i % 26);
        const std::string before = buffer;
        const std::size_t capacity = buffer.capacity();
        const char* data = buffer.data();
        platform::ReserveLarge(buffer, c.asked);
        EXPECT_TRUE(buffer == before);
        EXPECT_GE(buffer.capacity(), c.asked);
        if (c.asked <= capacity) {
            EXPECT_EQ(buffer.data(), data);
        }
        buffer.append(c.asked - std::min(c.asked, buffer.size()), 'y');
        EXPECT_EQ(buffer.size(), std::max(c.held, c.asked));
    }
}

// Whether the mapping that holds `address` is marked for large pages (its
// flags in /proc/self/smaps hold "hg").
bool MarkedForLargePages(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t begin = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> begin >> dash >> end && dash == '-' && line.find(' ') != std::string::npos)
            inside = begin <= at && at < end;
        if (inside && line.rfind("VmFlags:", 0) == 0) return line.find(" hg") != std::string::npos;
    }
    return false;
}

// A load held in a LargeLoadHeap fills memory marked for large pages even
// where the heap's top was left free by earlier work, which the growth
// would otherwise stop at. In a process of its own: the heap's settings
// last for the process.
TEST(Memory, ALoadFillsMarkedMemoryPastAFreeTop) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator keeps a heap of its own";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer's allocator keeps a heap of its own";
#endif
#endif
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::PreferLargePagesForHeap(std::size_t{4} << 20);
        // Work that leaves megabytes free at the top.
        std::free(std::malloc(std::size_t{3} << 20));
        int code = 0;
        {
            const platform::LargeLoadHeap heap(std::size_t{64} << 20);
            std::vector<char*> blocks;
            for (int i = 0; i < 32; ++i) blocks.push_back(static_cast<char*>(std::malloc(std::size_t{1} << 20)));
            for (char* block : blocks) block[0] = 1;
            code = MarkedForLargePages(blocks[16]) ? 0 : 1;
            for (char* block : blocks) std::free(block);
        }
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the memory filled past the free top is not marked";
}

}  // namespace
