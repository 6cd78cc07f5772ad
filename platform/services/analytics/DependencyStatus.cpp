/*
 * Maps dependency statuses to their log names and settings values. One constant table serves all
 * three functions, so the values the parser accepts and those listed in error texts cannot drift
 * apart.
 */
#include "platform/services/analytics/DependencyStatus.h"

#include <array>
#include <utility>

namespace talon {
namespace {

struct StatusNames {
    DependencyStatus status;
    std::string_view name;
    std::string_view setting;
};

// A new status needs a row here and a larger count. A count above the number of rows would leave
// zero-filled entries, which the list would show as empty quotes.
constexpr std::array<StatusNames, 8> kStatuses{{
    {DependencyStatus::Available, "Available", "available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled", "unavailable_disabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid", "unavailable_invalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing", "unavailable_missing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission", "unavailable_permission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired", "unavailable_update_required"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating", "unavailable_updating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther", "unavailable_other"},
}};

}  // namespace

std::string_view dependencyStatusName(DependencyStatus status) {
    for (const auto& s : kStatuses)
        if (s.status == status) return s.name;
    return "UnavailableOther";
}

// The match is exact and case-sensitive: "available" gives Available, while the log name
// "Available" gives nothing.
std::optional<DependencyStatus> parseDependencyStatus(std::string_view settingValue) {
    for (const auto& s : kStatuses)
        if (s.setting == settingValue) return s.status;
    return std::nullopt;
}

std::string dependencyStatusSettingValues() {
    std::string out;
    for (const auto& s : kStatuses) {
        if (!out.empty()) out += ", ";
        out += '"';
        out += s.setting;
        out += '"';
    }
    return out;
}

}  // namespace talon
