#include "system/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace mv {
namespace {

std::vector<std::string>& paths() {
    static std::vector<std::string> folders;
    return folders;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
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
    if (name.empty()) {
        return "";
    }
    if (name.front() == '/' || paths().empty()) {
        return isRegularFile(name) ? name : "";
    }
    for (const std::string& folder : paths()) {
        std::string candidate = joinPath(folder, name);
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& name) {
    return !fullPathForFilename(name).empty();
}

std::string FileUtils::getStringFromFile(const std::string& name) {
    return readFile(name).value_or(std::string());
}

std::optional<std::string> FileUtils::readFile(const std::string& name) {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return content;
}

}  // namespace mv
