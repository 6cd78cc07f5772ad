#pragma once

#include "platform/core/Context.h"
#include "platform/core/EngineSystem.h"
#include "platform/storage/CurrencyStore.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/PreferencesStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace talon {

/// The persistent state of the game on this device: the data folder, the preferences store
/// ("prefs.db" in the folder) and the currency store kept in it. Commits the preferences at the
/// end of every frame that changed them, and records every change in the trace ("pref",
/// "prefs_cleared", "coins").
///
/// A failed commit keeps the changes in memory and is tried again at the next frame. The first
/// failure is logged; while the failures go on (a full disk, a locked file) they are counted, not
/// logged again, and the commit that succeeds again logs how many failed.
class StorageSystem : public EngineSystem {
public:
    /// Opens (creating if needed) the data folder, takes its lock for this system's life, then
    /// opens its database; throws StorageError when another game holds the folder
    /// (StorageFault::InUse, unless `wait` says to wait for it) or the database cannot be opened
    /// or is damaged, leaving the file as it was. A throwaway folder skips the syncs to disk.
    explicit StorageSystem(const std::filesystem::path& dataFolder, Durability durability = Durability::Full,
                           DataFolderLock::Wait wait = DataFolderLock::Wait::No);
    ~StorageSystem() override;

    static StorageSystem& current();
    static StorageSystem* currentOrNull();

    DataFolder& data() { return data_; }
    PreferencesStore& prefs() { return *prefs_; }
    CurrencyStore& currency() { return *currency_; }

    void endFrame() override;
    /// A scene change is a quiet moment to move the log into the database file, off the frame.
    void sceneUnloading(Scene& scene) override;

    /// Commits what is pending now, as at the end of a frame; never throws. True when nothing is
    /// left pending.
    bool commit();
    /// True when a commit of this run failed because the disk was full.
    bool diskWasFull() const { return diskWasFull_; }
    /// Commits of this run that failed.
    std::uint64_t failedCommits() const { return failedCommits_; }
    /// The error of the first failed commit of this run; empty when none failed.
    const std::string& firstCommitError() const { return firstCommitError_; }

private:
    DataFolder data_;
    DataFolderLock lock_;  // before the store: nothing is opened before the folder is ours
    std::unique_ptr<PreferencesStore> prefs_;
    std::unique_ptr<CurrencyStore> currency_;
    bool diskWasFull_ = false;
    bool failing_ = false;
    std::uint64_t failedCommits_ = 0;
    std::uint64_t failingSince_ = 0;
    std::string firstCommitError_;
    ContextEntry<StorageSystem> published_{this};
};

}  // namespace talon
