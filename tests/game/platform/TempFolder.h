#pragma once
// A fresh folder under the system temp folder, removed with everything in it at the end.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

/// A per-test scratch folder for fixture files.
class TempFolder {
  public:
    TempFolder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("morvanta_platform_") + std::to_string(getpid()) + "_" +
                           info->test_suite_name() + "_" + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        _path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    /// The folder's path.
    std::string path() const { return _path.string(); }

    /// Writes `content` byte for byte into the file `name` in the folder.
    void write(const std::string& name, const std::string& content) const {
        std::ofstream out(_path / name, std::ios::binary | std::ios::trunc);
        out << content;
    }

  private:
    std::filesystem::path _path;
};
