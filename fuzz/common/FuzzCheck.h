#pragma once
// The one way a fuzz entry reports a broken property: a message and an abort,
// which libFuzzer saves as a crash and a replaying test reports as a failure.

#include <cstdio>
#include <cstdlib>

/// Aborts with `what` on stderr unless `ok` holds.
inline void fuzzCheck(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz property broken: %s\n", what);
        std::abort();
    }
}
