#include "app/FreshDataFolder.h"

#include "platform/storage/DataFolderLock.h"
#include "platform/storage/StorageError.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace talon {
namespace {

namespace fs = std::filesystem;

// A folder is made, then its game takes the lock; a folder without a lock file this old was
// left by a command killed in between.
constexpr auto kUnlockedGrace = std::chrono::seconds(60);

// True when no game holds `folder` and it can go.
bool abandoned(const fs::path& folder) {
    std::error_code ec;
    const fs::path lockFile = folder / DataFolderLock::kFileName;
    if (!fs::exists(lockFile, ec)) {
        const auto written = fs::last_write_time(folder, ec);
        return !ec && fs::file_time_type::clock::now() - written > kUnlockedGrace;
    }
    try {
        DataFolderLock probe(folder, DataFolderLock::Wait::No);
        return true;
    } catch (const StorageError&) {
        return false;
    }
}

}  // namespace

std::size_t FreshDataFolder::removeLeftovers(const fs::path& temp, const std::string& prefix) {
    std::size_t removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(temp, ec)) {
        const std::string name = entry.path().filename().string();
        // mkdtemp's names: the prefix, a dash and six characters.
        if (name.size() != prefix.size() + 7 || !name.starts_with(prefix + "-")) continue;
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) continue;
        if (!abandoned(entry.path())) continue;
        if (fs::remove_all(entry.path(), ec) > 0 && !ec) ++removed;
    }
    return removed;
}

FreshDataFolder::FreshDataFolder(const std::string& prefix) {
    const fs::path temp = fs::temp_directory_path();
    removeLeftovers(temp, prefix);
    std::string pattern = (temp / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a private temporary folder from " + pattern + ": " + std::strerror(errno));
    path_ = pattern;
}

FreshDataFolder::~FreshDataFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace talon
