/*
 * Deletes the saved game from a data folder while sparing entries that are not the game's. `run`
 * looks for something to delete, takes the folder's lock, asks for consent unless told not to, and
 * only then calls `remove`, whose lock parameter makes every caller hold one. The result is 0 when
 * the game is deleted or there was none, 1 when the player declines, 2 on a storage or file error,
 * and a code of its own when the folder is in use.
 */
#include "app/SavedGameReset.h"

#include "platform/storage/StorageError.h"
#include "scenario/ScenarioRunner.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>

namespace talon {

namespace fs = std::filesystem;

namespace {

// The data folder's own names (docs/guarantees.md lists them); names starting with a dot are the
// store's temporary files and lock.
bool gameOwns(const std::string& name) {
    // The -wal, -shm and -journal files are SQLite's companions to prefs.db and belong to its
    // state, so they go with it.
    static constexpr std::array<std::string_view, 7> owned = {"prefs.db",        "prefs.db-wal",        "prefs.db-shm", "prefs.db-journal",
                                                              "analytics.jsonl", "crash_reports.jsonl", "pictures"};
    return name.front() == '.' || std::find(owned.begin(), owned.end(), name) != owned.end();
}

// The lock is neither the saved game nor the player's: it goes with the folder, and only then.
std::vector<std::string> entries(const fs::path& folder, bool owned) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that does not exist gives an empty list, not an error; a failure while listing an
    // existing one throws and is reported by `run`.
    if (!fs::is_directory(folder, ec)) return names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (const std::string name = entry.path().filename().string(); name != DataFolderLock::kFileName && gameOwns(name) == owned)
            names.push_back(name);
    // Directory order is unspecified; sorting gives the same order each time.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> SavedGameReset::gameEntries() const { return entries(folder_, true); }

std::vector<std::string> SavedGameReset::remove(const DataFolderLock&) const {
    // The names are collected in full before the first deletion, so the folder is not changed
    // while it is being listed. "pictures" may be a folder, hence the recursive removal.
    for (const std::string& name : gameEntries()) fs::remove_all(folder_ / name);
    std::vector<std::string> left = entries(folder_, false);
    if (left.empty()) {
        // The lock file must go first, since `fs::remove` takes only an empty folder. If something
        // new has appeared there, the second call throws instead of deleting it.
        fs::remove(folder_ / DataFolderLock::kFileName);
        fs::remove(folder_);
    }
    return left;
}

int SavedGameReset::run(bool yes, std::istream& answer, std::ostream& ask) const {
    try {
        const std::vector<std::string> game = gameEntries();
        // The lock file is not counted, so a folder holding nothing else also ends here, before
        // the lock is asked for.
        if (game.empty()) {
            std::cout << "talon reset: no saved game in " << folder_.string() << '\n';
            return 0;
        }
        // Held to the end: a game started meanwhile is refused rather than losing its files.
        std::optional<DataFolderLock> lock;
        try {
            lock.emplace(folder_, DataFolderLock::Wait::No);
        } catch (const StorageError& e) {
            // Other lock faults go on to the outer handler and end with 2.
            if (e.fault() != StorageFault::InUse) throw;
            const long holder = DataFolderLock::holderOf(folder_);
            // A holder of zero or less means the process is not known, so none is named.
            std::cerr << "talon reset: the saved game in " << folder_.string() << " is in use by another game ("
                      << (holder > 0 ? "process " + std::to_string(holder) : std::string("another process"))
                      << "); nothing deleted: end that game first\n";
            return kRunDataInUse;
        }
        if (!yes) {
            ask << "Delete the saved game in " << folder_.string() << " (quest progress, coins, skins, cached pictures)? [y/N] "
                << std::flush;
            std::string reply;
            // At the end of input the reply stays empty, which counts as a no.
            std::getline(answer, reply);
            if (reply != "y" && reply != "Y" && reply != "yes") {
                ask << "talon reset: nothing deleted\n";
                return 1;
            }
        }
        const std::vector<std::string> left = remove(*lock);
        std::cout << "talon reset: deleted the saved game in " << folder_.string() << '\n';
        if (!left.empty()) std::cout << "talon reset: left " << left.size() << " other entries there, which are not the game's\n";
        return 0;
    } catch (const fs::filesystem_error& e) {
        // Entries deleted before the failure stay deleted; another run takes up those that remain.
        std::cerr << "talon reset: " << e.what() << '\n';
        return 2;
    } catch (const StorageError& e) {
        std::cerr << "talon reset: " << e.what() << '\n';
        return 2;
    }
}

}  // namespace talon
