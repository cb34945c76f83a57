#pragma once
// Collects what is written to one file descriptor while it lives.

#include <cstdio>
#include <string>

namespace mv::test {

/// Sends what is written to `descriptor` (standard output or error: what a library
/// or a Java VM prints there) into a temporary file from construction until `take`,
/// which puts the descriptor back and returns the text.
class DescriptorCapture {
  public:
    explicit DescriptorCapture(int descriptor);
    ~DescriptorCapture();
    DescriptorCapture(const DescriptorCapture&) = delete;
    DescriptorCapture& operator=(const DescriptorCapture&) = delete;

    /// Ends the capture and returns what was written; empty once taken.
    std::string take();

  private:
    int _descriptor;
    std::FILE* _file;
    int _saved;
};

}  // namespace mv::test
