#pragma once
// Reads the resident memory of this process from /proc/self/status.

#include <cstdint>

namespace mv::bench {

/// Resident set size now and at its peak.
class MemoryProbe {
  public:
    /// Current resident memory in KiB (VmRSS); 0 when unreadable.
    static uint64_t residentKb();
    /// Peak resident memory in KiB (VmHWM); 0 when unreadable.
    static uint64_t peakKb();

  private:
    static uint64_t readField(const char* name);
};

}  // namespace mv::bench
