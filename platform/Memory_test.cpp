#include "platform/Memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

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

}  // namespace
