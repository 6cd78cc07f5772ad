/*
 * Forwards free functions to the preferences and currency stores of the current StorageSystem.
 * Nothing is cached here: each call asks StorageSystem::current() anew, so it acts on whichever
 * system is current at that moment.
 */
#include "platform/storage/Prefs.h"

#include "platform/storage/StorageSystem.h"

namespace talon {

namespace Prefs {
// The absent value also comes back when the key holds another kind.
int getInt(std::string_view key, int absent) { return StorageSystem::current().prefs().getInt(key, absent); }
float getFloat(std::string_view key, float absent) { return StorageSystem::current().prefs().getFloat(key, absent); }
std::string getString(std::string_view key, std::string_view absent) { return StorageSystem::current().prefs().getString(key, absent); }
bool hasKey(std::string_view key) { return StorageSystem::current().prefs().hasKey(key); }
void setInt(std::string_view key, int value) { StorageSystem::current().prefs().setInt(key, value); }
// A NaN makes the store throw StorageError, which passes through to the caller.
void setFloat(std::string_view key, float value) { StorageSystem::current().prefs().setFloat(key, value); }
void setString(std::string_view key, std::string_view value) { StorageSystem::current().prefs().setString(key, value); }
// Clears the store's memory at once; the rows go at its next commit.
void deleteAll() { StorageSystem::current().prefs().deleteAll(); }
}  // namespace Prefs

namespace Currency {
int getFunds(std::string_view name) { return StorageSystem::current().currency().getFunds(name); }
void increaseFunds(std::string_view name, int amount) { StorageSystem::current().currency().increaseFunds(name, amount); }
void setFunds(std::string_view name, int amount) { StorageSystem::current().currency().setFunds(name, amount); }
}  // namespace Currency

}  // namespace talon
