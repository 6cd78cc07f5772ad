/*
 * Keeps files in one folder under plain names: it reads, replaces, appends to and cleans them up.
 * Methods that take a file name pass it through resolve first, so a bad name throws before that
 * file is touched. Replacing a file goes through a temporary one in the same folder, and the
 * prefix of its name is what removeLeftoverWrites later searches for. A failed read or write ends
 * in a StorageError that carries the system's reason, taken from errno.
 */
#include "platform/storage/DataFolder.h"

#include "platform/core/Excerpt.h"
#include "platform/storage/RegularFile.h"
#include "platform/storage/StorageError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace talon {
namespace {

constexpr std::size_t kMaxNameBytes = 255;
// Shared by the writer and the cleanup: leftovers written under another prefix would no longer be
// found.
constexpr std::string_view kTemporaryPrefix = ".writing-";

// A folder that cannot be opened gives an empty iteration and a count of 0, not an exception.
std::size_t removeTemporariesIn(const std::filesystem::path& folder) {
    std::size_t removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(kTemporaryPrefix) && entry.is_regular_file(ec) && std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

// Call it before anything else can overwrite errno.
std::string systemError() { return std::strerror(errno); }

// Why `name` is not a plain file name, or nullptr when it is one.
const char* nameProblem(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (name == "." || name == "..") return "it names a folder";
    // Counts bytes, not letters: 128 two-byte UTF-8 letters make 256 bytes and are refused.
    if (name.size() > kMaxNameBytes) return "it is longer than 255 bytes";
    for (const char c : name) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
        // character without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\') return "it contains a path separator";
        if (byte < 0x20 || byte == 0x7f) return "it contains a control character";
    }
    return nullptr;
}

// One write may take only part of the data, so this loops: if 60 of 100 bytes are taken, the
// pointer moves on by 60 and 40 remain. On false, errno still holds the cause for the caller's
// message.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal came before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path folder, Durability durability) : folder_(std::move(folder)), durability_(durability) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) throw StorageError("data folder " + folder_.string() + ": cannot create it (" + ec.message() + ")");
    if (!std::filesystem::is_directory(folder_, ec)) throw StorageError("data folder " + folder_.string() + ": exists but is not a folder");
}

std::filesystem::path DataFolder::resolve(std::string_view fileName) const {
    if (const char* problem = nameProblem(fileName))
        throw StorageError("data folder " + folder_.string() + ": '" + excerpt(fileName, kMaxNameBytes) + "' is not a plain file name (" +
                           problem + ")");
    return folder_ / std::filesystem::path(std::string(fileName));
}

void DataFolder::writeFileAtomically(std::string_view fileName, std::span<const std::uint8_t> bytes) const {
    const std::filesystem::path target = resolve(fileName);
    // The temporary name starts with a dot and is short whatever the target's length, so it
    // always fits and never collides with a plain name the game chose.
    static std::atomic<unsigned> counter{0};
    // The process id keeps two processes apart and the counter two writes of one process, as in
    // ".writing-812-0" and ".writing-812-1". The file lies beside the target because a rename
    // cannot cross file systems.
    const std::filesystem::path temp =
        folder_ / (std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const auto fail = [&](const std::string& what) {
        // Copied first, since unlink may change errno.
        const std::string cause = systemError();
        ::unlink(temp.c_str());
        throw StorageError(target.string() + ": " + what + " (" + cause + "); the old file is kept");
    };

    // O_EXCL makes the open fail rather than write into a file that already exists.
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) fail("cannot create a temporary file");
    if (!writeAll(fd.get(), bytes.data(), bytes.size())) fail("cannot write");
    const bool flush = durability_ == Durability::Full;
    // The content must reach the disk before the rename, or a power loss could leave the target's
    // name on incomplete data.
    if (flush && ::fsync(fd.get()) != 0) fail("cannot flush to disk");
    // Some file systems report a failed write only at close, so this is checked while the target
    // is still the old file.
    if (!fd.close()) fail("cannot close");
    if (::rename(temp.c_str(), target.c_str()) != 0) fail("cannot replace");

    // The rename itself is durable only once the folder is flushed.
    if (!flush) return;
    // The new file is already in place here, so a failure is not thrown: fail would claim that the
    // old one was kept.
    FileDescriptor dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

void DataFolder::writeFileAtomically(std::string_view fileName, std::string_view text) const {
    writeFileAtomically(fileName, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<std::uint8_t>> DataFolder::readFile(std::string_view fileName) const {
    const std::filesystem::path file = resolve(fileName);
    const FileDescriptor fd = openRegularFile(file, O_RDONLY, "open it");
    if (!fd) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) throw StorageError(file.string() + ": cannot read (" + systemError() + ")");

    std::vector<std::uint8_t> bytes;
    // The size only saves reallocations; the loop below reads until the end, so a file that grows
    // or shrinks meanwhile is still read correctly.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw StorageError(file.string() + ": cannot read (" + systemError() + ")");
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

bool DataFolder::exists(std::string_view fileName) const {
    std::error_code ec;
    return std::filesystem::exists(resolve(fileName), ec);
}

std::size_t DataFolder::removeLeftoverWrites() const {
    std::size_t removed = removeTemporariesIn(folder_);
    std::error_code ec;
    // Goes one level down only. is_directory follows links, so the symlink test is what keeps the
    // cleanup from reaching folders elsewhere.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) removed += removeTemporariesIn(entry.path());
    return removed;
}

void DataFolder::appendLine(std::string_view fileName, std::string_view text) const {
    const std::filesystem::path file = resolve(fileName);
    // Each line is one record, so a break inside the text would split it in two.
    if (text.find_first_of("\r\n") != std::string_view::npos)
        throw StorageError(file.string() + ": a line to append contains a line break");
    std::string line;
    line.reserve(text.size() + 1);
    // The newline joins the text in one buffer so that both are handed to the same write, and
    // O_APPEND places it at the file's current end.
    line.append(text).push_back('\n');

    const FileDescriptor fd = openRegularFile(file, O_WRONLY | O_CREAT | O_APPEND, "open it for appending");
    if (!writeAll(fd.get(), reinterpret_cast<const std::uint8_t*>(line.data()), line.size()))
        throw StorageError(file.string() + ": cannot append (" + systemError() + ")");
}

}  // namespace talon
