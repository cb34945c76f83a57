/*
 * Tells what a path holds by looking first at the entry itself and then at what a link leads to,
 * and separately reads whole regular files through RegularFile, handing back the reason for a
 * failure as text.
 */
#include "system/FileSource.h"

#include <filesystem>
#include <system_error>

#include "system/RegularFile.h"

namespace mv {

// Whether `path` names a regular file, nothing at all, or something that
// stands in a file's place without being one (then `fault` says what).
FileSource::Entry DiskFileSource::examine(const std::string& path, std::string& fault) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Looks at the link itself, so a link to nothing gets past the Missing test and is reported as
    // Blocked further down.
    const fs::file_status own = fs::symlink_status(path, error);
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory) {
        fault = path + ": cannot be looked at (" + error.message() + ")";
        return Entry::Blocked;
    }
    // A path such as "a/b" where "a" is a plain file also counts as missing; `fault` is left
    // untouched here.
    if (error || !fs::exists(own)) {
        return Entry::Missing;
    }
    const fs::file_status target = fs::status(path, error);
    if (error == std::errc::no_such_file_or_directory) {
        fault = path + ": is a symbolic link to nothing";
        return Entry::Blocked;
    }
    if (error) {
        fault = path + ": cannot be followed (" + error.message() + ")";
        return Entry::Blocked;
    }
    if (fs::is_regular_file(target)) {
        return Entry::File;
    }
    if (fs::is_directory(target)) {
        fault = path + ": is a folder, not a file";
    } else {
        fault = path + ": is not a regular file";
    }
    return Entry::Blocked;
}

std::optional<std::string> DiskFileSource::read(const std::string& path, std::size_t limit,
                                                std::string& fault) {
    RegularFile file = RegularFile::open(path, RegularFile::Access::Read, fault);
    std::string text;
    // When the open failed, readRest is not called, so whatever open put in `fault` stays.
    if (!file || !file.readRest(limit, text, fault)) {
        return std::nullopt;
    }
    return text;
}

}  // namespace mv
