/*
 * Simulates an app store whose answers come from a setting. Requests and update flows are queued
 * by the caller and settled in beginFrame, which the engine reaches because the install hook adds
 * the store as a system. One store is kept per Runtime and is detached from engine and context
 * before it is destroyed.
 */
#include "platform/sandbox/update/SandboxUpdateStore.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/runtime/Runtime.h"

#include <map>

namespace talon {
namespace {

constexpr const char* kResultSetting = "/update/result";

std::map<Runtime*, std::unique_ptr<SandboxUpdateStore>>& installed() {
    static std::map<Runtime*, std::unique_ptr<SandboxUpdateStore>> m;
    return m;
}

void installSandbox(Runtime& runtime) {
    auto& store = installed()[&runtime];
    store = std::make_unique<SandboxUpdateStore>();
    runtime.context().provide<UpdateClient>(store.get());
    runtime.engine().addSystem(*store);
}

void uninstallSandbox(Runtime& runtime) {
    auto it = installed().find(&runtime);
    if (it == installed().end()) return;
    runtime.engine().removeSystem(*it->second);
    runtime.context().provide<UpdateClient>(nullptr);
    installed().erase(it);
}

// The setting is read per request at answering time, so a change made after the request still
// counts. An unknown value is logged and fails with InternalError, unlike the configured "error",
// which gives ApiNotAvailable.
void answer(AppUpdateInfoOperation& request) {
    const std::string result = Settings::current().get<std::string>(kResultSetting);
    if (result == "available") return request.succeed({UpdateAvailability::UpdateAvailable});
    if (result == "not_available") return request.succeed({UpdateAvailability::UpdateNotAvailable});
    if (result == "error") return request.fail(AppUpdateError::ApiNotAvailable);
    Log::error(std::string("settings: ") + kResultSetting + ": expected \"available\", \"not_available\" or \"error\", got \"" + result +
               "\"; the update request fails");
    request.fail(AppUpdateError::InternalError);
}

}  // namespace

std::shared_ptr<AppUpdateInfoOperation> SandboxUpdateStore::requestUpdateInfo() {
    auto request = std::make_shared<AppUpdateInfoOperation>();
    infoRequests_.push_back(request);
    return request;
}

std::shared_ptr<AppUpdateFlowOperation> SandboxUpdateStore::startUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) {
    auto flow = std::make_shared<AppUpdateFlowOperation>();
    flows_.push_back({flow, info});
    started_.push_back({info, options});
    return flow;
}

void SandboxUpdateStore::beginFrame() {
    // The queue is emptied before answering, so a request made meanwhile joins the next frame's
    // batch and cannot disturb this loop.
    auto requests = std::move(infoRequests_);
    infoRequests_.clear();
    for (auto& request : requests) answer(*request);
    // Taken after the answers, so a flow started while they are delivered is settled in this same
    // frame.
    auto flows = std::move(flows_);
    flows_.clear();
    for (auto& flow : flows) {
        // Judged by the info passed to startUpdate, not by the current setting.
        if (flow.info.availability == UpdateAvailability::UpdateAvailable)
            flow.operation->succeed(AppUpdateOutcome::Canceled);
        else
            flow.operation->fail(AppUpdateError::UpdateUnavailable);
    }
}

RuntimeService SandboxUpdateStore::service() { return {installSandbox, uninstallSandbox}; }

}  // namespace talon
