#pragma once
// How the process's heap treats large blocks (decoded pictures, frame buffers).

#include <cstddef>

namespace mv {

/// Process-wide allocator settings a host applies once at start.
class HeapTuning {
  public:
    /// Blocks of at least this many bytes get pages of their own.
    static constexpr std::size_t kLargeBlock = 128 * 1024;

    /// Gives every block of kLargeBlock bytes or more pages of its own, handed
    /// back to the system when it is freed. glibc starts so, but raises that
    /// size to the largest block freed so far (up to 32 MB), after which
    /// pictures and frame buffers come from the heap, whose freed middle is
    /// never handed back: the pictures of a level left behind stay resident
    /// for good. Fixing the size keeps the peak at what is alive (about a
    /// fifth less for a windowed level, see bench/README.md). Does nothing
    /// where the C library has no such setting (bionic, musl).
    static void handLargeBlocksBack();
};

}  // namespace mv
