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

/// The same for the `lines` cache lines from `p` on.
inline void prefetchLines(const void* p, int lines) {
    constexpr int kLine = 64;
    const char* at = static_cast<const char*>(p);
    for (int i = 0; i < lines; ++i)
        prefetch(at + i * kLine);
}

}  // namespace mv
