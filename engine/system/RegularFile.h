#pragma once
// The one way the engine, the game, the host and the tools open a file: without
// blocking (a pipe, a device or a socket in a file's place never hangs the
// program), refused with one line unless it is a regular file, and read whole
// only up to a limit that the refusal names.

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace mv {

/// An open descriptor of a regular file; closed when the object goes.
class RegularFile {
  public:
    /// What the file is opened for.
    enum class Access {
        Read,        ///< read only; the file must exist
        Write,       ///< write; created when missing, emptied once known to be a file
        Append,      ///< write at the end; created when missing
        CreateAnew,  ///< write a file that must not exist yet (O_EXCL)
    };
    /// Whether a symbolic link at the last step of the path is followed.
    enum class Links { Follow, Refuse };

    /// Opens `path`. Every open is non-blocking and close-on-exec; anything
    /// but a regular file is refused. On failure the object is closed and
    /// `fault` holds one line naming `path` and the reason.
    static RegularFile open(const std::string& path, Access access, std::string& fault,
                            Links links = Links::Follow, mode_t mode = 0644);
    /// The flags open(2) needs for `access` (for callers that open through
    /// their own seam and hand the descriptor to adopt()).
    static int openFlags(Access access, Links links = Links::Follow);
    /// Takes a descriptor opened with openFlags(): refused (and closed) unless it
    /// is a regular file; the descriptor then blocks again like any file.
    static RegularFile adopt(int fd, const std::string& path, Access access, std::string& fault);
    /// The fault line for an open(2) that failed with `error`.
    static std::string openFault(const std::string& path, int error);

    /// A new file of a unique name beside `target` ("<target>.tmp-XXXXXX",
    /// mkstemp), for writing before a rename over `target`; its path is path().
    static RegularFile createTemporaryBeside(const std::string& target, std::string& fault);

    /// The whole file, or nothing with `fault` set: not a regular file, or
    /// larger than `limit` bytes (the line names the limit).
    static std::optional<std::string> readWhole(const std::string& path, std::size_t limit,
                                                std::string& fault);
    /// "256 MiB", "4 KiB", "100 bytes": a limit as the refusals say it.
    static std::string sizeText(std::size_t bytes);

    RegularFile() = default;
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    /// True while a descriptor is held.
    bool isOpen() const { return _fd >= 0; }
    explicit operator bool() const { return isOpen(); }
    /// The descriptor (-1 when closed).
    int fd() const { return _fd; }
    /// The path it was opened as.
    const std::string& path() const { return _path; }
    /// Gives the descriptor up to the caller, who closes it.
    int release();
    /// Closes now; false with `fault` set when close(2) reports an error.
    bool close(std::string& fault);

    /// Reads the rest of the file; false with `fault` set on an error or when
    /// more than `limit` bytes would be held.
    bool readRest(std::size_t limit, std::string& content, std::string& fault);
    /// Writes all of `data`; false with `fault` set (a full disk, an I/O error).
    bool writeAll(std::string_view data, std::string& fault);

  private:
    RegularFile(int fd, std::string path) : _fd(fd), _path(std::move(path)) {}
    void reset();

    int _fd = -1;
    std::string _path;
};

}  // namespace mv
