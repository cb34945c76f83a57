#pragma once
// A fresh folder under the system's temporary folder, removed with its content.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempFolderMaker.h"

/// Owns a new empty folder for one test.
class TempDir {
  public:
    TempDir() : _path(mv::test::makeTempFolder("morvanta_desktop_")) {}
    ~TempDir() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder.
    const std::filesystem::path& path() const { return _path; }
    /// The path of a file in it.
    std::string file(const std::string& name) const { return (_path / name).string(); }
    /// Writes a file in it (making its folders) and returns its path.
    std::string write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((_path / name).parent_path());
        std::ofstream(_path / name, std::ios::binary) << text;
        return file(name);
    }
    /// Reads a file in it; empty when missing.
    std::string read(const std::string& name) const {
        std::ifstream in(_path / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

  private:
    std::filesystem::path _path;
};
