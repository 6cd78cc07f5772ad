#include "platform/storage/StorageSystem.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/storage/StorageError.h"

#include <stdexcept>

namespace talon {
namespace {

// The visitor assigns whichever alternative the variant holds, so the trace shows the value with
// its own JSON type rather than as a string.
nlohmann::json jsonOf(const PrefValue& value) {
    nlohmann::json out;
    std::visit([&](const auto& v) { out = v; }, value);
    return out;
}

}  // namespace

StorageSystem::StorageSystem(const std::filesystem::path& dataFolder, Durability durability, DataFolderLock::Wait wait)
    : data_(dataFolder, durability),
      lock_(data_.path(), wait),
      prefs_(PreferencesStore::open(data_.path() / "prefs.db", durability)),
      currency_(std::make_unique<CurrencyStore>(*prefs_)) {
    // The folder is ours now: a temporary file in it is what a killed game was writing.
    if (const std::size_t removed = data_.removeLeftoverWrites(); removed > 0)
        Log::info("data folder " + data_.path().string() + ": removed " + std::to_string(removed) + " unfinished writes of an earlier run");
    prefs_->setObserver([](const PrefChange& change) {
        if (change.cleared) {
            Trace::record("prefs_cleared");
            return;
        }
        Trace::record("pref", {{"key", change.key}, {"kind", kindName(change.kind)}, {"value", jsonOf(change.value)}});
    });
    currency_->setObserver([](const std::string& name, int balance, int change) {
        if (name == "coins") Trace::record("coins", {{"balance", balance}, {"change", change}});
    });
}

StorageSystem::~StorageSystem() {
    // A failure here was already reported once; the store must not log it again on closing.
    if (!commit()) prefs_->forgetPendingChanges();
}

StorageSystem& StorageSystem::current() { return Context::current().require<StorageSystem>("no storage is open"); }

StorageSystem* StorageSystem::currentOrNull() { return Context::current().find<StorageSystem>(); }

void StorageSystem::endFrame() { commit(); }

bool StorageSystem::commit() {
    try {
        prefs_->commit();
    } catch (const StorageError& e) {
        // The changes stay pending and are tried again next frame; one line says why, however
        // many frames it lasts.
        ++failedCommits_;
        if (firstCommitError_.empty()) firstCommitError_ = e.what();
        if (e.fault() == StorageFault::DiskFull) diskWasFull_ = true;
        if (!failing_) {
            failing_ = true;
            // The count from before this failure, so the recovery line covers this run only. If
            // commits 1 to 3 fail, it is 0 and recovery logs 3 - 0 = 3; if a later run starts with
            // the fourth failure, it is 3 and one failure logs 4 - 3 = 1.
            failingSince_ = failedCommits_ - 1;
            if (e.fault() == StorageFault::DiskFull)
                Log::error(std::string("disk is full: preferences are kept in memory and saved once there is space (") + e.what() + ")");
            else
                Log::error(std::string("preferences not saved, tried again every frame: ") + e.what());
        }
        return false;
    }
    if (failing_) {
        failing_ = false;
        Log::info("preferences saved again after " + std::to_string(failedCommits_ - failingSince_) + " failed commits");
    }
    return true;
}

void StorageSystem::sceneUnloading(Scene&) { prefs_->requestCheckpoint(); }

}  // namespace talon
