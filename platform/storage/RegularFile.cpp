#include "platform/storage/RegularFile.h"

#include "platform/storage/StorageError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace talon {
namespace {

const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

[[noreturn]] void refuse(const std::filesystem::path& file, mode_t mode) {
    throw StorageError(file.string() + ": is " + std::string(kindOf(mode)) +
                       ", not a regular file; the game uses only regular files there");
}

}  // namespace

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool FileDescriptor::close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

FileDescriptor openRegularFile(const std::filesystem::path& file, int flags, std::string_view what) {
    // O_NONBLOCK: opening a FIFO for writing with no reader, or for reading, would otherwise wait
    // for the other end for good. It changes nothing for a regular file.
    FileDescriptor fd(::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644));
    if (!fd) {
        const int cause = errno;
        if (cause == ENOENT && (flags & O_CREAT) == 0) return fd;
        // A FIFO opened for writing without a reader says ENXIO; say what it is instead.
        struct stat info {};
        if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) refuse(file, info.st_mode);
        throw StorageError(file.string() + ": cannot " + std::string(what) + " (" + std::strerror(cause) + ")");
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        throw StorageError(file.string() + ": cannot " + std::string(what) + " (" + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode)) refuse(file, info.st_mode);
    return fd;
}

void requireRegularOrMissing(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return;
    if (!S_ISREG(info.st_mode)) refuse(file, info.st_mode);
}

}  // namespace talon
