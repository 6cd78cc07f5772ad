// `talon reset`: deletes the player's saved game, after asking.
#pragma once

#include "platform/storage/DataFolderLock.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace talon {

/// The saved game in one data folder: the files the game keeps there (its preferences store,
/// coins included, its analytics and crash logs, cached pictures, its temporary files). Nothing
/// else in the folder is ever touched, so a --data naming a folder of other files is safe.
class SavedGameReset {
public:
    explicit SavedGameReset(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

    /// The entries of the folder that belong to the game, by name, sorted; none when the folder
    /// is missing.
    std::vector<std::string> gameEntries() const;
    /// Removes them, then the lock file and the folder when nothing else is left in it.
    /// `held` is the folder's game lock, taken by the caller, so no game is using what goes.
    /// Returns what stays in the folder that is not the game's. Throws
    /// std::filesystem::filesystem_error.
    std::vector<std::string> remove(const DataFolderLock& held) const;

    /// The command: takes the folder's game lock (a game using the folder refuses it: the
    /// holder's process is named and nothing is deleted), names the folder, asks on `ask` and
    /// reads the answer from `answer` unless `yes`, deletes on "y" or "yes". Exit status: 0
    /// deleted or nothing to delete, 1 not confirmed, 2 cannot delete, 5 (as for a second game)
    /// another game holds the folder.
    int run(bool yes, std::istream& answer, std::ostream& ask) const;

private:
    std::filesystem::path folder_;
};

}  // namespace talon
