/*
 * Tells a changed map from an unchanged one by comparing two looks at the file, and swaps in a
 * fresh scene when they differ. frame() thins the calls to poll(), which asks the hooks for the
 * running level, takes a look() at its map and weighs it against _seen, the look before. The first
 * look at a level is a baseline and restarts nothing. _seen is replaced before the outcome is
 * settled, so a map that was refused is not tried again until it changes once more.
 */
#include "LevelReloader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/director/Director.h"
#include "system/FileUtils.h"
#include "system/Log.h"
#include "system/RegularFile.h"

namespace morvanta::desktop {
namespace {

constexpr const char* kTag = "reload";

// Files up to this size are read at every look; a larger one only when its
// size, time or inode changed (a rewrite within one tick of the file
// system's clock keeps the time, so small maps are always compared whole).
constexpr std::uint64_t kAlwaysReadBytes = std::uint64_t{1} << 20;
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Both looks must be present, because the caller then borrows the earlier digest, which a failed
// look may not hold.
bool sameFile(const LevelReloader::Look& a, const LevelReloader::Look& b) {
    return a.present && b.present && a.size == b.size && a.modified == b.modified &&
           a.inode == b.inode;
}

// Digests the content chunk by chunk; false with `fault` on a read error or
// when the file grows past the limit while it is read.
bool digest(mv::RegularFile& file, LevelReloader::Look& look) {
    char chunk[64 * 1024];
    std::uint64_t hash = kFnvOffset;
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t got = ::read(file.fd(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            look.digest = hash;
            look.size = total;
            if (got < 0) {
                look.fault = file.path() + ": cannot be read (" + std::strerror(errno) + ")";
            }
            return got == 0;
        }
        total += static_cast<std::uint64_t>(got);
        // The size was checked before reading, but a file that is still being written can outgrow
        // it, so the bytes really read are counted too.
        if (total > mv::FileUtils::kMaxFileBytes) {
            break;
        }
        for (ssize_t i = 0; i < got; ++i) {
            // XOR before the multiplication is the FNV-1a order. The cast keeps a byte such as
            // 0xFF at 255; a signed char would widen to -1 and flip all 64 bits.
            hash = (hash ^ static_cast<unsigned char>(chunk[i])) * kFnvPrime;
        }
    }
    look.fault = file.path() + ": is larger than " +
                 mv::RegularFile::sizeText(mv::FileUtils::kMaxFileBytes) + ", the most it may hold";
    return false;
}

}  // namespace

LevelReloader::LevelReloader(std::string assetsDir, Hooks hooks)
    : _assetsDir(std::move(assetsDir)), _hooks(std::move(hooks)) {}

std::string LevelReloader::mapPath(const std::string& assetsDir, int level) {
    return (std::filesystem::path(assetsDir) / "TileGameResources" /
            ("TileMap_" + std::to_string(level) + ".tmx"))
        .string();
}

LevelReloader::Outcome LevelReloader::frame(uint64_t frame) {
    return frame % kPollFrames == 0 ? poll() : Outcome::None;
}

LevelReloader::Look LevelReloader::look(const std::string& path, const Look& previous) {
    Look seen;
    std::error_code error;
    // symlink_status does not follow a link, so one whose target is gone still counts as there and
    // goes on to the open below.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        return seen;  // no map of that level in the folder
    }
    mv::RegularFile file = mv::RegularFile::open(path, mv::RegularFile::Access::Read, seen.fault);
    struct stat status {};
    // Asking the open descriptor, not the path, ties these values to the file that is read even
    // when the path is replaced meanwhile.
    if (!file || ::fstat(file.fd(), &status) != 0) {
        return seen;
    }
    seen.size = static_cast<std::uint64_t>(status.st_size);
    seen.modified = std::int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
    seen.inode = static_cast<std::uint64_t>(status.st_ino);
    seen.present = true;
    if (seen.size > mv::FileUtils::kMaxFileBytes) {
        seen.present = false;
        seen.fault = path + ": is larger than " +
                     mv::RegularFile::sizeText(mv::FileUtils::kMaxFileBytes) +
                     ", the most it may hold";
        return seen;
    }
    if (seen.size > kAlwaysReadBytes && sameFile(seen, previous)) {
        seen.digest = previous.digest;
        return seen;
    }
    const std::uint64_t declared = seen.size;
    seen.present = digest(file, seen);
    if (seen.present && seen.size != declared) {
        seen.inode = 0;  // it changed while read: read it again next time
    }
    return seen;
}

LevelReloader::Outcome LevelReloader::poll() {
    const int level = _hooks.runningLevel ? _hooks.runningLevel() : 0;
    // Forgetting the level here makes the next start of it a new baseline, even when it has the
    // same number as before.
    if (level <= 0) {
        _level = 0;
        _seen = Look{};
        return Outcome::None;
    }
    const std::string path = mapPath(_assetsDir, level);
    const Look seen = look(path, _seen);
    if (level != _level) {
        _level = level;
        _seen = seen;
        return Outcome::Watching;
    }
    // Time and inode are left out, so saving the same content again restarts nothing.
    if (seen.present == _seen.present && seen.digest == _seen.digest && seen.fault == _seen.fault) {
        // The fresh time and inode are kept: a 3 MiB map that was merely touched is then read
        // once, not at every look.
        _seen = seen;
        return Outcome::None;
    }
    _seen = seen;
    if (!seen.fault.empty()) {
        mv::Log::warn(kTag, seen.fault + "; level " + std::to_string(level) + " goes on as it was");
        return Outcome::Refused;
    }
    if (!seen.present) {
        return Outcome::None;  // taken away: the built-in map serves the next start
    }
    mv::Scene* scene = _hooks.reloadLevel ? _hooks.reloadLevel() : nullptr;
    if (scene == nullptr) {
        mv::Log::warn(kTag, path + " changed but cannot be played (see above); level " +
                                std::to_string(level) + " goes on as it was");
        return Outcome::Refused;
    }
    mv::Director::getInstance().replaceScene(scene);
    mv::Log::info(kTag, path + " changed: level " + std::to_string(level) + " starts again");
    return Outcome::Reloaded;
}

}  // namespace morvanta::desktop
