#pragma once
// Memory the program is about to fill.
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Called first thing in a program that loads large tables at start-up: the
// next `bytes` of the heap are taken at once and marked for large (2 MB)
// pages, and big blocks are served from the heap too, so that the tables
// arrive in a few hundred page faults instead of many thousands (a fault is
// dear, above all in a virtual machine). A hint only: where the system
// cannot, the heap behaves as before.
void PreferLargePagesForHeap(std::size_t bytes);

// Reserves room for `bytes` in a buffer about to be filled; a large room
// (a file of megabytes read, decoded or copied) is marked for large pages
// first, so that filling it costs a few dozen page faults instead of
// thousands. A hint only, as above.
void ReserveLarge(std::string& buffer, std::size_t bytes);
// The same for the room [data, data + bytes) of any buffer just reserved.
void PreferLargePages(void* data, std::size_t bytes);
// The same for a list about to hold `count` items: what it holds is moved
// into room marked for large pages when it has too little.
template <typename T>
void ReserveLarge(std::vector<T>& list, std::size_t count) {
    if (count <= list.capacity()) return;
    std::vector<T> room;
    room.reserve(count);
    PreferLargePages(room.data(), room.capacity() * sizeof(T));
    std::move(list.begin(), list.end(), std::back_inserter(room));
    list = std::move(room);
}

// Held while a load fills about `bytes` of the heap in small blocks (a list
// of many thousands of entries and its rows): the heap's top grows by that
// much at once, marked for large pages, and is not handed back while it is
// held. Does nothing in a program that did not call PreferLargePagesForHeap.
class LargeLoadHeap {
public:
    explicit LargeLoadHeap(std::size_t bytes);
    ~LargeLoadHeap();
    LargeLoadHeap(const LargeLoadHeap&) = delete;
    LargeLoadHeap& operator=(const LargeLoadHeap&) = delete;
};

// Hands the free memory inside the heap (read buffers, temporaries) back to
// the system; what is in use stays where it is.
void ReleaseFreeHeap();

}  // namespace platform
