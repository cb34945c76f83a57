#pragma once
// A fresh folder under the system's temporary folder, removed with all it
// holds. It is made fresh or the caller fails loudly: nobody may go on in
// (and later delete) a folder it did not make.

#include <filesystem>
#include <string>

namespace mv::test {

/// Owns a new empty folder for one test, benchmark or tool run.
class TempFolder {
  public:
    /// A new empty folder named `prefix` plus six random characters under the
    /// temporary folder. Throws std::runtime_error naming the pattern and the
    /// reason when it cannot be made.
    static std::filesystem::path make(const std::string& prefix);

    explicit TempFolder(const std::string& prefix = "morvanta-");
    /// Removes the folder and everything in it, giving the owner back the
    /// rights a test may have taken away.
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder.
    const std::filesystem::path& path() const { return _path; }
    /// The path of a file in it.
    std::string file(const std::string& name) const;
    /// Writes a file in it (making its folders) and returns its path.
    std::string write(const std::string& name, const std::string& text) const;
    /// Reads a file in it; empty when missing.
    std::string read(const std::string& name) const;
    /// True when the file exists.
    bool exists(const std::string& name) const;

  private:
    std::filesystem::path _path;
};

}  // namespace mv::test
