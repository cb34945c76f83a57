#include "system/HeapTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace mv {

void HeapTuning::handLargeBlocksBack() {
#if defined(__GLIBC__)
    // Setting the threshold also stops glibc from moving it.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlock));
#endif
}

}  // namespace mv
