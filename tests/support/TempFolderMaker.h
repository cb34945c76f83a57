#pragma once
// Makes a fresh folder under the system's temporary folder for a test, or
// fails loudly: a test must never go on in (and later delete) a folder it
// did not make.

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace mv::test {

/// A new empty folder named `prefix` plus six random characters under the
/// temporary folder. Throws std::runtime_error naming the pattern and the
/// reason when it cannot be made.
inline std::filesystem::path makeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder " + pattern + ": " +
                                 std::strerror(errno));
    }
    return std::filesystem::path(pattern);
}

}  // namespace mv::test
