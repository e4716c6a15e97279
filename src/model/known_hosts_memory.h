#pragma once

#include <cstddef>

namespace known_hosts_memory {

// Asks the kernel to back a large, freshly allocated buffer with huge pages where it offers them
// (Linux transparent huge pages in "madvise" mode). Writing a 50 MB text into new memory otherwise
// costs one page fault per 4 KiB, which is most of the time a save of a large known_hosts file takes.
// A hint only: ignored for small buffers, on other systems, and when the kernel declines.
void adviseHugePages(void* data, std::size_t bytes);

} // namespace known_hosts_memory
