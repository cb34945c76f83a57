#pragma once
// Path arithmetic for tile maps: folders, joining and tidying relative paths.

#include <string>

namespace mv {

/// Forward-slash path helpers used to resolve the files a map refers to.
class TmxPath {
  public:
    /// The folder part of `path` ("maps/a.tmx" -> "maps"); empty for a bare name.
    static std::string folderOf(const std::string& path);
    /// `relative` resolved against `folder`, tidied; an absolute `relative` is kept.
    static std::string join(const std::string& folder, const std::string& relative);
    /// Removes "." segments, empty segments and "name/.." pairs; leading ".." stay.
    static std::string normalize(const std::string& path);
};

}  // namespace mv
