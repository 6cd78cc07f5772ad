#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace talon {

class StorageSystem;

/// The game's whole saved state on the device, as a run left it: the coin balance and every
/// preference, in a scenario's `prefs` form (key -> {"int"|"float"|"string": value}). A
/// campaign hands it from quest to quest, so that what a quest starts with is what the game
/// itself wrote, purchases included.
struct SavedGame {
    int coins = 0;
    /// Every preference but the balance, which `coins` holds.
    nlohmann::json prefs = nlohmann::json::object();

    /// Reads what the game's stores hold now.
    static SavedGame read(StorageSystem& storage);
    /// A saved int preference, or `absent`.
    int intPref(const std::string& key, int absent = 0) const;
    /// Special-attack charges ("Attack").
    int charges() const { return intPref("Attack"); }
};

}  // namespace talon
