/*
 * Makes a uniquely named folder with mkdtemp, offers small file helpers inside it, and deletes it
 * with its contents when the owner goes.
 */
#include "TempFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace mv::test {

std::filesystem::path TempFolder::make(const std::string& prefix) {
    const std::string pattern =
        (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    std::string made = pattern;  // mkdtemp fills in the X's, also when it fails
    if (mkdtemp(made.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder " + pattern + ": " +
                                 std::strerror(errno));
    }
    return std::filesystem::path(made);
}

TempFolder::TempFolder(const std::string& prefix) : _path(make(prefix)) {}

TempFolder::~TempFolder() {
    std::error_code error;
    // Without its owner rights the folder could not be listed or emptied. Both calls report
    // through `error` instead of throwing, because an exception leaving a destructor would end the
    // program.
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(_path, error);
}

std::string TempFolder::file(const std::string& name) const {
    return (_path / name).string();
}

std::string TempFolder::write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((_path / name).parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the caller gets the path.
    std::ofstream(_path / name, std::ios::binary) << text;
    return file(name);
}

std::string TempFolder::read(const std::string& name) const {
    std::ifstream in(_path / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool TempFolder::exists(const std::string& name) const {
    return std::filesystem::exists(_path / name);
}

}  // namespace mv::test
