#include "platform/core/LargePages.h"

#include <cstdint>

#ifdef EG_LARGE_PAGES
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#endif

namespace eg::largepages {

#ifdef EG_LARGE_PAGES

namespace {
// How much more than it needs the heap takes whenever it grows. A frame seldom allocates this much,
// so most of each step is still untouched when the next frame asks for large pages on it (memory
// already touched stays on small pages).
constexpr int kGrowthStep = 16 << 20;

bool g_started = false;
bool g_failed = false;  // the kernel has no large pages; the game runs on small ones
uintptr_t g_end = 0;    // the heap's end when last looked at; everything below it was asked for

uintptr_t heapEnd() {
    // Reads the break glibc keeps. Another thread's malloc may be moving it meanwhile; a stale
    // value only leaves the rest of a growth for the next call.
    void* end = sbrk(0);
    return end == reinterpret_cast<void*>(-1) ? 0 : reinterpret_cast<uintptr_t>(end);
}
}  // namespace

void start() {
    if (g_started) return;
    g_started = true;
    mallopt(M_TOP_PAD, kGrowthStep);
    g_end = heapEnd();
}

size_t adviseGrowth() {
    if (!g_started || g_failed) return 0;
    const uintptr_t end = heapEnd();
    if (end == g_end || end == 0) return 0;
    if (end < g_end) {  // the heap gave memory back; what is left was asked for already
        g_end = end;
        return 0;
    }
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t from = g_end & ~(page - 1);
    const size_t grown = end - g_end;
    g_end = end;
    if (madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE) != 0) {
        // A kernel without them says EINVAL, once and for all. Anything else (part of the range
        // given back meanwhile) leaves the rest asked for, and the next growth is asked for anew.
        if (errno == EINVAL) {
            g_failed = true;
            Log::info(std::string("large pages are not available (") + std::strerror(errno) +
                      "); the heap stays on small pages");
        }
        return 0;
    }
    return grown;
}

#else

void start() {}
size_t adviseGrowth() { return 0; }

#endif

}  // namespace eg::largepages
