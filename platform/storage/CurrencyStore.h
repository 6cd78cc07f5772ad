#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace talon {

class PreferencesStore;

/// Balances of virtual currencies ("coins", ...), kept in the preferences under
/// "currency.<name>" as ints.
///
/// A balance is read from the preferences on its first use and then held in memory; every change
/// writes it back. Clearing the preferences therefore leaves the held balance as it was, and the
/// next change writes it back again. Main thread only; the preferences must outlive this store.
class CurrencyStore {
public:
    /// Called after every change of a balance with the new balance and the signed change.
    using Observer = std::function<void(const std::string& currency, int balance, int change)>;

    explicit CurrencyStore(PreferencesStore& prefs) : prefs_(prefs) {}

    /// The balance of `name`; 0 for a currency never stored.
    int getFunds(std::string_view name);
    /// Adds `amount` (negative spends). The balance may go below zero; the caller checks funds.
    /// Throws StorageError when the balance would leave the int range, and keeps it unchanged.
    void increaseFunds(std::string_view name, int amount);
    /// Sets the balance of `name`.
    void setFunds(std::string_view name, int amount);

    /// Replaces the observer; an empty function removes it.
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    /// The preferences key of a currency: "currency." + name.
    static std::string keyOf(std::string_view name);

private:
    int& balance(std::string_view name);
    void change(std::string_view name, int& held, int balance);

    PreferencesStore& prefs_;
    std::map<std::string, int, std::less<>> balances_;
    Observer observer_;
};

}  // namespace talon
