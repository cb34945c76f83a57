/*
 * Resolves paths purely as text, without asking the file system. join ends in normalize, so
 * different spellings of a path come out equal, which the parser's check for tileset loops relies
 * on.
 */
#include "tilemap/TmxPath.h"

#include <vector>

namespace mv {

std::string TmxPath::folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return {};
    }
    // Keeps the root for a file directly below it: "/a.tmx" gives "/", not an empty folder.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string TmxPath::join(const std::string& folder, const std::string& relative) {
    if (!relative.empty() && relative.front() == '/') {
        return normalize(relative);
    }
    if (folder.empty()) {
        return normalize(relative);
    }
    return normalize(folder + "/" + relative);
}

std::string TmxPath::normalize(const std::string& path) {
    const bool absolute = !path.empty() && path.front() == '/';
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The `<=` allows a last pass for an empty path or a trailing slash; its empty segment is
    // dropped.
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") {
            continue;
        }
        // A ".." cancels only a real name before it, so "a/../../b" becomes "../b".
        if (part == ".." && !parts.empty() && parts.back() != "..") {
            parts.pop_back();
        } else if (part == ".." && absolute) {
            continue;  // nothing lies above the root
        } else {
            parts.push_back(std::move(part));
        }
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out += (i == 0 ? "" : "/") + parts[i];
    }
    return out;
}

}  // namespace mv
