#pragma once

#include <cstddef>

namespace known_hosts_memory {

// Asks the kernel to back a large, freshly allocated buffer with huge pages where it offers them
// (Linux transparent huge pages in "madvise" mode). Writing a 50 MB text into new memory otherwise
// costs one page fault per 4 KiB, which is most of the time a save of a large known_hosts file takes.
// A hint only: ignored for small buffers, on other systems, and when the kernel declines.
void adviseHugePages(void* data, std::size_t bytes);

// Readies the C library's heap for about `bytes` of small allocations that follow at once (the
// strings of a large parsed document): the heap is grown in one step and that memory is advised
// for huge pages, so a first load in a fresh process does not take a page fault per 4 KiB of
// strings. Until the object goes, freed memory at the top of the heap is kept for those
// allocations; afterwards the heap returns unused memory as before. Glibc on Linux only; a no-op
// elsewhere and for small sizes.
class HeapReservation {
public:
    explicit HeapReservation(std::size_t bytes);
    ~HeapReservation();
    HeapReservation(const HeapReservation&) = delete;
    HeapReservation& operator=(const HeapReservation&) = delete;

private:
    bool m_active = false;
};

} // namespace known_hosts_memory
