/*
 * Keeps currency balances in a map in front of the preferences. Reads and changes both go through
 * `balance`, which loads on first use, and changes end in `change`, which updates memory, then the
 * preferences, then tells the observer.
 */
#include "platform/storage/CurrencyStore.h"

#include "platform/storage/PreferencesStore.h"
#include "platform/storage/StorageError.h"

#include <cstdint>
#include <limits>

namespace talon {

std::string CurrencyStore::keyOf(std::string_view name) { return "currency." + std::string(name); }

int CurrencyStore::getFunds(std::string_view name) { return balance(name); }

void CurrencyStore::increaseFunds(std::string_view name, int amount) {
    int& held = balance(name);
    // Summed in 64 bits so that the range test sees the true value: 2147483647 plus 1 gives
    // 2147483648 and throws before anything changes.
    const std::int64_t sum = std::int64_t{held} + amount;
    if (sum < std::numeric_limits<int>::min() || sum > std::numeric_limits<int>::max())
        throw StorageError("currency '" + std::string(name) + "': balance " + std::to_string(held) + " plus " + std::to_string(amount) +
                           " leaves the int range");
    change(name, held, static_cast<int>(sum));
}

void CurrencyStore::setFunds(std::string_view name, int amount) { change(name, balance(name), amount); }

int& CurrencyStore::balance(std::string_view name) {
    auto it = balances_.find(name);
    if (it == balances_.end()) it = balances_.emplace(std::string(name), prefs_.getInt(keyOf(name), 0)).first;
    return it->second;
}

void CurrencyStore::change(std::string_view name, int& held, int balance) {
    // An unchanged balance causes neither a write nor an observer call.
    if (balance == held) return;
    const int delta = static_cast<int>(std::int64_t{balance} - held);
    held = balance;
    prefs_.setInt(keyOf(name), balance);
    if (observer_) observer_(std::string(name), balance, delta);
}

}  // namespace talon
