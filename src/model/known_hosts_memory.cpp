#include "known_hosts_memory.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace known_hosts_memory {

namespace {

constexpr std::size_t hugePage = 2 * 1024 * 1024;

#if defined(__GLIBC__) && defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
// glibc's documented defaults, restored afterwards.
constexpr int defaultMmapMax = 65536;
constexpr int defaultTrimThreshold = 128 * 1024;
#endif

} // namespace

void adviseHugePages(void* data, std::size_t bytes) {
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    if (bytes < 4 * hugePage)
        return;
    // Only whole huge pages inside the buffer: the advice must not reach memory that is not ours.
    const quintptr begin = (quintptr(data) + hugePage - 1) & ~quintptr(hugePage - 1);
    const quintptr end = (quintptr(data) + bytes) & ~quintptr(hugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

HeapReservation::HeapReservation(std::size_t bytes) {
#if defined(__GLIBC__) && defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    if (bytes < 8 * hugePage)
        return;
    // A block this large would normally get a mapping of its own; with mappings switched off for the
    // one call it is cut from the heap, which grows by that much. Freed again, it stays at the top of
    // the heap (the trim threshold is raised until the destructor runs) and the strings that follow
    // are carved out of it, in memory the kernel fills with huge pages on first touch.
    if (mallopt(M_TRIM_THRESHOLD, int(std::min<std::size_t>(bytes * 2, 1u << 30))) == 0)
        return;
    m_active = true;
    mallopt(M_MMAP_MAX, 0);
    void* block = std::malloc(bytes);
    mallopt(M_MMAP_MAX, defaultMmapMax);
    if (block) {
        adviseHugePages(block, bytes);
        std::free(block);
    }
#else
    Q_UNUSED(bytes);
#endif
}

HeapReservation::~HeapReservation() {
#if defined(__GLIBC__) && defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    if (m_active)
        mallopt(M_TRIM_THRESHOLD, defaultTrimThreshold);
#endif
}

} // namespace known_hosts_memory
