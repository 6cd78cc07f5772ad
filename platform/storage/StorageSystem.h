#pragma once

#include "platform/core/CurrentInstance.h"
#include "platform/core/EngineSystem.h"
#include "platform/storage/CurrencyStore.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferencesStore.h"

#include <filesystem>
#include <memory>

namespace talon {

/// The persistent state of the game on this device: the data folder, the preferences store
/// ("prefs.db" in the folder) and the currency store kept in it. Commits the preferences at the
/// end of every frame that changed them, and records every change in the trace ("pref",
/// "prefs_cleared", "coins").
class StorageSystem : public EngineSystem {
public:
    /// Opens (creating if needed) the data folder and its database; throws StorageError when the
    /// database cannot be opened or is damaged, leaving the file as it was. A throwaway folder
    /// skips the syncs to disk.
    explicit StorageSystem(const std::filesystem::path& dataFolder, Durability durability = Durability::Full);
    ~StorageSystem() override;

    static StorageSystem& current();
    static StorageSystem* currentOrNull();

    DataFolder& data() { return data_; }
    PreferencesStore& prefs() { return *prefs_; }
    CurrencyStore& currency() { return *currency_; }

    void endFrame() override;
    /// A scene change is a quiet moment to move the log into the database file, off the frame.
    void sceneUnloading(Scene& scene) override;

private:
    DataFolder data_;
    std::unique_ptr<PreferencesStore> prefs_;
    std::unique_ptr<CurrencyStore> currency_;
    CurrentInstance<StorageSystem> published_{this};
};

}  // namespace talon
