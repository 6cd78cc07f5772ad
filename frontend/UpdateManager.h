#pragma once

#include "platform/core/Behaviour.h"
#include "platform/services/update/AppUpdateInfo.h"

namespace talon {

class UpdateClient;

/// Asks the app store once, when it starts, whether a newer version is offered, and then
/// starts the store's immediate update flow with the answer. Writes each step to the log.
class UpdateManager : public Behaviour {
public:
    /// The store's update client, taken when the component starts.
    UpdateClient* appUpdateManager = nullptr;

    /// Takes the client and starts CheckForUpdate.
    void OnBegin() override;

    /// Requests the update information; on success starts StartImmediateUpdate.
    Routine CheckForUpdate();
    /// Starts the immediate update flow and waits for it; its outcome is not examined.
    Routine StartImmediateUpdate(AppUpdateInfo info, AppUpdateOptions options);

    static void Register();
};

}  // namespace talon
