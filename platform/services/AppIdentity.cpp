/*
 * Reads the app's identity from the settings current at each call; nothing is cached, so callers
 * see a replaced value at once.
 */
#include "platform/services/AppIdentity.h"

#include "platform/core/Settings.h"

namespace talon {

std::string SettingsAppIdentity::packageId() const { return Settings::current().get<std::string>("/package_id"); }
std::string SettingsAppIdentity::operatingSystem() const { return Settings::current().get<std::string>("/os_description"); }
bool SettingsAppIdentity::internetReachable() const { return Settings::current().get<bool>("/internet_reachable"); }

}  // namespace talon
