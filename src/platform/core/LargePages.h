// The C library's main heap on large pages.
//
// A crowded frame reads tens of thousands of small blocks (scene objects, components, Box2D's
// bodies and contacts) spread over tens of megabytes of heap. On 4 KB pages that is more pages
// than the processor's address-translation cache holds, and every page it misses costs a walk of
// the page tables, which misses the caches in turn when other programs share them. Linux backs
// the memory that asks for it with 2 MB pages (transparent huge pages, in their usual "madvise"
// mode); this asks for them on the main heap. What the game computes does not change, only the
// pages its memory lies on (and, the heap growing in larger steps, a large block may come from the
// heap's free top rather than from a mapping of its own).
//
// Elsewhere than Linux with glibc, and under a sanitizer's own allocator, both calls do nothing.
#pragma once

#include <cstddef>

// Where the heap is glibc's own on Linux, and so can be asked for large pages.
#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define EG_LARGE_PAGES 1
#endif

namespace eg::largepages {

/// Once, before the game allocates much: the heap grows in steps of several megabytes from now on
/// (so that most of a step is still untouched when the next call asks for large pages on it).
/// Later calls do nothing.
void start();

/// Asks for large pages on the part of the heap that grew since the last call, and returns its
/// size in bytes (0 when the heap did not grow, or before start()). Cheap when nothing grew: the
/// engine calls it every frame.
size_t adviseGrowth();

}  // namespace eg::largepages
