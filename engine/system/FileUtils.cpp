/*
 * Resolves file names against a list of folders and reads the files through one replaceable
 * source. The existence test and the reads both go through fullPathForFilename, so they agree on
 * which file a name means. The folder list and the source are shared by the whole process and have
 * no lock, so change them only while no other thread is using them.
 */
#include "system/FileUtils.h"

#include <memory>
#include <utility>

namespace mv {
namespace {

std::vector<std::string>& paths() {
    static std::vector<std::string> folders;
    return folders;
}

std::unique_ptr<FileSource>& installedSource() {
    static std::unique_ptr<FileSource> source = std::make_unique<DiskFileSource>();
    return source;
}

using Entry = FileSource::Entry;

Entry examine(const std::string& path, std::string& fault) {
    return installedSource()->examine(path, fault);
}

// "data" and "data/" both give "data/a.png" for "a.png"; an empty folder gives the bare name.
std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::unique_ptr<FileSource> FileUtils::setFileSource(std::unique_ptr<FileSource> source) {
    // Null is replaced before the swap because examine and readFile use the installed source
    // without a null check.
    if (!source) {
        source = std::make_unique<DiskFileSource>();
    }
    installedSource().swap(source);
    return source;
}

FileSource& FileUtils::fileSource() {
    return *installedSource();
}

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
    // Without search folders a relative name goes to the source unchanged.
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
                // With folders "x" and "y", a directory "x/a.png" hides a good "y/a.png", and
                // `fault` keeps the reason from examine.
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
    // An empty file and an unreadable one look the same here; readFile tells them apart.
    return readFile(name).value_or(std::string());
}

std::optional<std::string> FileUtils::readFile(const std::string& name, std::string* fault) {
    std::string problem;
    const std::string path = fullPathForFilename(name, problem);
    std::optional<std::string> content;
    if (!path.empty()) {
        content = installedSource()->read(path, kMaxFileBytes, problem);
    }
    // The caller's string is written only on failure; after a success it keeps its old text.
    if (!content && fault != nullptr) {
        *fault = problem;
    }
    return content;
}

}  // namespace mv
