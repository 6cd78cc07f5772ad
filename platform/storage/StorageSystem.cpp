#include "platform/storage/StorageSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/storage/StorageError.h"

#include <stdexcept>

namespace talon {
namespace {

nlohmann::json jsonOf(const PrefValue& value) {
    nlohmann::json out;
    std::visit([&](const auto& v) { out = v; }, value);
    return out;
}

}  // namespace

StorageSystem::StorageSystem(const std::filesystem::path& dataFolder, Durability durability)
    : data_(dataFolder, durability), prefs_(PreferencesStore::open(data_.path() / "prefs.db", durability)), currency_(std::make_unique<CurrencyStore>(*prefs_)) {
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
    try {
        prefs_->commit();
    } catch (const StorageError& e) {
        Log::error(e.what());
    }
}

StorageSystem& StorageSystem::current() { return CurrentInstance<StorageSystem>::require("no storage is open"); }

StorageSystem* StorageSystem::currentOrNull() { return CurrentInstance<StorageSystem>::get(); }

void StorageSystem::endFrame() {
    try {
        prefs_->commit();
    } catch (const StorageError& e) {
        // The changes stay pending and are tried again next frame.
        Log::error(e.what());
    }
}

void StorageSystem::sceneUnloading(Scene&) { prefs_->requestCheckpoint(); }

}  // namespace talon
