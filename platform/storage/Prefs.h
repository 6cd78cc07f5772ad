#pragma once

#include <string>
#include <string_view>

namespace talon {

/// The preferences store of the running game, as game code uses it: typed keys read with the
/// value for an absent key, written at once, committed by the runtime at the end of the frame.
namespace Prefs {
int getInt(std::string_view key, int absent = 0);
float getFloat(std::string_view key, float absent = 0.0f);
std::string getString(std::string_view key, std::string_view absent = "");
bool hasKey(std::string_view key);
void setInt(std::string_view key, int value);
void setFloat(std::string_view key, float value);
void setString(std::string_view key, std::string_view value);
void deleteAll();
}  // namespace Prefs

/// The purchase package's currency store: balances by currency name ("coins").
namespace Currency {
int getFunds(std::string_view name);
/// Adds a signed amount (negative spends) and persists the new balance.
void increaseFunds(std::string_view name, int amount);
void setFunds(std::string_view name, int amount);
}  // namespace Currency

}  // namespace talon
