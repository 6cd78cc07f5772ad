/*
 * Copies the game's stores into a plain value and looks up integers in that copy, without writing
 * to the stores.
 */
#include "bot/SavedGame.h"

#include "platform/storage/CurrencyStore.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/StorageSystem.h"

namespace talon {

SavedGame SavedGame::read(StorageSystem& storage) {
    SavedGame save;
    save.coins = storage.currency().getFunds("coins");
    const std::string balanceKey = CurrencyStore::keyOf("coins");
    for (const PrefEntry& e : storage.prefs().entries()) {
        // The balance is already in `coins`; kept here too, it would be saved twice.
        if (e.key == balanceKey) continue;
        nlohmann::json value;
        std::visit([&](const auto& v) { value = v; }, e.value);
        save.prefs[e.key] = {{std::string(kindName(e.kind)), value}};
    }
    return save;
}

int SavedGame::intPref(const std::string& key, int absent) const {
    const auto it = prefs.find(key);
    // An entry saved as a float or string also counts as absent.
    if (it == prefs.end() || !it->contains("int")) return absent;
    return (*it)["int"].get<int>();
}

}  // namespace talon
