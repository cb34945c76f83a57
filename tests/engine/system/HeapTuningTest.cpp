#include "system/HeapTuning.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// A sanitizer's allocator stands in for glibc's, which then never sees a block.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MORVANTA_GLIBC_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define MORVANTA_GLIBC_ALLOCATOR 0
#endif
#endif
#if !defined(MORVANTA_GLIBC_ALLOCATOR) && defined(__GLIBC__)
#define MORVANTA_GLIBC_ALLOCATOR 1
#elif !defined(MORVANTA_GLIBC_ALLOCATOR)
#define MORVANTA_GLIBC_ALLOCATOR 0
#endif

namespace {

#if MORVANTA_GLIBC_ALLOCATOR
// Holds each block while it lives, so that the compiler keeps the malloc and free.
void* volatile gBlock = nullptr;

// Bytes of the blocks that have pages of their own right now.
size_t ownPages() {
    return mallinfo2().hblkhd;
}

// Whether a block of `bytes` gets pages of its own while it lives.
bool hasOwnPages(size_t bytes) {
    const size_t before = ownPages();
    gBlock = std::malloc(bytes);
    const size_t during = ownPages();
    std::free(gBlock);
    return during >= before + bytes;
}
#endif

TEST(HeapTuning, AfterTheLargestFreeLargeBlocksStillGetPagesOfTheirOwn) {
#if !MORVANTA_GLIBC_ALLOCATOR
    GTEST_SKIP() << "glibc's allocator is not the one in use";
#else
    mv::HeapTuning::handLargeBlocksBack();
    // A level's worth of pictures freed: glibc would now take every block up to
    // this size from the heap, and keep its pages after the free.
    constexpr size_t kFreed = 24 * 1024 * 1024;
    gBlock = std::malloc(kFreed);
    std::memset(gBlock, 1, kFreed);
    std::free(gBlock);

    struct Case {
        size_t bytes;
        bool ownPages;
    };
    // A block that still fits in the free top of the heap comes from there
    // whatever its size, and glibc trims that top to about kLargeBlock: so the
    // large cases are well above it.
    const Case cases[] = {
        {1024 * 1024, true},      // a picture
        {1920 * 1080 * 4, true},  // a frame buffer
        {mv::HeapTuning::kLargeBlock / 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hasOwnPages(c.bytes), c.ownPages) << c.bytes << " bytes";
    }
#endif
}

}  // namespace
