#pragma once
// A fresh folder under the system's temporary folder, removed with its content.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempFolderMaker.h"

/// Owns a new empty folder for one test.
class TempFolder {
  public:
    TempFolder() : _path(mv::test::makeTempFolder("mv_settings_")) {}
    ~TempFolder() {
        std::error_code error;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder.
    const std::filesystem::path& path() const { return _path; }
    /// The path of a file in it.
    std::string file(const std::string& name) const { return (_path / name).string(); }
    /// Writes a file in it.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(_path / name, std::ios::binary) << text;
    }
    /// Reads a file in it; empty when missing.
    std::string read(const std::string& name) const {
        std::ifstream in(_path / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    /// True when the file exists.
    bool exists(const std::string& name) const { return std::filesystem::exists(_path / name); }

  private:
    std::filesystem::path _path;
};
