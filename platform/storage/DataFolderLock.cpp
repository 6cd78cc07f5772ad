/*
 * Takes an exclusive flock on a file in the data folder and keeps its descriptor in fd_, because
 * closing it lets the lock go. The constructor first tries without waiting; if another process
 * holds the lock, it looks up that process's id for the message, then throws or blocks. Once it
 * owns the lock it writes its own id, which holderOf can read without locking.
 */
#include "platform/storage/DataFolderLock.h"

#include "platform/storage/StorageError.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>
#include <string>

namespace talon {
namespace {

std::string holderText(long pid) { return pid > 0 ? "process " + std::to_string(pid) : "another process"; }

// On false, errno tells the caller why; without wait, EWOULDBLOCK means that someone else holds
// the lock. An interrupted call is repeated.
bool lock(int fd, bool wait) {
    while (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
        if (errno == EINTR) continue;
        return false;
    }
    return true;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, Wait wait) {
    const std::filesystem::path file = folder / kFileName;
    // No game can save anything in a read-only folder; say so as the store would.
    if (::access(folder.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES || errno == EPERM))
        throw StorageError(
            folder.string() + ": the data folder is read-only (" + std::strerror(errno) + "); preferences could not be saved",
            StorageFault::ReadOnly);
    // Never through a link: the file is truncated to take the holder's id.
    fd_ = openRegularFile(file, O_RDWR | O_CREAT | O_NOFOLLOW, "open the data folder's lock file");
    if (!lock(fd_.get(), false)) {
        if (errno != EWOULDBLOCK) throw StorageError(file.string() + ": cannot lock it (" + std::strerror(errno) + ")");
        // The holder may have locked the file but not yet written its id; the lookup then gives 0
        // and the message says "another process".
        const std::string holder = holderText(holderOf(folder));
        if (wait == Wait::No)
            throw StorageError("data folder " + folder.string() + " is in use by another game (" + holder +
                                   "); one game at a time may use a data folder (--wait-for-data waits for it)",
                               StorageFault::InUse);
        std::cerr << "talon: data folder " << folder.string() << " is in use by " << holder << "; waiting for it\n";
        if (!lock(fd_.get(), true)) throw StorageError(file.string() + ": cannot lock it (" + std::strerror(errno) + ")");
    }
    // Written only with the lock held, so a game that was refused leaves the holder's id alone.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // The id is for messages only: failing to write it costs nothing but a vaguer message.
    if (::ftruncate(fd_.get(), 0) == 0) (void)!::pwrite(fd_.get(), pid.data(), pid.size(), 0);
}

long DataFolderLock::holderOf(const std::filesystem::path& folder) {
    FileDescriptor fd;
    try {
        fd = openRegularFile(folder / kFileName, O_RDONLY, "read the lock file");
    } catch (const StorageError&) {
        // The id only serves a message, so an unusable file counts as an unknown holder.
        return 0;
    }
    if (!fd) return 0;
    char text[32] = {};
    const ssize_t n = ::pread(fd.get(), text, sizeof text - 1, 0);
    long pid = 0;
    // Parsing stops at the newline: "4242\n" gives 4242. Text that does not start with a number
    // leaves pid at 0.
    if (n > 0) std::from_chars(text, text + n, pid);
    return pid;
}

}  // namespace talon
