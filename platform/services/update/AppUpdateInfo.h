#pragma once

namespace talon {

/// What the store says about a newer version of the app.
enum class UpdateAvailability {
    Unknown,
    UpdateNotAvailable,
    UpdateAvailable,
    /// An update the developer started earlier is still running.
    DeveloperTriggeredUpdateInProgress,
};

/// The store's answer to an update-information request.
struct AppUpdateInfo {
    UpdateAvailability availability = UpdateAvailability::Unknown;
};

/// How an update flow is to run. Only the immediate flow (a full-screen store page the player
/// goes through before the game goes on) is offered.
struct AppUpdateOptions {
    /// May the store delete asset packs to make room for the update.
    bool allowAssetPackDeletion = false;

    /// Options of the immediate update flow.
    static AppUpdateOptions immediate(bool allowAssetPackDeletion) { return AppUpdateOptions{allowAssetPackDeletion}; }
};

/// How a started update flow ended.
enum class AppUpdateOutcome {
    Succeeded,
    /// The player left the store's update page.
    Canceled,
};

/// Why a request to the store failed.
enum class AppUpdateError {
    None,
    /// No store on this device, or the store cannot be reached.
    ApiNotAvailable,
    /// The flow was asked for while no update is offered.
    UpdateUnavailable,
    /// Anything else the store reports.
    InternalError,
};

}  // namespace talon
