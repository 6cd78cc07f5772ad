#pragma once

#include "platform/storage/RegularFile.h"

#include <filesystem>

namespace talon {

/// Keeps one game at a time on a data folder: an exclusive lock (flock) on the file "talon.lock"
/// in it, held for the lock's life and let go by the system however the process ends, a kill
/// included. The holder writes its process id in the file, so a second game can say who holds
/// it. Two games on one folder would each commit their own coins over the other's.
class DataFolderLock {
public:
    /// What a game does when another holds the folder.
    enum class Wait {
        No,  ///< refuse at once (StorageFault::InUse)
        Yes,  ///< wait until the other game lets go, saying so once on stderr
    };

    static constexpr const char* kFileName = "talon.lock";

    /// Takes the lock of `folder` (which must exist). Throws StorageError: with
    /// StorageFault::InUse, naming the holder's process id, when another game holds it and
    /// `wait` is No; with another fault when the lock file cannot be used (not a regular file,
    /// a read-only folder).
    DataFolderLock(const std::filesystem::path& folder, Wait wait);

    /// The process id the holder of `folder`'s lock wrote, or 0 when none can be read.
    static long holderOf(const std::filesystem::path& folder);

private:
    FileDescriptor fd_;
};

}  // namespace talon
