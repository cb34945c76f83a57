/*
 * Makes, edits and deletes a throwaway copy of a folder tree. The name-based members resolve a
 * name below the copy's root and hand over to the static file helpers, which also work on files
 * elsewhere.
 */
#include "AssetFolder.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "TempFolder.h"

AssetFolder::AssetFolder(const std::filesystem::path& source)
    : _root(mv::test::TempFolder::make("morvanta-badfiles-")) {
    std::filesystem::copy(source, _root, std::filesystem::copy_options::recursive);
}

AssetFolder::~AssetFolder() {
    // With an error code `remove_all` reports failure here instead of throwing; an exception
    // leaving a destructor would end the test program.
    std::error_code ignored;
    if (!_root.empty()) {
        std::filesystem::remove_all(_root, ignored);
    }
}

void AssetFolder::remove(const std::string& name) const {
    std::filesystem::remove(path(name));
}

std::string AssetFolder::read(const std::string& name) const {
    return readFile(path(name));
}

void AssetFolder::write(const std::string& name, const std::string& content) const {
    writeFile(path(name), content);
}

std::string AssetFolder::readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void AssetFolder::writeFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}
