/*
 * Runs the app update as two chained routines: OnBegin takes the client and starts the request,
 * and its answer is passed on with immediate-update options to the second routine. A failed
 * request is logged and ends the chain.
 */
#include "frontend/UpdateManager.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/update/UpdateClient.h"

namespace talon {

void UpdateManager::OnBegin() {
    // Must be set before the routine starts, which uses the pointer unchecked.
    appUpdateManager = &UpdateClient::current();
    StartRoutine(CheckForUpdate());
}

Routine UpdateManager::CheckForUpdate() {
    auto request = appUpdateManager->requestUpdateInfo();
    Log::info("appUpdateInfoResult");
    co_await request;
    if (request->failed()) {
        Log::info("Error appUpdateInfoResult");
        co_return;
    }
    const AppUpdateInfo info = request->result();
    const AppUpdateOptions options = AppUpdateOptions::immediate(false);
    Log::info(info.availability == UpdateAvailability::UpdateAvailable ? "Update Available" : "Update Not Available");
    StartRoutine(StartImmediateUpdate(info, options));
}

// Takes its arguments by value, so the coroutine keeps its own copies after the caller's locals
// are gone.
Routine UpdateManager::StartImmediateUpdate(AppUpdateInfo info, AppUpdateOptions options) {
    auto flow = appUpdateManager->startUpdate(info, options);
    co_await flow;
}

void UpdateManager::Register() { TypeRegistry::instance().add<UpdateManager>("UpdateManager"); }

}  // namespace talon
