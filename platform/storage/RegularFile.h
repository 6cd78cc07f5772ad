#pragma once

#include <filesystem>
#include <string_view>

namespace talon {

/// An open file descriptor, closed when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    /// Closes now, reporting the error that a deferred write may surface only here.
    bool close();

private:
    int fd_;
};

/// Opens `file` with `flags` (open(2) flags; O_CREAT makes it with mode 0644) without ever
/// blocking: a FIFO, terminal or device is never waited on, and anything but a regular file is
/// refused. Returns an empty descriptor when the file does not exist and O_CREAT is not given.
/// Throws StorageError naming the file and `what` the game wanted of it otherwise.
FileDescriptor openRegularFile(const std::filesystem::path& file, int flags, std::string_view what);

/// Throws StorageError when `file` exists and is not a regular file (a FIFO, a folder, a
/// device), without opening it; a symbolic link counts as what it names.
void requireRegularOrMissing(const std::filesystem::path& file);

}  // namespace talon
