#pragma once
// A hint that memory is about to be read, for passes over many scattered
// objects (actions, figures) whose cost is waiting for memory. Nothing
// depends on it: without the hint the same results come later.

namespace mv {

/// Asks the processor to start fetching the cache line holding `p`.
inline void prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    static_cast<void>(p);
#endif
}

/// The same for every cache line holding a byte of the `bytes` from `p` on
/// (objects are not aligned to lines, so their first bytes may span two).
inline void prefetchBytes(const void* p, int bytes) {
    constexpr int kLine = 64;
    const char* at = static_cast<const char*>(p);
    for (int offset = 0; offset < bytes; offset += kLine)
        prefetch(at + offset);
    prefetch(at + bytes - 1);
}

}  // namespace mv
