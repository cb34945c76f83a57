#include "system/FileUtils.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "system/RegularFile.h"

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
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

enum class Entry { Missing, File, Blocked };

// Whether `path` names a regular file, nothing at all, or something that
// stands in a file's place without being one (then `fault` says what).
Entry examine(const std::string& path, std::string& fault) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status own = fs::symlink_status(path, error);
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

std::string FileUtils::getStringFromFile(const std::string& name) {
    return readFile(name).value_or(std::string());
}

std::optional<std::string> FileUtils::readFile(const std::string& name, std::string* fault) {
    std::string problem;
    const std::string path = fullPathForFilename(name, problem);
    std::optional<std::string> content;
    if (!path.empty()) {
        RegularFile file = RegularFile::open(path, RegularFile::Access::Read, problem);
        std::string text;
        if (file && file.readRest(kMaxFileBytes, text, problem)) {
            content = std::move(text);
        }
    }
    if (!content && fault != nullptr) {
        *fault = problem;
    }
    return content;
}

}  // namespace mv
