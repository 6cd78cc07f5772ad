#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talon {

/// Whether the analytics client has everything it needs on the device. Only `Available` lets
/// it work; the others say why it cannot.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

/// The client library's name of a status ("Available", "UnavailableMissing", ...), as log
/// lines show it.
std::string_view dependencyStatusName(DependencyStatus status);

/// The status a settings value names: "available", "unavailable_disabled", "unavailable_invalid",
/// "unavailable_missing", "unavailable_permission", "unavailable_update_required",
/// "unavailable_updating" or "unavailable_other"; nothing for any other text.
std::optional<DependencyStatus> parseDependencyStatus(std::string_view settingValue);

/// The settings values parseDependencyStatus accepts, quoted and comma-separated, for errors.
std::string dependencyStatusSettingValues();

}  // namespace talon
