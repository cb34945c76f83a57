/*
 * Resolves file names against a process-wide list of folders and reads whole files into memory. A
 * lookup builds one candidate path per folder and has it classed as a regular file, a blocked
 * entry or nothing; the first two end the search. Reading resolves the name first, then opens the
 * result and drains the descriptor, so lookup and read faults reach the caller through the same
 * string. The folder list is shared without a lock, so changes to it must not overlap with lookups
 * on other threads.
 */
#include "system/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace mv {
namespace {

std::vector<std::string>& paths() {
    static std::vector<std::string> folders;
    return folders;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    // Avoids a doubled slash: "assets" and "assets/" both give "assets/a.png" for "a.png".
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

enum class Entry { Missing, File, Blocked };

// Whether `path` names a regular file, nothing at all, or something that
// stands in a file's place without being one (then `fault` says what).
Entry examine(const std::string& path, std::string& fault) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The link itself is looked at first, without following it, so a dangling link still counts as
    // an entry and is not taken for a missing file.
    const fs::file_status own = fs::symlink_status(path, error);
    // A path "a/b" where "a" is a regular file gives not_a_directory; that counts as missing, so
    // the search goes on to the next folder.
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory) {
        fault = path + ": cannot be looked at (" + error.message() + ")";
        return Entry::Blocked;
    }
    if (error || !fs::exists(own)) {
        return Entry::Missing;
    }
    const fs::file_status target = fs::status(path, error);
    if (error == std::errc::no_such_file_or_directory) {
        fault = path + ": is a symbolic link to nothing";
        return Entry::Blocked;
    }
    // A loop of links ends up here, as does a target that may not be reached.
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

std::string errnoText(int error) {
    return std::strerror(error);
}

// Reads an open descriptor to its end; false with `fault` on any error.
bool readAll(int fd, const std::string& path, std::string& content, std::string& fault) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            // A signal arrived before any byte was read, so nothing is lost by trying again.
            if (errno == EINTR) {
                continue;
            }
            fault = path + ": cannot be read (" + errnoText(errno) + ")";
            return false;
        }
        // Tested before appending, so the content never grows past the limit, even if the file
        // grows while being read. Exactly 256 MiB passes; one byte more fails.
        if (content.size() + static_cast<std::size_t>(got) > FileUtils::kMaxFileBytes) {
            fault = path + ": is larger than " + std::to_string(FileUtils::kMaxFileBytes >> 20) +
                    " MiB, the most a file may hold";
            return false;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

void FileUtils::setSearchPaths(std::vector<std::string> folders) {
    paths() = std::move(folders);
}

void FileUtils::addSearchPathFront(const std::string& folder) {
    paths().insert(paths().begin(), folder);
}

const std::vector<std::string>& FileUtils::searchPaths() {
    return paths();
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    std::string ignored;
    return fullPathForFilename(name, ignored);
}

std::string FileUtils::fullPathForFilename(const std::string& name, std::string& fault) {
    if (name.empty()) {
        fault = "an empty file name";
        return "";
    }
    // Without search folders a relative name goes to the file system as it stands, so it resolves
    // against the working directory.
    if (name.front() == '/' || paths().empty()) {
        const Entry entry = examine(name, fault);
        if (entry == Entry::Missing) {
            fault = name + ": does not exist";
        }
        return entry == Entry::File ? name : "";
    }
    for (const std::string& folder : paths()) {
        std::string candidate = joinPath(folder, name);
        switch (examine(candidate, fault)) {
            case Entry::File:
                return candidate;
            // The fault is already filled in by examine(); returning here keeps the last line of
            // the function from overwriting it.
            case Entry::Blocked:
                return "";
            case Entry::Missing:
                break;
        }
    }
    fault = name + ": not found in the asset folders";
    return "";
}

bool FileUtils::isFileExist(const std::string& name) {
    return !fullPathForFilename(name).empty();
}

// An empty file and an unreadable one look alike here; callers that must tell them apart need
// readFile().
std::string FileUtils::getStringFromFile(const std::string& name) {
    return readFile(name).value_or(std::string());
}

std::optional<std::string> FileUtils::readFile(const std::string& name, std::string* fault) {
    std::string problem;
    const std::string path = fullPathForFilename(name, problem);
    std::optional<std::string> content;
    if (!path.empty()) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            problem = path + ": cannot be opened (" + errnoText(errno) + ")";
        } else {
            std::string text;
            // The text is handed over only after a complete read, so an error halfway gives
            // nothing rather than a truncated file.
            if (readAll(fd, path, text, problem)) {
                content = std::move(text);
            }
            ::close(fd);
        }
    }
    // On success the caller's string is left as it was, so test the result and not the fault.
    if (!content && fault != nullptr) {
        *fault = problem;
    }
    return content;
}

}  // namespace mv
