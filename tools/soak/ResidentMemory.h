#pragma once
// Resident memory of this process, as the kernel reports it.

namespace morvanta::soak {

/// Reads VmRSS from /proc/self/status.
class ResidentMemory {
  public:
    /// The resident set size in KiB; 0 when it cannot be read.
    static long currentKb();
};

}  // namespace morvanta::soak
