#pragma once
// A private copy of the shipped assets in a temporary folder, so that a test
// can break or remove one file without touching the real ones.

#include <filesystem>
#include <string>

/// Copies the asset folder on construction and removes the copy on destruction.
class AssetFolder {
  public:
    /// Copies `source` (recursively) into a new temporary folder.
    explicit AssetFolder(const std::filesystem::path& source);
    ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    /// The copy's root folder.
    const std::filesystem::path& root() const { return _root; }
    /// The full path of an asset name in the copy.
    std::filesystem::path path(const std::string& name) const { return _root / name; }
    /// Removes one asset from the copy.
    void remove(const std::string& name) const;
    /// The whole content of one asset of the copy.
    std::string read(const std::string& name) const;
    /// Replaces the content of one asset of the copy.
    void write(const std::string& name, const std::string& content) const;

    /// The whole content of any file; empty when unreadable.
    static std::string readFile(const std::filesystem::path& file);
    /// Replaces the content of any file.
    static void writeFile(const std::filesystem::path& file, const std::string& content);

  private:
    std::filesystem::path _root;
};
